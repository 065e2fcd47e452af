/*
 * Gives each test a program folder of its own and the means to read, change and lock the databases
 * in it. SetUp points the program at a temporary folder, fixes the clock and creates the
 * databases; TearDown undoes this in an order that frees the files before the folder goes. The
 * statement helpers open the live data file for each call, so they work only between the two.
 * OtherWriter holds a lock on that same file, to make the program's own saves fail.
 */
#include "support/TestEnv.h"

#include "platform/core/SystemDate.h"

#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "shared/DatabaseSetup.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "shared/LoginState.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace testenv {

void DataFixture::SetUp()
{
    // Connections kept from an earlier test are let go first, before the program folder changes
    // under them.
    glmk::ReleaseConnections();
    dir_ = std::make_unique<QTemporaryDir>();
    // A failed assertion leaves SetUp at once; the test body is then skipped, but TearDown still
    // runs.
    ASSERT_TRUE(dir_->isValid());
    installation::setProgramFolder(dir_->path());
    jxc::clock::setNow(QDateTime(QDate(2009, 3, 5), QTime(10, 0)));
    ui::testing::install();
    resetLoginState();
    dbsetup::ensureDatabases();
}

void DataFixture::TearDown()
{
    ui::testing::reset();
    resetLoginState();
    jxc::clock::setNow(QDateTime());
    // Must come before the folder is removed: a file still open cannot be deleted on Windows.
    glmk::ReleaseConnections();
    dir_.reset();
}

QString DataFixture::folder() const
{
    // Valid only from SetUp to TearDown, as dir_ is null outside them.
    return dir_->path();
}

void DataFixture::loginAs(const QString &user, const QDate &date)
{
    auto acc = glmk::OpenAccount();
    // The operator's id, name and rights come from this row; the rest of the login state comes
    // from the arguments or is fixed below.
    db::Recordset rs = acc->query(QStringLiteral("SELECT * FROM czyb WHERE \"user\"=?"), {user});
    LoginState &s = loginState();
    s.SessionOperatorId = int(rs.integer(QStringLiteral("id")));
    s.SessionUser = user;
    s.BusinessDate = date;
    s.SessionOperatorName = rs.text(QStringLiteral("xm"));
    s.SessionRights = rs.text(QStringLiteral("qx"));
    s.PeriodDbFile = QStringLiteral("zv_main.mdb");
    s.PeriodWritable = 1;
    s.SessionYear = date.year();
    s.AmountDecimals = 4;
    s.QuantityDecimals = 2;
}

void closeTopLevelWindows()
{
    // Deleting one window may delete another of the list; its QPointer then turns null, and
    // deleting null does nothing.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            windows << w;
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
    // Objects given to deleteLater would otherwise wait for an event loop to run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QVariant scalar(const QString &sql, const QVariantList &params)
{
    auto conn = db::Connection::open(glmk::DataConnString());
    return conn->scalar(sql, params);
}

int exec(const QString &sql, const QVariantList &params)
{
    auto conn = db::Connection::open(glmk::DataConnString());
    return conn->exec(sql, params);
}

std::string storedRows(std::initializer_list<const char *> tables, const QStringList &leftOut)
{
    QStringList rows;
    auto conn = db::Connection::open(glmk::DataConnString());
    for (const char *table : tables) {
        // A table name cannot be bound as a parameter, so it is put into the statement as it
        // stands.
        db::Recordset rs = conn->query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            // The table's name opens the line, so equal rows of two tables stay apart.
            QStringList cells{QLatin1String(table)};
            for (int c = 0; c < rs.fieldCount(); ++c) {
                const QString name = rs.fieldName(c);
                if (leftOut.contains(name))
                    continue;
                const QVariant v = rs.value(c);
                // Seventeen digits tell any two doubles apart: 0.1 is written as
                // 0.10000000000000001.
                cells << name + QLatin1Char('=') +
                             (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17) : v.toString());
            }
            rows << cells.join(QLatin1Char(' '));
        }
    }
    // The queries ask for no order, so sorting makes two readings comparable.
    rows.sort();
    return rows.join(QLatin1Char('\n')).toStdString();
}

void changeAdvert(const QStringList &sql, const QList<QVariantList> &params)
{
    const QString advert = glmk::AdvertConnString();
    const QString copy = advert + QStringLiteral(".test");
    // QFile::copy does not overwrite, so a copy left behind would make it fail.
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(advert, copy));
    {
        auto conn = db::Connection::open(copy);
        // When `params` is shorter than `sql`, value(i) gives an empty list and the statement runs
        // without parameters.
        for (qsizetype i = 0; i < sql.size(); ++i)
            conn->exec(sql[i], params.value(i));
    }
    // The connection to the copy has ended with its block; the old file goes first because rename
    // does not overwrite either.
    QFile::remove(advert);
    ASSERT_TRUE(QFile::rename(copy, advert));
}

::testing::AssertionResult shortFailureLogged(const QString &shown, const QString &opening, const QString &detail)
{
    if (!shown.startsWith(opening))
        return ::testing::AssertionFailure() << "shown: " << shown.toStdString();
    if (shown.contains(detail, Qt::CaseInsensitive))
        return ::testing::AssertionFailure() << "the database's words reach the user: " << shown.toStdString();
    if (!shown.contains(QDir::toNativeSeparators(glmk::LogPath())))
        return ::testing::AssertionFailure() << "no word of the log: " << shown.toStdString();
    QFile log(glmk::LogPath());
    if (!log.open(QIODevice::ReadOnly) || !QString::fromUtf8(log.readAll()).contains(detail, Qt::CaseInsensitive))
        return ::testing::AssertionFailure() << "the log lacks \"" << detail.toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

OtherWriter::OtherWriter() : conn_(db::Connection::open(glmk::DataConnString(), db::OpenMode::ReadWrite))
{
    // Takes SQLite's write lock at once, without waiting for a first change.
    conn_->execScript(QStringLiteral("BEGIN IMMEDIATE"));
    // The timeout belongs to one connection, so it is set on the one the program keeps.
    glmk::OpenData()->execScript(QStringLiteral("PRAGMA busy_timeout=0"));
}

OtherWriter::~OtherWriter()
{
    letGo();
}

void OtherWriter::letGo()
{
    // A second call does nothing, so the destructor may follow an explicit letGo.
    if (!conn_)
        return;
    conn_->execScript(QStringLiteral("ROLLBACK"));
    conn_.reset();
    // Drops the kept connection together with its zero timeout.
    glmk::ReleaseConnections();
}

QString OtherWriter::refusedSave()
{
    return QStringLiteral("写入数据库失败，数据文件“%1”正被其他程序使用，数据未能保存。请关闭该程序后重新保存。详细原因已记入日志文件")
        .arg(QDir::toNativeSeparators(QFileInfo(glmk::DataConnString()).absoluteFilePath()));
}

SystemLocale::SystemLocale(const char *name)
{
    jxc::systemdate::setLocale(QLocale(QString::fromLatin1(name)));
}

SystemLocale::~SystemLocale()
{
    jxc::systemdate::resetLocale();
}

} // namespace testenv

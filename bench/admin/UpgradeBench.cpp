// The upgrade of a version-3 data file as the login's first writable
// open runs it (dbsetup::upgradeDatabase on a connection opened as the
// program opens one), on fresh copies of a version-3 file made from DIR's
// data file (its headers' jexs columns dropped, its pages written anew):
//
//     bench_upgrade --data DIR [--runs N]
//
// prints the median and the least ms of N runs (11 by default), and what
// the upgrades left in the temporary folder (the upgrade writes nothing
// there) and beside the file other than its WAL files.
#include "AdminBench.h"
#include "platform/db/Database.h"
#include "shared/DatabaseSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace
{
QStringList everything(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(folder.size() + 1);
    files.sort();
    return files;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString data;
    int runs = 11;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--data") && i + 1 < args.size())
            data = args[++i];
        else if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
    }
    if (QFileInfo(data + QStringLiteral("/data/zv_main.mdb")).exists())
        data += QStringLiteral("/data");
    const QString source = data + QStringLiteral("/zv_main.mdb");
    if (!QFileInfo::exists(source)) {
        std::fprintf(stderr, "usage: bench_upgrade --data DIR [--runs N]\n");
        return 2;
    }
    QTemporaryDir work(QDir(data).filePath(QStringLiteral("../bench-upgrade-XXXXXX")));
    const QString older = work.filePath(QStringLiteral("version3.mdb"));
    {
        QFile::copy(source, older);
        auto conn = db::Connection::open(older, db::OpenMode::Scratch);
        for (const char *table : {"cgb", "xsb", "hsb", "flb", "jrjcb", "czb"})
            if (conn->scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name='jexs'"),
                             {QString::fromLatin1(table)})
                    .toInt() != 0)
                conn->execScript(QStringLiteral("ALTER TABLE %1 DROP COLUMN jexs").arg(QString::fromLatin1(table)));
        if (conn->scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('czb') WHERE name='czhjexs'")).toInt() != 0)
            conn->execScript(QStringLiteral("ALTER TABLE czb DROP COLUMN czhjexs"));
        conn->execScript(QStringLiteral("PRAGMA user_version=3; VACUUM"));
    }
    const QString temporary = QDir::tempPath();
    const QStringList temporaryBefore = everything(temporary);
    std::vector<double> ms;
    QStringList beside;
    for (int run = 0; run < runs; ++run) {
        const QString file = work.filePath(QStringLiteral("zv_main.mdb"));
        QFile::remove(file);
        QFile::copy(older, file);
        const QStringList before = everything(work.path());
        auto conn = db::Connection::open(file, db::OpenMode::ReadWrite);
        const auto start = std::chrono::steady_clock::now();
        dbsetup::upgradeDatabase(*conn, dbsetup::Kind::Data);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        for (const QString &name : everything(work.path()))
            if (!before.contains(name) && !name.startsWith(QLatin1String("zv_main.mdb-")))
                beside << name;
        conn.reset();
    }
    QStringList left;
    for (const QString &name : everything(temporary))
        if (!temporaryBefore.contains(name))
            left << name;
    std::printf("upgrade 3 -> %d of %s (%.1f MB): median %.1f ms, least %.1f ms over %d runs\n",
                dbsetup::kSchemaVersion, QFile::encodeName(source).constData(),
                double(QFileInfo(older).size()) / (1 << 20), adminbench::median(ms),
                *std::min_element(ms.begin(), ms.end()), runs);
    std::printf("left in the temporary folder: %s\n",
                left.isEmpty() ? "nothing" : left.join(QLatin1Char(' ')).toUtf8().constData());
    std::printf("left beside the file: %s\n",
                beside.isEmpty() ? "nothing" : beside.join(QLatin1Char(' ')).toUtf8().constData());
    return 0;
}

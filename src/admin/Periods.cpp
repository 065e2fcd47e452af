#include "admin/Periods.h"

#include "admin/DatabaseFiles.h"
#include "admin/Intent.h"
#include "admin/SystemSettings.h"
#include "admin/WorkProgress.h"
#include "platform/core/Clock.h"
#include "platform/db/Recordset.h"
#include "shared/Installation.h"
#include "shared/LoginState.h"
#include "shared/Printset.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace admin
{

namespace
{
// Emptied by the carry-over, in this order; deposits (djb), orders and the
// grid scratch table stay.
const char *const kCarriedTables[] = {
    "qckb",     "qckcb",    "qckcb_wp",   "cgb",     "cgb_mx",     "flb",     "flb_mx",   "flb_cgxs", "hsb",
    "hsb_mx",   "fkb",      "fkb_mx",     "xsshckb", "xsshckb_mx", "xsb",     "xsb_mx",   "skb",      "skb_mx",
    "bsbyb",    "bsbyb_mx", "bsbyb_wpmx", "czb",     "czhb_mx",    "czqb_mx", "ckdbb",    "ckdbb_mx", "qtszb",
    "qtszb_mx", "cqkb",     "fltxb",      "qtb",     "Temp_fjfy",  "jrjcb",   "jrjcb_mx",
};

// Documents entered since a carry-over, which its reversal would lose.
struct EnteredCheck {
    const char *table;
    const char *condition; // our own SQL, or empty for every row
    const char *message;
};
const EnteredCheck kEnteredChecks[] = {
    {"cgb", "djlx<>2", "中已录入数据，无法进行反结转！"}, {"xsb", "djlx<>3", "中已录入数据，无法进行反结转！"},
    {"flb", "", "中已录入数据，无法进行反结转！"},        {"hsb", "", "已录入数据，无法进行反结转！"},
    {"fkb", "sys=0", "已录入数据，无法进行反结转！"},     {"skb", "sys=0", "已录入数据，无法进行反结转！"},
    {"czb", "", "已录入数据，无法进行反结转！"},          {"ckdbb", "", "已录入数据，无法进行反结转！"},
    {"bsbyb", "", "已录入数据，无法进行反结转！"},        {"jrjcb", "", "已录入数据，无法进行反结转！"},
    {"qtszb", "sys=0", "已录入数据，无法进行反结转！"},   {"fltxb", "", "已录入数据，无法进行反结转！"},
    {"qtb", "", "已录入数据，无法进行反结转！"},          {"cqkb", "", "已录入数据，无法进行反结转！"},
};

struct OpeningKind {
    int dwlx;
    const char *table;
    const char *prefix;
    int djlx;
    const char *remark;
    int qckbKind;
};
const OpeningKind kPayables{1, "cgb", "QCYF-", 2, "期初应付款", 0};
const OpeningKind kReceivables{2, "xsb", "QCYS-", 3, "期初应收款", 1};

// Opening stock rows written by one statement.
constexpr size_t kOpeningsPerStatement = 200;

// One opening document and one qckb row per partner that owes or is owed,
// in the partners' order, each kind in two statements whatever the number of
// partners. The table was emptied in the same transaction, so its numbers of
// the day run on from the first one without being looked up again for each
// partner (each look-up reads every number of the day given so far).
void insertOpeningDebts(db::Connection &conn, const OpeningKind &kind, const QDate &date, WorkProgress &progress,
                        qint64 &rowsDone)
{
    const QString table = QLatin1String(kind.table);
    const QString first = printset::NextDocumentNumber(conn, table, date);
    const qsizetype dash = first.lastIndexOf(QLatin1Char('-'));
    const QString day = first.left(dash + 1);
    const qint64 sequence = first.mid(dash + 1).toLongLong();
    const qint64 before = conn.scalar(QStringLiteral("SELECT coalesce(max(id), 0) FROM ") + table).toLongLong();
    progress.rows(rowsDone += conn.exec(
                      QStringLiteral("INSERT INTO ") + table +
                          QStringLiteral(" (djh, autodjh, dwid, ywrq, sjrq, hjje, yhhje, qkje, djlx, bz) SELECT n, n, "
                                         "id, ?2, ?3, qkje, qkje, qkje, ?4, ?5 FROM (SELECT id, qkje, ?1 || "
                                         "printf('%05d', ?7 - 1 + row_number() OVER (ORDER BY id)) AS n FROM wldwb "
                                         "WHERE qkje<>0 AND dwlx=?6) ORDER BY id"),
                      {QLatin1String(kind.prefix) + day, date, jxc::clock::now(), kind.djlx,
                       QString::fromUtf8(kind.remark), kind.dwlx, sequence}));
    progress.rows(rowsDone += conn.exec(QStringLiteral("INSERT INTO qckb (dwid, kxje, djlx, dydjid) SELECT dwid, qkje, "
                                                       "?, id FROM ") +
                                            table + QStringLiteral(" WHERE id>? ORDER BY id"),
                                        {kind.qckbKind, before}));
}

// Runs `fill` on `table` with its own indexes (not those of its keys) left
// out, and makes them again after it.
int withIndexesDeferred(db::Connection &conn, const QString &table, const std::function<int()> &fill)
{
    std::vector<std::pair<QString, QString>> indexes;
    {
        db::Statement st(conn, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='index' AND "
                                              "tbl_name=? AND sql IS NOT NULL"));
        st.bindAll({table});
        while (st.step())
            indexes.emplace_back(st.column(0).toString(), st.column(1).toString());
    }
    for (const auto &index : indexes)
        conn.execScript(QStringLiteral("DROP INDEX \"%1\"").arg(index.first));
    const int rows = fill();
    for (const auto &index : indexes)
        conn.execScript(index.second);
    return rows;
}

// The live file's part of the carry-over, inside the caller's transaction.
void clearAndRebuild(db::Connection &conn, const QDate &date, WorkProgress &progress)
{
    qint64 rowsDone = 0;
    if (const qint64 id = settingsRowId(conn))
        conn.exec(QStringLiteral("UPDATE xtglb SET qybz=0 WHERE id=?"), {id});
    progress.rows(rowsDone += conn.exec(QStringLiteral("DELETE FROM ckglb_mx WHERE kcsl=0")));
    for (const char *table : kCarriedTables)
        progress.rows(rowsDone += conn.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
    // Stock of goods that no longer exist stays in ckglb_mx without an
    // opening. The other index of qckcb is built once at the end, from the
    // sorted rows.
    progress.rows(rowsDone += withIndexesDeferred(conn, QStringLiteral("qckcb"),
                                                  [&] { return writeOpeningStock(conn, progress, rowsDone); }));
    progress.rows(rowsDone += conn.exec(QStringLiteral("INSERT INTO qckcb_wp (wpid, qcsl, qcdj) "
                                                       "SELECT id, kcsl, pjdj FROM hswpb WHERE kcsl<>0 ORDER BY id")));
    insertOpeningDebts(conn, kPayables, date, progress, rowsDone);
    insertOpeningDebts(conn, kReceivables, date, progress, rowsDone);
}

Outcome failed(const QString &what, const db::Error &e)
{
    return Outcome::failed(failureText(what, e));
}

std::optional<Outcome> enteredSinceCarryOver(db::Connection &live)
{
    for (const EnteredCheck &c : kEnteredChecks) {
        QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(c.table));
        if (*c.condition)
            sql += QStringLiteral(" WHERE ") + QLatin1String(c.condition);
        if (live.scalar(sql).toInt() > 0)
            return Outcome::refused(QString::fromUtf8(c.message));
    }
    return std::nullopt;
}
} // namespace

// Each row goes in at the end of the table and of that key, where rows in
// any other order would each be looked for across the whole key. The stock
// rows are read in the order they are stored and sorted here: read in the
// key's order, each would be fetched from a page of its own once the table
// outgrows the page cache, and SQLite's own sort costs more per row the
// more rows it sorts. They are written many to a statement, as one
// statement per row would also write the table's sequence each time.
int writeOpeningStock(db::Connection &conn, WorkProgress &progress, qint64 rowsBefore)
{
    std::unordered_map<qint64, double> price;
    {
        db::Statement st(conn, QStringLiteral("SELECT id, pjjj FROM spxxb"));
        while (st.step())
            price.emplace(st.integerAt(0), st.numberAt(1));
    }
    struct Opening {
        qint64 ckid, spid;
        double qcsl, qcdj;
    };
    std::vector<Opening> rows;
    {
        db::Statement st(conn, QStringLiteral("SELECT ckid, spid, kcsl FROM ckglb_mx"));
        while (st.step()) {
            const auto goods = price.find(st.integerAt(1));
            if (goods != price.end())
                rows.push_back({st.integerAt(0), goods->first, st.numberAt(2), goods->second});
        }
    }
    progress.check();
    std::sort(rows.begin(), rows.end(), [](const Opening &a, const Opening &b) {
        return a.ckid != b.ckid ? a.ckid < b.ckid : a.spid < b.spid;
    });
    const QString one = QStringLiteral("(?,?,?,?)");
    auto insertOf = [&one](size_t n) {
        QString sql = QStringLiteral("INSERT INTO qckcb (ckid, spid, qcsl, qcdj) VALUES ") + one;
        for (size_t i = 1; i < n; ++i)
            sql += QLatin1Char(',') + one;
        return sql;
    };
    std::optional<db::Statement> full;
    size_t at = 0;
    while (at < rows.size()) {
        const size_t n = std::min(kOpeningsPerStatement, rows.size() - at);
        std::optional<db::Statement> last;
        if (n == kOpeningsPerStatement && !full)
            full.emplace(conn, insertOf(n));
        else if (n < kOpeningsPerStatement)
            last.emplace(conn, insertOf(n));
        db::Statement &st = last ? *last : *full;
        for (size_t i = 0; i < n; ++i) {
            const Opening &r = rows[at + i];
            const int p = int(4 * i);
            st.bind(p + 1, r.ckid);
            st.bind(p + 2, r.spid);
            st.bind(p + 3, r.qcsl);
            st.bind(p + 4, r.qcdj);
        }
        st.step();
        st.reset();
        at += n;
        progress.rows(rowsBefore + qint64(at));
    }
    return int(rows.size());
}

std::vector<Period> readPeriods(db::Connection &account)
{
    db::Recordset rs = account.query(QStringLiteral("SELECT * FROM CountInfo ORDER BY id"));
    std::vector<Period> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        Period p;
        p.id = rs.integer(QStringLiteral("id"));
        p.year = int(rs.integer(QStringLiteral("year")));
        p.beginDate = rs.text(QStringLiteral("BeginDate"));
        p.endDate = rs.text(QStringLiteral("EndDate"));
        p.closed = rs.integer(QStringLiteral("bz")) == 1;
        p.bakDataName = rs.text(QStringLiteral("BakDataName"));
        out.push_back(p);
    }
    return out;
}

std::vector<QString> carriedTables()
{
    std::vector<QString> out;
    for (const char *table : kCarriedTables)
        out.push_back(QLatin1String(table));
    return out;
}

QString closedCopyName(int year)
{
    return QStringLiteral("bak%1.mdb").arg(year);
}

namespace
{
const QString kLiveData = QStringLiteral("zv_main.mdb");
const QString kLiveAccount = QStringLiteral("Account.mdb");

// The staged copy of a live file: `source` copied beside it and changed
// there in one transaction.
void stage(intent::Operation &op, const QString &liveName, const QString &source,
           const std::function<void(db::Connection &)> &change, const char *step, WorkProgress &progress)
{
    const QString staged = op.staged(liveName);
    files::copyDatabase(source, staged, &progress);
    {
        auto conn = files::openScratch(staged);
        db::Transaction tx(*conn);
        change(*conn);
        tx.commit();
    }
    op.step(step);
}

// The steps of the carry-over and of its reversal, as their notices name
// them; each is planned whole before its first step begins, so the notice
// opens with room for the widest.
QString savedYearStep(int year)
{
    return QStringLiteral("保存%1年的数据").arg(year);
}
const char *const kCopyStep = "复制数据";
const char *const kRebuildStep = "清除单据，生成期初余额";
const char *const kCompactStep = "压缩数据文件";
const char *const kCheckStep = "检查已录入的数据";
QString copiedYearStep(int year)
{
    return QStringLiteral("复制%1年的数据").arg(year);
}
const char *const kPeriodsStep = "更新会计期间";

QStringList carryOverSteps(int year)
{
    return {savedYearStep(year), QString::fromUtf8(kCopyStep), QString::fromUtf8(kRebuildStep),
            QString::fromUtf8(kCompactStep), intent::Operation::applyStep()};
}

QStringList reversalSteps(int year)
{
    return {QString::fromUtf8(kCheckStep), copiedYearStep(year), QString::fromUtf8(kPeriodsStep),
            intent::Operation::applyStep()};
}

// The same for a change that touches much of a large file: made on a copy
// of the bytes of `source` (a copy nobody writes) without a journal, then
// compacted into the staged copy.
void stageLarge(intent::Operation &op, const QString &liveName, const QString &source,
                const std::function<void(db::Connection &)> &change, const char *step, WorkProgress &progress)
{
    const QString staged = op.staged(liveName);
    const QString work = staged + QStringLiteral(".work");
    progress.begin(QString::fromUtf8(kCopyStep));
    files::copyBytes(source, work, &progress, [&op] { op.step("work-copy-whole"); });
    op.step("work-copy");
    progress.begin(QString::fromUtf8(kRebuildStep));
    {
        auto conn = files::openScratch(work);
        db::Transaction tx(*conn);
        change(*conn);
        tx.commit();
    }
    op.step("work-changed");
    progress.begin(QString::fromUtf8(kCompactStep));
    files::copyDatabase(work, staged, &progress);
    files::removeScratch(work);
    op.step(step);
}

} // namespace

Outcome carryOver(WorkProgress *given)
{
    const LoginState &s = loginState();
    if (!s.isWritable())
        return Outcome::refused(QStringLiteral("无数据或为结转过的数据，结转失败！"));
    const QString what = QStringLiteral("数据结转");
    const QString live = files::liveDataFile();
    try {
        std::vector<Period> periods;
        {
            auto account = db::Connection::open(files::liveAccountFile(), db::OpenMode::ReadOnly);
            periods = readPeriods(*account);
        }
        auto byYear = [&periods](int year) -> const Period * {
            for (const Period &p : periods)
                if (p.year == year)
                    return &p;
            return nullptr;
        };
        const Period *period = byYear(s.SessionYear);
        if (!period)
            return Outcome::refused({}); // nothing to close: it ends without a word
        if (period->closed)
            return Outcome::refused(QStringLiteral("已经进行过数据结转，不能再结转！"));
        if (byYear(s.SessionYear + 1))
            return Outcome::failed(failureText(what, QStringLiteral("%1年的会计期间已经存在").arg(s.SessionYear + 1)));

        std::optional<WorkProgress> own;
        WorkProgress &progress = progressOr(given, own, what, carryOverSteps(s.SessionYear));
        const QString bakName = closedCopyName(s.SessionYear);
        const QString bakPath = installation::dataFile(bakName);
        // A copy of the year left by a carry-over reversed since is replaced,
        // but only with the live files: until then it stays as it was.
        intent::Plan plan{intent::Op::CarryOver, {kLiveData, kLiveAccount}, {}, {}, {}};
        QString copyPath = bakPath;
        if (QFileInfo::exists(bakPath)) {
            copyPath = bakPath + QStringLiteral(".new");
            plan.renames.emplace_back(copyPath, bakPath);
        } else {
            plan.created << bakName;
        }
        intent::Operation op(plan);
        // The closed year's copy: the live file before anything changes.
        progress.begin(savedYearStep(s.SessionYear));
        files::snapshotDatabase(live, copyPath, &progress);
        op.step("closed-copy");
        // The new year's data and periods are made on copies; the live files
        // change only once both are complete. The closed copy holds the
        // same data as the live file.
        stageLarge(
            op, kLiveData, copyPath,
            [&](db::Connection &data) { clearAndRebuild(data, s.BusinessDate, progress); }, "staged-data",
            progress);
        stage(
            op, kLiveAccount, files::liveAccountFile(),
            [&](db::Connection &account) {
                account.exec(QStringLiteral("UPDATE CountInfo SET BakDataName=?, EndDate=?, bz=1 WHERE id=?"),
                             {bakName, s.BusinessDate, period->id});
                account.exec(QStringLiteral("INSERT INTO CountInfo (\"year\", BeginDate, EndDate, bz, BakDataName) "
                                            "VALUES (?,?,?,0,'')"),
                             {s.SessionYear + 1, s.BusinessDate.addDays(1), QString::fromLatin1(kOpenEndDate)});
            },
            "staged-account", progress);
        op.apply(&progress);
    } catch (...) {
        return outcomeOfThrown(given, [&](const db::Error &e) { return failed(what, e); });
    }
    return Outcome::done(QStringLiteral("数据转结成功！"));
}

// Only a file name of the data folder: a stored name cannot point elsewhere.
static QString plainFileName(const QString &name)
{
    return QFileInfo(name.trimmed()).fileName();
}

Outcome reverseCarryOver(WorkProgress *given)
{
    const QString what = QStringLiteral("反结转");
    const QString live = files::liveDataFile();
    try {
        std::vector<Period> periods;
        {
            auto account = db::Connection::open(files::liveAccountFile(), db::OpenMode::ReadOnly);
            periods = readPeriods(*account);
        }
        const int year = loginState().SessionYear;
        // A later period has begun: the second of the rows from the login's
        // year on. Logged into a closed year, that is the row its carry-over
        // added.
        {
            int fromYear = 0;
            for (const Period &p : periods)
                if (p.year >= year && ++fromYear == 2)
                    return Outcome::refused(QStringLiteral("%1年数据已启用,无法反结转！").arg(p.year));
        }
        // The period to open again is the last closed one; the open row after
        // it is the one its carry-over added. Without any period the entered
        // documents are still told first: they are what the user can act on.
        const Period *target = periods.empty() ? nullptr : &periods.back();
        const Period *added = nullptr;
        if (target && !target->closed) {
            if (periods.size() < 2 || !periods[periods.size() - 2].closed)
                return Outcome::refused(QStringLiteral("%1年数据未结转,无法反结转！").arg(target->year));
            added = target;
            target = &periods[periods.size() - 2];
        }
        if (target && year != 0 && year != target->year && !(added && year == added->year)) {
            int later = target->year;
            for (size_t i = 0; i + 1 < periods.size(); ++i)
                if (periods[i].year == year) {
                    later = periods[i + 1].year;
                    break;
                }
            return Outcome::refused(QStringLiteral("%1年数据已启用,无法反结转！").arg(later));
        }
        // The notice names its first step before the files are looked at:
        // on a large file that takes a while, and a notice that opened with
        // its label alone would grow by the step line once it came.
        std::optional<WorkProgress> own;
        WorkProgress &progress = progressOr(given, own, what, reversalSteps(target ? target->year : year));
        progress.begin(QString::fromUtf8(kCheckStep));
        // The login's own file is looked at, and the live file too: what the
        // reversal would write over is what the live file holds, whichever
        // period the login opened.
        QStringList looked;
        if (const QString loginFile = plainFileName(loginState().PeriodDbFile); !loginFile.isEmpty())
            looked << installation::dataFile(loginFile);
        if (looked.isEmpty() || QFileInfo(looked.front()) != QFileInfo(live))
            looked << live;
        for (const QString &file : looked) {
            auto conn = db::Connection::open(file, db::OpenMode::ReadOnly);
            if (auto entered = enteredSinceCarryOver(*conn))
                return *entered;
        }
        if (!target)
            return Outcome::refused(QStringLiteral("无数据，反结转失败！"));
        const QString bakName = plainFileName(target->bakDataName);
        const QString bakPath = installation::dataFile(bakName);
        QString why;
        const bool liveName = bakName.compare(kLiveData, Qt::CaseInsensitive) == 0 ||
                              bakName.compare(kLiveAccount, Qt::CaseInsensitive) == 0;
        if (bakName.isEmpty() || liveName || !files::isSystemDatabase(bakPath, dbsetup::Kind::Data, &why))
            return Outcome::failed(failureText(what, target->bakDataName + QStringLiteral("：") + why));

        intent::Operation op({intent::Op::ReverseCarryOver, {kLiveData, kLiveAccount}, {}, {}, {bakName}});
        progress.begin(copiedYearStep(target->year));
        stage(
            op, kLiveData, bakPath,
            [](db::Connection &data) {
                if (const qint64 id = settingsRowId(data))
                    data.exec(QStringLiteral("UPDATE xtglb SET qybz=1 WHERE id=?"), {id});
            },
            "staged-data", progress);
        progress.begin(QString::fromUtf8(kPeriodsStep));
        stage(
            op, kLiveAccount, files::liveAccountFile(),
            [&](db::Connection &account) {
                account.exec(QStringLiteral("UPDATE CountInfo SET BakDataName='', EndDate=?, bz=0 WHERE id=?"),
                             {QString::fromLatin1(kOpenEndDate), target->id});
                if (added)
                    account.exec(QStringLiteral("DELETE FROM CountInfo WHERE id=?"), {added->id});
            },
            "staged-account", progress);
        op.apply(&progress);
    } catch (...) {
        return outcomeOfThrown(given, [&](const db::Error &e) { return failed(what, e); });
    }
    return Outcome::done(QStringLiteral("反结转成功！"));
}

} // namespace admin

// The recycling reports (returnable articles handed back to suppliers and
// taken back from customers) and the rebate reports.
#include "reports/ReportCatalog.h"
#include "reports/StoredAmounts.h"

namespace reports
{
namespace
{

const char *const kHeaderRange = "h.ywrq >= ?1 AND h.ywrq < ?17";
const char *const kHsKind = "CASE h.djlx WHEN 0 THEN '采购回收' ELSE '销售回收' END AS djlx";
const char *const kFlKind = "CASE h.djlx WHEN 0 THEN '采购返利' ELSE '销售返利' END AS djlx";

// {RANGE}, {HSKIND}, {FLKIND}; {SIGN} is 1 for the purchase kind and -1
// for the sales kind, as the detail reports show them.
QString recyclingSql(QString s)
{
    s.replace(QLatin1String("{RANGE}"), QLatin1String(kHeaderRange));
    s.replace(QLatin1String("{HSKIND}"), QString::fromUtf8(kHsKind));
    s.replace(QLatin1String("{FLKIND}"), QString::fromUtf8(kFlKind));
    s.replace(QLatin1String("{SIGN}"), QStringLiteral("(CASE h.djlx WHEN 0 THEN 1 ELSE -1 END)"));
    s.replace(QLatin1String("{AVGDJ}"), averageAsShown(QStringLiteral("m.dj")));
    s.replace(QLatin1String("{AVGKINDDJ}"), averageAsShown(QStringLiteral("CASE WHEN h.djlx = ?3 THEN m.dj END")));
    // A line's amount as its document stored it.
    s.replace(QLatin1String("{HSJE}"), storedLineAmount(QStringLiteral("hsb_mx"), QStringLiteral("hsbid"),
                                                        QStringLiteral("hjje")));
    s.replace(QLatin1String("{FLJE}"), storedLineAmount(QStringLiteral("flb_mx"), QStringLiteral("flbid"),
                                                        QStringLiteral("hjje"), QStringLiteral("flsl"),
                                                        QStringLiteral("fldj")));
    return s;
}

QString recyclingSql(const char *text)
{
    return recyclingSql(QString::fromUtf8(text));
}

std::unique_ptr<ReportDef> recyclingReport(const char *form, const char *caption, int cols, unsigned filters)
{
    auto d = newReport(form, caption, cols, filters);
    d->quantityKeys = {QStringLiteral("sl"), QStringLiteral("hssl"), QStringLiteral("hjsl")};
    d->amountKeys = {QStringLiteral("dj"), QStringLiteral("je"), QStringLiteral("pjdj"), QStringLiteral("hsje"),
                     QStringLiteral("hjje"), QStringLiteral("flje")};
    return d;
}

void recyclingKinds(ReportDef &d)
{
    d.kindItems = {QStringLiteral("采购回收"), QStringLiteral("销售回收"), QStringLiteral("全部")};
    d.defaultKind = 2;
}

void openRecycling(ReportDef &d)
{
    d.drillIdKey = QStringLiteral("hsbid");
    d.drill = {{QStringLiteral("采购回收"), QStringLiteral("frmjxcgl_cghsd"), true},
               {QStringLiteral("销售回收"), QStringLiteral("frmjxcgl_xshsd"), true}};
}

// Sub-totals per group under "合 计:", an empty row and "总 合 计:".
void groupTotals(ReportDef &d, const char *label, const char *sum)
{
    d.totals.groupField = QStringLiteral("_grp");
    d.totals.labelKey = QString::fromLatin1(label);
    d.totals.totalLabel = QStringLiteral("总 合 计:");
    d.totals.sumKeys = {QString::fromLatin1(sum)};
    d.numberRows = true;
}

// Per article a purchase row, a sales row (negated) and their difference.
std::unique_ptr<ReportDef> articleSummary()
{
    auto d = recyclingReport("frmbbcx_hswphz", "回收物品汇总", 7, Dates | Article);
    d->buttons = buttonRow("cmdcx cmddy cmdsz cmddc cmdtc");
    // Its 设置 clears the grid-settings dialog's flag before showing it.
    d->gridSetKeepsFlag = false;
    d->sql = recyclingSql(
        "WITH a AS (SELECT m.wpid, h.djlx, exact_sum(m.sl) AS q, {AVGDJ} AS p, exact_sum({HSJE}) AS v "
        "  FROM hsb h JOIN hsb_mx m ON m.hsbid = h.id WHERE {RANGE} AND h.djlx IN (0, 1) AND (?13 = 0 OR m.wpid = ?13) "
        "  GROUP BY m.wpid, h.djlx), "
        "w AS (SELECT DISTINCT wpid FROM a) "
        "SELECT w.wpid, p.wpmc, CASE k.djlx WHEN 0 THEN '采购回收' ELSE '销售回收' END AS djlx, "
        "CASE k.djlx WHEN 0 THEN 1 ELSE -1 END * COALESCE(a.q, 0) AS hssl, COALESCE(a.p, 0) AS pjdj, "
        "CASE k.djlx WHEN 0 THEN 1 ELSE -1 END * COALESCE(a.v, 0) AS hsje, w.wpid AS _grp "
        "FROM w JOIN hswpb p ON p.id = w.wpid CROSS JOIN (SELECT 0 AS djlx UNION ALL SELECT 1) k "
        "LEFT JOIN a ON a.wpid = w.wpid AND a.djlx = k.djlx "
        "ORDER BY p.wpbh, w.wpid, k.djlx");
    d->merges = {{QStringLiteral("wpmc"), QStringLiteral("_grp")}};
    d->boldKeys = {QStringLiteral("hsje")};
    d->totals.groupField = QStringLiteral("_grp");
    d->totals.labelKey = QStringLiteral("djlx");
    d->totals.carryKeys = {QStringLiteral("wpid"), QStringLiteral("wpmc")};
    d->totals.totalLabelKey = QStringLiteral("wpmc");
    d->totals.totalLabel = QStringLiteral("总合计：");
    d->totals.blankBeforeTotal = false;
    d->totals.sumKeys = {QStringLiteral("hssl"), QStringLiteral("hsje")};
    d->totals.totalSumKeys = {QStringLiteral("hsje")};
    return d;
}

std::unique_ptr<ReportDef> articleDetail()
{
    auto d = recyclingReport("frmbbcx_hswpmx", "回收物品明细", 11, Dates | Kind);
    d->buttons = buttonRow("cmdcx cmddy cmddj cmdsz cmddc cmdtc");
    // Its 设置 clears the grid-settings dialog's flag before showing it.
    d->gridSetKeepsFlag = false;
    recyclingKinds(*d);
    d->kindControl = QStringLiteral("cmbdjlx");
    d->sql = recyclingSql(
        "SELECT h.id AS hsbid, h.djh, h.ywrq, {HSKIND}, m.wpid, p.wpmc, {SIGN} * m.sl AS sl, m.dj, "
        "{SIGN} * {HSJE} AS je, {SIGN} * h.hjje AS hjje "
        "FROM hsb h JOIN hsb_mx m ON m.hsbid = h.id JOIN hswpb p ON p.id = m.wpid "
        "WHERE {RANGE} AND (?3 < 0 OR h.djlx = ?3) ORDER BY h.djlx, h.djh DESC, m.id");
    documentLinesWithTotal(*d);
    openRecycling(*d);
    return d;
}

// Per partner of the chosen kind and article, one row of both kinds:
// articles taken back from a customer count in, articles handed back to a
// supplier out, so the article's row, the partner's sum and the total are
// each one figure that means something.
std::unique_ptr<ReportDef> partnerSummary()
{
    auto d = recyclingReport("frmbbcx_hsbb_dwhshzb", "单位回收汇总表", 10, Dates | PartnerKind);
    d->buttons = buttonRow("cmdcx cmddy cmddc cmdtc");
    // A partner of a recycling document of the range whose documents there
    // hold no line of an article on record stands as its sub-total of 0
    // alone: its documents' other lines, and those without lines, are
    // grouped unlisted.
    d->sql = recyclingSql(
        "SELECT h.dwid, w.dwbh, w.dwmc, m.wpid, p.wpbh, p.wpmc, "
        "exact_sum(-{SIGN} * m.sl) AS hjsl, {AVGDJ} AS pjdj, exact_sum(-{SIGN} * {HSJE}) AS hjje, "
        "h.dwid AS _grp, CASE WHEN p.id IS NULL THEN 'unlisted' END AS _row "
        "FROM hsb h JOIN wldwb w ON w.id = h.dwid LEFT JOIN hsb_mx m ON m.hsbid = h.id "
        "LEFT JOIN hswpb p ON p.id = m.wpid "
        "WHERE w.dwlx = ?16 AND {RANGE} GROUP BY h.dwid, m.wpid ORDER BY w.dwbh, h.dwid, p.wpbh, m.wpid");
    mergeEqual(*d, {"dwbh", "dwmc", "wpbh", "wpmc"});
    groupTotals(*d, "dwbh", "hjje");
    return d;
}

// Per handling employee and article, the chosen kind's figures; an
// employee's articles of the other kind show as 0.
std::unique_ptr<ReportDef> employeeSummary()
{
    auto d = recyclingReport("frmbbcx_hsbb_yghshzb", "员工回收汇总表", 11, Dates | Kind | Employee);
    d->kindControl = QStringLiteral("cbolx");
    d->kindLabel = QStringLiteral("类型：");
    d->kindItems = {QStringLiteral("采购回收"), QStringLiteral("销售回收")};
    d->defaultKind = 1;
    d->datesLabel = QStringLiteral("业务日期：");
    d->employeeListOpenAfterQuery = true;
    d->waitWithQuery = {QStringLiteral("cboygmc")};
    d->buttons = buttonRow("cmdcx cmddy cmddc cmdtc");
    // An employee of a recycling document of the range whose documents there
    // hold no line of an article on record stands as their sub-total of 0
    // alone, whichever kind is chosen: their other lines, and documents
    // without lines, are grouped unlisted.
    d->sql = recyclingSql(
        "WITH a AS (SELECT h.jbrid AS g, m.wpid, exact_sum(CASE WHEN h.djlx = ?3 THEN m.sl END) AS q, "
        "  {AVGKINDDJ} AS pr, exact_sum(CASE WHEN h.djlx = ?3 THEN {HSJE} END) AS v "
        "  FROM hsb h LEFT JOIN hsb_mx m ON m.hsbid = h.id WHERE {RANGE} AND (?7 = 0 OR h.jbrid = ?7) "
        "  GROUP BY h.jbrid, m.wpid) "
        "SELECT a.g AS ygid, y.ygbh, y.ygmc, a.wpid, p.wpbh, p.wpmc, COALESCE(a.q, 0) AS hjsl, COALESCE(a.pr, 0) AS pjdj, "
        "COALESCE(a.v, 0) AS hjje, CASE ?3 WHEN 0 THEN '采购回收' ELSE '销售回收' END AS djlx, a.g AS _grp, "
        "CASE WHEN p.id IS NULL THEN 'unlisted' END AS _row "
        "FROM a JOIN ygxxb y ON y.id = a.g LEFT JOIN hswpb p ON p.id = a.wpid ORDER BY y.ygbh, a.g, p.wpbh, a.wpid");
    mergeEqual(*d, {"ygbh", "ygmc", "wpbh", "wpmc"});
    groupTotals(*d, "ygbh", "hjje");
    return d;
}

// The lines of the range by employee or by partner, sales recycling negated.
std::unique_ptr<ReportDef> groupedDetail(bool byEmployee)
{
    auto d = byEmployee ? recyclingReport("frmbbcx_hsbb_yghsmxb", "员工回收明细表", 17, Dates | Kind | Employee)
                        : recyclingReport("frmbbcx_hsbb_dwhsmxb", "单位回收明细表", 14, Dates | Kind | AnyPartner);
    recyclingKinds(*d);
    d->buttons = buttonRow("cmdcx cmddy cmddj cmddc cmdtc");
    d->partnerAllText = QStringLiteral("全部单位");
    d->partnerOneText = QStringLiteral("单位");
    // A line is listed with its article (and, by employee, its partner) on
    // record. An employee or partner found in the range without a listed
    // line stands as its sub-total of 0 alone: a partner is found from its
    // documents, an employee from their lines.
    QString text = linesByGroup(
        QStringLiteral("{WHO} h.ywrq AS ywrq, h.id AS hsbid, h.djh AS djh, {PARTNER} {HSKIND}, m.wpid, p.wpbh, "
                       "p.wpmc, {SIGN} * m.sl AS sl, m.dj, {SIGN} * {HSJE} AS je"),
        QStringLiteral("hsb h JOIN {GT} g ON g.id = h.{GRP} {LINES} JOIN hsb_mx m ON m.hsbid = h.id "
                       "LEFT JOIN hswpb p ON p.id = m.wpid{PARTNERS}"),
        QStringLiteral("{LISTED}p.id IS NOT NULL"), QStringLiteral("h.{GRP}"), QStringLiteral("g.{GBH}"));
    text.replace(QLatin1String("{FILTER}"),
                 QStringLiteral("{RANGE} AND (?3 < 0 OR h.djlx = ?3) AND ({PARAM} = 0 OR h.{GRP} = {PARAM})"));
    text = recyclingSql(text);
    text.replace(QLatin1String("{LINES}"), byEmployee ? QString() : QStringLiteral("LEFT"));
    text.replace(QLatin1String("{PARTNERS}"), byEmployee ? QStringLiteral(" LEFT JOIN wldwb w ON w.id = h.dwid") : QString());
    text.replace(QLatin1String("{LISTED}"), byEmployee ? QStringLiteral("w.id IS NOT NULL AND ")
                                                       : QStringLiteral("m.id IS NOT NULL AND "));
    text.replace(QLatin1String("{WHO}"), byEmployee ? QStringLiteral("h.jbrid AS ygid, g.ygbh, g.ygmc,")
                                                    : QStringLiteral("h.dwid, g.dwbh, g.dwmc,"));
    text.replace(QLatin1String("{PARTNER}"), byEmployee ? QStringLiteral("h.dwid, w.dwbh, w.dwmc,") : QString());
    text.replace(QLatin1String("{GT}"), byEmployee ? QStringLiteral("ygxxb") : QStringLiteral("wldwb"));
    text.replace(QLatin1String("{GRP}"), byEmployee ? QStringLiteral("jbrid") : QStringLiteral("dwid"));
    text.replace(QLatin1String("{GBH}"), byEmployee ? QStringLiteral("ygbh") : QStringLiteral("dwbh"));
    text.replace(QLatin1String("{PARAM}"), byEmployee ? QStringLiteral("?7") : QStringLiteral("?5"));
    d->sql = text;
    const QString bh = byEmployee ? QStringLiteral("ygbh") : QStringLiteral("dwbh");
    const QString mc = byEmployee ? QStringLiteral("ygmc") : QStringLiteral("dwmc");
    // Equal neighbours merge whichever document they belong to.
    d->merges = {{bh, {}}, {mc, {}}, {QStringLiteral("ywrq"), {}}, {QStringLiteral("djh"), {}}};
    if (byEmployee)
        d->merges.push_back({QStringLiteral("dwmc"), {}});
    groupTotals(*d, byEmployee ? "ygbh" : "dwbh", "je");
    openRecycling(*d);
    return d;
}

void rebateBase(ReportDef &d)
{
    d.kindControl = QStringLiteral("cmbdjlx");
    d.kindItems = {QStringLiteral("采购返利"), QStringLiteral("销售返利"), QStringLiteral("全部")};
    d.defaultKind = 2;
    d.drillIdKey = QStringLiteral("flbid");
    d.drill = {{QStringLiteral("采购返利"), QStringLiteral("frmjxcgl_cgfld")},
               {QStringLiteral("销售返利"), QStringLiteral("frmjxcgl_xsfld")}};
}

// Rebate lines per goods; a line whose goods record is gone is listed all
// the same (the one statement cannot stop halfway).
std::unique_ptr<ReportDef> rebateSummary()
{
    auto d = recyclingReport("frmbbcx_flhz", "返利汇总表", 13, Dates | Kind | Goods);
    d->buttons = buttonRow("cmdcx cmddy cmddj cmdsz cmddc cmdtc");
    rebateBase(*d);
    d->sql = recyclingSql(
        "SELECT m.flbid, h.djh, h.ywrq, {FLKIND}, m.spid, s.spbh, s.spmc, s.ggxh, s.spdw, {SIGN} * m.flsl AS sl, "
        "CASE WHEN m.flsl = 0 THEN 0 ELSE COALESCE(m.fldj, 0) END AS dj, {SIGN} * {FLJE} AS je, m.spid AS _grp "
        "FROM flb h JOIN flb_mx m ON m.flbid = h.id LEFT JOIN spxxb s ON s.id = m.spid "
        "WHERE {RANGE} AND (?3 < 0 OR h.djlx = ?3) AND (?6 = 0 OR m.spid = ?6) "
        "ORDER BY s.spbh, m.spid, h.djlx, h.djh, m.id");
    mergeEqual(*d, {"spmc", "spbh", "ggxh", "spdw"});
    groupTotals(*d, "spbh", "je");
    d->numberRows = false;
    d->totals.totalWhenEmpty = true;
    return d;
}

// A line is listed with its partner and goods on record.
std::unique_ptr<ReportDef> rebateDetail()
{
    auto d = recyclingReport("frmbbcx_flmx", "返利明细表", 17, Dates | Kind);
    rebateBase(*d);
    d->sql = recyclingSql(
        "SELECT m.flbid, h.djh, h.dwid, w.dwmc, h.ywrq, {FLKIND}, m.spid, s.spbh, s.spmc, s.ggxh, s.spdw, "
        "{SIGN} * m.flsl AS sl, CASE WHEN m.flsl = 0 THEN 0 ELSE COALESCE(m.fldj, 0) END AS dj, "
        "{SIGN} * {FLJE} AS je, {SIGN} * h.hjje AS hjje, {SIGN} * h.flje AS flje "
        "FROM flb h JOIN flb_mx m ON m.flbid = h.id JOIN wldwb w ON w.id = h.dwid JOIN spxxb s ON s.id = m.spid "
        "WHERE {RANGE} AND (?3 < 0 OR h.djlx = ?3) ORDER BY h.djlx, h.djh DESC, m.id");
    // Equal neighbours merge whichever document they belong to: a document's
    // number, partner, date and totals over its lines, and two documents of
    // one partner, date or total in a row show it once.
    mergeEqual(*d, {"djh", "dwmc", "ywrq", "hjje", "flje"});
    d->boldKeys = {QStringLiteral("hjje"), QStringLiteral("flje")};
    d->totals.total = false;
    return d;
}

} // namespace

void addRecyclingReports(ReportList &out)
{
    out.push_back(articleSummary());
    out.push_back(shortBusinessDate(articleDetail()));
    out.push_back(partnerSummary());
    out.push_back(employeeSummary());
    out.push_back(groupedDetail(true));
    out.push_back(groupedDetail(false));
    out.push_back(rebateSummary());
    out.push_back(shortBusinessDate(rebateDetail()));
}

} // namespace reports

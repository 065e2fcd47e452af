// The purchase and sales reports, and the employee reports over both: each
// kind of report is written once and stated for the purchase side (cgb) and
// the sales side (xsb).
#include "reports/ReportCatalog.h"
#include "reports/StoredAmounts.h"

namespace reports
{
namespace
{

struct Side {
    QString head, lines, link, idKey; // cgb, cgb_mx, cgbid, cgbid
    QString in, out;                  // kind texts of djlx 0 and 1
    QString inWindow, outWindow;
    int partnerKind;                  // wldwb.dwlx
    Filter partnerFilter;
    QString partnerAll, partnerOne;
};

const Side kPurchase{QStringLiteral("cgb"),          QStringLiteral("cgb_mx"),         QStringLiteral("cgbid"),
                     QStringLiteral("cgbid"),        QStringLiteral("采购入库"),       QStringLiteral("采购退货"),
                     QStringLiteral("frmjxcgl_cgrkd"), QStringLiteral("frmjxcgl_cgthd"), 1,
                     Supplier,                       QStringLiteral("全部供应商"),     QStringLiteral("供应商")};
const Side kSales{QStringLiteral("xsb"),          QStringLiteral("xsb_mx"),         QStringLiteral("xsbid"),
                  QStringLiteral("xsbid"),        QStringLiteral("销售出库"),       QStringLiteral("销售退货"),
                  QStringLiteral("frmjxcgl_xsckd"), QStringLiteral("frmjxcgl_xsthd"), 2,
                  Customer,                       QStringLiteral("全部客户"),       QStringLiteral("客户")};

// {H} header table, {M} line table, {L} link column, {ID} id key, {IN}/{OUT}
// kind texts, {DWLX} partner kind; the common pieces below.
QString sideSql(const Side &s, QString sql)
{
    sql.replace(QLatin1String("{KIND}"),
                QStringLiteral("CASE h.djlx WHEN 0 THEN '{IN}' ELSE '{OUT}' END AS djlx"));
    sql.replace(QLatin1String("{SIGNED}"),
                QStringLiteral("CASE h.djlx WHEN 0 THEN m.sl ELSE -m.sl END AS sl, m.dj, "
                               "CASE h.djlx WHEN 0 THEN 1 ELSE -1 END * {LINEJE} AS je"));
    // A line's amount as its document stored it, so a sum reads as the
    // documents' totals and the details' lines add up to them.
    sql.replace(QLatin1String("{LINEJE}"), storedLineAmount(s.lines, s.link, QStringLiteral("hjje")));
    sql.replace(QLatin1String("{AVGDJ}"), averageAsShown(QStringLiteral("m.dj")));
    sql.replace(QLatin1String("{RANGE}"), QStringLiteral("h.ywrq >= ?1 AND h.ywrq < ?17 AND h.djlx IN (0, 1)"));
    sql.replace(QLatin1String("{GOODS}"), QStringLiteral("m.spid, s.spbh, s.spmc, s.ggxh, s.spdw"));
    sql.replace(QLatin1String("{H}"), s.head);
    sql.replace(QLatin1String("{M}"), s.lines);
    sql.replace(QLatin1String("{L}"), s.link);
    sql.replace(QLatin1String("{ID}"), s.idKey);
    sql.replace(QLatin1String("{IN}"), s.in);
    sql.replace(QLatin1String("{OUT}"), s.out);
    sql.replace(QLatin1String("{DWLX}"), QString::number(s.partnerKind));
    return sql;
}

std::unique_ptr<ReportDef> base(const Side &s, const char *form, const char *caption, int cols, unsigned filters)
{
    auto d = newReport(form, caption, cols, filters);
    d->kindItems = {s.in, s.out, QStringLiteral("全部")};
    d->partnerAllText = s.partnerAll;
    d->partnerOneText = s.partnerOne;
    d->quantityKeys = {QStringLiteral("sl"), QStringLiteral("hjsl"), QStringLiteral("crsl"), QStringLiteral("ctsl")};
    d->amountKeys = {QStringLiteral("dj"),   QStringLiteral("je"),   QStringLiteral("hjje"), QStringLiteral("pjdj"),
                     QStringLiteral("crje"), QStringLiteral("ctje"), QStringLiteral("cgje"), QStringLiteral("thje"),
                     QStringLiteral("qkje")};
    return d;
}

// The filters in two rows: the choice of one employee, partner or goods and
// the warehouse, then the kind and the dates.
QStringList pickedAndWarehouseOverKindAndDates(const char *picked)
{
    return buttonRow(picked) + buttonRow("cbockmc | cbodjlx dtpqsrq dtpjzrq");
}

void drillTo(ReportDef &d, const Side &s)
{
    d.drillIdKey = s.idKey;
    d.drill = {{s.in, s.inWindow}, {s.out, s.outWindow}};
}

// Every line of the range with its goods and warehouse on record, receipts
// (issues) before returns, the newest number first, and the grand total of
// the line amounts.
std::unique_ptr<ReportDef> detail(const Side &s, const char *form, const char *caption)
{
    auto d = base(s, form, caption, 16, Dates | Kind | Warehouse);
    d->sql = sideSql(s, QStringLiteral(
        "SELECT h.id AS {ID}, h.djh, h.ywrq, {KIND}, h.ckid, c.ckmc, {GOODS}, {SIGNED}, "
        "CASE h.djlx WHEN 0 THEN h.hjje ELSE -h.hjje END AS hjje "
        "FROM {H} h JOIN {M} m ON m.{L} = h.id JOIN spxxb s ON s.id = m.spid JOIN ckglb c ON c.id = h.ckid "
        "WHERE {RANGE} AND (?3 < 0 OR h.djlx = ?3) AND (?4 = 0 OR h.ckid = ?4) "
        "ORDER BY h.djlx, h.djh DESC, m.id"));
    documentLinesWithTotal(*d);
    drillTo(*d, s);
    return d;
}

// Per group (partner or employee) and goods one row of receipts and one of
// returns with quantity, plain average line price and amount; a sub-total
// per group. `who` names the group's id, code and name columns.
std::unique_ptr<ReportDef> summary(const Side &s, const char *form, const char *caption, bool byEmployee)
{
    auto d = base(s, form, caption, 13, Dates | (byEmployee ? unsigned(Employee) : unsigned(s.partnerFilter)));
    if (byEmployee)
        d->waitWithQuery = {QStringLiteral("cboygmc")};
    QString sql = QStringLiteral(
        "WITH a AS (SELECT h.{GRP} AS g, m.spid, h.djlx, exact_sum(m.sl) AS q, {AVGDJ} AS p, exact_sum({LINEJE}) AS v "
        "  FROM {H} h JOIN {M} m ON m.{L} = h.id WHERE {RANGE} AND ({PARAM} = 0 OR h.{GRP} = {PARAM}) "
        "  GROUP BY h.{GRP}, m.spid, h.djlx), "
        "p AS (SELECT DISTINCT g, spid FROM a), "
        // A partner or employee with documents of the range but no lines
        // there (only an opening balance): its sub-total of 0 alone.
        "e AS (SELECT DISTINCT h.{GRP} AS g FROM {H} h WHERE h.ywrq >= ?1 AND h.ywrq < ?17 "
        "  AND ({PARAM} = 0 OR h.{GRP} = {PARAM}) AND EXISTS (SELECT 1 FROM {GT} w WHERE w.id = h.{GRP}) "
        "  AND NOT EXISTS (SELECT 1 FROM a WHERE a.g = h.{GRP})) "
        "SELECT p.g AS {GID}, w.{GBH} AS {GBH}, w.{GMC} AS {GMC}, p.spid AS spid, s.spbh AS spbh, s.spmc, s.ggxh, s.spdw, "
        "CASE k.djlx WHEN 0 THEN '{IN}' ELSE '{OUT}' END AS djlx, "
        "CASE k.djlx WHEN 0 THEN 1 ELSE -1 END * COALESCE(a.q, 0) AS hjsl, COALESCE(a.p, 0) AS pjdj, "
        "CASE k.djlx WHEN 0 THEN 1 ELSE -1 END * COALESCE(a.v, 0) AS hjje, "
        "p.g AS _grp, NULL AS _row, w.{GBH} AS _o, k.djlx AS _k "
        "FROM p CROSS JOIN (SELECT 0 AS djlx UNION ALL SELECT 1) k "
        "LEFT JOIN {GT} w ON w.id = p.g LEFT JOIN spxxb s ON s.id = p.spid "
        "LEFT JOIN a ON a.g = p.g AND a.spid = p.spid AND a.djlx = k.djlx "
        "UNION ALL "
        "SELECT NULL, '合 计:', NULL, NULL, NULL, NULL, NULL, NULL, NULL, {EMPTYSL}, NULL, 0, "
        "e.g, 'subtotal', w.{GBH}, 0 FROM e LEFT JOIN {GT} w ON w.id = e.g "
        "ORDER BY _o, _grp, spbh, spid, _k");
    const QString gbh = byEmployee ? QStringLiteral("ygbh") : QStringLiteral("dwbh");
    sql.replace(QLatin1String("{GRP}"), byEmployee ? QStringLiteral("jbrid") : QStringLiteral("dwid"));
    sql.replace(QLatin1String("{PARAM}"), byEmployee ? QStringLiteral("?7") : QStringLiteral("?5"));
    sql.replace(QLatin1String("{GID}"), byEmployee ? QStringLiteral("ygid") : QStringLiteral("dwid"));
    sql.replace(QLatin1String("{GBH}"), gbh);
    sql.replace(QLatin1String("{GMC}"), byEmployee ? QStringLiteral("ygmc") : QStringLiteral("dwmc"));
    sql.replace(QLatin1String("{GT}"), byEmployee ? QStringLiteral("ygxxb") : QStringLiteral("wldwb"));
    // The employees' sub-totals sum the amount alone.
    sql.replace(QLatin1String("{EMPTYSL}"), byEmployee ? QStringLiteral("NULL") : QStringLiteral("0"));
    d->sql = sideSql(s, sql);
    const QString gmc = byEmployee ? QStringLiteral("ygmc") : QStringLiteral("dwmc");
    // Equal neighbours merge as they stand: a group's code and name over its
    // goods, equal models (规格型号) and units of neighbouring goods too.
    d->merges = {{gbh, {}},
                 {gmc, {}},
                 {QStringLiteral("spbh"), {}},
                 {QStringLiteral("spmc"), {}},
                 {QStringLiteral("ggxh"), {}},
                 {QStringLiteral("spdw"), {}}};
    d->totals.groupField = QStringLiteral("_grp");
    d->totals.labelKey = gbh;
    d->buttons = buttonRow("cmdcx cmddy cmdsz cmddc cmdtc");
    d->totals.sumKeys = byEmployee ? QStringList{QStringLiteral("hjje")}
                                   : QStringList{QStringLiteral("hjsl"), QStringLiteral("hjje")};
    return d;
}

// The lines of the range grouped by partner or employee, a sub-total of the
// amount per group. A line is listed with its goods, its warehouse and its
// partner (and, by employee, its employee) on record; a document whose
// group's record is gone is listed nowhere. A group found in the range
// without a listed line stands as its sub-total of 0 alone: a partner is
// found from its documents, an employee from their lines.
std::unique_ptr<ReportDef> groupedDetail(const Side &s, const char *form, const char *caption, bool byEmployee)
{
    auto d = base(s, form, caption, byEmployee ? 21 : 18,
                  Dates | Kind | Warehouse | (byEmployee ? unsigned(Employee) : unsigned(s.partnerFilter)));
    d->defaultKind = 2;
    QString sql = linesByGroup(
        QStringLiteral("{WHO}, h.ywrq, h.id AS {ID}, h.djh, {KIND}, h.ckid, c.ckmc, {GOODS}, {SIGNED}"),
        QStringLiteral("{H} h JOIN {GT} g ON g.id = h.{GRP} {LINES} JOIN {M} m ON m.{L} = h.id {PARTNER}"
                       "LEFT JOIN spxxb s ON s.id = m.spid LEFT JOIN ckglb c ON c.id = h.ckid"),
        QStringLiteral("{LISTED}s.id IS NOT NULL AND c.id IS NOT NULL"), QStringLiteral("h.{GRP}"),
        QStringLiteral("g.{GBH} NULLS LAST"));
    sql.replace(QLatin1String("{FILTER}"),
                QStringLiteral("{RANGE} AND (?3 < 0 OR h.djlx = ?3) AND (?4 = 0 OR h.ckid = ?4) "
                               "AND ({PARAM} = 0 OR h.{GRP} = {PARAM})"));
    sql.replace(QLatin1String("{WHO}"),
                byEmployee ? QStringLiteral("h.jbrid AS ygid, g.ygbh, g.ygmc, h.dwid, w.dwbh, w.dwmc")
                           : QStringLiteral("h.dwid, g.dwbh, g.dwmc"));
    sql.replace(QLatin1String("{LINES}"), byEmployee ? QString() : QStringLiteral("LEFT"));
    sql.replace(QLatin1String("{PARTNER}"), byEmployee ? QStringLiteral("LEFT JOIN wldwb w ON w.id = h.dwid ") : QString());
    sql.replace(QLatin1String("{LISTED}"), byEmployee ? QStringLiteral("w.id IS NOT NULL AND ")
                                                      : QStringLiteral("m.id IS NOT NULL AND "));
    sql.replace(QLatin1String("{GRP}"), byEmployee ? QStringLiteral("jbrid") : QStringLiteral("dwid"));
    sql.replace(QLatin1String("{PARAM}"), byEmployee ? QStringLiteral("?7") : QStringLiteral("?5"));
    sql.replace(QLatin1String("{GT}"), byEmployee ? QStringLiteral("ygxxb") : QStringLiteral("wldwb"));
    sql.replace(QLatin1String("{GBH}"), byEmployee ? QStringLiteral("ygbh") : QStringLiteral("dwbh"));
    d->sql = sideSql(s, sql);
    const QString bh = byEmployee ? QStringLiteral("ygbh") : QStringLiteral("dwbh");
    const QString mc = byEmployee ? QStringLiteral("ygmc") : QStringLiteral("dwmc");
    // Equal neighbours merge whichever document they belong to: the lines
    // of one day show their date once.
    d->merges = {{bh, {}}, {mc, {}}, {QStringLiteral("ywrq"), {}}, {QStringLiteral("djh"), {}}};
    // The employee (the customer) and the warehouse on the first row, the
    // kind and the dates under them; the supplier detail keeps one row.
    if (byEmployee) {
        d->merges.push_back({QStringLiteral("dwmc"), {}});
        d->filterRows = pickedAndWarehouseOverKindAndDates("optallyg optoneyg cboygmc");
    } else if (&s == &kSales) {
        d->filterRows = pickedAndWarehouseOverKindAndDates("optalldw optonedw txtdwmc cmddwmc");
    }
    d->totals.groupField = QStringLiteral("_grp");
    d->totals.labelKey = bh;
    d->totals.sumKeys = {QStringLiteral("je")};
    drillTo(*d, s);
    // The supplier detail keeps the purchase frame's order.
    d->buttons = !byEmployee && &s == &kPurchase ? buttonRow("cmdcx cmddy cmdsz cmddj cmddc cmdtc")
                                                 : buttonRow("cmdcx cmddy cmddj cmdsz cmddc cmdtc");
    return d;
}

// Every partner or employee with the amounts bought (sold) and returned in
// the range and their net; ranked by a click on a column header.
std::unique_ptr<ReportDef> ranking(const Side &s, const char *form, const char *caption, bool byEmployee)
{
    auto d = base(s, form, caption, byEmployee ? 7 : 8, Dates);
    QString sql = QStringLiteral(
        "WITH a AS (SELECT h.{GRP} AS g, exact_sum(CASE WHEN h.djlx = 0 THEN {LINEJE} END) AS cg, "
        "  exact_sum(CASE WHEN h.djlx = 1 THEN {LINEJE} END) AS th "
        "  FROM {H} h JOIN {M} m ON m.{L} = h.id WHERE {RANGE} GROUP BY h.{GRP}) "
        "SELECT {WHO}, COALESCE(a.cg, 0) AS cgje, -COALESCE(a.th, 0) AS thje, "
        "exact_add(COALESCE(a.cg, 0), -COALESCE(a.th, 0)) AS hjje{QKJE} "
        "FROM {GT} w LEFT JOIN a ON a.g = w.id {WHERE} ORDER BY {ORDER}");
    sql.replace(QLatin1String("{GRP}"), byEmployee ? QStringLiteral("jbrid") : QStringLiteral("dwid"));
    sql.replace(QLatin1String("{WHO}"), byEmployee ? QStringLiteral("w.id AS ygid, w.ygbh, w.ygmc")
                                                   : QStringLiteral("w.id AS dwid, w.dwbh, w.dwmc"));
    sql.replace(QLatin1String("{QKJE}"), byEmployee ? QString() : QStringLiteral(", w.qkje"));
    sql.replace(QLatin1String("{GT}"), byEmployee ? QStringLiteral("ygxxb") : QStringLiteral("wldwb"));
    sql.replace(QLatin1String("{WHERE}"), byEmployee ? QString() : QStringLiteral("WHERE w.dwlx = {DWLX}"));
    sql.replace(QLatin1String("{ORDER}"), byEmployee ? QStringLiteral("w.ygbh, w.id") : QStringLiteral("w.dwbh, w.id"));
    d->sql = sideSql(s, sql);
    d->sortable = true;
    d->numberRows = true;
    d->totals.total = false;
    d->buttons = buttonRow("cmdcx cmddy cmddc cmdtc");
    return d;
}

// The lines of the range grouped by goods, with sub-totals of quantity and
// amount per goods and their total. A line is listed with its goods, its
// warehouse and its partner on record; a goods of the range without such a
// line stands as its sub-totals of 0 alone, after the goods on record (the
// report goes on: it does not end there without its total).
std::unique_ptr<ReportDef> goodsSummary(const Side &s, const char *form, const char *caption)
{
    auto d = base(s, form, caption, 16, Dates | Kind | Warehouse | Goods);
    d->defaultKind = 2;
    d->filterRows = pickedAndWarehouseOverKindAndDates("optallsp optonesp txtspmc cmdspmc");
    QString sql = linesByGroup(
        QStringLiteral("h.id AS {ID}, w.dwmc, h.djh, h.ywrq, {KIND}, h.ckid, c.ckmc, {GOODS}, {SIGNED}"),
        QStringLiteral("{H} h JOIN {M} m ON m.{L} = h.id LEFT JOIN wldwb w ON w.id = h.dwid "
                       "LEFT JOIN spxxb s ON s.id = m.spid LEFT JOIN ckglb c ON c.id = h.ckid"),
        QStringLiteral("w.id IS NOT NULL AND s.id IS NOT NULL AND c.id IS NOT NULL"), QStringLiteral("m.spid"),
        QStringLiteral("s.spbh NULLS LAST"));
    sql.replace(QLatin1String("{FILTER}"),
                QStringLiteral("{RANGE} AND (?3 < 0 OR h.djlx = ?3) AND (?4 = 0 OR h.ckid = ?4) AND (?6 = 0 OR m.spid = ?6)"));
    d->sql = sideSql(s, sql);
    // The goods columns merge; a document's number, date and partner stand
    // on each of its lines.
    d->merges = {{QStringLiteral("spbh"), {}}, {QStringLiteral("spmc"), {}},
                 {QStringLiteral("ggxh"), {}}, {QStringLiteral("spdw"), {}}};
    d->totals.groupField = QStringLiteral("_grp");
    d->totals.labelKey = QStringLiteral("spbh");
    d->totals.sumKeys = {QStringLiteral("sl"), QStringLiteral("je")};
    // Nothing in the range still shows the empty row and a total of 0.
    d->totals.totalWhenEmpty = true;
    drillTo(*d, s);
    d->buttons = buttonRow("cmdcx cmddy cmddj cmdsz cmddc cmdtc");
    return d;
}

// Per goods on record of the range: received (issued), returned and net,
// quantity and amount; ranked by a click on a column header.
std::unique_ptr<ReportDef> goodsRanking(const Side &s, const char *form, const char *caption)
{
    auto d = base(s, form, caption, 12, Dates | Warehouse);
    d->warehouseControl = QStringLiteral("cmbckmc");
    d->sql = sideSql(s, QStringLiteral(
        "SELECT spid, spbh, spmc, ggxh, spdw, crsl, crje, ctsl, ctje, "
        "exact_add(crsl, ctsl) AS hjsl, exact_add(crje, ctje) AS hjje FROM ("
        "SELECT {GOODS}, "
        "COALESCE(exact_sum(CASE WHEN h.djlx = 0 THEN m.sl END), 0) AS crsl, "
        "COALESCE(exact_sum(CASE WHEN h.djlx = 0 THEN {LINEJE} END), 0) AS crje, "
        "-COALESCE(exact_sum(CASE WHEN h.djlx = 1 THEN m.sl END), 0) AS ctsl, "
        "-COALESCE(exact_sum(CASE WHEN h.djlx = 1 THEN {LINEJE} END), 0) AS ctje "
        "FROM {H} h JOIN {M} m ON m.{L} = h.id JOIN spxxb s ON s.id = m.spid "
        "WHERE {RANGE} AND (?4 = 0 OR h.ckid = ?4) GROUP BY m.spid) ORDER BY spbh, spid"));
    d->sortable = true;
    d->numberRows = true;
    d->totals.total = false;
    d->buttons = buttonRow("cmdcx cmddy cmddc cmdtc");
    return d;
}

} // namespace

void addTradeReports(ReportList &out)
{
    out.push_back(shortBusinessDate(detail(kPurchase, "frmbbcx_cgbb_cgmxb", "采购明细表")));
    out.push_back(summary(kPurchase, "frmbbcx_cgbb_gysghhzb", "供应商供货汇总表", false));
    out.push_back(groupedDetail(kPurchase, "frmbbcx_cgbb_gysghmxb", "供应商供货明细表", false));
    out.push_back(ranking(kPurchase, "frmbbcx_cgbb_gysghph", "供应商供货排行", false));
    out.push_back(shortBusinessDate(goodsSummary(kPurchase, "frmbbcx_cgbb_spcghzb", "商品采购汇总表")));
    out.push_back(goodsRanking(kPurchase, "frmbbcx_cgbb_spcgph", "商品采购排行"));
    out.push_back(summary(kPurchase, "frmbbcx_cgbb_ygcghzb", "员工采购汇总表", true));
    out.push_back(shortBusinessDate(groupedDetail(kPurchase, "frmbbcx_cgbb_ygcgmxb", "员工采购明细表", true)));
    out.push_back(ranking(kPurchase, "frmbbcx_cgbb_ygcgph", "员工采购排行", true));

    out.push_back(shortBusinessDate(detail(kSales, "frmbbcx_xsbb_xsmxb", "销售明细表")));
    out.push_back(summary(kSales, "frmbbcx_xsbb_khxshzb", "客户销售汇总表", false));
    out.push_back(shortBusinessDate(groupedDetail(kSales, "frmbbcx_xsbb_khxsmxb", "客户销售明细表", false)));
    out.push_back(ranking(kSales, "frmbbcx_xsbb_khxsph", "客户销售排行", false));
    out.push_back(shortBusinessDate(goodsSummary(kSales, "frmbbcx_xsbb_spxshzb", "商品销售汇总表")));
    out.push_back(goodsRanking(kSales, "frmbbcx_xsbb_spxsph", "商品销售排行"));
    out.push_back(summary(kSales, "frmbbcx_xsbb_ygxshzb", "员工销售汇总表", true));
    out.push_back(shortBusinessDate(groupedDetail(kSales, "frmbbcx_xsbb_ygxsmxb", "员工销售明细表", true)));
    out.back()->minimiseBox = false;
    out.push_back(ranking(kSales, "frmbbcx_xsbb_ygxsph", "员工销售排行", true));
    out.back()->minimiseBox = false;
}

} // namespace reports

// The reports of the stock documents that move goods without money: loss
// and surplus, borrowing and lending, transfers, assembly.
#include "reports/ReportCatalog.h"
#include "reports/StoredAmounts.h"

namespace reports
{
namespace
{

// Expands the {NAME} marks of a report's SQL by plain text replacement, so the fragments rest on
// the aliases each statement must use: h for the document, m for its line, s for the goods. A mark
// that has no replace here stays in the text and reaches the database as it is. The text is read
// as UTF-8 because the statements hold Chinese captions.
QString movementSql(const char *text)
{
    QString s = QString::fromUtf8(text);
    // Half-open range: a document dated exactly ?1 is in, one dated exactly ?17 is out.
    s.replace(QLatin1String("{RANGE}"), QStringLiteral("h.ywrq >= ?1 AND h.ywrq < ?17"));
    // A warehouse of 0 in ?4 means all of them, yet documents whose own ckid is 0 stay out even
    // then.
    s.replace(QLatin1String("{CK}"), QStringLiteral("h.ckid <> 0 AND (?4 = 0 OR h.ckid = ?4)"));
    // Stands for four columns in this order; in a UNION the other branches must supply four values
    // at the same place.
    s.replace(QLatin1String("{GOODS}"), QStringLiteral("s.spbh, s.spmc, s.ggxh, s.spdw"));
    s.replace(QLatin1String("{BSBYKIND}"), QStringLiteral("CASE h.djlx WHEN 0 THEN '报损' ELSE '报溢' END AS djlx"));
    s.replace(QLatin1String("{JRJCKIND}"),
              QStringLiteral("CASE h.djlx WHEN 1 THEN '借入' WHEN 2 THEN '借出' WHEN 3 THEN '借入还出' "
                             "WHEN 4 THEN '借出还入' END AS djlx"));
    // Goods borrowed in and lent goods given back count in, the others out.
    s.replace(QLatin1String("{JRJCSIGN}"), QStringLiteral("(CASE WHEN h.djlx IN (2, 3) THEN -1 ELSE 1 END)"));
    s.replace(QLatin1String("{AVGDJ}"), averageAsShown(QStringLiteral("m.dj")));
    // A line's amount as its document stored it.
    s.replace(QLatin1String("{JRJCJE}"), storedLineAmount(QStringLiteral("jrjcb_mx"), QStringLiteral("jrjcbid"),
                                                          QStringLiteral("hjje")));
    // Both parts of an assembly document hang on the same czb row by czbid, so each needs its own
    // stored total column: czqhjje for the consumed lines here, czhhjje for the produced ones
    // below.
    s.replace(QLatin1String("{CZQJE}"), storedLineAmount(QStringLiteral("czqb_mx"), QStringLiteral("czbid"),
                                                         QStringLiteral("czqhjje")));
    // Arguments are positional, so sl, dj, m and h have to be spelled out to reach the last one,
    // czhjexs.
    s.replace(QLatin1String("{CZHJE}"),
              storedLineAmount(QStringLiteral("czhb_mx"), QStringLiteral("czbid"), QStringLiteral("czhhjje"),
                               QStringLiteral("sl"), QStringLiteral("dj"), QStringLiteral("m"), QStringLiteral("h"),
                               QStringLiteral("czhjexs")));
    return s;
}

// The common start of the reports here: both spellings of the quantity key and all the price and
// amount keys are set at once, whichever of them a report selects. Totals are off and the button
// row has no cmddj; a report that differs overwrites these after the call and before it is moved
// into the list, since the pointer is empty from then on.
std::unique_ptr<ReportDef> movementReport(const char *form, const char *caption, int cols, unsigned filters)
{
    auto d = newReport(form, caption, cols, filters);
    d->quantityKeys = {QStringLiteral("sl"), QStringLiteral("hjsl")};
    d->amountKeys = {QStringLiteral("dj"), QStringLiteral("je"), QStringLiteral("pjdj"), QStringLiteral("hjje")};
    d->totals.total = false;
    d->buttons = buttonRow("cmdcx cmdsz cmddy cmddc cmdtc");
    return d;
}

void addLossAndBorrowing(ReportList &out)
{
    // Losses, then surpluses; the goods of each in the order they were
    // entered.
    auto a = movementReport("frmbbcx_bsbybb_bsbyhzb", "报损报溢汇总表", 8, Dates | Warehouse);
    // Grouped by kind as well as goods, and not signed: losses of 3 and 2 and a surplus of 4 of
    // one goods give a row of 5 and a row of 4, not a net figure.
    a->sql = movementSql(
        "SELECT {BSBYKIND}, m.spid, {GOODS}, exact_sum(m.sl) AS sl "
        "FROM bsbyb h JOIN bsbyb_mx m ON m.bsbybid = h.id JOIN spxxb s ON s.id = m.spid "
        "WHERE m.spid <> 0 AND {RANGE} AND h.djlx IN (0, 1) AND {CK} "
        "GROUP BY h.djlx, m.spid ORDER BY h.djlx, m.spid");
    mergeEqual(*a, {"djlx"});
    a->numberRows = true;
    out.push_back(std::move(a));

    auto b = movementReport("frmbbcx_bsbybb_bsbymxb", "报损报溢明细表", 12, Dates | Warehouse);
    // The LEFT JOIN keeps a document whose warehouse record is gone, with an empty ckmc, while the
    // goods join drops a line without its goods. Sorting by h.id before m.id keeps the lines of
    // one document together, which the merging below needs.
    b->sql = movementSql(
        "SELECT h.id AS bsbybid, h.djh, h.ywrq, {BSBYKIND}, c.ckmc, m.spid, {GOODS}, m.sl "
        "FROM bsbyb h JOIN bsbyb_mx m ON m.bsbybid = h.id JOIN spxxb s ON s.id = m.spid LEFT JOIN ckglb c ON c.id = h.ckid "
        "WHERE m.spid <> 0 AND {RANGE} AND {CK} ORDER BY h.ywrq DESC, h.djlx, h.id, m.id");
    mergeEqual(*b, {"djh", "ywrq", "djlx"});
    // Must match the alias given to h.id in the statement above.
    b->drillIdKey = QStringLiteral("bsbybid");
    b->drillKindKey.clear();
    // One entry with an empty kind, as the kind key is cleared: losses and surpluses open the same
    // window.
    b->drill = {{QString(), QStringLiteral("frmjxcgl_bsbyd"), true}};
    b->buttons = buttonRow("cmdcx cmddj cmdsz cmddy cmddc cmdtc");
    out.push_back(std::move(b));

    // Quantities and amounts signed by direction, so the one total is the
    // net value borrowed in.
    auto c = movementReport("frmbbcx_jrjcbb_jrjchzb", "借入借出汇总表", 11, Dates | AnyPartner);
    c->partnerAllText = QStringLiteral("全部单位");
    c->partnerOneText = QStringLiteral("单位");
    // The sign can stand outside exact_sum because h.djlx is in the GROUP BY, so it is the same
    // for a whole group. Goods borrowed in for 100 and given back for 40 give rows of 100 and -40,
    // and a total of 60. The average price carries no sign.
    c->sql = movementSql(
        "SELECT h.dwid, w.dwmc, {JRJCKIND}, {GOODS}, {JRJCSIGN} * exact_sum(m.sl) AS hjsl, {AVGDJ} AS pjdj, "
        "{JRJCSIGN} * exact_sum({JRJCJE}) AS hjje "
        "FROM jrjcb h JOIN jrjcb_mx m ON m.jrjcbid = h.id JOIN wldwb w ON w.id = h.dwid JOIN spxxb s ON s.id = m.spid "
        "WHERE {RANGE} AND h.djlx BETWEEN 1 AND 4 AND (?5 = 0 OR h.dwid = ?5) "
        "GROUP BY h.dwid, h.djlx, m.spid ORDER BY w.dwbh, h.dwid, h.djlx, s.spbh, m.spid");
    // Two partners of one name that follow each other show it once.
    mergeEqual(*c, {"dwmc"});
    c->numberRows = true;
    // Turns on the total that movementReport left off. The probe in totalWhenFound does not pass
    // through movementSql, so it writes its date range out in full; a change to {RANGE} has to be
    // repeated there.
    c->totals.total = true;
    c->totals.labelKey = QStringLiteral("dwmc");
    c->totals.totalLabel = QStringLiteral("总合计：");
    c->totals.blankBeforeTotal = false;
    // Only the amount is summed.
    c->totals.sumKeys = {QStringLiteral("hjje")};
    // Partners with documents of the range but no goods line there: the
    // total of 0 alone.
    c->totals.totalWhenFound = QStringLiteral(
        "SELECT 1 FROM jrjcb h JOIN wldwb w ON w.id = h.dwid "
        "WHERE h.ywrq >= ?1 AND h.ywrq < ?17 AND (?5 = 0 OR h.dwid = ?5) LIMIT 1");
    c->emptiedUnchosen = true;
    out.push_back(std::move(c));

    // A line is listed, and counts, with its warehouse, partner and goods on
    // record.
    auto d = movementReport("frmbbcx_jrjcbb_jrjcmxb", "借入借出明细表", 14, Dates);
    // The sign is applied line by line to quantity and amount, while dj stays as entered. The
    // order by date and number brings together the cells merged below.
    d->sql = movementSql(
        "SELECT h.ywrq, h.djh, m.jrjcbid, {JRJCKIND}, c.ckmc, w.dwmc, {GOODS}, {JRJCSIGN} * m.sl AS sl, m.dj, "
        "{JRJCSIGN} * {JRJCJE} AS hjje "
        "FROM jrjcb h JOIN jrjcb_mx m ON m.jrjcbid = h.id JOIN ckglb c ON c.id = h.ckid "
        "JOIN wldwb w ON w.id = h.dwid JOIN spxxb s ON s.id = m.spid "
        "WHERE {RANGE} ORDER BY h.ywrq, h.djh, m.id");
    mergeEqual(*d, {"djh", "ywrq"});
    d->totals.total = true;
    d->totals.totalWhenEmpty = true;
    d->totals.labelKey = QStringLiteral("ywrq");
    d->totals.totalLabel = QStringLiteral("总合计：");
    d->totals.blankBeforeTotal = false;
    d->totals.sumKeys = {QStringLiteral("hjje")};
    out.push_back(std::move(d));
}

void addTransfersAndAssembly(ReportList &out)
{
    // Shared by both transfer reports, so they select the same lines. In it a is the sending
    // warehouse and b the receiving one, and 0 in ?14 or ?15 leaves that side open. The trailing
    // space matters, as GROUP BY or ORDER BY is appended directly.
    const char *transfer =
        "FROM ckdbb h JOIN ckdbb_mx m ON m.ckdbbid = h.id JOIN ckglb a ON a.id = h.fhckid JOIN ckglb b ON b.id = h.shckid "
        "JOIN spxxb s ON s.id = m.spid WHERE {RANGE} AND (?14 = 0 OR h.fhckid = ?14) AND (?15 = 0 OR h.shckid = ?15) ";
    auto a = movementReport("frmbbcx_ckdbbb_ckdbhzb", "仓库调拨汇总表", 9, Dates | Transfer);
    // Grouped by warehouse ids, not names, so two warehouses of one name keep separate rows; the
    // ids in the ORDER BY keep those rows from mixing.
    a->sql = movementSql("SELECT a.ckmc AS chck, b.ckmc AS shck, m.spid, {GOODS}, exact_sum(m.sl) AS hjsl ") + movementSql(transfer) +
             QStringLiteral("GROUP BY h.fhckid, h.shckid, m.spid ORDER BY a.ckmc, h.fhckid, b.ckmc, h.shckid, s.spbh, m.spid");
    a->numberRows = true;
    out.push_back(std::move(a));

    auto b = movementReport("frmbbcx_ckdbbb_ckdbmxb", "仓库调拨明细表", 12, Dates | Transfer);
    b->sql = movementSql("SELECT h.djh, m.ckdbbid, h.ywrq, a.ckmc AS chck, b.ckmc AS shck, m.spid, {GOODS}, m.sl ") +
             movementSql(transfer) + QStringLiteral("ORDER BY h.ywrq, h.djh, m.id");
    mergeEqual(*b, {"djh", "ywrq"});
    out.push_back(std::move(b));

    // Two sections, the goods consumed and the goods produced, each under
    // its caption row; per goods, date and warehouse. A line whose goods
    // record is gone shows nowhere, as in the loss and transfer reports.
    auto c = movementReport("frmbbcx_spczbb_spczhzb", "商品拆装汇总表", 11, Dates | Warehouse);
    // q sums each section; the outer UNION adds the fixed rows. Sorting by sec, then o, gives
    // caption (0), goods (1) and blank (2) for the consumed part, then caption and goods for the
    // produced part. The fixed rows are literals, so they come even when no goods are found. The
    // first SELECT names the columns, so every branch must keep the same fourteen in the same
    // order; k and g serve only to sort goods by number, then id.
    c->sql = movementSql(
        "WITH q AS ("
        " SELECT 0 AS sec, m.spid, h.ywrq, c.ckmc, exact_sum(m.sl) AS sl, {AVGDJ} AS dj, exact_sum({CZQJE}) AS je"
        "  FROM czb h JOIN czqb_mx m ON m.czbid = h.id JOIN ckglb c ON c.id = h.ckid WHERE {RANGE} AND {CK}"
        "  GROUP BY m.spid, h.ywrq, c.ckmc"
        " UNION ALL SELECT 1, m.spid, h.ywrq, c.ckmc, exact_sum(m.sl), {AVGDJ}, exact_sum({CZHJE})"
        "  FROM czb h JOIN czhb_mx m ON m.czbid = h.id JOIN ckglb c ON c.id = h.ckid WHERE {RANGE} AND {CK}"
        "  GROUP BY m.spid, h.ywrq, c.ckmc) "
        "SELECT ywrq, ckmc, spbh, spmc, ggxh, spdw, sl, dj, je, _row, sec AS _sec FROM ("
        " SELECT 0 AS sec, 0 AS o, NULL AS ywrq, NULL AS ckmc, '拆装前明细:' AS spbh, NULL AS spmc, NULL AS ggxh,"
        "  NULL AS spdw, NULL AS sl, NULL AS dj, NULL AS je, 'caption' AS _row, NULL AS k, 0 AS g"
        " UNION ALL SELECT 0, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'blank', NULL, 0"
        " UNION ALL SELECT 1, 0, NULL, NULL, '拆装后明细:', NULL, NULL, NULL, NULL, NULL, NULL, 'caption', NULL, 0"
        " UNION ALL SELECT q.sec, 1, q.ywrq, q.ckmc, {GOODS}, q.sl, q.dj, q.je, NULL, s.spbh, q.spid"
        "  FROM q JOIN spxxb s ON s.id = q.spid) "
        "ORDER BY sec, o, k, g, ywrq, ckmc");
    // The second key limits merging to one section, so a date or warehouse is not joined across
    // the two parts; this is why sec is also selected as _sec.
    c->merges = {{QStringLiteral("ywrq"), QStringLiteral("_sec")}, {QStringLiteral("ckmc"), QStringLiteral("_sec")}};
    c->sortable = true;
    out.push_back(std::move(c));

    // Each document with its consumed and its produced lines, each part
    // under a section row that carries the document's own cells.
    auto d = movementReport("frmbbcx_spczbb_spczmxb", "商品拆装明细表", 12, Dates | Warehouse);
    d->warehouseControl = QStringLiteral("cmbckmc");
    // Every row carries its document's cells from its own join, so the
    // statement reads each document and line once.
    d->sql = movementSql(
        "WITH r AS ("
        " SELECT h.id AS doc, h.ywrq, h.djh, c.ckmc, k.sec, 0 AS lid, 'caption' AS _row,"
        "  CASE k.sec WHEN 0 THEN '拆装前明细:' ELSE '拆装后明细:' END AS spbh, NULL AS spmc, NULL AS ggxh, NULL AS spdw,"
        "  NULL AS sl, NULL AS dj, NULL AS je"
        "  FROM czb h JOIN ckglb c ON c.id = h.ckid CROSS JOIN (SELECT 0 AS sec UNION ALL SELECT 1) k WHERE {RANGE} AND {CK}"
        " UNION ALL SELECT h.id, h.ywrq, h.djh, c.ckmc, 0, m.id, NULL, {GOODS}, m.sl, m.dj, {CZQJE}"
        "  FROM czb h JOIN ckglb c ON c.id = h.ckid JOIN czqb_mx m ON m.czbid = h.id JOIN spxxb s ON s.id = m.spid"
        "  WHERE {RANGE} AND {CK}"
        " UNION ALL SELECT h.id, h.ywrq, h.djh, c.ckmc, 1, m.id, NULL, {GOODS}, m.sl, m.dj, {CZHJE}"
        "  FROM czb h JOIN ckglb c ON c.id = h.ckid JOIN czhb_mx m ON m.czbid = h.id JOIN spxxb s ON s.id = m.spid"
        "  WHERE {RANGE} AND {CK}) "
        "SELECT ywrq, doc AS czbid, djh, ckmc, spbh, spmc, ggxh, spdw, sl, dj, je, _row "
        "FROM r ORDER BY ywrq, djh, doc, sec, lid");
    // Section rows hold the same date, number and warehouse as the lines, so the merged cells run
    // unbroken through both parts of a document.
    mergeEqual(*d, {"ywrq", "djh", "ckmc"});
    d->sortable = true;
    out.push_back(std::move(d));
}

} // namespace

// The only function here visible outside the file; it appends eight reports to the list in a fixed
// order and leaves the entries already there alone.
void addStockMovementReports(ReportList &out)
{
    addLossAndBorrowing(out);
    addTransfersAndAssembly(out);
}

} // namespace reports

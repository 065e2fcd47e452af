// The stock reports: the stock list with its alarm limits, the ledger of one
// goods and the stock value of goods and returnable articles. They read
// stored balances and have no dates of their own.
#include "reports/ReportCatalog.h"
#include "reports/StoredAmounts.h"

namespace reports
{

void addStockReports(ReportList &out)
{
    auto list = std::make_unique<ReportDef>();
    list->formName = QStringLiteral("frmbbcx_kcmx");
    list->caption = QStringLiteral("商品库存明细");
    list->gridCols = 22;
    list->filters = Warehouse | Alarm;
    list->allWarehousesLast = true;
    // Only its layout button; it keeps its close box.
    list->buttons = buttonRow("cmdbgsz");
    // Its 表格设置 clears the grid-settings dialog's flag before showing it.
    list->gridSetKeepsFlag = false;
    list->closeBox = true;
    list->sortable = true;
    list->numberRows = true;
    // The alarms test the total stock; a warehouse shows its own stock and
    // leaves the average price out. The goods come in the order they were
    // entered (SQLite keeps no order of its own; the id is the nearest to
    // the order a file returns them in): at the first fill and for a
    // warehouse as they stand, after a later choice over all warehouses
    // grouped by category key.
    list->sql = QStringLiteral(
        "SELECT s.id, s.lbkey, l.ntext AS sslb, s.spbh, s.spmc, s.pysz, s.spdw, s.ggxh, s.tm, s.sb, s.bz, "
        "CASE WHEN ?4 = 0 THEN s.dqsl ELSE k.kcsl END AS dqsl, CASE WHEN ?4 = 0 THEN s.pjjj END AS pjjj, "
        "s.sxbj, s.xxbj, s.fjsx1, s.fjsx2, s.fjsx3, s.fjsx4, s.lbkey AS _grp "
        "FROM spxxb s INNER JOIN spxxb_lb l ON l.nkey = s.lbkey LEFT JOIN ckglb_mx k ON k.spid = s.id AND k.ckid = ?4 "
        "WHERE (?4 = 0 OR k.id IS NOT NULL) AND (?9 = 0 "
        "  OR (?9 IN (1, 2) AND s.xxbj <> 0 AND s.dqsl < s.xxbj) OR (?9 IN (1, 3) AND s.sxbj <> 0 AND s.dqsl > s.sxbj)) "
        "ORDER BY CASE WHEN ?18 = 0 AND ?4 = 0 THEN s.lbkey END, s.id");
    list->quantityKeys = {QStringLiteral("dqsl"), QStringLiteral("sxbj"), QStringLiteral("xxbj")};
    list->amountKeys = {QStringLiteral("pjjj")};
    list->merges = {{QStringLiteral("sslb"), QStringLiteral("_grp")}};
    list->totals.total = false;
    list->drillIdKey = QStringLiteral("id");
    list->drillKindKey.clear();
    list->drill = {{QString(), QStringLiteral("frmbbcx_kcmx_cgxs")}};
    out.push_back(std::move(list));

    auto ledger = std::make_unique<ReportDef>();
    ledger->formName = QStringLiteral("frmbbcx_kcmx_cgxs");
    ledger->caption = QStringLiteral("库存明细帐");
    ledger->gridCols = 15;
    ledger->filters = Period;
    // The layout button stands at the top right, the others under the grid.
    ledger->buttons = buttonRow("cmdgrid");
    ledger->footButtons = buttonRow("cmdxg | cmddc cmdtc");
    ledger->sortable = true;
    ledger->numberRows = true;
    // Purchase lines first, then sales lines; each the newest first. A line
    // whose document names no partner, employee or warehouse on record is
    // not listed.
    ledger->sql = QStringLiteral(
        "SELECT id, djh, djlx, dwmc, dwid, ywrq, ckmc, ckid, jbr, zdr, sl, dj, je, bz FROM ("
        "SELECT h.id, h.djh, CASE h.djlx WHEN 1 THEN '采购退货' ELSE '采购入库' END AS djlx, w.dwmc, h.dwid, h.ywrq, "
        "  c.ckmc, h.ckid, y.ygmc AS jbr, h.zdr, m.sl, m.dj, {CGJE} AS je, h.bz, 0 AS side, h.autodjh AS no, m.id AS line "
        "  FROM cgb_mx m JOIN cgb h ON h.id = m.cgbid JOIN wldwb w ON w.id = h.dwid "
        "  JOIN ygxxb y ON y.id = h.jbrid JOIN ckglb c ON c.id = h.ckid "
        "  WHERE m.spid = ?10 AND h.ywrq >= ?1 AND h.ywrq < ?17 "
        "UNION ALL "
        "SELECT h.id, h.djh, CASE h.djlx WHEN 1 THEN '销售退货' ELSE '销售出库' END, w.dwmc, h.dwid, h.ywrq, "
        "  c.ckmc, h.ckid, y.ygmc, h.zdr, m.sl, m.dj, {XSJE}, h.bz, 1, h.autodjh, m.id "
        "  FROM xsb_mx m JOIN xsb h ON h.id = m.xsbid JOIN wldwb w ON w.id = h.dwid "
        "  JOIN ygxxb y ON y.id = h.jbrid JOIN ckglb c ON c.id = h.ckid "
        "  WHERE m.spid = ?10 AND h.ywrq >= ?1 AND h.ywrq < ?17) "
        "ORDER BY side, ywrq DESC, no DESC, line");
    // A line's amount as its document stored it.
    ledger->sql.replace(QLatin1String("{CGJE}"),
                        storedLineAmount(QStringLiteral("cgb_mx"), QStringLiteral("cgbid"), QStringLiteral("hjje")));
    ledger->sql.replace(QLatin1String("{XSJE}"),
                        storedLineAmount(QStringLiteral("xsb_mx"), QStringLiteral("xsbid"), QStringLiteral("hjje")));
    ledger->quantityKeys = {QStringLiteral("sl")};
    ledger->amountKeys = {QStringLiteral("dj"), QStringLiteral("je")};
    ledger->totals.total = false;
    ledger->drillIdKey = QStringLiteral("id");
    ledger->drill = {{QStringLiteral("采购入库"), QStringLiteral("frmjxcgl_cgrkd")},
                     {QStringLiteral("采购退货"), QStringLiteral("frmjxcgl_cgthd")},
                     {QStringLiteral("销售出库"), QStringLiteral("frmjxcgl_xsckd")},
                     {QStringLiteral("销售退货"), QStringLiteral("frmjxcgl_xsthd")}};
    out.push_back(std::move(ledger));

    auto articles = std::make_unique<ReportDef>();
    articles->formName = QStringLiteral("frmbbcx_kcjetj");
    articles->gridName = QStringLiteral("VSFlexGrid2");
    articles->caption = QStringLiteral("库存金额统计");
    articles->gridCols = 8;
    articles->filters = 0;
    // A stock value is no figure any document stored: each shows rounded,
    // and the total adds the values as they show. Articles and goods come
    // in the order they were entered.
    articles->sql =
        QStringLiteral("SELECT id AS wpid, wpbh, wpmc, kcsl, pjdj, stored_amount(kcsl, pjdj, ?12) AS kcje FROM hswpb ORDER BY id");
    articles->quantityKeys = {QStringLiteral("kcsl")};
    articles->amountKeys = {QStringLiteral("pjdj"), QStringLiteral("kcje")};
    // The label stands in the third column whichever the layout put there.
    articles->totals.totalLabelColumn = 2;
    articles->totals.totalLabel = QStringLiteral("库 存 合 计:");
    articles->totals.sumKeys = {QStringLiteral("kcje")};
    // No articles at all still shows the empty row and a total of 0.
    articles->totals.totalWhenEmpty = true;
    // A click on a column header sorts the rows, the empty and the total
    // row among them, as the goods grid does; neither grid numbers its rows.
    articles->sortable = true;
    articles->totalsSortWithRows = true;

    auto value = std::make_unique<ReportDef>();
    value->formName = QStringLiteral("frmbbcx_kcjetj");
    value->caption = QStringLiteral("库存金额统计");
    value->gridCols = 11;
    value->filters = Warehouse;
    value->extraWarehouseItem = QStringLiteral("回收物品");
    value->exportNeedsRows = true;
    value->buttons = buttonRow("cmdcx cmddc cmdtc");
    value->sql = QStringLiteral(
        "SELECT CASE WHEN ?4 = 0 THEN NULL ELSE k.ckid END AS ckid, CASE WHEN ?4 = 0 THEN '全部仓库' ELSE c.ckmc END AS ckmc, "
        "s.spbh, s.spmc, s.ggxh, s.spdw, CASE WHEN ?4 = 0 THEN s.dqsl ELSE k.kcsl END AS kcsl, s.pjjj, "
        "stored_amount(CASE WHEN ?4 = 0 THEN s.dqsl ELSE k.kcsl END, s.pjjj, ?12) AS kcje "
        "FROM spxxb s LEFT JOIN ckglb_mx k ON k.spid = s.id AND k.ckid = ?4 LEFT JOIN ckglb c ON c.id = k.ckid "
        "WHERE ?4 = 0 OR k.id IS NOT NULL ORDER BY s.id");
    value->quantityKeys = {QStringLiteral("kcsl")};
    value->amountKeys = {QStringLiteral("pjjj"), QStringLiteral("kcje")};
    value->merges = {{QStringLiteral("ckmc"), QString()}};
    value->totals.totalLabelColumn = 2;
    value->totals.totalLabel = QStringLiteral("库 存 合 计:");
    value->totals.sumKeys = {QStringLiteral("kcje")};
    value->sortable = true;
    value->totalsSortWithRows = true;
    value->second = articles.get();
    out.push_back(std::move(value));
    out.push_back(std::move(articles));
}

} // namespace reports

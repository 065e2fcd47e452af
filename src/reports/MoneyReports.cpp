// Sales profit, account movement, other income and expense, and the
// payables and receivables reports.
#include "reports/ReportCatalog.h"
#include "reports/ReportEngine.h"
#include "reports/StoredAmounts.h"

#include "platform/db/Database.h"
#include "shared/Format.h"
#include "shared/Glmk.h"

namespace reports
{
namespace
{

const char *const kRange = "ywrq >= ?1 AND ywrq < ?17";

QString inRange(const char *alias)
{
    QString r = QString::fromLatin1(kRange);
    if (*alias)
        r.replace(QLatin1String("ywrq"), QString::fromLatin1(alias) + QStringLiteral(".ywrq"));
    return r;
}

// Below the goods: other income and expense of the range, and the profit
// after it. The profit of the goods is added as the rows give it, like
// every total, and rounded once.
bool profitClosingRows(const ReportDef &def, const FilterValues &f, ReportTable &t, QString *error)
{
    if (t.rows.empty())
        return true;
    double other = 0;
    try {
        const QVariantList v = bindValues(f);
        const db::ConnectionPtr conn = glmk::OpenData();
        addStoredAmounts(*conn);
        const QVariant sum = conn->scalar(
            QStringLiteral("SELECT exact_sum(hjje) FROM qtszb WHERE ywrq >= ? AND ywrq < ?"), {v[0], v[16]});
        other = sum.toDouble();
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    const int lrze = t.keyIndex(QStringLiteral("lrze"));
    const int label = t.keyIndex(QStringLiteral("spbh"));
    fmt::Sum profit = fmt::Sum::atFigures(fmt::amountDecimals());
    for (const ReportRow &r : t.rows)
        profit.add(r.cells.storedNumber(size_t(lrze)));
    auto closing = [&](const QString &text, double value, bool bold) {
        ReportRow row;
        row.kind = RowKind::Closing;
        row.plain = !bold;
        row.cells.resize(size_t(t.keys.size()));
        row.merge.resize(def.merges.size());
        row.cells[size_t(label)] = text;
        row.cells[size_t(lrze)] = formatCell(def, QStringLiteral("lrze"), value);
        row.sums.push_back({size_t(lrze), value, row.cells[size_t(lrze)]});
        t.rows.push_back(std::move(row));
    };
    // The other income and expense stand in the body's font between the
    // two bold totals.
    closing(QStringLiteral("其它收支费用："), other, false);
    closing(QStringLiteral("总合计："), profit.add(other).value(), true);
    return true;
}

void addProfitAndAccounts(ReportList &out)
{
    auto p = newReport("frmbbcx_xslrtj", "销售利润统计", 14, Dates);
    p->minimiseBox = false;
    // Cost at the goods' current average purchase price; a goods without a
    // price costs 0 so its revenue and its profit stay in the totals alike.
    // A line whose goods record is gone has no price to cost it at and is
    // left out, its amount with it.
    // The row's price, cost and profit are its figures as it shows them
    // (each rounded to its decimals, stored_amount(x, 1, d)): the net
    // quantity is the shown quantity sold less the shown quantity taken back,
    // the cost the shown price times the shown net quantity, the profit the
    // shown amounts less the shown cost, so a row reads right across and the
    // totals of these columns add what the rows show.
    p->sql = QStringLiteral(
        "SELECT spid, spbh, spmc, ggxh, spdw, xcsl, xcje, xtsl, xtje, hjsl, stored_amount(pjjj, 1, ?12) AS pjjj, cgje, "
        "exact_add(stored_amount(xcje, 1, ?12), -stored_amount(xtje, 1, ?12), -cgje) AS lrze FROM ("
        "SELECT *, stored_amount(stored_amount(pjjj, 1, ?12), stored_amount(hjsl, 1, ?11), ?12) AS cgje FROM ("
        "SELECT *, exact_add(stored_amount(xcsl, 1, ?11), -stored_amount(xtsl, 1, ?11)) AS hjsl FROM ("
        "SELECT m.spid, s.spbh, s.spmc, s.ggxh, s.spdw, COALESCE(s.pjjj, 0) AS pjjj, "
        "COALESCE(exact_sum(CASE WHEN h.djlx = 0 THEN m.sl END), 0) AS xcsl, "
        "COALESCE(exact_sum(CASE WHEN h.djlx = 0 THEN {LINEJE} END), 0) AS xcje, "
        "COALESCE(exact_sum(CASE WHEN h.djlx = 1 THEN m.sl END), 0) AS xtsl, "
        "COALESCE(exact_sum(CASE WHEN h.djlx = 1 THEN {LINEJE} END), 0) AS xtje "
        "FROM xsb h JOIN xsb_mx m ON m.xsbid = h.id JOIN spxxb s ON s.id = m.spid "
        "WHERE ") + inRange("h") + QStringLiteral(" GROUP BY m.spid))) ORDER BY spbh, spid");
    p->sql.replace(QLatin1String("{LINEJE}"),
                   storedLineAmount(QStringLiteral("xsb_mx"), QStringLiteral("xsbid"), QStringLiteral("hjje")));
    p->quantityKeys = {QStringLiteral("xcsl"), QStringLiteral("xtsl"), QStringLiteral("hjsl")};
    p->amountKeys = {QStringLiteral("xcje"), QStringLiteral("xtje"), QStringLiteral("pjjj"), QStringLiteral("cgje"),
                     QStringLiteral("lrze")};
    p->sortable = true;
    p->totalsSortWithRows = true;
    p->numberRows = true;
    p->totals.labelKey = QStringLiteral("spbh");
    p->totals.totalLabel = QStringLiteral("合计：");
    p->totals.blankBeforeTotal = false;
    // Every value column is added up, the average purchase prices too, and
    // every sum shows with the amount decimals, the quantities' as well.
    p->totals.sumsInAmountDecimals = true;
    p->totals.sumKeys = {QStringLiteral("xcsl"), QStringLiteral("xcje"), QStringLiteral("xtsl"), QStringLiteral("xtje"),
                         QStringLiteral("hjsl"), QStringLiteral("pjjj"), QStringLiteral("cgje"), QStringLiteral("lrze")};
    p->hook = profitClosingRows;
    p->drillKindKey = QStringLiteral("spbh");
    p->drill = {{QStringLiteral("其它收支费用："), QStringLiteral("frmbbcx_qtszmxb")}};
    // The other income row opens by a double click; there is no 单据.
    p->buttons = buttonRow("cmdcx cmddy cmddc cmdtc");
    out.push_back(std::move(p));

    auto a = newReport("frmbbcx_wlzmtjb", "往来账目统计表", 6, Dates | Account);
    // Money counted where and when it moved: every voucher line on the
    // voucher's account and date under the kind of the document it settled,
    // other income and expense (fee documents included), and transfers.
    a->sql = QStringLiteral(
        "WITH mv(zh, k, je) AS ("
        " SELECT f.yhzhid, CASE WHEN fm.cgbid <> 0 THEN CASE c.djlx WHEN 1 THEN 2 ELSE 1 END ELSE 3 END, -fm.hxje "
        "  FROM fkb f JOIN fkb_mx fm ON fm.fkbid = f.id LEFT JOIN cgb c ON c.id = fm.cgbid WHERE ") + inRange("f") + QStringLiteral(" UNION ALL"
        " SELECT r.yhzhid, CASE WHEN rm.xsbid <> 0 THEN CASE x.djlx WHEN 1 THEN 5 ELSE 4 END ELSE 6 END, rm.hxje "
        "  FROM skb r JOIN skb_mx rm ON rm.skbid = r.id LEFT JOIN xsb x ON x.id = rm.xsbid WHERE ") + inRange("r") + QStringLiteral(" UNION ALL SELECT yhzhid, 7, hjje FROM qtszb WHERE ") + inRange("") + QStringLiteral(" UNION ALL SELECT zrzhid, 8, je FROM cqkb WHERE ") + inRange("") + QStringLiteral(" UNION ALL SELECT zczhid, 9, -je FROM cqkb WHERE ") + inRange("") + QStringLiteral("),"
        " t AS (SELECT zh, k, exact_sum(je) AS je FROM mv GROUP BY zh, k),"
        " kinds(k, ywlx) AS (VALUES (1, '采购入库'), (2, '采购退货'), (3, '采购回收'), (4, '销售出库'), (5, '销售退货'),"
        "  (6, '销售回收'), (7, '其它收支'), (8, '存款'), (9, '取款')) "
        "SELECT a.yhbh, a.yhmc, kinds.ywlx, COALESCE(t.je, 0) AS je, a.id AS _grp "
        "FROM yhzhb a CROSS JOIN kinds LEFT JOIN t ON t.zh = a.id AND t.k = kinds.k "
        "WHERE ?8 = 0 OR a.id = ?8 ORDER BY a.id, kinds.k");
    a->amountKeys = {QStringLiteral("je")};
    a->numberRows = true;
    a->merges = {{QStringLiteral("yhbh"), QStringLiteral("_grp")}, {QStringLiteral("yhmc"), QStringLiteral("_grp")}};
    a->totals.groupField = QStringLiteral("_grp");
    a->totals.labelKey = QStringLiteral("yhbh");
    a->totals.subtotalLabel = QStringLiteral("合计：");
    a->totals.totalLabel = QStringLiteral("总合计：");
    a->totals.blankBeforeTotal = false;
    a->totals.sumKeys = {QStringLiteral("je")};
    // No account (none stored, or the chosen one deleted since): the total of 0 alone.
    a->totals.totalWhenEmpty = true;
    a->buttons = buttonRow("cmdcx cmddy cmddc cmdtc");
    out.push_back(std::move(a));

    auto q = newReport("frmbbcx_qtszmxb", "其它收支报表", 8, Dates);
    q->sql = QStringLiteral(
        "SELECT h.id AS qtszbid, h.djh, h.ywrq, m.fymc, m.szlx, m.je, h.hjje "
        "FROM qtszb h JOIN qtszb_mx m ON m.qtszbid = h.id WHERE ") + inRange("h") + QStringLiteral(" ORDER BY h.djh DESC, m.id");
    q->amountKeys = {QStringLiteral("je"), QStringLiteral("hjje")};
    q->boldKeys = {QStringLiteral("hjje")};
    q->numberRows = true;
    // A number, a date and a total merge as equal neighbours, whichever
    // document they belong to: two documents of one day show their date
    // once, two equal totals in a row their total once.
    mergeEqual(*q, {"djh", "ywrq", "hjje"});
    q->totals.totalLabel = QStringLiteral("其它收支费用合计：");
    q->totals.totalLabelColumn = 3;
    q->columnOrder = glmk::ColumnOrder::Fixed;
    q->totals.blankBeforeTotal = false;
    // The lines' sum shows under the documents' totals only.
    q->totals.sumKeys = {QStringLiteral("je")};
    q->totals.copies = {{QStringLiteral("je"), QStringLiteral("hjje")}};
    q->totals.totalSumKeys = {QStringLiteral("hjje")};
    q->drillIdKey = QStringLiteral("qtszbid");
    q->drillKindKey.clear();
    q->drill = {{QString(), QStringLiteral("frmqtgl_qtszd")}};
    q->buttons = buttonRow("cmdcx cmddj cmdsz cmddy cmddc cmdtc");
    out.push_back(std::move(q));
}

// The payables side (suppliers, purchase documents, payments) or the
// receivables side (customers, sales documents, receipts).
struct Debt {
    bool payables;
    int dwlx;
    Filter filter;
    QString all, one;
    QString head, voucher, voucherLines, link; // cgb, fkb, fkb_mx, cgbid
    int openingKind;                          // 2 or 3
    int recyclingKind;                        // hsb.djlx of the partner's side
    QString in, out, opening;                 // kind texts
    QString inWindow, outWindow, voucherWindow;
    // Column keys
    QString qc, in_, out_, hs, bq, paid;          // summary
    QString vid, vdjh, vtotal, vdoc, vline, idKey; // payments detail and open items
    QString open;
};

const Debt kPayables{true, 1, Supplier, QStringLiteral("全部供应商"), QStringLiteral("供应商"), QStringLiteral("cgb"),
                     QStringLiteral("fkb"), QStringLiteral("fkb_mx"), QStringLiteral("cgbid"), 2, 0,
                     QStringLiteral("采购入库"), QStringLiteral("采购退货"), QStringLiteral("期初应付"),
                     QStringLiteral("frmjxcgl_cgrkd"), QStringLiteral("frmjxcgl_cgthd"), QStringLiteral("frmjxcgl_fkd"),
                     QStringLiteral("qcyf"), QStringLiteral("cgje"), QStringLiteral("ctje"), QStringLiteral("hsje"),
                     QStringLiteral("bqyf"), QStringLiteral("bqfk"), QStringLiteral("fkbid"), QStringLiteral("fkdjh"),
                     QStringLiteral("zfkje"), QStringLiteral("fkmxdjh"), QStringLiteral("fkje"), QStringLiteral("cgbid"),
                     QStringLiteral("yfje")};
const Debt kReceivables{false, 2, Customer, QStringLiteral("全部客户"), QStringLiteral("客户"), QStringLiteral("xsb"),
                        QStringLiteral("skb"), QStringLiteral("skb_mx"), QStringLiteral("xsbid"), 3, 1,
                        QStringLiteral("销售出库"), QStringLiteral("销售退货"), QStringLiteral("期初应收"),
                        QStringLiteral("frmjxcgl_xsckd"), QStringLiteral("frmjxcgl_xsthd"), QStringLiteral("frmjxcgl_skd"),
                        QStringLiteral("qcys"), QStringLiteral("xsje"), QStringLiteral("xtje"), QStringLiteral("hsje"),
                        QStringLiteral("bqys"), QStringLiteral("bqsk"), QStringLiteral("skbid"), QStringLiteral("skdjh"),
                        QStringLiteral("zskje"), QStringLiteral("skmxdjh"), QStringLiteral("skje"), QStringLiteral("xsbid"),
                        QStringLiteral("ysje")};

QString debtSql(const Debt &d, QString sql)
{
    sql.replace(QLatin1String("{H}"), d.head);
    sql.replace(QLatin1String("{V}"), d.voucher);
    sql.replace(QLatin1String("{VM}"), d.voucherLines);
    sql.replace(QLatin1String("{VL}"), d.voucher + QStringLiteral("id"));
    sql.replace(QLatin1String("{L}"), d.link);
    sql.replace(QLatin1String("{OPK}"), QString::number(d.openingKind));
    sql.replace(QLatin1String("{HSK}"), QString::number(d.recyclingKind));
    sql.replace(QLatin1String("{DWLX}"), QString::number(d.dwlx));
    sql.replace(QLatin1String("{IN}"), d.in);
    sql.replace(QLatin1String("{OUT}"), d.out);
    sql.replace(QLatin1String("{OPEN}"), d.opening);
    const QStringList keys = {d.qc, d.in_, d.out_, d.hs, d.bq, d.paid, d.vid, d.vdjh, d.vtotal, d.vdoc, d.vline, d.idKey, d.open};
    const char *names[] = {"{QC}", "{IN_}", "{OUT_}", "{HS}", "{BQ}", "{PAID}", "{VID}", "{VDJH}", "{VTOTAL}", "{VDOC}",
                           "{VLINE}", "{ID}", "{OPENAMT}"};
    for (int i = 0; i < keys.size(); ++i)
        sql.replace(QLatin1String(names[i]), keys[i]);
    return sql;
}

std::unique_ptr<ReportDef> debtBase(const Debt &d, const char *form, const char *caption, int cols, unsigned filters)
{
    auto r = newReport(form, caption, cols, filters | d.filter);
    r->partnerAllText = d.all;
    r->partnerOneText = d.one;
    r->waitWithQuery = {QStringLiteral("cmddwmc")};
    r->buttons = buttonRow("cmdcx cmddy cmddc cmdtc");
    return r;
}

// Per partner: the debt at the start of the range from every movement
// before it (and the opening documents dated in it), what the range added
// and paid, and the balance now. Paid is the vouchers' amounts, a document's
// settlement voucher carrying its rebate payment too, and the rebate
// payments of documents that wrote no settlement voucher. Every partner with a movement in the range
// or a debt at its start is listed.
std::unique_ptr<ReportDef> debtSummary(const Debt &d, const char *form, const char *caption)
{
    auto r = debtBase(d, form, caption, 11, Dates);
    r->sql = debtSql(d, QStringLiteral(
        "WITH mv(dw, d, a_in, a_out, a_hs, a_paid, a_open) AS ("
        " SELECT dwid, ywrq, CASE WHEN djlx = 0 THEN yhhje ELSE 0 END, CASE WHEN djlx = 1 THEN yhhje ELSE 0 END, 0, "
        "  CASE WHEN flfk = 0 OR EXISTS (SELECT 1 FROM {VM} l JOIN {V} v ON v.id = l.{VL} "
        "    WHERE l.{L} = h.id AND v.sys = 1) THEN 0 WHEN djlx = 1 THEN -flfk ELSE flfk END, "
        "  CASE WHEN djlx = {OPK} THEN yhhje ELSE 0 END FROM {H} h"
        " UNION ALL SELECT dwid, ywrq, 0, 0, yhhje, 0, 0 FROM hsb WHERE djlx = {HSK}"
        " UNION ALL SELECT dwid, ywrq, 0, 0, 0, fkje, 0 FROM {V}),"
        " a AS (SELECT dw,"
        "  exact_sum(CASE WHEN d < ?1 THEN exact_add(a_in, -a_out, -a_hs, -a_paid, a_open)"
        "      WHEN d < ?17 THEN a_open ELSE 0 END) AS qc,"
        "  exact_sum(CASE WHEN d >= ?1 AND d < ?17 THEN a_in ELSE 0 END) AS v_in,"
        "  exact_sum(CASE WHEN d >= ?1 AND d < ?17 THEN a_out ELSE 0 END) AS v_out,"
        "  exact_sum(CASE WHEN d >= ?1 AND d < ?17 THEN a_hs ELSE 0 END) AS v_hs,"
        "  exact_sum(CASE WHEN d >= ?1 AND d < ?17 THEN a_paid ELSE 0 END) AS v_paid,"
        "  COUNT(CASE WHEN d >= ?1 AND d < ?17 THEN 1 END) AS n"
        "  FROM mv GROUP BY dw) "
        "SELECT w.id AS dwid, w.dwbh, w.dwmc, a.qc AS {QC}, a.v_in AS {IN_}, a.v_out AS {OUT_}, a.v_hs AS {HS}, "
        "exact_add(a.v_in, -a.v_out, -a.v_hs) AS {BQ}, a.v_paid AS {PAID}, w.qkje "
        "FROM a JOIN wldwb w ON w.id = a.dw "
        "WHERE w.dwlx = {DWLX} AND ?1 < ?17 AND (a.n > 0 OR round(a.qc, 8) <> 0) AND (?5 = 0 OR w.id = ?5) "
        "ORDER BY w.dwbh, w.id"));
    r->amountKeys = {d.qc, d.in_, d.out_, d.hs, d.bq, d.paid, QStringLiteral("qkje")};
    r->sortable = true;
    r->totalsSortWithRows = true;
    r->numberRows = true;
    r->totals.labelKey = QStringLiteral("dwbh");
    r->totals.totalLabel = QStringLiteral("总合计：");
    r->totals.blankBeforeTotal = false;
    r->totals.sumKeys = r->amountKeys;
    return r;
}

// Every write-off line of the partner's vouchers in the range; a voucher
// whose employee is gone is listed all the same.
std::unique_ptr<ReportDef> voucherDetail(const Debt &d, const char *form, const char *caption)
{
    auto r = debtBase(d, form, caption, 11, Dates);
    r->sql = debtSql(d, QStringLiteral(
        "SELECT f.dwid, w.dwbh, w.dwmc, f.id AS {VID}, f.djh AS {VDJH}, f.ywrq, y.ygmc AS jbr, f.fkje AS {VTOTAL}, "
        "CASE WHEN fm.{L} <> 0 THEN doc.djh ELSE hs.djh END AS {VDOC}, fm.hxje AS {VLINE} "
        "FROM {V} f JOIN {VM} fm ON fm.{VL} = f.id JOIN wldwb w ON w.id = f.dwid LEFT JOIN ygxxb y ON y.id = f.jbrid "
        "LEFT JOIN {H} doc ON doc.id = fm.{L} LEFT JOIN hsb hs ON hs.id = fm.hsbid "
        "WHERE w.dwlx = {DWLX} AND f.ywrq >= ?1 AND f.ywrq < ?17 AND (?5 = 0 OR f.dwid = ?5) "
        "ORDER BY w.dwbh, f.dwid, f.ywrq, f.djh, fm.id"));
    r->amountKeys = {d.vtotal, d.vline};
    r->boldKeys = {d.vtotal};
    // Equal neighbours merge as they stand: a partner's code and name, and a
    // voucher's number over its lines.
    r->merges = {{QStringLiteral("dwbh"), {}}, {QStringLiteral("dwmc"), {}}, {d.vdjh, {}}};
    r->totals.labelKey = QStringLiteral("dwbh");
    r->totals.totalLabel = QStringLiteral("总合计：");
    r->totals.blankBeforeTotal = false;
    r->totals.sumKeys = {d.vline};
    r->totals.copies = {{d.vline, d.vtotal}};
    // Vouchers of the range that wrote nothing off (an amount of 0) list no
    // line, yet the range has vouchers: the total shows, as 0.
    r->totals.totalWhenFound =
        debtSql(d, QStringLiteral(
                       "SELECT 1 FROM {V} f JOIN wldwb w ON w.id = f.dwid "
                       "WHERE w.dwlx = {DWLX} AND f.ywrq >= ?1 AND f.ywrq < ?17 AND (?5 = 0 OR f.dwid = ?5) LIMIT 1"));
    r->drillIdKey = d.vid;
    r->drillKindKey.clear();
    r->drill = {{QString(), d.voucherWindow}};
    r->buttons = buttonRow("cmdcx cmddy cmddj cmddc cmdtc");
    return r;
}

// Every document with an open amount, opening balances and documents of
// missing employees included, signed as it moves the debt (returns and
// returnable articles lower it).
std::unique_ptr<ReportDef> openItems(const Debt &d, const char *form, const char *caption)
{
    auto r = debtBase(d, form, caption, 11, 0);
    r->sql = debtSql(d, QStringLiteral(
        "SELECT w.id AS dwid, w.dwbh, w.dwmc, w.qkje, o.id AS {ID}, o.djlx, o.djh, o.ywrq, y.ygmc AS jbr, "
        "o.amt AS {OPENAMT} "
        "FROM wldwb w JOIN ("
        " SELECT dwid, id, CASE djlx WHEN 0 THEN '{IN}' WHEN 1 THEN '{OUT}' ELSE '{OPEN}' END AS djlx, djh, ywrq, jbrid,"
        "  CASE djlx WHEN 1 THEN -qkje ELSE qkje END AS amt, 0 AS src FROM {H} WHERE qkje <> 0"
        " UNION ALL SELECT dwid, id, CASE djlx WHEN 0 THEN '采购回收' ELSE '销售回收' END, djh, ywrq, jbrid, -qkje, 1"
        "  FROM hsb WHERE qkje <> 0) o ON o.dwid = w.id "
        "LEFT JOIN ygxxb y ON y.id = o.jbrid "
        "WHERE w.dwlx = {DWLX} AND (?5 = 0 OR w.id = ?5) "
        "ORDER BY w.qkje DESC, w.id, o.src, o.ywrq, o.djh"));
    r->amountKeys = {QStringLiteral("qkje"), d.open};
    r->numberRows = true;
    // A partner's code, name and balance merge as equal neighbours, whichever
    // partner they belong to: two partners in a row owing the same show that
    // balance once.
    mergeEqual(*r, {"dwbh", "dwmc", "qkje"});
    r->totals.labelKey = QStringLiteral("dwbh");
    r->totals.totalLabel = QStringLiteral("总合计：");
    r->totals.blankBeforeTotal = false;
    r->totals.sumKeys = {d.open};
    r->totals.copies = {{d.open, QStringLiteral("qkje")}};
    // The total stands for all partners: over one it is left out, and with
    // partners but no open document it shows alone.
    r->totals.allPartnersOnly = true;
    r->totals.totalWhenFound = debtSql(d, QStringLiteral("SELECT 1 FROM wldwb WHERE dwlx = {DWLX} LIMIT 1"));
    // It is what all partners owe, as their stored balances say: a payment
    // made ahead of any document, or a balance older than the documents,
    // stands on no row yet counts.
    r->totals.totalSums = debtSql(d, QStringLiteral("SELECT COALESCE(exact_sum(qkje), 0) FROM wldwb WHERE dwlx = {DWLX}"));
    r->drillIdKey = d.idKey;
    r->drill = {{d.in, d.inWindow},
                {d.out, d.outWindow},
                {QStringLiteral("采购回收"), QStringLiteral("frmjxcgl_cghsd"), true},
                {QStringLiteral("销售回收"), QStringLiteral("frmjxcgl_xshsd"), true}};
    r->buttons = buttonRow("cmdcx cmddy cmddj cmddc cmdtc");
    return r;
}

// The deposits of each partner in the range, valid ones first, each row with
// the sum of its group (valid or void) and a closing row with the partner's
// total. A supplier's deposits are shown negated.
bool depositTotals(const ReportDef &def, const FilterValues &, ReportTable &t, QString *)
{
    const int partner = t.keyIndex(QStringLiteral("_dw")), amount = t.keyIndex(QStringLiteral("djje"));
    const int label = t.keyIndex(QStringLiteral("dwbh")), total = t.keyIndex(QStringLiteral("hj"));
    if (partner < 0 || amount < 0)
        return true;
    std::vector<ReportRow> out;
    out.reserve(t.rows.size() * 2);
    fmt::Sum sum = fmt::Sum::atFigures(fmt::amountDecimals());
    bool open = false;
    size_t first = 0; // the partner's first row in `out`
    auto close = [&] {
        if (!open)
            return;
        ReportRow row;
        row.kind = RowKind::Subtotal;
        row.cells.resize(size_t(t.keys.size()));
        row.merge.resize(def.merges.size(), QStringLiteral("#total"));
        if (label >= 0)
            row.cells[size_t(label)] = QStringLiteral("总合计：");
        if (total >= 0) {
            row.cells[size_t(total)] = formatCell(def, t.keys[total], sum.value());
            row.sums.push_back({size_t(total), sum.value(), row.cells[size_t(total)]});
        }
        out.push_back(std::move(row));
        sum = fmt::Sum::atFigures(fmt::amountDecimals());
        open = false;
    };
    // Read from the stored values: the rows keep no texts of their own.
    for (ReportRow &row : t.rows) {
        if (!open || !row.cells.sameText(size_t(partner), out[first].cells)) {
            close();
            first = out.size();
            open = true;
        }
        sum.add(row.cells.storedNumber(size_t(amount)));
        out.push_back(std::move(row));
    }
    close();
    t.rows = std::move(out);
    return true;
}

std::unique_ptr<ReportDef> depositStatistics()
{
    auto d = newReport("frmqtgl_djgl_bbcx", "单位定金统计报表", 10, Dates);
    const QString sign = QStringLiteral("CASE WHEN w.dwlx = 1 THEN -1 ELSE 1 END");
    d->sql = QStringLiteral(
                 "SELECT d.dwid, w.dwbh, w.dwmc, d.id AS djid, d.djh, d.ywrq, %1 * d.djje AS djje, "
                 " (SELECT %1 * exact_sum(x.djje) FROM djb x WHERE x.dwid = d.dwid AND (x.zfbz <> 0) = (d.zfbz <> 0) AND ")
                 .arg(sign)
             + inRange("x")
             + QStringLiteral(") AS hj, CASE WHEN d.zfbz = 0 THEN '有效' ELSE '作废' END AS sfzf, "
                              "d.dwid AS _dw, d.dwid || '-' || (d.zfbz <> 0) AS _grp "
                              "FROM djb d JOIN wldwb w ON w.id = d.dwid WHERE ")
             + inRange("d") + QStringLiteral(" ORDER BY d.dwid, d.zfbz <> 0, d.ywrq, d.id");
    d->amountKeys = {QStringLiteral("djje"), QStringLiteral("hj")};
    d->numberRows = true;
    d->merges = {{QStringLiteral("dwbh"), QStringLiteral("_dw")},
                 {QStringLiteral("dwmc"), QStringLiteral("_dw")},
                 {QStringLiteral("sfzf"), QStringLiteral("_grp")}};
    d->totals.total = false;
    d->hook = depositTotals;
    d->drillIdKey = QStringLiteral("djid");
    d->drillKindKey.clear();
    d->drill = {{QString(), QStringLiteral("frmqtgl_djd")}};
    d->buttons = buttonRow("cmdcx cmddj cmddy cmddc cmdsz cmdtc");
    return d;
}

} // namespace

void addMoneyReports(ReportList &out)
{
    addProfitAndAccounts(out);
    out.push_back(debtSummary(kPayables, "frmbbcx_yfkbb_yfkhzb", "应付款汇总表"));
    out.back()->minimiseBox = false;
    out.push_back(shortBusinessDate(voucherDetail(kPayables, "frmbbcx_yfkbb_yfkmxb", "已付款明细表")));
    out.back()->minimiseBox = false;
    out.push_back(shortBusinessDate(openItems(kPayables, "frmbbcx_yfkbb_yfkmxbb", "应付款明细表")));
    out.push_back(debtSummary(kReceivables, "frmbbcx_yskbb_yskhzb", "应收款汇总表"));
    out.push_back(shortBusinessDate(voucherDetail(kReceivables, "frmbbcx_yskbb_yskmxb", "已收款明细表")));
    out.push_back(shortBusinessDate(openItems(kReceivables, "frmbbcx_yskbb_yskmxbb", "应收款明细表")));
    out.push_back(depositStatistics());
}

} // namespace reports

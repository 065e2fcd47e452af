#pragma once
// The least work of the purchase and sales reports, the employee reports
// over both and the sales profit: each written from the rows its window must
// give, once for both sides ({H} header table, {M} line table, {L} link,
// {ID} id key, {IN}/{OUT} kind texts, {DWLX} partner kind; LeastWork.h
// states them). One pass over the lines of the range with plain joins and
// the plain line product `round(sl * dj, ?12)`; a group a window shows as
// its sub-total of 0 alone is found in that same pass (the groups the one
// grouping gives, or the lines marked `_listed`, LeastRows in BareReport.h).
#include "LeastWork.h"

namespace least
{

inline constexpr Statement kTradeStatements[] = {
    // 采购明细表 / 销售明细表: every line with its goods and warehouse on
    // record, receipts before returns, the newest number first.
    {"detail",
     "SELECT h.id AS {ID}, h.djh, h.ywrq, {KIND} AS djlx, h.ckid, c.ckmc, m.spid, s.spbh, s.spmc, s.ggxh, s.spdw, "
     "{SIGN} * m.sl AS sl, m.dj, {SIGN} * round(m.sl * m.dj, ?12) AS je, {SIGN} * h.hjje AS hjje "
     "FROM {H} h JOIN {M} m ON m.{L} = h.id JOIN spxxb s ON s.id = m.spid JOIN ckglb c ON c.id = h.ckid "
     "WHERE {RANGE} AND (?3 < 0 OR h.djlx = ?3) AND (?4 = 0 OR h.ckid = ?4) "
     "ORDER BY h.djlx, h.djh DESC, m.id"},

    // 供应商供货汇总表 / 客户销售汇总表 ({G} partner) and 员工采购汇总表 /
    // 员工销售汇总表 ({G} employee): per group and goods a receipt row and a
    // return row (quantity, plain average price, amount); a group whose
    // documents of the range hold no line (an opening balance alone) stands
    // as its sub-total of 0, found as the group whose only goods is none.
    {"summary",
     "WITH a AS (SELECT h.{GRP} AS g, m.spid AS spid, "
     "  SUM(CASE WHEN h.djlx = 0 THEN m.sl END) AS q0, rounded_as_shown(AVG(CASE WHEN h.djlx = 0 THEN m.dj END), ?12) AS p0, "
     "  SUM(CASE WHEN h.djlx = 0 THEN round(m.sl * m.dj, ?12) END) AS v0, "
     "  SUM(CASE WHEN h.djlx = 1 THEN m.sl END) AS q1, rounded_as_shown(AVG(CASE WHEN h.djlx = 1 THEN m.dj END), ?12) AS p1, "
     "  SUM(CASE WHEN h.djlx = 1 THEN round(m.sl * m.dj, ?12) END) AS v1 "
     "  FROM {H} h LEFT JOIN {M} m ON m.{L} = h.id AND h.djlx IN (0, 1) "
     "  WHERE h.ywrq >= ?1 AND h.ywrq < ?17 AND ({PARAM} = 0 OR h.{GRP} = {PARAM}) GROUP BY h.{GRP}, m.spid), "
     "b AS (SELECT *, count(spid) OVER (PARTITION BY g) AS n FROM a) "
     "SELECT b.g AS {GID}, w.{GBH} AS {GBH}, w.{GMC} AS {GMC}, b.spid AS spid, s.spbh AS spbh, s.spmc, s.ggxh, s.spdw, "
     "CASE k.djlx WHEN 0 THEN '{IN}' ELSE '{OUT}' END AS djlx, "
     "CASE k.djlx WHEN 0 THEN 1 ELSE -1 END * COALESCE(CASE k.djlx WHEN 0 THEN b.q0 ELSE b.q1 END, 0) AS hjsl, "
     "COALESCE(CASE k.djlx WHEN 0 THEN b.p0 ELSE b.p1 END, 0) AS pjdj, "
     "CASE k.djlx WHEN 0 THEN 1 ELSE -1 END * COALESCE(CASE k.djlx WHEN 0 THEN b.v0 ELSE b.v1 END, 0) AS hjje, "
     "b.g AS _grp, NULL AS _row, w.{GBH} AS _o, k.djlx AS _k "
     "FROM b CROSS JOIN (SELECT 0 AS djlx UNION ALL SELECT 1) k LEFT JOIN {GT} w ON w.id = b.g "
     "LEFT JOIN spxxb s ON s.id = b.spid WHERE b.spid IS NOT NULL "
     "UNION ALL SELECT NULL, '合 计:', NULL, NULL, NULL, NULL, NULL, NULL, NULL, {EMPTYSL}, NULL, 0, b.g, 'subtotal', "
     "w.{GBH}, 0 FROM b JOIN {GT} w ON w.id = b.g WHERE b.n = 0 "
     "ORDER BY _o, _grp, spbh, spid, _k"},

    // 供应商供货明细表 / 客户销售明细表 and 员工采购明细表 / 员工销售明细表:
    // the lines of the range by group, each with its group, goods and
    // warehouse (and, by employee, its partner) on record. A group found in
    // the range without such a line stands as its sub-total of 0 alone: a
    // partner found from its documents, an employee from their lines. Every
    // line (a partner's document without one too) is read once, marked
    // `_listed`; one not listed stands as its group's sub-total (the cells
    // after the statement), after the listed ones, and shows only where its
    // group has none.
    {"groupedDetail",
     "SELECT h.{GRP} AS {GCOL}, g.{GBH}, g.{GMC}, {GROUPEDPARTNERCOLS}h.ywrq, h.id AS {ID}, h.djh, {KIND} AS djlx, "
     "h.ckid, c.ckmc, m.spid, s.spbh, s.spmc, s.ggxh, s.spdw, {SIGN} * m.sl AS sl, m.dj, "
     "{SIGN} * round(m.sl * m.dj, ?12) AS je, h.{GRP} AS _grp, NULL AS _row, g.{GBH} AS _o, m.id AS _l, "
     "(m.id IS NOT NULL AND s.id IS NOT NULL AND c.id IS NOT NULL{GROUPEDPARTNERLISTED}) AS _listed "
     "FROM {H} h {GROUPEDLINES} {M} m ON m.{L} = h.id JOIN {GT} g ON g.id = h.{GRP} {GROUPEDPARTNERJOIN}"
     "LEFT JOIN spxxb s ON s.id = m.spid LEFT JOIN ckglb c ON c.id = h.ckid "
     "WHERE {RANGE} AND (?3 < 0 OR h.djlx = ?3) AND (?4 = 0 OR h.ckid = ?4) AND ({PARAM} = 0 OR h.{GRP} = {PARAM}) "
     "ORDER BY _o NULLS LAST, _grp, _listed DESC, ywrq, djh, _l",
     "{GBH}='合 计:', je=0, _row='subtotal', _l=0"},

    // 供应商供货排行 / 客户销售排行 and 员工采购排行 / 员工销售排行: every
    // partner of the side (employee) with the amounts received and returned
    // in the range and their net.
    {"ranking",
     "SELECT {RANKWHO}, COALESCE(a.cg, 0) AS cgje, -COALESCE(a.th, 0) AS thje, "
     "COALESCE(a.cg, 0) - COALESCE(a.th, 0) AS hjje{RANKQKJE} "
     "FROM {GT} w LEFT JOIN (SELECT h.{GRP} AS g, SUM(CASE WHEN h.djlx = 0 THEN round(m.sl * m.dj, ?12) END) AS cg, "
     "  SUM(CASE WHEN h.djlx = 1 THEN round(m.sl * m.dj, ?12) END) AS th "
     "  FROM {H} h JOIN {M} m ON m.{L} = h.id WHERE {RANGE} GROUP BY h.{GRP}) a ON a.g = w.id "
     "{RANKWHERE} ORDER BY w.{GBH}, w.id"},

    // 商品采购汇总表 / 商品销售汇总表: the lines by goods, each with its
    // goods, warehouse and partner on record; a goods of the range without
    // such a line stands as its sub-totals of 0 alone, a goods whose record
    // is gone after those on record. Every line is read once, marked
    // `_listed`, as groupedDetail.
    {"goodsSummary",
     "SELECT h.id AS {ID}, w.dwmc, h.djh, h.ywrq, {KIND} AS djlx, h.ckid, c.ckmc, m.spid, s.spbh, s.spmc, s.ggxh, "
     "s.spdw, {SIGN} * m.sl AS sl, m.dj, {SIGN} * round(m.sl * m.dj, ?12) AS je, m.spid AS _grp, NULL AS _row, "
     "s.spbh AS _o, m.id AS _l, (w.id IS NOT NULL AND s.id IS NOT NULL AND c.id IS NOT NULL) AS _listed "
     "FROM {H} h JOIN {M} m ON m.{L} = h.id LEFT JOIN wldwb w ON w.id = h.dwid LEFT JOIN spxxb s ON s.id = m.spid "
     "LEFT JOIN ckglb c ON c.id = h.ckid "
     "WHERE {RANGE} AND (?3 < 0 OR h.djlx = ?3) AND (?4 = 0 OR h.ckid = ?4) AND (?6 = 0 OR m.spid = ?6) "
     "ORDER BY _o NULLS LAST, _grp, _listed DESC, ywrq, djh, _l",
     "spbh='合 计:', sl=0, je=0, _row='subtotal', _l=0"},

    // 商品采购排行 / 商品销售排行: per goods on record of the range, received
    // (issued), returned and net, quantity and amount.
    {"goodsRanking",
     "SELECT spid, spbh, spmc, ggxh, spdw, crsl, crje, ctsl, ctje, crsl + ctsl AS hjsl, crje + ctje AS hjje FROM ("
     "SELECT m.spid, s.spbh, s.spmc, s.ggxh, s.spdw, "
     "COALESCE(SUM(CASE WHEN h.djlx = 0 THEN m.sl END), 0) AS crsl, "
     "COALESCE(SUM(CASE WHEN h.djlx = 0 THEN round(m.sl * m.dj, ?12) END), 0) AS crje, "
     "-COALESCE(SUM(CASE WHEN h.djlx = 1 THEN m.sl END), 0) AS ctsl, "
     "-COALESCE(SUM(CASE WHEN h.djlx = 1 THEN round(m.sl * m.dj, ?12) END), 0) AS ctje "
     "FROM {H} h JOIN {M} m ON m.{L} = h.id JOIN spxxb s ON s.id = m.spid "
     "WHERE {RANGE} AND (?4 = 0 OR h.ckid = ?4) GROUP BY m.spid) ORDER BY spbh, spid"},

    // 销售利润统计: per goods on record sold in the range, issued and
    // returned; the net quantity, the cost at the goods' average purchase
    // price and the profit from the figures as the row shows them, each
    // rounded exactly as it shows (stored_amount(x, 1, d): SQL's round()
    // gives other values at some halves).
    {"profit",
     "WITH a AS (SELECT m.spid, s.spbh, s.spmc, s.ggxh, s.spdw, stored_amount(COALESCE(s.pjjj, 0), 1, ?12) AS pjjj, "
     "  COALESCE(SUM(CASE WHEN h.djlx = 0 THEN m.sl END), 0) AS xcsl, "
     "  COALESCE(SUM(CASE WHEN h.djlx = 0 THEN round(m.sl * m.dj, ?12) END), 0) AS xcje, "
     "  COALESCE(SUM(CASE WHEN h.djlx = 1 THEN m.sl END), 0) AS xtsl, "
     "  COALESCE(SUM(CASE WHEN h.djlx = 1 THEN round(m.sl * m.dj, ?12) END), 0) AS xtje "
     "  FROM xsb h JOIN xsb_mx m ON m.xsbid = h.id JOIN spxxb s ON s.id = m.spid "
     "  WHERE h.ywrq >= ?1 AND h.ywrq < ?17 GROUP BY m.spid), "
     "b AS (SELECT *, stored_amount(xcsl, 1, ?11) - stored_amount(xtsl, 1, ?11) AS hjsl FROM a) "
     "SELECT spid, spbh, spmc, ggxh, spdw, xcsl, xcje, xtsl, xtje, hjsl, pjjj, "
     "stored_amount(pjjj, stored_amount(hjsl, 1, ?11), ?12) AS cgje, "
     "stored_amount(stored_amount(xcje, 1, ?12) - stored_amount(xtje, 1, ?12) - "
     "stored_amount(pjjj, stored_amount(hjsl, 1, ?11), ?12), 1, ?12) AS lrze "
     "FROM b ORDER BY spbh, spid"},
};

// The words of each group, then of each side, the statements are written
// in (applied in their order: a word may name a later one).
inline constexpr Word kByPartner[] = {
    {"{GROUPEDPARTNERCOLS}", ""},
    {"{GROUPEDPARTNERLISTED}", ""},
    {"{GROUPEDPARTNERJOIN}", ""},
    {"{GROUPEDLINES}", "LEFT JOIN"},
    {"{RANKWHO}", "w.id AS dwid, w.dwbh, w.dwmc"},
    {"{RANKQKJE}", ", w.qkje"},
    {"{RANKWHERE}", "WHERE w.dwlx = {DWLX}"},
    {"{GRP}", "dwid"},
    {"{PARAM}", "?5"},
    {"{GID}", "dwid"},
    {"{GCOL}", "dwid"},
    {"{GBH}", "dwbh"},
    {"{GMC}", "dwmc"},
    {"{GT}", "wldwb"},
    {"{EMPTYSL}", "0"},
    {},
};
// A line by employee is listed with its partner on record too, and an
// employee is found from the lines of the range alone.
inline constexpr Word kByEmployee[] = {
    {"{GROUPEDPARTNERCOLS}", "h.dwid, w.dwbh, w.dwmc, "},
    {"{GROUPEDPARTNERLISTED}", " AND w.id IS NOT NULL"},
    {"{GROUPEDPARTNERJOIN}", "LEFT JOIN wldwb w ON w.id = h.dwid "},
    {"{GROUPEDLINES}", "JOIN"},
    {"{RANKWHO}", "w.id AS ygid, w.ygbh, w.ygmc"},
    {"{RANKQKJE}", ""},
    {"{RANKWHERE}", ""},
    {"{GRP}", "jbrid"},
    {"{PARAM}", "?7"},
    {"{GID}", "ygid"},
    {"{GCOL}", "ygid"},
    {"{GBH}", "ygbh"},
    {"{GMC}", "ygmc"},
    {"{GT}", "ygxxb"},
    {"{EMPTYSL}", "NULL"},
    {},
};
inline constexpr Word kPurchase[] = {
    {"{KIND}", "CASE h.djlx WHEN 0 THEN '{IN}' ELSE '{OUT}' END"},
    {"{SIGN}", "(CASE h.djlx WHEN 0 THEN 1 ELSE -1 END)"},
    {"{RANGE}", "h.ywrq >= ?1 AND h.ywrq < ?17 AND h.djlx IN (0, 1)"},
    {"{H}", "cgb"},
    {"{M}", "cgb_mx"},
    {"{L}", "cgbid"},
    {"{ID}", "cgbid"},
    {"{IN}", "采购入库"},
    {"{OUT}", "采购退货"},
    {"{DWLX}", "1"},
    {},
};
inline constexpr Word kSales[] = {
    {"{KIND}", "CASE h.djlx WHEN 0 THEN '{IN}' ELSE '{OUT}' END"},
    {"{SIGN}", "(CASE h.djlx WHEN 0 THEN 1 ELSE -1 END)"},
    {"{RANGE}", "h.ywrq >= ?1 AND h.ywrq < ?17 AND h.djlx IN (0, 1)"},
    {"{H}", "xsb"},
    {"{M}", "xsb_mx"},
    {"{L}", "xsbid"},
    {"{ID}", "xsbid"},
    {"{IN}", "销售出库"},
    {"{OUT}", "销售退货"},
    {"{DWLX}", "2"},
    {},
};

// Which window takes which statement, in which words.
inline constexpr Use kTradeUses[] = {
    {"frmbbcx_cgbb_cgmxb", "detail", kByPartner, kPurchase},
    {"frmbbcx_cgbb_gysghhzb", "summary", kByPartner, kPurchase},
    {"frmbbcx_cgbb_gysghmxb", "groupedDetail", kByPartner, kPurchase},
    {"frmbbcx_cgbb_gysghph", "ranking", kByPartner, kPurchase},
    {"frmbbcx_cgbb_spcghzb", "goodsSummary", kByPartner, kPurchase},
    {"frmbbcx_cgbb_spcgph", "goodsRanking", kByPartner, kPurchase},
    {"frmbbcx_cgbb_ygcghzb", "summary", kByEmployee, kPurchase},
    {"frmbbcx_cgbb_ygcgmxb", "groupedDetail", kByEmployee, kPurchase},
    {"frmbbcx_cgbb_ygcgph", "ranking", kByEmployee, kPurchase},
    {"frmbbcx_xsbb_xsmxb", "detail", kByPartner, kSales},
    {"frmbbcx_xsbb_khxshzb", "summary", kByPartner, kSales},
    {"frmbbcx_xsbb_khxsmxb", "groupedDetail", kByPartner, kSales},
    {"frmbbcx_xsbb_khxsph", "ranking", kByPartner, kSales},
    {"frmbbcx_xsbb_spxshzb", "goodsSummary", kByPartner, kSales},
    {"frmbbcx_xsbb_spxsph", "goodsRanking", kByPartner, kSales},
    {"frmbbcx_xsbb_ygxshzb", "summary", kByEmployee, kSales},
    {"frmbbcx_xsbb_ygxsmxb", "groupedDetail", kByEmployee, kSales},
    {"frmbbcx_xsbb_ygxsph", "ranking", kByEmployee, kSales},
    {"frmbbcx_xslrtj", "profit", kByPartner, kSales},
};

} // namespace least

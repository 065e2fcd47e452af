#pragma once
// The least work of the recycling reports (returnable articles handed back
// to suppliers, 采购回收, and taken back from customers, 销售回收) and of the
// rebate reports, written from the rows each window must give (LeastWork.h).
#include "LeastWork.h"

namespace least
{

inline constexpr Statement kRecyclingStatements[] = {
    // 回收物品汇总: per article on record with lines of the range, a purchase
    // row, a sales row (negated), each quantity, plain average price and
    // amount.
    {"articleSummary",
     "SELECT a.wpid, p.wpmc, CASE k.djlx WHEN 0 THEN '采购回收' ELSE '销售回收' END AS djlx, "
     "CASE k.djlx WHEN 0 THEN 1 ELSE -1 END * COALESCE(CASE k.djlx WHEN 0 THEN a.q0 ELSE a.q1 END, 0) AS hssl, "
     "COALESCE(CASE k.djlx WHEN 0 THEN a.p0 ELSE a.p1 END, 0) AS pjdj, "
     "CASE k.djlx WHEN 0 THEN 1 ELSE -1 END * COALESCE(CASE k.djlx WHEN 0 THEN a.v0 ELSE a.v1 END, 0) AS hsje, "
     "a.wpid AS _grp "
     "FROM (SELECT m.wpid, SUM(CASE WHEN h.djlx = 0 THEN m.sl END) AS q0, rounded_as_shown(AVG(CASE WHEN h.djlx = 0 THEN m.dj END), ?12) AS p0, "
     "  SUM(CASE WHEN h.djlx = 0 THEN round(m.sl * m.dj, ?12) END) AS v0, "
     "  SUM(CASE WHEN h.djlx = 1 THEN m.sl END) AS q1, rounded_as_shown(AVG(CASE WHEN h.djlx = 1 THEN m.dj END), ?12) AS p1, "
     "  SUM(CASE WHEN h.djlx = 1 THEN round(m.sl * m.dj, ?12) END) AS v1 "
     "  FROM hsb h JOIN hsb_mx m ON m.hsbid = h.id "
     "  WHERE {RANGE} AND h.djlx IN (0, 1) AND (?13 = 0 OR m.wpid = ?13) GROUP BY m.wpid) a "
     "JOIN hswpb p ON p.id = a.wpid CROSS JOIN (SELECT 0 AS djlx UNION ALL SELECT 1) k "
     "ORDER BY p.wpbh, a.wpid, k.djlx"},

    // 回收物品明细: every line of the range with its article on record, the
    // purchase kind first, the newest number first.
    {"articleDetail",
     "SELECT h.id AS hsbid, h.djh, h.ywrq, {HSKIND} AS djlx, m.wpid, p.wpmc, {SIGN} * m.sl AS sl, m.dj, "
     "{SIGN} * round(m.sl * m.dj, ?12) AS je, {SIGN} * h.hjje AS hjje "
     "FROM hsb h JOIN hsb_mx m ON m.hsbid = h.id JOIN hswpb p ON p.id = m.wpid "
     "WHERE {RANGE} AND (?3 < 0 OR h.djlx = ?3) ORDER BY h.djlx, h.djh DESC, m.id"},

    // 单位回收汇总表: per partner of the chosen kind and article, both kinds
    // in one row, taken back counting in; a partner with documents of the
    // range but no line of an article on record stands as its sub-total of
    // 0 alone, found as the partner whose only article is none.
    {"partnerSummary",
     "WITH a AS (SELECT h.dwid AS g, p.id AS wpid, SUM(-{SIGN} * m.sl) AS q, rounded_as_shown(AVG(m.dj), ?12) AS pr, "
     "  SUM(-{SIGN} * round(m.sl * m.dj, ?12)) AS v "
     "  FROM hsb h JOIN wldwb w ON w.id = h.dwid AND w.dwlx = ?16 LEFT JOIN hsb_mx m ON m.hsbid = h.id "
     "  LEFT JOIN hswpb p ON p.id = m.wpid WHERE {RANGE} GROUP BY h.dwid, p.id), "
     "b AS (SELECT *, count(wpid) OVER (PARTITION BY g) AS n FROM a) "
     "SELECT b.g AS dwid, w.dwbh, w.dwmc, b.wpid, p.wpbh, p.wpmc, b.q AS hjsl, b.pr AS pjdj, b.v AS hjje, "
     "b.g AS _grp, NULL AS _row, w.dwbh AS _o "
     "FROM b JOIN wldwb w ON w.id = b.g JOIN hswpb p ON p.id = b.wpid "
     "UNION ALL SELECT NULL, '合 计:', NULL, NULL, NULL, NULL, NULL, NULL, 0, b.g, 'subtotal', w.dwbh "
     "FROM b JOIN wldwb w ON w.id = b.g WHERE b.n = 0 "
     "ORDER BY _o, _grp, wpbh, wpid"},

    // 员工回收汇总表: per employee on record and article on record, the
    // chosen kind's figures (0 where the employee has only the other kind
    // of that article); an employee with documents of the range but no line
    // of an article on record stands as its sub-total of 0 alone.
    {"employeeSummary",
     "WITH a AS (SELECT h.jbrid AS g, p.id AS wpid, SUM(CASE WHEN h.djlx = ?3 THEN m.sl END) AS q, "
     "  rounded_as_shown(AVG(CASE WHEN h.djlx = ?3 THEN m.dj END), ?12) AS pr, SUM(CASE WHEN h.djlx = ?3 THEN round(m.sl * m.dj, ?12) END) AS v "
     "  FROM hsb h JOIN ygxxb y ON y.id = h.jbrid LEFT JOIN hsb_mx m ON m.hsbid = h.id "
     "  LEFT JOIN hswpb p ON p.id = m.wpid WHERE {RANGE} AND (?7 = 0 OR h.jbrid = ?7) GROUP BY h.jbrid, p.id), "
     "b AS (SELECT *, count(wpid) OVER (PARTITION BY g) AS n FROM a) "
     "SELECT b.g AS ygid, y.ygbh, y.ygmc, b.wpid, p.wpbh, p.wpmc, COALESCE(b.q, 0) AS hjsl, COALESCE(b.pr, 0) AS pjdj, "
     "COALESCE(b.v, 0) AS hjje, CASE ?3 WHEN 0 THEN '采购回收' ELSE '销售回收' END AS djlx, b.g AS _grp, "
     "NULL AS _row, y.ygbh AS _o "
     "FROM b JOIN ygxxb y ON y.id = b.g JOIN hswpb p ON p.id = b.wpid "
     "UNION ALL SELECT NULL, '合 计:', NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, b.g, 'subtotal', y.ygbh "
     "FROM b JOIN ygxxb y ON y.id = b.g WHERE b.n = 0 "
     "ORDER BY _o, _grp, wpbh, wpid"},

    // 员工回收明细表 and 单位回收明细表: the lines of the range by employee
    // (partner), each with its article (and, by employee, its partner) on
    // record, sales recycling negated; a group found in the range without
    // such a line stands as its sub-total of 0 alone: a partner found from
    // its documents, an employee from their lines. Every line is read once,
    // marked `_listed` (TradeLeast.h's groupedDetail).
    {"groupedDetail",
     "SELECT h.{GRP} AS {GCOL}, g.{GBH}, g.{GMC}, h.ywrq, h.id AS hsbid, h.djh, {GROUPEDPARTNERCOLS}{HSKIND} AS djlx, "
     "m.wpid, p.wpbh, p.wpmc, {SIGN} * m.sl AS sl, m.dj, {SIGN} * round(m.sl * m.dj, ?12) AS je, "
     "h.{GRP} AS _grp, NULL AS _row, g.{GBH} AS _o, m.id AS _l, (p.id IS NOT NULL{GROUPEDPARTNERLISTED}) AS _listed "
     "FROM hsb h JOIN {GT} g ON g.id = h.{GRP} {GROUPEDLINES} hsb_mx m ON m.hsbid = h.id {GROUPEDPARTNERJOIN}"
     "LEFT JOIN hswpb p ON p.id = m.wpid "
     "WHERE {RANGE} AND (?3 < 0 OR h.djlx = ?3) AND ({PARAM} = 0 OR h.{GRP} = {PARAM}) "
     "ORDER BY _o, _grp, _listed DESC, ywrq, djh, _l",
     "{GBH}='合 计:', je=0, _row='subtotal', _l=0"},

    // 返利汇总表: every rebate line of the range by goods, a line whose
    // goods record is gone too.
    {"rebateSummary",
     "SELECT m.flbid, h.djh, h.ywrq, {FLKIND} AS djlx, m.spid, s.spbh, s.spmc, s.ggxh, s.spdw, {SIGN} * m.flsl AS sl, "
     "CASE WHEN m.flsl = 0 THEN 0 ELSE COALESCE(m.fldj, 0) END AS dj, {SIGN} * round(m.flsl * m.fldj, ?12) AS je, "
     "m.spid AS _grp "
     "FROM flb h JOIN flb_mx m ON m.flbid = h.id LEFT JOIN spxxb s ON s.id = m.spid "
     "WHERE {RANGE} AND (?3 < 0 OR h.djlx = ?3) AND (?6 = 0 OR m.spid = ?6) "
     "ORDER BY s.spbh, m.spid, h.djlx, h.djh, m.id"},

    // 返利明细表: every rebate line with its partner and goods on record.
    {"rebateDetail",
     "SELECT m.flbid, h.djh, h.dwid, w.dwmc, h.ywrq, {FLKIND} AS djlx, m.spid, s.spbh, s.spmc, s.ggxh, s.spdw, "
     "{SIGN} * m.flsl AS sl, CASE WHEN m.flsl = 0 THEN 0 ELSE COALESCE(m.fldj, 0) END AS dj, "
     "{SIGN} * round(m.flsl * m.fldj, ?12) AS je, {SIGN} * h.hjje AS hjje, {SIGN} * h.flje AS flje "
     "FROM flb h JOIN flb_mx m ON m.flbid = h.id JOIN wldwb w ON w.id = h.dwid JOIN spxxb s ON s.id = m.spid "
     "WHERE {RANGE} AND (?3 < 0 OR h.djlx = ?3) ORDER BY h.djlx, h.djh DESC, m.id"},
};

inline constexpr Word kRecyclingWords[] = {
    {"{RANGE}", "h.ywrq >= ?1 AND h.ywrq < ?17"},
    {"{HSKIND}", "CASE h.djlx WHEN 0 THEN '采购回收' ELSE '销售回收' END"},
    {"{FLKIND}", "CASE h.djlx WHEN 0 THEN '采购返利' ELSE '销售返利' END"},
    {"{SIGN}", "(CASE h.djlx WHEN 0 THEN 1 ELSE -1 END)"},
    {},
};
inline constexpr Word kRecyclingByPartner[] = {
    {"{GROUPEDPARTNERCOLS}", ""},
    {"{GROUPEDPARTNERLISTED}", ""},
    {"{GROUPEDPARTNERJOIN}", ""},
    {"{GROUPEDLINES}", "LEFT JOIN"},
    {"{GRP}", "dwid"},
    {"{GCOL}", "dwid"},
    {"{GBH}", "dwbh"},
    {"{GMC}", "dwmc"},
    {"{GT}", "wldwb"},
    {"{PARAM}", "?5"},
    {},
};
inline constexpr Word kRecyclingByEmployee[] = {
    {"{GROUPEDPARTNERCOLS}", "h.dwid, w.dwbh, w.dwmc, "},
    {"{GROUPEDPARTNERLISTED}", " AND w.id IS NOT NULL"},
    {"{GROUPEDPARTNERJOIN}", "LEFT JOIN wldwb w ON w.id = h.dwid "},
    {"{GROUPEDLINES}", "JOIN"},
    {"{GRP}", "jbrid"},
    {"{GCOL}", "ygid"},
    {"{GBH}", "ygbh"},
    {"{GMC}", "ygmc"},
    {"{GT}", "ygxxb"},
    {"{PARAM}", "?7"},
    {},
};

inline constexpr Use kRecyclingUses[] = {
    {"frmbbcx_hswphz", "articleSummary", nullptr, kRecyclingWords},
    {"frmbbcx_hswpmx", "articleDetail", nullptr, kRecyclingWords},
    {"frmbbcx_hsbb_dwhshzb", "partnerSummary", nullptr, kRecyclingWords},
    {"frmbbcx_hsbb_yghshzb", "employeeSummary", nullptr, kRecyclingWords},
    {"frmbbcx_hsbb_yghsmxb", "groupedDetail", kRecyclingByEmployee, kRecyclingWords},
    {"frmbbcx_hsbb_dwhsmxb", "groupedDetail", kRecyclingByPartner, kRecyclingWords},
    {"frmbbcx_flhz", "rebateSummary", nullptr, kRecyclingWords},
    {"frmbbcx_flmx", "rebateDetail", nullptr, kRecyclingWords},
};

} // namespace least

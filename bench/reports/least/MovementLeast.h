#pragma once
// The least work of the borrowing and lending reports and of the assembly
// reports, written from the rows each window must give (LeastWork.h).
#include "LeastWork.h"

namespace least
{

inline constexpr Statement kMovementStatements[] = {
    // 借入借出汇总表: per partner on record, kind and goods on record, the
    // quantity and amount signed by direction (borrowed in and lent goods
    // given back count in) and the plain average price.
    {"borrowingSummary",
     "SELECT h.dwid, w.dwmc, {JRJCKIND} AS djlx, s.spbh, s.spmc, s.ggxh, s.spdw, {JRJCSIGN} * SUM(m.sl) AS hjsl, "
     "rounded_as_shown(AVG(m.dj), ?12) AS pjdj, {JRJCSIGN} * SUM(round(m.sl * m.dj, ?12)) AS hjje "
     "FROM jrjcb h JOIN jrjcb_mx m ON m.jrjcbid = h.id JOIN wldwb w ON w.id = h.dwid JOIN spxxb s ON s.id = m.spid "
     "WHERE {RANGE} AND h.djlx BETWEEN 1 AND 4 AND (?5 = 0 OR h.dwid = ?5) "
     "GROUP BY h.dwid, h.djlx, m.spid ORDER BY w.dwbh, h.dwid, h.djlx, s.spbh, m.spid"},

    // 借入借出明细表: every line with its warehouse, partner and goods on
    // record, by date and number.
    {"borrowingDetail",
     "SELECT h.ywrq, h.djh, m.jrjcbid, {JRJCKIND} AS djlx, c.ckmc, w.dwmc, s.spbh, s.spmc, s.ggxh, s.spdw, "
     "{JRJCSIGN} * m.sl AS sl, m.dj, {JRJCSIGN} * round(m.sl * m.dj, ?12) AS hjje "
     "FROM jrjcb h JOIN jrjcb_mx m ON m.jrjcbid = h.id JOIN ckglb c ON c.id = h.ckid "
     "JOIN wldwb w ON w.id = h.dwid JOIN spxxb s ON s.id = m.spid "
     "WHERE {RANGE} ORDER BY h.ywrq, h.djh, m.id"},

    // 商品拆装汇总表: the goods consumed, then the goods produced, each under
    // its caption row (the first followed by a blank row); per goods on
    // record, date and warehouse the quantity, plain average price and
    // amount.
    {"assemblySummary",
     "SELECT ywrq, ckmc, spbh, spmc, ggxh, spdw, sl, dj, je, _row, sec AS _sec FROM ("
     " SELECT 0 AS sec, 0 AS o, NULL AS ywrq, NULL AS ckmc, '拆装前明细:' AS spbh, NULL AS spmc, NULL AS ggxh,"
     "  NULL AS spdw, NULL AS sl, NULL AS dj, NULL AS je, 'caption' AS _row, NULL AS k, 0 AS g"
     " UNION ALL SELECT 0, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'blank', NULL, 0"
     " UNION ALL SELECT 1, 0, NULL, NULL, '拆装后明细:', NULL, NULL, NULL, NULL, NULL, NULL, 'caption', NULL, 0"
     " UNION ALL SELECT 0, 1, h.ywrq, c.ckmc, s.spbh, s.spmc, s.ggxh, s.spdw, SUM(m.sl), rounded_as_shown(AVG(m.dj), ?12),"
     "  SUM(round(m.sl * m.dj, ?12)), NULL, s.spbh, m.spid"
     "  FROM czb h JOIN czqb_mx m ON m.czbid = h.id JOIN ckglb c ON c.id = h.ckid JOIN spxxb s ON s.id = m.spid"
     "  WHERE {RANGE} AND {CK} GROUP BY m.spid, h.ywrq, c.ckmc"
     " UNION ALL SELECT 1, 1, h.ywrq, c.ckmc, s.spbh, s.spmc, s.ggxh, s.spdw, SUM(m.sl), rounded_as_shown(AVG(m.dj), ?12),"
     "  SUM(round(m.sl * m.dj, ?12)), NULL, s.spbh, m.spid"
     "  FROM czb h JOIN czhb_mx m ON m.czbid = h.id JOIN ckglb c ON c.id = h.ckid JOIN spxxb s ON s.id = m.spid"
     "  WHERE {RANGE} AND {CK} GROUP BY m.spid, h.ywrq, c.ckmc) "
     "ORDER BY sec, o, k, g, ywrq, ckmc"},

    // 商品拆装明细表: each document of the range with its consumed and its
    // produced lines (goods on record), each part under a caption row that
    // carries the document's own cells.
    {"assemblyDetail",
     "SELECT ywrq, doc AS czbid, djh, ckmc, spbh, spmc, ggxh, spdw, sl, dj, je, _row FROM ("
     " SELECT h.id AS doc, h.ywrq, h.djh, c.ckmc, k.sec, 0 AS lid, 'caption' AS _row,"
     "  CASE k.sec WHEN 0 THEN '拆装前明细:' ELSE '拆装后明细:' END AS spbh, NULL AS spmc, NULL AS ggxh, NULL AS spdw,"
     "  NULL AS sl, NULL AS dj, NULL AS je"
     "  FROM czb h JOIN ckglb c ON c.id = h.ckid CROSS JOIN (SELECT 0 AS sec UNION ALL SELECT 1) k WHERE {RANGE} AND {CK}"
     " UNION ALL SELECT h.id, h.ywrq, h.djh, c.ckmc, 0, m.id, NULL, s.spbh, s.spmc, s.ggxh, s.spdw, m.sl, m.dj,"
     "  round(m.sl * m.dj, ?12)"
     "  FROM czb h JOIN ckglb c ON c.id = h.ckid JOIN czqb_mx m ON m.czbid = h.id JOIN spxxb s ON s.id = m.spid"
     "  WHERE {RANGE} AND {CK}"
     " UNION ALL SELECT h.id, h.ywrq, h.djh, c.ckmc, 1, m.id, NULL, s.spbh, s.spmc, s.ggxh, s.spdw, m.sl, m.dj,"
     "  round(m.sl * m.dj, ?12)"
     "  FROM czb h JOIN ckglb c ON c.id = h.ckid JOIN czhb_mx m ON m.czbid = h.id JOIN spxxb s ON s.id = m.spid"
     "  WHERE {RANGE} AND {CK}) "
     "ORDER BY ywrq, djh, doc, sec, lid"},
};

inline constexpr Word kMovementWords[] = {
    {"{RANGE}", "h.ywrq >= ?1 AND h.ywrq < ?17"},
    {"{CK}", "h.ckid <> 0 AND (?4 = 0 OR h.ckid = ?4)"},
    {"{JRJCKIND}", "CASE h.djlx WHEN 1 THEN '借入' WHEN 2 THEN '借出' WHEN 3 THEN '借入还出' WHEN 4 THEN '借出还入' END"},
    {"{JRJCSIGN}", "(CASE WHEN h.djlx IN (2, 3) THEN -1 ELSE 1 END)"},
    {},
};

inline constexpr Use kMovementUses[] = {
    {"frmbbcx_jrjcbb_jrjchzb", "borrowingSummary", nullptr, kMovementWords},
    {"frmbbcx_jrjcbb_jrjcmxb", "borrowingDetail", nullptr, kMovementWords},
    {"frmbbcx_spczbb_spczhzb", "assemblySummary", nullptr, kMovementWords},
    {"frmbbcx_spczbb_spczmxb", "assemblyDetail", nullptr, kMovementWords},
};

} // namespace least

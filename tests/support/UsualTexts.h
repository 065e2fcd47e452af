#pragma once
// The longest text a column of a shipped layout usually shows, by its key:
// a document number, a date, an amount up to 9,999,999.99 or an operator's
// name. Empty for other columns.
#include <QString>
#include <QStringList>

namespace testenv
{

inline QString usualText(const QString &key)
{
    static const QStringList amounts = {"fjfy",  "dj",    "pjdj",     "pjjj",    "pjsj",     "qcdj",   "fldj",
                                        "hj",    "qchj",  "bcfk",     "bcsk",    "bqfk",     "bqsk",   "bqyf",
                                        "bqys",  "qcyf",  "qcys",     "qcyfk",   "qcysk",    "yhye",   "lrze",
                                        "czhhj", "czqhj", "hsjg_gys", "hsjg_kh", "fljg_gys", "fljg_kh"};
    const QString k = key.toLower();
    if (k.endsWith(QLatin1String("djh")))
        return QStringLiteral("XSCK-2026-1217-00001");
    if (k.endsWith(QLatin1String("rq")))
        return QStringLiteral("2026-12-17");
    if (k.endsWith(QLatin1String("je")) || amounts.contains(k))
        return QStringLiteral("9,999,999.99");
    if (k == QLatin1String("zdr") || k == QLatin1String("jbr"))
        return QStringLiteral("系统管理员");
    return {};
}

// On screen a quantity column holds a quantity up to 9,999,999.99 as well.
inline QString usualGridText(const QString &key)
{
    if (key.toLower().endsWith(QLatin1String("sl")))
        return QStringLiteral("9,999,999.99");
    return usualText(key);
}

} // namespace testenv

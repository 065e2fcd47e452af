#include "platform/report/Fonts.h"

#include <QFontDatabase>
#include <QHash>

namespace report
{
namespace
{
const char *const kSerif = "Noto Serif CJK SC";
const char *const kSans = "Noto Sans CJK SC";

const QHash<QString, QString> &knownNames()
{
    // Serif faces stand in for the brush and Song styles; there is no Kai or
    // Li face among the installed fonts, and the serif is the closest.
    static const QHash<QString, QString> map = {
        {QStringLiteral("宋体"), QString::fromLatin1(kSerif)},
        {QStringLiteral("新宋体"), QString::fromLatin1(kSerif)},
        {QStringLiteral("SimSun"), QString::fromLatin1(kSerif)},
        {QStringLiteral("NSimSun"), QString::fromLatin1(kSerif)},
        {QStringLiteral("仿宋_GB2312"), QString::fromLatin1(kSerif)},
        {QStringLiteral("仿宋"), QString::fromLatin1(kSerif)},
        {QStringLiteral("楷体_GB2312"), QString::fromLatin1(kSerif)},
        {QStringLiteral("楷体"), QString::fromLatin1(kSerif)},
        {QStringLiteral("隶书"), QString::fromLatin1(kSerif)},
        {QStringLiteral("黑体"), QString::fromLatin1(kSans)},
        {QStringLiteral("SimHei"), QString::fromLatin1(kSans)},
        {QStringLiteral("微软雅黑"), QString::fromLatin1(kSans)},
        {QStringLiteral("Microsoft YaHei"), QString::fromLatin1(kSans)},
    };
    return map;
}
} // namespace

QString mapFontFamily(const QString &name)
{
    const QString trimmed = name.trimmed();
    auto it = knownNames().find(trimmed);
    if (it != knownNames().end())
        return it.value();
    if (!trimmed.isEmpty() && QFontDatabase::families().contains(trimmed, Qt::CaseInsensitive))
        return trimmed;
    return QString::fromLatin1(kSans);
}

QFont twipsFont(const QString &name, int points, bool bold)
{
    QFont f(mapFontFamily(name));
    f.setPixelSize(qMax(1, points * 20));
    f.setBold(bold);
    f.setKerning(false);
    // Plain glyphs from the character map: shaped Latin runs take alternate digit
    // glyphs that a PDF cannot map back to text.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

} // namespace report

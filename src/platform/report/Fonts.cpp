#include "platform/report/Fonts.h"

#include <QFontDatabase>
#include <QHash>

namespace report
{
namespace
{
enum class Face { Ming, Kai, Hei };

// First installed family of each face. A PDF names every glyph by the lowest
// code point drawn with it, so a face that draws 户 with the glyph of the
// radical ⼾ makes saved reports unsearchable: those come last.
QString familyOf(Face face)
{
    static const QHash<int, QString> chosen = [] {
        const QStringList installed = QFontDatabase::families();
        auto first = [&](std::initializer_list<const char *> names) {
            for (const char *n : names)
                if (installed.contains(QString::fromUtf8(n), Qt::CaseInsensitive))
                    return QString::fromUtf8(n);
            return QString::fromUtf8(*(names.end() - 1));
        };
        QHash<int, QString> m;
        m.insert(int(Face::Ming), first({"AR PL UMing CN", "WenQuanYi Zen Hei", "Noto Serif CJK SC"}));
        m.insert(int(Face::Kai), first({"AR PL UKai CN", "AR PL UMing CN", "Noto Serif CJK SC"}));
        m.insert(int(Face::Hei), first({"WenQuanYi Zen Hei", "AR PL UMing CN", "Noto Sans CJK SC"}));
        return m;
    }();
    return chosen.value(int(face));
}

const QHash<QString, Face> &knownNames()
{
    static const QHash<QString, Face> map = {
        {QStringLiteral("宋体"), Face::Ming},         {QStringLiteral("新宋体"), Face::Ming},
        {QStringLiteral("SimSun"), Face::Ming},       {QStringLiteral("NSimSun"), Face::Ming},
        {QStringLiteral("仿宋_GB2312"), Face::Ming},  {QStringLiteral("仿宋"), Face::Ming},
        {QStringLiteral("楷体_GB2312"), Face::Kai},   {QStringLiteral("楷体"), Face::Kai},
        {QStringLiteral("隶书"), Face::Kai},          {QStringLiteral("黑体"), Face::Hei},
        {QStringLiteral("SimHei"), Face::Hei},        {QStringLiteral("微软雅黑"), Face::Hei},
        {QStringLiteral("Microsoft YaHei"), Face::Hei},
    };
    return map;
}
} // namespace

QString mapFontFamily(const QString &name)
{
    const QString trimmed = name.trimmed();
    auto it = knownNames().find(trimmed);
    if (it != knownNames().end())
        return familyOf(it.value());
    if (!trimmed.isEmpty() && QFontDatabase::families().contains(trimmed, Qt::CaseInsensitive))
        return trimmed;
    return familyOf(Face::Hei);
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

double twipsTextWidth(const QString &text, const QString &name, int points, bool bold)
{
    // A report measures its few fonts again on every page.
    static QHash<QString, QFontMetricsF> metrics;
    const QString key = QStringLiteral("%1|%2|%3").arg(name).arg(points).arg(bold ? 1 : 0);
    auto it = metrics.constFind(key);
    if (it == metrics.cend())
        it = metrics.insert(key, QFontMetricsF(twipsFont(name, points, bold)));
    return it->horizontalAdvance(text);
}

} // namespace report

#include "platform/ui/Colors.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPalette>
#include <algorithm>

namespace ui {
QColor fromVbColor(quint32 value)
{
    if (value & 0x80000000u) {
        const QPalette pal = QGuiApplication::palette();
        switch (value & 0xffu) {
        case 2: // active title bar: the style draws none, its nearest is the highlight
            return pal.color(QPalette::Highlight);
        case 5: // window background
            return pal.color(QPalette::Base);
        case 8: // window text
            return pal.color(QPalette::Text);
        case 15: // button face
            return pal.color(QPalette::Button);
        case 18: // button text
            return pal.color(QPalette::ButtonText);
        case 13: // highlight
            return pal.color(QPalette::Highlight);
        case 14: // highlighted text
            return pal.color(QPalette::HighlightedText);
        case 16: // button shadow
            return pal.color(QPalette::Dark);
        case 20: // 3D highlight
            return pal.color(QPalette::Light);
        case 23: // tool-tip text
            return pal.color(QPalette::ToolTipText);
        case 24: // tool-tip background: the boxes that only show a value
            return pal.color(QPalette::ToolTipBase);
        default:
            return pal.color(QPalette::Window);
        }
    }
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

double columnScale(const QFont &font, double twipsPerUnit)
{
    struct Reference {
        const char *text;
        int halfWidths; // in the original: ASCII one, Chinese two, 90 twips each
    };
    static const Reference refs[] = {
        {"XSCK-2026-1217-00001", 20}, {"2026-12-17", 10}, {"9,999,999.99", 12}, {"制单人名称", 10}};
    static QHash<QString, double> known;
    const QString key = font.key() + QLatin1Char('/') + QString::number(twipsPerUnit);
    auto it = known.constFind(key);
    if (it != known.cend())
        return it.value();
    const QFontMetricsF fm(font);
    double scale = 0;
    for (const Reference &r : refs)
        scale = std::max(scale, fm.horizontalAdvance(QString::fromUtf8(r.text)) * twipsPerUnit / (r.halfWidths * 90.0));
    if (scale <= 0)
        scale = 1;
    known.insert(key, scale);
    return scale;
}
} // namespace ui

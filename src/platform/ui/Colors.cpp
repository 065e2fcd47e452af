#include "platform/ui/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace ui {
QColor fromVbColor(quint32 value)
{
    if (value & 0x80000000u) {
        const QPalette pal = QGuiApplication::palette();
        switch (value & 0xffu) {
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
        default:
            return pal.color(QPalette::Window);
        }
    }
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}
} // namespace ui

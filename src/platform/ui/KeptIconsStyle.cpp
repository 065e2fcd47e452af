#include "platform/ui/KeptIconsStyle.h"

#include <QApplication>
#include <QGuiApplication>

namespace ui
{

KeptIconsStyle::KeptIconsStyle(QStyle *base) : QProxyStyle(base) {}

QIcon KeptIconsStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                   const QWidget *widget) const
{
    // An option may carry a state, a direction or a palette of its own: such
    // a question goes to the style each time.
    if (option)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // Without one the styles turn arrows by the application's direction.
    const int key = int(standardIcon) * 2 + (QGuiApplication::isRightToLeft() ? 1 : 0);
    auto it = kept_.constFind(key);
    if (it != kept_.constEnd())
        return *it;
    const QIcon icon = QProxyStyle::standardIcon(standardIcon, nullptr, widget);
    kept_.insert(key, icon);
    return icon;
}

void keepStandardIcons(QApplication &app)
{
    if (qobject_cast<KeptIconsStyle *>(QApplication::style()))
        return;
    // The style in use goes on inside the wrapper (which takes it over), so
    // nothing is drawn differently.
    app.setStyle(new KeptIconsStyle(QApplication::style()));
}

} // namespace ui

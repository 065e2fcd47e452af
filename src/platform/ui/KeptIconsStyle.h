#pragma once
// The application's style, keeping the standard icons it gives out.

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

class QApplication;

namespace ui
{

// Draws as the style it wraps; a standard icon asked for without a style
// option is made once and given out again. Qt's styles read those icons
// from image files each time they are asked, and every sub-window the main
// window opens asks for its title-bar and menu icons anew.
class KeptIconsStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit KeptIconsStyle(QStyle *base);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    mutable QHash<int, QIcon> kept_;
};

// Wraps the application's style in a KeptIconsStyle, once.
void keepStandardIcons(QApplication &app);

} // namespace ui

#pragma once
// The pictures of the login window and the navigation screen, drawn in code;
// the button pictures put an icon of the desktop's Adwaita theme (a freely
// licensed Debian package) on a drawn tile, or the caption's first character
// when the theme is not installed.

#include <QColor>
#include <QPixmap>
#include <QString>

namespace shell::pictures
{

QPixmap productPicture(const QSize &size);
// The navigation screen's background, the panels' backgrounds (one tint per
// section) and the highlight bar behind the selected section label.
QPixmap screenBackground(const QSize &size);
QPixmap panelBackground(const QSize &size, const QColor &tint);
QPixmap highlightBar(const QSize &size);
// An 83 x 70 button picture: `icon` is a theme icon name
// ("document-new"...); hover gives the lit variant.
QPixmap buttonPicture(const QString &icon, const QString &caption, const QColor &tint, bool hover);
// A stand-in for a picture file that is missing.
QPixmap placeholder(const QSize &size, const QString &text);

} // namespace shell::pictures

/*
 * Draws pixmaps with QPainter from gradients, shapes and text, each at the size asked for except
 * the buttons, which have a fixed size. What is costly or asked for often goes through one helper,
 * which looks in Qt's process-wide pixmap cache by a text key and draws only on a miss. A button
 * in turn takes its glyph from the icon loader, which has a cache entry of its own, so several
 * buttons can share one icon. As with QPixmap in general, this needs a running GUI application and
 * belongs on its main thread.
 */
#include "shell/Pictures.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace shell::pictures
{

namespace
{
// A picture drawn once for the process: the navigation screen is built anew
// at every login, and drawing its pictures again took a tenth of the wait
// for the main window. The cache may let one go; it is then drawn again.
template <class Draw> QPixmap kept(const QString &key, Draw draw)
{
    // The key must name everything that changes the picture, since a hit is returned without
    // asking draw. A new parameter of a drawing therefore has to go into its key too, or two
    // different pictures would share one entry.
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    pm = draw();
    // A null result is not stored, so an icon that was not found is looked for on disk again at
    // the next call.
    if (!pm.isNull())
        QPixmapCache::insert(key, pm);
    return pm;
}

// For 1024 by 768 this gives "1024x768".
QString sizeKey(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The first directory with a loadable file wins. A file that exists but cannot be decoded counts
// as absent and the next directory is tried; with none left the result is a null pixmap, which
// buttonPicture tests for.
QPixmap themeIconFile(const QString &name)
{
    for (const char *dir : {"/usr/share/icons/Adwaita/48x48/legacy/", "/usr/share/icons/Adwaita/48x48/apps/",
                            "/usr/share/icons/hicolor/48x48/apps/"}) {
        const QString path = QString::fromLatin1(dir) + name + QStringLiteral(".png");
        if (QFile::exists(path)) {
            QPixmap p(path);
            if (!p.isNull())
                return p;
        }
    }
    return {};
}

// Each button's three pictures show the same icon.
QPixmap themeIcon(const QString &name)
{
    return kept(QStringLiteral("jxc.pictures.icon/") + name, [&] { return themeIconFile(name); });
}

// A new QPixmap has undefined contents, so it is cleared before shapes that leave the corners
// open, such as rounded rectangles, are drawn on it.
QPixmap canvas(const QSize &size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    return pm;
}
} // namespace

// Not cached: each call draws again. All but the tile's margin, its corner radius and small
// offsets scales with the size.
QPixmap productPicture(const QSize &size)
{
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0x8c, 0xc8, 0x6e));
    g.setColorAt(1, QColor(0x2e, 0x7d, 0x32));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(QPointF(0, 0), size).adjusted(2, 2, -2, -2), 12, 12);
    // An ear of grain: the product's name means "ear of grain".
    p.setPen(QPen(QColor(0xff, 0xf3, 0xc4), size.width() / 30.0 + 1));
    // The stem runs from 0.88 down the height up to 0.2. At a height of 100 the five pairs of
    // kernels start at 25, 36, 47, 58 and 69 and are 7 high, which leaves gaps of 4. The stem's
    // pen is still set, so it outlines the kernels too.
    const double cx = size.width() / 2.0, h = size.height();
    p.drawLine(QPointF(cx, h * 0.88), QPointF(cx, h * 0.2));
    p.setBrush(QColor(0xff, 0xe0, 0x82));
    for (int i = 0; i < 5; ++i) {
        const double y = h * (0.25 + i * 0.11);
        const double w = size.width() * 0.13, hh = h * 0.07;
        p.drawEllipse(QRectF(cx - w - 2, y, w, hh));
        p.drawEllipse(QRectF(cx + 2, y, w, hh));
    }
    return pm;
}

QPixmap screenBackground(const QSize &size)
{
    return kept(QStringLiteral("jxc.pictures.screen/") + sizeKey(size), [&] {
        QPixmap pm(size);
        QPainter p(&pm);
        QLinearGradient g(0, 0, size.width(), size.height());
        g.setColorAt(0, QColor(0xe8, 0xf1, 0xfa));
        g.setColorAt(1, QColor(0xc6, 0xdb, 0xef));
        p.fillRect(pm.rect(), g);
        // The title is centred in a rectangle of the same 70 pixels as this band, so the two
        // heights have to change together.
        p.fillRect(QRect(0, 0, size.width(), 70), QColor(0x2f, 0x5f, 0x8f));
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(28);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(30, 0, size.width() - 60, 70), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("禾穗进销存管理系统（酒水行业版）"));
        return pm;
    });
}

// The tint is part of the key as hex with its alpha: opaque pure red at 200 by 150 ends in
// "200x150/ffff0000".
QPixmap panelBackground(const QSize &size, const QColor &tint)
{
    return kept(QStringLiteral("jxc.pictures.panel/") + sizeKey(size) + QLatin1Char('/') +
                    QString::number(tint.rgba(), 16),
                [&] {
                    QPixmap pm(size);
                    QPainter p(&pm);
                    QLinearGradient g(0, 0, 0, size.height());
                    g.setColorAt(0, tint.lighter(185));
                    g.setColorAt(1, Qt::white);
                    p.fillRect(pm.rect(), g);
                    p.setPen(QPen(tint, 2));
                    // The pen is two pixels wide and straddles the outline, so the rectangle is
                    // pulled in to keep the frame inside the pixmap.
                    p.drawRect(pm.rect().adjusted(1, 1, -2, -2));
                    return pm;
                });
}

QPixmap highlightBar(const QSize &size)
{
    return kept(QStringLiteral("jxc.pictures.bar/") + sizeKey(size), [&] {
        QPixmap pm = canvas(size);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, size.height());
        g.setColorAt(0, QColor(0xff, 0xf8, 0xe1));
        g.setColorAt(1, QColor(0xff, 0xcc, 0x80));
        p.setBrush(g);
        p.setPen(QColor(0xef, 0x9a, 0x3a));
        // The half-pixel inset puts the one-pixel outline on pixel centres, which keeps it sharp
        // under antialiasing.
        p.drawRoundedRect(QRectF(pm.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        return pm;
    });
}

QPixmap buttonPicture(const QString &icon, const QString &caption, const QColor &tint, bool hover)
{
    // The caption belongs in the key because its first character may be drawn, and the hover flag
    // keeps the lit and the plain picture apart.
    return kept(QStringLiteral("jxc.pictures.button/%1/%2/%3/%4")
                    .arg(icon, caption, QString::number(tint.rgba(), 16))
                    .arg(hover ? 1 : 0),
                [&] {
                    const QSize size(83, 70);
                    QPixmap pm = canvas(size);
                    QPainter p(&pm);
                    p.setRenderHint(QPainter::Antialiasing);
                    QLinearGradient g(0, 0, 0, size.height());
                    g.setColorAt(0, hover ? tint.lighter(160) : tint.lighter(125));
                    g.setColorAt(1, hover ? tint : tint.darker(115));
                    p.setBrush(g);
                    p.setPen(QPen(hover ? QColor(0xff, 0x8f, 0x00) : tint.darker(140), hover ? 2 : 1));
                    p.drawRoundedRect(QRectF(2, 2, size.width() - 4, size.height() - 4), 10, 10);
                    const QPixmap glyph = themeIcon(icon);
                    if (!glyph.isNull()) {
                        const int side = hover ? 52 : 48;
                        // Integer division places the plain icon at 17, 11 and the lit one at 15,
                        // 9, so on hover it grows by two pixels on every side.
                        const QRect r((size.width() - side) / 2, (size.height() - side) / 2, side, side);
                        p.drawPixmap(r, glyph);
                    } else {
                        p.setPen(Qt::white);
                        QFont f = p.font();
                        f.setPixelSize(hover ? 36 : 32);
                        f.setBold(true);
                        p.setFont(f);
                        p.drawText(pm.rect(), Qt::AlignCenter, caption.left(1));
                    }
                    return pm;
                });
}

QPixmap placeholder(const QSize &size, const QString &text)
{
    QPixmap pm(size);
    pm.fill(QColor(0xf5, 0xf5, 0xf5));
    QPainter p(&pm);
    p.setPen(QColor(0x90, 0x90, 0x90));
    // drawRect reaches one pixel beyond the rectangle's width and height, so without the
    // adjustment the right and bottom edges would be cut off.
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    p.drawText(pm.rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
    return pm;
}

} // namespace shell::pictures

#include "platform/ui/KeptIconsStyle.h"

#include <QApplication>
#include <QDataStream>
#include <QIODevice>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QStyleOption>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

namespace ui
{

struct KeptIconsStyle::PlainNinePatch {
    static constexpr int margin = 6;
    // Lines per band: Qt hands a drawing of more than about 96 spans to its
    // pool, and a box repainted around its children has several per line.
    static constexpr int fillBand = 16;
    QPixmap image;
    QColor centre;
    // One band of each side edge, for the edge's scale and painter hints.
    struct Strips {
        qreal scaleY = 0;
        int hints = -1;
        QImage side[2];
    };
    mutable Strips strips_;

    // Null unless the centre of the image is one colour.
    static std::unique_ptr<const PlainNinePatch> from(const QPixmap &pixmap)
    {
        const QImage img = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        const int w = img.width(), h = img.height();
        if (img.isNull() || pixmap.devicePixelRatio() != 1.0 || w < 2 * margin + 1 || h < 2 * margin + 1)
            return nullptr;
        const auto plain = [&](int x0, int y0, int x1, int y1) { // [x0, x1) x [y0, y1)
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (img.pixel(x, y) != img.pixel(x0, y0))
                        return false;
            return true;
        };
        if (!plain(margin, margin, w - margin, h - margin))
            return nullptr;
        auto patch = std::make_unique<PlainNinePatch>();
        patch->image = pixmap;
        patch->centre = QColor::fromRgba(img.pixel(margin, margin));
        return patch;
    }

    // As qDrawBorderPixmap stretches the image over r, margins kept: the
    // same fragments for corners and edges, the plain centre filled. Qt hands
    // a blended drawing of many spans to its thread pool, and waiting for the
    // pool costs more than drawing here: the side edges and the centre go in
    // bands.
    void draw(QPainter *p, const QRect &r) const
    {
        const qreal m = margin, w = image.width(), h = image.height();
        const qreal x[] = {qreal(r.left()), r.left() + m, r.left() + r.width() - m, qreal(r.left() + r.width())};
        const qreal y[] = {qreal(r.top()), r.top() + m, r.top() + r.height() - m, qreal(r.top() + r.height())};
        const qreal cw = w - 2 * m, ch = h - 2 * m;
        const qreal sx[] = {0, m, w - m}, sy[] = {0, m, h - m};
        const qreal pw[] = {m, cw, m}, ph[] = {m, ch, m};
        QVarLengthArray<QPainter::PixmapFragment, 6> pieces;
        const auto piece = [&](int i, int j) {
            pieces.append(QPainter::PixmapFragment::create(QPointF(0.5 * (x[i] + x[i + 1]), 0.5 * (y[j] + y[j + 1])),
                                                           QRectF(sx[i], sy[j], pw[i], ph[j]),
                                                           (x[i + 1] - x[i]) / pw[i], (y[j + 1] - y[j]) / ph[j]));
        };
        piece(0, 0), piece(2, 0), piece(0, 2), piece(2, 2), piece(1, 0), piece(1, 2);
        const bool antialiased = p->testRenderHint(QPainter::Antialiasing);
        if (antialiased && p->combinedTransform().type() != QTransform::TxNone)
            p->setRenderHint(QPainter::Antialiasing, false);
        p->drawPixmapFragments(pieces.constData(), int(pieces.size()), image);
        // Every line of a side edge is alike, stretched from lines all alike:
        // one band of each is drawn as the style draws it, at the edge's
        // scale, and laid down band by band.
        const qreal scaleY = (y[2] - y[1]) / ch;
        if (strips_.scaleY != scaleY || strips_.hints != int(p->renderHints())) {
            strips_.scaleY = scaleY;
            strips_.hints = int(p->renderHints());
            for (int side : {0, 1}) {
                const int i = side * 2;
                QImage strip(margin, fillBand, QImage::Format_ARGB32_Premultiplied);
                strip.fill(Qt::transparent);
                QPainter onStrip(&strip);
                onStrip.setRenderHints(p->renderHints());
                const auto band = QPainter::PixmapFragment::create(
                    QPointF(0.5 * m, 0.5 * fillBand), QRectF(sx[i], sy[1], pw[i], fillBand / scaleY), 1, scaleY);
                onStrip.drawPixmapFragments(&band, 1, image);
                strips_.side[side] = strip;
            }
        }
        const QRect inside = r.adjusted(margin, margin, -margin, -margin);
        for (int top = inside.top(); top <= inside.bottom(); top += fillBand) {
            const int lines = qMin(fillBand, inside.bottom() + 1 - top);
            p->drawImage(QPoint(r.left(), top), strips_.side[0], QRect(0, 0, margin, lines));
            p->drawImage(QPoint(inside.right() + 1, top), strips_.side[1], QRect(0, 0, margin, lines));
            p->fillRect(QRect(inside.left(), top, inside.width(), lines), centre);
        }
        p->setRenderHint(QPainter::Antialiasing, antialiased);
    }
};

namespace
{

// Fusion's group box frame, and where in the box it draws it.
const char *const fusionGroupBoxImage = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
constexpr int fusionGroupBoxTopMargin = 3;

// Looks of scroll bars kept at most (a few windows' worth).
constexpr int keptScrollBars = 64;

// Lines beyond its parts' rectangles a scroll bar's slider and buttons may
// be drawn on.
constexpr int overlapLines = 4;

// A fill gives the pixels of a stretched plain image only where both are
// blended one device pixel for one: no scaling, no part of a pixel's shift,
// no opacity.
bool paintsOneForOne(const QPainter *painter)
{
    const QPaintEngine *engine = painter->paintEngine();
    const QTransform t = painter->deviceTransform();
    return engine && engine->type() == QPaintEngine::Raster && painter->device() &&
           painter->device()->devicePixelRatio() == 1.0 && t.type() <= QTransform::TxTranslate &&
           t.dx() == qRound(t.dx()) && t.dy() == qRound(t.dy()) && painter->opacity() == 1.0 &&
           painter->compositionMode() == QPainter::CompositionMode_SourceOver;
}

// A palette by its colours where they are plain: widgets given equal
// palettes each hold a copy of their own.
void writePalette(QDataStream &out, const QPalette &palette)
{
    for (int group = 0; group < int(QPalette::NColorGroups); ++group)
        for (int role = 0; role < int(QPalette::NColorRoles); ++role) {
            const QBrush &brush = palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
            if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush) {
                out << palette.cacheKey();
                return;
            }
            out << int(brush.style()) << quint64(brush.color().rgba64());
        }
}

// Whether nothing the painter draws beyond rect is seen: it paints the
// widget of that rectangle (its paint event clips to it), a device of that
// size, or is clipped within it.
bool endsAt(const QPainter *painter, const QRect &rect, const QWidget *widget)
{
    const QPaintDevice *device = painter->device();
    if (widget && device == widget && rect == widget->rect())
        return true;
    if (device && painter->transform().isIdentity() && QRect(0, 0, device->width(), device->height()) == rect)
        return true;
    return painter->hasClipping() && rect.contains(painter->clipBoundingRect().toAlignedRect());
}

// Whether every pixel of an ARGB32 picture is opaque: the alpha bytes of
// all its pixels taken together (its lines follow each other unpadded, as
// a pixel fills four bytes).
bool everyPixelOpaque(const QImage &picture)
{
    const auto *pixel = reinterpret_cast<const QRgb *>(picture.constBits());
    const qsizetype count = picture.sizeInBytes() / qsizetype(sizeof(QRgb));
    QRgb all = 0xffffffffu;
    for (qsizetype i = 0; i < count; ++i)
        all &= pixel[i];
    return qAlpha(all) == 255;
}

// A scroll bar's groove made as long as `length` from one of another
// length: Fusion draws a groove as a head, a middle of equal cross-sections
// (lines across the bar) and a tail, whatever its length, as long as its
// buttons, which the ends lie under, keep their length (the caller sees to
// that). Null where the one given is not so (its middle is not all equal,
// or there is none) or the length leaves no room for a middle.
QImage grooveOfLength(const QImage &groove, Qt::Orientation orientation, int length)
{
    if (groove.format() != QImage::Format_ARGB32_Premultiplied)
        return {};
    const bool vertical = orientation == Qt::Vertical;
    const int kept = vertical ? groove.height() : groove.width();
    const int across = vertical ? groove.width() : groove.height();
    // A picture's lines follow each other unpadded (a pixel fills four
    // bytes): pixel (x, y) is at y * width + x.
    const auto *pixels = reinterpret_cast<const QRgb *>(groove.constBits());
    const qsizetype step = vertical ? 1 : groove.width();  // from one pixel across to the next
    const qsizetype along = vertical ? groove.width() : 1; // from one cross-section to the next
    const auto sameAs = [&](int a, int b) {
        const QRgb *x = pixels + a * along, *y = pixels + b * along;
        for (int at = 0; at < across; ++at, x += step, y += step)
            if (*x != *y)
                return false;
        return true;
    };
    const int middle = kept / 2;
    int head = 0;
    while (head < middle && !sameAs(head, middle))
        ++head;
    int tail = 0;
    while (kept - 1 - tail > middle && !sameAs(kept - 1 - tail, middle))
        ++tail;
    for (int section = head; section < kept - tail; ++section)
        if (!sameAs(section, middle))
            return {};
    if (head + tail >= kept || head + tail >= length)
        return {};
    QImage made(vertical ? QSize(across, length) : QSize(length, across), groove.format());
    const auto from = [&](int section) {
        return section < head ? section : section >= length - tail ? kept - (length - section) : middle;
    };
    auto *out = reinterpret_cast<QRgb *>(made.bits());
    if (vertical) {
        for (int section = 0; section < length; ++section)
            std::memcpy(out + qsizetype(section) * across, pixels + qsizetype(from(section)) * across,
                        size_t(across) * sizeof(QRgb));
    } else {
        for (int at = 0; at < across; ++at) {
            const QRgb *in = pixels + qsizetype(at) * kept;
            QRgb *line = out + qsizetype(at) * length;
            for (int section = 0; section < length; ++section)
                line[section] = in[from(section)];
        }
    }
    return made;
}

// Runs `draw`, a scroll bar's drawing, on `picture`. The raster engine
// hands each unclipped drawing of 96 spans or more (a tall bar's gradients
// and lines, a long horizontal bar's too) to Qt's thread pool in parts, and
// where a thread is slow to wake (a virtual machine) the parts cost several
// times the drawing. A picture of fewer lines is drawn with the painter
// clipped to it: the engine then blends it on this thread. A taller one is
// drawn unclipped in bands of fewer lines, each on an image of its own moved
// up to it and copied in: clipped, some of its edges come out otherwise
// than the style draws them.
void drawInBands(QImage &picture, QPainter::RenderHints hints, const std::function<void(QPainter &)> &draw,
                 const QRegion &reach = QRegion())
{
    constexpr int bandLines = 95;
    if (picture.height() <= bandLines) {
        QPainter onPicture(&picture);
        onPicture.setRenderHints(hints);
        onPicture.setClipRect(picture.rect());
        draw(onPicture);
        return;
    }
    // A band starts as the picture's own lines, so a drawing laid over
    // what the picture holds needs only the bands it reaches (all, unless
    // told).
    QImage band(picture.width(), bandLines, picture.format());
    const size_t lineBytes = size_t(picture.bytesPerLine());
    uchar *const lines = picture.bits();
    uchar *const bandLinesAt = band.bits();
    for (int top = 0; top < picture.height(); top += bandLines) {
        const int count = std::min(bandLines, picture.height() - top);
        if (!reach.isEmpty() && !reach.intersects(QRect(0, top, picture.width(), count)))
            continue;
        std::memcpy(bandLinesAt, lines + size_t(top) * lineBytes, size_t(count) * lineBytes);
        if (count < bandLines)
            std::memset(bandLinesAt + size_t(count) * lineBytes, 0, size_t(bandLines - count) * lineBytes);
        {
            QPainter onBand(&band);
            onBand.setRenderHints(hints);
            onBand.translate(0, -top);
            draw(onBand);
        }
        std::memcpy(lines + size_t(top) * lineBytes, bandLinesAt, size_t(count) * lineBytes);
    }
}

} // namespace

KeptIconsStyle::KeptIconsStyle(QStyle *base) : QProxyStyle(base)
{
    fusion_ = baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
    if (fusion_)
        groupBoxFrame_ = PlainNinePatch::from(QPixmap(QString::fromLatin1(fusionGroupBoxImage)));
}

KeptIconsStyle::~KeptIconsStyle() = default;

int KeptIconsStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                              QStyleHintReturn *returnData) const
{
    if (hint == SH_LineEdit_PasswordCharacter)
        return int(u'*');
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect KeptIconsStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    if ((element == SE_CheckBoxClickRect || element == SE_RadioButtonClickRect) && option)
        return option->rect;
    return QProxyStyle::subElementRect(element, option, widget);
}

QIcon KeptIconsStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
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

void KeptIconsStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    if (element == PE_FrameGroupBox && drawGroupBoxFrame(option, painter, widget))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

bool KeptIconsStyle::drawGroupBoxFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (!groupBoxFrame_ || !option || !painter || !paintsOneForOne(painter))
        return false;
    // Fusion leaves room at the top for a title or a check box, unless the
    // box has neither.
    int top = fusionGroupBoxTopMargin;
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    if (!box || box->isCheckable() || !box->title().isEmpty())
        top += qMax(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
    const QRect frame = option->rect.adjusted(0, top, 0, 0);
    const int least = 2 * PlainNinePatch::margin + 1;
    if (frame.width() < least || frame.height() < least)
        return false;
    groupBoxFrame_->draw(painter, frame);
    return true;
}

void KeptIconsStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                        const QWidget *widget) const
{
    if (control == CC_ScrollBar && drawKeptScrollBar(option, painter, widget))
        return;
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

bool KeptIconsStyle::drawKeptScrollBar(const QStyleOptionComplex *option, QPainter *painter,
                                       const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    // A transient bar fades by the state it keeps on its widget. Fusion
    // draws the parts of a bar placed elsewhere than a widget's own origin
    // where a picture moved there would not have them, and a little beyond
    // the bar, seen where the painter does not end at the bar.
    if (!fusion_ || !bar || !painter || bar->rect.isEmpty() || bar->rect.topLeft() != QPoint(0, 0) ||
        !paintsOneForOne(painter) || !endsAt(painter, bar->rect, widget) ||
        baseStyle()->styleHint(SH_ScrollBar_Transient, bar, widget))
        return false;
    // A look is its groove and what lies over it: the slider and the two
    // arrow buttons, drawn in that order. The groove does not change with
    // the range or the value, so one is kept per kind of bar (all but its
    // length and values), made longer or shorter for a bar of another
    // length, and a new look draws only the slider and the buttons over a
    // copy of it.
    const bool vertical = bar->orientation == Qt::Vertical;
    QByteArray grooveKey;
    {
        QDataStream out(&grooveKey, QIODevice::WriteOnly);
        writePalette(out, bar->palette);
        out << (vertical ? bar->rect.width() : bar->rect.height()) << int(bar->state) << int(bar->direction)
            << int(bar->subControls) << int(bar->activeSubControls) << bar->upsideDown << int(bar->orientation)
            << int(painter->renderHints());
    }
    QByteArray key = grooveKey;
    {
        QDataStream out(&key, QIODevice::WriteOnly | QIODevice::Append);
        out << bar->rect.size() << bar->minimum << bar->maximum << bar->sliderPosition << bar->sliderValue
            << bar->singleStep << bar->pageStep;
    }
    auto it = scrollBars_.constFind(key);
    if (it == scrollBars_.constEnd()) {
        const QStyle::SubControls overGroove =
            bar->subControls & (SC_ScrollBarSlider | SC_ScrollBarSubLine | SC_ScrollBarAddLine);
        const QRect sliderAt = QProxyStyle::subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
        const QRect subLineAt = QProxyStyle::subControlRect(CC_ScrollBar, bar, SC_ScrollBarSubLine, widget);
        const QRect addLineAt = QProxyStyle::subControlRect(CC_ScrollBar, bar, SC_ScrollBarAddLine, widget);
        // The groove's ends lie under the buttons: a groove is made from one
        // of another length only where the buttons are as long.
        const QSize subLine = subLineAt.size(), addLine = addLineAt.size();
        auto groove = grooves_.find(grooveKey);
        if (groove == grooves_.end() || groove->picture.size() != bar->rect.size()) {
            QImage made;
            if (groove != grooves_.end() && groove->subLine == subLine && groove->addLine == addLine)
                made = grooveOfLength(groove->picture, bar->orientation,
                                      vertical ? bar->rect.height() : bar->rect.width());
            if (made.isNull()) {
                made = QImage(bar->rect.size(), QImage::Format_ARGB32_Premultiplied);
                made.fill(Qt::transparent);
                QStyleOptionSlider grooveOnly = *bar;
                grooveOnly.subControls &= ~overGroove;
                drawInBands(made, painter->renderHints(), [&](QPainter &onPicture) {
                    QProxyStyle::drawComplexControl(CC_ScrollBar, &grooveOnly, &onPicture, widget);
                });
            }
            const KeptGroove kept{made, subLine, addLine};
            if (groove != grooves_.end())
                *groove = kept;
            else {
                if (grooves_.size() >= keptScrollBars)
                    grooves_.clear();
                groove = grooves_.insert(grooveKey, kept);
            }
        }
        QImage picture = groove->picture.copy();
        QStyleOptionSlider over = *bar;
        over.subControls = overGroove;
        // Where the slider and buttons are, and a few lines beyond.
        QRegion reach;
        for (const auto &[part, at] :
             {std::pair{SC_ScrollBarSlider, sliderAt}, std::pair{SC_ScrollBarSubLine, subLineAt},
              std::pair{SC_ScrollBarAddLine, addLineAt}})
            if (overGroove & part)
                reach += at.adjusted(0, -overlapLines, 0, overlapLines);
        if (!reach.isEmpty())
            drawInBands(
                picture, painter->renderHints(),
                [&](QPainter &onPicture) { QProxyStyle::drawComplexControl(CC_ScrollBar, &over, &onPicture, widget); },
                reach);
        // Only an opaque picture lays down what the style would over
        // whatever is beneath.
        const bool opaque = everyPixelOpaque(picture);
        if (scrollBars_.size() >= keptScrollBars)
            scrollBars_.clear();
        // Every pixel opaque, the same bytes read as RGB32: taken over by the
        // pixmap as they are, and painted as a plain copy.
        QPixmap kept;
        if (opaque) {
            picture.reinterpretAsFormat(QImage::Format_RGB32);
            kept = QPixmap::fromImage(std::move(picture));
        }
        it = scrollBars_.insert(key, kept);
    }
    if (it->isNull())
        return false;
    painter->drawPixmap(QPoint(0, 0), *it);
    return true;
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

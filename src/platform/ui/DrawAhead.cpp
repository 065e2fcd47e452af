#include "platform/ui/DrawAhead.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTimerEvent>
#include <algorithm>
#include <memory>

namespace ui
{

namespace
{
// A step renders about this many glyphs: a few milliseconds for CJK
// glyphs drawn for the first time.
constexpr qsizetype kGlyphsPerStep = 24;

// The fonts drawn in ahead, kept so that their engines (and the glyphs
// rendered in them) are not let go before the window that uses them draws.
std::vector<QFont> &keptFonts()
{
    static std::vector<QFont> fonts;
    return fonts;
}

void drawGlyphs(const QFont &font, const QString &chunk)
{
    const QFontMetrics metrics(font);
    // Wide enough for the chunk on one line: every glyph is drawn inside the
    // picture, as a widget's paint draws it.
    const int width = std::max(1, metrics.horizontalAdvance(chunk) + 8);
    QImage canvas(QSize(width, metrics.height() + 4), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(2, metrics.ascent() + 2), chunk);
}
} // namespace

std::vector<DrawAheadStep> glyphsAhead(const QFont &font, const QString &text)
{
    QString chars;
    for (const QChar c : text)
        if (!c.isSpace() && !chars.contains(c))
            chars += c;
    std::vector<DrawAheadStep> steps;
    if (chars.isEmpty())
        return steps;
    steps.push_back([font] {
        std::vector<QFont> &kept = keptFonts();
        if (std::find(kept.begin(), kept.end(), font) == kept.end())
            kept.push_back(font);
    });
    for (qsizetype at = 0; at < chars.size(); at += kGlyphsPerStep)
        steps.push_back([font, chunk = chars.mid(at, kGlyphsPerStep)] { drawGlyphs(font, chunk); });
    return steps;
}

DrawAhead::DrawAhead(QObject *parent) : QObject(parent)
{
}

DrawAhead::~DrawAhead() = default;

void DrawAhead::add(std::vector<DrawAheadStep> steps)
{
    std::move(steps.begin(), steps.end(), std::back_inserter(steps_));
}

namespace
{
void runStep(const DrawAheadStep &step)
{
    try {
        step();
    } catch (...) {
        // Only a head start: the window draws it itself.
    }
}
} // namespace

void drawNow(const std::vector<DrawAheadStep> &steps, const std::function<bool()> &keepGoing)
{
    for (const DrawAheadStep &step : steps) {
        if (keepGoing && !keepGoing())
            return;
        runStep(step);
    }
}

void DrawAhead::start()
{
    if (!timer_ && !done())
        timer_ = startTimer(0);
}

void DrawAhead::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timer_)
        return QObject::timerEvent(event);
    if (!done())
        runStep(steps_[next_++]);
    if (done()) {
        killTimer(timer_);
        timer_ = 0;
    }
}

} // namespace ui

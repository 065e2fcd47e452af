#pragma once
// Drawing ahead, while the user is still typing elsewhere, what a window
// will draw for the first time: a font's engine loaded and its glyphs
// rendered into the process's caches, or a picture made into its cache,
// one short step at a time on the idle event loop, so the window that
// draws them later only paints, and the window typed in meanwhile answers
// every key at once.

#include <QFont>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace ui
{

// One step of drawing ahead: a few milliseconds of work at most.
using DrawAheadStep = std::function<void()>;

// Steps that draw the glyphs of `text` in `font` ahead (each character once,
// a few dozen a step). The font is kept for the process, so its engine and
// the glyphs rendered in it stay cached for the window that uses it.
std::vector<DrawAheadStep> glyphsAhead(const QFont &font, const QString &text);

// Runs `steps` at once, one after another while `keepGoing` (when given)
// says so before each; a step that throws is only left out.
void drawNow(const std::vector<DrawAheadStep> &steps, const std::function<bool()> &keepGoing = {});

// Runs its steps one per pass of the idle event loop, from start on, and is
// done when they are. Nothing it draws is shown; a step that throws is only
// left out.
class DrawAhead : public QObject
{
public:
    explicit DrawAhead(QObject *parent = nullptr);
    ~DrawAhead() override;

    void add(std::vector<DrawAheadStep> steps);
    void start();
    bool done() const { return next_ >= steps_.size(); }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    std::vector<DrawAheadStep> steps_;
    size_t next_ = 0;
    int timer_ = 0;
};

} // namespace ui

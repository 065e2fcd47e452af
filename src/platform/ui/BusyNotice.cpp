#include "platform/ui/BusyNotice.h"
#include "platform/core/Clock.h"

#include <QLabel>

namespace ui {

namespace {
// Below this a wait reads as an answer; above it the user wants to see that
// the program works.
constexpr int kDefaultBusyDelayMs = 150;
int defaultBusyDelay = kDefaultBusyDelayMs;
int busyDelay = kDefaultBusyDelayMs;
} // namespace

int BusyNotice::delayMs()
{
    return busyDelay;
}

BusyNotice::BusyNotice(QWidget *notice, std::function<void()> onShow, std::function<void()> onHide)
    : BusyNotice(notice, nullptr, std::move(onShow), std::move(onHide))
{
}

BusyNotice::BusyNotice(QWidget *notice, QLabel *moving, std::function<void()> onShow, std::function<void()> onHide)
    : notice_(notice), moving_(moving), onShow_(std::move(onShow)), onHide_(std::move(onHide)),
      started_(jxc::clock::steadyMs()), watch_([this] { poll(); })
{
    // A text that moves is drawn on the notice's own background: over a
    // notice that lets the grid under it show through, the last text stood
    // on under a shorter one ("正在查询,请稍后" over its three dots), since
    // nothing under it paints while the work runs.
    if (notice_ && moving_)
        notice_->setAutoFillBackground(true);
    poll();
}

QString BusyNotice::nextText(const QString &text)
{
    const QLatin1String three("...");
    return text.endsWith(three) ? text.chopped(three.size()) : text + QLatin1Char('.');
}

BusyNotice::~BusyNotice()
{
    if (!shown_)
        return;
    notice_->hide();
    if (onHide_)
        onHide_();
}

void BusyNotice::poll()
{
    if (!notice_)
        return;
    const qint64 now = jxc::clock::steadyMs();
    if (shown_) {
        // One step however long since the last look, as a timer's ticks
        // that waited are one.
        if (!moving_ || now - lastStep_ < stepMs())
            return;
        lastStep_ = now;
        moving_->setText(nextText(moving_->text()));
        notice_->repaint();
        return;
    }
    if (now - started_ < busyDelay)
        return;
    shown_ = true;
    lastStep_ = now;
    if (onShow_)
        onShow_();
    notice_->raise();
    notice_->show();
    // Nothing else paints until the work ends.
    notice_->repaint();
}

namespace testing {
void setBusyDelay(int ms)
{
    busyDelay = ms < 0 ? defaultBusyDelay : ms;
}

void setDefaultBusyDelay(int ms)
{
    defaultBusyDelay = ms < 0 ? kDefaultBusyDelayMs : ms;
    busyDelay = defaultBusyDelay;
}
} // namespace testing

} // namespace ui

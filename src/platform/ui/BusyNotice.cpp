#include "platform/ui/BusyNotice.h"

#include <QWidget>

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
    : notice_(notice), onShow_(std::move(onShow)), onHide_(std::move(onHide)), watch_([this] { poll(); })
{
    clock_.start();
    poll();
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
    if (shown_ || !notice_ || clock_.elapsed() < busyDelay)
        return;
    shown_ = true;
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

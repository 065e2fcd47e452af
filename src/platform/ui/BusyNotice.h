#pragma once
// The notice a window puts up while long work keeps its thread busy ("正在查询,
// 请稍后..."). It shows only once the work has run longer than a user would
// notice, and is then painted at once, since no event runs until the work
// ends: a query that answers at once paints nothing but its rows. While it
// shows, its text moves on ("正在查询,请稍后" with none to three dots, one
// more every 300 ms), so the user sees the work go on: a timer of the
// window would not tick before the work ends. The work's statements look in
// every few thousand steps of SQLite's engine; work outside a statement may
// call poll() itself. Its time is the platform's steady clock.

#include "platform/db/Database.h"

#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace ui {

class BusyNotice {
public:
    // `onShow` runs just before the notice shows (place it, disable what
    // must wait); `onHide` when a shown notice is taken down at the end.
    BusyNotice(QWidget *notice, std::function<void()> onShow = {}, std::function<void()> onHide = {});
    // The same, `moving` (a label in the notice) taking its next text every
    // stepMs() while the notice shows.
    BusyNotice(QWidget *notice, QLabel *moving, std::function<void()> onShow = {},
               std::function<void()> onHide = {});
    ~BusyNotice();
    BusyNotice(const BusyNotice &) = delete;
    BusyNotice &operator=(const BusyNotice &) = delete;

    // Shows the notice when the work has run long enough.
    void poll();
    bool shown() const { return shown_; }

    // How long work runs before the notice shows.
    static int delayMs();
    // How often a shown notice's text moves on.
    static constexpr int stepMs() { return 300; }
    // The text after `text`: one more dot, or none after three.
    static QString nextText(const QString &text);

private:
    QWidget *notice_;
    QLabel *moving_ = nullptr;
    std::function<void()> onShow_, onHide_;
    qint64 started_ = 0;
    qint64 lastStep_ = 0;
    bool shown_ = false;
    db::WorkWatch watch_;
};

namespace testing {
// A delay of 0 shows every notice as its work starts; -1 restores the default.
void setBusyDelay(int ms);
// The default from now on (-1: the program's own). A test program makes it
// one only a hang reaches, so that no notice comes up because the machine
// is busy; a test of the notice sets the delay it needs.
void setDefaultBusyDelay(int ms);
} // namespace testing

} // namespace ui

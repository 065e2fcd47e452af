// The progress notice comes up right under the question that started its
// work: a key the user pressed twice for the question lands on the notice.
#include "platform/ui/BusyNotice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Progress.h"
#include "support/Hang.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <gtest/gtest.h>

namespace
{

// A key pressed as the desktop delivers it: into the window that has the
// focus, to whatever widget holds it there.
void pressInFocus(int key, Qt::KeyboardModifiers modifiers)
{
    QWindow *window = QGuiApplication::focusWindow();
    ASSERT_NE(window, nullptr);
    QTest::keyClick(window, Qt::Key(key), modifiers);
}

struct KeyCase {
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool cancels;
};

// The question answered with Enter, then `c`'s key pressed once the notice
// is up; whether the work `run` started went on to its end.
bool workGoesOnAfterTheQuestion(const KeyCase &c, const std::function<bool(const std::atomic<bool> &pressed)> &run)
{
    QWidget window;
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, testenv::kHangMs));
    std::atomic<bool> pressed{false};
    QTimer keys;
    keys.setInterval(5);
    QObject::connect(&keys, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || QGuiApplication::focusWindow() != modal->windowHandle())
            return;
        if (qobject_cast<QMessageBox *>(modal)) {
            pressInFocus(Qt::Key_Return, Qt::NoModifier);
        } else if (qobject_cast<QProgressDialog *>(modal) && !pressed) {
            pressInFocus(c.key, c.modifiers);
            pressed = true;
        }
    });
    keys.start();
    EXPECT_TRUE(ui::confirm(&window, QStringLiteral("是否结转？")));
    return run(pressed);
}

// Waits for the key (only a hang waits minutes), then asks a hundred times
// more whether to go on: the key is handled as it is pressed, so a cancel
// it made is seen at the first of them.
bool askThroughTheKey(const std::atomic<bool> &pressed, const std::function<bool()> &keepGoing)
{
    const QDeadlineTimer hang(testenv::kHangMs);
    while (!pressed && !hang.hasExpired())
        if (!keepGoing())
            return false;
    EXPECT_TRUE(pressed.load());
    for (int i = 0; i < 100; ++i)
        if (!keepGoing())
            return false;
    return true;
}

class ProgressKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::testing::uninstall();
        ui::testing::setBusyDelay(0);
    }
    void TearDown() override
    {
        ui::testing::setBusyDelay(-1);
        ui::testing::install();
    }

    const KeyCase cases_[5] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, false},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, false},
        {"Enter", Qt::Key_Enter, Qt::NoModifier, false},
        {"Space", Qt::Key_Space, Qt::NoModifier, false},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, true},
    };
};

// Work off the window's thread (carry-over, restore, initialisation, the
// imports): only Esc, of the keys, stops it.
TEST_F(ProgressKeys, ASecondEnterOnTheWorkNoticeDoesNotCancelIt)
{
    for (const KeyCase &c : cases_) {
        SCOPED_TRACE(c.name);
        const bool wentOn = workGoesOnAfterTheQuestion(c, [](const std::atomic<bool> &pressed) {
            return ui::runWithSteps(nullptr, QStringLiteral("正在数据结转，请稍候..."),
                                    [&pressed](const ui::ProgressReport &report) {
                                        askThroughTheKey(pressed, [&] {
                                            QThread::msleep(2);
                                            return report.keepGoing();
                                        });
                                    });
        });
        EXPECT_EQ(wentOn, !c.cancels);
    }
}

// Work on the window's thread (an export): the same.
TEST_F(ProgressKeys, ASecondEnterOnTheExportNoticeDoesNotCancelIt)
{
    for (const KeyCase &c : cases_) {
        SCOPED_TRACE(c.name);
        const bool wentOn = workGoesOnAfterTheQuestion(c, [](const std::atomic<bool> &pressed) {
            ui::ProgressNotice notice(nullptr, QStringLiteral("正在导出，已写入 %1 / %2 行"), 1000000);
            qint64 rows = 0;
            return askThroughTheKey(pressed, [&] {
                QThread::msleep(1);
                return notice.keepGoing(++rows);
            });
        });
        EXPECT_EQ(wentOn, !c.cancels);
    }
}

} // namespace

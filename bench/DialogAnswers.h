#pragma once
// A benchmark answers the program's dialogs as a user would, from a timer
// that looks at the modal window standing: a file name typed into the save
// dialog and 保存, a button of a notice or message clicked by its caption.
#include "PeakMemory.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QString>
#include <algorithm>
#include <chrono>
#include <functional>

// Types `file` into the save dialog standing as `modal` and clicks 保存;
// false when no such dialog stands.
inline bool saveAs(QWidget *modal, const QString &file)
{
    auto *fd = qobject_cast<QFileDialog *>(modal);
    if (!fd || !fd->isVisible())
        return false;
    fd->selectFile(file);
    static_cast<QDialog *>(fd)->accept(); // 保存
    return true;
}

// Clicks the button of `dialog` with this caption.
inline void clickButton(QWidget *dialog, const QString &caption)
{
    for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
        if (b->text() == caption) {
            b->click();
            return;
        }
}

// The longest the window's events waited between two looks of the timer.
struct EventWaits {
    std::chrono::steady_clock::time_point last{};
    double longestMs = 0;
    // A look of the timer; `counting` while the wait being measured runs.
    void look(bool counting)
    {
        const auto now = std::chrono::steady_clock::now();
        if (counting)
            longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
};

// The click on 保存 that starts what a benchmark times: when it came, and
// the memory the process held then (its peak counted from there).
struct SaveClick {
    bool saved = false;
    std::chrono::steady_clock::time_point at{};
    double baseMb = 0;
    // Answers the save dialog once, if it stands; true when it did now.
    bool answer(QWidget *modal, const QString &file, EventWaits &waits)
    {
        if (saved || !qobject_cast<QFileDialog *>(modal) || !modal->isVisible())
            return false;
        resetPeak();
        baseMb = statusMb("VmRSS");
        saved = true;
        at = waits.last = std::chrono::steady_clock::now();
        return saveAs(modal, file);
    }
};

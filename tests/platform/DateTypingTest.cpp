// Typing a date into a date box as a user does: keys given to the box that
// has the focus, from the part the box selects as it is entered.

#include "platform/ui/DateTyping.h"
#include "support/OnScreen.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// A date typed whole, with either separator, after Ctrl+A or over the year
// the box selects as it is entered, gives that date, as typing it part by
// part does: the edit took its own separator for a Tab, which left the box
// with the rest of the date typed into the next control, and refused the
// digits typed over all of its text; a box entered backwards with Shift+Tab
// selected its day, which took the year's digits. A period box counts the date once,
// as its day is typed whole, and not again when it is left; a document's or
// login's has it as it is typed.
TEST(DateTyping, ADateTypedWholeOrPartByPartIsTheBoxsDate)
{
    const struct {
        const char *way;
        int clickAfter; // the characters of the date left of a click; -1: Tab into the box, -2: Shift+Tab
        bool selectAll; // Ctrl+A before typing
        const char *typed;
        QDate date;
    } cases[] = {
        {"whole with -", -1, false, "2026-11-20", QDate(2026, 11, 20)},
        {"whole with /", -1, false, "2026/11/20", QDate(2026, 11, 20)},
        {"whole with - after Ctrl+A", -1, true, "2026-11-20", QDate(2026, 11, 20)},
        {"whole with / after Ctrl+A", -1, true, "2026/11/20", QDate(2026, 11, 20)},
        {"whole with - after Shift+Tab into the box", -2, false, "2026-11-20", QDate(2026, 11, 20)},
        {"whole with / after Shift+Tab into the box", -2, false, "2026/11/20", QDate(2026, 11, 20)},
        {"whole after a click on the year", 2, false, "2026-11-20", QDate(2026, 11, 20)},
        {"Ctrl+A after a click on the day", 9, true, "2026-11-20", QDate(2026, 11, 20)},
        {"short parts with -", -1, false, "2026-1-5", QDate(2026, 1, 5)},
        {"short parts with /", -1, false, "2026/2/5", QDate(2026, 2, 5)},
        {"a short month, a long day", -1, false, "2026-1-15", QDate(2026, 1, 15)},
        {"part by part", -1, false, "20261120", QDate(2026, 11, 20)},
        {"month and day after a click on the month", 6, false, "11-20", QDate(2009, 11, 20)},
        {"the day after a click on it", 9, false, "17", QDate(2009, 3, 17)},
    };
    for (const ui::DateBoxUse use : {ui::DateBoxUse::Entry, ui::DateBoxUse::Period}) {
        SCOPED_TRACE(use == ui::DateBoxUse::Entry ? "entry box" : "period box");
        for (const auto &c : cases) {
            SCOPED_TRACE(c.way);
            QWidget window;
            auto *layout = new QVBoxLayout(&window);
            auto *before = new QLineEdit(&window);
            QDateEdit *box = ui::makeDateBox(&window, use);
            auto *after = new QLineEdit(&window);
            layout->addWidget(before);
            layout->addWidget(box);
            layout->addWidget(after);
            box->setDate(QDate(2009, 3, 5));
            onscreen::show(&window);
            QSignalSpy changes(box, &QDateEdit::dateChanged);
            if (c.clickAfter == -1) {
                before->setFocus();
                onscreen::press(Qt::Key_Tab);
            } else if (c.clickAfter == -2) {
                after->setFocus();
                onscreen::press(Qt::Key_Backtab, Qt::ShiftModifier);
            } else {
                onscreen::clickInText(box, c.clickAfter);
            }
            onscreen::settle();
            ASSERT_TRUE(box->hasFocus());
            if (c.selectAll)
                onscreen::press(Qt::Key_A, Qt::ControlModifier);
            onscreen::type(QString::fromLatin1(c.typed));
            EXPECT_TRUE(box->hasFocus());
            // Every way types the day whole: a period box counts its date.
            EXPECT_EQ(box->date(), c.date);
            if (use == ui::DateBoxUse::Period) {
                EXPECT_EQ(changes.count(), 1);
            }
            onscreen::press(Qt::Key_Tab);
            EXPECT_TRUE(after->hasFocus());
            EXPECT_TRUE(after->text().isEmpty());
            EXPECT_EQ(box->date(), c.date);
            EXPECT_EQ(box->text(), c.date.toString(Qt::ISODate));
            if (use == ui::DateBoxUse::Period) {
                ASSERT_EQ(changes.count(), 1);
                EXPECT_EQ(changes.front().front().toDate(), c.date);
            }
        }
    }
}

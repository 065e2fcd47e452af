#include "platform/ui/DateTyping.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace ui
{

namespace
{
class DatePartSelector : public QObject
{
public:
    DatePartSelector(QDateTimeEdit *edit, QLineEdit *text) : QObject(edit), edit_(edit), text_(text) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched == edit_ && type == QEvent::FocusIn) {
            // A mouse press places the caret after the focus came; its
            // release selects the part. Entered backwards with Shift+Tab the
            // edit selects the day: the box starts at its year whichever way
            // it is entered, so a date typed whole is that date.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::MouseFocusReason)
                selectLater(reason == Qt::BacktabFocusReason);
        } else if (watched == text_ && type == QEvent::MouseButtonRelease && !text_->hasSelectedText()) {
            selectLater();
        }
        return false;
    }

private:
    // After the edit has handled the event and set its current part.
    void selectLater(bool year = false)
    {
        QTimer::singleShot(0, edit_, [edit = edit_, year] {
            if (!edit->hasFocus())
                return;
            if (year)
                edit->setCurrentSectionIndex(0);
            edit->setSelectedSection(edit->currentSection());
        });
    }

    QDateTimeEdit *edit_;
    QLineEdit *text_;
};

// Tab and Shift+Tab leave the box for the next or previous control, as
// they leave a date picker; the arrow keys and the digits typed move
// between the parts of the date, and so does a separator typed after a part
// ("2026-11-20" and "2026/11/20" typed whole give that date).
class DateBox : public QDateEdit
{
public:
    using QDateEdit::QDateEdit;

protected:
    bool focusNextPrevChild(bool next) override { return QAbstractSpinBox::focusNextPrevChild(next); }

    void keyPressEvent(QKeyEvent *event) override
    {
        const QString typed = event->text();
        const bool plain = typed.size() == 1 && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
        if (plain && isSeparator(typed.front())) {
            // The edit itself took its own separator for a Tab, which left
            // the box with the rest of the date still to type, and dropped
            // any other. A part still selected has had nothing typed into
            // it (the box was entered, or the part before was finished by
            // its digits and the edit went on by itself): the separator is
            // that step, already made.
            event->accept();
            const int next = currentSectionIndex() + 1;
            if (lineEdit()->hasSelectedText() || next >= sectionCount())
                return;
            if (keyboardTracking()) {
                // The part typed is the box's date at once (a month typed
                // "1" is January), as when the caret is put into the next.
                setCurrentSectionIndex(next);
                setSelectedSection(currentSection());
            } else {
                selectPart(next);
            }
            return;
        }
        if (plain && typed.front().isDigit()) {
            typeIntoOnePart();
            const bool intoDay = caretInDay();
            QDateEdit::keyPressEvent(event);
            // A period box's date counts once its day is typed whole, as
            // when the box is left: its list is filled for it then, once.
            // (A month typed whole goes on to the day as it stands.)
            if (!keyboardTracking() && intoDay && dayTypedWhole())
                interpretText();
            return;
        }
        QDateEdit::keyPressEvent(event);
    }

private:
    static bool isSeparator(QChar c) { return c == u'-' || c == u'/'; }

    // Where the day's digits begin: the last part of the text.
    int dayStart() const
    {
        const QString shown = lineEdit()->text();
        int at = int(shown.size());
        while (at > 0 && shown[at - 1].isDigit())
            --at;
        return at;
    }

    // A digit typed now goes into the day: the selection or the caret
    // stands there (a separator typed selects the day's digits without
    // making it the edit's current part).
    bool caretInDay() const
    {
        const QLineEdit *t = lineEdit();
        return (t->hasSelectedText() ? t->selectionStart() : t->cursorPosition()) >= dayStart();
    }

    // The day has two digits, or one no second digit can follow (4 to 9).
    bool dayTypedWhole() const
    {
        const QString day = lineEdit()->text().mid(dayStart());
        return day.size() >= 2 || (day.size() == 1 && day.front() >= u'4');
    }

    // Selects the digits of a part of a period box, as they stand (a month
    // typed "1" still reads so), without making the date: the edit takes a
    // caret put into another part as the date finished (the list would be
    // filled for the half-typed date), and a selection made there as a
    // part to type over.
    void selectPart(int part)
    {
        QLineEdit *text = lineEdit();
        const QString shown = text->text();
        int at = 0;
        for (int i = 0; i <= part && at < shown.size(); ++i) {
            while (at < shown.size() && !shown[at].isDigit())
                ++at;
            const int from = at;
            while (at < shown.size() && shown[at].isDigit())
                ++at;
            if (i == part && at > from)
                text->setSelection(from, at - from);
        }
    }

    // Digits typed over a selection of more than one part (all of it, after
    // Ctrl+A) go into the part where the selection begins, as into a part
    // selected: the edit took them for a whole new text, which it refused.
    void typeIntoOnePart()
    {
        QLineEdit *text = lineEdit();
        if (!text->hasSelectedText() || text->selectedText().size() <= sectionText(currentSection()).size())
            return;
        text->setCursorPosition(text->selectionStart());
        setSelectedSection(currentSection());
    }
};

void typeOverDateParts(QDateTimeEdit *edit)
{
    auto *text = edit->findChild<QLineEdit *>();
    if (!text)
        return;
    auto *selector = new DatePartSelector(edit, text);
    edit->installEventFilter(selector);
    text->installEventFilter(selector);
}
} // namespace

QDateEdit *makeDateBox(QWidget *parent, DateBoxUse use)
{
    auto *box = new DateBox(parent);
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    box->setKeyboardTracking(use == DateBoxUse::Entry);
    typeOverDateParts(box);
    return box;
}

} // namespace ui

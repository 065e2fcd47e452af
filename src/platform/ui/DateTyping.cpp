#include "platform/ui/DateTyping.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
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
            // release selects the part.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
                selectLater();
        } else if (watched == text_ && type == QEvent::MouseButtonRelease && !text_->hasSelectedText()) {
            selectLater();
        }
        return false;
    }

private:
    // After the edit has handled the event and set its current part.
    void selectLater()
    {
        QTimer::singleShot(0, edit_, [edit = edit_] {
            if (edit->hasFocus())
                edit->setSelectedSection(edit->currentSection());
        });
    }

    QDateTimeEdit *edit_;
    QLineEdit *text_;
};

// Tab and Shift+Tab leave the box for the next or previous control, as
// they leave a date picker; the arrow keys and the digits typed move
// between the parts of the date.
class DateBox : public QDateEdit
{
public:
    using QDateEdit::QDateEdit;

protected:
    bool focusNextPrevChild(bool next) override { return QAbstractSpinBox::focusNextPrevChild(next); }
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

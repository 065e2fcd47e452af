#include "shared/input/InputHelpers.h"

#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTimer>

namespace glmk {

void HighlightOn(QLineEdit *box)
{
    if (!box)
        return;
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(0, 255, 255));
    box->setPalette(p);
}

void HighlightOff(QLineEdit *box)
{
    if (!box)
        return;
    box->setPalette(QPalette());
}

void SelectAllText(QLineEdit *box)
{
    if (box)
        box->selectAll();
}

namespace {
const char *const kOwnLimit = "jxcOwnMaxLength";
const char *const kStoredText = "jxcStoredText";
} // namespace

void SetStoredText(QLineEdit *box, const QString &text)
{
    if (!box->property(kOwnLimit).isValid())
        box->setProperty(kOwnLimit, box->maxLength());
    const int own = box->property(kOwnLimit).toInt();
    box->setMaxLength(std::max(own, int(text.size())));
    box->setText(text);
    box->setProperty(kStoredText, text);
}

QLineEdit *TooLongForBox(std::initializer_list<QLineEdit *> boxes)
{
    for (QLineEdit *box : boxes) {
        const QVariant own = box->property(kOwnLimit);
        if (!own.isValid() || box->text().size() <= own.toInt())
            continue;
        if (box->text() != box->property(kStoredText).toString())
            return box;
    }
    return nullptr;
}

int EnterToTab(int key, QWidget *from)
{
    if (key != 13)
        return key;
    if (from) {
        // After the key event is done, like a Tab typed by the user.
        QWidget *w = from;
        QTimer::singleShot(0, w, [w] {
            if (QWidget *next = w->nextInFocusChain()) {
                QWidget *target = next;
                while (target && target != w && !(target->focusPolicy() & Qt::TabFocus && target->isEnabled() &&
                                                  target->isVisible()))
                    target = target->nextInFocusChain();
                if (target)
                    target->setFocus(Qt::TabFocusReason);
            }
        });
    }
    return 0;
}

int NumericKeyFilter(int key, int caret, const QString &text)
{
    switch (key) {
    case 8:
    case 13:
    case 27:
        return key;
    case 45: // "-"
        if (text.startsWith(QLatin1Char('-')) || caret != 0)
            return 0;
        return key;
    case 46: // "."
        return text.trimmed().contains(QLatin1Char('.')) ? 0 : key;
    default:
        return (key >= 48 && key <= 57) ? key : 0;
    }
}

bool FillComboDistinct(QComboBox *list, const QString &column, const QString &table)
{
    list->clear();
    if (!db::isIdentifier(column) || !db::isIdentifier(table))
        return false;
    auto r = ExecSql(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE length(%1)>0 ORDER BY %1").arg(column, table));
    if (!r.ok())
        return false;
    for (r->moveFirst(); !r->eof(); r->moveNext())
        list->addItem(r->text(column).trimmed());
    return true;
}

void AppendComboAddItem(QComboBox *list, const QString &text, bool offered, const QVariant &data)
{
    list->addItem(text, data);
    if (offered)
        return;
    if (auto *model = qobject_cast<QStandardItemModel *>(list->model()))
        if (QStandardItem *item = model->item(list->count() - 1))
            item->setEnabled(false);
}

InputBehaviour::InputBehaviour(QLineEdit *box, int decimals) : QObject(box), box_(box), decimals_(decimals)
{
    box->installEventFilter(this);
}

InputBehaviour *InputBehaviour::attach(QLineEdit *box, int decimals)
{
    return new InputBehaviour(box, decimals);
}

InputBehaviour *InputBehaviour::attachAmount(QLineEdit *box)
{
    return attach(box, loginState().AmountDecimals);
}

InputBehaviour *InputBehaviour::attachQuantity(QLineEdit *box)
{
    return attach(box, loginState().QuantityDecimals);
}

static int legacyKeyCode(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return -1; // focus movement, never typed text
    default:
        break;
    }
    const QString t = e->text();
    if (t.size() == 1)
        return t.at(0).unicode();
    return -1; // a key that types nothing (arrows, Delete, Home...)
}

// The box's own menu, whose Paste lets in only what typing could have put
// there: the clipboard's text goes in only when every character of it would
// have been taken as a key.
void InputBehaviour::showNumberMenu(const QPoint &globalPos)
{
    QMenu *menu = box_->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's own Paste entry, told by its text in Qt's own (translated) words.
    for (QAction *paste : menu->actions()) {
        if (!paste->text().startsWith(QLineEdit::tr("&Paste")))
            continue;
        paste->setObjectName(QStringLiteral("edit-paste"));
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, &InputBehaviour::pasteNumber);
        break;
    }
    menu->popup(globalPos);
}

void InputBehaviour::pasteNumber()
{
    if (box_->isReadOnly())
        return;
    const QString pasted = QGuiApplication::clipboard()->text();
    QString text = box_->text();
    int caret = box_->cursorPosition();
    if (box_->hasSelectedText()) {
        caret = box_->selectionStart();
        text.remove(caret, box_->selectedText().size());
    }
    for (const QChar ch : pasted) {
        if (NumericKeyFilter(ch.unicode(), caret, text) == 0 || ch.unicode() < 32)
            return;
        text.insert(caret++, ch);
    }
    box_->insert(pasted);
}

bool InputBehaviour::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != box_)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        HighlightOn(box_);
        // Qt selects on Tab focus itself; a click would place the caret after us.
        QTimer::singleShot(0, box_, [b = box_] { SelectAllText(b); });
        break;
    case QEvent::FocusOut:
        // A popup (the box's own menu) does not leave the box.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason)
            break;
        HighlightOff(box_);
        // An empty box stays empty: the caller decides what no value means.
        // A text without a digit (a lone "-" or ".") is left as typed.
        if (decimals_ >= 0 && !box_->isReadOnly() && box_->text().contains(QRegularExpression(QStringLiteral("\\d")))) {
            bool ok = false;
            const double v = fmt::parse(box_->text(), &ok);
            if (ok)
                box_->setText(fmt::number(v, decimals_));
        }
        break;
    case QEvent::ContextMenu:
        if (decimals_ < 0)
            return false;
        showNumberMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        int key = legacyKeyCode(ke);
        if (key < 0)
            return false;
        // In a text box Ctrl and Alt combinations are editing commands; in a
        // number box they are characters like any other (Ctrl+V is 22), so
        // nothing but number keys gets in, pasted letters included.
        if (decimals_ < 0 && (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        if (decimals_ >= 0 && (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && key >= 32)
            key = 0x7F; // a printable key with Ctrl or Alt types nothing a number takes
        key = EnterToTab(key, box_);
        if (decimals_ >= 0 && key != 0) {
            // The whole text is judged, a selected part included, with the
            // caret at the selection's start: "-" over a selected "-5.0000"
            // and "." over a selected "12.0000" are swallowed.
            const int caret = box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
            key = NumericKeyFilter(key, caret, box_->text());
        }
        return key == 0;
    }
    default:
        break;
    }
    return false;
}

} // namespace glmk

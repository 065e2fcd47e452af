#pragma once
// The typing behaviour of every editor box: cyan and fully selected while it
// has the focus, Enter moves to the next field, number boxes take only what
// can form a number and show the number format again on leaving.

#include <QObject>
#include <QString>
#include <QVariant>
#include <initializer_list>

class QComboBox;
class QLineEdit;
class QWidget;

namespace glmk {

void HighlightOn(QLineEdit *box);
void HighlightOff(QLineEdit *box);
void SelectAllText(QLineEdit *box);
// Enter (13) moves the focus to the next control of `from`'s window and
// becomes 0; any other key is returned unchanged.
int EnterToTab(int key, QWidget *from);
// The key to keep, or 0: Backspace, Enter, Escape, "-", "." and digits pass;
// "-" only at caret 0 and not when the text starts with "-"; "." only when
// the trimmed text holds none yet.
int NumericKeyFilter(int key, int caret, const QString &text);
// Fills the list with the distinct non-empty values of table.column in the
// database's order, trimmed. Column and table are our own names. Returns
// false (list left empty) when the database cannot be read.
bool FillComboDistinct(QComboBox *list, const QString &column, const QString &table);
// Appends the item that adds a record ("新增仓库..."), greyed out and not to
// be chosen when the operator may not add one.
void AppendComboAddItem(QComboBox *list, const QString &text, bool offered, const QVariant &data = {});

// Shows a stored text whole, even when it is longer than the box takes
// (an imported name): the box then takes that length, and remembers its own
// limit for TooLongForBox.
void SetStoredText(QLineEdit *box, const QString &text);
// The first box whose text the user changed and that is longer than the box's
// own limit; nullptr when every box can be saved. A stored text left as it was
// is saved as it was.
QLineEdit *TooLongForBox(std::initializer_list<QLineEdit *> boxes);

// Gives a box the behaviour above. With `decimals` >= 0 the box is a number
// box that reformats its text with that many decimals on leaving; pass -1 for
// a text box. The object is owned by the box.
class InputBehaviour : public QObject {
    Q_OBJECT
public:
    enum { TextBox = -1 };
    static InputBehaviour *attach(QLineEdit *box, int decimals = TextBox);
    // A number box with the decimals of amounts or quantities of the login.
    static InputBehaviour *attachAmount(QLineEdit *box);
    static InputBehaviour *attachQuantity(QLineEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    InputBehaviour(QLineEdit *box, int decimals);
    void showNumberMenu(const QPoint &globalPos);
    void pasteNumber();
    QLineEdit *box_;
    int decimals_;
};

} // namespace glmk

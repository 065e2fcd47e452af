#pragma once
// The typing behaviour of every editor box: cyan and fully selected while it
// has the focus, Enter moves to the next field (unless the box keeps its
// Enter), number boxes take only what can form a number and show the
// number format again on leaving. A key typed into a number box passes
// NumericKeyFilter first (a "," typed for a decimal point never enters). Whatever way text enters a box (typed,
// pasted, dropped), one validator judges it:
// number boxes refuse what is no number or too large for the box, and a
// pasted figure whose commas are no thousands separators (1,5), text
// boxes drop control characters and refuse what is longer than the box. A
// refusal for size, for a paste's commas or of a pasted text that is no
// number is said in one message once the box has its text back; a typed
// letter is turned away without a word.

#include "shared/Format.h"

#include <QObject>
#include <QPalette>
#include <QString>
#include <QVariant>
#include <initializer_list>

class QComboBox;
class QFontMetrics;
class QLineEdit;
class QValidator;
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
// The text without control characters (NUL included); tab and line breaks
// stay only when `multiLine`.
QString WithoutControlCharacters(const QString &text, bool multiLine = false);
// Significant digits of a typed number once kept to `decimals` places:
// "0012.3400" with 2 decimals has 4.
int SignificantDigits(const QString &typed, int decimals);
// What a column keeps exactly (fmt::heldWhole), and how a message says it.
constexpr int kExactDigits = fmt::kExactDigits;
QString ExactDigitsRule();
// An import's refusal of a sheet cell whose number a box would not take
// (row 1-based as the sheet numbers it, column by its letters).
QString ImportedNumberRefusal(int row, const QString &column);
// The length of a text in characters as a reader counts them: one beyond
// the 65,536 of the first plane (two UTF-16 units) is one. A text box's
// limit and an import's are counted so.
int TextLength(QStringView text);
// An import's refusal of a sheet cell whose text is longer than the box its
// field is edited in takes (`length` characters, TextLength).
QString ImportedTextRefusal(int row, const QString &column, int length);
// Every number box of `form` that can be edited holds a number (or nothing);
// otherwise a message names the first that does not, it takes the focus
// and the answer is false. Saves ask this before reading the boxes.
bool NumberBoxesHoldNumbers(QWidget *form);

// Fills the list with the distinct non-empty values of table.column in the
// database's order, trimmed. Column and table are our own names. Returns
// false (list left empty) when the database cannot be read.
bool FillComboDistinct(QComboBox *list, const QString &column, const QString &table);
// Appends the item that adds a record ("新增仓库..."), greyed out and not to
// be chosen when the operator may not add one.
void AppendComboAddItem(QComboBox *list, const QString &text, bool offered, const QVariant &data = {});

// A box the window fills and nobody types into: off, on the tool-tip
// colour with its text as readable as a tool-tip's (or in `text`), the look
// of every such box, so that none looks as if it took typing.
void MakeDisplayBox(QLineEdit *box, QPalette::ColorRole text = QPalette::ToolTipText);
// The same look on a box that keeps its Tab stop and can be selected and
// copied from, but takes no typing (a chosen file's path).
void MakeReadOnlyBox(QLineEdit *box, QPalette::ColorRole text = QPalette::ToolTipText);

// Shows a stored text whole, even when it is longer than the box takes
// (a name another program stored): the box then holds that length, so a save
// stores what it shows, and typing still makes it no longer than the box's
// own limit or the stored text. A shorter text gives the box its own limit back.
void SetStoredText(QLineEdit *box, const QString &text);

// The widest text a box of numbers at `decimals` shows in `metrics`: a
// value of `digits` digits, its decimals counted (those held whole,
// fmt::heldWhole, by default), in the number format with its sign, no
// longer than `limit` characters (0: no limit).
QString WidestNumber(const QFontMetrics &metrics, int decimals, int limit = 0, int digits = kExactDigits);
// The box is wide enough for WidestNumber in its font, and stays so when its
// font changes: every value it takes or is given is shown whole. A number
// box is made so when it is attached; a box that only shows numbers (a
// total) is given this, and one more digit where it shows the sum or the
// difference of other boxes.
void FitNumbers(QLineEdit *box, int decimals, int digits = kExactDigits);
// The same at the decimals of amounts or quantities of the login.
void FitAmounts(QLineEdit *box, int digits = kExactDigits);
void FitQuantities(QLineEdit *box);
// The widest text a box fitted so shows in its font now; "" for another box.
QString WidestNumberOf(const QLineEdit *box);

// A box that takes a number as typed (no format on leaving): the same key
// filter and validator as number boxes, judging the typed digits only.
void FilterNumbers(QLineEdit *box);
// Whether the box takes numbers only (a number box or one filtered above).
bool IsNumberBox(const QLineEdit *box);
// While a number box tells of a change it refused (QLineEdit::inputRejected),
// the text the change would have left when it was refused for being no
// number (a pasted word, a digit typed before the sign); null otherwise.
QString RefusedNoNumber(const QLineEdit *box);
// The window says the refusal the box has just told of in its own words
// (a line amount's "请正确输入信息！"): the box's own message for it is
// not shown.
void TakeOverRefusal(QLineEdit *box);

class BoxValidator;


// Gives a box the behaviour above. With `decimals` >= 0 the box is a number
// box that reformats its text with that many decimals on leaving; pass -1 for
// a text box. The object is owned by the box; attaching again to the same
// box changes what it is. A number box takes a value only when its
// formatted text fits the box's length and the value is held whole at the
// box's decimals (fmt::heldWhole); a value refused for its size is said so
// in a message.
class InputBehaviour : public QObject {
    Q_OBJECT
public:
    enum { TextBox = -1 };
    static InputBehaviour *attach(QLineEdit *box, int decimals = TextBox);
    // A number box with the decimals of amounts or quantities of the login.
    static InputBehaviour *attachAmount(QLineEdit *box);
    static InputBehaviour *attachQuantity(QLineEdit *box);
    bool isNumberBox() const { return decimals_ >= 0; }
    // The decimals a number box shows (TextBox for a text box).
    int decimals() const { return decimals_; }
    // A text box that takes only what `rule` takes as well; its length is
    // still told as for any text box. Made a number box, it forgets the rule.
    void judgeAlsoBy(QValidator *rule);
    // Taking the focus selects nothing: the caret stays where the text the
    // window writes then puts it (a box that shows a code while it is edited).
    void selectNothingOnFocus() { selectOnFocus_ = false; }
    // Whether Enter moves on to the next field (on); off, the key is taken
    // and does nothing, as in a dialog whose fields Enter does not walk.
    void setEnterMovesOn(bool on) { enterMovesOn_ = on; }
    // A box with no focus handling of its own: taking the focus neither
    // turns it cyan nor selects its text. It still judges what goes in.
    void keepLookOnFocus()
    {
        highlightOnFocus_ = false;
        selectOnFocus_ = false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    InputBehaviour(QLineEdit *box, int decimals);
    void setDecimals(int decimals);
    void onRejected();
    QLineEdit *box_;
    int decimals_;
    int ownLimit_ = 0;
    bool enterMovesOn_ = true;
    // What the last key, paste or input method meant to put in.
    QString lastTyped_;
    BoxValidator *validator_ = nullptr;
    bool selectOnFocus_ = true;
    bool highlightOnFocus_ = true;
};

} // namespace glmk

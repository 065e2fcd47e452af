#include "shared/input/InputHelpers.h"

#include "shared/Format.h"
#include "shared/OutsideText.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fit.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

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
// Set while the window gives a number box its text (SetGivenText).
const char *const kGivingText = "jxcGivingText";
const char *const kStoredText = "jxcStoredText";
// A text box's length counts UTF-16 units, two for a character beyond the
// first plane: a box that takes such characters has its length raised, and
// remembers its limit in characters and the length it was raised to (the
// window setting a length of its own since ends it).
const char *const kCharacterLimit = "jxcCharacterLimit";
const char *const kRaisedLength = "jxcRaisedLength";

// The most characters a text box takes.
int characterLimit(const QLineEdit *box)
{
    const QVariant raised = box->property(kRaisedLength);
    if (raised.isValid() && raised.toInt() == box->maxLength())
        return box->property(kCharacterLimit).toInt();
    return box->maxLength();
}
} // namespace

int TextLength(QStringView text)
{
    int pairs = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate()) {
            ++pairs;
            ++i;
        }
    return int(text.size()) - pairs;
}

namespace {
void giveDisplayLook(QLineEdit *box, QPalette::ColorRole text)
{
    QPalette p = box->palette();
    const QColor base = p.color(QPalette::Active, QPalette::ToolTipBase), ink = p.color(QPalette::Active, text);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::Text, ink);
    }
    box->setPalette(p);
}
} // namespace

void MakeDisplayBox(QLineEdit *box, QPalette::ColorRole text)
{
    box->setEnabled(false);
    giveDisplayLook(box, text);
}

void MakeReadOnlyBox(QLineEdit *box, QPalette::ColorRole text)
{
    box->setReadOnly(true);
    giveDisplayLook(box, text);
}

void SetStoredText(QLineEdit *box, const QString &text)
{
    if (!box->property(kOwnLimit).isValid())
        box->setProperty(kOwnLimit, characterLimit(box));
    const int length = std::max(box->property(kOwnLimit).toInt(), int(text.size()));
    // The text goes in whole, and the text it replaces is never cut on the
    // way: a box that follows its changes (a look-up) sees one change.
    if (length > box->maxLength())
        box->setMaxLength(length);
    box->setText(text);
    box->setMaxLength(length);
    box->setProperty(kStoredText, text);
}

void SetGivenText(QLineEdit *box, const QString &text)
{
    box->setProperty(kGivingText, true);
    box->setText(text);
    box->setProperty(kGivingText, QVariant());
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

QString WithoutControlCharacters(const QString &text, bool multiLine)
{
    auto control = [multiLine](QChar c) {
        if (multiLine && (c == u'\t' || c == u'\n' || c == u'\r'))
            return false;
        return c.category() == QChar::Other_Control;
    };
    if (std::none_of(text.cbegin(), text.cend(), control))
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!control(c))
            out += c;
    return out;
}

int SignificantDigits(const QString &typed, int decimals)
{
    QString digits;
    bool point = false;
    int fraction = 0;
    for (const QChar c : typed) {
        if (c == u'.')
            point = true;
        else if (c.isDigit() && (!point || fraction++ < decimals))
            digits += c;
    }
    qsizetype first = 0, last = digits.size();
    while (first < last && digits[first] == u'0')
        ++first;
    while (last > first && digits[last - 1] == u'0')
        --last;
    return int(last - first);
}

QString WidestNumber(const QFontMetrics &metrics, int decimals, int limit, int digits)
{
    decimals = std::clamp(decimals, 0, digits);
    QChar digit = u'0';
    for (char16_t c = u'1'; c <= u'9'; ++c)
        if (metrics.horizontalAdvance(QChar(c)) > metrics.horizontalAdvance(digit))
            digit = QChar(c);
    // Fewer integer digits can be wider where the limit leaves out the sign.
    QString widest;
    int widestAdvance = -1;
    for (int whole = 1; whole <= std::max(1, digits - decimals); ++whole) {
        QString grouped;
        for (int i = 0; i < whole; ++i) {
            grouped += digit;
            const int left = whole - i - 1;
            if (left > 0 && left % 3 == 0)
                grouped += QLatin1Char(',');
        }
        const QString unsignedText = grouped + QLatin1Char('.') + QString(decimals, digit);
        for (const QString &text : {QLatin1Char('-') + unsignedText, unsignedText}) {
            if (limit > 0 && text.size() > limit)
                continue;
            if (const int advance = metrics.horizontalAdvance(text); advance > widestAdvance) {
                widest = text;
                widestAdvance = advance;
            }
        }
    }
    return widest;
}

namespace {
const char *const kFittedDecimals = "jxcFittedDecimals";
const char *const kFittedLimit = "jxcFittedLimit";
const char *const kFittedDigits = "jxcFittedDigits";
const char *const kWidthKept = "jxcNumberWidthKept";

void fitToWidestNumber(QLineEdit *box)
{
    ui::fitText(box, WidestNumberOf(box));
}

// Keeps a box of numbers wide enough when its font or style changes.
class NumberWidthKeeper : public QObject
{
public:
    explicit NumberWidthKeeper(QLineEdit *box) : QObject(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            fitToWidestNumber(static_cast<QLineEdit *>(watched));
        return false;
    }
};

void fitNumbersWithin(QLineEdit *box, int decimals, int limit, int digits = kExactDigits)
{
    box->setProperty(kFittedDecimals, decimals);
    box->setProperty(kFittedLimit, limit);
    box->setProperty(kFittedDigits, digits);
    // The keeper has no meta-object of its own to be found by, so the box
    // carries a mark of it.
    if (!box->property(kWidthKept).toBool()) {
        box->setProperty(kWidthKept, true);
        new NumberWidthKeeper(box);
    }
    fitToWidestNumber(box);
}
} // namespace

void FitNumbers(QLineEdit *box, int decimals, int digits)
{
    fitNumbersWithin(box, decimals, box->maxLength() < 32767 ? box->maxLength() : 0, digits);
}

void FitAmounts(QLineEdit *box, int digits)
{
    FitNumbers(box, loginState().AmountDecimals, digits);
}

void FitQuantities(QLineEdit *box)
{
    FitNumbers(box, loginState().QuantityDecimals);
}

QString WidestNumberOf(const QLineEdit *box)
{
    const QVariant decimals = box->property(kFittedDecimals);
    if (!decimals.isValid())
        return {};
    return WidestNumber(box->fontMetrics(), decimals.toInt(), box->property(kFittedLimit).toInt(),
                        box->property(kFittedDigits).toInt());
}

// Says that a box refused what was entered, once the change is over. Qt
// tells of a refusal in the middle of the change, while the box still holds
// the refused text: a message box shown there would take the focus from it,
// the box would format that text on leaving, and Qt's undo would then run
// over the formatted text. Refusals until the message shows make one message.
static const char *const kRefusalText = "jxcRefusalText";

static void tellRefused(QLineEdit *box, const QString &text)
{
    static const char *const pending = "jxcRefusalPending";
    if (box->property(pending).toBool())
        return;
    box->setProperty(pending, true);
    box->setProperty(kRefusalText, text);
    QTimer::singleShot(0, box, [box] {
        // The window may have said it in its own words meanwhile.
        const QString said = box->property(kRefusalText).toString();
        box->setProperty(pending, false);
        box->setProperty(kRefusalText, QVariant());
        if (!said.isEmpty())
            ui::warn(box->window(), said);
    });
}

void TakeOverRefusal(QLineEdit *box)
{
    if (box->property(kRefusalText).isValid())
        box->setProperty(kRefusalText, QString());
}

// Whether the last text that entered the box (or tried to) came by a paste
// (the Paste keys, the box's menu, a middle click, a drop) rather than by a
// key or an input method: a number box turns a typed letter away without
// a word, but says so of a pasted text it cannot take.
static const char *const kLastEntryPasted = "jxcLastEntryPasted";

static void noteEntry(QLineEdit *box, const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *ke = static_cast<const QKeyEvent *>(event);
        if (ke->matches(QKeySequence::Paste))
            box->setProperty(kLastEntryPasted, true);
        else if (!ke->text().isEmpty())
            box->setProperty(kLastEntryPasted, false);
        break;
    }
    case QEvent::InputMethod:
        box->setProperty(kLastEntryPasted, false);
        break;
    case QEvent::ContextMenu:
    case QEvent::Drop:
        box->setProperty(kLastEntryPasted, true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (static_cast<const QMouseEvent *>(event)->button() == Qt::MiddleButton)
            box->setProperty(kLastEntryPasted, true);
        break;
    default:
        break;
    }
}

static QString pastedNoNumberRefusal(const QString &pasted)
{
    return QStringLiteral("粘贴后不是数字，没有输入：“%1”。").arg(pasted.trimmed().left(40));
}

// What a refused paste put in: the text the clipboard (or the selection a
// middle click pastes) holds where the refused text holds it, else the
// refused text itself (a drop).
static QString pastedText(const QString &refused)
{
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        const QString clip = QGuiApplication::clipboard()->text(mode);
        if (!clip.isEmpty() && refused.contains(clip))
            return clip;
    }
    return refused;
}

static QString numberRefusal()
{
    return QStringLiteral("数值太大或位数太多，没有输入：%1，并且要能在框中完整显示。").arg(ExactDigitsRule());
}

static QString wholeRefusal(const std::pair<qint64, qint64> &range)
{
    return QStringLiteral("不是整数或超出范围，没有输入：此处只能输入%1到%2之间的整数。").arg(range.first).arg(range.second);
}

static QString textRefusal(const QLineEdit *box)
{
    return QStringLiteral("文字太长，没有输入：此处最多%1个字。").arg(characterLimit(box));
}

static QString commaRefusal(const QString &pasted)
{
    return QStringLiteral("粘贴的“%1”中逗号的位置不对，没有输入：逗号只能是千位分隔符（如1,234.50），小数点请用“.”。")
        .arg(pasted.trimmed().left(40));
}

// Whether the commas of a pasted figure stand where thousands separators
// stand. Pasted 1,5 meant as 1.5 must not become 15, while a figure copied
// from a list of this system (1,234.50) reads as the figure it shows.
static bool commasSeparateThousands(const QString &pasted)
{
    static const QRegularExpression grouped(QStringLiteral("^-?[0-9]{1,3}(,[0-9]{3})+(\\.[0-9]*)?$"));
    return grouped.match(pasted.trimmed()).hasMatch();
}

// One judge of everything that enters a box. A number box takes the start
// of a number (a sign, digits with thousands commas, one point) no longer
// than the box and whose value, rounded to the box's decimals, is held
// whole; what it refuses does not enter at all, so a pasted text is never
// cut to fit. A text box takes anything but control characters, which it
// drops, and refuses whole what its length would cut; a rule of its own,
// when it has one, then judges the rest.
class BoxValidator : public QValidator
{
public:
    // A number taken as typed, never formatted.
    static constexpr int kAsTyped = 1000;
    enum class Refusal { None, Shape, Size, Commas };
    BoxValidator(QObject *parent, int decimals, int limit) : QValidator(parent), decimals_(decimals), limit_(limit) {}
    // A box of whole numbers as typed: only those from `least` to `most`.
    void takeWholeOnly(qint64 least, qint64 most) { whole_ = {least, most}; }
    const std::optional<std::pair<qint64, qint64>> &wholeRange() const { return whole_; }
    // A number box tells a paste from editing by what the box held just
    // before the change: a paste puts the clipboard's text over the
    // selection (or at the caret), whichever way it was asked for (keys,
    // the box's menu, QLineEdit::insert of the clipboard's text).
    void watch(QLineEdit *box)
    {
        box_ = box;
        watched_ = box;
        remember();
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this] { remember(); });
        connect(box, &QLineEdit::cursorPositionChanged, this, [this] { remember(); });
        connect(box, &QLineEdit::selectionChanged, this, [this] { remember(); });
    }
    // A change the box's length cut to `cut`: where it went (the selection
    // it replaced) and the whole text it meant, when what it put in is the
    // start of `meant` (the key's, paste's or input method's text).
    struct Change {
        int start = 0, length = 0;
        QString whole; // empty: not known
    };
    Change wholeChange(const QString &cut, const QString &meant) const
    {
        if (!box_)
            return {};
        const qsizetype inserted = cut.size() - (before_.size() - beforeLength_);
        if (inserted < 0 || meant.size() <= inserted || !meant.startsWith(QStringView(cut).mid(beforeStart_, inserted)))
            return {};
        QString whole = before_;
        whole.replace(beforeStart_, beforeLength_, meant);
        return {beforeStart_, beforeLength_, whole};
    }
    // The pasted text of the last refusal for its commas.
    const QString &refusedPaste() const { return refusedPaste_; }
    // What the last judgement refused for being no number; null otherwise.
    const QString &refusedNoNumber() const { return refusedNoNumber_; }
    bool takesNumbers() const { return decimals_ >= 0; }
    // Why the last judgement refused, asked once (Qt says so right after it).
    Refusal takeRefusal()
    {
        const Refusal r = refusal_;
        refusal_ = Refusal::None;
        return r;
    }
    // The box's length cut what entered, leaving `text`: the change that
    // follows is refused whole.
    void refuseCut(const QString &text, bool told = true)
    {
        cut_ = text;
        cutPending_ = true;
        cutTold_ = told;
        // Gone by the next event: a later change to the same text is the user's.
        QTimer::singleShot(0, this, [this] { cutPending_ = false; });
    }
    void setRule(QValidator *rule) { rule_ = rule; }
    void fixup(QString &input) const override
    {
        if (rule_)
            rule_->fixup(input);
    }

    State validate(QString &input, int &pos) const override
    {
        refusal_ = Refusal::None;
        refusedNoNumber_ = QString();
        if (decimals_ < 0) {
            if (cutPending_ && input == cut_) {
                cutPending_ = false;
                refusal_ = cutTold_ ? Refusal::Size : Refusal::Shape;
                return Invalid;
            }
            const QString clean = WithoutControlCharacters(input);
            if (clean.size() != input.size()) {
                pos = int(WithoutControlCharacters(input.left(pos)).size());
                input = clean;
            }
            // A box raised for characters beyond the first plane still takes
            // no more characters than its limit (a stored text aside).
            if (box_) {
                const int most = characterLimit(box_);
                if (most < box_->maxLength() &&
                    TextLength(input) > std::max(most, TextLength(box_->property(kStoredText).toString()))) {
                    refusal_ = Refusal::Size;
                    return Invalid;
                }
            }
            if (rule_) {
                // What the rule refuses simply does not enter, as a letter in a number box.
                const State s = rule_->validate(input, pos);
                if (s == Invalid)
                    refusal_ = Refusal::Shape;
                return s;
            }
            return Acceptable;
        }
        // A figure the window gives (a stored one past what may be typed) shows.
        if (box_ && box_->property(kGivingText).toBool()) {
            refusal_ = Refusal::None;
            return Acceptable;
        }
        // Typed on from where a figure was refused for its size, the box
        // still as the refusal left it: taken, the box would hold a figure
        // nobody typed (the sixteenth digit refused, a later 0 taken after
        // the fifteenth). The rest goes the way of the refused key until the
        // box is edited otherwise or loses the focus (to the message, for one).
        const qsizetype added = box_ ? input.size() - (before_.size() - beforeLength_) : 0;
        if (held_ && added > 0 && before_ == heldText_ && beforeStart_ == heldStart_ && beforeLength_ == heldLength_) {
            refusal_ = Refusal::Size;
            return Invalid;
        }
        // A pasted figure misread for its commas is said; other pasted
        // text that is no number simply does not enter, as a typed letter.
        static const QRegularExpression figure(QStringLiteral("^-?[0-9,]*(\\.[0-9,]*)?$"));
        const QString clip = pasted(input, pos);
        if (clip.contains(QLatin1Char(',')) && !commasSeparateThousands(clip) &&
            figure.match(clip.trimmed()).hasMatch()) {
            refusedPaste_ = clip;
            refusal_ = Refusal::Commas;
            return Invalid;
        }
        refusal_ = Refusal::Shape;
        // Thousands commas, as the box's own format writes them, follow a
        // digit. The text ends where the pattern does (not before a last
        // line break, as "$" allows).
        static const QRegularExpression shape(QStringLiteral("^-?([0-9][0-9,]*)?(\\.[0-9]*)?\\z"));
        bool ok = shape.match(input).hasMatch();
        const double v = ok ? fmt::numberInOutsideText(input, &ok) : 0;
        if (!ok) {
            refusedNoNumber_ = input;
            return Invalid;
        }
        bool fits = limit_ <= 0 || input.size() <= limit_;
        if (decimals_ != kAsTyped) {
            // What the box shows on leaving is the value rounded to its
            // decimals: that must be held whole and fit the box too.
            fits = fits && fmt::heldWhole(v, decimals_) &&
                   (limit_ <= 0 || fmt::number(v, decimals_).size() <= limit_);
        } else {
            fits = fits && SignificantDigits(input, decimals_) <= fmt::kExactDigits;
            // "12." is twelve days; 12.5 no count of them.
            if (whole_)
                fits = fits && v == std::floor(v) && v >= double(whole_->first) && v <= double(whole_->second);
        }
        if (!fits) {
            refusal_ = Refusal::Size;
            // A refused paste leaves the box as it was: what is typed next
            // starts afresh.
            if (added > 0 && !box_->property(kLastEntryPasted).toBool()) {
                held_ = true;
                heldText_ = before_;
                heldStart_ = beforeStart_;
                heldLength_ = beforeLength_;
            }
            return Invalid;
        }
        refusal_ = Refusal::None;
        return Acceptable;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == watched_ && event->type() == QEvent::FocusOut)
            held_ = false;
        return false;
    }

private:
    void remember()
    {
        before_ = box_->text();
        beforeStart_ = box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
        beforeLength_ = box_->hasSelectedText() ? int(box_->selectedText().size()) : 0;
        if (before_ != heldText_ || beforeStart_ != heldStart_ || beforeLength_ != heldLength_)
            held_ = false;
    }
    // The text the change to `input` (caret at `pos`) pasted, or "" when it
    // is no paste. Only a change putting in a comma asks the clipboard: no
    // key types one.
    QString pasted(const QString &input, int pos) const
    {
        if (!box_)
            return {};
        const qsizetype added = input.size() - (before_.size() - beforeLength_);
        if (added <= 0 || pos != beforeStart_ + added ||
            !QStringView(input).mid(beforeStart_, added).contains(QLatin1Char(',')))
            return {};
        QString expected = before_;
        const QString clip = QGuiApplication::clipboard()->text();
        expected.replace(beforeStart_, beforeLength_, clip);
        return input == expected ? clip : QString();
    }

    int decimals_;
    int limit_;
    QPointer<QValidator> rule_;
    QPointer<QLineEdit> box_;
    // The box as the object its events come from, compared and never used:
    // a box being destroyed still sends its focus-out, when it is no line
    // edit any more (and `box_` may not be cast to one).
    const QObject *watched_ = nullptr;
    QString before_;
    int beforeStart_ = 0;
    int beforeLength_ = 0;
    mutable QString refusedPaste_;
    mutable QString refusedNoNumber_;
    mutable Refusal refusal_ = Refusal::None;
    std::optional<std::pair<qint64, qint64>> whole_;
    // Where the last refusal for size left the box (held_: still so).
    mutable bool held_ = false;
    mutable QString heldText_;
    mutable int heldStart_ = 0;
    mutable int heldLength_ = 0;
    QString cut_;
    mutable bool cutPending_ = false;
    bool cutTold_ = true;
};

QString RefusedNoNumber(const QLineEdit *box)
{
    const auto *v = dynamic_cast<const BoxValidator *>(box->validator());
    return v ? v->refusedNoNumber() : QString();
}

InputBehaviour::InputBehaviour(QLineEdit *box, int decimals) : QObject(box), box_(box), decimals_(TextBox)
{
    ownLimit_ = box->maxLength() < 32767 ? box->maxLength() : 0;
    box->installEventFilter(this);
    connect(box, &QLineEdit::inputRejected, this, &InputBehaviour::onRejected);
    setDecimals(decimals);
}

void InputBehaviour::setDecimals(int decimals)
{
    decimals_ = decimals;
    if (validator_ && box_->validator() == validator_)
        box_->setValidator(nullptr);
    delete validator_;
    validator_ = new BoxValidator(this, decimals, ownLimit_);
    validator_->watch(box_);
    // The validator holds a number box to its length, so that a longer
    // paste is refused whole instead of cut by the box.
    if (decimals >= 0)
        box_->setMaxLength(32767);
    else if (ownLimit_ > 0)
        box_->setMaxLength(ownLimit_);
    box_->setValidator(validator_);
    if (decimals >= 0)
        fitNumbersWithin(box_, decimals, ownLimit_);
    else
        box_->setProperty(kFittedDecimals, QVariant());
}

void InputBehaviour::judgeAlsoBy(QValidator *rule)
{
    if (!rule->parent())
        rule->setParent(this);
    validator_->setRule(rule);
}

void InputBehaviour::onRejected()
{
    // A box given another judge (FilterNumbers) hears from that one.
    if (!validator_ || box_->validator() != validator_)
        return;
    switch (validator_->takeRefusal()) {
    case BoxValidator::Refusal::Size:
        tellRefused(box_, validator_->takesNumbers() ? numberRefusal() : textRefusal(box_));
        break;
    case BoxValidator::Refusal::Commas:
        tellRefused(box_, commaRefusal(validator_->refusedPaste()));
        break;
    case BoxValidator::Refusal::Shape:
        // A typed letter in a number box simply does not enter; a pasted
        // text that is no number is refused with a word.
        if (validator_->takesNumbers() && box_->property(kLastEntryPasted).toBool() &&
            !validator_->refusedNoNumber().isNull())
            tellRefused(box_, pastedNoNumberRefusal(pastedText(validator_->refusedNoNumber())));
        break;
    case BoxValidator::Refusal::None:
        // Not the validator's refusal: the box's length cut what entered
        // (or took none of it). The judgement that follows refuses it whole.
        // The length counts UTF-16 units: what was meant goes in whole when
        // its characters, counted as a reader counts them, are no more than
        // the box takes, the box's length raised for them.
        if (!validator_->takesNumbers()) {
            const QString cut = box_->text();
            const BoxValidator::Change change = validator_->wholeChange(cut, lastTyped_);
            const int most = characterLimit(box_);
            if (change.whole.isEmpty() ||
                TextLength(change.whole) > std::max(most, TextLength(box_->property(kStoredText).toString()))) {
                validator_->refuseCut(cut);
                tellRefused(box_, textRefusal(box_));
                break;
            }
            // Made again once the box is long enough, as the user made it,
            // judged as any change is.
            validator_->refuseCut(cut, false);
            QTimer::singleShot(0, box_, [box = box_, change, meant = lastTyped_, most] {
                box->setMaxLength(std::max(int(change.whole.size()), std::min(2 * most, 32767)));
                box->setProperty(kCharacterLimit, most);
                box->setProperty(kRaisedLength, box->maxLength());
                box->setSelection(change.start, change.length);
                box->insert(meant);
            });
        }
        break;
    }
}

QString ExactDigitsRule()
{
    return fmt::exactDigitsRule();
}

QString NoNumberRefusal(const QString &text)
{
    return QStringLiteral("“%1”不是数字，请重新输入！").arg(text.left(40));
}

QString FigureTooLargeRefusal()
{
    return QStringLiteral("数值太大或位数太多：%1，请重新输入！").arg(ExactDigitsRule());
}

QString ImportedNumberRefusal(int row, const QString &column)
{
    return QStringLiteral("第%1行%2列的数值太大或位数太多：%3，请改正后再导入。")
        .arg(row)
        .arg(column.toUpper(), ExactDigitsRule());
}

QString ImportedTextRefusal(int row, const QString &column, int length)
{
    return QStringLiteral("第%1行%2列的文字太长：最多%3个字，请改正后再导入。").arg(row).arg(column.toUpper()).arg(length);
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

// A key typed into a number box that NumericKeyFilter turns away: a ","
// never enters by a key, so 1,5 typed for 1.5 cannot become 15. The filter
// judges the text as it stands, a selection the key would replace included:
// "." over a selected 1.5, or "-" over a selected -5, is turned away too.
// Ctrl with a letter types a control character (Ctrl+V 22), which the filter
// turns away like any but Backspace, Enter and Escape; a paste comes through
// the box's menu or Shift+Insert, and the validator judges it. Alt and keys
// that type nothing (arrows, Delete, Shift+Insert) go on.
static bool refusesNumberKey(const QLineEdit *box, const QKeyEvent *e)
{
    if (!IsNumberBox(box) || e->modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    int key = legacyKeyCode(e);
    if (e->modifiers() & Qt::ControlModifier)
        key = e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z ? e->key() - Qt::Key_A + 1 : -1;
    if (key < 0 || key == 127)
        return false;
    const int caret = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    return NumericKeyFilter(key, caret, box->text()) == 0;
}

// The box's own menu: the edit commands a number box takes. Qt writes each
// command's Ctrl key beside it (Ctrl+V, Ctrl+A...), which a number box turns
// away, so its menu names none of them; the commands themselves stay.
static void popUpNumberBoxMenu(QLineEdit *box, const QContextMenuEvent *e)
{
    QMenu *menu = box->createStandardContextMenu();
    for (QAction *a : menu->actions()) {
        const QString text = a->text();
        const qsizetype tab = text.indexOf(u'\t');
        if (tab < 0)
            continue;
        const QKeySequence keys = QKeySequence::fromString(text.mid(tab + 1), QKeySequence::NativeText);
        const QKeyCombination first = keys.isEmpty() ? QKeyCombination() : keys[0];
        if (first.keyboardModifiers() & Qt::ControlModifier && first.key() >= Qt::Key_A && first.key() <= Qt::Key_Z)
            a->setText(text.left(tab));
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

namespace {
const char *const kKeysGated = "jxcNumberKeysGated";

// The key filter of a box that takes numbers as typed and has no behaviour.
class NumberKeyGate : public QObject
{
public:
    explicit NumberKeyGate(QLineEdit *box) : QObject(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the events a box handles: a box being destroyed is a plain
        // widget by the time its last events come.
        const QEvent::Type type = event->type();
        if (type != QEvent::ContextMenu && type != QEvent::KeyPress && type != QEvent::InputMethod &&
            type != QEvent::Drop && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
            return false;
        auto *box = static_cast<QLineEdit *>(watched);
        noteEntry(box, event);
        if (type != QEvent::ContextMenu && type != QEvent::KeyPress)
            return false;
        if (type == QEvent::ContextMenu && IsNumberBox(box)) {
            popUpNumberBoxMenu(box, static_cast<QContextMenuEvent *>(event));
            return true;
        }
        return type == QEvent::KeyPress && refusesNumberKey(box, static_cast<QKeyEvent *>(event));
    }
};
} // namespace

static BoxValidator *filterNumbers(QLineEdit *box)
{
    auto *v = new BoxValidator(box, BoxValidator::kAsTyped, box->maxLength() < 32767 ? box->maxLength() : 0);
    box->setMaxLength(32767);
    box->setValidator(v);
    v->watch(box);
    // A box with the behaviour filters its keys there, by the validator it has.
    // The gate has no meta-object of its own to be found by: the box carries a mark of it.
    if (!box->findChild<InputBehaviour *>(QString(), Qt::FindDirectChildrenOnly) &&
        !box->property(kKeysGated).toBool()) {
        box->setProperty(kKeysGated, true);
        new NumberKeyGate(box);
    }
    QObject::connect(box, &QLineEdit::inputRejected, v, [box, v] {
        switch (v->takeRefusal()) {
        case BoxValidator::Refusal::Size:
            tellRefused(box, v->wholeRange() ? wholeRefusal(*v->wholeRange()) : numberRefusal());
            break;
        case BoxValidator::Refusal::Commas:
            tellRefused(box, commaRefusal(v->refusedPaste()));
            break;
        case BoxValidator::Refusal::Shape:
            if (box->property(kLastEntryPasted).toBool() && !v->refusedNoNumber().isNull())
                tellRefused(box, pastedNoNumberRefusal(pastedText(v->refusedNoNumber())));
            break;
        default:
            break;
        }
    });
    return v;
}

void FilterNumbers(QLineEdit *box)
{
    filterNumbers(box);
}

void FilterWholeNumbers(QLineEdit *box, qint64 least, qint64 most)
{
    filterNumbers(box)->takeWholeOnly(least, most);
}

bool IsNumberBox(const QLineEdit *box)
{
    const auto *v = dynamic_cast<const BoxValidator *>(box->validator());
    return v && v->takesNumbers();
}

bool NumberBoxesHoldNumbers(QWidget *form)
{
    for (QLineEdit *box : form->findChildren<QLineEdit *>()) {
        const auto *b = box->findChild<InputBehaviour *>(QString(), Qt::FindDirectChildrenOnly);
        if (!b || !b->isNumberBox() || !box->isEnabled() || box->isReadOnly())
            continue;
        bool ok = false;
        fmt::numberInOutsideText(box->text(), &ok);
        if (ok)
            continue;
        ui::warn(form, NoNumberRefusal(box->text()));
        box->setFocus();
        box->selectAll();
        return false;
    }
    return true;
}

InputBehaviour *InputBehaviour::attach(QLineEdit *box, int decimals)
{
    if (auto *b = box->findChild<InputBehaviour *>(QString(), Qt::FindDirectChildrenOnly)) {
        b->setDecimals(decimals);
        return b;
    }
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

bool InputBehaviour::eventFilter(QObject *watched, QEvent *event)
{
    // A box being destroyed still sends its focus-out, when it is no line
    // edit any more: nothing of it may be asked then.
    if (watched != box_ || !qobject_cast<QLineEdit *>(watched))
        return false;
    noteEntry(box_, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (highlightOnFocus_)
            HighlightOn(box_);
        // Focus back from a popup (the box's own menu) finds the user in the
        // middle of typing: the caret stays.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason)
            break;
        // Qt selects on Tab focus itself; a click would place the caret after us.
        QTimer::singleShot(0, box_, [b = box_, select = selectOnFocus_] {
            if (select)
                SelectAllText(b);
            else
                b->deselect();
        });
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
            const double v = fmt::numberInOutsideText(box_->text(), &ok);
            if (ok)
                box_->setText(fmt::number(v, decimals_));
        }
        break;
    case QEvent::ContextMenu:
        lastTyped_ = QGuiApplication::clipboard()->text();
        if (isNumberBox()) {
            popUpNumberBoxMenu(box_, static_cast<QContextMenuEvent *>(event));
            return true;
        }
        break;
    case QEvent::InputMethod:
        lastTyped_ = static_cast<QInputMethodEvent *>(event)->commitString();
        break;
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        lastTyped_ = ke->matches(QKeySequence::Paste) ? QGuiApplication::clipboard()->text() : ke->text();
        // Enter moves on; what a key types is the validator's to judge.
        const int key = legacyKeyCode(ke);
        if (key == 13 && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return enterMovesOn_ ? EnterToTab(key, box_) == 0 : true;
        return refusesNumberKey(box_, ke);
    }
    default:
        break;
    }
    return false;
}

} // namespace glmk

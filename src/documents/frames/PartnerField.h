#pragma once
// The partner field of a document window, written once: the partner box
// `txtdwmc` with its type-ahead list `VSFlexGrid2` of the partners in use of
// the window's partner type, and the ">" button beside it that opens the
// supplier, customer or partner picker. A choice or a pick keeps the
// partner's id as the box's tag. The window places the box and the button
// (row()), names where a click hides the list (closeOnClickBeside()), and
// asks check() before it saves.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <initializer_list>
#include <optional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui
{
class DropDownGrid;
}

namespace frames
{

class TypeAhead;

struct PartnerFieldSpec {
    int partnerType = 1; // wldwb.dwlx: 1 suppliers, 2 customers, 0 every partner
    // The list window whose layout captions the list's columns; empty: the
    // supplier or customer list by the partner type; for every partner
    // (type 0) captions that name a partner of either kind.
    QString captionForm = {};
    int codeWidth = 1600;
    // Typing after a choice forgets it until a partner is chosen again.
    bool retypingDropsChoice = false;
    // The type-ahead lists disabled partners too (the picker never does).
    bool offersDisabled = false;
    // The name of a partner taken from the list is looked up as typed (see
    // TypeAheadSpec::choiceLooksUp).
    bool choiceLooksUp = false;
    // A stored document's partner name is looked up as typed: the hidden
    // list then holds the partners matching it, the first current, and Enter
    // in the box takes that first one.
    bool storedLooksUp = false;
    // After the picker closes the next change of the box starts no look-up:
    // the picked name's write, or, when nothing was picked or the name stood
    // there already, the user's first change.
    bool pickerSkipsNextChange = false;
    // Enter in the box takes a row of the list only while the list is shown.
    bool enterNeedsShownList = false;
};

class PartnerField : public QObject
{
    Q_OBJECT
public:
    // Makes the box, the button named `buttonName` and the list, children of `window`.
    PartnerField(QWidget *window, const char *buttonName, PartnerFieldSpec spec);

    QLineEdit *const box;
    QPushButton *const button;
    ui::DropDownGrid *const list;

    // The box and its button side by side.
    QHBoxLayout *row() const;
    // The list's captions and widths; the window's load calls it.
    void setupHeader();
    // Replaces the list's rows by those of a statement returning id, pysz, dwbh, dwmc.
    void fill(const QString &sql, const QVariantList &params = {});
    void hide();
    // A click on the window's own background, or on one of `frames` where
    // none of its fields is drawn, hides the list; a click anywhere else
    // (a field, a label, another frame) leaves it.
    void closeOnClickBeside(std::initializer_list<QWidget *> frames);

    // The chosen partner's id as text ("" when none), and as a number.
    QString tag() const;
    std::optional<qint64> chosenId() const;
    // Shows a stored document's partner by its id; its name stays empty when
    // the partner is gone.
    void showStored(qint64 dwid);
    // Shows a partner without searching, as a choice.
    void show(const QString &name, qint64 dwid);
    // The picker button: a partner picked replaces the choice.
    void pick();
    // Before a save: a partner is chosen (`noPartner` otherwise) and still is
    // the one the box names, of the window's type (`wrongPartner` otherwise:
    // the box's name is emptied, its chosen id kept, and the focus goes to the
    // button): a name typed over the choice is never stored under it. Shows
    // the refusal.
    bool check(QWidget *owner, const QString &noPartner, const QString &wrongPartner);

private:
    PartnerFieldSpec spec_;
    TypeAhead *typeAhead_;
    QWidget *window_;
};

} // namespace frames

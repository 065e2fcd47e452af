#pragma once
// The text box with a list that drops down under it while the user types:
// the partner box of the document windows and the goods box of the line
// editors. Every change of the text lists the records whose name, code or
// pinyin initials contain it; Down in an empty box lists them all; Enter or
// a click takes the current row and keeps its id as the box's tag.
//
// A name written by the window itself (a choice, a picker, a stored
// document) goes through writeQuietly and starts no look-up, unless the
// window writes it as typed (writeLookedUp) to have it looked up. Either
// shows the name whole, as its record holds it, also one stored longer than
// a user may type: the name the box holds is then the record's own.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <initializer_list>

class QLineEdit;
class QWidget;

namespace ui
{
class DropDownGrid;
}

namespace frames
{

// Replaces the rows of a type-ahead list by those of a statement whose
// columns are the list's, in its order; the first row becomes current. The
// rows are kept as the statement's texts, and only those of the rows shown
// are made (a key that matches a whole catalogue lists it at the pace of
// its statement). A statement that fails leaves the list empty.
void fillList(ui::DropDownGrid *list, const QString &sql, const QVariantList &params = {});

// The pinyin, code and name captions of a list of partners of either kind,
// suppliers and customers alike.
QStringList anyPartnerCaptions();

// Closes `list` on a click on the window's own background or on one of
// `frames` where none of its fields is drawn, as a type-ahead box's window
// does; a click on a field, a label or another frame leaves the list.
void closeOnClickBeside(ui::DropDownGrid *list, QWidget *window, std::initializer_list<QWidget *> frames = {});

struct TypeAheadSpec {
    QString captionForm; // the list window whose layout captions the columns
    // Captions of the pinyin, code and name columns written by the window
    // itself; empty: those of captionForm's layout.
    QStringList captions = {};
    QString table;       // our own names, never typed text
    QString codeKey;
    QString nameKey;
    QString condition = {}; // always applies, e.g. "dwlx=1 AND tybz=0"; "" for none
    int pinyinWidth = 1400, codeWidth = 1600, nameWidth = 2450;
    // Typing after a choice forgets it, so the name shown and the id kept can
    // never belong to two records.
    bool retypingDropsChoice = false;
    // A name taken from the list is written as if typed: its look-up leaves
    // the records matching the whole name in the hidden list, the first one
    // current, so Enter in the box afterwards takes that first one.
    bool choiceLooksUp = false;
};

class TypeAhead : public QObject
{
    Q_OBJECT
public:
    TypeAhead(QLineEdit *box, ui::DropDownGrid *list, TypeAheadSpec spec, QObject *parent);

    // Header captions from the list window's layout, widths and alignments.
    void setupHeader();
    // Replaces the rows by those of a statement returning id, pysz and the
    // code and name columns; the first row becomes current.
    void fill(const QString &sql, const QVariantList &params = {});
    void writeQuietly(const QString &text);
    void writeLookedUp(const QString &name);
    // The next change of the box's text starts no look-up, whoever makes it
    // (a quiet write counts as that change).
    void skipNextChange() { skipNext_ = true; }
    void hide();
    // The statement a change of the box's text to `text` lists the rows of
    // (its pattern the one parameter); an empty sql where the text lists
    // nothing and closes the list.
    struct Listing {
        QString sql;
        QVariantList params;
    };
    Listing listingFor(const QString &text) const;
    // The statement Down in an empty box lists the rows of.
    Listing listingOfAll() const { return {select(), {}}; }

    // The chosen record's id as text ("" when none) and code.
    QString tag;
    QString chosenCode;

signals:
    // A row of the list was taken (tag and chosenCode are set).
    void chosen(qint64 id);

private:
    void textChanged(const QString &text);
    void picked(int row);
    void listAll();
    QString select() const;

    QLineEdit *box_;
    ui::DropDownGrid *list_;
    TypeAheadSpec spec_;
    bool quiet_ = false;
    bool skipNext_ = false;
};

} // namespace frames

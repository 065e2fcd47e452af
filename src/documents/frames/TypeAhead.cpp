/*
 * Runs a text box with a drop-down list of matching records. A change of the text becomes a LIKE
 * statement whose rows refill the list; taking a row writes its name into the box, keeps its id
 * and code, and emits chosen. Two flags, quiet_ and skipNext_, decide whether a change of the text
 * counts as typing, so writes by the window can pass without a look-up. The list's columns are
 * fixed as id, pinyin, code and name, and the statements, captions and picked() all depend on that
 * order.
 */
#include "documents/frames/TypeAhead.h"

#include "platform/db/Database.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/TextQuery.h"
#include "shared/grid/GridLayout.h"
#include "shared/input/InputHelpers.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace frames
{

namespace
{
// The rows a statement listed, column for column from grid column 0 on.
class ListedRows final : public ui::CellSource
{
public:
    // rows_ is declared before cols_ and so is already filled when its column count is read. The
    // smaller count wins: five statement columns in a grid of four provide columns 0 to 3.
    ListedRows(db::TextRows rows, int gridCols) : rows_(std::move(rows)), cols_(std::min(gridCols, rows_.columnCount())) {}
    int rowCount() const override { return rows_.rowCount(); }
    bool provides(int col) const override { return col >= 0 && col < cols_; }
    QString text(int row, int col) const override { return rows_.text(row, col); }

private:
    db::TextRows rows_;
    int cols_;
};
} // namespace

TypeAhead::TypeAhead(QLineEdit *box, ui::DropDownGrid *list, TypeAheadSpec spec, QObject *parent)
    : QObject(parent), box_(box), list_(list), spec_(std::move(spec))
{
    list_->attach(box_);
    list_->hide();
    connect(box_, &QLineEdit::textChanged, this, &TypeAhead::textChanged);
    connect(list_, &ui::DropDownGrid::picked, this, &TypeAhead::picked);
    // Down acts only in an empty box; with text in it, the rows of the last look-up stay.
    connect(list_, &ui::DropDownGrid::downInBox, this, [this] {
        if (box_->text().trimmed().isEmpty())
            listAll();
    });
}

void fillList(ui::DropDownGrid *list, const QString &sql, const QVariantList &params)
{
    // Redrawing is off while the rows are exchanged. Cutting to one row keeps the captions, and a
    // failed or empty result leaves it at that, with no row to select.
    list->setRedraw(false);
    list->setRows(1);
    if (auto rows = glmk::QueryTexts(sql, params); rows && rows->rowCount() > 0) {
        list->appendRows(std::make_shared<const ListedRows>(std::move(*rows), list->cols()));
        list->select(1, 0);
    }
    list->setRedraw(true);
}

namespace
{
// Watches presses on the window and the given frames and belongs to the window. The list is held
// by a guarded pointer since it may be destroyed first. The filter returns false throughout, so
// the click still reaches its target.
class ClickBeside final : public QObject
{
public:
    ClickBeside(ui::DropDownGrid *list, QWidget *window, std::initializer_list<QWidget *> frames)
        : QObject(window), list_(list), window_(window), frames_(frames)
    {
        window->installEventFilter(this);
        for (QWidget *f : frames_)
            f->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress || !list_ || !list_->isVisible())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (w != window_ && !frames_.contains(w))
            return false;
        // A click a child passed on reaches here too: what lies under it decides.
        const QPoint at = w->mapTo(window_, static_cast<QMouseEvent *>(event)->position().toPoint());
        QWidget *under = window_->childAt(at);
        // A disabled box takes no click: its frame (or the window) does.
        while (under && !under->isEnabled() && under != window_)
            under = under->parentWidget() == window_ ? nullptr : under->parentWidget();
        if (!under || frames_.contains(under))
            list_->closeUp();
        return false;
    }

private:
    QPointer<ui::DropDownGrid> list_;
    QWidget *window_;
    QList<QWidget *> frames_;
};
} // namespace

void closeOnClickBeside(ui::DropDownGrid *list, QWidget *window, std::initializer_list<QWidget *> frames)
{
    // No pointer is kept: the filter's parent is the window, which deletes it.
    new ClickBeside(list, window, frames);
}

QStringList anyPartnerCaptions()
{
    return {QStringLiteral("拼音首字"), QStringLiteral("单位编号"), QStringLiteral("单位名称")};
}

void TypeAhead::setupHeader()
{
    glmk::InitGrid(list_, 1, 4);
    list_->setTextMatrix(0, 0, QStringLiteral("id"));
    const QString keys[3] = {QStringLiteral("pysz"), spec_.codeKey, spec_.nameKey};
    if (!spec_.captions.isEmpty()) {
        for (int i = 0; i < 3 && i < spec_.captions.size(); ++i)
            list_->setTextMatrix(0, i + 1, spec_.captions.at(i));
    } else if (auto r = glmk::ExecSql(
                   QStringLiteral("SELECT ColsSign, ColName FROM GridSet WHERE FormName=? AND GridName=?"),
                   {spec_.captionForm, QStringLiteral("VSFlexGrid1")});
               r.ok()) {
        for (int i = 0; i < 3; ++i) {
            // Back to the first record for each key, so the layout's columns may be stored in any
            // order. A key not found leaves its caption unset.
            r->moveFirst();
            if (r->find(QStringLiteral("ColsSign"), keys[i]))
                list_->setTextMatrix(0, i + 1, r->text(QStringLiteral("ColName")));
        }
    }
    const int widths[4] = {0, spec_.pinyinWidth, spec_.codeWidth, spec_.nameWidth};
    // The id column is hidden but must exist, as picked() reads the id from it.
    for (int c = 0; c < 4; ++c) {
        list_->setColWidth(c, widths[c]);
        list_->setColHidden(c, c == 0);
        list_->setFixedAlignment(c, ui::Align::Center);
        list_->setColAlignment(c, c == 0 ? ui::Align::Center : ui::Align::Left);
        list_->setColKey(c, c == 0 ? QStringLiteral("id") : keys[c - 1]);
    }
}

QString TypeAhead::select() const
{
    QString sql = QStringLiteral("SELECT id, pysz, %1, %2 FROM %3").arg(spec_.codeKey, spec_.nameKey, spec_.table);
    if (!spec_.condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + spec_.condition;
    return sql;
}

void TypeAhead::fill(const QString &sql, const QVariantList &params)
{
    fillList(list_, sql, params);
}

// Typing "ab" gives the one pattern "%ab%", which ?1 uses for name, code and pinyin alike. The
// brackets matter: AND binds tighter than OR, so without them a condition such as "dwlx=1" would
// restrict the name match alone.
TypeAhead::Listing TypeAhead::listingFor(const QString &text) const
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const QString pattern = QLatin1Char('%') + db::escapeLike(t) + QLatin1Char('%');
    QString sql = select() + (spec_.condition.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "));
    sql += QStringLiteral("(%1 LIKE ?1 ESCAPE '\\' OR %2 LIKE ?1 ESCAPE '\\' OR pysz LIKE ?1 ESCAPE '\\')")
               .arg(spec_.nameKey, spec_.codeKey);
    return {sql, {pattern}};
}

// quiet_ is tested first, so a quiet write returns before a pending skip is looked at;
// writeQuietly disarms that itself. Both early returns also leave tag and chosenCode as they are.
void TypeAhead::textChanged(const QString &text)
{
    if (quiet_)
        return;
    if (skipNext_) {
        skipNext_ = false;
        return;
    }
    if (spec_.retypingDropsChoice) {
        tag.clear();
        chosenCode.clear();
    }
    const Listing listing = listingFor(text);
    if (listing.sql.isEmpty()) {
        list_->closeUp();
        return;
    }
    // A text that matches nothing leaves the list open with its captions only; just an empty or
    // blank text closes it.
    list_->dropDown();
    fill(listing.sql, listing.params);
}

void TypeAhead::listAll()
{
    list_->dropDown();
    fill(select());
}

// The three cells are copied first because writeLookedUp can refill the list, after which the row
// number may mean another record. That look-up may also clear tag and chosenCode, so both are set
// after the write and before chosen is emitted.
void TypeAhead::picked(int row)
{
    const QString id = list_->textMatrix(row, 0);
    const QString code = list_->textMatrix(row, 2);
    const QString name = list_->textMatrix(row, 3);
    if (spec_.choiceLooksUp)
        writeLookedUp(name);
    else
        writeQuietly(name);
    chosenCode = code;
    tag = id;
    // The window moves the focus on first (a goods to its quantity): a list
    // that had the focus gives it back to the box only where none did.
    emit chosen(id.toLongLong());
    list_->closeUp();
}

// The box signals its change during the write itself, so the flag need only be up around that one
// call.
void TypeAhead::writeQuietly(const QString &text)
{
    quiet_ = true;
    glmk::SetStoredText(box_, text);
    quiet_ = false;
    // The window's own write is the change a skipped one waited for.
    skipNext_ = false;
}

// With quiet_ down, the change runs through textChanged like typing: it may open the list and drop
// the choice. Callers therefore set the tag and close the list afterwards.
void TypeAhead::writeLookedUp(const QString &name)
{
    glmk::SetStoredText(box_, name);
}

void TypeAhead::hide()
{
    list_->closeUp();
}

} // namespace frames

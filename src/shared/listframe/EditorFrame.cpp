/*
 * Builds a modal dialog for adding or editing one table row from an EditorConfig and writes the
 * row back. The constructor makes the boxes and indexes them by column, and the later steps reach
 * them through box(). showFromList or showNewAdd sets the mode and record id before the dialog
 * appears; the first show then proposes a code or loads the record. On OK, cmdqd_Click checks for
 * empty boxes, save does the database checks and the write in one transaction, and the Outcome it
 * returns decides between a message, another entry and closing.
 */
#include "shared/listframe/EditorFrame.h"
#include "platform/ui/Fit.h"
#include "platform/ui/TabOrder.h"
#include "shared/listframe/EditorSteps.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/Pinyin.h"
#include "shared/Printset.h"
#include "shared/input/InputHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace listframe
{

// What save hands back instead of showing messages itself. Refused carries a notice and perhaps
// the column to focus, Failed carries the database's message, and Added and Edited carry the row's
// id.
struct EditorFrame::Outcome {
    enum Kind { Refused, Failed, Added, Edited };
    Kind kind = Refused;
    QString notice;
    QString focusColumn;
    qint64 id = 0;
};

// Table and column names are pasted into the SQL text, since a placeholder can carry only a value.
// The throw is a db::Error so that save reports a bad name through the same catch as a failed
// statement.
static void requireIdentifier(const QString &name)
{
    if (!db::isIdentifier(name))
        throw db::Error(1, QStringLiteral("not a table or column name: ") + name);
}

EditorFrame::EditorFrame(EditorConfig config, QWidget *parent) : QDialog(parent), config_(std::move(config))
{
    setWindowTitle(config_.caption);
    buildControls();
}

EditorFrame::~EditorFrame() = default;

void EditorFrame::buildControls()
{
    auto *frame = new QGroupBox(this);
    auto *grid = new QGridLayout(frame);
    int r = 0;
    // Each item takes three grid columns: label, box, star. In a row of two fields the first uses
    // 0 to 2 and the second 3 to 5; a lone field has its label in 0, its box in 1 to 5 and its
    // star in 6.
    for (const QStringList &row : config_.rows) {
        int c = 0;
        for (const QString &item : row) {
            if (!config_.flagBox.isEmpty() && item == config_.flagBox) {
                flagBox = new QCheckBox(config_.flagCaption, frame);
                flagBox->setObjectName(item);
                grid->addWidget(flagBox, r, c, 1, 3);
                c += 3;
                continue;
            }
            const auto field = std::find_if(config_.fields.begin(), config_.fields.end(),
                                            [&](const EditorField &f) { return f.column == item; });
            // An item that names no field is passed over without advancing c, so it leaves no gap
            // in the row.
            if (field == config_.fields.end())
                continue;
            auto *lbl = new QLabel(field->caption, frame);
            lbl->setObjectName(QStringLiteral("lbl") + item);
            auto *box = new QLineEdit(frame);
            // The "txt" prefix is relied on elsewhere: moveByArrow cuts off three characters to
            // get the column back, and the tab chain and focusFirst find the boxes by it.
            box->setObjectName(QStringLiteral("txt") + item);
            if (field->maxLength > 0)
                box->setMaxLength(field->maxLength);
            // A name of eight characters shows whole.
            ui::fitText(box, QString(8, QChar(0x6C49)));
            glmk::InputBehaviour::attach(box);
            // Qt asks the filter installed last first, so the arrow moves are tried ahead of any
            // filter attached to the box before this line.
            box->installEventFilter(this);
            labels_[item] = lbl;
            boxes_[item] = box;
            grid->addWidget(lbl, r, c);
            // A single field on its row takes the whole width.
            const int span = row.size() == 1 ? 5 : 1;
            grid->addWidget(box, r, c + 1, 1, span);
            if (field->required) {
                auto *star = new QLabel(QStringLiteral("*"), frame);
                star->setStyleSheet(QStringLiteral("color: #0a246a;"));
                grid->addWidget(star, r, c + 1 + span);
            }
            c += 3;
        }
        ++r;
    }
    const OkExitButtons buttons = addOkExitButtons(
        this, config_.okCaption, config_.exitCaption, [this] { cmdqd_Click(); }, [this] { cmdtc_Click(); });
    cmdqd = buttons.ok;
    cmdtc = buttons.exit;
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addLayout(buttons.row);

    if (QLineEdit *name = box(config_.nameColumn); name && !config_.pinyinColumn.isEmpty()) {
        // Every change of the name, typed or set by the program, renews the
        // initials; the user may still edit them afterwards.
        connect(name, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (QLineEdit *py = box(config_.pinyinColumn))
                glmk::SetStoredText(py, glmk::PinyinInitials(text));
        });
    }

    std::vector<QWidget *> order;
    // An entry that has a box is a column name; anything else is taken as an object name as it
    // stands, which is how the flag box can join the chain. focusFirst resolves names the same
    // way.
    for (const QString &name : config_.tabOrder)
        order.push_back(findChild<QWidget *>(boxes_.count(name) ? QStringLiteral("txt") + name : name));
    ui::setTabChain(order);
}

QLineEdit *EditorFrame::box(const QString &column) const
{
    auto it = boxes_.find(column);
    return it == boxes_.end() ? nullptr : it->second;
}

QLabel *EditorFrame::label(const QString &column) const
{
    auto it = labels_.find(column);
    return it == labels_.end() ? nullptr : it->second;
}

// Both modes insert a row, but only "Add" makes cmdqd_Click call afterAdded.
bool EditorFrame::isAdding() const
{
    return Editbz == QLatin1String("Add") || Editbz == QLatin1String("NewAdd");
}

// A column without a box reads as empty text, so callers need no null test.
QString EditorFrame::trimmed(const QString &column) const
{
    QLineEdit *b = box(column);
    return b ? b->text().trimmed() : QString();
}

void EditorFrame::focusBox(const QString &column)
{
    if (QLineEdit *b = box(column); b && b->isEnabled())
        b->setFocus(Qt::OtherFocusReason);
}

void EditorFrame::focusFirst()
{
    for (const QString &name : config_.tabOrder) {
        QWidget *w = findChild<QWidget *>(boxes_.count(name) ? QStringLiteral("txt") + name : name);
        if (w && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void EditorFrame::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loading waits for the show because Editbz, recordId and list are set on an editor that is
    // already built. The focus comes last, so a box disabled during the load is passed over.
    loadOnFirstShow(loaded_, [this] {
        Form_Load();
        focusFirst();
    });
}

void EditorFrame::Form_Load()
{
    lockWhenReadOnly(cmdqd);
    applyLayoutCaptions();
    if (isAdding()) {
        // The code is proposed before prepareNew, so whatever prepareNew does finds the code box
        // already filled.
        proposeCode();
        prepareNew();
    } else if (isEditing()) {
        loadRecord();
    }
}

void EditorFrame::applyLayoutCaptions()
{
    forEachLayoutCaption(config_.listForm, QStringLiteral("VSFlexGrid1"),
                         [this](const QString &key, const QString &text) {
                             for (const EditorField &f : config_.fields) {
                                 QLabel *lbl = label(f.column);
                                 // Only fields marked captionFromLayout follow the list's column
                                 // captions; the others keep the caption from the configuration.
                                 if (lbl && f.captionFromLayout && f.column.compare(key, Qt::CaseInsensitive) == 0)
                                     lbl->setText(text);
                             }
                         });
}

// This is only a suggestion: another user may store the same code while the editor is open, so
// save checks it again through `taken`. clearForNext calls this too, to get a fresh code for each
// further record.
void EditorFrame::proposeCode()
{
    QLineEdit *code = box(config_.codeColumn);
    try {
        code->setText(
            printset::NextFreeCode(config_.table, config_.codeColumn, config_.codePrefix, config_.codeDigits));
    } catch (const db::Error &) {
        // Nothing proposed: the user types a code, and the save reports a
        // database that cannot be read.
    }
}

QString EditorFrame::displayText(const QString &column, const db::Recordset &rs) const
{
    return rs.text(column);
}

void EditorFrame::loadRecord()
{
    try {
        requireIdentifier(config_.table);
    } catch (const db::Error &) {
        return;
    }
    auto r = glmk::ExecSql(QStringLiteral("SELECT * FROM %1 WHERE id=?").arg(config_.table), {recordId});
    if (!recordLoaded(this, cmdqd, r, config_.texts.goneOnLoad))
        return;
    for (const EditorField &f : config_.fields) {
        // Setting the name also fires the handler that renews the initials. Stored initials
        // therefore replace the derived ones only if their field comes after the name in
        // config_.fields. A Null or absent field leaves its box as it was.
        if (r->hasField(f.column) && !r->isNull(f.column))
            glmk::SetStoredText(box(f.column), displayText(f.column, r.rs()));
    }
    if (flagBox)
        flagBox->setChecked(r->integer(config_.flagColumn) == 1);
    // Called after the boxes and the flag are filled, so it can build on what they show.
    showRecord(r.rs());
}

QVariantMap EditorFrame::valuesToWrite() const
{
    QVariantMap values;
    // An empty box still gets its entry, so emptying a box during an edit overwrites the stored
    // value instead of leaving it.
    for (const EditorField &f : config_.fields)
        values.insert(f.column, trimmed(f.column));
    return values;
}

EditorFrame::Outcome EditorFrame::save()
{
    const QString &t = config_.table;
    const bool editing = isEditing();
    try {
        requireIdentifier(t);
        requireIdentifier(config_.codeColumn);
        requireIdentifier(config_.nameColumn);
        auto conn = glmk::OpenData();
        // The checks, the clearing of other rows' flags and the write share this transaction, and
        // commit is reached only when all of them went through.
        db::Transaction tx(*conn);
        // An empty notice means no objection. This check runs first, so its notice takes
        // precedence over those for a missing row or a duplicate.
        if (Refusal own = ownRefusal(*conn); !own.notice.isEmpty())
            return {Outcome::Refused, own.notice, own.focusColumn};
        // The row may have been deleted since it was loaded. An UPDATE would then match nothing
        // and still pass for a success.
        if (editing && !conn->scalar(QStringLiteral("SELECT 1 FROM %1 WHERE id=?").arg(t), {recordId}).isValid())
            return {Outcome::Refused, config_.texts.goneOnSave, {}};
        // The database's text equality ignores letter case: ck0001 clashes with CK0001.
        const QString other = editing ? QStringLiteral(" AND id<>?") : QString();
        // When editing, the row itself is left out, or keeping its own code would count as a
        // clash. For id 7 the condition is "WHERE code column=? AND id<>?" with the parameters
        // {code, 7}, in that order.
        auto taken = [&](const QString &column) {
            QVariantList params{trimmed(column)};
            if (editing)
                params << recordId;
            return conn->scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2=?%3").arg(t, column, other), params)
                .isValid();
        };
        if (taken(config_.codeColumn))
            return {Outcome::Refused, config_.texts.codeTaken, config_.codeColumn};
        if (taken(config_.nameColumn))
            return {Outcome::Refused, config_.texts.nameTaken, config_.nameColumn};

        QVariantMap values = valuesToWrite();
        if (flagBox) {
            requireIdentifier(config_.flagColumn);
            if (flagBox->isChecked()) {
                // One default row at most.
                conn->exec(QStringLiteral("UPDATE %1 SET %2=0 WHERE %2<>0").arg(t, config_.flagColumn));
                values.insert(config_.flagColumn, 1);
            } else if (editing) {
                // Clearing the box takes the flag away, as the box shows.
                values.insert(config_.flagColumn, 0);
            }
        }
        QStringList columns;
        QVariantList params;
        // Names and values are collected in the same pass, so each placeholder meets its own
        // value.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            requireIdentifier(it.key());
            columns << it.key();
            params << it.value();
        }
        qint64 id = recordId;
        if (editing) {
            if (!columns.isEmpty()) {
                params << recordId;
                // The join puts "=?, " between the names and the template supplies the last "=?":
                // columns a and b give "SET a=?, b=? WHERE id=?". The id must therefore be the
                // last parameter.
                conn->exec(QStringLiteral("UPDATE %1 SET %2=? WHERE id=?").arg(t, columns.join(QStringLiteral("=?, "))),
                           params);
            }
        } else {
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            conn->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(t, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       params);
            // Read from the connection that did the insert, before it runs another statement.
            id = conn->lastInsertId();
        }
        tx.commit();
        return {editing ? Outcome::Edited : Outcome::Added, {}, {}, id};
    } catch (const db::Error &e) {
        return {Outcome::Failed, glmk::WriteFailureMessage(windowTitle(), e), {}};
    }
}

void EditorFrame::cmdqd_Click()
{
    // The method can also be called without a click, so a disabled button has to stop it here too.
    if (!cmdqd->isEnabled())
        return;
    if (trimmed(config_.codeColumn).isEmpty()) {
        ui::info(this, config_.texts.codeEmpty);
        focusBox(config_.codeColumn);
        return;
    }
    if (trimmed(config_.nameColumn).isEmpty()) {
        ui::info(this, config_.texts.nameEmpty);
        focusBox(config_.nameColumn);
        return;
    }
    if (!isAdding() && !isEditing())
        return;
    // The transaction and connection are local to save, so they are gone before a message box
    // below waits for the user.
    const Outcome o = save();
    switch (o.kind) {
    case Outcome::Refused:
        ui::info(this, o.notice);
        if (!o.focusColumn.isEmpty())
            focusBox(o.focusColumn);
        return;
    case Outcome::Failed:
        ui::warn(this, QStringLiteral("保存失败：") + o.notice);
        return;
    case Outcome::Added:
        // The list is refilled before continueAdding decides, so it is up to date even when the
        // editor stays open for another record.
        if (Editbz == QLatin1String("Add"))
            afterAdded(o.id);
        if (continueAdding(this)) {
            clearForNext();
            afterContinueAdding();
        } else
            accept();
        return;
    case Outcome::Edited:
        afterEdited();
        ui::info(this, QStringLiteral("修改成功！"));
        accept();
        return;
    }
}

void EditorFrame::cmdtc_Click()
{
    reject();
}

void EditorFrame::afterAdded(qint64)
{
    // The refill runs the list's default query, so a narrower search shown before gives way to it.
    // showNewAdd sets no list, hence the null test.
    if (list)
        list->fill(list->config().defaultQuery);
}

void EditorFrame::afterEdited()
{
    if (list)
        list->fill(list->config().defaultQuery);
}

void EditorFrame::clearForNext()
{
    for (const EditorField &f : config_.fields) {
        // Fields marked keptForNext carry their value over to the next record. The others are
        // cleared without a null test, so each needs a place in config_.rows.
        if (!f.keptForNext)
            box(f.column)->clear();
    }
    proposeCode();
    focusBox(config_.nameColumn);
}

int showFromList(EditorFrame &editor, ListFrame *list, EditorMode mode, qint64 id, const QString &caption)
{
    const bool adding = mode == EditorMode::Add;
    // All of this must be set before execModal, because the first show chooses between proposing
    // and loading by it. The caption also serves save, which passes the window title to its
    // failure message.
    editor.Editbz = adding ? QStringLiteral("Add") : QStringLiteral("Edit");
    editor.recordId = adding ? 0 : id;
    editor.list = list;
    editor.setWindowTitle(caption);
    return ui::execModal(&editor);
}

int showNewAdd(EditorFrame &editor)
{
    editor.Editbz = QStringLiteral("NewAdd");
    editor.recordId = 0;
    return ui::execModal(&editor);
}

// Returns true when the key is used up. Left leaves the box only from position 0 with nothing
// selected, Right only from the end or with the whole text selected. In "CK01" Right at position 2
// returns false and the box moves its own cursor; at position 4 the focus goes to m.right.
bool EditorFrame::moveByArrow(QLineEdit *from, int key)
{
    const QString column = from->objectName().mid(3);
    auto it = config_.arrows.find(column);
    if (it == config_.arrows.end())
        return false;
    const ArrowMoves &m = it->second;
    const int len = int(from->text().trimmed().size());
    QString target;
    switch (key) {
    case Qt::Key_Up:
        target = m.up;
        break;
    case Qt::Key_Down:
        target = m.down;
        break;
    case Qt::Key_Left:
        if (from->cursorPosition() == 0 && !from->hasSelectedText())
            target = m.left;
        break;
    case Qt::Key_Right:
        if ((from->hasSelectedText() && from->selectionStart() == 0 && from->selectedText().size() == len) ||
            from->cursorPosition() == len)
            target = m.right;
        break;
    default:
        return false;
    }
    if (target.isEmpty())
        return false;
    // A move to a disabled box (the cash account's) leaves the focus alone.
    if (QLineEdit *to = box(target); to && to->isEnabled())
        to->setFocus(Qt::OtherFocusReason);
    return true;
}

bool EditorFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        auto *ke = static_cast<QKeyEvent *>(event);
        // Some platforms report arrow keys with the keypad modifier, so it is ignored. With Shift
        // or Ctrl held the key stays with the box, for selecting and jumping in the text.
        if (edit && (ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && moveByArrow(edit, ke->key()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace listframe

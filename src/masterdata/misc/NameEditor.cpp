/*
 * Edits one name of either list, with table, column and wording all taken from a NameKind. The
 * show functions at the end set mode, record and list before the dialog runs, and its first show
 * loads from them. OK passes through cmdqd_Click, which checks the input, to save, which checks
 * the table and writes in one transaction. What save returns decides whether the dialog stays
 * open, empties for another name or closes.
 */
#include "masterdata/misc/NameEditor.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/input/InputHelpers.h"
#include "shared/listframe/EditorSteps.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace masterdata::misc
{

const NameKind &feeTypes()
{
    // Built on the first call and alive until the program ends: editors keep a reference to it,
    // and newNameEditor recognises the kind by its address. The values follow the member order of
    // NameKind, and as most are QStrings a swapped pair would still compile.
    static const NameKind k{QStringLiteral("附加费用"),
                            QStringLiteral("费用"),
                            QStringLiteral("fz_fyb"),
                            QStringLiteral("fymc"),
                            QStringLiteral("frmjbxx_qtgl_fjfy_edit"),
                            QStringLiteral("附加费用_编辑"),
                            QStringLiteral("费用名称："),
                            QStringLiteral("VSFlexGrid1"),
                            QStringLiteral("frmjbxx_qtgl_fjfy"),
                            QStringLiteral("该附加费用已被网络上其他用户删除！"),
                            QStringLiteral("费用名称不允许为空！"),
                            QStringLiteral("费用名称已存在，请重新输入！"),
                            QStringLiteral("该费用已被其他用户删除！")};
    return k;
}

const NameKind &units()
{
    static const NameKind k{QStringLiteral("商品单位"),
                            QStringLiteral("单位"),
                            QStringLiteral("fz_dwb"),
                            QStringLiteral("dwmc"),
                            QStringLiteral("frmjbxx_qtgl_spdw_edit"),
                            QStringLiteral("商品单位_编辑"),
                            QStringLiteral("商品单位："),
                            QStringLiteral("VSFlexGrid2"),
                            QStringLiteral("frmjbxx_qtgl_spdw"),
                            QStringLiteral("该单位已被网络上其他用户删除！"),
                            QStringLiteral("单位名称不允许为空！"),
                            QStringLiteral("单位名称已存在，请重新输入！"),
                            QStringLiteral("该单位已被其他用户删除！")};
    return k;
}

// Carries the result of save out to cmdqd_Click, so that no message box waits for the user while
// the transaction is open.
struct NameEditor::Outcome {
    enum Kind { Refused, Failed, Added, Edited };
    Kind kind = Refused;
    QString notice;
    // Set when the name is taken, which another name cures; a record that is gone leaves the focus
    // alone.
    bool focusName = false;
    qint64 id = 0;
};

NameEditor::NameEditor(const NameKind &kind, QWidget *parent) : QDialog(parent), kind_(kind)
{
    setObjectName(kind.editorName);
    setWindowTitle(kind.editorCaption);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    nameLabel = new QLabel(kind.label, Frame1);
    nameLabel->setObjectName(QStringLiteral("lbl") + kind.column);
    nameBox = new QLineEdit(Frame1);
    nameBox->setObjectName(QStringLiteral("txt") + kind.column);
    nameBox->setMaxLength(kNameLength);
    nameBox->setMinimumWidth(180);
    glmk::InputBehaviour::attach(nameBox);
    Label4 = new QLabel(QStringLiteral("*"), Frame1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setStyleSheet(QStringLiteral("color: #0a246a;"));
    auto *row = new QHBoxLayout(Frame1);
    row->addWidget(nameLabel);
    row->addWidget(nameBox, 1);
    row->addWidget(Label4);

    const listframe::OkExitButtons buttons = listframe::addOkExitButtons(
        this, QStringLiteral("确定(&O)"), QStringLiteral("退出(&X)"), [this] { cmdqd_Click(); },
        [this] { cmdtc_Click(); });
    cmdqd = buttons.ok;
    cmdtc = buttons.exit;
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    outer->addLayout(buttons.row);
    // The dialog keeps to its size hint, so it grows by itself when a layout caption makes the
    // label longer.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    QWidget::setTabOrder(nameBox, cmdqd);
    QWidget::setTabOrder(cmdqd, cmdtc);
}

NameEditor::~NameEditor() = default;

void NameEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loading waits for the first show because Editbz and recordId are still unset in the
    // constructor. A later show does not load again, which would overwrite typed text.
    listframe::loadOnFirstShow(loaded_, [this] {
        Form_Load();
        nameBox->setFocus(Qt::TabFocusReason);
    });
}

void NameEditor::Form_Load()
{
    listframe::lockWhenReadOnly(cmdqd);
    applyLayoutCaption();
    if (Editbz == QLatin1String("Edit"))
        loadRecord();
}

void NameEditor::applyLayoutCaption()
{
    // The label reads as the header of the name column of the combined window.
    listframe::forEachLayoutCaption(QString::fromLatin1(kCombinedForm), kind_.layoutGrid,
                                    [this](const QString &key, const QString &text) {
                                        // Rows of other columns are passed over; if none matches,
                                        // the label keeps the kind's design caption.
                                        if (key.compare(kind_.column, Qt::CaseInsensitive) == 0)
                                            nameLabel->setText(text);
                                    });
}

void NameEditor::loadRecord()
{
    // Table and column cannot be bound as parameters, so they are put into the text from the fixed
    // NameKind values; the id is bound.
    auto r = glmk::ExecSql(QStringLiteral("SELECT %1 FROM %2 WHERE id=?").arg(kind_.column, kind_.table), {recordId});
    if (!listframe::recordLoaded(this, cmdqd, r, kind_.goneOnLoad))
        return;
    glmk::SetStoredText(nameBox, r->text(kind_.column));
}

NameEditor::Outcome NameEditor::save(const QString &name)
{
    const bool editing = Editbz == QLatin1String("Edit");
    const QString &t = kind_.table, &c = kind_.column;
    try {
        auto conn = glmk::OpenData();
        db::Transaction tx(*conn);
        // The record may have been deleted while the dialog was open. The UPDATE would then match
        // no row and still pass for a successful save.
        if (editing && !conn->scalar(QStringLiteral("SELECT 1 FROM %1 WHERE id=?").arg(t), {recordId}).isValid())
            return {Outcome::Refused, kind_.goneOnSave};
        // The column ignores letter case: "Box" is taken when "BOX" is stored.
        const QVariant taken =
            editing ? conn->scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2=? AND id<>?").arg(t, c), {name, recordId})
                    : conn->scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2=?").arg(t, c), {name});
        if (taken.isValid())
            return {Outcome::Refused, kind_.nameTaken, true};
        qint64 id = recordId;
        if (editing) {
            conn->exec(QStringLiteral("UPDATE %1 SET %2=? WHERE id=?").arg(t, c), {name, recordId});
        } else {
            conn->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(t, c), {name});
            // Read on the connection that inserted, before anything else is inserted there.
            id = conn->lastInsertId();
        }
        tx.commit();
        return {editing ? Outcome::Edited : Outcome::Added, {}, false, id};
    } catch (const db::Error &e) {
        return {Outcome::Failed, glmk::WriteFailureMessage(windowTitle(), e)};
    }
}

void NameEditor::cmdqd_Click()
{
    // The slot is public and can be called without the button, so a disabled button has to stop it
    // here too.
    if (!cmdqd->isEnabled())
        return;
    // Trimmed before both the check and the write: " Box " is compared and stored as "Box", and
    // blanks alone count as empty.
    const QString name = nameBox->text().trimmed();
    if (name.isEmpty()) {
        ui::info(this, kind_.emptyName);
        nameBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    // save inserts for every mode but "Edit", so an unset or unknown mode must end here.
    const bool adding = Editbz == QLatin1String("Add") || Editbz == QLatin1String("NewAdd");
    if (!adding && Editbz != QLatin1String("Edit"))
        return;
    const Outcome o = save(name);
    switch (o.kind) {
    case Outcome::Refused:
        ui::info(this, o.notice);
        if (o.focusName)
            nameBox->setFocus(Qt::OtherFocusReason);
        return;
    case Outcome::Failed:
        ui::warn(this, QStringLiteral("保存失败：") + o.notice);
        return;
    case Outcome::Added:
        // "NewAdd" has no list to update; its caller refills the drop-down once the dialog closes.
        if (Editbz == QLatin1String("Add"))
            listframe::showSavedRecord(list, kind_.table, o.id, true);
        if (listframe::continueAdding(this)) {
            // Mode and recordId stay as they are, so the next OK inserts another row.
            nameBox->clear();
            nameBox->setFocus(Qt::OtherFocusReason);
        } else {
            accept();
        }
        return;
    case Outcome::Edited:
        listframe::showSavedRecord(list, kind_.table, recordId, false);
        ui::info(this, QStringLiteral("修改成功！"));
        accept();
        return;
    }
}

void NameEditor::cmdtc_Click()
{
    // Names already added in this dialog are committed and stay.
    reject();
}

int showFromList(NameEditor &editor, listframe::ListFrame *list, listframe::EditorMode mode, qint64 id)
{
    const bool adding = mode == listframe::EditorMode::Add;
    editor.Editbz = adding ? QStringLiteral("Add") : QStringLiteral("Edit");
    // A new record has no id yet, so whatever the list passes is dropped.
    editor.recordId = adding ? 0 : id;
    editor.list = list;
    editor.setWindowTitle(adding ? editor.kind().addCaption() : editor.kind().modifyCaption());
    return ui::execModal(&editor);
}

int showNewAdd(NameEditor &editor)
{
    editor.Editbz = QStringLiteral("NewAdd");
    editor.recordId = 0;
    editor.list = nullptr;
    return ui::execModal(&editor);
}

NameEditor *newNameEditor(const NameKind &kind, QWidget *parent)
{
    // Compares addresses, not contents: a copy of the feeTypes() value would get the units editor.
    // The caller owns the result; deleting it before its parent also takes it off the parent's
    // children.
    if (&kind == &feeTypes())
        return new frmjbxx_qtgl_fjfy_edit(parent);
    return new frmjbxx_qtgl_spdw_edit(parent);
}

} // namespace masterdata::misc

using masterdata::misc::NameEditor;

frmjbxx_qtgl_fjfy_edit::frmjbxx_qtgl_fjfy_edit(QWidget *parent)
    : NameEditor(masterdata::misc::feeTypes(), parent), txtfymc(nameBox), lblfymc(nameLabel)
{
}

frmjbxx_qtgl_spdw_edit::frmjbxx_qtgl_spdw_edit(QWidget *parent)
    : NameEditor(masterdata::misc::units(), parent), txtdwmc(nameBox), lbldwmc(nameLabel)
{
}

#pragma once
// The editors of one fee-type or unit name: a modal dialog with one box.
// Modes (`Editbz`, set before the dialog is shown): "Add" and "Edit" from a
// list, which then shows the saved name in its grid; "NewAdd" from the add
// item at the end of a document window's or the goods editor's drop-down,
// which refills its drop-down afterwards (see NameCombo.h).

#include "masterdata/misc/NameKind.h"
#include "shared/listframe/ListFrame.h"

#include <QDialog>
#include <QPointer>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace masterdata::misc
{

class NameEditor : public QDialog
{
    Q_OBJECT
public:
    NameEditor(const NameKind &kind, QWidget *parent);
    ~NameEditor() override;

    QString Editbz;
    qint64 recordId = 0;
    // The list that opened the editor in "Add" or "Edit"; null otherwise.
    QPointer<listframe::ListFrame> list;

    QGroupBox *Frame1;
    QLineEdit *nameBox;
    QLabel *nameLabel;
    QLabel *Label4; // the "*" of a required entry
    QPushButton *cmdqd, *cmdtc;

    const NameKind &kind() const { return kind_; }

    void Form_Load();
    void cmdqd_Click();
    void cmdtc_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Outcome;
    void applyLayoutCaption();
    void loadRecord();
    Outcome save(const QString &name);

    const NameKind &kind_;
    bool loaded_ = false;
};

// A new editor of that kind (frmjbxx_qtgl_fjfy_edit or frmjbxx_qtgl_spdw_edit).
NameEditor *newNameEditor(const NameKind &kind, QWidget *parent);

// Shows the editor modally for a list's add or modify, with the list's caption.
int showFromList(NameEditor &editor, listframe::ListFrame *list, listframe::EditorMode mode, qint64 id);
// Shows the editor modally in "NewAdd" with its design caption.
int showNewAdd(NameEditor &editor);

} // namespace masterdata::misc

class frmjbxx_qtgl_fjfy_edit : public masterdata::misc::NameEditor
{
    Q_OBJECT
public:
    explicit frmjbxx_qtgl_fjfy_edit(QWidget *parent = nullptr);
    qint64 &fyid = recordId;
    QLineEdit *txtfymc;
    QLabel *lblfymc;
};

class frmjbxx_qtgl_spdw_edit : public masterdata::misc::NameEditor
{
    Q_OBJECT
public:
    explicit frmjbxx_qtgl_spdw_edit(QWidget *parent = nullptr);
    qint64 &dwid = recordId;
    QLineEdit *txtdwmc;
    QLabel *lbldwmc;
};

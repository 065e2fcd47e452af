#pragma once
// Master records with a code, a default flag, a name with its pinyin
// initials and a remark (warehouses, employees). Their list and editor differ
// only in the values of one NamedKind; captions, messages and the keyboard
// map are worded from its noun ("仓库": "新增仓库(&A)", "仓库编号：",
// "确认删除该仓库吗？", "该仓库已被其他用户删除！"...).

#include "shared/listframe/EditorFrame.h"
#include "shared/listframe/ListFrame.h"

namespace masterdata
{

struct NamedKind {
    QString noun;
    QString form;    // the list's form name; the editor is form + "_edit"
    QString caption; // the list's caption
    QString table, codeColumn, nameColumn;
    QString codePrefix;
    int codeDigits;
    QString flagBox;       // "chkmrck"; the list's column key is "mrck"
    int editRight;         // position that enables add, modify and delete
    QString finalQuestion; // asked after the delete checks, or empty
    listframe::DeletePlan (*deletePlan)();
    listframe::EditorFrame *(*newEditor)(QWidget *parent);
};

const NamedKind &warehouseKind();
const NamedKind &employeeKind();

listframe::EditorConfig namedEditorConfig(const NamedKind &kind);

// The editor of a named kind, with its public boxes.
class NamedEditor : public listframe::EditorFrame
{
    Q_OBJECT
public:
    NamedEditor(const NamedKind &kind, QWidget *parent);
};

// The list of a named kind: its fill shows "是" in the default-flag column,
// add and modify open its editor, delete runs its plan.
class NamedList : public listframe::ListFrame
{
    Q_OBJECT
public:
    NamedList(const NamedKind &kind, QWidget *parent);

protected:
    listframe::CellFormat cellFormat(const QString &key, const db::Recordset &rs) const override;
    void openEditor(listframe::EditorMode mode, qint64 id) override;
    listframe::DeleteRules deleteRules() const override;

private:
    const NamedKind &kind_;
};

} // namespace masterdata

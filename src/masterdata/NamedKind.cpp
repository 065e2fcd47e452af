/*
 * Turns one NamedKind value into a working list and editor for warehouses or employees.
 * namedEditorConfig() and listConfig() word the captions, messages and keyboard map from that
 * value and pass them to the base constructors. NamedList keeps the kind and goes back to it for
 * the flag cell, the editor and the delete rules. Two function pointers in the kind lead the
 * shared list to the matching editor class and delete plan, so the list itself names neither.
 */
#include "masterdata/NamedKind.h"

#include "masterdata/Employees.h"
#include "masterdata/References.h"
#include "masterdata/Warehouses.h"
#include "platform/db/Recordset.h"

#include <memory>

namespace masterdata
{

const NamedKind &warehouseKind()
{
    // The values are matched to the members of NamedKind by position, so a member added or moved
    // there has to be added or moved in both kinds. The static is built at the first call and
    // lives until the program ends; NamedList relies on that because it stores a reference, not a
    // copy.
    static const NamedKind k{QStringLiteral("仓库"),
                             QStringLiteral("frmjbxx_ckgl"),
                             QStringLiteral("仓库管理"),
                             QStringLiteral("ckglb"),
                             QStringLiteral("ckbh"),
                             QStringLiteral("ckmc"),
                             QStringLiteral("CK"),
                             4,
                             QStringLiteral("chkmrck"),
                             10,
                             QString(),
                             &warehouseDeletePlan,
                             [](QWidget *p) -> listframe::EditorFrame * { return new frmjbxx_ckgl_edit(p); }};
    return k;
}

const NamedKind &employeeKind()
{
    // The employee delete asks once more after its checks.
    static const NamedKind k{QStringLiteral("员工"),
                             QStringLiteral("frmjbxx_yggl"),
                             QStringLiteral("员工管理"),
                             QStringLiteral("ygxxb"),
                             QStringLiteral("ygbh"),
                             QStringLiteral("ygmc"),
                             QStringLiteral("YG"),
                             5,
                             QStringLiteral("chkmryg"),
                             12,
                             QStringLiteral("确实要删除你选中的记录吗"),
                             &employeeDeletePlan,
                             [](QWidget *p) -> listframe::EditorFrame * { return new frmjbxx_yggl_edit(p); }};
    return k;
}

listframe::EditorConfig namedEditorConfig(const NamedKind &k)
{
    const QString code = k.codeColumn, name = k.nameColumn;
    const QString py = QStringLiteral("pysz"), bz = QStringLiteral("bz");
    listframe::EditorConfig c;
    c.table = k.table;
    c.listForm = k.form;
    c.caption = k.noun + QStringLiteral("_编辑");
    c.codeColumn = code;
    c.nameColumn = name;
    c.codePrefix = k.codePrefix;
    c.codeDigits = k.codeDigits;
    c.pinyinColumn = py;
    c.flagBox = k.flagBox;
    c.flagCaption = QStringLiteral("默认") + k.noun;
    c.fields = {{code, k.noun + QStringLiteral("编号："), 50, true},
                {name, k.noun + QStringLiteral("名称："), 20, true},
                {py, QStringLiteral("拼音首字："), 20},
                {bz, QStringLiteral("备   注："), 250}};
    c.rows = {{code, k.flagBox}, {name, py}, {bz}};
    // Tab runs from the name through pinyin, remark and both buttons before it reaches the code
    // and the flag box.
    c.tabOrder = {name, py, bz, QStringLiteral("cmdqd"), QStringLiteral("cmdtc"), code, k.flagBox};
    // By the rows of the layout, wrapping from the first row to the last.
    c.arrows = {{code, {bz, name, {}, {}}},
                {name, {code, bz, py, py}},
                {py, {code, bz, name, name}},
                {bz, {name, code, {}, {}}}};
    c.texts = {k.noun + QStringLiteral("编号不允许为空！"),
               k.noun + QStringLiteral("名称不允许为空！"),
               k.noun + QStringLiteral("编号已存在，请重新输入！"),
               k.noun + QStringLiteral("名称已存在，请重新输入！"),
               QStringLiteral("该") + k.noun + QStringLiteral("已被网络上其他用户删除！"),
               QStringLiteral("该") + k.noun + QStringLiteral("已被其他用户删除！")};
    return c;
}

NamedEditor::NamedEditor(const NamedKind &kind, QWidget *parent) : EditorFrame(namedEditorConfig(kind), parent)
{
    // For warehouses this gives "frmjbxx_ckgl_edit", the name under which registerWindows()
    // registers the editor.
    setObjectName(kind.form + QStringLiteral("_edit"));
}

static listframe::ListFrameConfig listConfig(const NamedKind &k)
{
    return {k.form,
            k.caption,
            QStringLiteral("路径：基本信息\\") + k.caption,
            QStringLiteral("新增") + k.noun + QStringLiteral("(&A)"),
            QStringLiteral("修改") + k.noun + QStringLiteral("(&E)"),
            QStringLiteral("删除") + k.noun + QStringLiteral("(&D)"),
            k.editRight,
            QStringLiteral("SELECT * FROM ") + k.table,
            k.noun + QStringLiteral("查询")};
}

NamedList::NamedList(const NamedKind &kind, QWidget *parent) : ListFrame(listConfig(kind), parent), kind_(kind) {}

listframe::CellFormat NamedList::cellFormat(const QString &key, const db::Recordset &rs) const
{
    // mid(3) drops the "chk" of the box name, so "chkmryg" matches the column key "mryg". The
    // value itself is read from sfmr for both kinds.
    if (key.compare(kind_.flagBox.mid(3), Qt::CaseInsensitive) == 0)
        return listframe::fieldFlag(rs, QStringLiteral("sfmr"), QStringLiteral("是"), QString());
    return ListFrame::cellFormat(key, rs);
}

void NamedList::openEditor(listframe::EditorMode mode, qint64 id)
{
    // newEditor returns a bare pointer whose parent is this list. The unique_ptr frees the editor
    // when the call ends; otherwise each opened editor would stay a child of the list until the
    // list is destroyed.
    std::unique_ptr<listframe::EditorFrame> editor(kind_.newEditor(this));
    const bool adding = mode == listframe::EditorMode::Add;
    listframe::showFromList(*editor, this, mode, id,
                            kind_.noun + (adding ? QStringLiteral("－新增") : QStringLiteral("－修改")));
}

listframe::DeleteRules NamedList::deleteRules() const
{
    return {QStringLiteral("确认删除该") + kind_.noun + QStringLiteral("吗？"), kind_.finalQuestion, kind_.deletePlan()};
}

} // namespace masterdata

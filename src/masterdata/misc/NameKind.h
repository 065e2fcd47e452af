#pragma once
// The two plain name lists: additional-fee types (fz_fyb.fymc) and goods
// units (fz_dwb.dwmc). A record is an id and a name that is unique in its
// table; goods, fee lines and income lines copy the name as text and never
// keep the id, so deleting or renaming a name changes no other record.
// Their lists and editors differ only in the values below; captions and
// messages are worded from the two nouns ("附加费用": "附加费用－新增",
// "确认删除该附加费用吗？"; "费用": "新增费用(&A)", "费用名称不允许为空！").

#include <QString>

namespace masterdata::misc
{

// The window that shows both lists on two tabs, and the layout rows both
// pages and their editors' labels read.
inline const char *const kCombinedForm = "frmjbxx_qtgl_qtgl";
// The permission position that adds, modifies and deletes names of either list.
inline constexpr int kEditRight = 12;
// The characters of a name, as its editor takes it; a box that offers the
// names for a record to copy (the goods unit) takes as many.
inline constexpr int kNameLength = 20;

struct NameKind {
    QString noun;      // "附加费用"
    QString shortNoun; // "费用"
    QString table, column;
    QString editorName;    // "frmjbxx_qtgl_fjfy_edit"
    QString editorCaption; // design caption; kept when no caption is set
    QString label;         // design caption of the name label
    QString layoutGrid;    // the combined window's grid of this list
    QString standaloneForm;
    QString goneOnLoad, emptyName, nameTaken, goneOnSave;

    QString listSql() const { return QStringLiteral("SELECT * FROM ") + table; }
    QString addCaption() const { return noun + QStringLiteral("－新增"); }
    QString modifyCaption() const { return noun + QStringLiteral("－修改"); }
};

const NameKind &feeTypes();
const NameKind &units();

} // namespace masterdata::misc

#pragma once
// Suppliers and customers are twins on one table: wldwb and its category
// table wldwb_lb, split by dwlx (1 supplier, 2 customer). Every window of
// the two is written once and given the kind; what differs between the
// twins is here, and most texts are worded from the kind's noun
// ("供应商": "新增供应商(&A)", "该供应商已被网络上其他用户删除，无法修改！").
// Plain data: engines and windows read it alike.

#include "shared/tree/CategoryRows.h"

#include <QString>
#include <QStringList>

namespace partners
{

struct PartnerKind {
    int dwlx = 0;
    glmk::CategoryKind tree = glmk::CategoryKind::Supplier;
    QString noun;                // "供应商", "客户"
    QString listForm;            // the list; its GridSet rows also caption the editor
    QString editorForm;          // the record editor
    QString categoryManagerForm; // "类别编辑"
    QString categoryEditorForm;
    QString importForm;
    QString pickerMode;            // the category picker's bz: "gys", "kh"
    int editRight = 0;             // permission position of adding, changing, deleting, importing
    QString editCategoriesCaption; // the list's category button
    QStringList firstChecks;       // tables a delete asks first, in this order
    QString systemCode;            // the record that ships with the database ("lskh"), or empty
    QString lxrsjUp;               // where Up leaves the contact's mobile box

    // A text of this kind: "%1" stands for the noun.
    QString w(const char *pattern) const { return QString::fromUtf8(pattern).replace(QLatin1String("%1"), noun); }
    QString searchNodeText() const { return w("查找%1"); }
    QString rootText() const { return glmk::categoryRootText(tree); }
};

const PartnerKind &supplierKind();
const PartnerKind &customerKind();

// The key of the search node a list adds below its root.
inline const QString kSearchNodeKey = QStringLiteral("keycz");

} // namespace partners

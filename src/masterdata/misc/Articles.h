#pragma once
// Returnable articles (hswpb: bottles, crates and the like): the list
// "回收物品管理" and the article editor. The editor keeps code, name, pinyin
// initials, the two recycling prices, the remark and the disabled flag; the
// stock kcsl and the average price pjdj belong to the documents that move
// articles and are never written here.

#include "shared/listframe/EditorFrame.h"
#include "shared/listframe/ListFrame.h"

class QCheckBox;
class QLineEdit;

namespace masterdata::misc
{
// Which tables name an article, in the order the delete asks them.
listframe::DeletePlan articleDeletePlan();
} // namespace masterdata::misc

class frmjbxx_hswpgl_edit : public listframe::EditorFrame
{
    Q_OBJECT
public:
    explicit frmjbxx_hswpgl_edit(QWidget *parent = nullptr);
    qint64 &wpid = recordId;
    QLineEdit *txtwpbh, *txtwpmc, *txtpysz, *txthsjg_kh, *txthsjg_gys, *txtbz;
    QCheckBox *chkty;

protected:
    // An article saved with "continue adding" leaves the next one with both
    // prices at 0 and not disabled.
    void afterContinueAdding() override;
    QString displayText(const QString &column, const db::Recordset &rs) const override;
    void showRecord(const db::Recordset &rs) override;
    QVariantMap valuesToWrite() const override;
    void afterAdded(qint64 id) override;
    void afterEdited() override;
};

class frmjbxx_hswpgl : public listframe::ListFrame
{
    Q_OBJECT
public:
    explicit frmjbxx_hswpgl(QWidget *parent = nullptr);
    void zcx_hswpwgfz(const QString &sql, const QVariantList &params = {}) { fill(sql, params); }

protected:
    listframe::CellFormat cellFormat(const QString &key, const db::Recordset &rs) const override;
    void openEditor(listframe::EditorMode mode, qint64 id) override;
    listframe::DeleteRules deleteRules() const override;
};

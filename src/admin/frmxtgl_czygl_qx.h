#pragma once
// "权限管理": one operator's permission string as check boxes on three pages.

#include "admin/AdminUi.h"

#include <QString>
#include <map>

class QCheckBox;
class QPushButton;
class QTabWidget;

class frmxtgl_czygl_qx : public admin::AdminDialog
{
    Q_OBJECT
public:
    explicit frmxtgl_czygl_qx(QWidget *parent = nullptr);

    qint64 czyid = 0; // czyb.id of the operator; set before showing

    QTabWidget *SSTab1;
    QPushButton *cmdbc;
    QPushButton *cmdtc;
    // The box of that control name (chkck_gys, chkxg_gys, ..., Check21), or null.
    QCheckBox *box(const QString &name) const;

    void Form_Load() override;
    void cmdbc_Click();
    void cmdtc_Click();

private:
    std::map<QString, QCheckBox *> boxes_;
    std::map<int, QCheckBox *> byPosition_;
};

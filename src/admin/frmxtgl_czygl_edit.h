#pragma once
// The operator editor: login name, password, full name and remark of one
// operator, added ("Add", "NewAdd") or changed ("Edit").

#include "admin/AdminUi.h"

#include <QPointer>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class frmxtgl_czygl;

class frmxtgl_czygl_edit : public admin::AdminDialog
{
    Q_OBJECT
public:
    explicit frmxtgl_czygl_edit(QWidget *parent = nullptr);

    QString Editbz;   // "Add", "NewAdd" or "Edit"; set before showing
    qint64 czyid = 0; // the operator to change in "Edit"
    // The list whose grid shows the saved operator ("Add" and "Edit").
    QPointer<frmxtgl_czygl> list;

    QFrame *Frame1;
    QLabel *lblczy, *lblkl, *lblxm, *lblbz;
    QLineEdit *txtczy, *txtkl, *txtxm, *txtbz;
    QPushButton *cmdqd, *cmdtc;

    void Form_Load() override;
    void cmdqd_Click();
    void cmdtc_Click();

private:
    void applyLabelCaptions();
    void focusBox(int field);
    void clearBoxes();
};

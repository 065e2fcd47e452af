/*
 * Declares the password dialog; the constructor creates its widgets and Form_Load fills in the
 * name.
 */
#pragma once
// "密码修改": the logged-in operator changes the own password.

#include "admin/AdminUi.h"

class QFrame;
class QLineEdit;
class QPushButton;

class frmxtgl_mmxg : public admin::AdminDialog
{
    Q_OBJECT
public:
    explicit frmxtgl_mmxg(QWidget *parent = nullptr);

    QFrame *Frame1;
    // In order: login name, old password, new password, new password again.
    QLineEdit *txtyhm, *txtymm, *txtxmm, *txtxmmcf;
    QPushButton *cmdxg, *cmdtc;

    void Form_Load() override;
    void cmdxg_Click();
    void cmdtc_Click();
};

#pragma once
// "数据恢复": puts a backup pair back in place of the live data and account
// files, then ends the main window so the system starts on them again.

#include "admin/AdminUi.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmxtgl_sjhf : public admin::AdminDialog
{
    Q_OBJECT
public:
    explicit frmxtgl_sjhf(QWidget *parent = nullptr);

    QLineEdit *txtpath;
    QPushButton *cmdpath;
    QLabel *lblwarning;
    QPushButton *cmdhf, *cmdtc;

    void cmdpath_Click();
    void cmdhf_Click();
    void cmdtc_Click();
};

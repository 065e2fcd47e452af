/*
 * Declares the settings dialog, whose widget pointers are set by the page builders the constructor
 * runs and then used by Form_Load and cmdqd_Click.
 */
#pragma once
// "系统设置": decimals, company data for report footers and the custom paper.

#include "admin/AdminUi.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace admin
{
class UpDown;
}

class frmxtgl_xtsz : public admin::AdminDialog
{
    Q_OBJECT
public:
    explicit frmxtgl_xtsz(QWidget *parent = nullptr);

    QTabWidget *SSTab1;
    QLineEdit *txtsl, *txtje;
    admin::UpDown *UpDownsl, *UpDownje;
    QLineEdit *txtdwmc, *txtdwdz, *txtlxdh, *txtlxr, *txtbz;
    QCheckBox *chksfdy;
    QLineEdit *Text1, *txtprintwidth, *txtprintheight;
    QPushButton *cmdqd, *cmdtc;

    void Form_Load() override;
    void cmdqd_Click();
    void cmdtc_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *decimalsPage();
    QWidget *costingPage();
    QWidget *companyPage();
    QWidget *paperPage();
    bool paperBoxLeft(QLineEdit *box);
    // True while paperBoxLeft shows its message and returns the focus, so the FocusOut events this
    // causes start no second check.
    bool checkingPaper_ = false;
};

#pragma once
// "数据备份": a backup pair of the live data and account files into a folder
// the user picks. Every operator may use it.

#include "admin/AdminUi.h"

#include <QString>

class QLineEdit;
class QPushButton;

class frmxtgl_sjbf : public admin::AdminDialog
{
    Q_OBJECT
public:
    explicit frmxtgl_sjbf(QWidget *parent = nullptr);

    QLineEdit *Dir_bf;   // the chosen folder
    QPushButton *cmdDir; // picks it
    QLineEdit *txtpath;  // the data copy's full name
    QPushButton *cmdqd, *cmdqx;

    // The stamp of this opening (business date and clock time).
    QString stamp() const { return stamp_; }
    // Moves to another folder; the name in txtpath follows.
    void setFolder(const QString &folder);

    void Form_Load() override;
    void cmdDir_Click();
    void cmdqd_Click();
    void cmdqx_Click();

private:
    QString stamp_;
};

#pragma once
// The goods category editor "商品类别": a new category under the category
// manager's selected node ("Add"), or a new name and code prefix for that
// node ("Edit"). The prefix is proposed from the name's pinyin initials and
// kept unique. The caller sets Editbz and `tree` (the manager's tree) first.

#include <QDialog>
#include <QPointer>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmjbxx_spgl_editlb : public QDialog
{
    Q_OBJECT
public:
    explicit frmjbxx_spgl_editlb(QWidget *parent = nullptr);

    QString Editbz;
    QPointer<QTreeWidget> tree;
    // The key of the category added by the last successful "Add".
    QString addedKey;

    QGroupBox *Frame1;
    QLineEdit *txtlbmc, *txtbhqz, *txtflbmc;
    QPushButton *cmdqd, *cmdtc;

    void Form_Load();
    void cmdqd_Click();
    void cmdtc_Click();
    void txtlbmc_Change();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString selectedKey() const;
    bool loaded_ = false;
};

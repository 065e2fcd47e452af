#pragma once
// "商品数据导入": goods from the rows of a workbook (.xls or .xlsx) into one
// chosen category. The user names the workbook, the first data row, the
// category, and for each goods field the letters of the sheet column that
// holds it. After the import the goods list (`list`) is refreshed and the
// window closes.

#include <QDialog>
#include <QMap>
#include <QPointer>

class QLineEdit;
class QPushButton;
class frmjbxx_spgl;

class frmjbxx_spgl_dr : public QDialog
{
    Q_OBJECT
public:
    explicit frmjbxx_spgl_dr(QWidget *parent = nullptr);

    QPointer<frmjbxx_spgl> list;

    QLineEdit *txtwj, *txtqsh, *txtlb;
    QString txtlbTag; // the chosen category's key
    QPushButton *cmdxzwj, *cmdlb, *cmdqd, *cmdtc;
    // The column boxes by their names (txtspbh, txtspmc, Text1, txtyssj...).
    QLineEdit *columnBox(const QString &name) const;

    void cmdxzwj_Click();
    void cmdlb_Click();
    void cmdqd_Click();
    void cmdtc_Click();

private:
    QMap<QString, QLineEdit *> boxes_;   // by box name
    QMap<QString, QString> columnOfBox_; // box name -> column written
};

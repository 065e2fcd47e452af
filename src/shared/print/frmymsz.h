#pragma once
// "页面设置": which columns of a window's grid print and how wide, the title
// and its font, and the footer and grid-line switches of its printout. The
// caller sets FormName and GridName and shows it modally; bz is -1 when the
// settings were saved, 0 otherwise (set afresh each time it opens).

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui
{
class FlexGrid;
}

namespace print
{

class frmymsz : public QDialog
{
    Q_OBJECT
public:
    explicit frmymsz(QWidget *parent = nullptr);

    QString FormName;
    QString GridName;
    qint16 bz = 0;

    ui::FlexGrid *VSFlexGrid1;
    QCheckBox *Check5;  // 恢复默认
    QLineEdit *txtbtnr; // title
    QComboBox *cmbztmc; // font name
    QComboBox *cmbztdx; // font size
    QCheckBox *chkct;   // bold
    QCheckBox *chkzdr;  // PageFooter_field1
    QCheckBox *chkjbr;  // PageFooter_field2
    QCheckBox *chkdwqz; // PageFooter_field3
    QCheckBox *chkym;   // PageFooter_field4
    QCheckBox *chkwgx;  // Detail_GridLine
    QCheckBox *chkywx2; // PageFooter_prtline2, not shown
    QPushButton *Command1;
    QPushButton *Command2;

    void Form_Load();
    void Check5_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum Column { ColNo = 0, ColName, ColWidth, ColPrint };
    void fillColumns(bool defaults, bool withRowNumbers);
    // Each switch with the element it shows, in the order they are loaded.
    std::vector<std::pair<QString, QCheckBox *>> switches() const;
};

} // namespace print

#pragma once
// The frame of the category managers "类别编辑" (goods, suppliers,
// customers): the category tree with the column of buttons beside it (add,
// modify, delete, refresh, exit), loaded when first shown. A window gives
// its tree (its own drag handling) and its commands:
//
//     class frmjbxx_spgllb : public listframe::CategoryManagerFrame {
//         frmjbxx_spgllb(QWidget *parent) : CategoryManagerFrame("frmjbxx_spgllb", parent)
//         { setTree(new QTreeWidget); connect(cmdxzlb, ...); }
//         void Form_Load() override;
//     };

#include <QDialog>

class QPushButton;
class QTreeWidget;
class QHBoxLayout;

namespace listframe
{

class CategoryManagerFrame : public QDialog
{
    Q_OBJECT
public:
    QTreeWidget *TreeView1 = nullptr;
    QPushButton *cmdxzlb, *cmdxglb, *cmdsclb, *cmdsx, *cmdtc;

    virtual void Form_Load() = 0;
    void cmdtc_Click();

protected:
    CategoryManagerFrame(const QString &formName, QWidget *parent);
    // Puts the window's tree (named "TreeView1", header hidden) left of the buttons.
    void setTree(QTreeWidget *tree);
    void showEvent(QShowEvent *event) override;

private:
    QHBoxLayout *layout_;
    bool loaded_ = false;
};

} // namespace listframe

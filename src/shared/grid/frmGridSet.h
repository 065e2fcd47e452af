#pragma once
// "表格设置": the user's column layout of one grid of one window: order,
// captions, widths, alignment and whether each offered column is shown.
// The caller sets FormName and GridName, shows it modally and, when xg is 1,
// lays its grid out again and refills it.

#include "shared/grid/GridLayout.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QVariant>

class QCheckBox;
class QPushButton;

namespace ui
{
class FlexGrid;
}

class frmGridSet : public QDialog
{
    Q_OBJECT
public:
    explicit frmGridSet(QWidget *parent = nullptr);

    QString FormName;
    QString GridName;
    // 1 after a layout was saved, 0 after 退出; closing the window by its box
    // leaves it as it was.
    qint16 xg = 0;
    // Fixed: 上移 and 下移 are off, the columns are listed at their shipped
    // positions and saved there.
    glmk::ColumnOrder order = glmk::ColumnOrder::Movable;

    ui::FlexGrid *VSFlexGrid1;
    QPushButton *cmdsy;
    QPushButton *cmdxy;
    QCheckBox *chkhfmr;
    QPushButton *cmdqd;
    QPushButton *cmdtc;

    void Form_Load();
    void FillColumnList();
    void cmdsy_Click();
    void cmdxy_Click();
    void chkhfmr_Click();
    void cmdqd_Click();
    void cmdtc_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum Column { ColNo = 1, ColCaption, ColWidth, ColAlign, ColShown, ColKey };
    // Refills the list from the offered rows, with the defaults or not.
    void fill(bool defaults, bool byPosition);
    void swapRows(int a, int b);
    // Width_Sys of each listed column, by key in lower case.
    QHash<QString, QVariant> shipped_;
};

namespace glmk
{
// Shows the dialog for formName/gridName; true when a layout was saved.
// The flag is the one dialog's, kept between its uses: `clearFirst` sets it to
// 0 before the dialog opens, as most windows do; a window that does not
// also lays out again when the dialog is closed by its box after an earlier
// use (by any window) saved a layout.
bool ShowGridSet(QWidget *parent, const QString &formName, const QString &gridName,
                 ColumnOrder order = ColumnOrder::Movable, bool clearFirst = true);
} // namespace glmk

#pragma once
// The goods-line editor of the goods documents: the goods by type-ahead or
// picker, its unit and model (规格型号), quantity, price (with the kind's price
// picker), amount and remark. It writes the line straight into the entry
// window's lines grid, cell by cell by column key; in "Add" it asks
// "商品添加成功,是否继续添加？" after each line. A kind gives its price side.

#include <QDialog>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;

namespace ui
{
class DropDownGrid;
class FlexGrid;
} // namespace ui

namespace frames
{

class TypeAhead;

enum class PriceSide { Purchase, Sale };

// The amount box of a line editor follows quantity and price as typed: 0
// while either is empty, their product while both are numbers, unchanged
// while a minus sign is typed first, "请正确输入信息！" for anything else.
void recalcLineAmount(QWidget *owner, const QLineEdit *sl, const QLineEdit *dj, QLineEdit *hj);

// Appends a row to the document's grid, has `write` fill it, then asks
// `question`; true when the user goes on with another line (the rows are
// numbered then), false when the editor should close.
bool appendLineAndAsk(QWidget *owner, ui::FlexGrid *grid, const std::function<void(int row)> &write,
                      const QString &question);

// What an entry window knows of any line editor: a modal dialog told its
// mode before it shows.
class LineDialog : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
    QString Editbz; // "Add" or "Edit"
};

class LineEditorFrame : public LineDialog
{
    Q_OBJECT
public:
    LineEditorFrame(ui::FlexGrid *documentGrid, PriceSide side, QWidget *parent = nullptr);

    QLineEdit *txtspmc;
    QPushButton *cmdspmc;
    QLineEdit *txtdw, *txtsl, *txtdj, *txtggxh, *txthj, *txtbz;
    QPushButton *cmddj;
    QPushButton *cmdedit, *cmdtc;
    ui::DropDownGrid *VSFlexGrid1;

    // The chosen goods' id as text ("" while none is chosen); typing in the
    // goods box drops it until a goods is chosen again.
    QString txtspmcTag() const;
    QString ChosenGoodsCode() const;

    void Form_Load();
    void zcx_Vs1wgfz(const QString &ssql, const QVariantList &params = {});
    void cmdspmc_Click();
    void cmddj_Click();
    void cmdedit_Click();
    void cmdtc_Click();
    void RecalcAmount();

protected:
    void showEvent(QShowEvent *event) override;
    // A click on the window's background closes the type-ahead list.
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void goodsChosen(qint64 id);
    void writeLine(int row);
    void clearBoxes();

    ui::FlexGrid *grid_;
    PriceSide side_;
    TypeAhead *goods_;
    bool loaded_ = false;
};

} // namespace frames

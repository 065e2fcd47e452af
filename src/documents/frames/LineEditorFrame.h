#pragma once
// The goods-line editor of the goods documents: the goods by type-ahead or
// picker, its unit and model (规格型号), quantity, price (with the kind's price
// picker), amount and remark. It writes the line straight into the entry
// window's lines grid, cell by cell by column key; in "Add" it asks
// "商品添加成功,是否继续添加？" after each line. A kind gives its price side.
// The boxes and cells keep their figures (glmk::Figure, glmk::CellFigure): a
// line modified keeps its stored quantity and price while they stand as
// shown; a price proposed for a new line (the goods', a picker's) is taken
// as it shows, rounded to the amount decimals.

#include "platform/ui/KeptOnEscape.h"

#include <QDialog>
#include <QString>
#include <array>
#include <functional>

class QGridLayout;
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

// Average: a goods comes with its moving-average purchase price; the price
// picker offers its purchase prices. The rebate sides propose the goods'
// rebate price from a supplier or to a customer, when it is not zero.
enum class PriceSide { Purchase, Sale, Average, SupplierRebate, CustomerRebate };

// The amount box of a line editor follows quantity and price as typed: 0
// while either is empty, their line amount (boxesLineAmount) while both are
// numbers, unchanged while a minus sign is typed first, "请正确输入信息！"
// for anything else. An amount it cannot show whole is refused at once: the
// quantity or price that made it takes its last text back and the user is
// told, so the box never shows a figure it does not hold.
void recalcLineAmount(QWidget *owner, QLineEdit *sl, QLineEdit *dj, QLineEdit *hj);
// The line amount of the figures `quantity` and `price` of the boxes `sl` and
// `dj`: a figure the window gave a box counts with all its decimals (a stored
// line's price of 12.3456 after the decimals were lowered to 2), one typed
// at the decimals set now; their product rounded once to the amount decimals.
double boxesLineAmount(const QLineEdit *sl, double quantity, const QLineEdit *dj, double price);
double boxesLineAmount(const QLineEdit *sl, const QLineEdit *dj);
// Has `recalc` (recalcLineAmount of the editor's boxes) follow every change
// of quantity and price. A change a box refuses for being no number (a
// pasted word) is told as recalcLineAmount tells it: "请正确输入信息！" when
// both boxes would hold something and neither a lone minus sign; the box
// keeps its text and the amount its figure.
void followLineAmount(QWidget *owner, QLineEdit *sl, QLineEdit *dj, const std::function<void()> &recalc);

// Appends a row to the document's grid, has `write` fill it, then asks
// `question`; true when the user goes on with another line (the rows are
// numbered then), false when the editor should close.
bool appendLineAndAsk(QWidget *owner, ui::FlexGrid *grid, const std::function<void(int row)> &write,
                      const QString &question);

// What an entry window knows of any line editor: a modal dialog told its
// mode before it shows.
class LineDialog : public ui::KeptOnEscape
{
    Q_OBJECT
public:
    using ui::KeptOnEscape::KeptOnEscape;
    QString Editbz; // "Add" or "Edit"
};

// What a line holds beside its quantity and remark. Goods lines of most kinds
// carry a price; a transfer or a loss/surplus line carries none, and an
// article line names a returnable article (keys wpid, wpbh, wpmc, chosen
// only through the article picker) instead of a goods.
struct LineItems {
    bool prices = true;
    bool uniqueItems = false; // "Add" refuses an item already on a line
    bool articles = false;
    // The item stays chosen after a line is added or refused, so OK again
    // without a new choice meets the repeat refusal (a transfer).
    bool keepsChoice = false;
    // The remark stays for the next line after a line is added: lines
    // entered one after another often share it (a delivery's goods).
    bool keepsRemark = false;
    // Typing in the goods box after a choice forgets it; otherwise the line
    // takes the chosen goods under the name as typed.
    bool retypingDropsChoice = false;
    // The editor works the quantity out itself: the box takes no input, is
    // not checked, and a choice moves on to the price. The arrow moves run
    // through the quantity box, so such an editor has none.
    bool typedQuantity = true;
    bool pricePicker = true; // the ">" button beside the price
    bool priceMarked = true; // the "*" after the price
    // OK refuses an emptied name too, even while a goods is still chosen.
    bool refusesEmptyName = false;
    QString quantityLabel = QStringLiteral("数    量：");
    QString priceLabel = QStringLiteral("单 价：");
    QString amountLabel = QStringLiteral("合    计：");
    QString unitLabel = QStringLiteral("单  位：");
    // Most kinds show the goods' unit centred in its box; a kind whose window
    // draws it otherwise says so here.
    Qt::Alignment unitAlignment = Qt::AlignCenter;
    QString remarkLabel = QStringLiteral("备 注：");
    QString priceRefusal = QStringLiteral("请正确填写单价！");
    bool priceRefusalFocusesPrice = true; // false: the focus stays where it was
    // Widths of the goods list's pinyin, code and name columns, in twips.
    std::array<int, 3> listWidths = {1400, 1500, 2400};
    // Loading a stored line writes its goods name as typed: the hidden list
    // then holds the goods matching it, the first current, and Enter in the
    // goods box takes that first one. false: it goes in quietly.
    bool storedLineLooksUp = true;
    // A name taken from the list is looked up as typed (the list then holds
    // the goods matching the whole name, the first current).
    bool choiceLooksUp = false;
    // After the goods picker closes the next change of the goods box starts
    // no look-up: the picked name's write, or, when nothing was picked, the
    // user's first key.
    bool pickerSkipsNextChange = false;
};

class LineEditorFrame : public LineDialog
{
    Q_OBJECT
public:
    LineEditorFrame(ui::FlexGrid *documentGrid, PriceSide side, QWidget *parent = nullptr);
    LineEditorFrame(ui::FlexGrid *documentGrid, PriceSide side, LineItems items, QWidget *parent = nullptr);

    QLineEdit *txtspmc;
    QPushButton *cmdspmc;
    QLineEdit *txtdw, *txtsl, *txtdj, *txtggxh, *txthj, *txtbz;
    QPushButton *cmddj;
    QPushButton *cmdedit, *cmdtc;
    ui::DropDownGrid *VSFlexGrid1;

    // The chosen goods' id as text ("" while none is chosen).
    QString txtspmcTag() const;
    QString ChosenGoodsCode() const;

    void Form_Load();
    void zcx_Vs1wgfz(const QString &ssql, const QVariantList &params = {});
    void cmdspmc_Click();
    void cmddj_Click();
    void cmdedit_Click();
    void cmdtc_Click();
    // The amount box after a change of quantity or price.
    virtual void RecalcAmount();

protected:
    // A kind whose lines keep the quantity and amount under other keys (a
    // delivery's delivered quantity) names them here.
    QString quantityKey = QStringLiteral("sl");
    QString amountKey = QStringLiteral("je");
    QString priceKey = QStringLiteral("dj");
    // A kind's own refusal before a line is written (true to go on), and its
    // own cells when a line is loaded or written.
    virtual bool lineChecks() { return true; }
    virtual void lineLoaded(int row) { Q_UNUSED(row); }
    virtual void lineWritten(int row) { Q_UNUSED(row); }
    // Before a line is loaded: the kind's own boxes for a new line.
    virtual void prepareBoxes() {}
    // After a goods was chosen from the list or the picker and its boxes filled.
    virtual void goodsTaken() {}
    // After the boxes were emptied for another line.
    virtual void boxesCleared() {}
    // The grid of the boxes, for a kind's own rows.
    QGridLayout *form() const { return form_; }
    ui::FlexGrid *documentGrid() const { return grid_; }

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void goodsChosen(qint64 id);
    QString idKey() const;
    QString codeKey() const;
    QString nameKey() const;
    bool alreadyOnALine() const;
    // The line's amount, and the document's with it, are held whole; else
    // says so and takes the focus to the quantity.
    bool amountHeldWhole();
    void writeLine(int row);
    void clearBoxes();

    ui::FlexGrid *grid_;
    QGridLayout *form_;
    PriceSide side_;
    LineItems items_;
    TypeAhead *goods_;
    bool loaded_ = false;
};

} // namespace frames

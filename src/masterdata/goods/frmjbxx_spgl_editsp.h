#pragma once
// The goods record editor "商品编辑": one goods with its eight price levels,
// its stock alarms and, shown only, its stock per warehouse. Modes
// (`Editbz`, set before it is shown): "Add" from the goods list, whose
// tree's selected node is the category and whose grid gets the new row;
// "NewAdd" from the goods picker, with the picker's node in
// newAddCategoryKey/-Text; "Edit" of the goods `spid`, whose list row is
// rewritten after the save.

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QString>
#include <map>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class frmjbxx_spgl;

namespace ui
{
class FlexGrid;
}
namespace goods
{
struct GoodsValues;
}

class frmjbxx_spgl_editsp : public QDialog
{
    Q_OBJECT
public:
    explicit frmjbxx_spgl_editsp(QWidget *parent = nullptr);

    QString Editbz;
    qint64 spid = 0;
    QPointer<frmjbxx_spgl> list;
    QString newAddCategoryKey, newAddCategoryText;

    QLineEdit *txtspbh, *txtspmc;
    QTabWidget *SSTab1;
    // Page 0 "基本信息"
    QLineEdit *txtlb;
    QString txtlbTag; // the category key of the name txtlb shows
    QPushButton *cmdxz;
    QComboBox *cmbspdw;
    QLineEdit *txtpysz, *txtggxh, *txttm, *txtsb, *txtbz, *Text1, *Text2, *Text3, *Text4;
    QCheckBox *chkty;
    // Page 1 "价格信息"
    QLineEdit *txtyssj, *txtpfsj, *txthysj, *txtzjsj, *txtysjj, *txtpfjj, *txthyjj, *txtzjjj;
    QLineEdit *txtfljg_kh, *txtfljg_gys;
    // Page 2 "库存信息"
    QLineEdit *txtsxbj, *txtxxbj, *txtzsl;
    ui::FlexGrid *VSFlexGrid1;
    QPushButton *cmdqd, *cmdtc;

    // The last item of the unit list, which opens the unit editor.
    static const QString kAddUnitItem;

    // A label by its name ("lblspmc", "Label1"...).
    QLabel *label(const QString &name) const;

    void Form_Load();
    void NextGoodsCode();
    void zcx_kcslwgfz();
    void cmdqd_Click();
    void cmdtc_Click();
    void cmdxz_Click();
    void cmbspdw_Click(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Number boxes as loaded for editing, shown rounded to the decimals: one
    // left as shown is not written, so its stored digits stay.
    std::map<const QLineEdit *, QString> shownNumbers_;
    bool leftAsShown(const QLineEdit *box) const;
    enum class Kind { Text, Amount, Quantity, Display };
    QLineEdit *addField(QGridLayout *grid, int row, int col, const char *box, const char *labelName,
                        const QString &caption, Kind kind, int span = 1);
    void buildControls();
    QWidget *buildBasicPage();
    QWidget *buildPricePage();
    QWidget *buildStockPage();
    void setUpInput();
    void setUpArrows();
    void fillUnits();
    void applyLayoutCaptions();
    void loadRecord();
    bool checkEntries();
    goods::GoodsValues collectValues() const;
    void clearForNext();
    void afterAdded(qint64 id);
    void afterEdited();
    // Moves the focus to w, bringing its page to the front.
    void focusField(QWidget *w);
    void moveInTabOrder(QWidget *from, bool forward);

    QMap<QString, QLabel *> labels_;
    QList<QLineEdit *> amountFields_, quantityFields_, textFields_;
    QList<QWidget *> tabChain_;
    bool loaded_ = false;
};

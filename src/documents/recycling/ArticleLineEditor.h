#pragma once
// The line editor of the recycling documents: one returnable article, typed
// by its code or chosen in the article picker, its quantity, price, amount
// and remark, written straight into the entry window's lines grid by column
// key. The kinds differ in which recycling price an article proposes (the
// supplier's for articles handed back, the customer's for articles taken
// back), in what they say, and in where the picker button stands in the tab
// order.

#include "documents/frames/LineEditorFrame.h"

#include <QString>

class QLineEdit;
class QPushButton;

namespace ui
{
class FlexGrid;
}

namespace recycling
{

enum class ArticlePrice { Supplier /* hswpb.hsjg_gys */, Customer /* hswpb.hsjg_kh */ };

// What an article line editor allows and says beyond its price.
struct ArticleLineRules {
    ArticlePrice price = ArticlePrice::Customer;
    // The name box takes a typed article code; false: it only shows the
    // article the picker chose.
    bool typedCode = true;
    QString noArticle = QStringLiteral("请选择物品！");
    QString added = QStringLiteral("物品添加成功,是否继续添加？");
    // "Add" refuses an article that already stands on a line with this
    // text; empty: an article may stand on several lines.
    QString repeated = {};
    // The picker button follows the name box in the tab order; false: it
    // comes last, after 退出.
    bool pickerAfterName = false;
};

class ArticleLineEditor : public frames::LineDialog
{
    Q_OBJECT
public:
    ArticleLineEditor(ui::FlexGrid *documentGrid, ArticlePrice price, QWidget *parent = nullptr);
    ArticleLineEditor(ui::FlexGrid *documentGrid, ArticleLineRules rules, QWidget *parent = nullptr);

    QLineEdit *txtwpmc;
    QPushButton *cmdwpmc;
    QLineEdit *txtdj, *txtsl, *txthj, *txtbz;
    QPushButton *cmdedit, *cmdtc;

    // The chosen article's id as text ("" until one is chosen), and its code.
    QString txtwpmcTag;
    QString ChosenArticleCode;

    void Form_Load();
    void RecalcAmount();
    // False when the typed code names no article (the boxes are emptied).
    bool FindArticleByCode();
    void cmdwpmc_Click();
    void cmdedit_Click();
    void cmdtc_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void writeLine(int row);
    void clearBoxes();
    bool standsOnALine() const;

    ui::FlexGrid *grid_;
    ArticleLineRules rules_;
    bool loaded_ = false;
    // The name box holds a code to look up (typed, or shown for typing).
    bool codeShown_ = false;
};

} // namespace recycling

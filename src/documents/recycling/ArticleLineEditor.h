#pragma once
// The line editor of the recycling documents: one returnable article, typed
// by its code or chosen in the article picker, its quantity, price, amount
// and remark, written straight into the entry window's lines grid by column
// key. The two kinds differ only in which recycling price an article
// proposes: the supplier's for articles handed back, the customer's for
// articles taken back.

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

class ArticleLineEditor : public frames::LineDialog
{
    Q_OBJECT
public:
    ArticleLineEditor(ui::FlexGrid *documentGrid, ArticlePrice price, QWidget *parent = nullptr);

    QLineEdit *txtwpmc;
    QPushButton *cmdwpmc;
    QLineEdit *txtdj, *txtsl, *txthj, *txtbz;
    QPushButton *cmdedit, *cmdtc;

    // The chosen article's id as text ("" until one is chosen), and its code.
    QString txtwpmcTag;
    QString ChosenArticleCode;

    void Form_Load();
    void RecalcAmount();
    void FindArticleByCode();
    void cmdwpmc_Click();
    void cmdedit_Click();
    void cmdtc_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void writeLine(int row);
    void clearBoxes();

    ui::FlexGrid *grid_;
    ArticlePrice price_;
    bool loaded_ = false;
    // The name box holds a code to look up (typed, or shown for typing).
    bool codeShown_ = false;
};

} // namespace recycling

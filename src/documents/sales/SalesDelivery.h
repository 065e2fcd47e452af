#pragma once
// The sales delivery's windows: the entry window in its three modes ("Add",
// "Edit" of a delivery never confirmed, "Editck" to confirm), its three line
// editors (goods delivered and kept, goods returned, articles taken back)
// and the delivery list. What they save is posted by documents/sales/Delivery.

#include "documents/frames/DocumentListFrame.h"
#include "documents/frames/EntryFrame.h"
#include "documents/frames/LineEditorFrame.h"
#include "documents/recycling/ArticleLineEditor.h"
#include "documents/sales/Delivery.h"

#include <QHash>
#include <QVariant>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui
{
class FlexGrid;
}

namespace sales
{

// Goods line: goods, price and delivered quantity while the delivery is
// entered; only the kept quantity while it is confirmed.
class frmjxcgl_xsshckd_editck : public frames::LineEditorFrame
{
    Q_OBJECT
public:
    frmjxcgl_xsshckd_editck(ui::FlexGrid *goodsGrid, bool confirming, QWidget *parent = nullptr);
    QLineEdit *txtshsl, *txtshje;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool lineChecks() override;
    void lineLoaded(int row) override;
    void lineWritten(int row) override;

private:
    void recalcKept();
    bool confirming_;
};

class frmjxcgl_xsshckd_editth : public frames::LineEditorFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_xsshckd_editth(ui::FlexGrid *returnGrid, QWidget *parent = nullptr);
};

// Article line: the article by its picker (the customer recycling price
// first), quantity, price, amount and remark; an article stands on one line.
class frmjxcgl_xsshckd_ediths : public recycling::ArticleLineEditor
{
    Q_OBJECT
public:
    explicit frmjxcgl_xsshckd_ediths(ui::FlexGrid *articleGrid, QWidget *parent = nullptr);
};

// The entry window on the entry frame: its header, goods grid, fees,
// printing and closing are the frame's; its own are the three modes, the
// returned-goods and returnable-article grids beside the goods, the money
// boxes between kept amount and debt, and the save through the delivery's
// own module.
class frmjxcgl_xsshckd : public frames::EntryFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_xsshckd(QWidget *parent = nullptr);
    ~frmjxcgl_xsshckd() override;

    // Editbz: "Add", "Edit" or "Editck"; set by the caller.
    qint64 &xsshckbid = documentId;
    QVariant xsckid; // the issue the last confirmation generated
    qint64 xsthid = 0, xshsid = 0;

    ui::FlexGrid *VSFlexGrid3, *VSFlexGrid4;
    QLineEdit *&txtfhje = txthjje;
    QLineEdit *txtshje, *txtzje, *txtthhj, *txthshj;
    QPushButton *cmdxzth, *cmdxgth, *cmdscth, *cmdxzhs, *cmdxghs, *cmdschs;

    void cmdxzth_Click();
    void cmdxgth_Click();
    void cmdscth_Click();
    void cmdxzhs_Click();
    void cmdxghs_Click();
    void cmdschs_Click();
    void CalcTotalAmount();
    void CalcOwedAmount();
    // The delivered and kept sums of the goods grid.
    void recomputeTotal() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool kindChecks() override;
    void openStored() override;
    posting::Result store(db::Connection &conn, const posting::Draft &draft, qint64 existingId) override;
    void kindLoaded() override;
    void saved() override;

private:
    void buildSides();
    void recomputeSides();
    // The lines of a generated document, each amount rounded at `storedAt`,
    // the decimals that document kept.
    void fillItems(ui::FlexGrid *grid, const QString &sql, qint64 docId, const QStringList &keys, int storedAt);
    bool confirming() const;

    bool sidesReady_ = false;
    // The stored delivery's totals and the figures of its three grids as
    // loaded, column by column.
    struct {
        delivery::KeptTotals totals;
        QHash<QString, std::vector<double>> goods, returns, articles;
    } stored_;
};

class frmjxcgl_xsshckgl : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_xsshckgl(QWidget *parent = nullptr);
    QPushButton *cmdck;
    QLabel *const Imgxs;
    void xsckgl_wgfz() { refill(); }
    void xsshckbsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }
    void cmdck_Click();

protected:
    void openEditor(listframe::EditorMode mode, qint64 id) override;
    bool allowModify(int row) override;

private:
    bool confirming_ = false;
};

} // namespace sales

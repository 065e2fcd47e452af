#pragma once
// The sales delivery's windows: the entry window in its three modes ("Add",
// "Edit" of a delivery never confirmed, "Editck" to confirm), its three line
// editors (goods delivered and kept, goods returned, articles taken back)
// and the delivery list. What they save is posted by documents/sales/Delivery.

#include "documents/frames/DocumentListFrame.h"
#include "documents/frames/LineEditorFrame.h"

#include <QDialog>
#include <QVariant>

class QComboBox;
class QDateEdit;
class QLabel;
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
}

namespace delivery
{
struct Draft;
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

// Article line: article by its picker, price (the customer recycling price
// first), quantity, amount and remark.
class frmjxcgl_xsshckd_ediths : public QDialog
{
    Q_OBJECT
public:
    explicit frmjxcgl_xsshckd_ediths(ui::FlexGrid *articleGrid, QWidget *parent = nullptr);

    QString Editbz; // "Add" or "Edit"
    QLineEdit *txtwpmc;
    QString txtwpmcTag; // the article's id
    QPushButton *cmdwpmc;
    QLineEdit *txtdj, *txtsl, *txthj, *txtbz;
    QPushButton *cmdedit, *cmdtc;

    void Form_Load();
    void cmdwpmc_Click();
    void cmdedit_Click();
    void cmdtc_Click();
    void CheckNumberInput();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void writeLine(int row);
    ui::FlexGrid *grid_;
    bool loaded_ = false;
};

class frmjxcgl_xsshckd : public QDialog
{
    Q_OBJECT
public:
    explicit frmjxcgl_xsshckd(QWidget *parent = nullptr);
    ~frmjxcgl_xsshckd() override;

    QString Editbz;   // "Add", "Edit" or "Editck"; set by the caller
    QVariant xsckid;  // the issue the last confirmation generated
    qint64 xsshckbid = 0;
    qint64 xsthid = 0, xshsid = 0;

    QLabel *lbltx;
    QLineEdit *txtfjfy;
    QPushButton *cmdfjfy;
    QLineEdit *txtdwmc;
    QPushButton *cmddwmc;
    QDateEdit *dtpdqrq;
    QLineEdit *txtdjh;
    QString txtdjhTag; // the delivery's generated number
    QComboBox *cbockmc, *cboyhzh, *cbojbr;
    QLineEdit *txtbz, *txtzdr;
    ui::FlexGrid *VSFlexGrid1, *VSFlexGrid3, *VSFlexGrid4;
    ui::DropDownGrid *VSFlexGrid2;
    QLineEdit *txtfhje, *txtshje, *txtyhhje, *txtzje, *txtsfje, *txtqkje, *txtthhj, *txthshj;
    QPushButton *cmdxz, *cmdxg, *cmdsc, *cmddy, *cmdbc, *cmdtc;
    QPushButton *cmdxzth, *cmdxgth, *cmdscth, *cmdxzhs, *cmdxghs, *cmdschs;

    QString txtdwmcTag() const;

    void Form_Load();
    void cmddwmc_Click();
    void cmdxz_Click();
    void cmdxg_Click();
    void cmdsc_Click();
    void cmdxzth_Click();
    void cmdxgth_Click();
    void cmdscth_Click();
    void cmdxzhs_Click();
    void cmdxghs_Click();
    void cmdschs_Click();
    void cmdfjfy_Click();
    void cmdbc_Click();
    void cmddy_Click();
    void cmdtc_Click();
    void CalcTotalAmount();
    void CalcOwedAmount();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    enum class Grid { Goods, Returns, Articles };
    void buildControls();
    void openStored();
    void fillItems(ui::FlexGrid *grid, const QString &sql, qint64 docId, bool articles);
    void addLine(Grid which);
    void modifyLine(Grid which);
    void deleteLine(Grid which);
    void recompute(Grid which);
    bool checkEntries();
    delivery::Draft draft() const;
    ui::FlexGrid *gridOf(Grid which) const;

    frames::TypeAhead *partner_ = nullptr;
    bool loaded_ = false;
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

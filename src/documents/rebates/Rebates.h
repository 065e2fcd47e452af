#pragma once
// The rebate windows: purchase rebates (采购返利单) and sales rebates
// (销售返利单) with their line editors and lists, and the rebate cash-out
// (返利提现单) with its list.

#include "documents/frames/DocumentListFrame.h"
#include "documents/rebates/RebateFrames.h"

class QLabel;

namespace frames
{
class PartnerField;
}

namespace rebates
{

class frmjxcgl_cgfld : public RebateEntryFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_cgfld(QWidget *parent = nullptr);
};

class frmjxcgl_xsfld : public RebateEntryFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_xsfld(QWidget *parent = nullptr);
};

class frmjxcgl_cgflgl : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_cgflgl(QWidget *parent = nullptr);
    QLabel *const Imgcg;
    void cgflgl_wgfz() { refill(); }
    void flbsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }
};

class frmjxcgl_xsflgl : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_xsflgl(QWidget *parent = nullptr);
    QLabel *const Imgxs;
    void xsflgl_wgfz() { refill(); }
    void flbsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }
};

// The rebate cash-out: an amount paid out of a partner's rebate balance.
class frmqtgl_fltxd : public frames::EntryDialog
{
    Q_OBJECT
public:
    explicit frmqtgl_fltxd(QWidget *parent = nullptr);

    QString Editbz;     // "Add" or "Edit"
    qint64 fltxbid = 0; // the stored cash-out in "Edit"

    QLineEdit *txtdjh, *txtdwmc, *txtje, *txtbz, *txtzdr;
    QString txtdjhTag; // the generated number
    QPushButton *cmddw, *cmdbc, *cmdtc;
    QComboBox *cbojbr;
    QDateEdit *dtpdqrq;
    ui::DropDownGrid *VSFlexGrid2;

    QString txtdwmcTag() const;
    void Form_Load() override;
    void zcx_vs2wgfz(const QString &sql, const QVariantList &params = {});
    void cmddw_Click();
    void cmdbc_Click();

protected:
    bool unsaved() const override;

private:
    frames::PartnerField *partner_;
};

class frmqtgl_fltxgl : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    explicit frmqtgl_fltxgl(QWidget *parent = nullptr);
    QLabel *const Imgsfkje;
    void fltxbgl_wgfz() { refill(); }
    void fltxbsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }

protected:
    // The list reads again by its filter whenever the cash-out window closes,
    // saved or not.
    void openEditor(listframe::EditorMode mode, qint64 id) override;
};

} // namespace rebates

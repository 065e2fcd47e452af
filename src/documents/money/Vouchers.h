#pragma once
// Payment vouchers (付款单) and receipt vouchers (收款单): each side is the
// voucher entry frame and the document list frame with its own captions.

#include "documents/frames/DocumentListFrame.h"
#include "documents/money/VoucherFrame.h"

namespace money
{

class frmjxcgl_fkd : public VoucherFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_fkd(QWidget *parent = nullptr);
    qint64 &fkbid = voucherId;
};

class frmjxcgl_skd : public VoucherFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_skd(QWidget *parent = nullptr);
    qint64 &skbid = voucherId;
};

// The list of one side's vouchers; a voucher made by a document is refused
// before the delete question.
class VoucherList : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    VoucherList(posting::VoucherSide side, QWidget *parent = nullptr);
    void cmdsc_Click() override;

private:
    posting::VoucherSide side_;
};

class frmjxcgl_fkdgl : public VoucherList
{
    Q_OBJECT
public:
    explicit frmjxcgl_fkdgl(QWidget *parent = nullptr);
    QLabel *const Imgsfkje;
    void fkdgl_wgfz() { refill(); }
    void fkbsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }
};

class frmjxcgl_skdgl : public VoucherList
{
    Q_OBJECT
public:
    explicit frmjxcgl_skdgl(QWidget *parent = nullptr);
    QLabel *const Imgsfkje;
    void skdgl_wgfz() { refill(); }
    void skbsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }
};

} // namespace money

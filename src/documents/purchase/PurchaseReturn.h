#pragma once
// The purchase return (采购退货单): goods sent back to a supplier, with the
// refund received into an account. Its entry window, goods-line editor and
// list are configurations of the document frames.

#include "documents/frames/DocumentListFrame.h"
#include "documents/frames/EntryFrame.h"
#include "documents/frames/LineEditorFrame.h"

class QLabel;

namespace purchase
{

class frmjxcgl_cgthd_edit : public frames::LineEditorFrame
{
    Q_OBJECT
public:
    frmjxcgl_cgthd_edit(ui::FlexGrid *returnGrid, QWidget *parent = nullptr);
};

class frmjxcgl_cgthd : public frames::EntryFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_cgthd(QWidget *parent = nullptr);
    qint64 &cgbid = documentId;
};

class frmjxcgl_cgthgl : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_cgthgl(QWidget *parent = nullptr);
    QLabel *const Imgcg;
    void cgthgl_wgfz() { refill(); }
    void cgbsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }
};

} // namespace purchase

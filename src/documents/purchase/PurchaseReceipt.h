#pragma once
// The purchase receipt (采购入库单): its entry window, its goods-line editor
// and its list, each a configuration of the document frames.

#include "documents/frames/DocumentListFrame.h"
#include "documents/frames/EntryFrame.h"
#include "documents/frames/LineEditorFrame.h"

namespace purchase
{

class frmjxcgl_cgrkd_edit : public frames::LineEditorFrame
{
    Q_OBJECT
public:
    frmjxcgl_cgrkd_edit(ui::FlexGrid *receiptGrid, QWidget *parent = nullptr);
};

class frmjxcgl_cgrkd : public frames::EntryFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_cgrkd(QWidget *parent = nullptr);
    qint64 &cgbid = documentId;
};

class frmjxcgl_cgrkgl : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_cgrkgl(QWidget *parent = nullptr);
    QLabel *const Imgcg;
    void cgrkgl_wgfz() { refill(); }
    void cgbsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }
};

} // namespace purchase

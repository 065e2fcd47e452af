#pragma once
// The sales return (销售退货单): goods a customer brings back, with the
// refund paid out of an account. Its entry window, goods-line editor and list
// are configurations of the document frames.

#include "documents/frames/DocumentListFrame.h"
#include "documents/frames/EntryFrame.h"
#include "documents/frames/LineEditorFrame.h"

class QLabel;

namespace sales
{

class frmjxcgl_xsthd_edit : public frames::LineEditorFrame
{
    Q_OBJECT
public:
    frmjxcgl_xsthd_edit(ui::FlexGrid *returnGrid, QWidget *parent = nullptr);
};

class frmjxcgl_xsthd : public frames::EntryFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_xsthd(QWidget *parent = nullptr);
    qint64 &xsbid = documentId;
};

class frmjxcgl_xsthgl : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_xsthgl(QWidget *parent = nullptr);
    QLabel *const Imgxs;
    void xsthgl_wgfz() { refill(); }
    void xsbsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }
};

} // namespace sales

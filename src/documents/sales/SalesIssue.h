#pragma once
// The sales issue (销售出库单): its entry window, goods-line editor and list,
// each a configuration of the document frames.

#include "documents/frames/DocumentListFrame.h"
#include "documents/frames/EntryFrame.h"
#include "documents/frames/LineEditorFrame.h"

namespace sales
{

class frmjxcgl_xsckd_edit : public frames::LineEditorFrame
{
    Q_OBJECT
public:
    frmjxcgl_xsckd_edit(ui::FlexGrid *issueGrid, QWidget *parent = nullptr);
};

class frmjxcgl_xsckd : public frames::EntryFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_xsckd(QWidget *parent = nullptr);
    qint64 &xsbid = documentId;
};

// Lists every issue, the retail ones and those made by deliveries included;
// each opens in its own kind's window.
class frmjxcgl_xsckgl : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_xsckgl(QWidget *parent = nullptr);
    QLabel *const Imgxs;
    void xsckgl_wgfz() { refill(); }
    void xsbsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }
};

} // namespace sales

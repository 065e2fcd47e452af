#pragma once
// The retail issue (零售出库单): a counter sale to the walk-in customer, paid
// in full at once. Its entry window stays open after a save, emptied for the
// next sale; the owed box shows the change.

#include "documents/frames/DocumentListFrame.h"
#include "documents/frames/EntryFrame.h"
#include "documents/frames/LineEditorFrame.h"

namespace sales
{

class frmjxcgl_lsckd_edit : public frames::LineEditorFrame
{
    Q_OBJECT
public:
    frmjxcgl_lsckd_edit(ui::FlexGrid *issueGrid, QWidget *parent = nullptr);

protected:
    // Esc in the goods name closes the editor; the lines added stay.
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class frmjxcgl_lsckd : public frames::EntryFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_lsckd(QWidget *parent = nullptr);
    qint64 &xsbid = documentId;

protected:
    bool amountChecks() override;
    void kindDraft(posting::Draft &d) const override;
    void saved() override;
    void lineCommandDone() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class frmjxcgl_lsckgl : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_lsckgl(QWidget *parent = nullptr);
    QLabel *const Imgxs;
    void lsckgl_wgfz() { refill(); }
    void xsbsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }
};

} // namespace sales

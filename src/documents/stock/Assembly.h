#pragma once
// The goods assembly document (商品拆装单): in one warehouse the goods of the
// first grid (拆装前明细) leave stock and those of the second (拆装后明细)
// enter it at their unit cost. Its entry window with two line grids and
// their line editors, and its list.

#include "documents/frames/DocumentListFrame.h"
#include "documents/frames/LineCommands.h"
#include "documents/frames/LineEditorFrame.h"

#include "platform/ui/KeptOnEscape.h"
#include <QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui
{
class FlexGrid;
}

namespace stock
{

class frmjxcgl_spczd_qedit : public frames::LineEditorFrame
{
    Q_OBJECT
public:
    frmjxcgl_spczd_qedit(ui::FlexGrid *consumedGrid, QWidget *parent = nullptr);
};

class frmjxcgl_spczd_hedit : public frames::LineEditorFrame
{
    Q_OBJECT
public:
    frmjxcgl_spczd_hedit(ui::FlexGrid *producedGrid, QWidget *parent = nullptr);
};

class frmjxcgl_spczd : public ui::KeptOnEscape
{
    Q_OBJECT
public:
    explicit frmjxcgl_spczd(QWidget *parent = nullptr);

    QString Editbz; // "Add" or "Edit"
    qint64 czbid = 0;

    QLabel *Label1, *lbltx;
    QLineEdit *txtdjh;
    QString txtdjhTag; // the generated number
    QDateEdit *dtpdqrq;
    QComboBox *cbockmc, *cbojbr;
    QLineEdit *txtzdr, *txtbz, *txtfjfy;
    QPushButton *cmdfjfy;
    ui::FlexGrid *VSFlexGrid1, *VSFlexGrid2;
    QLineEdit *txtqhj, *txthhj;
    QPushButton *cmdqxz, *cmdqxg, *cmdqsc, *cmdhxz, *cmdhxg, *cmdhsc, *cmddy, *cmdbc, *cmdtc;

    void Form_Load();
    void cmdqxz_Click() { addLine(consumed_); }
    void cmdqxg_Click() { modifyLine(consumed_); }
    void cmdqsc_Click() { deleteLine(consumed_); }
    void cmdhxz_Click() { addLine(produced_); }
    void cmdhxg_Click() { modifyLine(produced_); }
    void cmdhsc_Click() { deleteLine(produced_); }
    void cmdfjfy_Click();
    void cmdbc_Click();
    void cmddy_Click();
    void cmdtc_Click() { close(); }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override { close(); }

private:
    // One of the two line grids with its editor, captions and total box.
    struct LineSide {
        ui::FlexGrid *grid = nullptr;
        QLineEdit *total = nullptr;
        QString caption; // "拆装前明细"
        frames::LineEditorMaker editor;
        frames::StoredLines stored;
    };
    void buildControls();
    void addLine(LineSide &side);
    void modifyLine(LineSide &side);
    void deleteLine(LineSide &side);
    void recomputeTotal(LineSide &side);
    void openStored();
    bool checkEntries();

    LineSide consumed_, produced_;
    bool loaded_ = false;
};

class frmjxcgl_spczgl : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_spczgl(QWidget *parent = nullptr);
    QLabel *const Imgck;
    void spczgl_wgfz() { refill(); }
    void spczsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }
};

} // namespace stock

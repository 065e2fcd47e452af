#pragma once
// The report window every report opens in: the filters its declaration asks
// for, the query with a busy notice, the grid filled by column key from its
// layout, totals it keeps in place when a ranking is sorted, merging within
// a document or group, grid settings, export, printing and the drill-down
// into the document's own window (through the shell's registry by window
// name; a window not yet registered opens nothing).

#include "platform/ui/ShownBeforeFilled.h"
#include "reports/ReportDef.h"

#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui
{
class FlexGrid;
}

namespace reports
{

class ReportReadAhead;

class ReportWindow : public QWidget, public ui::ShownBeforeFilled
{
    Q_OBJECT
public:
    explicit ReportWindow(const ReportDef &def, QWidget *parent = nullptr);
    ~ReportWindow() override;

    const ReportDef &def() const { return def_; }

    // Filters (only those the report uses exist; the others are nullptr).
    QDateEdit *dtpqsrq = nullptr, *dtpjzrq = nullptr;
    QComboBox *cbodjlx = nullptr, *cbockmc = nullptr, *cbokcbj = nullptr, *cboygmc = nullptr, *cboyhzh = nullptr;
    QRadioButton *optalldw = nullptr, *optonedw = nullptr;
    QLineEdit *txtdwmc = nullptr;
    QPushButton *cmddwmc = nullptr;
    QRadioButton *optallsp = nullptr, *optonesp = nullptr;
    QLineEdit *txtspmc = nullptr;
    QPushButton *cmdspmc = nullptr;
    QRadioButton *optallyg = nullptr, *optoneyg = nullptr;
    QRadioButton *optallwp = nullptr, *optonewp = nullptr;
    QLineEdit *txtwpmc = nullptr;
    QPushButton *cmdwpmc = nullptr;
    QComboBox *cbochck = nullptr, *cboshck = nullptr;
    QRadioButton *optkh = nullptr, *optgys = nullptr;
    QRadioButton *optmonth = nullptr, *optqz = nullptr;
    QComboBox *cmbmonth = nullptr;
    QCheckBox *chkhblb = nullptr;
    QLabel *lblpath = nullptr;

    QPushButton *cmdcx = nullptr, *cmddy = nullptr, *cmdsz = nullptr, *cmddj = nullptr, *cmddc = nullptr, *cmdtc = nullptr;
    ui::FlexGrid *VSFlexGrid1 = nullptr;
    ui::FlexGrid *VSFlexGrid2 = nullptr; // the second grid of a report that has one
    QFrame *Frame2 = nullptr;
    QLabel *lblwait = nullptr;

    void Form_Load();
    void cmdcx_Click();
    void cmddy_Click();
    void cmdsz_Click();
    void cmddj_Click();
    void cmddc_Click();
    void cmdtc_Click();
    void cmddwmc_Click();
    void cmdspmc_Click();
    void cmdwpmc_Click();

    FilterValues filterValues() const;
    // The stock ledger: shows the lines of this goods.
    void setLedgerGoods(qint64 spid);
    // Opened by another report's drill-down: takes its dates (and the goods
    // of a stock list row) and fills.
    void openedFrom(const ReportWindow *from, qint64 id);

    // The rows as filled, in grid order (row i + 1 of the shown grid).
    const ReportTable &table() const { return *table_; }
    ui::FlexGrid *shownGrid() const;

    // A window that fills as it opens, opened while its rows are still
    // being read ahead, is painted first and filled once they are in.
    void holdFirstFill() override;
    void fillHeld() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildControls();
    void fitFrame();
    void fillCombos();
    bool oneChosen() const;
    const ReportDef &activeDef() const;
    void render();
    // The table into `grid` as `def` lays it out.
    void render(const ReportDef &def, ui::FlexGrid *grid);
    void applyLayout(ui::FlexGrid *grid, const ReportDef &def);
    // The rows of the grid clicked, `def` its report, sorted by a column.
    void sortRows(ui::FlexGrid *grid, const ReportDef &def, int col, Qt::SortOrder order);
    void setBusy(bool busy);
    void refreshLedgerLabel();
    void onEveryChoice(QComboBox *box, std::function<void()> chosen);

    const ReportDef &def_;
    // Shared with the grid, which makes its texts from it as they are shown;
    // replaced, never changed, once shown.
    std::shared_ptr<ReportTable> table_ = std::make_shared<ReportTable>();
    bool loaded_ = false;
    QWidget *fittedFrame_ = nullptr; // the main window's frame given its buttons and minimum
    qint64 ledgerGoods_ = 0;
    bool filledOnce_ = false; // a query has run since the window opened
    // The rows of a window that fills as it opens, read while it is built;
    // taken by its first query.
    std::unique_ptr<ReportReadAhead> readAhead_;
    bool holdFirstFill_ = false, firstFillHeld_ = false;
    QComboBox *changedJustNow_ = nullptr; // the drop-down whose entry a choice has just changed
    // The filters a query greyed, given back as it ends.
    std::vector<QWidget *> greyedWhileBusy_;
    // The shown grids the running query emptied of the last one's rows.
    std::vector<ui::FlexGrid *> cutBack_;
};

} // namespace reports

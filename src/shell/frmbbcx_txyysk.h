#pragma once
// The overdue-receivables reminder: a window of its own listing the
// customers' open documents older than the reminder days.

#include "platform/ui/DrawAhead.h"

#include <QDialog>
#include <optional>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace db
{
class Error;
}
namespace ui
{
class FlexGrid;
}

class frmbbcx_txyysk : public QDialog
{
    Q_OBJECT
public:
    explicit frmbbcx_txyysk(QWidget *parent = nullptr);

    QLabel *Label3;
    QLineEdit *txtts;
    QLabel *Label1;
    QCheckBox *chkqdtx;
    ui::FlexGrid *VSFlexGrid1;
    QPushButton *cmdtc;
    QFrame *Frame2;
    // The busy notice: its text moves on while the list is built.
    QLabel *lblwait;

    void Form_Load();
    // Builds the list anew with the days in the box.
    void QueryOverdue();
    void txtts_LostFocus();
    void chkqdtx_Click();
    void VSFlexGrid1_DblClick();
    void cmdtc_Click();

    bool isBuilding() const { return building_; }

    // The glyphs of its captions and of the figures and kinds of its rows,
    // drawn ahead (the customers' own names and numbers are the file's).
    static std::vector<ui::DrawAheadStep> drawAhead();

    // Only the exit button closes the window.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOutGrid();
    // A setting the data file refused: said, with its cause.
    void warnNotStored(const db::Error &e);
    bool building_ = false;
    bool closing_ = false;
    // The days as the data file holds them, as far as this window knows:
    // leaving the box stores only days that differ.
    std::optional<double> storedDays_;
};

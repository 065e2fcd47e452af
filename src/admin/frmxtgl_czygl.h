#pragma once
// "操作员管理": the administrator's list of operators, from which they are
// added, changed, deleted and given their permissions.

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace ui
{
class FlexGrid;
}
namespace admin
{
struct OperatorRow;
}

class frmxtgl_czygl : public QWidget
{
    Q_OBJECT
public:
    explicit frmxtgl_czygl(QWidget *parent = nullptr);

    static constexpr auto kFormName = "frmxtgl_czygl";
    static constexpr auto kGridName = "VSFlexGrid1";
    // What the password column shows for every operator.
    static constexpr auto kPasswordMask = "******";

    QLabel *lblpath;
    ui::FlexGrid *VSFlexGrid1;
    QPushButton *cmdxz, *cmdxg, *cmdsc, *cmdqx, *cmdgrid, *cmddc, *cmddy, *cmdtc;

    // Refills the grid with every operator (the account file's czyb, table order).
    void zcx_czywgfz();
    // Writes an operator into a grid row by column key (the editor calls it).
    void writeRow(int row, const admin::OperatorRow &op);
    // Appends a row for a new operator and renumbers.
    void appendRow(const admin::OperatorRow &op);

    void Form_Load();
    void cmdxz_Click();
    void cmdxg_Click();
    void cmdsc_Click();
    void cmdqx_Click();
    void cmdgrid_Click();
    void cmddc_Click();
    void cmddy_Click();
    void cmdtc_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool hasOperatorRow() const;
    qint64 currentId() const;
    QString currentUser() const;
    void applyLayout();
    void placeControls();
    bool loaded_ = false;
};

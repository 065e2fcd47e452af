#pragma once
// The lists of fee types and units: each alone in a list window of its own
// ("附加费用" frmjbxx_qtgl_fjfy, "商品单位" frmjbxx_qtgl_spdw, reached from the
// navigation screen's labels), and both together on the two tabs of
// frmjbxx_qtgl_qtgl (the menu items "附加费用" and "商品单位" and the
// navigation button "辅助信息"). Adding and renaming happen in the editors of
// NameEditor.h, which show the saved name in the list that opened them.

#include "masterdata/misc/NameKind.h"
#include "shared/listframe/ListFrame.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTabWidget;

namespace masterdata::misc
{

class NameList : public listframe::ListFrame
{
    Q_OBJECT
public:
    // OwnWindow: a list window of its own with its own layout and print
    // rows. CombinedPage: a tab of frmjbxx_qtgl_qtgl, laid out from that
    // window's grid of this list, without search and grid settings.
    enum class Placement { OwnWindow, CombinedPage };
    NameList(const NameKind &kind, Placement placement, QWidget *parent = nullptr);

    const NameKind &kind() const { return kind_; }

protected:
    void openEditor(listframe::EditorMode mode, qint64 id) override;
    listframe::DeleteRules deleteRules() const override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void liftGrid();
    const NameKind &kind_;
    const bool onPage_;
};

} // namespace masterdata::misc

class frmjbxx_qtgl_fjfy : public masterdata::misc::NameList
{
    Q_OBJECT
public:
    explicit frmjbxx_qtgl_fjfy(QWidget *parent = nullptr);
    void zcx_fjfywgfz(const QString &sql, const QVariantList &params = {}) { fill(sql, params); }
};

class frmjbxx_qtgl_spdw : public masterdata::misc::NameList
{
    Q_OBJECT
public:
    explicit frmjbxx_qtgl_spdw(QWidget *parent = nullptr);
    void zcx_spdwwgfz(const QString &sql, const QVariantList &params = {}) { fill(sql, params); }
};

// Fee types on tab 0, units on tab 1; the tab shown names the window.
class frmjbxx_qtgl_qtgl : public QWidget
{
    Q_OBJECT
public:
    explicit frmjbxx_qtgl_qtgl(QWidget *parent = nullptr);

    QTabWidget *SSTab1;
    ui::FlexGrid *VSFlexGrid1; // fee types
    ui::FlexGrid *VSFlexGrid2; // units
    QPushButton *cmdxzfy, *cmdxgfy, *cmdscfy, *cmdsxfy, *cmddcfy, *cmddyfy, *cmdtcfy;
    QPushButton *cmdxzdw, *cmdxgdw, *cmdscdw, *cmdsxdw, *cmddcdw, *cmddydw, *cmdtcdw;
    QLabel *Imgjbxx_in;
    QLabel *lblpath;

    masterdata::misc::NameList *feePage() const { return fees_; }
    masterdata::misc::NameList *unitPage() const { return units_; }

    void zcx_fjfywgfz(const QString &sql, const QVariantList &params = {}) { fees_->fill(sql, params); }
    void zcx_spdwwgfz(const QString &sql, const QVariantList &params = {}) { units_->fill(sql, params); }

    void SSTab1_Click(int page);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void adoptPage(masterdata::misc::NameList *page);
    void printPage(masterdata::misc::NameList *page);

    masterdata::misc::NameList *fees_;
    masterdata::misc::NameList *units_;
    bool loaded_ = false;
};

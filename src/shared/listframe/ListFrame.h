#pragma once
// The frame of the master-data list windows: one grid laid out from GridSet,
// a banner, a path line and the commands refresh, search, grid settings,
// export, print and exit, with add, modify and delete whose particulars the
// window gives. A window is a configuration and a few overrides:
//
//     class frmjbxx_ckgl : public listframe::ListFrame {
//     public:
//         frmjbxx_ckgl() : ListFrame(config()) {}           // values below
//         void zcx_ckwgfz(const QString &sql) { fill(sql); } // its fill method
//     protected:
//         CellFormat cellFormat(const QString &key, const db::Recordset &rs) const override; // computed keys
//         void openEditor(EditorMode mode, qint64 id) override; // shows its editor modally
//         DeleteRules deleteRules() const override;             // question, checks, cascades
//     };
//
// The opening (grid look, layout, edit permission, fill, banner) runs when
// the window is first shown. Later lists with a category tree put it beside
// the grid with setSidePanel and add their own buttons with addButton.

#include "shared/LoginState.h"
#include "shared/listframe/CellFormat.h"
#include "shared/listframe/ReferenceGuard.h"
#include "platform/ui/ShownBeforeFilled.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;

namespace db
{
class Recordset;
}
namespace ui
{
class FlexGrid;
}

namespace glmk
{
class ReadAhead;
}

namespace listframe
{

struct ListFrameConfig {
    QString formName; // layout rows, print layout rows, search source
    QString caption;  // window caption
    QString path;     // text of lblpath
    QString addCaption, modifyCaption, deleteCaption;
    int editRight = 0; // position of the permission string that enables add, modify and delete
    QString defaultQuery;
    QString searchCaption;
    int gridCols = 7;
    // The GridSet rows the grid is laid out from (also its object name); a
    // tab of a window with several grids names its own.
    QString gridName = QStringLiteral("VSFlexGrid1");
    // The advertisement slot of the banner, the login-state field that keeps
    // its link, and the banner's object name.
    QString bannerSlot = QStringLiteral("jbxx_in");
    QString LoginState::*bannerLink = &LoginState::AdvertLinkMasterData;
    QString bannerName = QStringLiteral("Imgjbxx_in");
    // The banner's size in twips, its picture stretched to it; empty: the
    // picture's own size.
    QSize bannerTwips = {};
    // The statement the first fill will run, read on a thread of its own
    // while the window is built and laid out; empty: none.
    QString firstFillSql = {};
    QVariantList firstFillParams = {};
    // 表格设置 leaves the grid-settings dialog's flag as its last use left it
    // (a close by the dialog's box then counts that use's save).
    bool gridSetKeepsFlag = false;
    // A row an editor appends for a new record is numbered at once; off:
    // its number stays empty until the editor has closed and the list
    // renumbers (the supplier, customer and goods lists).
    bool numbersAppendedRow = true;
};

struct DeleteRules {
    QString question;      // asked first ("系统提示", Yes/No)
    QString finalQuestion; // asked after the checks ("确认", OK/Cancel); empty: none
    DeletePlan plan;
};

enum class EditorMode { Add, Edit };
enum class ButtonPlace { BottomLeft, BottomRight };

class ListFrame : public QWidget, public ui::ShownBeforeFilled
{
    Q_OBJECT
public:
    explicit ListFrame(ListFrameConfig config, QWidget *parent = nullptr);
    ~ListFrame() override;

    ui::FlexGrid *VSFlexGrid1;
    QPushButton *cmdxz, *cmdxg, *cmdsc;
    QPushButton *cmdcz, *cmdsx, *cmddy, *cmddc, *cmdgrid, *cmdtc;
    QLabel *Imgjbxx_in;
    QLabel *lblpath;

    const ListFrameConfig &config() const { return config_; }

    // The fill method: replaces the rows by those of the query (values as
    // parameters), numbers them and makes row 1 current. Each column's
    // format is chosen once per fill, not per cell.
    void fill(const QString &sql, const QVariantList &params = {});
    // The last grid column with this key, or -1; found anew at each call, so
    // a new layout is followed at once.
    int keyColumn(const QString &key) const;
    int idColumn() const { return keyColumn(QStringLiteral("id")); }
    // The record id in the id column of the current row; false when there
    // is no data row or the text is not a number.
    bool currentId(qint64 *id) const;
    // An editor that saved a record writes it into the grid itself: a new
    // last row, or the row it changed (the id cell stays; a Null field
    // leaves its cell as it was). Cells get the texts of the fill.
    // The columns keyed in `keep` are not written: empty in a new row, as
    // they stood in a rewritten one.
    void appendRecord(const db::Recordset &rs, const QStringList &keep = {});
    void rewriteRow(int row, const db::Recordset &rs, const QStringList &keep = {});

    void Form_Load();
    void cmdsx_Click();
    // Opens the search dialog (SearchHook.h), which refills the grid through
    // the window's fill method.
    virtual void cmdcz_Click();
    void cmdgrid_Click();
    void cmddc_Click();
    void cmddy_Click();
    void cmdtc_Click();
    // A document list replaces add, delete and search with its own.
    virtual void cmdxz_Click();
    void cmdxg_Click();
    virtual void cmdsc_Click();
    void Imgjbxx_in_Click();
    void ShowBanner();
    // A list that carries no banner reads none: its slot's link stays as
    // the other windows left it.
    void leaveOutBanner();

    // A window that holds the list as one of its tabs prints and closes in
    // its own way; unset, print prints the grid and exit closes the list.
    void setPrintHandler(std::function<void()> handler) { printHandler_ = std::move(handler); }
    void setExitHandler(std::function<void()> handler) { exitHandler_ = std::move(handler); }

    void holdFirstFill() override { holdFirstFill_ = true; }
    void fillHeld() override;

protected:
    // How the column with this key is filled from a result; by default the
    // stored value of the field of the same name ("" for Null or no such
    // field). Chosen once per fill.
    virtual CellFormat cellFormat(const QString &key, const db::Recordset &rs) const;
    // The text of one cell for the current row (one row, not a fill).
    QString cellText(const QString &key, const db::Recordset &rs) const { return cellFormat(key, rs)(rs); }
    // Writes a row's cell from a record as the fill shows it, a number with
    // the figure behind its text.
    void writeCell(int row, int col, const db::Recordset &rs);
    // Shows the window's editor modally.
    virtual void openEditor(EditorMode mode, qint64 id) = 0;
    // A window's own refusal before its editor opens for the current row.
    virtual bool allowModify(int row) { return true; }
    // A window's own refusal before its delete asks anything.
    virtual bool allowDelete(qint64 id) { return true; }
    // An empty question is not asked (a list that asks only after its checks).
    virtual DeleteRules deleteRules() const = 0;
    // Refill after refresh and after a saved layout.
    virtual void refresh();
    // Refill after a saved layout: every row of the default query, whatever
    // the tree showed before.
    virtual void refillAfterLayout() { fill(config_.defaultQuery); }
    // After the layout was applied (opening and grid settings).
    virtual void afterLayout() {}
    // After every fill, whoever asked for it (a total under the grid).
    virtual void afterFill() {}
    // The rows of the last fill as the statement gave them (null when it
    // found none): what afterFill shows beside the grid is read from here,
    // without making the texts of rows nobody looks at.
    const db::Recordset *filledRows() const { return filled_.get(); }

    void setSidePanel(QWidget *panel, int widthTwips);
    // Controls at the top right, ending left of the grid-settings button (a
    // document list's period filter).
    void setTopPanel(QWidget *panel);
    // A control of the top row at its own place from the window's left edge,
    // beside the path (the deposit list's void box and total).
    void addTopControl(QWidget *control, int leftTwips, int topTwips);
    // Whether the search button works; by default when a search is registered.
    virtual bool canSearch() const;
    void addButton(QPushButton *button, ButtonPlace place);
    // Puts the grid inside a framed panel, which then takes the grid's place.
    void setGridPanel(QGroupBox *panel);
    // The bottom row in another order than the default: the left group from
    // the left, the right group from the right edge leftwards.
    void setButtonOrder(std::vector<QPushButton *> left, std::vector<QPushButton *> right);
    // Where the grid, or its panel, lies in the window.
    QRect gridArea() const;
    // The bottom row's groups as placed: the left one from the left, the
    // right one from the right edge leftwards.
    std::vector<QPushButton *> leftButtons() const;
    std::vector<QPushButton *> rightButtons() const;
    // The left group of the bottom row starts under the grid's panel rather
    // than at the window's edge (the category lists), while the row has room.
    void startLeftButtonsUnderGrid();

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillRows(const QString &sql, const QVariantList &params);
    void buildControls();
    void placeControls();
    // Grows the minimum size so that no button lies over another.
    void keepButtonsApart();
    int gridLeftTwips() const;
    void applyLayout();
    QPushButton *makeButton(const QString &name, const QString &caption);

    ListFrameConfig config_;
    std::unique_ptr<glmk::ReadAhead> readAhead_;
    bool bannerLeftOut_ = false;
    bool holdFirstFill_ = false;
    bool firstFillHeld_ = false;
    QWidget *sidePanel_ = nullptr;
    QWidget *topPanel_ = nullptr;
    struct TopControl {
        QWidget *control;
        int left, top;
    };
    std::vector<TopControl> topControls_;
    int sidePanelTwips_ = 0;
    bool leftButtonsUnderGrid_ = false;
    std::vector<QPushButton *> extraLeft_, extraRight_;
    std::vector<QPushButton *> leftOrder_, rightOrder_;
    QGroupBox *gridPanel_ = nullptr;
    std::function<void()> printHandler_, exitHandler_;
    bool loaded_ = false;
    std::shared_ptr<db::Recordset> filled_;
};

// What an editor does with a record it has just saved when a list opened it:
// reads the row `id` of `table` (a name of our own) and shows it in `list` as
// a new last row or in place of the current row, with the texts of the fill.
// Nothing when there is no list or the row cannot be read. The columns keyed
// in `keep` stay as the list showed them (see appendRecord).
void showSavedRecord(ListFrame *list, const QString &table, qint64 id, bool asNewRow,
                     const QStringList &keep = {});

} // namespace listframe

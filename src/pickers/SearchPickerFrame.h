#pragma once
// The one searchable picker: a search row (condition drop-down, keyword box,
// 查询, 显示全部) across the top, an optional category tree on the left, the
// grid of records on the right, an optional add button at the bottom left and
// 选择 and 退出 at the bottom right. The supplier, customer, goods and
// returnable-article pickers and both tabs of the partner picker are this
// frame with their own FrameSpec; the window around it writes the choice into
// the login state.

#include "pickers/NewRecordEditors.h"
#include "pickers/PickerDialog.h"
#include "pickers/PickerSearch.h"
#include "pickers/PickerSpecs.h"
#include "shared/tree/CategoryRows.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class FlexGrid;
}

namespace pickers {

// Object names of the controls (the partner picker's second tab renames them).
struct FrameNames {
    QString label = QStringLiteral("Label1");
    QString condition = QStringLiteral("cmbcxtj");
    QString keyword = QStringLiteral("txtgjz");
    QString query = QStringLiteral("cmdcx");
    QString showAll = QStringLiteral("cmdxs");
    QString treeFrame = QStringLiteral("Frame1");
    QString tree = QStringLiteral("TreeView1");
    QString gridFrame = QStringLiteral("Frame2");
    QString grid = QStringLiteral("VSFlexGrid1");
    QString choose = QStringLiteral("cmdxz");
    QString exit = QStringLiteral("cmdtc");
};

// The add button and the editor it opens.
struct AddSpec {
    QString objectName; // "cmdxzdw", "cmdxzsp", "cmdtj"
    QString caption;    // "新增供应商(&A)"...
    NewRecordKind kind;
    QString editorCaption;
    QString rootRefusal; // the message on the tree's root; trees only
};

struct FrameSpec {
    SearchSpec search;
    GridSpec grid;
    std::optional<glmk::CategoryKind> tree;
    QString treeFrameCaption;
    QString gridFrameCaption;       // "" puts the grid in no frame
    bool editableCondition = false; // the goods picker's drop-down takes typed text
    bool showAllSelectsRoot = false;
    std::optional<AddSpec> add;
    FrameNames names;
};

class SearchPickerFrame : public QWidget {
    Q_OBJECT
public:
    explicit SearchPickerFrame(FrameSpec spec, QWidget *parent = nullptr);
    ~SearchPickerFrame() override;

    QLabel *Label1;
    QComboBox *cmbcxtj;
    QLineEdit *txtgjz;
    QPushButton *cmdcx;
    QPushButton *cmdxs;
    QGroupBox *Frame1 = nullptr; // around the tree
    QTreeWidget *TreeView = nullptr;
    QGroupBox *Frame2 = nullptr; // around the grid
    ui::FlexGrid *VSFlexGrid;
    QPushButton *cmdadd = nullptr;
    QPushButton *cmdxz;
    QPushButton *cmdtc;

    // Opening: grid look and layout, the drop-down's items with "全部"
    // current, the tree with its root selected. The grid stays empty.
    void load();
    // Refills the grid from a statement (the windows' `wgfz`); a failed or
    // empty query leaves the header row alone.
    void fill(const SqlQuery &query);
    // The opening list. The texts of the last opening list of the same
    // picker are kept: while the data file is unchanged since, the next
    // opening shows them without reading and formatting every record again.
    void fillAll();
    // Rebuilds the category tree (the windows' `Treefz`).
    void buildTree();

    // Handlers, as the user reaches them.
    void cmdcx_Click();
    void cmdxs_Click();
    void cmdxz_Click();
    void cmdadd_Click();
    void txtgjz_Change();
    void TreeView_NodeClick(QTreeWidgetItem *node);

    // Text of the current row in the column with this key.
    QString currentText(const QString &key) const;
    QString selectedCategoryKey() const;
    const PickerSearch &search() const { return *search_; }

signals:
    // 选择 or a double-click with a current data row.
    void chosen(int row);
    // 退出.
    void leave();
    void fillStarted();
    void fillFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // fill; with keepAs, the list is kept under that name, or shown from
    // what was kept when nothing has changed since.
    void fillKeeping(const SqlQuery &query, const QString *keepAs);

    FrameSpec spec_;
    std::optional<PickerSearch> search_;
};

// A picker window that is one frame: 选择 hands the current row over and
// closes, 退出 closes, the keyword box takes the focus on activation. The
// frame's controls are reachable under their names in the window.
class FramePicker : public PickerDialog {
    Q_OBJECT
public:
    FramePicker(QWidget *parent, const QString &objectName, const QString &caption, QSize size, FrameSpec spec);

    SearchPickerFrame *frame;
    QLabel *Label1;
    QComboBox *cmbcxtj;
    QLineEdit *txtgjz;
    QPushButton *cmdcx;
    QPushButton *cmdxs;
    QGroupBox *Frame1; // around the tree; none without a tree
    QTreeWidget *TreeView1;
    QGroupBox *Frame2; // around the grid
    ui::FlexGrid *VSFlexGrid1;
    QPushButton *cmdxz;
    QPushButton *cmdtc;

protected:
    // Writes the frame's current row into the login state.
    virtual void handOver() = 0;
    QWidget *activationFocus() const override;
};

} // namespace pickers

#include "platform/grid/FlexGrid.h"
#include "platform/ui/Colors.h"
#include "support/OnScreen.h"
#include "support/Hang.h"
#include "support/ScreenCheck.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <map>

using ui::FlexGrid;

namespace
{

QStringList column(const FlexGrid &g, int c)
{
    QStringList out;
    for (int r = 1; r < g.rows(); ++r)
        out << g.textMatrix(r, c);
    return out;
}

void fillColumn(FlexGrid &g, int c, const QStringList &texts)
{
    g.setRows(int(texts.size()) + 1);
    for (int i = 0; i < texts.size(); ++i)
        g.setTextMatrix(i + 1, c, texts[i]);
}

QPoint headerPoint(FlexGrid &g, int col)
{
    QHeaderView *h = g.view()->horizontalHeader();
    return QPoint(h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2, h->height() / 2);
}

QPoint cellPoint(FlexGrid &g, int row, int col)
{
    return g.view()->visualRect(g.view()->model()->index(row - 1, col - 1)).center();
}

// Types `text` into a cell as a user does: the first key opens the editor,
// which takes the rest, and Enter ends the edit.
void typeIntoCell(FlexGrid &g, int row, int col, const QString &text)
{
    g.view()->setFocus();
    g.select(row, col);
    QTest::keyClick(g.view(), text.front().toLatin1());
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, g.view());
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

} // namespace

TEST(GridNumber, ReadsNumbersAndFormattedAmountsButNotDatesOrCodes)
{
    struct Case {
        const char *text;
        bool ok;
        double value;
    } cases[] = {
        {"1,234.50", true, 1234.5}, {"-4", true, -4},    {".5", true, 0.5},
        {" 12 ", true, 12},         {"+3", true, 3},     {"12.", true, 12},
        {"1,000,000", true, 1e6},   {"", false, 0},      {"abc", false, 0},
        {"2009-03-05", false, 0},   {"1.2.3", false, 0}, {"-", false, 0},
        {",5", false, 0},           {"5,", false, 0},    {"1,2.5,0", false, 0},
        {"12元", false, 0},
    };
    for (const Case &c : cases) {
        bool ok = false;
        const double v = ui::parseGridNumber(QString::fromUtf8(c.text), &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

TEST(FlexGrid, ShapeTextsAndKeys)
{
    FlexGrid g;
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.cols(), 1);
    g.setCols(4);
    g.setRows(3);
    g.setColKey(1, QStringLiteral("spbh"));
    g.setColKey(2, QStringLiteral("spmc"));
    g.setColKey(3, QStringLiteral("spmc")); // the first of two equal keys wins
    g.setTextMatrix(0, 1, QStringLiteral("编号"));
    g.setText(2, QStringLiteral("SPMC"), QStringLiteral("青岛啤酒"));
    EXPECT_EQ(g.colIndex(QStringLiteral("SpBh")), 1);
    EXPECT_EQ(g.colIndex(QStringLiteral("spmc")), 2);
    EXPECT_EQ(g.colIndex(QStringLiteral("none")), -1);
    EXPECT_EQ(g.textMatrix(2, 2), QStringLiteral("青岛啤酒"));
    EXPECT_EQ(g.text(2, QStringLiteral("spmc")), QStringLiteral("青岛啤酒"));
    EXPECT_EQ(g.view()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("编号"));
    // Out of range: read empty, write ignored, as a missing key does.
    EXPECT_EQ(g.textMatrix(9, 1), QString());
    g.setText(1, QStringLiteral("none"), QStringLiteral("x"));
    g.setCols(2);
    EXPECT_EQ(g.colIndex(QStringLiteral("spmc")), -1);
    EXPECT_EQ(g.textMatrix(2, 2), QString());
    g.setRows(0);
    EXPECT_EQ(g.rows(), 1);
}

// Layout widths were made for the original's 9-point 宋体 (an ASCII
// character 6 pixels): a column holds in the grid's font what it held
// there, a larger font widens it; a stored width stays as it was stored.
TEST(FlexGrid, LayoutWidthsFollowTheFontAndStoredWidthsStay)
{
    FlexGrid g;
    g.setCols(3);
    g.setColWidth(1, 1800); // 120 pixels there: "XSCK-2026-1217-00001" exactly
    g.setStoredColWidth(2, 1800);
    const int grown = g.view()->horizontalHeader()->sectionSize(0);
    EXPECT_GE(grown, QFontMetrics(g.view()->font()).horizontalAdvance(QStringLiteral("XSCK-2026-1217-00001")));
    EXPECT_EQ(g.view()->horizontalHeader()->sectionSize(1), 120);
    EXPECT_EQ(g.colWidth(1), 1800);
    EXPECT_EQ(g.colWidth(2), 1800);

    QFont big = g.font();
    big.setPointSizeF(big.pointSizeF() * 2);
    g.setFont(big);
    EXPECT_GT(g.view()->horizontalHeader()->sectionSize(0), grown * 3 / 2);
    EXPECT_GE(g.view()->horizontalHeader()->sectionSize(0),
              QFontMetrics(g.view()->font()).horizontalAdvance(QStringLiteral("XSCK-2026-1217-00001")));
    EXPECT_EQ(g.view()->horizontalHeader()->sectionSize(1), 120);
}

TEST(FlexGrid, WidthsInTwipsHiddenAndZeroWidthColumns)
{
    FlexGrid g;
    g.setCols(4);
    g.setColWidth(1, 1500);
    g.setColWidth(2, 0);
    g.setColHidden(3, true);
    g.setColWidth(0, 600);
    EXPECT_EQ(g.colWidth(1), 1500);
    EXPECT_EQ(g.view()->horizontalHeader()->sectionSize(0), ui::columnTwipsToPixels(1500, g.widthScale()));
    EXPECT_TRUE(g.colShown(1));
    EXPECT_FALSE(g.colShown(2));
    EXPECT_TRUE(g.view()->isColumnHidden(1));
    EXPECT_TRUE(g.colHidden(3));
    EXPECT_TRUE(g.view()->isColumnHidden(2));
    g.setColHidden(3, false);
    EXPECT_FALSE(g.view()->isColumnHidden(2));
    g.setColWidth(0, 0);
    EXPECT_FALSE(g.view()->verticalHeader()->isVisibleTo(&g));
}

TEST(FlexGrid, SortsNumbersAndAmountsByValueAndTextAfterThem)
{
    FlexGrid g;
    g.setCols(3);
    fillColumn(g, 1, {"1,234.50", "99", "", "abc", "-4", "1,000", "2009-03-05", "5"});
    for (int r = 1; r < g.rows(); ++r)
        g.setTextMatrix(r, 2, g.textMatrix(r, 1) + QStringLiteral("!"));
    QSignalSpy spy(&g, &FlexGrid::afterSort);
    g.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(column(g, 1), QStringList({"", "-4", "5", "99", "1,000", "1,234.50", "2009-03-05", "abc"}));
    // Whole rows move together.
    for (int r = 1; r < g.rows(); ++r)
        EXPECT_EQ(g.textMatrix(r, 2), g.textMatrix(r, 1) + QStringLiteral("!"));
    g.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(column(g, 1), QStringList({"abc", "2009-03-05", "1,234.50", "1,000", "99", "5", "-4", ""}));
    EXPECT_EQ(spy.count(), 2);
}

TEST(FlexGrid, SortIsStableAmongEqualValues)
{
    FlexGrid g;
    g.setCols(3);
    fillColumn(g, 1, {"2", "1.0", "2.00", "1"});
    for (int r = 1; r < g.rows(); ++r)
        g.setTextMatrix(r, 2, QString::number(r));
    g.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(column(g, 2), QStringList({"2", "4", "1", "3"}));
}

TEST(FlexGrid, HeaderClickSortsAscendingThenDescendingAndCanBeSwitchedOff)
{
    FlexGrid g;
    g.resize(400, 300);
    g.setCols(2);
    fillColumn(g, 1, {"10", "9", "100"});
    g.show();
    QSignalSpy spy(&g, &FlexGrid::afterSort);
    QWidget *hv = g.view()->horizontalHeader()->viewport();
    QTest::mouseClick(hv, Qt::LeftButton, {}, headerPoint(g, 1));
    EXPECT_EQ(column(g, 1), QStringList({"9", "10", "100"}));
    QTest::mouseClick(hv, Qt::LeftButton, {}, headerPoint(g, 1));
    EXPECT_EQ(column(g, 1), QStringList({"100", "10", "9"}));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(1).value<Qt::SortOrder>(), Qt::DescendingOrder);
    EXPECT_EQ(g.view()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    g.setSortOnHeaderClick(false);
    QTest::mouseClick(hv, Qt::LeftButton, {}, headerPoint(g, 1));
    EXPECT_EQ(column(g, 1), QStringList({"100", "10", "9"}));
    EXPECT_EQ(spy.count(), 2);
}

TEST(FlexGrid, FreeMergingJoinsEqualNeighboursOfFlaggedColumnsOnly)
{
    FlexGrid g;
    g.setCols(3);
    fillColumn(g, 1, {"A", "A", "B", "B", "B", "", "", "A"});
    for (int r = 1; r < g.rows(); ++r)
        g.setTextMatrix(r, 2, QStringLiteral("x"));
    g.setMergeCol(1, true);
    g.setMergeCells(ui::MergeMode::Free);
    g.resize(400, 300); // the view spans what is on the screen
    g.show();
    struct Case {
        int row, first, last;
    } cases[] = {{1, 1, 2}, {2, 1, 2}, {4, 3, 5}, {6, 6, 6}, {7, 7, 7}, {8, 8, 8}};
    for (const Case &c : cases)
        EXPECT_EQ(g.mergedRows(c.row, 1), std::make_pair(c.first, c.last)) << c.row;
    EXPECT_EQ(g.mergedRows(3, 2), std::make_pair(3, 3)); // not flagged
    QCoreApplication::processEvents();
    EXPECT_EQ(g.view()->rowSpan(2, 0), 3);
    EXPECT_EQ(g.view()->rowSpan(2, 1), 1);

    // After a sort the blocks follow the new order.
    g.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(g.mergedRows(3, 1), std::make_pair(3, 5));
    EXPECT_EQ(g.view()->rowSpan(2, 0), 3);

    g.setMergeCells(ui::MergeMode::FixedOnly);
    EXPECT_EQ(g.mergedRows(3, 1), std::make_pair(3, 3));
    EXPECT_EQ(g.view()->rowSpan(2, 0), 1);
}

// A report's line was opened by a double-click on the lower part of a
// merged cell as the top line of the block (the document of another line).
TEST(FlexGrid, ADoubleClickLowInAMergedCellGivesTheRowUnderThePointerNotTheTopOfTheBlock)
{
    FlexGrid g;
    g.setCols(3);
    fillColumn(g, 1, {"A", "B", "B", "B"});
    g.setMergeCol(1, true);
    g.setMergeCells(ui::MergeMode::Free);
    g.resize(400, 300);
    g.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(g.view()->rowSpan(1, 0), 3);
    const QPoint low(g.view()->columnViewportPosition(0) + 5, g.view()->rowViewportPosition(3) + 3);
    QTest::mouseDClick(g.view()->viewport(), Qt::LeftButton, {}, low);
    EXPECT_EQ(g.mouseRow(), 4);
    EXPECT_EQ(g.mouseCol(), 1);
    // Below the last row there is no row.
    QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, QPoint(5, g.view()->viewport()->height() - 2));
    EXPECT_EQ(g.mouseRow(), -1);
}

// The grid's double click is wherever it falls: on a cell, a row number, a
// column's header (its first click sorts), the corner or below the rows;
// mouseRow() tells which (0 the header row, -1 outside the cells).
TEST(FlexGrid, ADoubleClickAnywhereOnTheGridIsTheGridsDoubleClick)
{
    FlexGrid g;
    g.setCols(3);
    fillColumn(g, 1, {"A", "B", "C"});
    g.resize(400, 300);
    g.show();
    QCoreApplication::processEvents();
    QSignalSpy twice(&g, &FlexGrid::doubleClicked);
    QSignalSpy sorted(&g, &FlexGrid::afterSort);
    QTableView *v = g.view();
    QHeaderView *hh = v->horizontalHeader(), *vh = v->verticalHeader();
    const QPoint cell(v->columnViewportPosition(0) + 5, v->rowViewportPosition(1) + 3);
    const QPoint header(hh->sectionViewportPosition(0) + 5, hh->height() / 2);
    const QPoint besideHeader(hh->length() + 20, hh->height() / 2);
    const QPoint number(vh->width() / 2, vh->sectionViewportPosition(0) + 3);
    const QPoint corner(vh->width() / 2, hh->height() / 2);
    const QPoint below(5, v->viewport()->height() - 2);
    struct Place {
        const char *name;
        QWidget *widget;
        QPoint at;
        int row;
    };
    const Place places[] = {{"a cell", v->viewport(), cell, 2},
                            {"a column's header", hh->viewport(), header, 0},
                            {"the header beside its last column", hh->viewport(), besideHeader, 0},
                            {"a row number", vh->viewport(), number, 1},
                            {"the corner", v, corner, 0},
                            {"below the rows", v->viewport(), below, -1}};
    for (const Place &p : places) {
        SCOPED_TRACE(p.name);
        twice.clear();
        QWidget *target = p.widget->childAt(p.at) ? p.widget->childAt(p.at) : p.widget;
        const QPoint at = target->mapFrom(p.widget, p.at);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        EXPECT_EQ(twice.count(), 1);
        EXPECT_EQ(g.mouseRow(), p.row);
    }
    // On a column's header the double click's first click sorted.
    EXPECT_EQ(sorted.count(), 1);
}

TEST(FlexGrid, MergingWaitsWhileRedrawIsOff)
{
    FlexGrid g;
    g.setCols(2);
    g.setMergeCol(1, true);
    g.setMergeCells(ui::MergeMode::Free);
    g.resize(400, 300);
    g.show();
    g.setRedraw(false);
    fillColumn(g, 1, {"A", "A", "A"});
    QCoreApplication::processEvents();
    EXPECT_EQ(g.view()->rowSpan(0, 0), 1);
    g.setRedraw(true);
    EXPECT_EQ(g.view()->rowSpan(0, 0), 3);
}

TEST(FlexGrid, BoldAndColoursOnRangesReachTheView)
{
    FlexGrid g;
    g.setCols(4);
    g.setRows(4);
    g.setCellBold(3, 1, 3, 3, true);
    g.setCellForeColor(1, 2, 2, 2, Qt::red);
    g.setCellBackColor(2, 0, 2, 9, Qt::yellow); // clipped to the grid
    EXPECT_TRUE(g.cellBold(3, 2));
    EXPECT_FALSE(g.cellBold(2, 2));
    EXPECT_EQ(g.cellForeColor(2, 2), QColor(Qt::red));
    EXPECT_FALSE(g.cellForeColor(3, 2).isValid());
    EXPECT_EQ(g.cellBackColor(2, 3), QColor(Qt::yellow));
    QAbstractItemModel *m = g.view()->model();
    EXPECT_TRUE(m->index(2, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(m->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // Styles travel with their rows when sorted.
    g.setTextMatrix(3, 1, QStringLiteral("1"));
    g.setTextMatrix(1, 1, QStringLiteral("3"));
    g.setTextMatrix(2, 1, QStringLiteral("2"));
    g.sort(1, Qt::AscendingOrder);
    EXPECT_TRUE(g.cellBold(1, 2));
    EXPECT_EQ(g.cellForeColor(3, 2), QColor(Qt::red));
}

TEST(FlexGrid, AlignmentGeneralPutsNumbersRight)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(3);
    g.setTextMatrix(1, 1, QStringLiteral("1,234.00"));
    g.setTextMatrix(2, 1, QStringLiteral("text"));
    g.setColAlignment(2, ui::Align::Center);
    QAbstractItemModel *m = g.view()->model();
    auto align = [&](int r, int c) {
        return Qt::Alignment(m->index(r - 1, c - 1).data(Qt::TextAlignmentRole).toInt());
    };
    EXPECT_TRUE(align(1, 1) & Qt::AlignRight);
    EXPECT_TRUE(align(2, 1) & Qt::AlignLeft);
    EXPECT_TRUE(align(1, 2) & Qt::AlignHCenter);
    EXPECT_EQ(g.colAlignment(2), ui::Align::Center);
}

TEST(FlexGrid, AddRemoveClearAndFindRows)
{
    FlexGrid g;
    g.setCols(3);
    g.addItem(QStringLiteral("\tA\t1"));
    g.addItem(QStringLiteral("\tC\t3"));
    g.addItem(QStringLiteral("\tB\t2\textra ignored"), 2);
    EXPECT_EQ(column(g, 1), QStringList({"A", "B", "C"}));
    EXPECT_EQ(g.findRow(QStringLiteral("C"), 1), 3);
    EXPECT_EQ(g.findRow(QStringLiteral("A"), 1, 2), -1);
    g.removeItem(1);
    EXPECT_EQ(column(g, 2), QStringList({"2", "3"}));
    g.removeItem(0); // the header row stays
    EXPECT_EQ(g.rows(), 3);
    g.setTextMatrix(0, 1, QStringLiteral("名称"));
    g.clear();
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(column(g, 1), QStringList({"", ""}));
    EXPECT_EQ(g.textMatrix(0, 1), QStringLiteral("名称"));
}

TEST(FlexGrid, CurrentCellIncludingTheFixedColumn)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(4);
    EXPECT_EQ(g.row(), 0);
    QSignalSpy spy(&g, &FlexGrid::currentCellChanged);
    g.select(2, 2);
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), 2);
    g.select(1, 0);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), 0);
    g.setRow(3);
    EXPECT_EQ(g.row(), 3);
    EXPECT_GE(spy.count(), 2);
    g.setRows(2);
    EXPECT_LE(g.row(), 1);
    g.setRows(1);
    EXPECT_EQ(g.row(), 0);
}

TEST(FlexGrid, ClicksDoubleClicksAndKeysReachTheWindow)
{
    FlexGrid g;
    g.resize(400, 300);
    g.setCols(3);
    g.setRows(4);
    g.show();
    QSignalSpy clicks(&g, &FlexGrid::clicked);
    QSignalSpy doubles(&g, &FlexGrid::doubleClicked);
    QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, cellPoint(g, 2, 1));
    EXPECT_EQ(clicks.count(), 1);
    clicks.clear();
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.mouseRow(), 2);
    // A double click follows the first click of the pair.
    QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, cellPoint(g, 3, 2));
    QTest::mouseDClick(g.view()->viewport(), Qt::LeftButton, {}, cellPoint(g, 3, 2));
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(g.mouseRow(), 3);
    EXPECT_EQ(g.mouseCol(), 2);

    int seen = 0;
    QObject::connect(&g, &FlexGrid::keyDown, [&](ui::GridKey *k) {
        seen = k->key;
        k->handled = k->key == Qt::Key_Down;
    });
    g.select(1, 1);
    QTest::keyClick(g.view(), Qt::Key_Down);
    EXPECT_EQ(seen, int(Qt::Key_Down));
    EXPECT_EQ(g.row(), 1); // handled: the grid did not move
    seen = 0;
    QTest::keyClick(g.view(), Qt::Key_End);
    EXPECT_EQ(seen, int(Qt::Key_End));
}

TEST(FlexGrid, ReadOnlyUntilMadeEditable)
{
    FlexGrid g;
    g.resize(400, 300);
    g.setCols(3);
    g.setRows(3);
    g.show();
    QApplication::setActiveWindow(&g);
    g.view()->setFocus();
    g.select(1, 1);
    QTest::keyClicks(g.view(), QStringLiteral("abc"));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : g.view(), Qt::Key_Return);
    EXPECT_EQ(g.textMatrix(1, 1), QString());

    g.setEditable(true);
    g.setColEditable(2, false);
    QSignalSpy edits(&g, &FlexGrid::afterEdit);
    QAbstractItemModel *m = g.view()->model();
    EXPECT_TRUE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    typeIntoCell(g, 1, 1, QStringLiteral("abc"));
    EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral("abc"));
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.at(0).at(0).toInt(), 1);
    EXPECT_EQ(edits.at(0).at(1).toInt(), 1);
}

// Tab walked the cells of a list that takes no typing, one by one through
// every row, so the focus never got past the list to the buttons after it.
// Only an editable grid moves from cell to cell with Tab.
TEST(FlexGrid, TabLeavesAReadOnlyGridAndWalksTheCellsOfAnEditableOne)
{
    QWidget window;
    auto *before = new QLineEdit(&window);
    auto *g = new FlexGrid(&window);
    auto *after = new QLineEdit(&window);
    auto *lay = new QVBoxLayout(&window);
    lay->addWidget(before);
    lay->addWidget(g);
    lay->addWidget(after);
    g->setCols(4);
    g->setRows(4);
    window.resize(400, 300);
    onscreen::show(&window);
    g->view()->setFocus();
    g->select(1, 1);
    onscreen::press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);

    g->setEditable(true);
    g->view()->setFocus();
    g->select(1, 1);
    onscreen::press(Qt::Key_Tab);
    EXPECT_TRUE(g->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(g->col(), 2);
}

TEST(FlexGrid, CheckBoxAndListColumns)
{
    FlexGrid g;
    g.resize(400, 300);
    g.setCols(3);
    g.setRows(3);
    g.setEditable(true);
    g.setColCheckBox(1, true);
    g.setColComboList(2, {QStringLiteral("左对齐"), QStringLiteral("居中对齐"), QStringLiteral("右对齐")});
    g.setTextMatrix(1, 1, QStringLiteral("1"));
    g.setTextMatrix(2, 1, QStringLiteral("-1"));
    EXPECT_TRUE(g.cellChecked(1, 1));
    EXPECT_TRUE(g.cellChecked(2, 1));
    g.setTextMatrix(2, 1, QStringLiteral("0"));
    EXPECT_FALSE(g.cellChecked(2, 1));
    g.show();
    QApplication::setActiveWindow(&g);
    g.view()->setFocus();
    QSignalSpy edits(&g, &FlexGrid::afterEdit);
    g.select(1, 1);
    QTest::keyClick(g.view(), Qt::Key_Space);
    EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral("0"));
    EXPECT_EQ(edits.count(), 1);
    // A click anywhere in the cell ticks it.
    const QRect cell = g.view()->visualRect(g.view()->model()->index(1, 0));
    QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(3, 3));
    EXPECT_EQ(g.textMatrix(2, 1), QStringLiteral("1"));
    EXPECT_EQ(edits.count(), 2);

    g.select(1, 2);
    QTest::keyClick(g.view(), Qt::Key_F2);
    auto *box = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 3);
    box->setCurrentIndex(2);
    emit box->activated(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.textMatrix(1, 2), QStringLiteral("右对齐"));
}

TEST(FlexGrid, SnapshotHoldsShownColumnsWithCaptionsWidthsAndPrintFlags)
{
    FlexGrid g;
    g.setCols(5);
    g.setRows(3);
    const char *keys[] = {"hh", "spbh", "id", "spmc", "je"};
    for (int c = 0; c < 5; ++c) {
        g.setColKey(c, QString::fromLatin1(keys[c]));
        g.setTextMatrix(0, c, QStringLiteral("H%1").arg(c));
        g.setColWidth(c, 300 * (c + 1));
        for (int r = 1; r < 3; ++r)
            g.setTextMatrix(r, c, QStringLiteral("%1-%2").arg(r).arg(c));
    }
    g.setColWidth(2, 0);
    g.setColHidden(3, true);
    g.setCellData(0, 1, QStringLiteral("1"));
    g.setCellData(0, 4, QStringLiteral("0"));
    g.setColAlignment(4, ui::Align::Right);
    g.setCellBold(2, 1, 2, 4, true);
    const ui::GridSnapshot s = g.snapshot();
    ASSERT_EQ(s.columns.size(), 3u);
    EXPECT_EQ(s.columns[0].index, 0);
    EXPECT_EQ(s.columns[1].key, QStringLiteral("spbh"));
    EXPECT_EQ(s.columns[1].caption, QStringLiteral("H1"));
    EXPECT_EQ(s.columns[1].widthTwips, 600);
    EXPECT_TRUE(s.columns[1].printed());
    EXPECT_FALSE(s.columns[2].printed());
    EXPECT_EQ(s.columns[2].alignment, ui::Align::Right);
    ASSERT_EQ(s.rows.size(), 2u);
    EXPECT_EQ(s.rows[1], QStringList({"2-0", "2-1", "2-4"}));
    EXPECT_FALSE(s.rowBold[0]);
    EXPECT_TRUE(s.rowBold[1]);
}

namespace
{

// Rows whose texts are made from a list of values, counting what it makes.
struct CountingSource : ui::CellSource {
    QStringList values; // column 1; column 2 is "n<value>", column 3 is not provided
    mutable int made = 0;
    int rowCount() const override { return int(values.size()); }
    bool provides(int col) const override { return col == 1 || col == 2; }
    QString text(int row, int col) const override
    {
        ++made;
        const QString &v = values[row];
        if (v == QLatin1String("null"))
            return QString();
        return col == 1 ? v : QStringLiteral("n") + v;
    }
};

std::shared_ptr<CountingSource> appendCounted(FlexGrid &g, const QStringList &values)
{
    auto s = std::make_shared<CountingSource>();
    s->values = values;
    g.appendRows(s);
    return s;
}

} // namespace

TEST(FlexGrid, SourceRowsMakeEachTextOnceWhenFirstRead)
{
    FlexGrid g;
    g.setCols(4);
    g.setRows(2);
    g.setTextMatrix(1, 1, QStringLiteral("written"));
    auto s = appendCounted(g, {"b", "null", "a"});
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(s->made, 0);
    // A row none of whose texts is made yet: a column the source does not
    // provide reads empty and takes a text written into it.
    EXPECT_EQ(g.textMatrix(4, 3), QString());
    g.setTextMatrix(4, 3, QStringLiteral("w"));
    EXPECT_EQ(g.textMatrix(4, 3), QStringLiteral("w"));
    EXPECT_EQ(s->made, 0);
    EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral("written"));
    EXPECT_EQ(g.textMatrix(2, 1), QStringLiteral("b"));
    EXPECT_EQ(g.textMatrix(2, 2), QStringLiteral("nb"));
    EXPECT_EQ(g.textMatrix(2, 3), QString()); // not provided: empty
    EXPECT_EQ(s->made, 2);
    // Made once: read again, drawn, or a Null value read as "".
    EXPECT_EQ(g.textMatrix(2, 1), QStringLiteral("b"));
    EXPECT_EQ(g.view()->model()->index(1, 0).data().toString(), QStringLiteral("b"));
    EXPECT_EQ(g.textMatrix(3, 1), QString());
    EXPECT_EQ(g.textMatrix(3, 1), QString());
    EXPECT_EQ(s->made, 3);
    EXPECT_EQ(g.view()->model()->index(3, 0).data().toString(), QStringLiteral("a"));
    EXPECT_EQ(s->made, 4);
}

TEST(FlexGrid, WritingASourceCellReplacesItsText)
{
    FlexGrid g;
    g.setCols(3);
    auto s = appendCounted(g, {"a", "b"});
    g.setTextMatrix(1, 1, QStringLiteral("x"));
    g.setTextMatrix(2, 1, QString()); // emptied, not left to be made
    EXPECT_EQ(column(g, 1), QStringList({"x", ""}));
    g.setTextMatrix(1, 0, QStringLiteral("1")); // the row number: other cells stay to be made
    EXPECT_EQ(column(g, 2), QStringList({"na", "nb"}));
    g.clear();
    EXPECT_EQ(column(g, 2), QStringList({"", ""}));
}

TEST(FlexGrid, SortMergeFindSnapshotAndNewColumnsSeeTheMadeTexts)
{
    FlexGrid g;
    g.setCols(3);
    g.setMergeCol(1, true);
    g.setMergeCells(ui::MergeMode::Free);
    auto s = appendCounted(g, {"10", "9", "9", "abc"});
    EXPECT_EQ(g.mergedRows(2, 1), std::make_pair(2, 3));
    EXPECT_EQ(g.findRow(QStringLiteral("abc"), 1), 4);
    g.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(column(g, 1), QStringList({"9", "9", "10", "abc"}));
    EXPECT_EQ(column(g, 2), QStringList({"n9", "n9", "n10", "nabc"}));
    EXPECT_EQ(g.snapshot().rows[2], QStringList({"", "10", "n10"}));
    // A layout that changes the columns keeps the texts made so far.
    g.setCols(4);
    EXPECT_EQ(column(g, 2), QStringList({"n9", "n9", "n10", "nabc"}));
    EXPECT_EQ(column(g, 3), QStringList({"", "", "", ""}));
}

TEST(FlexGrid, EmptyingTheGridLetsItsSourcesGo)
{
    FlexGrid g;
    g.setCols(3);
    std::weak_ptr<CountingSource> kept = appendCounted(g, {"a"});
    EXPECT_FALSE(kept.expired());
    g.setRows(1);
    EXPECT_TRUE(kept.expired());
    kept = appendCounted(g, {"a"});
    g.setCols(2); // the texts are made and kept; the source goes
    EXPECT_TRUE(kept.expired());
    EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral("a"));
}

TEST(FlexGrid, SourceCellDataKeepsEqualTextsOfOtherGroupsApart)
{
    FlexGrid g;
    g.setCols(2);
    g.setMergeCol(1, true);
    g.setMergeCells(ui::MergeMode::Free);
    const QStringList texts{"A", "A", "A", "A"};
    const QStringList groups{"1", "1", "2", "2"};
    g.appendRows(std::make_shared<ui::ColumnSource>(
        4, std::vector<ui::ColumnSource::Text>{{}, [texts](int r) { return texts[r]; }},
        std::vector<ui::ColumnSource::Data>{{}, [groups](int r) { return QVariant(groups[r]); }}));
    EXPECT_EQ(g.mergedRows(1, 1), std::make_pair(1, 2));
    EXPECT_EQ(g.mergedRows(3, 1), std::make_pair(3, 4));
    g.setCellData(2, 1, QStringLiteral("2")); // a cell's own data comes first
    EXPECT_EQ(g.mergedRows(2, 1), std::make_pair(2, 4));
    g.setCols(3); // kept when the source goes
    EXPECT_EQ(g.cellData(1, 1), QVariant(QStringLiteral("1")));
    EXPECT_EQ(g.cellData(4, 1), QVariant(QStringLiteral("2")));
    EXPECT_FALSE(g.cellData(4, 0).isValid());
}

// A source's bold stands where a cell has none of its own, moves with its
// row in a sort, and stays when the texts are settled; a bold set on the
// cell, either way, comes first.
TEST(FlexGrid, SourceBoldYieldsToTheCellsOwnAndStaysThroughSortAndSettle)
{
    FlexGrid g;
    g.setCols(3);
    const QStringList texts{"3", "1", "2"};
    g.appendRows(std::make_shared<ui::ColumnSource>(
        3, std::vector<ui::ColumnSource::Text>{{}, [texts](int r) { return texts[r]; }, {}},
        std::vector<ui::ColumnSource::Data>{}, std::vector<ui::ColumnSource::Joins>{},
        [](int r, int c) { return r == 0 || c == 2; }));
    auto bolds = [&] {
        QString s;
        for (int r = 1; r < g.rows(); ++r) {
            for (int c = 0; c < g.cols(); ++c)
                s += g.cellBold(r, c) ? QLatin1Char('B') : QLatin1Char('.');
            s += QLatin1Char(' ');
        }
        return s.trimmed();
    };
    EXPECT_EQ(bolds(), QStringLiteral("BBB ..B ..B"));
    g.setCellBold(1, 2, 1, 2, false);
    g.setCellBold(2, 1, 2, 1, true);
    EXPECT_EQ(bolds(), QStringLiteral("BB. .BB ..B"));
    EXPECT_EQ(g.snapshot().rowBold, (std::vector<bool>{true, true, true}));
    g.sort(1, Qt::AscendingOrder); // rows "1", "2", "3"
    EXPECT_EQ(bolds(), QStringLiteral(".BB ..B BB."));
    g.setCols(4); // the texts are made and the source goes
    EXPECT_EQ(bolds(), QStringLiteral(".BB. ..B. BB.."));
    EXPECT_TRUE(g.view()->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(g.view()->model()->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
}

namespace
{

// A source whose merged column tells its blocks from its values; it counts
// the texts it makes and, where given, the joins it is asked.
std::shared_ptr<ui::ColumnSource> joiningSource(const QStringList &texts, const QStringList &groups, int *made,
                                                int *asked = nullptr)
{
    auto text = [texts, made](int r) {
        ++*made;
        return texts[r];
    };
    auto same = [texts, groups, asked](int a, int b) {
        if (asked)
            ++*asked;
        return !texts[a].isEmpty() && texts[a] == texts[b] && groups[a] == groups[b];
    };
    return std::make_shared<ui::ColumnSource>(
        int(texts.size()), std::vector<ui::ColumnSource::Text>{{}, text, text},
        std::vector<ui::ColumnSource::Data>{{}, [groups](int r) { return QVariant(groups[r]); }},
        std::vector<ui::ColumnSource::Joins>{{}, same, {}});
}

// A grid on the screen, its column 1 merged, filled from a joining source
// and painted.
void showMerged(FlexGrid &g, const QStringList &texts, const QStringList &groups, int *made)
{
    g.setCols(3);
    g.setMergeCol(1, true);
    g.resize(400, 300);
    g.show();
    g.setRedraw(false);
    g.appendRows(joiningSource(texts, groups, made));
    g.setMergeCells(ui::MergeMode::Free);
    g.setRedraw(true);
    QCoreApplication::processEvents();
    g.repaint();
}

} // namespace

// The blocks a source tells from its values are the blocks of the same
// texts and data written into the grid, before and after a sort and with
// a cell written over; and finding them makes no text.
TEST(FlexGrid, BlocksFromSourceValuesEqualBlocksFromTexts)
{
    const QStringList texts{"A", "A", "B", "B", "B", "", "", "A", "A", "C"};
    const QStringList groups{"1", "1", "1", "2", "2", "1", "1", "1", "1", "1"};
    struct Case {
        ui::MergeMode mode;
        bool flagged;
    } cases[] = {{ui::MergeMode::Free, true}, {ui::MergeMode::Free, false}, {ui::MergeMode::FixedOnly, true}};
    for (const Case &k : cases) {
        FlexGrid written, lazy;
        int made = 0;
        for (FlexGrid *g : {&written, &lazy}) {
            g->setCols(3);
            g->setMergeCol(1, k.flagged);
            g->setMergeCol(2, k.flagged);
        }
        written.setRows(int(texts.size()) + 1);
        for (int i = 0; i < texts.size(); ++i) {
            for (int c : {1, 2})
                written.setTextMatrix(i + 1, c, texts[i]);
            written.setCellData(i + 1, 1, groups[i]);
        }
        lazy.appendRows(joiningSource(texts, groups, &made));
        auto same = [&](const char *step) {
            for (int c : {1, 2})
                for (int r = 1; r < written.rows(); ++r)
                    EXPECT_EQ(lazy.mergedRows(r, c), written.mergedRows(r, c))
                        << step << " row " << r << " col " << c << " mode " << int(k.mode) << k.flagged;
        };
        written.setMergeCells(k.mode);
        lazy.setMergeCells(k.mode);
        QCoreApplication::processEvents();
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < int(texts.size()); ++r)
                EXPECT_EQ(lazy.view()->rowSpan(r, c), written.view()->rowSpan(r, c)) << r << c;
        if (k.flagged && k.mode == ui::MergeMode::Free) {
            EXPECT_EQ(written.mergedRows(4, 1), std::make_pair(4, 5)); // same text, other group
            EXPECT_EQ(written.mergedRows(4, 2), std::make_pair(3, 5));
        }
        same("filled");
        // A written cell is compared by its text.
        written.setTextMatrix(2, 1, QStringLiteral("B"));
        lazy.setTextMatrix(2, 1, QStringLiteral("B"));
        same("written");
        written.sort(1, Qt::DescendingOrder);
        lazy.sort(1, Qt::DescendingOrder);
        same("sorted");
    }
}

// A long grid shows the blocks of the rows about the screen, follows a
// scroll, and makes no text of a merged column for rows never shown.
TEST(FlexGrid, LongMergedGridMakesTheTextsOfShownRowsOnly)
{
    constexpr int kRows = 20000;
    QStringList texts, groups;
    for (int i = 0; i < kRows; ++i) {
        texts << QStringLiteral("客户%1").arg(i / 3);
        groups << QStringLiteral("1");
    }
    FlexGrid g;
    int made = 0;
    showMerged(g, texts, groups, &made);
    EXPECT_EQ(g.view()->rowSpan(0, 0), 3);
    EXPECT_LT(made, 200);
    EXPECT_EQ(g.mergedRows(kRows, 1), std::make_pair(kRows - 1, kRows));

    g.showCell(kRows - 1, 1);
    QCoreApplication::processEvents();
    g.repaint();
    EXPECT_EQ(g.view()->rowSpan(kRows - 2, 0), 2); // the last two rows
    EXPECT_EQ(g.view()->rowSpan(kRows - 5, 0), 3);
    EXPECT_LT(made, 400);
}

// Every block of a long grid read (as an export reads them) after the screen
// showed its first rows: the texts shown are compared, no other is made to
// stay, however many blocks follow a shown one.
TEST(FlexGrid, BlocksReadAfterTheScreenShowedThemKeepNoTextsOfRowsNotShown)
{
    constexpr int kRows = 6000;
    QStringList texts, groups;
    for (int i = 0; i < kRows; ++i) {
        texts << QStringLiteral("XS-%1").arg(i / 3);
        groups << QString::number(i / 3);
    }
    FlexGrid g;
    int made = 0;
    showMerged(g, texts, groups, &made);
    int blocks = 0;
    for (int r = 1; r < g.rows(); r = g.mergedRows(r, 1).second + 1)
        ++blocks;
    EXPECT_EQ(blocks, kRows / 3);
    made = 0;
    for (int r = 1; r < g.rows(); ++r)
        g.textMatrix(r, 1);
    EXPECT_GT(made, kRows - 200) << "texts of rows never shown were kept";
}

// A block longer than the screen (a report's one kind over a year) shows
// its text on the screen wherever the screen is in it: where it starts, in
// its middle after a scroll, where it ends, and after the window grows. The
// view spans the block's rows on the screen, its text drawn in their
// middle; finding them asks about the rows on the screen only, whether the
// source tells the blocks from its values or from the texts it makes.
// The keys go through a merged block row by row, wherever the screen cuts it.
TEST(FlexGrid, UpAndDownGoRowByRowThroughAMergedBlock)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(301);
    for (int r = 1; r <= 300; ++r) {
        g.setTextMatrix(r, 1, r <= 2 || r > 250 ? QString::number(r) : QStringLiteral("报损"));
        g.setTextMatrix(r, 2, QString::number(r));
    }
    g.setMergeCol(1, true);
    g.setMergeCells(ui::MergeMode::Free);
    g.resize(400, 300);
    g.show();
    QCoreApplication::processEvents();
    QTableView *view = g.view();
    g.select(2, 1);
    view->setFocus();
    const auto press = [&](Qt::Key key, int times) {
        for (int i = 0; i < times; ++i) {
            QTest::keyClick(view, key);
            QCoreApplication::processEvents();
        }
        return g.row();
    };
    EXPECT_EQ(press(Qt::Key_Down, 1), 3);
    EXPECT_GT(view->rowSpan(2, 0), 1) << "the block is merged on the screen";
    EXPECT_EQ(press(Qt::Key_Down, 1), 4);
    EXPECT_EQ(press(Qt::Key_Down, 40), 44) << "past the screen's end, one row a key";
    EXPECT_EQ(press(Qt::Key_Up, 1), 43);
    EXPECT_EQ(press(Qt::Key_Up, 41), 2);
    EXPECT_EQ(press(Qt::Key_Down, 249), 251) << "out of the block at its end";
    EXPECT_EQ(g.col(), 1);
}

TEST(FlexGrid, BlockLongerThanTheScreenShowsItsTextOnTheScreen)
{
    constexpr int kBlock = 3000;
    QStringList texts{"报溢"}, groups{"1"};
    for (int i = 0; i < kBlock; ++i) {
        texts << QStringLiteral("报损");
        groups << QStringLiteral("1");
    }
    for (int i = 0; i < 4; ++i) {
        texts << QStringLiteral("报溢");
        groups << QStringLiteral("1");
    }
    const int blockFirst = 2, blockLast = kBlock + 1;
    for (const bool toldBySource : {true, false}) {
        SCOPED_TRACE(toldBySource ? "told by the source" : "told by the texts");
        FlexGrid g;
        g.setCols(3);
        g.setMergeCol(1, true);
        g.resize(400, 300);
        g.show();
        int made = 0, asked = 0;
        g.setRedraw(false);
        if (toldBySource) {
            g.appendRows(joiningSource(texts, groups, &made, &asked));
        } else { // the same rows without their joins: the texts are compared
            auto text = [texts, &made](int r) {
                ++made;
                return texts[r];
            };
            g.appendRows(std::make_shared<ui::ColumnSource>(int(texts.size()),
                                                            std::vector<ui::ColumnSource::Text>{{}, text, text}));
        }
        g.setMergeCells(ui::MergeMode::Free);
        g.setRedraw(true);
        QCoreApplication::processEvents();
        QTableView *view = g.view();
        QWidget *port = view->viewport();
        // Every row on the screen of the block is in one span whose middle
        // is on the screen, and the text is drawn there.
        auto textShown = [&](const char *where) {
            SCOPED_TRACE(where);
            const int top = view->rowAt(0) + 1, bottom = view->rowAt(port->height() - 1) + 1;
            const int first = std::max(top, blockFirst), last = std::min(bottom, blockLast);
            ASSERT_LT(first, last);
            EXPECT_EQ(view->rowSpan(first - 1, 0), last - first + 1);
            const QRect span = view->visualRect(view->model()->index(first - 1, 0));
            EXPECT_TRUE(port->rect().contains(span.center())) << span.top() << " " << span.bottom();
            const QImage picture = port->grab().toImage();
            const QRect inside = span.intersected(port->rect()).adjusted(3, 3, -3, -3);
            const QRgb ground = picture.pixel(inside.topLeft());
            int ink = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    ink += picture.pixel(x, y) != ground ? 1 : 0;
            EXPECT_GT(ink, 20);
        };
        // Each screenful asks about the rows on the screen, the block's
        // length nowhere in it.
        auto boundedAfter = [&](const char *where, const std::function<void()> &change) {
            SCOPED_TRACE(where);
            made = asked = 0;
            change();
            QCoreApplication::processEvents();
            g.repaint(); // the shown texts are made
            const int screen = view->rowAt(port->height() - 1) - view->rowAt(0) + 1;
            ASSERT_GT(screen, 5);
            if (toldBySource) {
                EXPECT_LE(asked, 2 * screen);
            }
            // a text for each cell drawn (two columns) and each compared
            EXPECT_LE(made, 4 * screen);
            textShown(where);
        };
        g.repaint();
        textShown("where it starts");
        QScrollBar *bar = view->verticalScrollBar();
        boundedAfter("in its middle", [&] { bar->setValue(kBlock / 2); });
        boundedAfter("a row on", [&] { bar->setValue(kBlock / 2 + 1); });
        boundedAfter("where it ends", [&] { bar->setValue(blockLast - 5); });
        bar->setValue(kBlock / 3);
        boundedAfter("the window taller", [&] { g.resize(400, 600); });
        boundedAfter("the rows lower", [&] { g.setRowHeightTwips(200); });
        boundedAfter("rows hidden", [&] {
            for (int r = kBlock / 3 + 2; r < kBlock / 3 + 12; ++r)
                g.setRowHidden(r, true);
        });
        EXPECT_EQ(g.mergedRows(kBlock / 2, 1), std::make_pair(blockFirst, blockLast));
    }
}

// A header told of a change measures its texts again; a refill of the cells
// alone tells it nothing, a caption or row label written while redraw was
// off is told when redraw is back on, and only that section.
TEST(FlexGrid, RedrawTellsTheHeadersOnlyOfTheSectionsWritten)
{
    ui::FlexGrid g;
    g.setCols(4);
    g.setRows(6);
    g.resize(400, 300);
    g.show();
    QSignalSpy told(g.view()->model(), &QAbstractItemModel::headerDataChanged);
    const auto sections = [&] {
        std::vector<std::tuple<int, int, int>> out;
        for (const QList<QVariant> &a : told)
            out.emplace_back(a[0].toInt(), a[1].toInt(), a[2].toInt());
        told.clear();
        return out;
    };

    g.setRedraw(false);
    for (int r = 1; r < 6; ++r)
        for (int c = 1; c < 4; ++c)
            g.setTextMatrix(r, c, QString::number(r * c));
    g.setRedraw(true);
    EXPECT_TRUE(sections().empty());
    EXPECT_EQ(g.view()->model()->index(4, 2).data().toString(), QStringLiteral("15"));

    g.setRedraw(false);
    g.setTextMatrix(0, 3, QStringLiteral("金额"));
    g.setTextMatrix(0, 1, QStringLiteral("名称"));
    g.setTextMatrix(2, 0, QStringLiteral("*"));
    EXPECT_TRUE(sections().empty());
    g.setRedraw(true);
    using T = std::tuple<int, int, int>;
    EXPECT_EQ(sections(), (std::vector<T>{T{Qt::Horizontal, 0, 2}, T{Qt::Vertical, 1, 1}}));
    EXPECT_EQ(g.view()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("金额"));

    // Sections gone before redraw comes back are not told of.
    g.setRedraw(false);
    g.setTextMatrix(0, 3, QStringLiteral("数量"));
    g.setTextMatrix(5, 0, QStringLiteral("*"));
    g.setCols(3);
    g.setRows(4);
    sections();
    g.setRedraw(true);
    EXPECT_TRUE(sections().empty());
}

// The captions' sizes are measured once for the whole program and kept: a
// grid's header gives the sizes Qt's own header measures for the same
// captions, after every change of what a size depends on, and a second
// grid given the same captions takes the kept ones.
TEST(FlexGrid, CaptionSizesAreThoseQtMeasures)
{
    const QStringList captions = {QStringLiteral("名称"), QStringLiteral("单价\n(元)"), QString(),
                                  QStringLiteral("商品编码 Code 128 以及更长的说明"), QStringLiteral("数量"),
                                  QStringLiteral("期初\n库存\n数量")};
    const auto makeGrid = [&](FlexGrid &g) {
        g.setCols(int(captions.size()) + 1);
        g.setRows(3);
        for (int c = 1; c <= captions.size(); ++c)
            g.setTextMatrix(0, c, captions[c - 1]);
        g.setCellBold(0, 5, 0, 5, true);
        g.resize(700, 300);
        g.show();
        QCoreApplication::processEvents();
    };
    // Qt's own header over the same captions, in the same font, with the
    // same sort indicator.
    const auto expectSame = [](FlexGrid &g, const char *when) {
        QHeaderView *ours = g.view()->horizontalHeader();
        QTableView plain;
        plain.setModel(g.view()->model());
        QHeaderView *theirs = plain.horizontalHeader();
        theirs->setFont(ours->font());
        theirs->setMinimumSectionSize(ours->minimumSectionSize());
        theirs->setSortIndicatorShown(ours->isSortIndicatorShown());
        theirs->setSortIndicator(ours->sortIndicatorSection(), ours->sortIndicatorOrder());
        for (int pass = 0; pass < 2; ++pass) { // measured, then kept
            // The header measures all its captions again, as after a
            // caption was written (Qt's header keeps its size through a
            // change of font or sort indicator).
            emit g.view()->model()->headerDataChanged(Qt::Horizontal, 0, ours->count() - 1);
            for (int i = 0; i < ours->count(); ++i)
                EXPECT_EQ(ours->sectionSizeHint(i), theirs->sectionSizeHint(i)) << when << " section " << i;
            EXPECT_EQ(ours->sizeHint(), theirs->sizeHint()) << when;
        }
    };
    FlexGrid g;
    makeGrid(g);
    QHeaderView *ours = g.view()->horizontalHeader();
    expectSame(g, "as filled");
    EXPECT_GT(ours->sizeHint().height(), QFontMetrics(ours->font()).height() * 3);
    g.sort(2, Qt::DescendingOrder);
    expectSame(g, "sorted by the two-line caption");
    g.sort(4, Qt::AscendingOrder);
    expectSame(g, "sorted by the long caption");
    g.setTextMatrix(0, 1, QStringLiteral("名称及规格"));
    expectSame(g, "caption written");
    QFont larger = g.font();
    larger.setPointSize(larger.pointSize() + 4);
    g.setFont(larger);
    QCoreApplication::processEvents();
    expectSame(g, "larger font");
    ours->setSortIndicatorShown(false);
    expectSame(g, "no sort indicator");

    FlexGrid second;
    makeGrid(second);
    second.setFont(larger);
    QCoreApplication::processEvents();
    expectSame(second, "second grid");
}

// Pixels of the grid's cells and lines that differ from what Qt's own
// delegate and table draw in their place (a grid style given, the table
// draws its lines itself); -1 when the pictures are not of one size.
int pixelsUnlikeTheStyle(QTableView *view)
{
    QCoreApplication::processEvents(); // spans queued, layouts
    // Painted twice: a text drawn again is drawn from its kept glyphs.
    const QImage first = view->viewport()->grab().toImage();
    const QImage ours = view->viewport()->grab().toImage();
    QAbstractItemDelegate *own = view->itemDelegate();
    const Qt::PenStyle ownLines = view->gridStyle();
    QStyledItemDelegate styled;
    view->setItemDelegate(&styled);
    view->setGridStyle(Qt::SolidLine);
    const QImage theirs = view->viewport()->grab().toImage();
    view->setItemDelegate(own);
    view->setGridStyle(ownLines);
    return onscreen::pixelsUnlike(first, ours, theirs, "grid");
}

// A plain cell is drawn by the grid's own short way, from texts laid out
// once and kept: it must look as the style draws it (panel, colours, bold,
// alignment, the long text elided), also after the texts, widths and fonts
// of cells it drew before have changed.
TEST(FlexGrid, PlainCellsLookAsTheStyleDrawsThem)
{
    ui::FlexGrid g;
    g.setCols(4);
    g.setRows(5);
    for (int c = 1; c < 4; ++c)
        g.setColWidth(c, 3000);
    const QString longName = QStringLiteral("农夫山泉矿泉水550ml整箱二十四瓶装");
    g.setTextMatrix(0, 1, QStringLiteral("名称"));
    g.setTextMatrix(0, 2, QStringLiteral("金额"));
    g.setTextMatrix(1, 1, longName);
    g.setTextMatrix(1, 2, QStringLiteral("1234.50"));
    g.setColAlignment(2, ui::Align::Right);
    g.setColAlignment(3, ui::Align::Center);
    g.setTextMatrix(2, 1, QStringLiteral("可乐"));
    g.setTextMatrix(2, 2, QStringLiteral("99999999.99"));
    g.setTextMatrix(2, 3, QStringLiteral("箱"));
    g.setTextMatrix(3, 1, QStringLiteral("总合计："));
    g.setCellBold(3, 1, 3, 3, true);
    g.setTextMatrix(4, 1, QStringLiteral("红色"));
    g.setCellForeColor(4, 1, 4, 1, Qt::red);
    g.setCellBackColor(4, 2, 4, 2, Qt::yellow);
    g.setTextMatrix(4, 2, QStringLiteral("-5.00"));
    g.resize(400, 160);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g, testenv::kHangMs));
    g.select(2, 1); // a selected row is drawn in the selection's colours
    auto *view = g.findChild<QTableView *>();
    ASSERT_NE(view, nullptr);
    view->clearFocus();
    const auto differingPixels = [&] { return pixelsUnlikeTheStyle(view); };
    EXPECT_EQ(differingPixels(), 0);

    // The texts drawn above, now elsewhere: other width (the long one no
    // longer elided in a wider column), other alignment, bold, selected,
    // and a cell's text changed in place.
    g.setColWidth(3, 2600);
    g.setTextMatrix(1, 3, longName);
    g.setTextMatrix(3, 2, QStringLiteral("可乐"));
    g.setTextMatrix(2, 1, QStringLiteral("雪碧"));
    g.setCellBold(1, 1, 1, 2, true);
    g.setColWidth(2, 900); // "99999999.99" elided now
    g.select(3, 1);
    view->clearFocus();
    EXPECT_EQ(differingPixels(), 0);
}

// A state a grid is put in for a picture of it, and what it is.
struct GridState {
    const char *what;
    std::function<void(FlexGrid &)> set;
};

// The same in the states and shapes a list or report shows its cells in:
// each case on a grid of its own, every pixel as Qt's delegate draws it.
TEST(FlexGrid, PlainCellsLookAsTheStyleDrawsThemInEveryState)
{
    const GridState cases[] = {
        {"nothing selected", [](FlexGrid &) {}},
        {"a selected row of coloured and bold cells", [](FlexGrid &g) { g.select(4, 2); }},
        {"the current cell focused", [](FlexGrid &g) {
             g.select(3, 2);
             g.view()->setFocus();
         }},
        {"a hidden column and a hidden row", [](FlexGrid &g) {
             g.setColHidden(2, true);
             g.setRowHidden(6, true);
             g.select(7, 1);
         }},
        {"a column of zero width", [](FlexGrid &g) { g.setColWidth(3, 0); }},
        {"merged runs", [](FlexGrid &g) {
             g.setMergeCells(ui::MergeMode::Free);
             g.setMergeCol(1, true);
             g.setMergeCol(5, true);
             g.select(9, 3);
         }},
        {"scrolled down and sideways", [](FlexGrid &g) {
             g.select(35, 4);
             g.showCell(38, 6);
         }},
        {"merged runs scrolled", [](FlexGrid &g) {
             g.setMergeCells(ui::MergeMode::Free);
             g.setMergeCol(1, true);
             g.showCell(30, 6);
         }},
        {"a run across columns, and one from the first row", [](FlexGrid &g) {
             g.view()->setSpan(9, 1, 3, 3);
             g.view()->setSpan(0, 4, 2, 2);
             g.select(11, 1);
         }},
        {"merged runs without row numbers", [](FlexGrid &g) {
             g.setMergeCells(ui::MergeMode::Free);
             g.setMergeCol(1, true);
             g.view()->setSpan(9, 2, 2, 2);
             g.setColHidden(0, true);
             g.showCell(25, 1);
         }},
        {"row numbers hidden and shown again", [](FlexGrid &g) {
             g.setMergeCells(ui::MergeMode::Free);
             g.setMergeCol(1, true);
             g.setColHidden(0, true);
             g.setColHidden(0, false);
         }},
        {"alternate row colour", [](FlexGrid &g) {
             g.setAlternateRowColor(QColor(235, 240, 255));
             g.select(5, 1);
         }},
        {"disabled", [](FlexGrid &g) {
             g.select(2, 1);
             g.setEnabled(false);
         }},
        // The ellipsis alone stands where the Chinese it stands for would.
        {"columns so narrow that only an ellipsis shows", [](FlexGrid &g) {
             g.setColWidth(2, 330);
             g.setColWidth(6, 300);
         }},
    };
    for (const GridState &c : cases) {
        SCOPED_TRACE(c.what);
        FlexGrid g;
        g.setCols(7);
        g.setRows(41);
        const QStringList groups = {QStringLiteral("华东"), QStringLiteral("华北"), QStringLiteral("西南")};
        for (int r = 1; r < 41; ++r) {
            g.setTextMatrix(r, 1, groups[(r - 1) / 7 % 3]);
            g.setTextMatrix(r, 2, QStringLiteral("青岛啤酒%1").arg(r));
            g.setTextMatrix(r, 3, QString::number(r * 12.5, 'f', 2));
            g.setTextMatrix(r, 4, r % 4 ? QStringLiteral("箱") : QString());
            g.setTextMatrix(r, 5, r < 20 ? QStringLiteral("门店") : QStringLiteral("批发"));
            g.setTextMatrix(r, 6, QStringLiteral("农夫山泉矿泉水550ml整箱二十四瓶装"));
        }
        g.setColAlignment(4, ui::Align::Center);
        g.setCellBold(4, 1, 4, 6, true);
        g.setCellForeColor(4, 2, 4, 3, Qt::red);
        g.setCellBackColor(4, 3, 5, 4, Qt::yellow);
        g.setCellBackColor(36, 5, 36, 6, QColor(200, 255, 200));
        g.setTextMatrix(40, 1, QStringLiteral("总合计："));
        g.setCellBold(40, 1, 40, 6, true);
        for (int col = 1; col < 7; ++col)
            g.setColWidth(col, 1400);
        g.resize(520, 300);
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g, testenv::kHangMs));
        c.set(g);
        EXPECT_EQ(pixelsUnlikeTheStyle(g.view()), 0);
    }
}

// Captions and row numbers are painted from pictures kept per look, shared
// by every grid: painted first and again, every pixel as the style draws
// them, in the states a list shows them in, also with sections in colours
// or a font of their own (drawn by the style), buttons in a see-through
// colour and a larger font in a grid made after the others.
TEST(FlexGrid, HeadersLookAsTheStyleDrawsThemInEveryState)
{
    const GridState cases[] = {
        {"as filled", [](FlexGrid &) {}},
        {"the current row, focused", [](FlexGrid &g) {
             g.select(3, 2);
             g.view()->setFocus();
         }},
        {"scrolled down to longer numbers", [](FlexGrid &g) { g.showCell(118, 1); }},
        {"disabled", [](FlexGrid &g) { g.setEnabled(false); }},
        {"a number bold, one in colours of its own", [](FlexGrid &g) {
             g.setCellBold(2, 0, 2, 0, true);
             g.setCellBackColor(4, 0, 4, 0, Qt::yellow);
             g.setCellForeColor(5, 0, 5, 0, Qt::red);
         }},
        {"under the mouse", [](FlexGrid &g) {
             QWidget *numbers = g.view()->verticalHeader()->viewport();
             QTest::mouseMove(numbers, QPoint(5, g.view()->rowViewportPosition(3) + 4));
         }},
        {"see-through buttons", [](FlexGrid &g) {
             QPalette palette = g.palette();
             palette.setColor(QPalette::Button, QColor(40, 120, 200, 90));
             g.setPalette(palette);
         }},
        {"a larger font", [](FlexGrid &g) {
             QFont f = g.font();
             f.setPointSize(f.pointSize() + 4);
             g.setFont(f);
         }},
        {"scrolled sideways, a caption under the mouse", [](FlexGrid &g) {
             g.showCell(1, 2);
             QWidget *captions = g.view()->horizontalHeader()->viewport();
             QTest::mouseMove(captions, QPoint(g.view()->columnViewportPosition(2) + 4, 5));
         }},
        {"a caption bold, one in colours of its own", [](FlexGrid &g) {
             g.setCellBold(0, 1, 0, 1, true);
             g.setCellForeColor(0, 2, 0, 2, Qt::red);
         }},
    };
    for (const GridState &c : cases) {
        SCOPED_TRACE(c.what);
        FlexGrid g;
        g.setCols(3);
        g.setRows(121);
        for (int r = 1; r < 121; ++r)
            g.setTextMatrix(r, 1, QStringLiteral("青岛啤酒%1").arg(r));
        g.setTextMatrix(0, 1, QStringLiteral("商品名称"));
        g.setTextMatrix(0, 2, QStringLiteral("数量"));
        g.setColWidth(1, 3600);
        g.setColWidth(2, 2400);
        g.resize(360, 300);
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g, testenv::kHangMs));
        c.set(g);
        QCoreApplication::processEvents();
        for (QHeaderView *header : {g.view()->verticalHeader(), g.view()->horizontalHeader()}) {
            QWidget *sections = header->viewport();
            const QImage first = sections->grab().toImage();
            const QImage again = sections->grab().toImage();
            FlexGrid::setSectionPicturesKept(false);
            const QImage theirs = sections->grab().toImage();
            FlexGrid::setSectionPicturesKept(true);
            EXPECT_EQ(onscreen::pixelsUnlike(first, again, theirs,
                                             header->orientation() == Qt::Vertical ? "row_numbers" : "captions"),
                      0);
        }
    }
}

// The grid's scroll bars paint a kept picture while they look the same:
// it must be what a plain scroll bar paints, also after the rows, the
// position and the size changed.
TEST(FlexGrid, ScrollBarsLookAsPlainOnesAfterEveryChange)
{
    ui::FlexGrid g;
    g.setCols(3);
    g.setRows(200);
    for (int c = 1; c < 3; ++c)
        g.setColWidth(c, 3000);
    g.resize(300, 200);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g, testenv::kHangMs));
    QTableView *view = g.view();
    const auto sameAsPlain = [&](QScrollBar *own) {
        QCoreApplication::processEvents();
        own->grab(); // the picture kept
        const QImage ours = own->grab().toImage();
        QScrollBar plain(own->orientation(), own->parentWidget());
        plain.setRange(own->minimum(), own->maximum());
        plain.setPageStep(own->pageStep());
        plain.setValue(own->value());
        plain.resize(own->size());
        plain.show();
        const QImage theirs = plain.grab().toImage();
        return !ours.isNull() && ours == theirs;
    };
    EXPECT_TRUE(sameAsPlain(view->verticalScrollBar()));
    EXPECT_TRUE(sameAsPlain(view->horizontalScrollBar()));
    g.showCell(150, 2);
    EXPECT_TRUE(sameAsPlain(view->verticalScrollBar()));
    EXPECT_TRUE(sameAsPlain(view->horizontalScrollBar()));
    g.setRows(60);
    g.resize(320, 260);
    EXPECT_TRUE(sameAsPlain(view->verticalScrollBar()));
    EXPECT_TRUE(sameAsPlain(view->horizontalScrollBar()));
}

// A long list scrolled sideways drew its five-digit row numbers cut, over
// the column's edge and against the text of the cells passing under. The
// row-number column is as wide as the last row's number needs, follows
// the fills up and down, and ends in a line as the cells do, its caption
// above it too.
TEST(FlexGrid, RowNumbersOfALongListFitTheirColumnWhichEndsInALine)
{
    ui::FlexGrid g;
    g.setCols(6);
    g.setColWidth(0, 400); // as a list's layout sets it
    for (int c = 1; c < g.cols(); ++c) {
        g.setColWidth(c, 3000);
        g.setTextMatrix(0, c, QStringLiteral("列%1").arg(c));
    }
    g.resize(360, 220);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g, testenv::kHangMs));
    QTableView *view = g.view();
    QHeaderView *vh = view->verticalHeader();
    // As a list fills: its rows handed over while the grid does not draw,
    // numbered from 1; then the last row and column are shown.
    const auto fill = [&](int rows) {
        std::vector<ui::ColumnSource::Text> texts(size_t(g.cols()));
        texts[0] = [](int row) { return QString::number(row + 1); };
        for (int c = 1; c < g.cols(); ++c)
            texts[size_t(c)] = [c](int row) { return QString::number((row * 7 + c) % 1000); };
        g.setRedraw(false);
        g.setRows(1);
        g.appendRows(std::make_shared<ui::ColumnSource>(rows, std::move(texts)));
        g.setRedraw(true);
        g.showCell(rows, g.cols() - 1);
        QCoreApplication::processEvents();
    };
    QStyleOptionViewItem cellLook;
    cellLook.initFrom(view);
    const QRgb line =
        QColor::fromRgba(QRgb(view->style()->styleHint(QStyle::SH_Table_GridLineColor, &cellLook, view))).rgb();

    fill(20);
    const int shortWidth = vh->width();
    EXPECT_EQ(shortWidth, ui::columnTwipsToPixels(400, g.widthScale())); // as set: its numbers fit

    // The widest row number fits between the header's margins, the cells
    // start right of the column, and its edge line runs from the corner's
    // top to the last row on the screen.
    const auto fitsAndEnds = [&] {
        ASSERT_GT(view->horizontalScrollBar()->value(), 0); // scrolled to the right
        int widest = 0;
        const QFontMetrics metrics(vh->font());
        for (int r = 1; r < g.rows(); ++r)
            widest = std::max(widest, metrics.horizontalAdvance(g.textMatrix(r, 0)));
        QStyleOptionHeader section;
        section.initFrom(vh);
        section.orientation = Qt::Vertical;
        section.rect = QRect(0, 0, vh->width(), vh->sectionSize(0));
        EXPECT_GE(vh->style()->subElementRect(QStyle::SE_HeaderLabel, &section, vh).width(), widest);
        EXPECT_EQ(view->viewport()->x(), vh->x() + vh->width());

        const QImage picture = g.grab().toImage();
        const QPoint top = vh->mapTo(&g, QPoint(vh->width() - 1, 0));
        const int from = view->horizontalHeader()->mapTo(&g, QPoint(0, 0)).y();
        const int to = top.y() + std::min(vh->height(), vh->length() - vh->offset());
        int missing = 0;
        for (int y = from; y < to; ++y)
            missing += picture.pixel(top.x(), y) != line ? 1 : 0;
        EXPECT_EQ(missing, 0);
        EXPECT_GT(to - from, 100);
    };
    std::map<int, int> widths;
    for (int rows : {12000, 9999, 10000, 20}) {
        SCOPED_TRACE(rows);
        fill(rows);
        widths[rows] = vh->width();
        fitsAndEnds();
    }
    EXPECT_GT(widths[10000], widths[9999]);
    EXPECT_EQ(widths[12000], widths[10000]);
    EXPECT_EQ(widths[20], shortWidth);

    // A larger font widens the column for the numbers it holds.
    fill(12000);
    QFont big = g.font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    g.setFont(big);
    QCoreApplication::processEvents();
    EXPECT_GT(vh->width(), widths[12000]);
    fitsAndEnds();
}

namespace
{
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        paints += e->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};
} // namespace

// A window sets its grid's widths, hidden columns and row height as it opens,
// after the grid is shown and before anything is painted: the cells are
// painted once, with the new sizes, and the scroll range follows them. A
// width the user drags repaints the cells as before.
TEST(FlexGrid, SizesSetAsTheWindowOpensArePaintedOnce)
{
    const std::vector<std::pair<const char *, std::function<void(FlexGrid &)>>> cases = {
        {"widths", [](FlexGrid &g) {
             for (int c = 1; c < g.cols(); ++c)
                 g.setColWidth(c, 3000);
         }},
        {"a column hidden", [](FlexGrid &g) { g.setColHidden(2, true); }},
        {"the row height", [](FlexGrid &g) { g.setRowHeightTwips(400); }},
        {"rows hidden", [](FlexGrid &g) {
             for (int r = 1; r < g.rows(); r += 2)
                 g.setRowHidden(r, true);
         }},
    };
    for (const auto &[what, setSizes] : cases) {
        SCOPED_TRACE(what);
        QWidget window;
        window.resize(500, 300);
        auto *g = new FlexGrid(&window);
        g->setGeometry(0, 0, 500, 300);
        g->setCols(6);
        g->setRows(60);
        for (int r = 1; r < 60; ++r)
            g->setTextMatrix(r, 1, QString::number(r));
        window.show();
        PaintCount cells(g->view()->viewport());
        setSizes(*g);
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(cells.paints, 1);
        // The columns outgrow the window: it scrolls sideways.
        EXPECT_EQ(g->view()->horizontalScrollBar()->maximum() > 0, std::strcmp(what, "widths") == 0);
    }

    FlexGrid g;
    g.setCols(4);
    g.setRows(10);
    g.resize(400, 300);
    g.show();
    QCoreApplication::processEvents();
    PaintCount cells(g.view()->viewport());
    g.view()->horizontalHeader()->resizeSection(1, 200); // as a drag does
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    EXPECT_GE(cells.paints, 1);
    EXPECT_EQ(g.colWidth(2), ui::pixelsToTwips(200));
}

// The grid's headers highlight no section: moving the current cell or the
// selection (arrow keys, a click, a refill) leaves the captions unpainted,
// and the row numbers too unless the rows changed; both look the same
// painted before and after.
TEST(FlexGrid, MovingTheCurrentCellLeavesTheHeadersAlone)
{
    FlexGrid g;
    g.setCols(4);
    g.setRows(30);
    for (int r = 1; r < 30; ++r)
        for (int c = 1; c < 4; ++c)
            g.setTextMatrix(r, c, QString::number(r * c));
    g.setTextMatrix(0, 1, QStringLiteral("名称"));
    g.setTextMatrix(0, 2, QStringLiteral("数量"));
    g.resize(400, 300);
    g.show();
    g.select(1, 1);
    g.view()->setFocus();
    QCoreApplication::processEvents();
    QHeaderView *hh = g.view()->horizontalHeader(), *vh = g.view()->verticalHeader();
    const QImage captions = hh->viewport()->grab().toImage(), numbers = vh->viewport()->grab().toImage();
    PaintCount captionPaints(hh->viewport()), numberPaints(vh->viewport());

    QTest::keyClick(g.view(), Qt::Key_Down);
    QTest::keyClick(g.view(), Qt::Key_Right);
    g.select(5, 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(numberPaints.paints, 0);
    g.setRows(1); // a refill empties the grid, then fills it again: its rows are new
    g.setRows(30);
    g.select(1, 1);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(captionPaints.paints, 0);
    EXPECT_EQ(g.row(), 1);
    g.select(7, 2);
    EXPECT_EQ(hh->viewport()->grab().toImage(), captions);
    EXPECT_EQ(vh->viewport()->grab().toImage(), numbers);
}

namespace
{

// Whether a cell shows its text whole: its column gives the text the room
// it takes in the cell's font.
testing::AssertionResult shownWhole(const FlexGrid &g, int r, int c)
{
    const QModelIndex cell = g.view()->model()->index(r - 1, c - 1);
    const int room = screencheck::cellRoom(g.view(), c - 1);
    const int width = screencheck::cellTextWidth(g.view(), cell);
    if (width <= room)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << g.textMatrix(r, c).toStdString() << " takes " << width << " px of "
                                       << room;
}

} // namespace

// A figure cut short reads as another number: a column widens to the
// widest figure written to it (a bold total's included, however the row was
// added), and keeps the width it was given as its own (what a layout and
// the grid settings read back); a column wide enough, and a text that is no
// figure, stay as they are.
TEST(FlexGrid, FiguresWiderThanTheirColumnWidenItOtherTextsStayCut)
{
    FlexGrid g;
    g.setCols(5);
    for (int c = 1; c <= 3; ++c)
        g.setColWidth(c, 900);
    g.setStoredColWidth(4, 4500);
    const int given = g.view()->columnWidth(0);
    g.setRows(4);
    g.setTextMatrix(1, 1, QStringLiteral("4,050,019,999.595"));
    g.setTextMatrix(3, 1, QStringLiteral("4,050,019,999.595"));
    g.setCellBold(3, 1, 3, 4, true); // the totals row, made bold after its texts
    g.setTextMatrix(1, 2, QStringLiteral("青岛啤酒股份有限公司第一分厂"));
    g.setTextMatrix(2, 2, QStringLiteral("2026-12-19 10:00:00"));
    g.setTextMatrix(1, 3, QStringLiteral("1.00"));
    g.addItem(QStringLiteral("\t\t\t-150,000,023.985\t150,000,023.985"));
    g.setTextMatrix(1, 4, QStringLiteral("1,234.00"));
    ASSERT_EQ(g.rows(), 5);

    EXPECT_TRUE(shownWhole(g, 1, 1));
    EXPECT_TRUE(shownWhole(g, 3, 1));
    EXPECT_GT(g.view()->columnWidth(0), given);
    EXPECT_FALSE(shownWhole(g, 1, 2));
    EXPECT_EQ(g.view()->columnWidth(1), given);
    EXPECT_TRUE(shownWhole(g, 4, 3));
    EXPECT_EQ(g.view()->columnWidth(3), 300);
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(g.colWidth(c), 900) << c;
    EXPECT_EQ(g.colWidth(4), 4500);

    // Emptied, the columns come back to their widths; a larger font keeps
    // the figures whole.
    g.setRows(1);
    EXPECT_EQ(g.view()->columnWidth(0), given);
    g.setRows(2);
    g.setTextMatrix(1, 1, QStringLiteral("-99,999,999,999.9999"));
    QFont big = g.font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    g.setFont(big);
    EXPECT_TRUE(shownWhole(g, 1, 1));
    g.clear();
    EXPECT_EQ(g.view()->columnWidth(0), ui::columnTwipsToPixels(900, g.widthScale()));
}

// The rows of a long fill make their texts as they are shown, and the
// column follows the figures shown: before they are painted, only those of
// the screen made.
TEST(FlexGrid, FiguresOfALongFillWidenTheirColumnAsTheyAreShown)
{
    constexpr int kRows = 100000;
    constexpr int kWide = 60000;
    FlexGrid g;
    g.resize(500, 300);
    g.setCols(3);
    g.setColWidth(1, 900);
    g.setColWidth(2, 900);
    auto made = std::make_shared<int>(0);
    g.appendRows(std::make_shared<ui::ColumnSource>(
        kRows, std::vector<ui::ColumnSource::Text>{
                   {},
                   [made](int row) {
                       ++*made;
                       return row == kWide - 1 ? QStringLiteral("4,050,019,999.595") : QStringLiteral("1.00");
                   },
                   [made](int row) {
                       ++*made;
                       return QString::number(row);
                   }}));
    onscreen::show(&g);
    g.repaint();
    const int given = g.view()->columnWidth(0);
    EXPECT_EQ(given, ui::columnTwipsToPixels(900, g.widthScale()));
    EXPECT_GT(*made, 0);
    EXPECT_LT(*made, 200);
    g.showCell(kWide, 1);
    QCoreApplication::processEvents();
    g.repaint();
    EXPECT_TRUE(shownWhole(g, kWide, 1));
    EXPECT_EQ(g.colWidth(1), 900);
    EXPECT_LT(*made, 400);
}

// A width the user drags stands, narrower than the figures too, until a
// wider figure comes; a figure typed into a cell widens its column once
// the cell is left.
TEST(FlexGrid, ADraggedWidthStandsUntilAWiderFigureAndTypedFiguresWiden)
{
    FlexGrid g;
    g.resize(600, 300);
    g.setCols(3);
    g.setColWidth(1, 900);
    g.setColWidth(2, 900);
    g.setRows(3);
    g.setTextMatrix(1, 1, QStringLiteral("150,000,023.985"));
    onscreen::show(&g);
    ASSERT_TRUE(shownWhole(g, 1, 1));
    g.view()->horizontalHeader()->resizeSection(0, 40);
    EXPECT_EQ(g.view()->columnWidth(0), 40);
    EXPECT_EQ(g.colWidth(1), 40 * 15);
    g.setTextMatrix(2, 1, QStringLiteral("100,000,000.000"));
    g.repaint();
    EXPECT_EQ(g.view()->columnWidth(0), 40);
    g.setTextMatrix(2, 1, QStringLiteral("4,050,019,999.595"));
    EXPECT_TRUE(shownWhole(g, 2, 1));

    g.setEditable(true);
    QApplication::setActiveWindow(&g);
    typeIntoCell(g, 1, 2, QStringLiteral("-99999999999.9999"));
    EXPECT_EQ(g.textMatrix(1, 2), QStringLiteral("-99999999999.9999"));
    EXPECT_TRUE(shownWhole(g, 1, 2));
}

#pragma once
// A grid layout of five columns (row numbers, document number, partner,
// amount "je", remark not printed) for any window, under a grid name of its
// own so it does not meet the window's shipped layout; and a window
// "frmtest_print" with a copy of a document list's print layout.

#include "platform/grid/FlexGrid.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/grid/GridLayout.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace printtest
{

inline const QString kForm = QStringLiteral("frmtest_print");
inline const QString kGrid = QStringLiteral("VSFlexGridT");

// Copies the shipped layout of `from` for the test window.
inline void copyLayout(const QString &from = QStringLiteral("frmjxcgl_cgrkgl"), const QString &to = kForm)
{
    testenv::exec(QStringLiteral(
                      "INSERT INTO reportset (frmName, obj, obj_Name, visble, \"Left\", top, Height, Width, Font_Size, "
                      "Font_Name, Font_Bold, Font_WordWrap, VerticalAlignment, Alignment, x1, x2, y1, y2, Lineweight, "
                      "LineStyle) SELECT ?, obj, obj_Name, visble, \"Left\", top, Height, Width, Font_Size, Font_Name, "
                      "Font_Bold, Font_WordWrap, VerticalAlignment, Alignment, x1, x2, y1, y2, Lineweight, LineStyle "
                      "FROM reportset WHERE frmName=? ORDER BY id"),
                  {to, from});
}

inline void addColumn(int cols, const char *key, const char *caption, int width, int align, bool print, int visible = 1,
                      const QString &form = kForm)
{
    testenv::exec(
        QStringLiteral("INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, ColWidth, Alignment, "
                       "Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, "
                       "Vis_Sys, PrintWidth_Sys, PrintSign_Sys) VALUES (?,?,?,?,?,?,?,?,1,?,?,?,?,?,?,1,?,?)"),
        {form, kGrid, cols, QString::fromUtf8(caption), QString::fromLatin1(key), width, align, visible, print ? 1 : 0,
         width, cols, QString::fromUtf8(caption), width, align, width, print ? 1 : 0});
}

inline void addGridLayout(const QString &form = kForm)
{
    addColumn(0, "hh", "", 400, 0, false, 1, form);
    addColumn(1, "djh", "单据号", 2000, 1, true, 1, form);
    addColumn(2, "dwmc", "单位名称", 2500, 1, true, 1, form);
    addColumn(3, "je", "金额", 1800, 2, true, 1, form);
    addColumn(4, "bz", "备注", 1500, 1, false, 1, form);
}

// Amount of data row r (1-based): 100.25 × r.
inline double amountOf(int r)
{
    return 100.25 * r;
}

inline std::unique_ptr<ui::FlexGrid> makeGrid(int rows, QWidget *parent = nullptr, const QString &form = kForm)
{
    auto g = std::make_unique<ui::FlexGrid>(parent);
    glmk::InitGrid(g.get(), 1, 5);
    glmk::ApplyGridSet(form, g.get(), kGrid);
    g->setRows(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        g->setTextMatrix(r, 0, QString::number(r));
        g->setText(r, QStringLiteral("djh"), QStringLiteral("CGRK-2009-0305-%1").arg(r, 5, 10, QLatin1Char('0')));
        g->setText(r, QStringLiteral("dwmc"), QStringLiteral("供应商%1").arg(r));
        g->setText(r, QStringLiteral("je"), fmt::amount(amountOf(r)));
        g->setText(r, QStringLiteral("bz"), QStringLiteral("备注"));
    }
    return g;
}

// Logs in on a copy of the data file opened as a closed year's read-only period.
inline void openClosedYear(const QString &programFolder)
{
    ASSERT_TRUE(QFile::copy(glmk::DataConnString(), programFolder + QStringLiteral("/data/bak2008.mdb")));
    loginState().PeriodDbFile = QStringLiteral("bak2008.mdb");
    loginState().PeriodWritable = 0;
}

// A logged-in database with the test window's print and grid layouts.
class Fixture : public testenv::DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        loginAs();
        copyLayout();
        addGridLayout();
    }
};

} // namespace printtest

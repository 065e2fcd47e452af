/*
 * Makes the input the report tests start from. input() puts together the rows of standard(), a
 * small table(), the print columns derived from it and two functions that write amounts as text.
 * Each call returns fresh values, so a test can change its own freely. Tests address layout rows
 * and columns by position, so inserting or moving one shifts what they change.
 */
#pragma once
// A print layout and a grid table for the report tests.

#include "platform/report/GridReport.h"

#include <QLocale>
#include <QString>
#include <vector>

namespace testlayout
{

using report::LayoutRow;

// The tests expect align 0 at the left, 1 at the right and 2 in the centre. Width and Font_Bold
// are not set here; a row that needs them sets them after it is added.
inline LayoutRow row(const char *obj, const QString &text, bool visible, int left, int top, int height, int size,
                     int align = 0)
{
    LayoutRow r;
    r.obj = QString::fromLatin1(obj);
    r.obj_Name = text;
    r.visble = visible;
    r.Left = left;
    r.top = top;
    r.Height = height;
    r.Font_Size = size;
    r.Font_Name = QStringLiteral("宋体");
    r.Font_WordWrap = QStringLiteral("False");
    r.VerticalAlignment = 1;
    r.Alignment = align;
    r.Lineweight = 1;
    r.LineStyle = 1;
    return r;
}

// The nineteen elements in the order the layouts are shipped.
inline std::vector<LayoutRow> standard(const QString &title = QStringLiteral("商品销售明细"))
{
    // Tests rely on these positions: 0 is the title, 11 the grid line and 18 the last footer text.
    std::vector<LayoutRow> l;
    l.push_back(row("PageHeader_bt", title, true, 0, 0, 120, 16, 2));
    l.back().Width = 200;
    l.back().Font_Bold = true;
    l.push_back(row("PageHeader_field1", QStringLiteral("客户:张三"), true, 0, 200, 60, 10));
    // Hidden on purpose: the header test checks that this text is not printed.
    l.push_back(row("PageHeader_field2", QStringLiteral("字段2"), false, 0, 200, 60, 10, 2));
    l.push_back(row("PageHeader_field3", QStringLiteral("单据号:XS-1"), true, 0, 200, 60, 10, 1));
    l.push_back(row("PageHeader_field4", QStringLiteral("仓库名称:一号库"), true, 0, 60, 60, 10));
    l.push_back(row("PageHeader_field5", QStringLiteral("字段5"), false, 0, 60, 60, 10, 2));
    l.push_back(row("PageHeader_field6", QStringLiteral("业务日期:2009-03-01至2009-03-05"), true, 0, 60, 60, 10, 1));
    l.push_back(row("PageHeader_Prtline1", QStringLiteral("页头_线1"), true, 0, 60, 0, 0));
    l.push_back(row("PageHeader_GridHade", QStringLiteral("网格标头 是否显示标题栏"), true, 0, 0, 330, 10, 2));
    l.back().Font_Bold = true;
    l.push_back(row("PageHeader_Prtline2", QStringLiteral("页头_线2"), true, 0, 0, 0, 0));
    // Size 10 with a Height of 60 gives cells 10 * 20 + 60 = 260 high, and the top of 60 enters
    // the band twice with the line shown: 380.
    l.push_back(row("Detail_Grid", QStringLiteral("网格内容"), true, 0, 60, 60, 10));
    l.push_back(row("Detail_GridLine", QStringLiteral("是否显示网格区域线"), true, 0, 60, 0, 0));
    l.push_back(row("PageFooter_prtline1", QStringLiteral("页尾_线1"), true, 0, 0, 0, 0));
    l.push_back(row("PageFooter_xiaoji", QStringLiteral("小计"), true, 0, 60, 60, 10, 1));
    l.push_back(row("PageFooter_prtline2", QStringLiteral("页尾_线2"), true, 0, 60, 0, 0));
    l.push_back(row("PageFooter_field1", QStringLiteral("制单人：系统管理员"), true, 0, 100, 60, 10));
    l.push_back(row("PageFooter_field2", QStringLiteral("经办人"), true, 0, 100, 60, 10));
    l.push_back(row("PageFooter_field3", QStringLiteral("收货单位(签字)"), true, 0, 100, 60, 10));
    l.push_back(row("PageFooter_field4", QStringLiteral("第0页"), true, 0, 100, 60, 10));
    return l;
}

// Columns: 0 row numbers, 1 goods (1500), 2 quantity (1000), 3 amount "je"
// (1500), 4 a hidden remark that is not printed.
inline report::TableData table(int rows, double amount = 1.5)
{
    report::TableData t;
    t.columns = {{QStringLiteral("hh"), QString(), report::HAlign::Center, false, 400},
                 {QStringLiteral("spmc"), QStringLiteral("商品名称"), report::HAlign::Left, true, 1500},
                 {QStringLiteral("sl"), QStringLiteral("数量"), report::HAlign::Right, true, 1000},
                 {QStringLiteral("je"), QStringLiteral("金额"), report::HAlign::Right, true, 1500},
                 {QStringLiteral("bz"), QStringLiteral("备注"), report::HAlign::Left, false, 2000}};
    // Texts count rows from 1 and the figures below from 0, hence r + 1 there. Three rows give
    // 1.50, 3.00 and 4.50, together 9.00. With no rows the columns and the figure function remain,
    // for tests that supply cells by function.
    for (int r = 1; r <= rows; ++r)
        t.rows.push_back({QString::number(r), QStringLiteral("商品%1").arg(r), QStringLiteral("1"),
                          QString::number(amount * r, 'f', 2), QStringLiteral("备注")});
    // The amounts as a grid keeps them.
    t.figure = [amount](int r, int c) { return c == 3 ? std::optional(amount * (r + 1)) : std::nullopt; };
    return t;
}

// Widths as they print (stored ones), so positions read as given.
inline std::vector<report::PrintColumn> printColumns(const report::TableData &t)
{
    std::vector<report::PrintColumn> out;
    // One entry per column, hidden ones too, since entries pair with columns by position.
    for (const auto &c : t.columns)
        out.push_back({c.printWidth, c.printed, true});
    return out;
}

// A stand-in for the capitals: the digits written as 〇一二…, "." as 点, so
// the text is as wide as the layout reckons ("9.5" gives "九点五〇").
inline QString capitals(double v)
{
    // A digit's value is its index here, so the order must stay. Other characters, such as a minus
    // sign, pass through unchanged.
    static const QString digits = QStringLiteral("〇一二三四五六七八九");
    QString out;
    for (QChar c : QString::number(v, 'f', 2))
        out += c.isDigit()             ? QString(digits.at(c.digitValue()))
               : c == QLatin1Char('.') ? QStringLiteral("点")
                                       : QString(c);
    return out;
}

inline report::GridReportInput input(int rows)
{
    report::GridReportInput in;
    in.layout = standard();
    in.table = table(rows);
    // Needs the finished table. A test that later changes widths or print flags in it derives
    // these again.
    in.printColumns = printColumns(in.table);
    // The fixed C locale keeps the texts the same whatever the machine's settings are.
    in.formatAmount = [](double v) { return QLocale::c().toString(v, 'f', 2); };
    in.capitals = capitals;
    return in;
}

} // namespace testlayout

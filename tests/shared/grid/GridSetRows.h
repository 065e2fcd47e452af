#pragma once
// Layout rows of a made-up window for the grid tests.
#include "support/TestEnv.h"

namespace gridtest
{

struct LayoutRow {
    int cols;
    const char *caption;
    const char *key;
    int width = 1000;
    int alignment = 1;
    int visible = 1;
    int vis = 1;
    int printSign = 1;
};

inline const char *const kForm = "frmTestList";
inline const char *const kGrid = "VSFlexGrid1";

// Defaults (_Sys) are the values with "默认" before the caption, width + 1,
// alignment 2 and shown.
inline void addRow(const LayoutRow &r, const char *form = kForm)
{
    testenv::exec(
        QStringLiteral("INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, ColWidth, Alignment, "
                       "Visible, Vis, PrintSign, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys) "
                       "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {QString::fromLatin1(form), QString::fromLatin1(kGrid), r.cols, QString::fromUtf8(r.caption),
         QString::fromLatin1(r.key), r.width, r.alignment, r.visible, r.vis, r.printSign, r.cols,
         QStringLiteral("默认") + QString::fromUtf8(r.caption), r.width + 1, 2, 1});
}

} // namespace gridtest

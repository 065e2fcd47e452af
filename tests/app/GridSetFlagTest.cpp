// The grid-settings dialog is one dialog with one result flag: 保存 sets it,
// 退出 clears it, a close by its window's box leaves it as its last use left
// it. Most document lists and reports read the flag as it stands, so after a
// layout saved in another window, their 表格设置 closed by the box lays the
// grid out and fills it again; the windows that clear the flag first do not.
#include "AppFixture.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "shared/LoginState.h"
#include "shared/grid/frmGridSet.h"
#include "shell/WindowRegistry.h"
#include "support/OnScreen.h"

#include <QDialog>
#include <QPushButton>

namespace
{

class GridSetFlagTest : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        loginAs(QStringLiteral("system"), QDate(2009, 3, 15));
        loginState().GoLiveFlag = 1;
    }

    static QPushButton *gridButton(QWidget *w)
    {
        for (const char *name : {"cmdgrid", "cmdbgsz", "cmdsz"})
            if (auto *b = w->findChild<QPushButton *>(QLatin1String(name)); b && b->isVisible())
                return b;
        return nullptr;
    }

    // Opens `name`, clicks its grid-settings button and leaves the dialog
    // with `save` (保存) or by its window's box.
    static QWidget *useGridSettings(const QString &name, bool save)
    {
        QWidget *w = shell::WindowRegistry::instance().open(name);
        if (!w)
            return nullptr;
        QPushButton *button = gridButton(w);
        if (!button)
            return nullptr;
        ui::testing::queueModal([save](QDialog *d) {
            auto *dlg = qobject_cast<frmGridSet *>(d);
            EXPECT_NE(dlg, nullptr);
            if (dlg && save)
                dlg->cmdqd->click();
            else
                d->close();
            return int(QDialog::Rejected);
        });
        onscreen::click(button);
        return w;
    }
};

TEST_F(GridSetFlagTest, GridSettingsClosedByTheirBoxAfterASaveElsewhereLayOutAgainWhereTheFlagIsNotClearedFirst)
{
    const struct {
        const char *window;
        bool laysOutAgain;
    } windows[] = {
        // document lists
        {"frmjxcgl_cgrkgl", true},
        {"frmjxcgl_cgthgl", true},
        {"frmjxcgl_xsckgl", true},
        {"frmjxcgl_xsthgl", true},
        {"frmjxcgl_lsckgl", true},
        {"frmjxcgl_xsshckgl", true},
        {"frmjxcgl_cghsgl", true},
        {"frmjxcgl_xshsgl", true},
        {"frmjxcgl_cgflgl", true},
        {"frmjxcgl_xsflgl", true},
        {"frmjxcgl_fkdgl", true},
        {"frmjxcgl_skdgl", true},
        {"frmjxcgl_ckdbgl", true},
        {"frmjxcgl_bsbygl", true},
        {"frmjxcgl_bsbywpgl", true},
        {"frmjxcgl_jrjcgl", true},
        {"frmjxcgl_spczgl", true},
        {"frmqtgl_qtszgl", true},
        {"frmqtgl_qtgl", true},
        {"frmqtgl_djgl", true},
        {"frmqtgl_fltxgl", true},
        {"frmqtgl_cqkgl", false},
        // reports
        {"frmqtgl_djgl_bbcx", true},
        {"frmbbcx_kcmx_cgxs", true},
        {"frmbbcx_cgbb_cgmxb", true},
        {"frmbbcx_cgbb_spcghzb", true},
        {"frmbbcx_xsbb_khxshzb", true},
        {"frmbbcx_xsbb_khxsmxb", true},
        {"frmbbcx_xsbb_spxshzb", true},
        {"frmbbcx_cgbb_ygcghzb", true},
        {"frmbbcx_cgbb_ygcgmxb", true},
        {"frmbbcx_xsbb_xsmxb", true},
        {"frmbbcx_xsbb_ygxsmxb", true},
        {"frmbbcx_qtszmxb", true},
        {"frmbbcx_flhz", true},
        {"frmbbcx_flmx", true},
        {"frmbbcx_bsbybb_bsbyhzb", true},
        {"frmbbcx_bsbybb_bsbymxb", true},
        {"frmbbcx_jrjcbb_jrjchzb", true},
        {"frmbbcx_ckdbbb_ckdbmxb", true},
        {"frmbbcx_spczbb_spczhzb", true},
        {"frmbbcx_kcmx", false},
        {"frmbbcx_hswphz", false},
        {"frmbbcx_hswpmx", false},
        // master data
        {"frmjbxx_ckgl", false},
        {"frmjbxx_spgl", false},
    };
    for (const auto &row : windows) {
        const QString name = QString::fromLatin1(row.window);
        SCOPED_TRACE(row.window);
        // A layout saved in another window leaves the flag set.
        ASSERT_NE(useGridSettings(QStringLiteral("frmjbxx_yggl"), true), nullptr);
        shell::WindowRegistry::instance().close(QStringLiteral("frmjbxx_yggl"));

        QWidget *w = shell::WindowRegistry::instance().open(name);
        ASSERT_NE(w, nullptr);
        auto *grid = w->findChild<ui::FlexGrid *>(QStringLiteral("VSFlexGrid1"));
        ASSERT_NE(grid, nullptr);
        int col = 1;
        while (col < grid->cols() && grid->textMatrix(0, col).isEmpty())
            ++col;
        ASSERT_LT(col, grid->cols());
        const QString caption = grid->textMatrix(0, col);
        // What a new layout and fill would not keep: a changed caption and a
        // row of the window's own.
        grid->setTextMatrix(0, col, QStringLiteral("#"));
        grid->setRows(grid->rows() + 1);
        grid->setTextMatrix(grid->rows() - 1, col, QStringLiteral("#"));

        ASSERT_NE(useGridSettings(name, false), nullptr);
        EXPECT_EQ(grid->textMatrix(0, col), row.laysOutAgain ? caption : QStringLiteral("#"));
        bool rowKept = false;
        for (int r = 1; r < grid->rows(); ++r)
            rowKept = rowKept || grid->textMatrix(r, col) == QLatin1String("#");
        EXPECT_EQ(rowKept, !row.laysOutAgain);
        shell::WindowRegistry::instance().close(name);
    }
}

} // namespace

/*
 * Drives the sample picture window and the about box through their buttons and checks what they
 * show. The picture window steps through a ring of eleven pictures; the about box takes its
 * homepage from the ini file as it is created.
 */
#include "ShellTestSupport.h"

#include "shared/Installation.h"
#include "shell/ClickLabel.h"
#include "shell/frmbz_about.h"
#include "shell/frmbz_qvsl.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>

namespace
{

class HelpWindowsTest : public shelltest::ShellFixture
{
};

TEST_F(HelpWindowsTest, SamplePicturesStartAtSevenAndGoRound)
{
    frmbz_qvsl w;
    EXPECT_EQ(w.current(), 7);
    // isHidden works here because the window is not shown, where isVisible would be false for all
    // pictures.
    EXPECT_FALSE(w.Imgsl[7]->isHidden());
    w.Imgsl_Click(7);
    ASSERT_EQ(ui::testing::openedUrls().size(), 1);
    EXPECT_TRUE(ui::testing::openedUrls().first().toLocalFile().endsWith(QStringLiteral("/qvslpic/7.jpg")));
    for (int i = 0; i < 3; ++i)
        w.cmdxyz->click();
    EXPECT_EQ(w.current(), 10);
    // Picture 10 is the last, so the next step goes to 0, whose file is 11.jpg.
    w.cmdxyz->click();
    EXPECT_EQ(w.current(), 0);
    EXPECT_TRUE(frmbz_qvsl::pictureFile(0).endsWith(QStringLiteral("/11.jpg")));
    w.cmdsyz->click();
    EXPECT_EQ(w.current(), 10);
    // Eleven steps back make one full round and end on 10 again.
    for (int i = 0; i < 11; ++i)
        w.cmdsyz->click();
    EXPECT_EQ(w.current(), 10);
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(w.Imgsl[k]->isHidden(), k != 10);
}

TEST_F(HelpWindowsTest, AboutBoxNamesTheProductAndCloses)
{
    frmbz_about w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("关于软件"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("禾穗进销存管理系统"));
    EXPECT_TRUE(w.Label2->text().contains(QStringLiteral("酒水行业版")));
    EXPECT_EQ(w.cmdqd->text(), QStringLiteral("确定(&O)"));
    w.show();
    w.cmdqd->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(HelpWindowsTest, AboutBoxShowsTheHomepageOnlyWhenABrowserCanOpenIt)
{
    struct Case {
        const char *url;
        bool shown;
    } const cases[] = {{"", false}, {"ftp://www.hesui.example", false}, {" http://www.hesui.example ", true}};
    // The last address has spaces around it and is shown without them.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        QSettings(installation::iniPath(), QSettings::IniFormat).setValue(QStringLiteral("help/url"), c.url);
        frmbz_about w;
        // A label counts as visible only once its window is shown.
        w.show();
        EXPECT_EQ(w.Label5->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(w.Label5->text(), QStringLiteral("公司主页：http://www.hesui.example"));
        }
    }
}

} // namespace

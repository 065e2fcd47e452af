/*
 * Exercises the navigation screen: its sections, picture buttons, text links, advert banners and
 * exit link. Most tests prepare login state, rights, registry or advert rows first, then call
 * screen() to build a fresh screen, act on it through its own methods or mouse events, and read
 * the shared opened() and message logs. That order matters because the go-live flag, the
 * registered windows and the advert rows have to be in place when the screen is built. Rights, in
 * contrast, can change under an existing screen, since they are consulted at the click.
 */
#include "ShellTestSupport.h"

#include "platform/ui/Colors.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shell/ClickLabel.h"
#include "shell/MDIfrmmain.h"
#include "shell/NavTable.h"
#include "shell/UCtrl.h"
#include "shell/WindowRegistry.h"
#include "shell/frmdhjm.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

using shelltest::opened;

namespace
{

// Pointer movement delivered straight to a widget (the screen is wider than
// the offscreen display).
void hover(QWidget *w)
{
    // No button is pressed, so this is plain movement. sendEvent() delivers it before returning,
    // and the caller can check colours on the next line.
    QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Fixture for a standalone navigation screen, logged in as system on a live system. A test that
// needs another user, other rights or another flag sets them before it calls screen().
class NavigationTest : public shelltest::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        shelltest::registerFakeWindows();
        loginAs(QStringLiteral("system"));
        loginState().GoLiveFlag = 1;
    }
    // Replaces the previous screen, so at most one made here exists at a time. Pointers to the old
    // screen and its widgets are invalid after the call.
    frmdhjm *screen()
    {
        delete current.data();
        current = new frmdhjm;
        current->show();
        return current;
    }
    // Becomes null if the screen is destroyed elsewhere, so the delete in screen() then does
    // nothing instead of freeing it twice.
    QPointer<frmdhjm> current;
};

TEST_F(NavigationTest, StartsOnMasterDataWithTheBarBesideIt)
{
    frmdhjm *w = screen();
    EXPECT_EQ(w->currentSection(), QStringLiteral("lbljbxx"));
    // The bar's place is given in twips, 1440 to the inch. At 96 dpi that is 15 to a pixel, so
    // 4320 would be 288 pixels and the 2010 below 134.
    EXPECT_EQ(w->Imgbackcolor->y(), ui::twipsToPixels(4320));
    // isHidden() looks at the panel's own flag and does not depend on whether its parents are on
    // screen, as isVisible() would.
    for (const char *p : {"PicCggl", "PicXsgl", "PicCkgl", "PicQtgl", "PicXtwh"})
        EXPECT_TRUE(w->panel(QString::fromLatin1(p))->isHidden()) << p;
    EXPECT_FALSE(w->panel(QStringLiteral("PicJbxx"))->isHidden());
    w->selectSection(QStringLiteral("lblcggl"));
    EXPECT_FALSE(w->panel(QStringLiteral("PicCggl"))->isHidden());
    EXPECT_TRUE(w->panel(QStringLiteral("PicJbxx"))->isHidden());
    EXPECT_EQ(w->Imgbackcolor->y(), ui::twipsToPixels(2010));
}

TEST_F(NavigationTest, EveryPanelShowsItsBackgroundAndButtonPicturesWhenChosen)
{
    frmdhjm *w = screen();
    for (const shell::nav::Section &s : shell::nav::sections()) {
        // The section is chosen before its pictures are examined, because the test requires them
        // only for a panel that has been shown.
        w->selectSection(QString::fromLatin1(s.label));
        EXPECT_FALSE(w->panel(QString::fromLatin1(s.panel))->pixmap().isNull()) << s.panel;
        for (const shell::nav::Button &b : shell::nav::buttons()) {
            // Compares the text of the two names. Comparing the raw pointers would compare
            // addresses, which may differ for equal names.
            if (QLatin1String(b.panel) != QLatin1String(s.panel))
                continue;
            UCtrl *u = w->button(QString::fromLatin1(b.name));
            EXPECT_FALSE(u->OutImagePath().isNull()) << b.name;
            EXPECT_FALSE(u->OnImagePath().isNull()) << b.name;
            EXPECT_FALSE(u->DisImagePath().isNull()) << b.name;
        }
    }
}

TEST_F(NavigationTest, BeforeGoLiveOnlyMasterDataAndSystemSectionsSwitch)
{
    // Set before the screen is built, overriding the live flag from SetUp().
    loginState().GoLiveFlag = 0;
    frmdhjm *w = screen();
    for (const char *l : {"lblcggl", "lblxsgl", "lblckgl", "lblqtgl"}) {
        EXPECT_FALSE(w->sectionLabel(QString::fromLatin1(l))->isEnabled()) << l;
        // A real mouse click on the disabled label. The current section has to stay at the
        // starting one, lbljbxx, for each of the four.
        QTest::mouseClick(w->sectionLabel(QString::fromLatin1(l)), Qt::LeftButton);
        EXPECT_EQ(w->currentSection(), QStringLiteral("lbljbxx")) << l;
    }
    QTest::mouseClick(w->sectionLabel(QStringLiteral("lblxtwh")), Qt::LeftButton);
    EXPECT_EQ(w->currentSection(), QStringLiteral("lblxtwh"));
}

TEST_F(NavigationTest, EveryButtonFollowsItsGate)
{
    for (const shell::nav::Button &b : shell::nav::buttons()) {
        const QString name = QString::fromLatin1(b.name);
        // Refused: a non-administrator without the button's position.
        QString r(48, QLatin1Char('1'));
        // Takes away just the button's own position, for example index 20 for position 21. An
        // administrator button keeps all 48 ones and must still be refused, because the user is
        // not system.
        if (b.gate.kind == shell::Gate::Position)
            r[b.gate.position - 1] = QLatin1Char('0');
        setOperator(QStringLiteral("zhang"), r);
        frmdhjm *w = screen();
        opened().clear();
        ui::testing::messages().clear();
        w->buttonClick(name);
        // A button without a gate opens even in the refused half, so it is checked for the
        // opposite result.
        if (b.gate.kind == shell::Gate::None) {
            EXPECT_TRUE(opened().contains(QString::fromLatin1(b.window))) << b.name;
        } else {
            EXPECT_TRUE(opened().isEmpty()) << b.name;
            EXPECT_EQ(ui::testing::lastMessage(), b.gate.kind == shell::Gate::Administrator
                                                      ? QStringLiteral("无此功能权限！")
                                                      : QStringLiteral("无此权限，请与管理员联系！"))
                << b.name;
        }
        // Closes what an ungated button has just opened. Otherwise the second click would reuse
        // that window and log nothing in opened().
        shell::WindowRegistry::instance().close(QString::fromLatin1(b.window));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Granted: system with only the button's position.
        setOperator(QStringLiteral("system"),
                    b.gate.kind == shell::Gate::Position ? rights({b.gate.position}) : rights({}));
        opened().clear();
        ui::testing::messages().clear();
        // The same screen is clicked again under the new rights, so a result remembered from the
        // first half would show up as a failure.
        w->buttonClick(name);
        EXPECT_TRUE(opened().contains(QString::fromLatin1(b.window))) << b.name;
        EXPECT_TRUE(ui::testing::messages().empty()) << b.name;
        // Also sets current to null, so the next round's screen() has nothing left to delete.
        delete current.data();
        shell::WindowRegistry::instance().close(QString::fromLatin1(b.window));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(NavigationTest, ButtonReturnsToNormalLookExceptAfterTheRestoreDialog)
{
    frmdhjm *w = screen();
    w->selectSection(QStringLiteral("lblxtwh"));
    UCtrl *backup = w->button(QStringLiteral("UCsjbf"));
    UCtrl *restore = w->button(QStringLiteral("UCsjhf"));
    hover(backup);
    hover(restore);
    // Both buttons must be lit beforehand, otherwise the later check that backup is no longer lit
    // would prove nothing.
    ASSERT_TRUE(backup->isHovered());
    ASSERT_TRUE(restore->isHovered());
    QTest::mouseClick(backup, Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseClick(restore, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(opened(), (QStringList{QStringLiteral("frmxtgl_sjbf"), QStringLiteral("frmxtgl_sjhf")}));
    EXPECT_FALSE(backup->isHovered());
    // Opening the restore dialog leaves its button lit, while backup went back to normal at once.
    // The light goes out only with the next movement over the panel, simulated below.
    EXPECT_TRUE(restore->isHovered());
    w->panelHover(QStringLiteral("PicXtwh"));
    EXPECT_FALSE(restore->isHovered());
}

TEST_F(NavigationTest, ListButtonTwiceGivesOneWindow)
{
    setOperator(QStringLiteral("zhang"), rights({21}));
    frmdhjm *w = screen();
    w->buttonClick(QStringLiteral("UCcgrk"));
    w->buttonClick(QStringLiteral("UCcgrk"));
    // Names are logged on creation, so a single entry after two clicks means the second one reused
    // the window.
    EXPECT_EQ(opened(), QStringList{QStringLiteral("frmjxcgl_cgrkgl")});
}

TEST_F(NavigationTest, LinksRefuseWithTheirOwnMessageAndTakeTheButtonTextColour)
{
    // Only position 41 is granted: enough for Lblcg1 but not for Lblcg10. Being system does not
    // help with the second link.
    setOperator(QStringLiteral("system"), rights({41}));
    frmdhjm *w = screen();
    ClickLabel *ok = w->link(QStringLiteral("Lblcg1"));
    ClickLabel *refused = w->link(QStringLiteral("Lblcg10"));
    EXPECT_EQ(ok->textColour(), 0u);
    w->linkClick(QStringLiteral("Lblcg1"));
    EXPECT_TRUE(opened().contains(QStringLiteral("frmbbcx_cgbb_cgmxb")));
    // The high byte 0x80 marks a system colour, and 0x12 is the index for button text. The link
    // starts at plain 0 and changes on the click.
    EXPECT_EQ(ok->textColour(), 0x80000012u);
    w->linkClick(QStringLiteral("Lblcg10"));
    // A link refused for lack of a position shows the text that buttons keep for administrator
    // gates.
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无此功能权限！"));
    EXPECT_FALSE(opened().contains(QStringLiteral("frmbbcx_yfkbb_yfkhzb")));
    // The colour changes on a refused click too, so it does not tell whether a window was opened.
    EXPECT_EQ(refused->textColour(), 0x80000012u);
    // A master-data link keeps its colour when refused.
    ClickLabel *data = w->link(QStringLiteral("Lbldjb1"));
    w->linkClick(QStringLiteral("Lbldjb1"));
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无此功能权限！"));
    EXPECT_EQ(data->textColour(), 0u);
}

TEST_F(NavigationTest, ReportLinkLightsUpAndThePanelResetsIt)
{
    frmdhjm *w = screen();
    w->selectSection(QStringLiteral("lblckgl"));
    ClickLabel *l = w->link(QStringLiteral("Lblck8"));
    hover(l);
    EXPECT_EQ(l->textColour(), 0x80000002u);
    // Movement over the panel puts the link out again. It ends on the button text colour, not on
    // the 0 that links start with.
    hover(w->panel(QStringLiteral("PicCkgl")));
    EXPECT_EQ(l->textColour(), 0x80000012u);
}

TEST_F(NavigationTest, SectionLabelsLightUpAndTheBackgroundResetsThem)
{
    frmdhjm *w = screen();
    hover(w->sectionLabel(QStringLiteral("lblxtwh")));
    EXPECT_EQ(w->sectionLabel(QStringLiteral("lblxtwh"))->textColour(), 0x000000C0u);
    w->backgroundHover();
    EXPECT_EQ(w->sectionLabel(QStringLiteral("lblxtwh"))->textColour(), 0u);
    // The exit link has to show the plain colour as well after the background was crossed.
    EXPECT_EQ(w->lbltcxt->textColour(), 0u);
}

TEST_F(NavigationTest, BannersLoadPictureAndLinkAndOpenOnlyWebLinks)
{
    // A small picture encoded as PNG in memory. The bytes have to be complete before they are
    // bound to the statements below.
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    // One list of values per statement: each inner list fills the single placeholder for the
    // picture in its own INSERT.
    testenv::changeAdvert({QStringLiteral("INSERT INTO jsb (ggbh, lj, pic) VALUES ('dhjm_zxj', 'http://a.example/zxj', ?)"),
                           QStringLiteral("INSERT INTO jsb (ggbh, lj, pic) VALUES ('dhjm_jbxx', '12345', ?)")},
                          {{png}, {png}});
    frmdhjm *w = screen();
    EXPECT_EQ(loginState().AdvertLinkNavigation, QStringLiteral("http://a.example/zxj"));
    EXPECT_FALSE(w->Imgdhxx->pixmap().isNull());
    // The three side banners all draw on the one dhjm_jbxx row, so one picture has to appear on
    // each of them.
    for (ClickLabel *b : {w->Imgdhxx_jbxx, w->Imgdhxx_qtgl, w->Imgdhxx_xtwh})
        EXPECT_FALSE(b->pixmap().isNull());
    w->bannerClick(w->Imgdhxx);
    w->bannerClick(w->Imgdhxx_jbxx); // five characters: nothing
    ASSERT_EQ(ui::testing::openedUrls().size(), 1);
    EXPECT_EQ(ui::testing::openedUrls().first(), QUrl(QStringLiteral("http://a.example/zxj")));

    // Long enough to pass as a link but not a web address, so nothing may be opened. It is set
    // after the screen was built, which shows that the link is read at the click.
    loginState().AdvertLinkNavigationMasterData = QStringLiteral("javascript:alert(1)");
    w->bannerClick(w->Imgdhxx_qtgl);
    EXPECT_EQ(ui::testing::openedUrls().size(), 1);
}

// A slot without a row left its banner with the arrow, as if it had a row
// whose link is too short: the arrow belongs to a row's short link only.
TEST_F(NavigationTest, ABannerWithoutItsRowKeepsTheHandPointer)
{
    struct Case {
        const char *rows; // jsb rows (ggbh, lj)
        // Pointer expected on Imgdhxx and on the three side banners. A four-character link gives
        // the arrow, a five-character one keeps the hand, and a NULL link in an existing row
        // counts as too short.
        Qt::CursorShape main, side;
    } const cases[] = {
        {"", Qt::PointingHandCursor, Qt::PointingHandCursor},
        {"('dhjm_zxj', '1234'), ('dhjm_jbxx', '12345')", Qt::ArrowCursor, Qt::PointingHandCursor},
        {"('dhjm_jbxx', NULL)", Qt::PointingHandCursor, Qt::ArrowCursor},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        // The login state outlives each screen, so links left by the previous case are cleared
        // before the next one is loaded.
        loginState().AdvertLinkNavigation.clear();
        loginState().AdvertLinkNavigationMasterData.clear();
        // Each case starts from an empty table, so the rows it lists are the only ones.
        QStringList sql{QStringLiteral("DELETE FROM jsb")};
        // An INSERT without a value list would not be valid SQL, so the case without rows only
        // deletes.
        if (*c.rows)
            sql << QStringLiteral("INSERT INTO jsb (ggbh, lj) VALUES ") + QString::fromUtf8(c.rows);
        testenv::changeAdvert(sql);
        frmdhjm *w = screen();
        EXPECT_EQ(w->Imgdhxx->cursor().shape(), c.main);
        for (ClickLabel *b : {w->Imgdhxx_jbxx, w->Imgdhxx_qtgl, w->Imgdhxx_xtwh})
            EXPECT_EQ(b->cursor().shape(), c.side);
    }
}

TEST_F(NavigationTest, ExitLinkAsksTheMainWindowsQuestion)
{
    auto *m = new MDIfrmmain;
    m->show();
    m->MDIForm_Load();
    QPointer<MDIfrmmain> guard(m);
    // Uses the screen that the main window opened while loading, not one from screen(), because
    // the exit question concerns that main window.
    auto *w = qobject_cast<frmdhjm *>(shell::WindowRegistry::instance().find(QStringLiteral("frmdhjm")));
    ASSERT_NE(w, nullptr);
    ui::testing::queueAnswer(ui::Answer::No);
    w->lbltcxt_Click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("确定退出本系统吗？"));
    // Processes any deletion already scheduled, so the guard shows the true outcome of the No. The
    // same call after the Yes is what lets the window go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(guard);
    ui::testing::queueAnswer(ui::Answer::Yes);
    w->lbltcxt_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard);
}

TEST_F(NavigationTest, UnregisteredWindowsLeaveTheirButtonsAndLinksDisabled)
{
    // Emptied before the screen is built, so its buttons and links find no window to open.
    shell::WindowRegistry::instance().clear();
    frmdhjm *w = screen();
    EXPECT_FALSE(w->button(QStringLiteral("UCcgrk"))->Enabled());
    EXPECT_FALSE(w->button(QStringLiteral("UCcgrk"))->DisImage->isHidden());
    EXPECT_FALSE(w->link(QStringLiteral("Lblcg1"))->isEnabled());
    // Clicking the disabled button is silent: it must not even produce a refusal message.
    w->buttonClick(QStringLiteral("UCcgrk"));
    EXPECT_TRUE(ui::testing::messages().empty());
}

} // namespace

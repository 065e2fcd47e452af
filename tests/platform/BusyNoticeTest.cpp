// The busy notice of long work: shown and painted while a statement that
// takes long still runs, never for one that answers at once.

#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/ui/BusyNotice.h"
#include "support/Hang.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
struct Seen {
    int shows = 0, hides = 0, paints = 0;
    bool shownWhilePainting = false;
};

class PaintSpy : public QObject
{
public:
    PaintSpy(QWidget *w, Seen &seen) : w_(w), seen_(seen) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            ++seen_.paints;
            seen_.shownWhilePainting = w_->isVisible();
        }
        return false;
    }

private:
    QWidget *w_;
    Seen &seen_;
};

// Counts to n inside SQLite: long for a large n.
qint64 count(db::Connection &conn, int n)
{
    return conn
        .scalar(QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < ?) "
                               "SELECT count(*) FROM c"),
                {n})
        .toLongLong();
}
} // namespace

class BusyNoticeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        notice = new QLabel(QStringLiteral("正在查询,请稍后..."), &window);
        notice->hide();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testenv::kHangMs));
        conn = db::Connection::open(dir.filePath(QStringLiteral("t.db")), db::OpenMode::Create);
    }
    void TearDown() override
    {
        ui::testing::setBusyDelay(-1);
        jxc::clock::setSteadyMs(-1);
    }

    QTemporaryDir dir;
    QWidget window;
    QLabel *notice = nullptr;
    std::shared_ptr<db::Connection> conn;
};

TEST_F(BusyNoticeTest, ALongStatementShowsAndPaintsTheNoticeWhileItRuns)
{
    ui::testing::setBusyDelay(20);
    Seen seen;
    PaintSpy spy(notice, seen);
    {
        ui::BusyNotice busy(notice, [&] { ++seen.shows; }, [&] { ++seen.hides; });
        EXPECT_FALSE(busy.shown());
        // Runs until the notice has come up, however long that takes.
        while (!busy.shown())
            ASSERT_EQ(count(*conn, 200000), 200000);
        EXPECT_TRUE(busy.shown());
        EXPECT_TRUE(notice->isVisible());
    }
    EXPECT_EQ(seen.shows, 1);
    EXPECT_GE(seen.paints, 1); // painted while the work still ran: no event was processed
    EXPECT_TRUE(seen.shownWhilePainting);
    EXPECT_EQ(seen.hides, 1);
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(BusyNoticeTest, WorkThatAnswersAtOnceShowsNothing)
{
    Seen seen;
    PaintSpy spy(notice, seen);
    {
        ui::BusyNotice busy(notice, [&] { ++seen.shows; }, [&] { ++seen.hides; });
        EXPECT_EQ(count(*conn, 10), 10);
        EXPECT_FALSE(busy.shown());
    }
    EXPECT_EQ(seen.shows, 0);
    EXPECT_EQ(seen.hides, 0);
    EXPECT_EQ(seen.paints, 0);
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(BusyNoticeTest, NoDelayShowsAtOnceAndAnInnerNoticeTicksAlone)
{
    ui::testing::setBusyDelay(0);
    Seen outer, inner;
    {
        ui::BusyNotice first(notice, [&] { ++outer.shows; });
        EXPECT_TRUE(first.shown());
        QLabel second(&window);
        {
            ui::BusyNotice busy(&second, [&] { ++inner.shows; });
            count(*conn, 1000);
        }
        EXPECT_EQ(inner.shows, 1);
        count(*conn, 1000); // the outer watch ticks again, without a second show
    }
    EXPECT_EQ(outer.shows, 1);
    EXPECT_FALSE(notice->isVisible());
}

// The notice shows once the work has run its delay, and its text then moves
// on one step each 300 ms of the steady clock, at the work's looks: a dot
// more, none after three. A look that comes late makes one step, as a
// timer's waiting ticks make one; the text stays as it is once the work
// ends. Counted on the clock the test moves, in looks, not in time waited.
TEST_F(BusyNoticeTest, AShownNoticesTextMovesOnEveryThreeHundredMilliseconds)
{
    ui::testing::setBusyDelay(150);
    jxc::clock::setSteadyMs(5000);
    const struct {
        qint64 at; // ms since the work began
        bool shown;
        const char *text;
    } looks[] = {
        {149, false, "正在查询,请稍后..."}, {150, true, "正在查询,请稍后..."}, {449, true, "正在查询,请稍后..."},
        {450, true, "正在查询,请稍后"},     {700, true, "正在查询,请稍后"},     {750, true, "正在查询,请稍后."},
        {1050, true, "正在查询,请稍后.."},  {1350, true, "正在查询,请稍后..."}, {1650, true, "正在查询,请稍后"},
        {9000, true, "正在查询,请稍后."},   {9299, true, "正在查询,请稍后."},   {9300, true, "正在查询,请稍后.."},
    };
    Seen seen;
    PaintSpy spy(notice, seen);
    {
        ui::BusyNotice busy(notice, notice, [&] { ++seen.shows; }, [&] { ++seen.hides; });
        for (const auto &look : looks) {
            SCOPED_TRACE(look.at);
            jxc::clock::setSteadyMs(5000 + look.at);
            db::WorkWatch::tickNow(); // as a statement looks in
            EXPECT_EQ(busy.shown(), look.shown);
            EXPECT_EQ(notice->text(), QString::fromUtf8(look.text));
        }
    }
    EXPECT_EQ(seen.shows, 1);
    EXPECT_EQ(seen.hides, 1);
    EXPECT_EQ(seen.paints, 8); // as it showed and at each of its seven steps
    EXPECT_FALSE(notice->isVisible());
    jxc::clock::setSteadyMs(20000);
    db::WorkWatch::tickNow();
    EXPECT_EQ(notice->text(), QStringLiteral("正在查询,请稍后.."));
}

// The busy notice of long work: shown and painted while a statement that
// takes long still runs, never for one that answers at once.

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
    void TearDown() override { ui::testing::setBusyDelay(-1); }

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

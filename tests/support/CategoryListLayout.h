#pragma once
// Where a category list (goods, suppliers, customers) places its controls
// for its present size, read back in twips: W and H are the outer size, the
// borders and caption bar counted as the places were measured with them.

#include "platform/ui/Colors.h"
#include "shared/listframe/CategoryListFrame.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace listlayout
{

inline int tw(int pixels)
{
    return ui::pixelsToTwips(pixels);
}

// A place in twips lands on the nearest pixel.
constexpr int kPixel = 15;

// The bottom row is given as it stands from the left: the left group, then
// the right group, `cmdtc` last.
inline void expectPlaces(listframe::CategoryListFrame &w, const std::vector<QPushButton *> &row, int leftCount)
{
    const int W = tw(w.width()) + 120, H = tw(w.height()) + 435;
    const QRect f1 = w.Frame1->geometry(), f2 = w.Frame2->geometry();
    EXPECT_NEAR(tw(w.Imgjbxx_in->x()), 100, kPixel);
    EXPECT_NEAR(tw(w.Imgjbxx_in->y()), 20, kPixel);
    EXPECT_NEAR(tw(f1.x()), 90, kPixel);
    EXPECT_NEAR(tw(f1.y()), 800, kPixel);
    EXPECT_NEAR(tw(f1.width()), 2865, kPixel);
    EXPECT_NEAR(tw(f1.height()), H - 1400, kPixel);
    const QRect tree = w.TreeView1->geometry();
    EXPECT_NEAR(tw(tree.x()), 120, kPixel);
    EXPECT_NEAR(tw(tree.width()), tw(f1.width()) - 240, kPixel);
    EXPECT_NEAR(tw(tree.y() + tree.height()), tw(f1.height()) - 700, kPixel);
    EXPECT_NEAR(tw(w.cmdxglb->x()), 200, kPixel);
    EXPECT_NEAR(tw(w.cmdxglb->y()), tw(tree.bottom() + 1) + 140, kPixel);
    EXPECT_NEAR(tw(w.cmdxglb->height()), 420, kPixel);
    EXPECT_NEAR(tw(w.cmdyclb->x()), tw(w.cmdxglb->geometry().right() + 1) + 50, kPixel);
    EXPECT_EQ(w.cmdyclb->size(), w.cmdxglb->size());
    const bool shown = w.Frame1->isVisible();
    EXPECT_NEAR(tw(f2.x()), shown ? 90 + 2865 + 100 : 90, kPixel);
    EXPECT_EQ(f2.y(), f1.y());
    EXPECT_NEAR(tw(f2.x() + f2.width()), shown ? W - 200 : W - 100, kPixel);
    EXPECT_NEAR(tw(f2.height()), tw(f1.height()) - 660, kPixel);
    const QRect grid = w.VSFlexGrid1->geometry();
    EXPECT_NEAR(tw(grid.x()), 90, kPixel);
    EXPECT_NEAR(tw(grid.width()), tw(f2.width()) - 180, kPixel);
    EXPECT_NEAR(tw(grid.y() + grid.height()), tw(f2.height()) - 100, kPixel);

    // Every button of the row the size of the first, 40 apart; the left
    // group under the records' frame, the right one 240 inside the edge.
    ASSERT_FALSE(row.empty());
    EXPECT_NEAR(tw(row.front()->x()), tw(f2.x()) + 120, kPixel);
    EXPECT_NEAR(tw(row.front()->y()), tw(f2.bottom() + 1) + 120, kPixel);
    EXPECT_GE(tw(row.front()->width()), w.categories().rowButtonTwips);
    EXPECT_GE(tw(row.front()->height()), 420);
    for (size_t i = 1; i < row.size(); ++i) {
        EXPECT_EQ(row[i]->size(), row.front()->size()) << row[i]->objectName().toStdString();
        EXPECT_EQ(row[i]->y(), row.front()->y()) << row[i]->objectName().toStdString();
        if (int(i) != leftCount) {
            EXPECT_NEAR(tw(row[i]->x()), tw(row[i - 1]->geometry().right() + 1) + 40, kPixel)
                << row[i]->objectName().toStdString();
        }
    }
    EXPECT_NEAR(tw(row.back()->geometry().right() + 1), W - 240, kPixel);

    const QRect grid2 = w.cmdgrid->geometry();
    EXPECT_NEAR(tw(grid2.right() + 1), W - 300, kPixel);
    EXPECT_NEAR(tw(grid2.y()), 200, kPixel);
    EXPECT_NEAR(tw(w.chkhblb->geometry().right() + 1), tw(grid2.x()) - 40, kPixel);
    EXPECT_NEAR(tw(w.chkhblb->y()), 280, kPixel);
    EXPECT_NEAR(tw(w.lblpath->x()), 140, kPixel);
    EXPECT_NEAR(tw(w.lblpath->y()), 300, kPixel);
}

} // namespace listlayout

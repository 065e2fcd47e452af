/*
 * Checks the picture button UCtrl from outside: properties go in through readProperties as a
 * name-to-value map, and the tests read back getters, the label's palette and which image is
 * hidden. Mouse events are sent with QTest to a shown control, and clicks are counted with a
 * signal spy.
 */
#include "shell/UCtrl.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

QPixmap picture(Qt::GlobalColor c)
{
    QPixmap p(83, 70);
    p.fill(c);
    return p;
}

TEST(UCtrl, DefaultsOfAnEmptyLayout)
{
    UCtrl u;
    u.readProperties({});
    EXPECT_EQ(u.lblCaption(), QStringLiteral("lblaaaa"));
    // The low byte is red: 0x000000FF is the colour HoverAndBack expects to see as Qt::red.
    EXPECT_EQ(u.OnColor(), 0x000000FFu);
    EXPECT_EQ(u.OutColor(), 0x00404040u);
    EXPECT_EQ(u.FontSize(), 11);
    EXPECT_TRUE(u.Enabled());
    EXPECT_EQ(u.lblContent->palette().color(QPalette::WindowText), QColor(0x40, 0x40, 0x40));
    // Properties still at their defaults are not written, so an untouched control yields an empty
    // map.
    EXPECT_TRUE(u.writeProperties().isEmpty());
}

TEST(UCtrl, FontSizeReadsBackRoundedToEven)
{
    UCtrl u;
    u.readProperties({{QStringLiteral("fontsize"), 10.5}});
    EXPECT_DOUBLE_EQ(u.lblContent->font().pointSizeF(), 10.5);
    // A half goes to the even neighbour, so 10.5 reads back as 10 and not 11, while the label
    // keeps the true size.
    EXPECT_EQ(u.FontSize(), 10);
}

TEST(UCtrl, HoverAndBack)
{
    UCtrl u;
    u.readProperties({{QStringLiteral("OutImagePath"), picture(Qt::blue)},
                      {QStringLiteral("OnImagePath"), picture(Qt::green)},
                      {QStringLiteral("Outcolor"), 0u}});
    u.show();
    QTest::mouseMove(&u, QPoint(2, 2));
    EXPECT_TRUE(u.isHovered());
    EXPECT_TRUE(u.OutImage->isHidden());
    EXPECT_EQ(u.lblContent->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Leaving is triggered by a direct call, so the test does not depend on where the pointer goes
    // next.
    u.UCtrlOut();
    EXPECT_FALSE(u.isHovered());
    EXPECT_FALSE(u.OutImage->isHidden());
    EXPECT_EQ(u.lblContent->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST(UCtrl, DisabledButtonNeitherChangesNorClicks)
{
    UCtrl u;
    u.readProperties({{QStringLiteral("Enabled"), false}, {QStringLiteral("DisImagePath"), picture(Qt::gray)}});
    u.show();
    EXPECT_FALSE(u.DisImage->isHidden());
    EXPECT_TRUE(u.OutImage->isHidden());
    QSignalSpy clicks(&u, &UCtrl::Click);
    QTest::mouseMove(&u, QPoint(2, 2));
    QTest::mouseClick(&u, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(u.isHovered());
    EXPECT_EQ(clicks.count(), 0);
    // Compared as images because QPixmap has no equality operator.
    EXPECT_EQ(u.DisImagePath().toImage(), picture(Qt::gray).toImage());
}

TEST(UCtrl, ClickAnywhereRaisesClick)
{
    UCtrl u;
    u.readProperties({});
    u.show();
    QSignalSpy clicks(&u, &UCtrl::Click);
    QTest::mouseClick(&u, Qt::LeftButton, {}, QPoint(40, 40)); // on the picture
    QTest::mouseClick(&u, Qt::LeftButton, {}, QPoint(2, 2));   // on the surface
    EXPECT_EQ(clicks.count(), 2);
}

TEST(UCtrl, CaptionTopIsNotKeptInTheLayout)
{
    UCtrl u;
    u.readProperties({});
    u.setLblTop(500);
    // Tops are given in twips, 15 to a pixel: 500 / 15 lands on pixel 33.
    EXPECT_EQ(u.lblContent->y(), 500 / 15);
    UCtrl again;
    again.readProperties(u.writeProperties());
    // The second control falls back to the default of 1380, which shows that 500 was not written
    // out.
    EXPECT_EQ(again.lblTop(), 1380);
}

} // namespace

#include "platform/ui/KeptIconsStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QProxyStyle>
#include <QRegion>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// The style the program's style wraps, as the desktop has it.
QString desktopStyleName()
{
    const QStyle *desktop = QApplication::style();
    if (const auto *proxy = qobject_cast<const QProxyStyle *>(desktop))
        desktop = proxy->baseStyle();
    return desktop->name();
}

int differingPixels(const QImage &ours, const QImage &theirs, const QString &name)
{
    if (ours.size() != theirs.size())
        return -1;
    int differ = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            differ += ours.pixel(x, y) != theirs.pixel(x, y) ? 1 : 0;
    if (differ != 0 && qEnvironmentVariableIsSet("JXC_STYLE_PICTURES")) {
        ours.save(QStringLiteral("/tmp/style_%1_ours.png").arg(name));
        theirs.save(QStringLiteral("/tmp/style_%1_theirs.png").arg(name));
    }
    return differ;
}

// The window as a repaint paints it (its ground first, then its children),
// into a picture that already holds pixels; painted `times` times.
QImage repainted(QWidget &window, const QRegion &exposed, qreal pixelRatio, int times = 1)
{
    QImage picture(window.size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(pixelRatio);
    for (int time = 0; time < times; ++time) {
        picture.fill(QColor(0x30, 0x60, 0x90));
        window.render(&picture, QPoint(), exposed, QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    return picture;
}

QBrush gradientGround(int width, int height)
{
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(250, 240, 200));
    gradient.setColorAt(1, QColor(20, 40, 60));
    return QBrush(gradient);
}

// The style the program's style wraps, plain and wrapped.
class ProgramStyle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plain.reset(QStyleFactory::create(desktopStyleName()));
        ASSERT_TRUE(plain);
    }
    std::unique_ptr<QStyle> plain;
    ui::KeptIconsStyle ours{QStyleFactory::create(desktopStyleName())};
};

struct GroupBoxCase {
    const char *name;
    QSize size;
    QString title;
    bool checkable = false;
    bool checked = true;
    bool enabled = true;
    bool flat = false;
    int fontPixels = 0;   // 0: the application's font
    QBrush ground;        // the window's own, unless set
    bool active = false;  // offscreen windows are inactive unless made active
    QRegion exposed;      // empty: the whole window
    qreal pixelRatio = 1; // of the picture painted into
};

// A group box in a window, painted as a repaint paints it: the window's
// ground first, then the box, into a picture that already holds pixels.
QImage paintedBox(const GroupBoxCase &c, QStyle *style)
{
    QWidget window;
    window.setStyle(style);
    window.resize(c.size + QSize(20, 20));
    QPalette palette = window.palette();
    if (c.ground.style() != Qt::NoBrush) {
        palette.setBrush(QPalette::Window, c.ground);
        palette.setBrush(QPalette::Inactive, QPalette::WindowText, QColor(0x80, 0x20, 0x20));
    }
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    QGroupBox box(c.title, &window);
    box.setStyle(style);
    box.setGeometry(QRect(QPoint(7, 9), c.size));
    box.setCheckable(c.checkable);
    if (c.checkable)
        box.setChecked(c.checked);
    box.setFlat(c.flat);
    box.setEnabled(c.enabled);
    if (c.fontPixels > 0) {
        QFont font = box.font();
        font.setPixelSize(c.fontPixels);
        box.setFont(font);
    }
    if (c.active) {
        window.show();
        QApplication::setActiveWindow(&window);
    }
    const QImage picture = repainted(window, c.exposed, c.pixelRatio);
    window.hide();
    return picture;
}

// A typed password shows as one "*" a character, in the program's style
// alone: the style it wraps shows its own dots.
TEST(ProgramStyleHints, PasswordBoxesShowStarsNotDots)
{
    ui::KeptIconsStyle ours{QStyleFactory::create(desktopStyleName())};
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(desktopStyleName()));
    for (QStyle *style : {static_cast<QStyle *>(&ours), plain.get()}) {
        QLineEdit box;
        box.setStyle(style);
        box.setEchoMode(QLineEdit::Password);
        box.show();
        box.setFocus();
        QTest::keyClicks(&box, QStringLiteral("ab c"));
        EXPECT_EQ(box.text(), QStringLiteral("ab c"));
        if (style == &ours) {
            EXPECT_EQ(box.displayText(), QStringLiteral("****"));
        } else {
            EXPECT_NE(box.displayText(), QStringLiteral("****"));
        }
        box.setStyle(nullptr);
    }
}

// The program's style draws a group box's frame by a short way of its own:
// every box looks as in the style it wraps, in every shape, state and ground
// a window shows one in, also where only a part of it is painted again (the
// frames of a list window under the grid's scroll bars after each fill).
TEST_F(ProgramStyle, GroupBoxesLookAsInTheStyleItWraps)
{
    QRegion underScrollBars = QRegion(QRect(400, 30, 17, 500)) + QRect(20, 520, 380, 17) + QRect(0, 0, 3, 3);
    // clang-format off
    const GroupBoxCase cases[] = {
        {"list window frame", {1000, 600}, QString()},
        {"titled", {1000, 600}, QStringLiteral("查询条件")},
        {"small", {40, 40}, QStringLiteral("甲")},
        {"smallest titleless", {13, 13}, QString()},
        {"edges as long as the image's", {98, 41}, QString()},
        {"edges of a band", {300, 79}, QString()},
        {"edges of a band and one line", {300, 80}, QString()},
        {"edges of a band and the image's", {300, 105}, QString()},
        {"edges of bands", {300, 3 + 12 + 3 * 64 + 7}, QString()},
        {"too small for its edges", {11, 30}, QString()},
        {"flat line", {300, 12}, QString()},
        {"wide and low", {700, 25}, QStringLiteral("日期")},
        {"checkable, checked", {200, 120}, QStringLiteral("按日期"), true, true},
        {"checkable, unchecked, untitled", {200, 120}, QString(), true, false},
        {"disabled", {200, 120}, QStringLiteral("停用"), false, true, false},
        {"flat", {200, 120}, QStringLiteral("平"), false, true, true, true},
        {"large title font", {260, 140}, QStringLiteral("大字"), false, true, true, false, 30},
        {"dark ground", {300, 200}, QStringLiteral("暗"), false, true, true, false, 0, QColor(20, 20, 24)},
        {"gradient ground", {300, 200}, QString(), false, true, true, false, 0, gradientGround(300, 200)},
        {"translucent ground", {300, 200}, QString(), false, true, true, false, 0, QColor(200, 10, 100, 90)},
        {"active window", {300, 200}, QStringLiteral("活动"), false, true, true, false, 0, QColor(240, 240, 230), true},
        {"inactive window", {300, 200}, QStringLiteral("非活动"), false, true, true, false, 0, QColor(240, 240, 230)},
        {"only under the scroll bars", {1000, 600}, QString(), false, true, true, false, 0, QBrush(), false,
         underScrollBars},
        {"title partly exposed", {300, 200}, QStringLiteral("部分"), false, true, true, false, 0, QBrush(), false,
         QRegion(QRect(10, 5, 20, 40)) + QRect(150, 100, 200, 3)},
        {"double density", {300, 200}, QStringLiteral("高分"), false, true, true, false, 0, QBrush(), false,
         QRegion(), 2},
    };
    // clang-format on
    for (const GroupBoxCase &c : cases) {
        const QImage mine = paintedBox(c, &ours);
        const QImage theirs = paintedBox(c, plain.get());
        EXPECT_EQ(differingPixels(mine, theirs, QString::fromUtf8(c.name).replace(' ', '_')), 0) << c.name;
    }

    // Drawn by hand on a painter of other settings than a widget's, and
    // without a widget to ask for its title.
    QStyleOptionGroupBox option;
    option.state = QStyle::State_Enabled;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.text = QStringLiteral("手绘");
    option.textAlignment = Qt::AlignLeft;
    option.fontMetrics = QFontMetrics(QApplication::font());
    option.palette = QApplication::palette();
    for (QPainter::RenderHints hints : {QPainter::RenderHints(), QPainter::RenderHints(QPainter::Antialiasing),
                                        QPainter::Antialiasing | QPainter::SmoothPixmapTransform}) {
        for (const QRect &rect : {QRect(3, 5, 200, 150), QRect(0, 0, 13, 40), QRect(10, 10, 150, 300)}) {
            const auto drawn = [&](QStyle *style, qreal opacity, QPoint offset) {
                QImage picture(240, 340, QImage::Format_RGB32);
                picture.fill(QColor(0xef, 0xee, 0xe0));
                QPainter painter(&picture);
                painter.setRenderHints(hints);
                painter.setOpacity(opacity);
                painter.translate(offset);
                QStyleOptionGroupBox o = option;
                o.rect = rect;
                style->drawComplexControl(QStyle::CC_GroupBox, &o, &painter);
                return picture;
            };
            for (qreal opacity : {1.0, 0.5})
                for (QPoint offset : {QPoint(), QPoint(7, 3)})
                    EXPECT_EQ(differingPixels(drawn(&ours, opacity, offset), drawn(plain.get(), opacity, offset),
                                              QStringLiteral("by_hand")),
                              0)
                        << int(hints) << " " << rect.width() << "x" << rect.height() << " " << opacity;
        }
    }
}

struct ScrollBarCase {
    const char *name;
    Qt::Orientation orientation;
    QSize size;
    int maximum, pageStep, value;
    bool enabled = true;
    QBrush ground; // the palette's Window and Base, unless set
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QRegion exposed; // empty: the whole window
    qreal pixelRatio = 1;
};

// A scroll bar somewhere in a window, painted into a picture as a repaint
// paints it; painted twice, so the second comes from what the first kept.
QImage paintedBar(const ScrollBarCase &c, QStyle *style, bool again)
{
    QWidget window;
    window.setStyle(style);
    window.resize(c.size + QSize(31, 23));
    if (c.ground.style() != Qt::NoBrush) {
        QPalette palette = window.palette();
        palette.setBrush(QPalette::Window, c.ground);
        palette.setBrush(QPalette::Base, c.ground);
        palette.setBrush(QPalette::Button, c.ground);
        window.setPalette(palette);
    }
    window.setLayoutDirection(c.direction);
    QScrollBar bar(c.orientation, &window);
    bar.setStyle(style);
    bar.setGeometry(QRect(QPoint(19, 11), c.size));
    bar.setRange(0, c.maximum);
    bar.setPageStep(c.pageStep);
    bar.setValue(c.value);
    bar.setEnabled(c.enabled);
    return repainted(window, c.exposed, c.pixelRatio, again ? 2 : 1);
}

// The program's style keeps a scroll bar's picture per look: a bar looks as
// in the style it wraps, drawn first or again, in every orientation, size
// (also made longer or shorter), position, state and palette, also where
// only a part of it is painted.
TEST_F(ProgramStyle, ScrollBarsLookAsInTheStyleItWraps)
{
    // clang-format off
    const ScrollBarCase cases[] = {
        {"grid's vertical", Qt::Vertical, {17, 600}, 4900, 30, 0},
        {"grid's vertical further down", Qt::Vertical, {17, 600}, 4900, 30, 2417},
        {"grid's vertical at the end", Qt::Vertical, {17, 600}, 4900, 30, 4900},
        {"grid's horizontal", Qt::Horizontal, {980, 17}, 600, 980, 13},
        // The same bars made longer and shorter, as a window resized.
        {"grid's vertical made longer", Qt::Vertical, {17, 608}, 4900, 30, 0},
        {"grid's vertical made shorter", Qt::Vertical, {17, 96}, 4900, 30, 17},
        {"grid's vertical at its shortest", Qt::Vertical, {17, 33}, 50, 30, 2},
        {"grid's vertical a line longer", Qt::Vertical, {17, 34}, 50, 30, 50},
        {"grid's horizontal made longer", Qt::Horizontal, {1000, 17}, 600, 980, 600},
        {"grid's horizontal made shorter", Qt::Horizontal, {61, 17}, 600, 980, 0},
        // Shorter than its two ends, then long again: the short one's
        // groove has no middle to make a long one from.
        {"grid's vertical shorter than its ends", Qt::Vertical, {17, 21}, 50, 30, 0},
        {"grid's vertical long after a short one", Qt::Vertical, {17, 400}, 50, 30, 0},
        {"grid's horizontal shorter than its ends", Qt::Horizontal, {22, 17}, 50, 30, 0},
        {"grid's horizontal long after a short one", Qt::Horizontal, {500, 17}, 50, 30, 0},
        {"short", Qt::Vertical, {17, 40}, 10, 5, 3},
        {"nothing to scroll", Qt::Vertical, {17, 300}, 0, 300, 0},
        {"disabled", Qt::Horizontal, {300, 17}, 100, 10, 50, false},
        {"dark", Qt::Vertical, {17, 300}, 100, 10, 50, true, QColor(30, 30, 36)},
        {"gradient ground", Qt::Vertical, {17, 500}, 100, 10, 50, true, gradientGround(40, 500)},
        {"translucent ground", Qt::Vertical, {17, 300}, 100, 10, 50, true, QColor(200, 10, 100, 90)},
        {"right to left", Qt::Horizontal, {300, 17}, 100, 10, 20, true, QBrush(), Qt::RightToLeft},
        {"partly exposed", Qt::Vertical, {17, 600}, 4900, 30, 100, true, QBrush(), Qt::LeftToRight,
         QRegion(QRect(20, 100, 10, 300)) + QRect(0, 590, 50, 30)},
        {"double density", Qt::Vertical, {17, 300}, 100, 10, 50, true, QBrush(), Qt::LeftToRight, QRegion(), 2},
    };
    // clang-format on
    for (const ScrollBarCase &c : cases) {
        const QImage theirs = paintedBar(c, plain.get(), false);
        const QString picture = QString::fromUtf8(c.name).replace(' ', '_');
        EXPECT_EQ(differingPixels(paintedBar(c, &ours, false), theirs, picture), 0) << c.name;
        EXPECT_EQ(differingPixels(paintedBar(c, &ours, true), theirs, picture), 0) << c.name << ", again";
    }

    // Hovered and pressed parts, drawn by hand, clipped to the bar or not,
    // also away from the origin.
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    bar.resize(17, 200);
    for (const QPoint at : {QPoint(0, 0), QPoint(5, 7)})
        for (bool clipped : {false, true})
            for (QStyle::SubControl part : {QStyle::SC_ScrollBarSlider, QStyle::SC_ScrollBarAddLine,
                                            QStyle::SC_ScrollBarSubPage, QStyle::SC_None}) {
                for (QStyle::State extra : {QStyle::State(QStyle::State_MouseOver), QStyle::State(QStyle::State_Sunken),
                                            QStyle::State(QStyle::State_None)}) {
                    const auto drawn = [&](QStyle *style) {
                        QStyleOptionSlider option;
                        option.initFrom(&bar);
                        option.subControls = QStyle::SC_All;
                        option.activeSubControls = part;
                        option.state |= extra;
                        option.orientation = Qt::Vertical;
                        option.maximum = 100;
                        option.pageStep = 10;
                        option.sliderPosition = option.sliderValue = 40;
                        option.rect = QRect(at, QSize(17, 200));
                        QImage picture(30, 220, QImage::Format_RGB32);
                        picture.fill(QColor(0xef, 0xee, 0xe0));
                        QPainter painter(&picture);
                        painter.setRenderHint(QPainter::Antialiasing);
                        if (clipped)
                            painter.setClipRect(option.rect.adjusted(0, 3, 0, 0));
                        style->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
                        return picture;
                    };
                    const QImage theirs = drawn(plain.get());
                    for (const char *time : {"first", "again"})
                        EXPECT_EQ(differingPixels(drawn(&ours), theirs, QStringLiteral("by_hand")), 0)
                            << int(part) << " " << int(extra) << " " << at.x() << " " << clipped << " " << time;
                }
            }
}

} // namespace

namespace
{
// A check box laid out wider than its box and text took a click only on
// those, as Qt's styles have it; a Windows check box takes one anywhere in
// its rectangle, and a clerk clicks where the control stands.
TEST_F(ProgramStyle, ACheckBoxWiderThanItsTextTakesAClickOnItsBlankRight)
{
    ui::KeptIconsStyle kept(QStyleFactory::create(desktopStyleName()));
    QWidget window;
    auto *box = new QCheckBox(QStringLiteral("默认员工"), &window);
    box->setStyle(&kept);
    box->setGeometry(10, 10, 200, 24);
    window.resize(240, 50);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint blankRight(box->width() - 10, box->height() / 2);
    QTest::mouseClick(box, Qt::LeftButton, {}, blankRight);
    EXPECT_TRUE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton, {}, blankRight);
    EXPECT_FALSE(box->isChecked());
    box->setStyle(nullptr);
}
} // namespace

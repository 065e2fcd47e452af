// A number box and a number cell hold the figure the window gave them while
// they show it rounded, and what the user types as the value it reads; a box
// following another one's text reads the figure, not the rounded text.

#include "shared/input/StoredFigure.h"

#include "platform/grid/FlexGrid.h"
#include "shared/Format.h"
#include "shared/LoginState.h"
#include "shared/input/InputHelpers.h"
#include "support/OnScreen.h"
#include "support/TestEnv.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace
{

class StoredFigureTest : public testenv::DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        loginAs();
        loginState().AmountDecimals = 2;
    }
};

TEST_F(StoredFigureTest, ABoxHoldsTheGivenFigureWhileItShowsItAndWhatTheUserTypesAfter)
{
    QWidget window;
    auto *box = new QLineEdit(&window);
    auto *other = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    glmk::InputBehaviour::attachAmount(box);
    onscreen::show(&window);

    glmk::ShowAmount(box, 12.3456);
    EXPECT_EQ(box->text(), QStringLiteral("12.35"));
    EXPECT_EQ(glmk::Figure(box), 12.3456);
    EXPECT_TRUE(glmk::ShowsGivenFigure(box));

    const struct {
        const char *typed;
        std::optional<double> figure;
    } cases[] = {
        {"7.5", 7.5},
        // The text the box showed, typed over it: what was typed.
        {"12.35", 12.35},
        // Past the box's decimals, what the box shows on leaving.
        {"1.005", 1.01},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        glmk::ShowAmount(box, 12.3456);
        onscreen::click(box);
        // A number box swallows Ctrl with a letter: the text is selected
        // from its start to its end.
        onscreen::press(Qt::Key_Home);
        onscreen::press(Qt::Key_End, Qt::ShiftModifier);
        onscreen::press(Qt::Key_Backspace);
        onscreen::type(QString::fromUtf8(c.typed));
        EXPECT_EQ(glmk::FigureIfAny(box), c.figure);
        EXPECT_EQ(glmk::Figure(box), c.figure.value_or(0.0));
        EXPECT_FALSE(glmk::ShowsGivenFigure(box));
    }
}

TEST_F(StoredFigureTest, ABoxFollowingAnotherOnesTextReadsItsFigure)
{
    QLineEdit total, discounted;
    QObject::connect(&total, &QLineEdit::textChanged, &discounted,
                     [&](const QString &shown) { glmk::ShowFigure(&discounted, glmk::Figure(&total), shown); });
    glmk::ShowAmount(&total, 37.0368);
    EXPECT_EQ(discounted.text(), QStringLiteral("37.04"));
    EXPECT_EQ(glmk::Figure(&discounted), 37.0368);
}

// The box lets its figure go before it tells of its new text: a box
// following it reads what was typed there, even the text it showed.
TEST_F(StoredFigureTest, ABoxFollowingAnotherOnesTextReadsWhatWasTypedThere)
{
    QWidget window;
    auto *total = new QLineEdit(&window);
    auto *discounted = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(total);
    layout->addWidget(discounted);
    glmk::InputBehaviour::attachAmount(total);
    QObject::connect(total, &QLineEdit::textChanged, discounted,
                     [&](const QString &shown) { glmk::ShowFigure(discounted, glmk::Figure(total), shown); });
    onscreen::show(&window);
    glmk::ShowAmount(total, 37.0368);
    onscreen::click(total);
    onscreen::press(Qt::Key_Home);
    onscreen::press(Qt::Key_End, Qt::ShiftModifier);
    onscreen::type(QStringLiteral("37.04"));
    EXPECT_EQ(total->text(), QStringLiteral("37.04"));
    EXPECT_EQ(glmk::Figure(total), 37.04);
    EXPECT_EQ(glmk::Figure(discounted), 37.04);
    // Shown again by the window, the box holds the figure given.
    glmk::ShowAmount(total, 37.0368);
    EXPECT_EQ(glmk::Figure(total), 37.0368);
    EXPECT_TRUE(glmk::ShowsGivenFigure(total));
}

TEST_F(StoredFigureTest, ACellHoldsItsFigureAndTheGridSumsTheFigures)
{
    ui::FlexGrid grid;
    grid.setCols(2);
    grid.setColKey(1, QStringLiteral("je"));
    grid.setRows(3);
    glmk::ShowCellAmount(&grid, 1, QStringLiteral("je"), 0.1049);
    glmk::ShowCellAmount(&grid, 2, QStringLiteral("je"), 0.1049);
    EXPECT_EQ(grid.text(1, QStringLiteral("je")), QStringLiteral("0.10"));
    EXPECT_EQ(glmk::CellFigure(&grid, 1, QStringLiteral("je")), 0.1049);
    // 0.2098, not the shown texts' 0.20.
    EXPECT_EQ(glmk::SumCellFigures(&grid, QStringLiteral("je")), 0.2098);
    // A text written over the cell is the cell's figure from then on.
    grid.setText(2, QStringLiteral("je"), QStringLiteral("0.30"));
    EXPECT_FALSE(glmk::CellShowsGivenFigure(&grid, 2, QStringLiteral("je")));
    EXPECT_EQ(glmk::CellFigure(&grid, 2, QStringLiteral("je")), 0.3);
    EXPECT_EQ(glmk::CellFigure(&grid, 1, QStringLiteral("none")), 0.0);
}

} // namespace

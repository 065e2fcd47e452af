// Drawing ahead on the idle event loop: one step a pass, in order, a step
// that throws left out, and glyphs drawn in a font for any text.
#include "platform/ui/DrawAhead.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

TEST(DrawAhead, StepsRunOneAPassInOrderAndOneThatThrowsIsLeftOut)
{
    std::vector<int> ran;
    ui::DrawAhead ahead;
    ahead.add({[&] { ran.push_back(1); }, [&] { throw std::runtime_error("no font"); }});
    ahead.add({[&] { ran.push_back(3); }});
    EXPECT_FALSE(ahead.done());
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran.empty()) << "nothing before start";
    ahead.start();
    QElapsedTimer waited;
    waited.start();
    while (ran.empty() && waited.elapsed() < 60000)
        QCoreApplication::processEvents();
    EXPECT_EQ(ran, std::vector<int>({1})) << "one step a pass: the keys typed meanwhile wait for one at most";
    while (!ahead.done() && waited.elapsed() < 60000)
        QCoreApplication::processEvents();
    EXPECT_TRUE(ahead.done());
    EXPECT_EQ(ran, std::vector<int>({1, 3}));
}

TEST(DrawAhead, GlyphStepsCoverEveryCharacterOnceAndRun)
{
    EXPECT_TRUE(ui::glyphsAhead(QFont(), QStringLiteral("  ")).empty());
    // 30 different characters, the repeated and blank ones left out: the
    // font kept, then two steps of glyphs.
    QString text;
    for (int i = 0; i < 30; ++i)
        text += QChar(0x4e00 + i) + QStringLiteral(" ") + QChar(0x4e00 + i);
    const std::vector<ui::DrawAheadStep> steps = ui::glyphsAhead(QFont(), text);
    EXPECT_EQ(steps.size(), 3u);
    for (const ui::DrawAheadStep &step : steps)
        EXPECT_NO_THROW(step());
}

} // namespace

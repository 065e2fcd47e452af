// Two buttons of one window under the same Alt key, as their captions have
// them: the key moves the focus from one to the next, the first press to
// the one the window lists first (the category button), and presses neither.
#include "AppFixture.h"

#include "platform/ui/Dialogs.h"
#include "support/OnScreen.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace
{

class AccessKeysTest : public apptest::AppFixture
{
};

struct Shared {
    const char *menuItem;
    const char *window;
    Qt::Key key;
    const char *first;  // listed first
    const char *second;
};

TEST_F(AccessKeysTest, ASharedAltKeyFocusesItsButtonsInTurnAndPressesNone)
{
    MDIfrmmain *main = logInAsSystem();
    ASSERT_NE(main, nullptr);
    onscreen::show(main);
    const Shared cases[] = {
        {"jbxx_gysgl", "frmjbxx_gysgl", Qt::Key_D, "cmdxglb", "cmdscdw"},
        {"jbxx_khgl", "frmjbxx_khgl", Qt::Key_E, "cmdxglb", "cmdxgdw"},
        {"jbxx_spgl", "frmjbxx_spgl", Qt::Key_E, "cmdxglb", "cmdxgsp"},
    };
    auto &registry = shell::WindowRegistry::instance();
    for (const Shared &c : cases) {
        SCOPED_TRACE(c.window);
        main->menuClick(QString::fromLatin1(c.menuItem));
        QWidget *w = registry.find(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        onscreen::settle();
        auto *first = w->findChild<QPushButton *>(QString::fromLatin1(c.first));
        auto *second = w->findChild<QPushButton *>(QString::fromLatin1(c.second));
        ASSERT_TRUE(first && second);
        ASSERT_TRUE(first->isEnabled() && second->isEnabled());
        ASSERT_EQ(QKeySequence::mnemonic(first->text()), QKeySequence::mnemonic(second->text()));
        ui::testing::messages().clear();
        onscreen::press(c.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), first);
        onscreen::press(c.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), second);
        onscreen::press(c.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), first);
        // Neither was pressed: no question, no dialog.
        EXPECT_TRUE(ui::testing::messages().empty()) << ui::testing::lastMessage().toStdString();
        registry.close(QString::fromLatin1(c.window));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

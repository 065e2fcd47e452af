#include "platform/ui/BusyNotice.h"
#include "platform/ui/Desktop.h"
#include "support/Hang.h"
#include "support/TestScreen.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    const testenv::TestScreen screen;
    ui::useChineseSystemLocale(); // as the program does
    QApplication app(argc, argv);
    // As the program does: Enter presses a focused button.
    ui::installEnterPressesButtons(app);
    ui::installSharedAccessKeysInTurn(app);
    // No notice comes up because the machine is busy: only a hang waits this
    // long. A test of the notices sets the delay it needs.
    ui::testing::setDefaultBusyDelay(testenv::kHangMs);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

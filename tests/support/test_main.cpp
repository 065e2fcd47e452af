#include "platform/ui/Desktop.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    ui::useChineseSystemLocale(); // as the program does
    QApplication app(argc, argv);
    // As the program does: Enter presses a focused button.
    ui::installEnterPressesButtons(app);
    ui::installSharedAccessKeysInTurn(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

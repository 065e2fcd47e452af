#pragma once
// The application of a window benchmark: offscreen unless a platform is
// named, with the program's font and desktop set up as the program sets
// them, and freed memory kept for the next fill as the program keeps it.
#include "platform/core/Memory.h"
#include "platform/ui/Desktop.h"

#include <QApplication>
#include <QByteArray>

class WindowBenchApp : public QApplication
{
public:
    WindowBenchApp(int &argc, char **argv) : QApplication(offscreenByDefault(argc), argv)
    {
        jxc::memory::keepFreedMemory();
        ui::setUpDesktop(*this);
    }

private:
    static int &offscreenByDefault(int &argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
};

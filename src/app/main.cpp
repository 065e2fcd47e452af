#include "app/Program.h"
#include "platform/ui/Desktop.h"
#include "shell/OverdueQuery.h"

#include <QApplication>

int main(int argc, char **argv)
{
    ui::useChineseSystemLocale();
    QApplication app(argc, argv);
    app.setApplicationVersion(QStringLiteral(JXC_VERSION));
    if (!app::start(app))
        return 1;
    const int code = app.exec();
    shell::forgetOverdueAhead(); // a read begun for a login that never came
    return code;
}

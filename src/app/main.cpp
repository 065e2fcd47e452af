#include "app/Program.h"
#include "platform/ui/Desktop.h"

#include <QApplication>

int main(int argc, char **argv)
{
    ui::useChineseSystemLocale();
    QApplication app(argc, argv);
    app.setApplicationVersion(QStringLiteral(JXC_VERSION));
    if (!app::start(app))
        return 1;
    return app.exec();
}

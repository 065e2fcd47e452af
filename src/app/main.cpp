#include "app/Program.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationVersion(QStringLiteral(JXC_VERSION));
    if (!app::start(app))
        return 1;
    return app.exec();
}

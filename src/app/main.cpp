#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "shared/DatabaseSetup.h"

#include <QApplication>
#include <QFont>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("jxc"));
    app.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 10));
    try {
        dbsetup::ensureDatabases();
    } catch (const db::Error &e) {
        ui::warn(nullptr, QStringLiteral("无法创建数据文件：") + e.message());
        return 1;
    }
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("禾穗进销存管理系统（酒水行业版）"));
    w.resize(1024, 700);
    w.show();
    return app.exec();
}

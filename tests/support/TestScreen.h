#pragma once
// Tests run on the smallest screen the program is made for, 1024×768
// (the offscreen platform would give one of 800×800), with a second one of
// 800×600 beside it for the windows a test opens there. Made before the
// application and kept until its end: the programs a test starts see the
// same screens.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>

namespace testenv
{

inline constexpr char kSmallScreenName[] = "SmallScreen";

// The 800×600 screen, once the application is made.
inline QScreen *smallScreen()
{
    for (QScreen *s : QGuiApplication::screens())
        if (s->name() == QLatin1String(kSmallScreenName))
            return s;
    return nullptr;
}

// The window shows on the 800×600 screen, near its top left corner.
inline void putOnSmallScreen(QWidget *window)
{
    if (QScreen *s = smallScreen()) {
        window->setScreen(s);
        window->move(s->availableGeometry().topLeft() + QPoint(10, 30));
    }
}

class TestScreen
{
public:
    TestScreen()
    {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (!platform.isEmpty() && platform != "offscreen")
            return;
        file_ = QDir::temp().filePath(QStringLiteral("jxc-screens-%1.json").arg(QCoreApplication::applicationPid()));
        QFile f(file_);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        const auto screen = [](const char *name, int x, int w, int h) {
            return QStringLiteral("{\"name\":\"%1\",\"x\":%2,\"y\":0,\"width\":%3,\"height\":%4,"
                                  "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}")
                .arg(QLatin1String(name))
                .arg(x)
                .arg(w)
                .arg(h);
        };
        f.write(QStringLiteral("{\"screens\":[%1,%2]}")
                    .arg(screen("OffscreenScreen", 0, 1024, 768), screen(kSmallScreenName, 1024, 800, 600))
                    .toUtf8());
        f.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file_));
    }
    ~TestScreen()
    {
        if (!file_.isEmpty())
            QFile::remove(file_);
    }
    TestScreen(const TestScreen &) = delete;
    TestScreen &operator=(const TestScreen &) = delete;

private:
    QString file_;
};

} // namespace testenv

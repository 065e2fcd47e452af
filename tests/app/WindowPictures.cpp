// Saves a picture of every window, as the walk opens it, into a folder:
//     window_pictures <folder> [800x600]
// (800x600: on the small screen, the main window filling it)
// One PNG a window and size, named after the window; index.txt says how
// each was reached.
#include "WindowWalk.h"

#include "platform/ui/Desktop.h"
#include "shell/InstanceLock.h"
#include "support/TestScreen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>
#include <cstdio>

int main(int argc, char **argv)
{
    const testenv::TestScreen screen;
    QApplication app(argc, argv);
    const bool small = argc == 3 && qstrcmp(argv[2], "800x600") == 0;
    if (argc != 2 && !small) {
        std::fprintf(stderr, "usage: window_pictures <folder> [800x600]\n");
        return 2;
    }
    ui::setUpDesktop(app);
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    QTemporaryDir data;
    windowwalk::prepareProgram(data.path());
    QFile indexFile(QDir(out).filePath(QStringLiteral("index.txt")));
    if (!indexFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return 1;
    QTextStream index(&indexFile);
    bool ok = true;
    const int n = windowwalk::walk([&](const windowwalk::Seen &s) {
        // A window opened twice (new and stored) gets a second picture.
        QString file = QStringLiteral("%1-%2.png").arg(s.name, s.size);
        for (int n = 2; QFile::exists(QDir(out).filePath(file)); ++n)
            file = QStringLiteral("%1-%2-%3.png").arg(s.name, s.size).arg(n);
        ok = s.window->grab().save(QDir(out).filePath(file)) && ok;
        index << file << '\t' << s.window->width() << 'x' << s.window->height() << '\t' << s.path << '\n';
    }, small ? windowwalk::Screen::Small : windowwalk::Screen::Usual);
    // The program folder goes with its lock released.
    shell::releaseInstanceLock();
    std::printf("%d pictures in %s\n", n, qPrintable(out));
    return ok && n > 0 ? 0 : 1;
}

#pragma once
// A benchmark process that holds what the program's process holds: started
// as main() starts the program (app::start up to its login window), an
// operator logged in through the login window, the main window shown with
// its navigation screen. Logging in writes to the program folder, so such a
// benchmark runs on a copy of it (copyFolder).
#include "app/Program.h"
#include "shell/MDIfrmmain.h"
#include "shell/frmbbcx_txyysk.h"
#include "shell/frmload.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <set>

// The offscreen platform's note on every window shown is not news; other
// messages go to stderr.
inline void hideOffscreenNotes()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        if (!text.contains(QLatin1String("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
}

// Which top-level windows have painted something since the last clear().
class PaintWatch : public QObject
{
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType())
            painted_.insert(static_cast<QWidget *>(o)->window());
        return false;
    }
    bool painted(QWidget *w) const { return painted_.count(w) > 0; }
    void clear() { painted_.clear(); }

private:
    std::set<QWidget *> painted_;
};

// Runs the events a shown window waits on until each of `windows` has
// painted (the offscreen platform paints on the update request that showing
// posts); a window still unpainted then is painted at once.
inline void untilPainted(PaintWatch &watch, std::initializer_list<QWidget *> windows)
{
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        if (std::all_of(windows.begin(), windows.end(), [&](QWidget *w) { return !w || watch.painted(w); }))
            return;
    }
    for (QWidget *w : windows)
        if (w && !watch.painted(w))
            w->repaint();
}

inline MDIfrmmain *shownMainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<MDIfrmmain *>(w); m && m->isVisible())
            return m;
    return nullptr;
}

// Copies a folder with everything in it; false when something could not be
// copied.
inline bool copyFolder(const QString &from, const QString &to)
{
    QDir src(from);
    if (!src.exists())
        return false;
    QDir().mkpath(to);
    for (const QFileInfo &fi : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(fi.fileName());
        if (fi.isDir()) {
            if (!copyFolder(fi.filePath(), target))
                return false;
        } else if (!QFile::copy(fi.filePath(), target)) {
            return false;
        }
    }
    return true;
}

// The program started in `app` as main() starts it, then `user` logged in
// with an empty password through the login window at the day it proposes
// (the clock's), as a user does; an overdue reminder standing over the main
// window is closed with its 退出. The main window, shown and painted, or
// nullptr when it did not come.
inline MDIfrmmain *startAndLogIn(QApplication &app, const QString &user)
{
    PaintWatch watch;
    app.installEventFilter(&watch);
    QPointer<frmload> login = app::start(app);
    if (!login) {
        app.removeEventFilter(&watch);
        return nullptr;
    }
    untilPainted(watch, {login});
    login->cboyhm->setCurrentIndex(login->cboyhm->findText(user));
    login->txtmm->setFocus();
    login->txtmm->clear();
    // The reminder is modal: its 退出 is clicked once it shows.
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto *r = qobject_cast<frmbbcx_txyysk *>(QApplication::activeModalWidget()); r && r->isVisible())
            r->cmdtc->click();
    });
    closer.start();
    watch.clear();
    QTest::mouseClick(login->cmdqd, Qt::LeftButton);
    closer.stop();
    MDIfrmmain *main = shownMainWindow();
    untilPainted(watch, {main});
    app.removeEventFilter(&watch);
    return main;
}

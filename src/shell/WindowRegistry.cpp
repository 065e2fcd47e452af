#include "shell/WindowRegistry.h"

#include "platform/core/Memory.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MdiFrames.h"
#include "platform/ui/ShownBeforeFilled.h"
#include "shell/WindowRights.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace shell
{

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::add(const QString &name, WindowKind kind, Factory factory)
{
    close(name);
    windows_[name] = Entry{kind, std::move(factory), {}};
    emit registered(name);
}

bool WindowRegistry::contains(const QString &name) const
{
    return windows_.count(name) != 0;
}

std::optional<WindowKind> WindowRegistry::kind(const QString &name) const
{
    auto it = windows_.find(name);
    if (it == windows_.end())
        return std::nullopt;
    return it->second.kind;
}

QStringList WindowRegistry::names() const
{
    QStringList out;
    for (const auto &[name, entry] : windows_)
        out << name;
    return out;
}

QWidget *WindowRegistry::create(Entry &entry)
{
    QWidget *w = entry.factory ? entry.factory() : nullptr;
    if (!w)
        return nullptr;
    // Closing a window unloads it; the next opening loads it afresh. What
    // its rows took goes back to the system once it is gone.
    w->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(w, &QObject::destroyed, [] {
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [] { jxc::memory::giveBackFreedMemory(); }, Qt::QueuedConnection);
    });
    return w;
}

bool WindowRegistry::mayOpen(const QString &name) const
{
    return checkGate(mainWindow_, windowGate(name));
}

QWidget *WindowRegistry::open(const QString &name, OpenAs as, const Prepare &prepare)
{
    auto it = windows_.find(name);
    if (it == windows_.end() || !mayOpen(name))
        return nullptr;
    Entry &entry = it->second;
    const bool modal = as == OpenAs::Modal || (as == OpenAs::Registered && entry.kind == WindowKind::Modal);
    if (!modal)
        return showNonModal(entry, prepare);
    int result = 0;
    return showModal(entry, prepare, {}, &result);
}

int WindowRegistry::openModal(const QString &name, const Prepare &prepare, const Prepare &afterModal)
{
    auto it = windows_.find(name);
    if (it == windows_.end() || !mayOpen(name))
        return QDialog::Rejected;
    int result = QDialog::Rejected;
    showModal(it->second, prepare, afterModal, &result);
    return result;
}

QWidget *WindowRegistry::showModal(Entry &entry, const Prepare &prepare, const Prepare &afterModal, int *result)
{
    QWidget *w = entry.live ? entry.live.data() : create(entry);
    auto *dialog = qobject_cast<QDialog *>(w);
    if (!dialog) {
        if (w && w != entry.live)
            delete w;
        return nullptr;
    }
    if (entry.kind != WindowKind::Modal)
        entry.live = dialog;
    if (prepare)
        prepare(dialog);
    QPointer<QDialog> guard(dialog);
    *result = ui::execModal(dialog);
    // A modal showing ends with the window closed, so the next opening loads
    // it afresh whatever its kind.
    if (guard) {
        if (afterModal)
            afterModal(guard);
        guard->hide();
        guard->deleteLater();
    }
    return dialog;
}

QWidget *WindowRegistry::showNonModal(Entry &entry, const Prepare &prepare)
{
    QWidget *w = entry.live;
    const bool fresh = !w;
    if (fresh) {
        w = create(entry);
        if (!w)
            return nullptr;
        entry.live = w;
        // A window is never made smaller than it was laid out for, so no
        // button comes to lie over another or outside it.
        if (entry.kind == WindowKind::Child && w->minimumSize().isNull() && w->testAttribute(Qt::WA_Resized))
            w->setMinimumSize(w->size());
        if (entry.kind == WindowKind::Child && mdiArea_) {
            QMdiSubWindow *sub = mdiArea_->addSubWindow(w);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            ui::keepRestoredInside(sub);
            // The window's own exit button closes the window; take its frame
            // with it so no empty frame stays behind.
            QObject::connect(w, &QObject::destroyed, sub, [sub] { sub->close(); });
        } else if (mainWindow_ && entry.kind != WindowKind::Child) {
            // A window of its own, kept above the main window.
            w->setParent(mainWindow_, w->windowFlags() | Qt::Window);
        }
    }
    if (prepare)
        prepare(w);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
        ui::ShownBeforeFilled *held = nullptr;
        // List and report windows open maximized inside the main window; a
        // window of fixed size (the navigation screen) keeps its own.
        if (fresh && w->minimumSize() != w->maximumSize()) {
            // The frame shows at its own size before it is maximized: the
            // window stays hidden meanwhile, so it is laid out (and loads)
            // once, at its final size. The frame keeps the size the window
            // gives it for when it is restored.
            if (!sub->testAttribute(Qt::WA_Resized))
                sub->adjustSize();
            w->hide();
            sub->showMaximized();
            held = dynamic_cast<ui::ShownBeforeFilled *>(w);
            if (held)
                held->holdFirstFill();
            w->show();
        } else {
            w->show();
            sub->show();
        }
        if (mdiArea_)
            mdiArea_->setActiveSubWindow(sub);
        sub->raise();
        if (held)
            held->fillHeld();
    } else {
        w->show();
        w->raise();
        w->activateWindow();
    }
    return w;
}

QWidget *WindowRegistry::find(const QString &name) const
{
    auto it = windows_.find(name);
    return it == windows_.end() ? nullptr : it->second.live.data();
}

void WindowRegistry::close(const QString &name)
{
    auto it = windows_.find(name);
    if (it == windows_.end() || !it->second.live)
        return;
    QWidget *w = it->second.live;
    it->second.live.clear();
    w->close();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        sub->close();
}

void WindowRegistry::addViewer(const QString &name, Viewer viewer)
{
    viewers_[name] = std::move(viewer);
    emit registered(name);
}

bool WindowRegistry::hasViewer(const QString &name) const
{
    return viewers_.count(name) != 0;
}

bool WindowRegistry::view(const QString &name, qint64 id, ViewFrom from)
{
    auto it = viewers_.find(name);
    if (it == viewers_.end() || !it->second || !mayOpen(name))
        return false;
    it->second(id, from);
    return true;
}

void WindowRegistry::addCommand(const QString &name, Command command)
{
    commands_[name] = std::move(command);
    emit registered(name);
}

bool WindowRegistry::hasCommand(const QString &name) const
{
    return commands_.count(name) != 0;
}

bool WindowRegistry::run(const QString &name)
{
    auto it = commands_.find(name);
    if (it == commands_.end() || !it->second)
        return false;
    it->second();
    return true;
}

void WindowRegistry::setMdiArea(QMdiArea *area)
{
    mdiArea_ = area;
}

QMdiArea *WindowRegistry::mdiArea() const
{
    return mdiArea_;
}

void WindowRegistry::setMainWindow(QWidget *mainWindow, Command closeWithoutQuestion)
{
    mainWindow_ = mainWindow;
    closeMainWindow_ = std::move(closeWithoutQuestion);
}

QWidget *WindowRegistry::mainWindow() const
{
    return mainWindow_;
}

void WindowRegistry::closeMainWindow()
{
    if (!mainWindow_ || !closeMainWindow_ || closePending_)
        return;
    closePending_ = true;
    // Off the screen at once: what it shows is no longer the data. Its closing
    // steps wait until no dialog runs on top of it.
    mainWindow_->hide();
    closeMainWindowWhenIdle(0);
}

void WindowRegistry::closeMainWindowWhenIdle(int delayMs)
{
    QTimer::singleShot(delayMs, this, [this] {
        if (!closePending_)
            return;
        // A timer also fires inside a modal dialog's or a message box's
        // loop; wait until none is showing any more.
        if (ui::modalDepth() > 0 || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
            closeMainWindowWhenIdle(50);
            return;
        }
        closePending_ = false;
        if (mainWindow_ && closeMainWindow_)
            closeMainWindow_();
    });
}

void WindowRegistry::clear()
{
    for (auto &[name, entry] : windows_) {
        if (QWidget *w = entry.live) {
            entry.live.clear();
            delete w;
        }
    }
    windows_.clear();
    viewers_.clear();
    commands_.clear();
    mdiArea_.clear();
    mainWindow_.clear();
    closeMainWindow_ = nullptr;
    closePending_ = false;
}

} // namespace shell

#pragma once
// The one place through which the main window, the navigation screen and any
// other window open the windows of the system. Each area registers its
// windows here by name ("frmjxcgl_cgrkgl", "frmxtgl_xtsz"...) with a factory
// and a kind; the shell knows none of them in detail. A menu item or button
// whose window is not registered stays disabled.
//
// Wiring an area in: give it one function
//     void <area>::registerWindows(shell::WindowRegistry &registry);
// that calls add()/addViewer()/addCommand() for what it builds, and call it
// from src/app/main.cpp before the login window opens.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

class QWidget;
class QMdiArea;

namespace shell
{

enum class WindowKind {
    // List and report windows: one instance, a child of the main window's
    // MDI area, opened maximized unless its size is fixed; opening it again brings the same window to the front with its
    // rows and filters unchanged. Closing it (its own exit button calls
    // close()) destroys it, so the next opening loads it afresh.
    Child,
    // One instance, a window of its own beside the main window (the reminder,
    // the sample-picture window); otherwise like Child.
    TopLevel,
    // Dialogs: the factory must return a QDialog; created for each opening,
    // shown through ui::execModal and deleted when it closes.
    Modal,
};

// How to show: as registered, or forced non-modal / modal (the start-up shows
// the reminder modally, the menu shows it non-modally).
enum class OpenAs { Registered, NonModal, Modal };

// Who looks at a stored document. Reports and the overdue reminder only read
// and print it: saving, clearing and grid settings are off, printing on. A
// payment or receipt voucher, the partner debt query and the reports that open
// a recycling or loss document switch off saving and clearing and leave the
// rest as the document's load set it.
enum class ViewFrom { Report, Lookup };

class WindowRegistry : public QObject
{
    Q_OBJECT
public:
    // Creates the window, not yet shown. Its parent is set by the registry.
    using Factory = std::function<QWidget *()>;
    // Runs on the new or existing window before it is shown (for a modal
    // dialog: before ui::execModal), e.g. to set Editbz and a record id.
    using Prepare = std::function<void(QWidget *)>;
    // Opens the stored document `id` of a document window for viewing only
    // (save and clearing disabled, see ViewFrom), modally.
    using Viewer = std::function<void(qint64 id, ViewFrom from)>;
    using Command = std::function<void()>;

    static WindowRegistry &instance();

    // Registering a name again replaces the earlier entry.
    void add(const QString &name, WindowKind kind, Factory factory);
    bool contains(const QString &name) const;
    std::optional<WindowKind> kind(const QString &name) const;
    QStringList names() const;

    // Every opening (open, openModal, view) first makes the window's rights
    // test (WindowRights.h) and refuses, with the menu's message, an operator
    // who fails it.
    //
    // Opens `name` (see WindowKind). Returns the window shown, or nullptr when
    // the name is not registered, the operator may not open it or the
    // factory gave nothing. A modal dialog
    // has closed when this returns and is deleted at the next turn of the
    // event loop: do not keep the pointer.
    QWidget *open(const QString &name, OpenAs as = OpenAs::Registered, const Prepare &prepare = {});
    // Shows `name` modally (whatever its kind; the window must be a QDialog)
    // and returns its result code. `prepare` sets it up before it shows;
    // `afterModal` reads its results once it has closed, before it goes.
    int openModal(const QString &name, const Prepare &prepare = {}, const Prepare &afterModal = {});
    // The live instance of a Child or TopLevel window, or nullptr.
    QWidget *find(const QString &name) const;
    // Closes (unloads) a live Child or TopLevel window.
    void close(const QString &name);

    // Document viewers, by window name ("frmjxcgl_xsckd"...).
    void addViewer(const QString &name, Viewer viewer);
    bool hasViewer(const QString &name) const;
    // False when no viewer is registered or the operator may not open it.
    bool view(const QString &name, qint64 id, ViewFrom from = ViewFrom::Report);

    // Menu commands without a window of their own, by menu control name
    // ("xtgl_xtqy" go-live...).
    void addCommand(const QString &name, Command command);
    bool hasCommand(const QString &name) const;
    bool run(const QString &name);

    // Set by the main window. Without an MDI area (tests, before login) a
    // Child window is shown as a window of its own.
    void setMdiArea(QMdiArea *area);
    QMdiArea *mdiArea() const;
    void setMainWindow(QWidget *mainWindow, Command closeWithoutQuestion);
    QWidget *mainWindow() const;
    // Ends the program's main window from code, without the exit question
    // (go-live, restore, initialisation, carry-over). The window is closed
    // once control is back in the main event loop: never inside a dialog's
    // own loop or under the menu that opened it, which would run on in a
    // window already gone.
    void closeMainWindow();
    bool mainWindowClosePending() const { return closePending_; }

    // Tests: closes every live window and forgets all registrations.
    void clear();

signals:
    void registered(const QString &name);

private:
    struct Entry {
        WindowKind kind;
        Factory factory;
        QPointer<QWidget> live;
    };
    bool mayOpen(const QString &name) const;
    QWidget *showNonModal(Entry &entry, const Prepare &prepare);
    QWidget *showModal(Entry &entry, const Prepare &prepare, const Prepare &afterModal, int *result);
    QWidget *create(Entry &entry);
    void closeMainWindowWhenIdle(int delayMs);

    std::map<QString, Entry> windows_;
    std::map<QString, Viewer> viewers_;
    std::map<QString, Command> commands_;
    QPointer<QMdiArea> mdiArea_;
    QPointer<QWidget> mainWindow_;
    Command closeMainWindow_;
    bool closePending_ = false;
};

} // namespace shell

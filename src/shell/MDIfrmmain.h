#pragma once
// The main window: MDI frame with the menu, the status bar and the
// navigation screen; start-up work after login, exit question and exit page.

#include "platform/db/Database.h"
#include "platform/ui/DrawAhead.h"
#include "shared/Glmk.h"

#include <QMainWindow>
#include <map>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;

namespace shell
{
class AdvertDownload;
}

class MDIfrmmain : public QMainWindow
{
    Q_OBJECT
public:
    explicit MDIfrmmain(QWidget *parent = nullptr);
    ~MDIfrmmain() override;

    // What a successful login does: shows a new main window and runs its
    // start-up (the login window closes afterwards).
    static MDIfrmmain *launch();
    // What a login shows first (this window's menu and status bar, the
    // navigation screen, the reminder), drawn ahead where it does not depend
    // on who logs in: the login window has it drawn while it waits. With
    // `withHeap`, then the memory the first show takes, touched.
    static std::vector<ui::DrawAheadStep> drawAhead(bool withHeap = true);

    QMdiArea *mdiArea;
    QLabel *Stb1[4]; // the status bar's four panels

    // A menu item or sub-menu by control name ("jxcgl_cgrk", "bbcx_cgbb").
    QAction *menuItem(const QString &name) const;

    // Start-up, run by the login right after showing the window.
    void MDIForm_Load();
    // The exit question: with UnloadMode 0 (the user closes) asks and sets
    // Cancel to 1 on No; any other mode asks nothing.
    void MDIForm_QueryUnload(int &Cancel, int UnloadMode);
    // The exit page, while the window closes.
    void MDIForm_Unload();
    void MDIForm_Resize();

    // Runs the handler of a menu item as when the user chooses it.
    void menuClick(const QString &name);
    // The exit commands of the menu and of the navigation screen.
    void exitSystem();
    // Closes without the question (go-live, restore, carry-over).
    void closeWithoutQuestion();

    // Shows the navigation screen; at start-up with the start-up placement.
    void showNavigation(bool atStartUp);

    // The next document number of `table` on `date` (without kind prefix),
    // read on the window's own data connection so a transaction open on it
    // counts its own rows.
    QString SwTimeDJH(const QString &table, const QDate &date);
    db::ConnectionPtr dataConnection();
    void setDataConnection(db::ConnectionPtr conn);

    void StartAdvertDownload();
    void StopAdvertDownload();
    shell::AdvertDownload *advertDownload() const { return advert_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildMenu();
    void buildStatusBar();
    void setMenuByGoLive();
    void refreshAvailability();
    bool itemRegistered(const QString &name) const;
    void runSpecial(const QString &name);
    void placeNavigation(const QPointF &twips);
    void releaseData();

    std::map<QString, QAction *> actions_;
    QStringList disabledByGoLive_;
    db::ConnectionPtr data_;
    // A restore or carry-over writes the live file over directly only while
    // nothing has it open: this and the reminder's list read ahead go.
    glmk::ConnectionHolder holdsData_{[this] { releaseData(); }};
    shell::AdvertDownload *advert_ = nullptr;
    bool closingFromCode_ = false;
    bool sessionEnding_ = false;
    bool unloaded_ = false;
    bool navigationChecked_ = true;
};

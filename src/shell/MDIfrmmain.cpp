#include "shell/MDIfrmmain.h"

#include "platform/core/Clock.h"
#include "platform/core/Memory.h"
#include "platform/http/Links.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "shared/LoginState.h"
#include "shared/Printset.h"
#include "shared/ReadAhead.h"
#include "shell/Advert.h"
#include "shell/MainMenu.h"
#include "shell/OverdueQuery.h"
#include "shell/StartUp.h"
#include "shell/WindowRegistry.h"
#include "shell/frmbbcx_txyysk.h"
#include "shell/frmdhjm.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QTabWidget>
#include <QUrl>

using shell::WindowRegistry;

namespace
{
constexpr auto kNavigation = "frmdhjm";
const QString kGreeting = QStringLiteral("欢迎使用禾穗进销存管理系统");
const QString kMotto = QStringLiteral("进货、销售、库存，一目了然");
// About what the first login's main window and reminder take of the heap on
// this thread, a long list's rows in the grid among it.
constexpr size_t kFirstShowHeap = size_t(16) * 1024 * 1024;
constexpr size_t kHeapPerStep = size_t(2) * 1024 * 1024;

WindowRegistry &registry()
{
    return WindowRegistry::instance();
}

double screenWidthPixels()
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}
} // namespace

MDIfrmmain::MDIfrmmain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIfrmmain"));
    setWindowTitle(QStringLiteral("禾穗进销存管理系统（酒水行业版）"));
    setAttribute(Qt::WA_DeleteOnClose);
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(0xab, 0xab, 0xab));
    // Activating the navigation screen leaves it at its size and place.
    mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // A window closing hands the front to the one the user had before it,
    // not to the first one opened (the navigation screen).
    mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // A list never made smaller than its buttons need (a screen 800 pixels
    // wide) scrolls inside the main window, as a window moved partly out of
    // it does.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    buildMenu();
    buildStatusBar();
    advert_ = new shell::AdvertDownload(this);

    // The lists that read their rows on a thread of their own (goods,
    // customers, suppliers) find its connection open.
    glmk::ReadAhead::keepReaderReady();
    registry().setMdiArea(mdiArea);
    registry().setMainWindow(this, [this] { closeWithoutQuestion(); });
    connect(&registry(), &WindowRegistry::registered, this, [this] { refreshAvailability(); });
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { sessionEnding_ = true; });
    refreshAvailability();
    resize(1024, 740);
}

MDIfrmmain *MDIfrmmain::launch()
{
    // The reminder's list, the longest wait of a login, is read while the
    // main window is built and shown (from the login on, when it began
    // there).
    if (const shell::SettingsRow row = shell::readSettingsRow(); shell::reminderDue(row))
        shell::readOverdueAhead(row.txts, loginState().BusinessDate);
    else
        shell::forgetOverdueAhead();
    auto *main = new MDIfrmmain;
    // The navigation screen is centred on the screen, which only a frame that
    // fills it shows whole.
    main->showMaximized();
    main->MDIForm_Load();
    return main;
}

std::vector<ui::DrawAheadStep> MDIfrmmain::drawAhead(bool withHeap)
{
    QString texts = kGreeting + kMotto + shell::businessDateText(jxc::clock::today()) +
                    shell::currentUserText(QString()) + QStringLiteral("0123456789");
    for (const shell::MenuGroupDef &g : shell::menuGroups())
        texts += QString::fromUtf8(g.caption);
    // The glyphs and the windows' first pictures first: a draw ahead cut
    // short by the reminder's rows (read beside it on two cores) leaves the
    // reminder memory to take, not texts to draw.
    std::vector<ui::DrawAheadStep> steps;
    for (auto &&more : {ui::glyphsAhead(QFont(), texts), frmdhjm::drawAhead(), frmbbcx_txyysk::drawAhead()})
        steps.insert(steps.end(), more.begin(), more.end());
    if (!withHeap)
        return steps;
    // Then the memory the first show takes (its widgets, the reminder's rows
    // in the grid, the windows' backing stores), touched on this thread a
    // few megabytes a step.
    const auto heap = std::make_shared<jxc::memory::TouchedHeap>();
    for (size_t taken = 0; taken < kFirstShowHeap; taken += kHeapPerStep)
        steps.push_back([heap] { heap->take(kHeapPerStep); });
    steps.push_back([heap] { heap->release(); });
    return steps;
}

MDIfrmmain::~MDIfrmmain()
{
    if (registry().mainWindow() == this)
        registry().setMainWindow(nullptr, nullptr);
}

void MDIfrmmain::buildMenu()
{
    std::map<QString, QMenu *> menus;
    for (const shell::MenuGroupDef &g : shell::menuGroups()) {
        QMenu *m = menuBar()->addMenu(QString::fromUtf8(g.caption));
        m->setObjectName(QString::fromLatin1(g.name));
        menus[QString::fromLatin1(g.name)] = m;
    }
    for (const shell::MenuItemDef &d : shell::menuItems()) {
        const QString name = QString::fromLatin1(d.name);
        QMenu *parent = menus.at(QString::fromLatin1(d.parent));
        QAction *a = nullptr;
        if (d.action == shell::MenuAction::Separator) {
            a = parent->addSeparator();
        } else if (d.action == shell::MenuAction::Submenu) {
            QMenu *sub = parent->addMenu(QString::fromUtf8(d.caption));
            sub->setObjectName(name);
            menus[name] = sub;
            a = sub->menuAction();
        } else {
            a = parent->addAction(QString::fromUtf8(d.caption));
            connect(a, &QAction::triggered, this, [this, name] { menuClick(name); });
        }
        a->setObjectName(name);
        actions_[name] = a;
    }
    QAction *nav = actions_.at(QStringLiteral("xtgl_dhjm"));
    nav->setCheckable(true);
    nav->setChecked(true);
}

void MDIfrmmain::buildStatusBar()
{
    const int widths[4] = {7000, 3000, 7000, 2000};
    for (int i = 0; i < 4; ++i) {
        Stb1[i] = new QLabel(this);
        Stb1[i]->setObjectName(QStringLiteral("Stb1_%1").arg(i + 1));
        Stb1[i]->setFrameShape(QFrame::StyledPanel);
        // The panels' widths add up to more than a 1024-pixel screen: the
        // two greetings give way, the date and the user keep theirs, so no
        // panel is drawn over another.
        const bool givesWay = i == 0 || i == 2;
        if (givesWay) {
            Stb1[i]->setMaximumWidth(ui::twipsToPixels(widths[i]));
            Stb1[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        } else {
            // As wide as its text when that is wider (a larger font).
            Stb1[i]->setMinimumWidth(ui::twipsToPixels(widths[i]));
            Stb1[i]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        }
        statusBar()->addWidget(Stb1[i], givesWay ? 1 : 0);
    }
    Stb1[0]->setText(kGreeting);
    Stb1[2]->setText(kMotto);
}

QAction *MDIfrmmain::menuItem(const QString &name) const
{
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

bool MDIfrmmain::itemRegistered(const QString &name) const
{
    const shell::MenuItemDef *d = shell::findMenuItem(name);
    if (!d)
        return false;
    switch (d->action) {
    case shell::MenuAction::Open:
    case shell::MenuAction::OpenNonModal:
        return registry().contains(QString::fromLatin1(d->window));
    case shell::MenuAction::Command:
        return registry().hasCommand(name);
    case shell::MenuAction::Special:
        if (name == QLatin1String("xtgl_tcxt") || name == QLatin1String("bz_bz"))
            return true;
        if (name == QLatin1String("bz_fwzvwz"))
            return http::isOpenableLink(installation::settings().helpUrl);
        return registry().contains(QString::fromLatin1(d->window));
    case shell::MenuAction::Separator:
    case shell::MenuAction::Submenu:
        return true;
    }
    return false;
}

void MDIfrmmain::refreshAvailability()
{
    for (const shell::MenuItemDef &d : shell::menuItems()) {
        const QString name = QString::fromLatin1(d.name);
        QAction *a = actions_.at(name);
        if (d.action == shell::MenuAction::Separator || d.action == shell::MenuAction::Submenu)
            continue;
        const bool available = itemRegistered(name) && !disabledByGoLive_.contains(name);
        a->setEnabled(available);
    }
}

void MDIfrmmain::setMenuByGoLive()
{
    if (loginState().GoLiveFlag == 1) {
        actions_.at(QStringLiteral("xtgl_xtqy"))->setVisible(false);
        disabledByGoLive_.clear();
    } else {
        actions_.at(QStringLiteral("xtgl_sjcsh"))->setVisible(false);
        disabledByGoLive_ = shell::itemsDisabledBeforeGoLive();
    }
    refreshAvailability();
}

void MDIfrmmain::MDIForm_Load()
{
    showNavigation(true);
    Stb1[1]->setText(shell::businessDateText(loginState().BusinessDate));
    Stb1[3]->setText(shell::currentUserText(loginState().SessionUser));
    loginState().CashAccountId = shell::findCashAccount();
    setMenuByGoLive();

    const QDate today = jxc::clock::today();
    if (shell::reminderDue(shell::readSettingsRow())) {
        // The main window is painted while the reminder's list is still
        // being read, rather than after it beside the reminder; so are the
        // glyphs and pictures the login window draws ahead, for a login
        // that came before that window had drawn them (确定 clicked as soon
        // as it showed): drawn again, they are only found ready. Not the
        // heap it touches: here that takes the readers' cores (on two, a
        // tenth of the login) for pages the reminder takes as fast itself.
        if (shell::overdueBeingRead()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            ui::drawNow(drawAhead(false), [] { return shell::overdueBeingRead(); });
        }
        registry().openModal(QStringLiteral("frmbbcx_txyysk"));
    }
    shell::forgetOverdueAhead(); // read for a reminder this operator may not open
    if (shell::promotionDay(today))
        registry().openModal(QStringLiteral("frmbz_qvsl"));
    StartAdvertDownload();
}

void MDIfrmmain::StartAdvertDownload()
{
    advert_->startIfDue();
}

void MDIfrmmain::StopAdvertDownload()
{
    advert_->stop();
}

void MDIfrmmain::placeNavigation(const QPointF &twips)
{
    QWidget *nav = registry().find(QString::fromLatin1(kNavigation));
    if (!nav)
        return;
    QWidget *frame = qobject_cast<QMdiSubWindow *>(nav->parentWidget());
    (frame ? frame : nav)->move(ui::twipsToPixels(twips.x()), ui::twipsToPixels(twips.y()));
    // The scroll bars the area needs with the screen there are shown now:
    // left to the event loop, they came after the frame's first paint and
    // painted it all again under the reminder.
    mdiArea->setHorizontalScrollBarPolicy(mdiArea->horizontalScrollBarPolicy());
    mdiArea->setVerticalScrollBarPolicy(mdiArea->verticalScrollBarPolicy());
}

void MDIfrmmain::showNavigation(bool atStartUp)
{
    QWidget *nav = registry().open(QString::fromLatin1(kNavigation));
    if (!nav)
        return;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(nav->parentWidget())) {
        // No caption and no control box: the screen is part of the frame.
        if (!(frame->windowFlags() & Qt::FramelessWindowHint)) {
            frame->setWindowFlags(Qt::FramelessWindowHint);
            frame->show();
        }
        frame->resize(nav->sizeHint());
    }
    const int tpp = ui::kTwipsPerPixel;
    if (atStartUp) {
        QScreen *s = QGuiApplication::primaryScreen();
        const QSize screen = s ? s->geometry().size() : QSize();
        placeNavigation(shell::navigationStartPlacement(screen.width() * tpp, screen.height() * tpp, tpp, tpp));
    } else {
        placeNavigation(shell::navigationResizePlacement(screenWidthPixels(), frameGeometry().width() * tpp,
                                                         frameGeometry().height() * tpp));
    }
}

void MDIfrmmain::MDIForm_Resize()
{
    const int tpp = ui::kTwipsPerPixel;
    placeNavigation(shell::navigationResizePlacement(screenWidthPixels(), frameGeometry().width() * tpp,
                                                     frameGeometry().height() * tpp));
}

void MDIfrmmain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

void MDIfrmmain::menuClick(const QString &name)
{
    const shell::MenuItemDef *d = shell::findMenuItem(name);
    QAction *a = menuItem(name);
    if (!d || !a || !a->isEnabled() || !a->isVisible())
        return;
    switch (d->action) {
    case shell::MenuAction::Open:
        if (shell::checkGate(this, d->gate))
            registry().open(QString::fromLatin1(d->window));
        break;
    case shell::MenuAction::OpenNonModal:
        if (shell::checkGate(this, d->gate))
            registry().open(QString::fromLatin1(d->window), shell::OpenAs::NonModal);
        break;
    case shell::MenuAction::Command:
        if (shell::checkGate(this, d->gate))
            registry().run(name);
        break;
    case shell::MenuAction::Special:
        if (shell::checkGate(this, d->gate))
            runSpecial(name);
        break;
    case shell::MenuAction::Separator:
    case shell::MenuAction::Submenu:
        break;
    }
}

void MDIfrmmain::runSpecial(const QString &name)
{
    if (name == QLatin1String("xtgl_dhjm")) {
        // The mark is ours to keep: closing the screen otherwise leaves it.
        navigationChecked_ = !navigationChecked_;
        if (navigationChecked_)
            showNavigation(false);
        else
            registry().close(QString::fromLatin1(kNavigation));
        actions_.at(name)->setChecked(navigationChecked_);
    } else if (name == QLatin1String("xtgl_tcxt")) {
        exitSystem();
    } else if (name == QLatin1String("bz_bz")) {
        const QString help = QDir(installation::programFolder()).filePath(QStringLiteral("HELP.chm"));
        if (QFileInfo::exists(help))
            ui::openExternal(QUrl::fromLocalFile(help));
    } else if (name == QLatin1String("bz_fwzvwz")) {
        http::openLink(installation::settings().helpUrl);
    } else if (name == QLatin1String("bz_sl")) {
        registry().open(QStringLiteral("frmbz_qvsl"), shell::OpenAs::NonModal);
    } else if (name == QLatin1String("jbxx_qtgl_spdw")) {
        // The shared window of fee types and units, switched to its units tab.
        if (QWidget *w = registry().open(QStringLiteral("frmjbxx_qtgl_qtgl")))
            if (auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("SSTab1")))
                tabs->setCurrentIndex(1);
    }
}

void MDIfrmmain::MDIForm_QueryUnload(int &Cancel, int UnloadMode)
{
    if (UnloadMode != 0)
        return;
    if (ui::msgBox(this, QStringLiteral("确定退出本系统吗？"), ui::Buttons::YesNo, ui::Icon::Question) !=
        ui::Answer::Yes)
        Cancel = 1;
}

void MDIfrmmain::exitSystem()
{
    int cancel = 0;
    MDIForm_QueryUnload(cancel, 0);
    if (cancel == 0)
        closeWithoutQuestion();
}

void MDIfrmmain::closeWithoutQuestion()
{
    closingFromCode_ = true;
    close();
}

void MDIfrmmain::closeEvent(QCloseEvent *event)
{
    if (!closingFromCode_) {
        int cancel = 0;
        MDIForm_QueryUnload(cancel, sessionEnding_ ? 1 : 0);
        if (cancel != 0) {
            event->ignore();
            return;
        }
    }
    closingFromCode_ = false;
    if (!unloaded_) {
        unloaded_ = true;
        MDIForm_Unload();
    }
    StopAdvertDownload();
    mdiArea->closeAllSubWindows();
    event->accept();
}

void MDIfrmmain::MDIForm_Unload()
{
    if (!shell::exitPageDay(jxc::clock::today()))
        return;
    const shell::Banner b = shell::readBanner(QStringLiteral("tp"));
    if (b.found && !b.link.isNull())
        http::openLink(b.link.toString());
}

db::ConnectionPtr MDIfrmmain::dataConnection()
{
    if (!data_)
        data_ = glmk::OpenData();
    return data_;
}

void MDIfrmmain::releaseData()
{
    data_.reset();
    // Read ahead for a reminder not yet shown, over connections of its own.
    shell::forgetOverdueAhead();
}

void MDIfrmmain::setDataConnection(db::ConnectionPtr conn)
{
    data_ = std::move(conn);
}

QString MDIfrmmain::SwTimeDJH(const QString &table, const QDate &date)
{
    return printset::NextDocumentNumber(*dataConnection(), table, date);
}

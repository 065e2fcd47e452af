/*
 * Walks the program's windows with no user present and hands each one it shows to a visitor, with
 * the path that led there. prepareProgram has to run first to set the folder, clock and databases;
 * walk then adds records, logs in, stores two documents and passes the main window to a Walker.
 * The Walker triggers menu items, opens registered windows left over, and clicks known buttons.
 * Modal dialogs come back to it through a fallback handler while the click that opened them is
 * still running, so the walk nests. A set of names seen keeps it from repeating itself, and a
 * running path names each window.
 */
#include "WindowWalk.h"

#include "app/Wiring.h"
#include "documents/core/DocumentKind.h"
#include "documents/core/MoneyPosting.h"
#include "documents/core/Posting.h"
#include "documents/core/Voucher.h"
#include "platform/core/Clock.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MessageBox.h"
#include "shared/DatabaseSetup.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "shared/LoginState.h"
#include "platform/db/Database.h"
#include "shell/MDIfrmmain.h"
#include "shell/MainMenu.h"
#include "shell/WindowRegistry.h"
#include "shell/frmload.h"
#include "support/TestScreen.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDateEdit>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWindow>
#include <cstdio>

namespace windowwalk
{
namespace
{

// What a window's buttons open, by the frame the window is built on.
const std::vector<Opener> &openers()
{
    // Frames are matched by class name with inherits(), namespace included, and buttons by object
    // name. A name that matches nothing is passed over silently, so renaming a frame class or a
    // button means changing it here too.
    static const std::vector<Opener> table = {
        {"listframe::ListFrame", {"cmdxz", "cmdxg"}},
        {"frames::EntryFrame", {"cmddwmc", "cmdxz", "cmdfjfy"}},
        {"frames::EntryDialog", {"cmddwmc", "cmdxz", "cmdfjfy"}},
        {"frames::LineDialog", {"cmdspmc", "cmddj"}},
    };
    return table;
}

// The state of a single walk. Names seen and the count are not reset by run(), so a second walk
// needs a new Walker. The visitor is kept by reference and has to outlive it.
class Walker
{
public:
    Walker(const Visitor &visit, QString maximized, QString only, const std::vector<Opener> &more)
        : visit_(visit), maximized_(std::move(maximized)), only_(std::move(only))
    {
        openers_ = openers();
        // The caller's openers come after the built-in ones, so their buttons are clicked last.
        openers_.insert(openers_.end(), more.begin(), more.end());
    }

    // Goes through the menu first and the registry second, so a window reachable both ways is
    // reported under its menu caption. Returns how many times the visitor was called, which is
    // more than the number of windows when one is shown in two sizes or opened in two ways.
    int run(MDIfrmmain *main)
    {
        main_ = main;
        // Set before the first item is triggered: a modal window runs inside trigger() or a button
        // click, and this handler is what sees it and ends it.
        ui::testing::setModalFallback([this](QDialog *d) { return dialog(d); });
        auto &registry = shell::WindowRegistry::instance();
        for (const shell::MenuItemDef &d : shell::menuItems()) {
            if (over())
                break;
            const QString window = d.window ? QString::fromLatin1(d.window) : QString();
            QAction *item = main->menuItem(QString::fromLatin1(d.name));
            const QString caption = QString::fromUtf8(d.caption).remove(QLatin1Char('&'));
            // Skips items that open no window, disabled ones, and windows already seen under an
            // earlier item or button. When one window is wanted, items not leading to it are
            // skipped as well.
            if (d.action == shell::MenuAction::Open && !window.isEmpty() && item && item->isEnabled() &&
                !seen_.contains(window) && onTheWay({caption})) {
                path_ = {caption};
                item->trigger(); // as a click on the menu item does
                // A modal window has already been through dialog() when trigger() returns. Others
                // are still open and are looked up by name in child().
                if (registry.kind(window) != shell::WindowKind::Modal && !over())
                    child(window);
            }
        }
        // Registered windows no menu item or button reached.
        for (const QString &name : registry.names()) {
            if (over())
                break;
            if (seen_.contains(name) || !onTheWay({QStringLiteral("registry"), name}))
                continue;
            // Only the first step is set here; child() or dialog() appends the window's own name.
            path_ = {QStringLiteral("registry")};
            registry.open(name);
            if (registry.kind(name) != shell::WindowKind::Modal && !over())
                child(name);
        }
        if (!over())
            ui::testing::setModalFallback(nullptr);
        return count_;
    }

private:
    // Once the program ends, the walk opens nothing more.
    static bool over() { return ui::endingWithoutQuestions(); }

    // Whether the menu item or registered window `way` leads to the one
    // window walked to, if any. Below it all is walked as the whole walk
    // does: what a window offers may hang on what was opened before it.
    bool onTheWay(const QStringList &way) const
    {
        // The separator is part of the comparison so that only whole steps match. With only_ as "A
        // > B > C", the way "A" leads there because the path begins with "A > "; for "AB > C" the
        // way "A" does not.
        if (only_.isEmpty())
            return true;
        const QString path = way.join(QStringLiteral(" > "));
        return only_ == path || only_.startsWith(path + QStringLiteral(" > "));
    }

    // Activates the window and lets its pending events run before it is looked at. Several passes
    // are made because handling one event can post others, such as a layout followed by a repaint.
    static void settle(QWidget *w)
    {
        QApplication::setActiveWindow(w->window());
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Every visit made by the Walker goes through here. The last field passed is true for a window
    // as it opened or maximized, and false only for the restored size "normal". Messages are
    // cleared after the visitor returns, so it can still read those shown on the way to this
    // window, and the next window does not inherit them.
    void see(QWidget *w, const QString &size)
    {
        ++count_;
        visit_({path_.join(QStringLiteral(" > ")), w->objectName(), size, w, size != QLatin1String("normal")});
        ui::testing::messages().clear();
    }

    // Handles a window that is not modal: sees it, explores its buttons, sees it again at normal
    // size if it was maximized, and closes it before the walk moves on.
    void child(const QString &name)
    {
        auto &registry = shell::WindowRegistry::instance();
        QWidget *w = registry.find(name);
        // Marked even if no such window is found, so the registry pass does not try the name
        // again.
        seen_.insert(name);
        if (!w)
            return;
        path_ << name;
        settle(w);
        // Null when the window is not placed in a subwindow of the main window; it is then seen
        // once, as "opening". The QPointer turns null if exploring destroys the subwindow.
        QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        see(w, sub && sub->isMaximized() ? maximized_ : QStringLiteral("opening"));
        if (over())
            return;
        explore(w);
        if (over())
            return;
        // Checked again after exploring, since the clicks may have changed or removed the
        // subwindow.
        if (sub && sub->isMaximized()) {
            sub->showNormal();
            settle(w);
            see(w, QStringLiteral("normal"));
        }
        registry.close(name);
        // processEvents() does not carry out deleteLater() when no event loop is running, so
        // pending deletions are forced here, before the next window opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        path_.removeLast();
    }

    // Called for a modal dialog, in place of a user, possibly from within another dialog's button
    // click. The dialog is seen, explored and then answered as rejected. The last path step, the
    // button or menu caption just used, is part of the key: a window frmX opened through 新增 and
    // through 修改 gives "frmX|新增" and "frmX|修改" and is seen twice, but a second 新增 elsewhere is
    // turned away at once.
    int dialog(QDialog *d)
    {
        // A window opened for a new record and for a stored one is seen twice.
        const QString key = (d->objectName().isEmpty() ? QString::fromLatin1(d->metaObject()->className())
                                                       : d->objectName()) +
                            QLatin1Char('|') + (path_.isEmpty() ? QString() : path_.last());
        const QString name = key.section(QLatin1Char('|'), 0, 0);
        if (seen_.contains(key) || over())
            return QDialog::Rejected;
        seen_.insert(key);
        // The bare name is recorded as well, because run() checks bare names and would otherwise
        // open the window again from the menu or the registry.
        seen_.insert(name);
        path_ << name;
        settle(d);
        see(d, QStringLiteral("opening"));
        if (!over())
            explore(d);
        path_.removeLast();
        return QDialog::Rejected;
    }

    // Clicks the buttons listed for the frames this window is built on. A click that opens a modal
    // dialog returns only after dialog() has seen and explored it, so the depth of the walk is the
    // depth of these calls. A window matching several entries has the buttons of each clicked.
    void explore(QWidget *w)
    {
        // A click may close and destroy the window, after which w must not be used; the pointer is
        // tested before each use.
        QPointer<QWidget> window(w);
        for (const Opener &o : openers_) {
            if (!window || !w->inherits(o.frame))
                continue;
            for (const char *name : o.buttons) {
                // Looked up anew for each name, since an earlier click can change which buttons
                // exist, show or are enabled.
                auto *b = window ? w->findChild<QPushButton *>(QString::fromLatin1(name)) : nullptr;
                if (over() || !b || !b->isVisibleTo(w) || !b->isEnabled())
                    continue;
                // Pushed before the click because dialog() reads the last step for its key, and
                // popped once the click has returned.
                path_ << b->text().remove(QLatin1Char('&'));
                QTest::mouseClick(b, Qt::LeftButton);
                QCoreApplication::processEvents();
                path_.removeLast();
            }
        }
    }

    const Visitor &visit_;
    const QString maximized_; // what a list maximized in the main window is seen as
    const QString only_;      // the path of the one window walked to; empty: all
    std::vector<Opener> openers_;
    MDIfrmmain *main_ = nullptr;
    // Holds bare window names and the dialogs' "name|caption" keys together; the bar keeps the two
    // apart.
    QSet<QString> seen_;
    // The steps to the current window. Whoever appends a step removes it again, while run() starts
    // a new path for each item.
    QStringList path_;
    int count_ = 0;
};

} // namespace

// A purchase receipt and a sales issue on file, so their lists open them
// through 修改 as well.
void storeDocuments()
{
    // Needs a login, since the business date and the session are taken from it.
    auto conn = glmk::OpenData();
    conn->exec(QStringLiteral("INSERT INTO spxxb (lbkey, spmc, spbh, spdw) VALUES ('', '青岛啤酒经典500ml', 'SP0009', '箱')"));
    const qint64 goods = conn->scalar(QStringLiteral("SELECT max(id) FROM spxxb")).toLongLong();
    // The receipt comes first so that the goods have come in before the issue takes them out.
    for (posting::KindId id : {posting::KindId::PurchaseReceipt, posting::KindId::SalesIssue}) {
        const posting::DocumentKind &k = posting::kind(id);
        posting::Draft d;
        d.djh = d.autodjh = QStringLiteral("new");
        d.ywrq = loginState().BusinessDate;
        // The partner is of the type the document kind asks for. The highest ids pick the newest
        // records, which after fillBeforeTheLogin() are the ones with long names.
        d.dwid = conn->scalar(QStringLiteral("SELECT max(id) FROM wldwb WHERE dwlx=?"), {k.partnerType}).toLongLong();
        d.ckid = conn->scalar(QStringLiteral("SELECT max(id) FROM ckglb")).toLongLong();
        d.jbrid = conn->scalar(QStringLiteral("SELECT max(id) FROM ygxxb")).toLongLong();
        d.yhzhid = conn->scalar(QStringLiteral("SELECT min(id) FROM yhzhb")).toLongLong();
        // The line comes to 1210 x 1 = 1210, the amount given in yhhje. The vouchers in
        // storeDocumentsOfEveryKind() repeat 1210 for these documents, so the figures have to
        // change together.
        d.lines = {{goods, 1210, 1, {}}};
        d.yhhje = 1210;
        posting::save(*conn, k, d, 0, posting::Session::fromLogin());
    }
}

void prepareProgram(const QString &folder)
{
    // Connections are released before the folder changes, so that none stays on the data files of
    // the previous one.
    glmk::ReleaseConnections();
    installation::setProgramFolder(folder);
    // A fixed time makes dates in the windows the same on every run; walk() puts this day into the
    // login window too.
    jxc::clock::setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    ui::testing::install();
    resetLoginState();
    // Comes after the folder is set, as the data files are looked for there.
    dbsetup::ensureDatabases();
}

void storeDocumentsOfEveryKind()
{
    // Supplies the goods used below and the receipt and issue that the payment and the receipt
    // voucher are set against.
    storeDocuments();
    auto conn = glmk::OpenData();
    conn->exec(QStringLiteral("INSERT INTO hswpb (wpbh, wpmc) VALUES ('WP0009', '啤酒周转箱')"));
    // A second warehouse, so that the lowest and highest ids below differ and a transfer has two
    // ends.
    conn->exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0010', '城西仓库')"));
    const qint64 goods = conn->scalar(QStringLiteral("SELECT max(id) FROM spxxb")).toLongLong();
    const qint64 article = conn->scalar(QStringLiteral("SELECT max(id) FROM hswpb")).toLongLong();
    using posting::KindId;
    for (KindId id : {KindId::PurchaseReturn, KindId::RetailIssue, KindId::SalesReturn, KindId::PurchaseRecycling,
                      KindId::SalesRecycling, KindId::WarehouseTransfer, KindId::GoodsLoss, KindId::GoodsSurplus,
                      KindId::ArticleLoss, KindId::ArticleSurplus, KindId::Borrowing, KindId::Lending,
                      KindId::BorrowedReturn, KindId::LentReturn, KindId::Assembly}) {
        const posting::DocumentKind &k = posting::kind(id);
        // Kinds whose lines refer to spid get the goods, the others the article from hswpb.
        const qint64 item = k.itemColumn == QLatin1String("spid") ? goods : article;
        posting::Draft d;
        d.djh = d.autodjh = QStringLiteral("new");
        d.ywrq = loginState().BusinessDate;
        // A kind with partner type 0 has none of its own and is given a customer, type 2.
        d.dwid = conn->scalar(QStringLiteral("SELECT max(id) FROM wldwb WHERE dwlx=?"), {k.partnerType ? k.partnerType : 2})
                     .toLongLong();
        d.ckid = conn->scalar(QStringLiteral("SELECT min(id) FROM ckglb")).toLongLong();
        d.shckid = conn->scalar(QStringLiteral("SELECT max(id) FROM ckglb")).toLongLong();
        d.jbrid = conn->scalar(QStringLiteral("SELECT max(id) FROM ygxxb")).toLongLong();
        d.yhzhid = conn->scalar(QStringLiteral("SELECT min(id) FROM yhzhb")).toLongLong();
        d.lines = {{item, 1, 10, {}}};
        // Only kinds that name a second line table, and so keep two sets of lines, get a second
        // one.
        if (!k.secondLineTable.isEmpty())
            d.secondLines = {{item, 1, 10, {}}};
        d.yhhje = 10;
        if (id == KindId::RetailIssue) // paid on the spot
            d.sfje = d.yhhje;
        // A refused document is reported on stderr and the loop goes on, so one failure does not
        // cost the remaining kinds.
        const posting::Result r = posting::save(*conn, k, d, 0, posting::Session::fromLogin());
        if (!r.ok())
            std::fprintf(stderr, "not stored: %s: %s\n", qPrintable(k.caption), qPrintable(r.message));
    }
    // The money documents, each by its own store.
    const posting::Session session = posting::Session::fromLogin();
    const QDate day = loginState().BusinessDate;
    const qint64 supplier = conn->scalar(QStringLiteral("SELECT max(id) FROM wldwb WHERE dwlx=1")).toLongLong();
    const qint64 customer = conn->scalar(QStringLiteral("SELECT max(id) FROM wldwb WHERE dwlx=2")).toLongLong();
    const qint64 cash = conn->scalar(QStringLiteral("SELECT min(id) FROM yhzhb")).toLongLong();
    // The highest id is the account fillBeforeTheLogin() added, if nothing newer exists, and
    // differs from the first one; the transfer below moves money between the two.
    const qint64 bank = conn->scalar(QStringLiteral("SELECT max(id) FROM yhzhb")).toLongLong();
    const qint64 clerk = conn->scalar(QStringLiteral("SELECT max(id) FROM ygxxb")).toLongLong();
    const QString maker = QStringLiteral("系统管理员");
    // Results are gathered with a label and reported together at the end, so a failed store does
    // not stop the next.
    std::vector<std::pair<const char *, posting::Result>> stored;
    // A payment and a receipt, each of 5 against the walk's receipt or issue.
    for (posting::VoucherSide side : {posting::VoucherSide::Payment, posting::VoucherSide::Receipt}) {
        // A payment goes to the supplier against a purchase in cgb, a receipt comes from the
        // customer against a sale in xsb. Partner and table have to be switched together.
        const bool pay = side == posting::VoucherSide::Payment;
        const QString table = pay ? QStringLiteral("cgb") : QStringLiteral("xsb");
        // The lowest id is the document storeDocuments() saved, as long as the table was empty
        // before it.
        const qint64 doc = conn->scalar(QStringLiteral("SELECT min(id) FROM %1").arg(table)).toLongLong();
        // Settles 5 of the document's 1210. The 5 on the line has to agree with the voucher's own
        // amount of 5.
        stored.emplace_back("voucher", posting::saveVoucher(*conn, posting::voucherKind(side),
                                                            {QStringLiteral("new"), QStringLiteral("new"), day,
                                                             pay ? supplier : customer, cash, clerk, maker, {}, 5,
                                                             {{table, doc, 0, 1210, 5}}},
                                                            0, session));
    }
    stored.emplace_back("transfer", posting::saveTransfer(*conn, {QStringLiteral("CQ-1"), QStringLiteral("CQ-1"), day,
                                                                  cash, bank, 5, clerk, maker, {}},
                                                          0, session));
    // The single line is an expense, 支出, and so carries a negative amount, -5.
    stored.emplace_back("income", posting::saveIncome(*conn, {QStringLiteral("QTSZ-1"), QStringLiteral("QTSZ-1"), day,
                                                              cash, clerk, maker, {}, {{QStringLiteral("运费"),
                                                                                        QStringLiteral("支出"), -5}}},
                                                      0, session));
    stored.emplace_back("iou", posting::saveIou(*conn, {QStringLiteral("QT-1"), QStringLiteral("QT-1"), day, customer, 0,
                                                        5, clerk, maker, {}},
                                                0, session));
    stored.emplace_back("deposit", posting::saveDeposit(*conn, {QStringLiteral("DJ-1"), QStringLiteral("DJ-1"), customer,
                                                                day, 5, cash, clerk, maker, {}},
                                                        0, session));
    for (const auto &[what, r] : stored)
        if (!r.ok())
            std::fprintf(stderr, "not stored: %s: %s\n", what, qPrintable(r.message));
}

void fillBeforeTheLogin()
{
    // Opened by its path in the program folder, as nobody has logged in yet. prepareProgram() must
    // have created the file.
    auto conn = db::Connection::open(installation::dataFile(QStringLiteral("zv_main.mdb")));
    conn->exec(QStringLiteral("UPDATE xtglb SET qybz=1"));
    // Names as long as a trader's, for the drop-downs and boxes to show.
    conn->exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0009', '城东第二配送中心')"));
    conn->exec(QStringLiteral("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG00009', '欧阳明远')"));
    conn->exec(QStringLiteral("INSERT INTO yhzhb (yhbh, yhmc) VALUES ('YH09', '农业银行城东支行')"));
    conn->exec(QStringLiteral("INSERT INTO wldwb (dwlx, dwbh, dwmc) VALUES (1, 'GYS0009', '青岛啤酒华东分公司'), "
                              "(2, 'KH0009', '城东华联综合超市')"));
}

// Walks from a main window that is already open, for callers that did their own login. The count
// returned leaves the login window out.
int walkFrom(MDIfrmmain *main, const Visitor &visit, const QString &maximized, const QString &only,
             const std::vector<Opener> &more)
{
    Walker walker(visit, maximized, only, more);
    return walker.run(main);
}

// Does the whole run from login to the last window. Returns 0 if the small screen is missing or
// the login brings up no main window, otherwise the number of visits including the login's.
int walk(const Visitor &visit, Screen screen)
{
    QScreen *const small = screen == Screen::Small ? testenv::smallScreen() : nullptr;
    if (screen == Screen::Small && !small)
        return 0;
    // A window of its own opens on the screen the pointer is on, as on a
    // computer with that screen alone.
    const QPoint pointer = QCursor::pos();
    // Puts the pointer back on every way out, the early return after a failed login included.
    const auto back = qScopeGuard([pointer] { QCursor::setPos(pointer); });
    if (small)
        QCursor::setPos(small->geometry().center());
    // Set before any window is built, since sizes and layouts follow from the font.
    QApplication::setFont(ui::programFont());
    fillBeforeTheLogin();
    auto &registry = shell::WindowRegistry::instance();
    // The registry is shared by the whole process, so entries from an earlier walk are dropped
    // before registering again.
    registry.clear();
    app::registerAllWindows(registry);
    auto *login = new frmload;
    // Connected before the button is clicked: the main window is started by this signal and is
    // expected to exist as soon as click() returns.
    QObject::connect(login, &frmload::loggedIn, &MDIfrmmain::launch);
    if (small)
        testenv::putOnSmallScreen(login);
    login->show();
    QCoreApplication::processEvents();
    // Visited directly, as the Walker starts only at the main window; the + 1 at the end counts
    // it.
    visit({QStringLiteral("frmload"), login->objectName(), QStringLiteral("opening"), login, true});
    // A visitor may have typed a date of its own into the login.
    login->dtpdlrq->setDate(jxc::clock::today());
    login->cmdqd->click();
    auto *main = qobject_cast<MDIfrmmain *>(registry.mainWindow());
    if (!main)
        return 0;
    // After the login, which supplies date and session, and before the walk, so that the lists
    // have a row to open.
    storeDocuments();
    main->showNormal();
    if (small) {
        // Moved to the small screen while hidden and shown again there. The geometry is set twice
        // because the frame's margins are known only once the window is shown: on 800x600 with a
        // 20 pixel title bar and 1 pixel borders the inside becomes 798x579.
        main->hide();
        main->setScreen(small);
        main->setGeometry(small->availableGeometry());
        main->show();
        // The frame inside the screen too.
        main->setGeometry(small->availableGeometry() - main->windowHandle()->frameMargins());
    } else {
        main->resize(kScreenWidth, kScreenHeight);
    }
    QCoreApplication::processEvents();
    // The label is the full size of the screen, such as "800x600", even where the available area
    // is smaller.
    const int n = walkFrom(main, visit,
                           small ? QStringLiteral("%1x%2").arg(small->size().width()).arg(small->size().height())
                                 : QStringLiteral("%1x%2").arg(kScreenWidth).arg(kScreenHeight));
    registry.clear();
    return n + 1; // the login window too
}

} // namespace windowwalk

// The program as a user meets it: the real login, then every window the menu
// can open with everything wired as main() wires it.
#include "admin/Backup.h"
#include "admin/DatabaseFiles.h"
#include "admin/frmxtgl_sjhf.h"
#include "AppFixture.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shell/InstanceLock.h"
#include "shell/MDIfrmmain.h"
#include "shell/MainMenu.h"
#include "shell/WindowRegistry.h"
#include "shell/frmload.h"
#include "support/OnScreen.h"
#include "support/TestEnv.h"
#include "platform/ui/Dialogs.h"
#include "shared/Format.h"
#include "shared/OutsideText.h"
#include "shared/input/InputHelpers.h"
#include "shared/input/StoredFigure.h"
#include "support/Hang.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

class AppSmokeTest : public apptest::AppFixture {};

TEST_F(AppSmokeTest, EveryEnabledMenuWindowOpensAfterTheRealLogin)
{
    MDIfrmmain *main = logInAsSystem();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(loginState().SessionUser, QStringLiteral("system"));
    EXPECT_EQ(loginState().PeriodDbFile, QStringLiteral("zv_main.mdb"));
    auto &registry = shell::WindowRegistry::instance();

    int opened = 0;
    for (const shell::MenuItemDef &d : shell::menuItems()) {
        if (d.action != shell::MenuAction::Open || !d.window)
            continue;
        const QString item = QString::fromLatin1(d.name);
        const QString window = QString::fromLatin1(d.window);
        QAction *a = main->menuItem(item);
        ASSERT_NE(a, nullptr) << d.name;
        if (!a->isEnabled())
            continue;
        ui::testing::messages().clear();
        main->menuClick(item);
        EXPECT_TRUE(ui::testing::messages().empty())
            << d.name << ": " << ui::testing::lastMessage().toStdString();
        if (registry.kind(window) != shell::WindowKind::Modal) {
            EXPECT_NE(registry.find(window), nullptr) << d.name;
            registry.close(window);
        }
        ++opened;
    }
    // Before go-live: the administration, master-data and opening items.
    EXPECT_GE(opened, 8);
}

TEST_F(AppSmokeTest, ListWindowsOpenMaximizedAndNoButtonHidesAnother)
{
    MDIfrmmain *main = logInAsSystem();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isMaximized());
    auto &registry = shell::WindowRegistry::instance();
    int lists = 0;
    for (const shell::MenuItemDef &d : shell::menuItems()) {
        if (d.action != shell::MenuAction::Open || !d.window || !main->menuItem(QString::fromLatin1(d.name))->isEnabled())
            continue;
        const QString window = QString::fromLatin1(d.window);
        if (registry.kind(window) != shell::WindowKind::Child)
            continue;
        main->menuClick(QString::fromLatin1(d.name));
        QWidget *w = registry.find(window);
        ASSERT_NE(w, nullptr) << d.name;
        auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        ASSERT_NE(frame, nullptr) << d.name;
        EXPECT_TRUE(frame->isMaximized()) << d.name;
        // At the smallest size the window allows, every button stands apart.
        frame->showNormal();
        frame->resize(0, 0);
        QCoreApplication::processEvents();
        QList<QPushButton *> buttons;
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->isVisibleTo(w))
                buttons << b;
        for (int i = 0; i < buttons.size(); ++i) {
            const QRect a(buttons[i]->mapTo(w, QPoint(0, 0)), buttons[i]->size());
            EXPECT_TRUE(w->rect().contains(a)) << d.name << " " << buttons[i]->text().toStdString();
            for (int j = i + 1; j < buttons.size(); ++j) {
                const QRect b(buttons[j]->mapTo(w, QPoint(0, 0)), buttons[j]->size());
                EXPECT_FALSE(a.intersects(b)) << d.name << ": " << buttons[i]->text().toStdString() << " / "
                                              << buttons[j]->text().toStdString();
            }
        }
        registry.close(window);
        ++lists;
    }
    EXPECT_GE(lists, 6);
}

TEST_F(AppSmokeTest, EnterOnAFocusedOkButtonPressesIt)
{
    MDIfrmmain *main = logInAsSystem();
    ASSERT_NE(main, nullptr);
    // Dialogs of the menu with an OK button: settings (确定), password change (修改).
    int pressed = 0;
    for (auto [item, button] : {std::pair{"xtgl_xtsz", "cmdqd"}, std::pair{"xtgl_mmxg", "cmdxg"}}) {
        ui::testing::queueModal([&pressed, button = button](QDialog *d) {
            auto *ok = d->findChild<QPushButton *>(QString::fromLatin1(button));
            EXPECT_NE(ok, nullptr) << d->objectName().toStdString();
            if (!ok)
                return int(QDialog::Rejected);
            int clicks = 0;
            QObject::connect(ok, &QPushButton::clicked, [&clicks] { ++clicks; });
            QApplication::setActiveWindow(d);
            ok->setFocus();
            QTest::keyClick(ok, Qt::Key_Return);
            EXPECT_EQ(clicks, 1) << d->objectName().toStdString();
            pressed += clicks;
            return int(QDialog::Rejected);
        });
        main->menuClick(QString::fromLatin1(item));
    }
    EXPECT_EQ(pressed, 2);
}

TEST_F(AppSmokeTest, MasterDataListsOpenAsOneWindowEach)
{
    MDIfrmmain *main = logInAsSystem();
    ASSERT_NE(main, nullptr);
    for (const char *item : {"jbxx_ckgl", "jbxx_qtgl_yggl", "jbxx_qtgl_yhzh", "jbxx_ckgl"})
        main->menuClick(QString::fromLatin1(item));
    QStringList names;
    for (QMdiSubWindow *sub : main->mdiArea->subWindowList())
        if (sub->widget())
            names << sub->widget()->objectName();
    EXPECT_EQ(names.count(QStringLiteral("frmjbxx_ckgl")), 1);
    EXPECT_EQ(names.count(QStringLiteral("frmjbxx_yggl")), 1);
    EXPECT_EQ(main->mdiArea->activeSubWindow()->widget()->objectName(), QStringLiteral("frmjbxx_ckgl"));
}

TEST_F(AppSmokeTest, RestoreClosesTheMainWindowOnlyOnceBackInTheMainLoop)
{
    QPointer<MDIfrmmain> main = logInAsSystem();
    ASSERT_TRUE(main);
    QTemporaryDir backups;
    const QString pair = admin::backup::dataCopyName(backups.path(), QStringLiteral("20090305101010"));
    ASSERT_TRUE(admin::backup::backupTo(pair).ok());

    bool aliveWhileDialogRan = false;
    bool dialogClosed = false;
    ui::testing::queueModal([&](QDialog *d) {
        QPointer<QDialog> dialog(d);
        auto *w = qobject_cast<frmxtgl_sjhf *>(d);
        ui::testing::queueFileName(pair);
        w->cmdpath->click();
        w->cmdhf->click();
        // What the dialog's own event loop would do next.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Still there for the dialog it owns, but off the screen: it showed
        // the data the restore replaced.
        aliveWhileDialogRan = !main.isNull() && !main->isVisible();
        // Nothing is left to restore twice.
        dialogClosed = dialog.isNull() || !dialog->isVisible();
        return int(QDialog::Rejected);
    });
    // Through the menu's own action, as a click on 数据恢复 runs it.
    main->menuItem(QStringLiteral("xtgl_sjhf"))->trigger();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("数据恢复成功,请重启本系统，以使设置生效！"));
    EXPECT_TRUE(aliveWhileDialogRan);
    EXPECT_TRUE(dialogClosed);
    ASSERT_TRUE(main);
    EXPECT_TRUE(QTest::qWaitFor([&main] { return main.isNull(); }, testenv::kHangMs));
}

// The main window keeps a data connection of its own, and a list window
// reads ahead on threads of its own: a restore chosen from the menu has them
// let go, so the live files are written over directly rather than page by
// page through SQLite while they stay open.
TEST_F(AppSmokeTest, ARestoreFromTheMenuWritesTheLiveFilesOverDirectlyThoughTheMainWindowHadThemOpen)
{
    // The reminder's list too, read ahead on threads of their own at the login.
    glmk::OpenDataFile(QStringLiteral("zv_main.mdb"), true)
        ->exec(QStringLiteral("UPDATE xtglb SET qybz=1, tx=1, txts=30"));
    glmk::ReleaseConnections();
    bool reminded = false;
    ui::testing::queueModal([&](QDialog *d) {
        reminded = d->objectName() == QLatin1String("frmbbcx_txyysk");
        return int(QDialog::Rejected);
    });
    QPointer<MDIfrmmain> main = logInAsSystem();
    EXPECT_TRUE(reminded);
    ASSERT_TRUE(main);
    QTemporaryDir backups;
    const QString pair = admin::backup::dataCopyName(backups.path(), QStringLiteral("20090305101010"));
    ASSERT_TRUE(admin::backup::backupTo(pair).ok());
    // A document numbered on the window's own connection, and a list of them open.
    main->SwTimeDJH(QStringLiteral("cgb"), QDate(2009, 3, 5));
    main->menuClick(QStringLiteral("jxcgl_cgrk"));
    ASSERT_NE(main->mdiArea->activeSubWindow(), nullptr);

    const int before = admin::files::writtenOver();
    ui::testing::queueModal([&](QDialog *d) {
        auto *w = qobject_cast<frmxtgl_sjhf *>(d);
        ui::testing::queueFileName(pair);
        w->cmdpath->click();
        w->cmdhf->click();
        return int(QDialog::Rejected);
    });
    main->menuItem(QStringLiteral("xtgl_sjhf"))->trigger();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("数据恢复成功,请重启本系统，以使设置生效！"));
    // The data file and the account file.
    EXPECT_EQ(admin::files::writtenOver() - before, 2);
    EXPECT_TRUE(QTest::qWaitFor([&main] { return main.isNull(); }, testenv::kHangMs));
}

} // namespace

namespace {
// One table of long and exact values for a number box, typed and pasted
// into it as it has the focus, with message boxes shown for real (they take
// the focus as on a desktop): what each leaves and how many messages it gives.
void checkNumberBox(QLineEdit *box, const QString &where, QStringList &checked)
{
    if (!box->isEnabled() || box->isReadOnly())
        return;
    checked << where;
    QWidget *window = box->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    onscreen::RealMessageBoxes real;
    auto settle = [] { onscreen::settle(); };
    auto focus = [box, window] {
        QApplication::setActiveWindow(window);
        box->setFocus();
        box->selectAll();
    };
    auto type = [&](const QString &typed) {
        focus();
        QTest::keyClicks(box, typed);
        settle();
    };
    auto paste = [&](const QString &text) {
        focus();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        settle();
    };
    // What the box holds shows the same on leaving, however often it is left,
    // and leaving asks nothing.
    auto leaves = [&](const QString &held, size_t messages) {
        for (int i = 0; i < 3; ++i) {
            box->clearFocus();
            settle();
            bool ok = false;
            EXPECT_EQ(fmt::numberInOutsideText(box->text(), &ok), fmt::numberInOutsideText(held)) << where.toStdString() << ": " << box->text().toStdString();
            focus();
        }
        EXPECT_EQ(ui::testing::messages().size(), messages) << where.toStdString();
    };
    const QString nines(20, u'9');
    struct Case {
        bool pasted;
        QString entered;
        size_t messages;
    };
    ui::testing::messages().clear();
    type(QStringLiteral("12"));
    EXPECT_EQ(box->text(), QStringLiteral("12")) << where.toStdString();
    // Letters stay out: pasted, they are refused with a word (a line's
    // amount says its own beside a filled box); typed, without one.
    paste(QStringLiteral("abc"));
    EXPECT_EQ(fmt::numberInOutsideText(box->text()), 12) << where.toStdString();
    ASSERT_EQ(ui::testing::messages().size(), 1u) << where.toStdString();
    EXPECT_TRUE(ui::testing::lastMessage() == QStringLiteral("粘贴后不是数字，没有输入：“abc”。") ||
                ui::testing::lastMessage() == QStringLiteral("请正确输入信息！"))
        << where.toStdString() << ": " << ui::testing::lastMessage().toStdString();
    ui::testing::messages().clear();
    focus();
    QTest::keyClicks(box, QStringLiteral("x"));
    settle();
    EXPECT_EQ(fmt::numberInOutsideText(box->text()), 12) << where.toStdString();
    EXPECT_EQ(ui::testing::messages().size(), 0u) << where.toStdString() << ": " << ui::testing::lastMessage().toStdString();
    // Twenty nines typed: one refusal, one message, and the box keeps the
    // last value it holds whole.
    type(nines);
    const QString kept = box->text();
    ASSERT_EQ(ui::testing::messages().size(), 1u) << where.toStdString() << ": " << kept.toStdString();
    // A box of whole numbers (the reminder's days) names its range instead.
    EXPECT_TRUE(ui::testing::lastMessage().contains(QStringLiteral("15位有效数字")) ||
                ui::testing::lastMessage().contains(QStringLiteral("之间的整数")))
        << where.toStdString();
    EXPECT_LE(glmk::SignificantDigits(kept, 0), glmk::kExactDigits) << where.toStdString();
    leaves(kept, 1);
    const QString digits = QString::number(qint64(fmt::numberInOutsideText(kept)));
    // The same digits again go in without a word; one more is refused.
    const Case cases[] = {{false, digits, 0}, {true, digits, 0}, {false, digits + u'9', 1}, {true, nines, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << where.toStdString() << (c.pasted ? " pasted " : " typed ")
                                        << c.entered.toStdString());
        box->clear();
        ui::testing::messages().clear();
        c.pasted ? paste(c.entered) : type(c.entered);
        EXPECT_EQ(ui::testing::messages().size(), c.messages);
        // A paste goes in whole or not at all; typing keeps what it could.
        const QString held = c.pasted && c.messages ? QString() : digits;
        leaves(held, c.messages);
    }
    box->clear();
}

// Every box of `window` and of the line editor behind a document's 新增商品
// (新增物品...), each named after where it was found.
using BoxCheck = std::function<void(QLineEdit *box, const QString &where)>;
void checkBoxes(QWidget *window, const QString &name, const BoxCheck &check)
{
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        // A drop-down's box goes by the drop-down's name.
        const QWidget *named = box->objectName().isEmpty() && box->parentWidget() ? box->parentWidget() : box;
        check(box, name + QLatin1Char('.') + named->objectName());
    }
    auto *add = window->findChild<QPushButton *>(QStringLiteral("cmdxz"));
    if (add && add->isVisible() && add->isEnabled() && window->inherits("frames::EntryFrame")) {
        ui::testing::queueModal([&](QDialog *d) {
            checkBoxes(d, name + QStringLiteral("/") + QString::fromLatin1(d->metaObject()->className()), check);
            return int(QDialog::Rejected);
        });
        add->click();
        QCoreApplication::processEvents();
    }
}

// Every box of every window the program opens, as the registry opens it.
void checkEveryWindowsBoxes(const BoxCheck &check)
{
    auto &registry = shell::WindowRegistry::instance();
    for (const QString &name : registry.names()) {
        if (registry.kind(name) == shell::WindowKind::Modal) {
            ui::testing::queueModal([&](QDialog *d) {
                checkBoxes(d, name, check);
                return int(QDialog::Rejected);
            });
            registry.open(name);
            QCoreApplication::processEvents();
            continue;
        }
        if (QWidget *w = registry.open(name, shell::OpenAs::NonModal)) {
            checkBoxes(w, name, check);
            registry.close(name);
        }
    }
}

// A text of one more character than a text box holds, pasted into it as it
// has the focus (message boxes shown for real), is refused whole in one
// message and the box keeps what it held; one of its full length goes in
// without a word. Zeros, which the boxes of digits (the decimals of the
// settings) take as well.
void checkTextBox(QLineEdit *box, const QString &where, QStringList &checked)
{
    checked << where;
    QWidget *window = box->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    onscreen::RealMessageBoxes real;
    auto paste = [&](const QString &text) {
        QApplication::setActiveWindow(window);
        box->setFocus();
        box->selectAll();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        onscreen::settle();
    };
    const int most = box->maxLength();
    const QString before = box->text();
    ui::testing::messages().clear();
    paste(QString(most + 1, u'0'));
    EXPECT_EQ(box->text(), before) << where.toStdString();
    ASSERT_EQ(ui::testing::messages().size(), 1u) << where.toStdString();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("文字太长，没有输入：此处最多%1个字。").arg(most))
        << where.toStdString();
    ui::testing::messages().clear();
    paste(QString(most, u'0'));
    EXPECT_EQ(box->text().size(), most) << where.toStdString();
    EXPECT_EQ(ui::testing::messages().size(), 0u) << where.toStdString() << ": "
                                                  << ui::testing::lastMessage().toStdString();
    // A character beyond the first plane (two UTF-16 units) is one as a
    // reader counts it: half as many of them passed, and one after a
    // character of the first plane was refused.
    const QString beyond = QString::fromUcs4(U"\U00020000");
    box->setText(before);
    ui::testing::messages().clear();
    paste(beyond.repeated(most + 1));
    EXPECT_EQ(box->text(), before) << where.toStdString();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("文字太长，没有输入：此处最多%1个字。").arg(most))
        << where.toStdString();
    // A box that takes only some texts (digits) judges them by its own rule.
    box->setText(before);
    paste(QString(most, u'字'));
    if (box->text() == QString(most, u'字')) {
        ui::testing::messages().clear();
        paste(beyond.repeated(most));
        EXPECT_EQ(box->text(), beyond.repeated(most)) << where.toStdString();
        paste(QString(most - 1, u'0') + beyond);
        EXPECT_EQ(box->text(), QString(most - 1, u'0') + beyond) << where.toStdString();
        EXPECT_EQ(ui::testing::messages().size(), 0u) << where.toStdString() << ": "
                                                      << ui::testing::lastMessage().toStdString();
    }
    box->setText(before);
}

TEST_F(AppSmokeTest, EveryNumberBoxTakesNumbersOnlyAndRefusesWhatItCannotHoldWhole)
{
    MDIfrmmain *main = logInAsSystem();
    ASSERT_NE(main, nullptr);
    QStringList checked;
    checkEveryWindowsBoxes([&](QLineEdit *box, const QString &where) {
        if (glmk::IsNumberBox(box))
            checkNumberBox(box, where, checked);
    });
    std::printf("number boxes checked: %s\n", checked.join(QStringLiteral(", ")).toUtf8().constData());
    EXPECT_GE(checked.size(), 5);
}

// The boxes that keep a number as typed, never formatting it: typed on past a
// refusal for the figure's size (twenty digits), they refused the sixteenth
// with its message and took a later 0, holding 1234567890123450, which
// nobody typed; the paper size boxes of the settings took a pasted 1,234
// and their window then refused it on leaving. Each now holds only what was
// typed up to its refusal, and what it takes its window takes as well.
TEST_F(AppSmokeTest, EveryBoxKeepingANumberAsTypedHoldsOnlyWhatWasTyped)
{
    MDIfrmmain *main = logInAsSystem();
    ASSERT_NE(main, nullptr);
    QStringList checked;
    const QString startRowRefused = QStringLiteral("请正确输入数据起始行！");
    checkEveryWindowsBoxes([&](QLineEdit *box, const QString &where) {
        const auto *formatted = box->findChild<glmk::InputBehaviour *>(QString(), Qt::FindDirectChildrenOnly);
        if (!glmk::IsNumberBox(box) || (formatted && formatted->isNumberBox()) || !box->isEnabled() ||
            box->isReadOnly())
            return;
        checked << where;
        QWidget *window = box->window();
        // The box's tab page in front, as the user brings it.
        for (QWidget *w = box; w && w != window; w = w->parentWidget())
            if (auto *pages = qobject_cast<QStackedWidget *>(w->parentWidget()))
                pages->setCurrentWidget(w);
        onscreen::RealMessageBoxes real;
        auto focus = [box, window] {
            window->activateWindow();
            QApplication::setActiveWindow(window);
            box->setFocus();
            box->selectAll();
        };
        for (const char *typed : {"12345678901234567890", "99999999999999999999", "1.2345678901234567890",
                                  "-10000000000000000000"}) {
            SCOPED_TRACE(testing::Message() << where.toStdString() << " typed " << typed);
            const QString entered = QString::fromLatin1(typed);
            box->clear();
            focus();
            ui::testing::messages().clear();
            QTest::keyClicks(box, entered);
            onscreen::settle();
            const QString held = box->text();
            // What it holds is what was typed up to the one key it refused
            // (a figure of one digit and zeros it may take whole).
            EXPECT_FALSE(held.isEmpty());
            EXPECT_EQ(held, entered.left(held.size()));
            EXPECT_EQ(ui::testing::messages().size(), held.size() < entered.size() ? 1u : 0u)
                << ui::testing::lastMessage().toStdString();
            if (held.size() < entered.size()) {
                EXPECT_TRUE(ui::testing::lastMessage().contains(QStringLiteral("没有输入")))
                    << ui::testing::lastMessage().toStdString();
            }
        }
        // A figure copied from a list, its thousands separated: the box takes
        // it, and so do the leaving and the window's own check of it.
        SCOPED_TRACE(where.toStdString() + " pasted 1,234");
        focus();
        ui::testing::messages().clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("1,234"));
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        onscreen::settle();
        EXPECT_EQ(box->text(), QStringLiteral("1,234"));
        EXPECT_EQ(glmk::FigureIfAny(box), 1234.0);
        box->clearFocus();
        onscreen::settle();
        EXPECT_TRUE(ui::testing::messages().empty()) << ui::testing::lastMessage().toStdString();
        auto *file = window->findChild<QLineEdit *>(QStringLiteral("txtwj"));
        auto *import = window->findChild<QPushButton *>(QStringLiteral("cmdqd"));
        if (file && import && box->objectName() == QLatin1String("txtqsh")) {
            file->setText(QStringLiteral("nothing.xls"));
            import->click();
            onscreen::settle();
            EXPECT_FALSE(ui::testing::messages().empty());
            EXPECT_NE(ui::testing::lastMessage(), startRowRefused);
            file->clear();
        }
        box->clear();
    });
    checked.sort();
    EXPECT_EQ(checked.join(QStringLiteral(", ")).toStdString(),
              "frmbbcx_txyysk.txtts, frmjbxx_gysgl_dr.txtqsh, frmjbxx_khgl_dr.txtqsh, frmjbxx_spgl_dr.txtqsh, "
              "frmxtgl_xtsz.txtprintheight, frmxtgl_xtsz.txtprintwidth");
}

TEST_F(AppSmokeTest, EveryTextBoxRefusesAPasteLongerThanItHoldsInsteadOfCuttingIt)
{
    MDIfrmmain *main = logInAsSystem();
    ASSERT_NE(main, nullptr);
    QStringList checked, unlimited;
    checkEveryWindowsBoxes([&](QLineEdit *box, const QString &where) {
        // A date box's own editor is no text box.
        if (glmk::IsNumberBox(box) || !box->isEnabled() || box->isReadOnly() ||
            qobject_cast<QAbstractSpinBox *>(box->parentWidget()))
            return;
        if (box->maxLength() >= 32767)
            unlimited << where;
        else
            checkTextBox(box, where, checked);
    });
    std::printf("text boxes checked: %s\nwithout a length of their own: %s\n",
                checked.join(QStringLiteral(", ")).toUtf8().constData(),
                unlimited.join(QStringLiteral(", ")).toUtf8().constData());
    EXPECT_GE(checked.size(), 100);
}

} // namespace

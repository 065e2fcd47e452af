// Enter in a box of a dialog presses no button: it moves on to the next
// field where the box does so, else it stays. Only the boxes below, whose
// windows name what Enter does there, press one. Every dialog the menu and
// the buttons open, and the page settings of a printout, which only the
// print preview opens.
#include "WindowWalk.h"

#include "platform/ui/Dialogs.h"
#include "shared/print/frmymsz.h"
#include "shell/InstanceLock.h"
#include "shell/WindowRegistry.h"
#include "support/TestEnv.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Boxes where Enter presses a button on purpose: window, box ("*" any), why.
struct EnterPresses {
    const char *window;
    const char *box;
    const char *reason;
};
const EnterPresses kEnterPresses[] = {
    {"frmxz_lb", "*", "选择 is the picker's default button"},
    {"frmxz_jjjg", "*", "选择 is the price picker's default button"},
    {"frmxz_sjjg", "*", "选择 is the price picker's default button"},
};

bool pressesOnPurpose(const QWidget *window, const QWidget *box)
{
    for (const EnterPresses &e : kEnterPresses)
        if (window->objectName() == QLatin1String(e.window) &&
            (qstrcmp(e.box, "*") == 0 || box->objectName() == QLatin1String(e.box)))
            return true;
    return false;
}

// The boxes a clerk types into: line boxes, drop-downs and spin boxes (a
// date box included); the line box inside a drop-down or a spin box is
// the box itself.
std::vector<QWidget *> boxes(QWidget *window)
{
    std::vector<QWidget *> found;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->window() != window)
            continue;
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            if (line->isReadOnly() || qobject_cast<QComboBox *>(line->parentWidget()) ||
                qobject_cast<QAbstractSpinBox *>(line->parentWidget()))
                continue;
            found.push_back(w);
        } else if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)) {
            found.push_back(w);
        }
    }
    return found;
}

// Presses Enter in every box of the dialog `window`, counting them in
// `tried`; the faults: each box where Enter pressed a button or closed the
// window.
QStringList enterInEveryBox(QDialog *window, const QString &path, int &tried)
{
    QStringList faults;
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    if (buttons.isEmpty())
        return faults;
    QPointer<QDialog> guard(window);
    for (QWidget *box : boxes(window)) {
        if (!guard || !window->isVisible())
            break;
        if (pressesOnPurpose(window, box))
            continue;
        QApplication::setActiveWindow(window);
        box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (!box->hasFocus() && !box->isAncestorOf(QApplication::focusWidget()))
            continue; // it gives its focus on (a box the window fills)
        ++tried;
        QStringList pressed;
        std::vector<QMetaObject::Connection> spies;
        for (QPushButton *b : buttons)
            spies.push_back(QObject::connect(b, &QAbstractButton::clicked, [&pressed, b] {
                pressed << (b->objectName().isEmpty() ? b->text() : b->objectName());
            }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        for (const auto &c : spies)
            QObject::disconnect(c);
        const QString where = QStringLiteral("%1 %2 (%3)").arg(window->objectName(), box->objectName(), path);
        if (!pressed.isEmpty())
            faults << where + QStringLiteral(": Enter pressed ") + pressed.join(QLatin1Char(','));
        else if (!guard || !window->isVisible())
            faults << where + QStringLiteral(": Enter closed the window");
    }
    return faults;
}

class EnterInBoxesTest : public testenv::DataFixture
{
protected:
    void TearDown() override
    {
        shell::WindowRegistry::instance().clear();
        testenv::closeTopLevelWindows();
        shell::releaseInstanceLock();
        DataFixture::TearDown();
    }
};

TEST_F(EnterInBoxesTest, EnterInABoxOfADialogPressesNoButtonItsWindowDoesNotName)
{
    QStringList faults;
    QSet<QString> dialogs;
    int tried = 0;
    windowwalk::walk([&](const windowwalk::Seen &s) {
        auto *d = qobject_cast<QDialog *>(s.window);
        if (!d || !s.opening || dialogs.contains(s.name))
            return;
        dialogs.insert(s.name);
        faults << enterInEveryBox(d, s.path, tried);
    });
    // The page settings of a printout, opened as the preview's 页面设置 does.
    print::frmymsz settings;
    settings.FormName = QStringLiteral("frmjxcgl_cgrkd");
    settings.GridName = QStringLiteral("Vsflexgrid1");
    ui::testing::queueModal([&](QDialog *d) {
        dialogs.insert(d->objectName());
        faults << enterInEveryBox(d, QStringLiteral("打印 > 页面设置"), tried);
        return int(QDialog::Rejected);
    });
    ui::execModal(&settings);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
    // Editors, line editors, pickers, the settings and the page settings.
    for (const char *name : {"frmjbxx_ckgl_edit", "frmjbxx_qtgl_yhzhgl_edit", "frmxtgl_xtsz", "frmymsz",
                             "frmjxcgl_cgrkd_edit", "frmxz_sp"})
        EXPECT_TRUE(dialogs.contains(QLatin1String(name))) << name;
    EXPECT_GE(dialogs.size(), 30);
    EXPECT_GE(tried, 150) << dialogs.size() << " dialogs";
}

} // namespace

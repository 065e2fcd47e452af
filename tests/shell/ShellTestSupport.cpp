#include "ShellTestSupport.h"

#include "shared/LoginState.h"
#include "shell/InstanceLock.h"
#include "shell/MainMenu.h"
#include "shell/NavTable.h"
#include "shell/ShellWindows.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shelltest
{

QStringList &opened()
{
    static QStringList names;
    return names;
}

namespace
{
bool isDialog(const QString &name)
{
    static const QStringList dialogs{QStringLiteral("frmxtgl_sjcsh"), QStringLiteral("frmxtgl_sjbf"),
                                     QStringLiteral("frmxtgl_sjhf"), QStringLiteral("frmxtgl_mmxg"),
                                     QStringLiteral("frmxtgl_xtsz")};
    return dialogs.contains(name);
}

// A name already registered is left alone, so the shell's own windows win, and a name shared by
// the menu and a navigation button is added once.
void addFake(const QString &name)
{
    auto &r = shell::WindowRegistry::instance();
    if (r.contains(name))
        return;
    if (isDialog(name)) {
        r.add(name, shell::WindowKind::Modal, [name] {
            opened() << name;
            auto *d = new QDialog;
            d->setObjectName(name);
            return d;
        });
        return;
    }
    r.add(name, shell::WindowKind::Child, [name] {
        opened() << name;
        auto *w = new QWidget;
        w->setObjectName(name);
        // This window alone gets a tab widget, under the object name SSTab1 and with two titled
        // pages, so that code looking for a tab has something to find.
        if (name == QLatin1String("frmjbxx_qtgl_qtgl")) {
            auto *tabs = new QTabWidget(w);
            tabs->setObjectName(QStringLiteral("SSTab1"));
            tabs->addTab(new QWidget, QStringLiteral("附加费用"));
            tabs->addTab(new QWidget, QStringLiteral("商品单位"));
            (new QVBoxLayout(w))->addWidget(tabs);
        }
        return w;
    });
}
} // namespace

void registerFakeWindows()
{
    shell::registerWindows(shell::WindowRegistry::instance());
    for (const shell::MenuItemDef &d : shell::menuItems())
        if (d.window)
            addFake(QString::fromLatin1(d.window));
    for (const shell::nav::Button &b : shell::nav::buttons())
        addFake(QString::fromLatin1(b.window));
    for (const shell::nav::Link &l : shell::nav::links())
        addFake(QString::fromLatin1(l.window));
}

void ShellFixture::SetUp()
{
    DataFixture::SetUp();
    opened().clear();
    shell::WindowRegistry::instance().clear();
}

void ShellFixture::TearDown()
{
    // The registry is emptied and windows closed before the data fixture is torn down, the reverse
    // of SetUp.
    shell::WindowRegistry::instance().clear();
    testenv::closeTopLevelWindows();
    shell::releaseInstanceLock();
    DataFixture::TearDown();
}

// Positions count from 1 and must lie within 1 to 48: rights({1, 3}) sets indexes 0 and 2 and
// gives "101" followed by 45 zeros.
QString ShellFixture::rights(std::initializer_list<int> positions)
{
    QString r(48, QLatin1Char('0'));
    for (int p : positions)
        r[p - 1] = QLatin1Char('1');
    return r;
}

void ShellFixture::setOperator(const QString &user, const QString &rightsText)
{
    loginState().SessionUser = user;
    loginState().SessionRights = rightsText;
}

} // namespace shelltest

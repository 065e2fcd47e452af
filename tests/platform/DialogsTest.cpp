#include "platform/ui/Colors.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabOrder.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(Dialogs, QueuedAnswersAreRecorded)
{
    ui::testing::install();
    ui::testing::queueAnswer(ui::Answer::No);
    EXPECT_FALSE(ui::confirm(nullptr, QStringLiteral("确定删除吗？")));
    EXPECT_TRUE(ui::confirm(nullptr, QStringLiteral("再问一次")));
    ui::info(nullptr, QStringLiteral("保存成功"));
    ASSERT_EQ(ui::testing::messages().size(), 3u);
    EXPECT_EQ(ui::testing::messages()[0].title, QStringLiteral("确认"));
    EXPECT_EQ(ui::testing::messages()[2].title, QStringLiteral("系统提示"));
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功"));
}

TEST(Dialogs, ModalHandlerDrivesTheDialog)
{
    ui::testing::install();
    QDialog dlg;
    auto *ok = new QPushButton(QStringLiteral("确定"), &dlg);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    ui::testing::queueModal([](QDialog *d) {
        d->findChild<QPushButton *>()->click();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(ui::execModal(&dlg), int(QDialog::Accepted));
    EXPECT_EQ(ui::execModal(&dlg), int(QDialog::Rejected)); // nothing queued
    ui::testing::queueFileName(QStringLiteral("/tmp/x.xlsx"));
    EXPECT_EQ(ui::getSaveFileName(nullptr, {}, {}, {}), QStringLiteral("/tmp/x.xlsx"));
    EXPECT_EQ(ui::getSaveFileName(nullptr, {}, {}, {}), QString());
}

TEST(Dialogs, ModalDialogsHaveNoMinimizeOrMaximizeBox)
{
    ui::testing::install();
    QDialog editor;
    QDialog preview;
    preview.setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    for (QDialog *d : {&editor, &preview}) {
        ui::testing::queueModal([](QDialog *) { return int(QDialog::Rejected); });
        ui::execModal(d);
    }
    const Qt::WindowFlags f = editor.windowFlags();
    EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(f & Qt::CustomizeWindowHint);
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(preview.windowFlags() & Qt::WindowMaximizeButtonHint); // asked for it
}

// A short text made the box narrower than its title ("系…" on a real desktop).
TEST(Dialogs, MessageBoxKeepsRoomForItsTitle)
{
    const QFont before = QApplication::font();
    QApplication::setFont(ui::programFont());
    for (const QString &title : {QStringLiteral("系统提示"), QStringLiteral("确认")}) {
        std::unique_ptr<QMessageBox> box(
            ui::newMessageBox(nullptr, QStringLiteral("好"), ui::Buttons::Ok, ui::Icon::None, title));
        box->show();
        QCoreApplication::processEvents();
        const int need = QFontMetrics(QApplication::font()).horizontalAdvance(box->windowTitle());
        // The title bar's icon and its close box take about 100 pixels more.
        EXPECT_GE(box->width(), need + 100) << box->windowTitle().toStdString();
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->buttons().front()->text(), QStringLiteral("确定"));
    }
    QApplication::setFont(before);
}

namespace {
QStringList tabChain(QWidget *window)
{
    QStringList names;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().startsWith(QLatin1String("qt_")))
            names << w->objectName();
    return names;
}
} // namespace

// Qt takes "the first control behind the last one" as done already (its chain
// is a ring), so a window whose first control was created last kept the
// first-created control first ("查询条件" ahead of the keyword box).
TEST(TabOrder, TheListedFrontControlComesFirstOfTheWindow)
{
    QDialog d;
    auto *inner = new QWidget(&d);
    auto make = [inner](QWidget *w, const char *name) {
        w->setParent(inner);
        w->setObjectName(QLatin1String(name));
        return w;
    };
    QWidget *combo = make(new QComboBox, "combo");
    QWidget *date = make(new QDateEdit, "date");
    QWidget *ok = make(new QPushButton, "ok");
    QWidget *box = make(new QLineEdit, "box");
    ui::setTabChain({box, ok, date});
    EXPECT_EQ(tabChain(&d), QStringList({"box", "ok", "date", "combo"}));
    ui::setTabChain({combo, box});
    EXPECT_EQ(tabChain(&d).first(), QStringLiteral("combo"));
    EXPECT_EQ(tabChain(&d).size(), 4);
}

TEST(Desktop, QtsOwnTextsAreChineseWhateverTheEnvironmentSays)
{
    // The tests run under whatever LANG the machine has (C.UTF-8 here).
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    ASSERT_TRUE(app);
    ASSERT_TRUE(ui::installChineseTexts(*app));
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围："));
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    EXPECT_NE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print"));
    QLineEdit box;
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << a->text();
    EXPECT_FALSE(texts.join(QLatin1Char('|')).contains(QLatin1String("Paste"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QLocale().monthName(3), QStringLiteral("三月"));
}

TEST(Desktop, ProgramHasItsOwnIcon)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    ui::setUpDesktop(*app);
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    QWidget child;
    EXPECT_EQ(child.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

TEST(Colors, OldColourValues)
{
    EXPECT_EQ(ui::fromVbColor(0xFFFF00), QColor(0, 255, 255)); // cyan, BGR
    EXPECT_EQ(ui::fromVbColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_TRUE(ui::fromVbColor(0x80000005).isValid());
}

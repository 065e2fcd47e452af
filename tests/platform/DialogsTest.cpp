#include "platform/ui/Colors.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeptIconsStyle.h"
#include "platform/ui/BusyNotice.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Progress.h"
#include "platform/ui/TabOrder.h"
#include "support/Hang.h"
#include "support/OnScreen.h"
#include "support/TestScreen.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QThread>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QDialog>
#include <QEvent>
#include <QtGui/qevent.h>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QScreen>
#include <QPushButton>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>
#include <memory>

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

// A window asking whether to let what was typed go, its question up as the
// desktop ends the program: the end took the box's answer (否, its Esc),
// and the window, still in its close, stayed open and held its own modal
// loop, so the program ran on. The end lets it go as 是 does.
TEST(Dialogs, TheEndWhileAWindowAsksBeforeItIsLeftLetsItGo)
{
    ui::testing::install();
    QWidget window;
    ui::testing::queueAnswer(ui::Answer::No, [] { ui::endWithoutQuestions(); });
    EXPECT_TRUE(ui::confirmLeaving(&window, QStringLiteral("单据还未保存，确认退出吗？")));
    ui::testing::reset();
    // Once the test's end is over, the question is asked again.
    ui::testing::queueAnswer(ui::Answer::No);
    EXPECT_FALSE(ui::confirmLeaving(&window, QStringLiteral("单据还未保存，确认退出吗？")));
    ui::testing::reset();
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

// A window manager that saw a window come up sizable drew a resize handle
// along its bottom edge (a stray line under the login's buttons), and kept it
// once the size was fixed: the size is fixed before the window is on the
// screen.
TEST(Dialogs, AFixedWindowIsFixedBeforeItIsOnTheScreenSoNoResizeHandleShows)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit(&window));
    ui::fixSizeWhenShown(&window);
    window.winId(); // the native window is made before it is shown
    QSize minimum, maximum;
    QObject::connect(window.windowHandle(), &QWindow::visibleChanged, [&](bool on) {
        if (on) {
            minimum = window.windowHandle()->minimumSize();
            maximum = window.windowHandle()->maximumSize();
        }
    });
    window.show();
    EXPECT_FALSE(minimum.isEmpty());
    EXPECT_EQ(minimum, maximum);
    EXPECT_EQ(maximum, window.size());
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

// A message names what came from outside (another computer's name read
// from a file, a workbook's sheet): markup in it was drawn as markup (a
// heading, a line break, a colour), so that such a file could make the
// message say what it liked. It is shown letter by letter as it stands.
TEST(Dialogs, AMessageShowsMarkupInItsTextAsItStands)
{
    const QFont before = QApplication::font();
    QApplication::setFont(ui::programFont());
    for (const QString &text : {QStringLiteral("计算机“<b>x</b>”"), QStringLiteral("<h1>y</h1>"),
                                QStringLiteral("工作表“a<br>b”")}) {
        std::unique_ptr<QMessageBox> box(
            ui::newMessageBox(nullptr, text, ui::Buttons::Ok, ui::Icon::Warning, QStringLiteral("系统提示")));
        box->show();
        QCoreApplication::processEvents();
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        // One line holding every letter of the text, tags and all.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(text)) << text.toStdString();
        EXPECT_LT(label->height(), 2 * label->fontMetrics().height()) << text.toStdString();
    }
    QApplication::setFont(before);
}

// A name with no place to break it (another computer's name of 3,000
// letters read from its lock file, a sheet's) made the box as wide as the
// screen and past it, the name cut at its edge without "…" and the words
// after it ("”上…", "”已损坏") lost; a name that breaks at every letter (a
// Chinese sheet's) or folder (a path of many short folders, quoted or not,
// of Chinese ones) made it taller than the screen. On either screen, over a
// window and over none, the box stays inside the screen, every line of its
// text is whole and the name keeps its beginning and end around "…".
TEST(Dialogs, AMessageWithALongNameStaysInsideTheScreenWithItsSentenceWhole)
{
    const QFont before = QApplication::font();
    QApplication::setFont(ui::programFont());
    const QString name = QStringLiteral("PC").repeated(1500);
    const QString path = QStringLiteral("/d").repeated(2000) + QStringLiteral("/jxc.log");
    const QString chinesePath = QStringLiteral("/数据").repeated(1000) + QStringLiteral("/jxc.log");
    const struct {
        QString text, begins, ends;
    } cases[] = {
        {QStringLiteral("计算机“%1”上的本系统可能正在使用这些数据（锁文件“/data/jxc.lock”），本系统无法运行。").arg(name),
         QStringLiteral("计算机“PCPCPCPC"),
         QStringLiteral("CPCPCPC”上的本系统可能正在使用这些数据（锁文件“/data/jxc.lock”），本系统无法运行。")},
        {QStringLiteral("工作表“%1”已损坏").arg(name), QStringLiteral("工作表“PCPCPCPC"), QStringLiteral("CPCPCPC”已损坏")},
        {QStringLiteral("工作表“%1”已损坏").arg(QStringLiteral("表").repeated(3000)), QStringLiteral("工作表“表表表表"),
         QStringLiteral("表表表表”已损坏")},
        {QStringLiteral("文件夹“%1”不允许写入").arg(path), QStringLiteral("文件夹“/d/d/d/d"),
         QStringLiteral("/d/d/jxc.log”不允许写入")},
        {QStringLiteral("查询失败，数据未能读取。详细原因已记入日志文件 %1。").arg(path),
         QStringLiteral("查询失败，数据未能读取。详细原因已记入日志文件 /d/d/d/d"), QStringLiteral("/d/d/jxc.log。")},
        {QStringLiteral("查询失败，数据未能读取。详细原因已记入日志文件 %1。").arg(chinesePath),
         QStringLiteral("查询失败，数据未能读取。详细原因已记入日志文件 /数据/数据"), QStringLiteral("/数据/jxc.log。")},
    };
    QWidget owner;
    owner.resize(300, 200);
    testenv::putOnSmallScreen(&owner);
    onscreen::show(&owner);
    for (QWidget *parent : {static_cast<QWidget *>(nullptr), &owner}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(parent ? "over a window on the small screen" : "over no window");
            SCOPED_TRACE(c.ends.toStdString());
            std::unique_ptr<QMessageBox> box(
                ui::newMessageBox(parent, c.text, ui::Buttons::Ok, ui::Icon::Warning, QStringLiteral("系统提示")));
            box->show();
            QCoreApplication::processEvents();
            const QScreen *screen = parent ? testenv::smallScreen() : QGuiApplication::primaryScreen();
            ASSERT_NE(screen, nullptr);
            EXPECT_TRUE(screen->availableGeometry().contains(box->frameGeometry()))
                << box->frameGeometry().width() << "x" << box->frameGeometry().height();
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(box->rect().contains(QRect(label->mapTo(box.get(), QPoint()), label->size())));
            // Every line of the text fits the label as it is drawn there.
            const QRect drawn = label->fontMetrics().boundingRect(label->contentsRect(),
                                                                  Qt::TextWordWrap | int(label->alignment()), label->text());
            EXPECT_LE(drawn.width(), label->contentsRect().width());
            EXPECT_LE(drawn.height(), label->contentsRect().height());
            // The words around the name are there, and the name is
            // shortened around "…", its beginning and end kept.
            const QString read = label->text().remove(QChar(0x200B)); // where it may break
            EXPECT_TRUE(read.startsWith(c.begins) && read.contains(QStringLiteral("…")) && read.endsWith(c.ends))
                << read.toStdString();
        }
    }
    QApplication::setFont(before);
}

// The text of a box with a long name shows with a zero-width space between
// every two letters of the name, where it may break, shortened around "…":
// what a user selected and copied took those spaces along. What is copied
// is the message's own text: a part of it without them, all of it as the
// message says it, the name in full.
TEST(Dialogs, CopyingAMessageWithALongNameCopiesItsOwnText)
{
    const QFont before = QApplication::font();
    QApplication::setFont(ui::programFont());
    const QString text = QStringLiteral("工作表“%1”已损坏").arg(QStringLiteral("PC").repeated(1500));
    std::unique_ptr<QMessageBox> box(
        ui::newMessageBox(nullptr, text, ui::Buttons::Ok, ui::Icon::Warning, QStringLiteral("系统提示")));
    onscreen::show(box.get());
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    const QRect drawn = label->fontMetrics().boundingRect(label->contentsRect(),
                                                          Qt::TextWordWrap | int(label->alignment()), label->text());
    // Dragged over the text from its first letter to a place in the name,
    // or past its last, after a click that lets go what was selected.
    const auto copyDragged = [&](QPoint to) {
        QGuiApplication::clipboard()->clear();
        const QPoint from = drawn.topLeft() + QPoint(1, drawn.height() / 6);
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, from); // what was selected goes
        QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, to, label->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &move);
        QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, to);
        onscreen::press(Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    };
    const QString part = copyDragged(drawn.topLeft() + QPoint(drawn.width() / 2, drawn.height() / 6));
    EXPECT_TRUE(text.startsWith(part) && part.size() > 10) << part.toStdString();
    EXPECT_EQ(copyDragged(drawn.bottomRight() + QPoint(0, 4)).toStdString(), text.toStdString());
    QApplication::setFont(before);
}

namespace {
// Marks a line of a message never begins with, and those it never ends with.
const QString kClosingMarks = QStringLiteral("”’」』）】》，。、！？：；),.!?:;");
const QString kOpeningMarks = QStringLiteral("“‘「『（【《(");

// What a reader sees of a line: without the places it may break or not,
// nor the spaces at its ends.
QString seenOf(QString line)
{
    return line.remove(QChar(0x200B)).remove(QChar(0x2060)).trimmed();
}

// The lines a text breaks into, `width` pixels wide, as a label lays it out.
std::vector<QTextLine> layOut(QTextLayout &layout, int width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<QTextLine> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.push_back(line);
    }
    layout.endLayout();
    return lines;
}

// Where the lines break wrongly: a line that begins with a closing mark or
// ends with an opening one.
QStringList misbroken(const QStringList &lines)
{
    QStringList wrong;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString seen = seenOf(lines[i]);
        if (seen.isEmpty())
            continue;
        if ((i > 0 && kClosingMarks.contains(seen.front())) ||
            (i + 1 < lines.size() && kOpeningMarks.contains(seen.back())))
            wrong << QStringLiteral("line %1 of %2: %3").arg(i + 1).arg(lines.size()).arg(seen);
    }
    return wrong;
}
} // namespace

// The restore's refusal broke before the closing quote of its second file's
// name ("“…BAKL" on one line, "”不是同一次备份…" on the next): Qt breaks
// after a space whatever follows, and a long name between any two letters.
// At any width, whether the names are whole or shortened around "…", no
// line of a message begins with a closing mark or ends with an opening
// one, and every line fits.
TEST(Dialogs, NoLineOfAMessageBeginsWithAClosingMarkOrEndsWithAnOpeningOne)
{
    const QFont before = QApplication::font();
    QApplication::setFont(ui::programFont());
    const QFontMetrics fm(QApplication::font());
    const auto refusal = [](const QString &data, const QString &account) {
        return QStringLiteral("“%1”与“%2”不是同一次备份的两个文件，无法恢复！").arg(data, account);
    };
    const QString longName = QStringLiteral("zv_main_") + QStringLiteral("2026").repeated(200) + QStringLiteral(".BAK");
    const QStringList messages = {
        refusal(QStringLiteral("zv_main20261230.BAK"), QStringLiteral("zv_main20261230.BAKL")),
        refusal(QStringLiteral("zv_main 20261230.BAK"), QStringLiteral("zv_main 20261230.BAKL ")),
        refusal(longName, longName + QStringLiteral("L ")),
        refusal(QStringLiteral("备份").repeated(300) + QStringLiteral(".BAK"), QStringLiteral("b ").repeated(400)),
        QStringLiteral("“zv_main.BAK”不是本系统的备份文件（文件头不对），无法恢复！"),
        QStringLiteral("工作表「 销售 明细 」中第3行的数量（箱)不是数字, 已跳过!请检查：“ 青岛啤酒 ”、“雪花 ”。"),
        QStringLiteral("计算机“%1 ”上的本系统可能正在使用这些数据（锁文件“/data/jxc.lock”），本系统无法运行。")
            .arg(QStringLiteral("PC ").repeated(300)),
    };
    QStringList faults;
    for (const QString &message : messages) {
        for (int width = 60; width <= 460; width += 3) {
            const QString shown = ui::boxText(message, fm, width, 2000);
            QTextLayout layout(shown, QApplication::font());
            QStringList lines;
            for (const QTextLine &line : layOut(layout, width)) {
                lines << shown.mid(line.textStart(), line.textLength());
                if (line.naturalTextWidth() > width + 0.5) // Qt lets a line be wider by a part of a pixel
                    faults << QStringLiteral("%1 px: wider than the line: %2").arg(width).arg(seenOf(lines.back()));
            }
            for (const QString &wrong : misbroken(lines))
                faults << QStringLiteral("%1 px, %2: %3").arg(width).arg(message.left(24), wrong);
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.mid(0, 20).join(QLatin1Char('\n')).toStdString();
    QApplication::setFont(before);
}

// The restore's refusal in its box, on either screen, as it is drawn, for
// names of many lengths (a space at the end of one): no line begins with
// its closing quote, and what is copied of it is the message's own text,
// all of it and a part.
TEST(Dialogs, TheRestoresRefusalKeepsItsQuotesOnTheirLinesAndCopiesAsSaid)
{
    const QFont before = QApplication::font();
    QApplication::setFont(ui::programFont());
    QWidget owner;
    owner.resize(300, 200);
    testenv::putOnSmallScreen(&owner);
    onscreen::show(&owner);
    for (int length = 0; length < 40; ++length) {
        const QString name = QStringLiteral("zv_main ") + QStringLiteral("2026").left(length % 4) +
                             QStringLiteral("x").repeated(length) + QStringLiteral(".BAK");
        const QString text = QStringLiteral("“%1”与“%2”不是同一次备份的两个文件，无法恢复！").arg(name, name + QStringLiteral("L "));
        SCOPED_TRACE(text.toStdString());
        for (QWidget *parent : {static_cast<QWidget *>(nullptr), &owner}) {
            SCOPED_TRACE(parent ? "over a window on the small screen" : "over no window");
            std::unique_ptr<QMessageBox> box(
                ui::newMessageBox(parent, text, ui::Buttons::Ok, ui::Icon::Warning, QStringLiteral("系统提示")));
            onscreen::show(box.get());
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            // The lines as the label draws them.
            auto *drawn = label->findChild<QTextDocument *>();
            ASSERT_NE(drawn, nullptr);
            QStringList lines;
            for (QTextBlock block = drawn->begin(); block.isValid(); block = block.next())
                for (int i = 0; block.layout() && i < block.layout()->lineCount(); ++i) {
                    const QTextLine line = block.layout()->lineAt(i);
                    lines << block.text().mid(line.textStart(), line.textLength());
                }
            EXPECT_GE(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(misbroken(lines).isEmpty()) << misbroken(lines).join(QLatin1Char('\n')).toStdString();
            if (length % 10 != 3)
                continue;
            label->setFocus();
            const QString shown = label->text();
            for (const qsizetype chars : {shown.size(), qsizetype(20)}) {
                QGuiApplication::clipboard()->clear();
                label->setSelection(0, int(chars));
                onscreen::press(Qt::Key_C, Qt::ControlModifier);
                EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
                          chars == shown.size()
                              ? text.toStdString()
                              : shown.left(chars).remove(QChar(0x200B)).remove(QChar(0x2060)).toStdString());
            }
        }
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

// A window manager offers to maximise whatever can grow, whatever the flags
// say: a dialog is fixed (minimum = maximum, the size hints it reads) at the
// size it has once its show handler has filled it. One that asked for the
// box stays sizable; so do message boxes fixed by Qt itself.
TEST(Dialogs, ModalDialogsAreFixedInSizeAsShown)
{
    class Editor : public QDialog
    {
    public:
        Editor()
        {
            auto *layout = new QVBoxLayout(this);
            layout->addWidget(new QLineEdit(this));
            more = new QLineEdit(this);
            more->hide();
            layout->addWidget(more);
        }
        QLineEdit *more;

    protected:
        void showEvent(QShowEvent *event) override
        {
            more->show(); // filled when shown, as Form_Load does
            QDialog::showEvent(event);
        }
    };
    ui::testing::install();
    Editor editor;
    QDialog preview;
    preview.setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    QSize shown;
    QSize grown;
    ui::testing::queueModal([&](QDialog *d) {
        shown = d->size();
        EXPECT_EQ(d->minimumSize(), d->maximumSize());
        EXPECT_GE(shown.height(), d->layout()->minimumSize().height()); // both boxes whole
        // a part shown later (a drop-down list, a second row) gets its room
        auto *later = new QLineEdit(d);
        later->setMinimumHeight(200);
        d->layout()->addWidget(later);
        later->show();
        QCoreApplication::processEvents();
        grown = d->size();
        return int(QDialog::Rejected);
    });
    ui::execModal(&editor);
    EXPECT_EQ(editor.minimumSize(), editor.maximumSize());
    EXPECT_EQ(editor.maximumSize(), grown);
    EXPECT_GE(grown.height(), shown.height() + 200);
    ui::testing::queueModal([](QDialog *) { return int(QDialog::Rejected); });
    ui::execModal(&preview);
    EXPECT_NE(preview.minimumSize(), preview.maximumSize());

    QSize boxMinimum, boxMaximum;
    QTimer::singleShot(0, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            boxMinimum = box->minimumSize();
            boxMaximum = box->maximumSize();
            if (auto *ok = box->findChild<QPushButton *>())
                ok->click();
        }
    });
    ui::testing::uninstall();
    ui::info(nullptr, QStringLiteral("保存成功"));
    ui::testing::install();
    EXPECT_FALSE(boxMinimum.isEmpty());
    EXPECT_EQ(boxMinimum, boxMaximum);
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

// What the user reads in Qt's file dialog: the type column and the dates in
// Chinese, as the filter the program gives it.
TEST(Desktop, TheFileDialogSpeaksChinese)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    ASSERT_TRUE(ui::installChineseTexts(*app));
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("备份")));
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("备份"));
    QString type, date, filter;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto *model = dialog->findChild<QFileSystemModel *>()) {
            const QModelIndex name = model->index(folder);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return !model->index(name.row(), 3, name.parent()).data().toString().isEmpty(); },
                testenv::kHangMs));
            type = model->index(name.row(), 2, name.parent()).data().toString();
            date = model->index(name.row(), 3, name.parent()).data().toString();
        }
        if (auto *filters = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
            filter = filters->currentText();
        dialog->reject();
    });
    ui::testing::uninstall();
    ui::getSaveFileName(nullptr, QStringLiteral("导出到Excel"), dir.path(), QStringLiteral("Excel 文件 (*.xlsx)"));
    ui::testing::install();
    EXPECT_EQ(type, QStringLiteral("文件夹"));
    const QDateTime modified = QFileInfo(folder).lastModified();
    EXPECT_EQ(date, QLocale(QLocale::Chinese, QLocale::China).toString(modified, QLocale::ShortFormat));
    EXPECT_EQ(filter, QStringLiteral("Excel 文件 (*.xlsx)"));
}

// The export's save dialog asked "…已存在。您想要替换它吗?" when the name of an
// existing file was chosen: it takes the name without a question, while a
// save dialog left to ask (the preview's PDF) still asks.
TEST(Desktop, AnExportsSaveDialogTakesAnExistingFileWithoutAQuestion)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    ASSERT_TRUE(ui::installChineseTexts(*app));
    QTemporaryDir dir;
    const QString existing = QDir(dir.path()).filePath(QStringLiteral("商品.xlsx"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    const struct Case {
        const char *name;
        ui::ExistingFile existing;
        bool asks;
    } cases[] = {{"export", ui::ExistingFile::ReplaceWithoutAsking, false}, {"pdf", ui::ExistingFile::AskFirst, true}};
    ui::testing::uninstall();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString question;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // A question shows modally over the dialog as it accepts: it is
            // read and answered 是 once it is up.
            auto *answer = new QTimer(dialog);
            answer->setInterval(5);
            QObject::connect(answer, &QTimer::timeout, [&question, answer] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box)
                    return;
                question = box->text();
                answer->stop();
                if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                    yes->click();
                else
                    box->accept();
            });
            answer->start();
            dialog->selectFile(existing);
            static_cast<QDialog *>(dialog)->accept();
            answer->stop();
        });
        const QString chosen = ui::getSaveFileName(nullptr, QStringLiteral("导出到Excel"), dir.path(),
                                                   QStringLiteral("Excel 文件 (*.xlsx)"), c.existing);
        EXPECT_EQ(QFileInfo(chosen), QFileInfo(existing));
        EXPECT_EQ(!question.isEmpty(), c.asks) << question.toStdString();
        if (c.asks) {
            EXPECT_TRUE(question.contains(QStringLiteral("已存在"))) << question.toStdString();
        }
    }
    ui::testing::install();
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

// The boxes that only show a value are drawn in the tool-tip colours, a
// report link under the mouse in the active title's: neither in the
// window's grey, where a text no longer shows.
TEST(Colors, ToolTipAndTitleColoursAreNotTheWindowsGrey)
{
    const QPalette pal = QGuiApplication::palette();
    const struct {
        quint32 value;
        QPalette::ColorRole role;
    } system[] = {{0x80000002, QPalette::Highlight},   {0x80000005, QPalette::Base},
                  {0x80000008, QPalette::Text},
                  {0x8000000D, QPalette::Highlight},   {0x8000000F, QPalette::Button},
                  {0x80000017, QPalette::ToolTipText}, {0x80000018, QPalette::ToolTipBase}};
    for (const auto &c : system)
        EXPECT_EQ(ui::fromVbColor(c.value), pal.color(c.role)) << std::hex << c.value;
}

// The program's style keeps the icons it gives out: each is made once, and
// each draws the pixels the style it wraps draws, in every size.
TEST(Desktop, StandardIconsAreKeptAndDrawnAsTheStyleDrawsThem)
{
    const QStyle *desktop = QApplication::style();
    if (const auto *proxy = qobject_cast<const QProxyStyle *>(desktop))
        desktop = proxy->baseStyle();
    const QString name = desktop->name();
    std::unique_ptr<QStyle> plain(QStyleFactory::create(name));
    ASSERT_TRUE(plain);
    ui::KeptIconsStyle kept(QStyleFactory::create(name));
    for (int sp = 0; sp <= int(QStyle::SP_LineEditClearButton); ++sp) {
        const auto pixmap = QStyle::StandardPixmap(sp);
        const QIcon first = kept.standardIcon(pixmap);
        const QIcon again = kept.standardIcon(pixmap, nullptr, nullptr);
        const QIcon theirs = plain->standardIcon(pixmap);
        EXPECT_EQ(first.cacheKey(), again.cacheKey()) << sp;
        EXPECT_EQ(first.availableSizes(), theirs.availableSizes()) << sp;
        for (int size : {16, 20, 32, 64})
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
                EXPECT_EQ(again.pixmap(size, mode).toImage(), theirs.pixmap(size, mode).toImage())
                    << sp << " " << size << " " << mode;
    }
    // An option's own state is asked of the style each time.
    QStyleOption option;
    option.direction = Qt::RightToLeft;
    EXPECT_NE(kept.standardIcon(QStyle::SP_ArrowBack, &option).cacheKey(),
              kept.standardIcon(QStyle::SP_ArrowBack, &option).cacheKey());
    EXPECT_EQ(kept.standardIcon(QStyle::SP_ArrowBack, &option).pixmap(16).toImage(),
              plain->standardIcon(QStyle::SP_ArrowBack, &option).pixmap(16).toImage());
}

TEST(Desktop, ProgramStyleDrawsAsTheDesktopsOwn)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    ui::setUpDesktop(*app);
    auto *kept = qobject_cast<ui::KeptIconsStyle *>(QApplication::style());
    ASSERT_TRUE(kept);
    std::unique_ptr<QStyle> plain(QStyleFactory::create(kept->baseStyle()->name()));
    EXPECT_EQ(QApplication::palette(), plain->standardPalette());
    ui::setUpDesktop(*app); // once only
    EXPECT_EQ(QApplication::style(), kept);

    // A control drawn in the program's style looks as in the style it wraps.
    QPushButton button(QStringLiteral("确定"));
    button.setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton));
    button.resize(120, 32);
    const QImage ours = button.grab().toImage();
    button.setStyle(plain.get());
    button.setIcon(plain->standardIcon(QStyle::SP_DialogOkButton));
    EXPECT_EQ(ours, button.grab().toImage());
    button.setStyle(nullptr);
}

namespace
{
// How a progress notice stood the moment it showed.
struct NoticeAtShow : QObject {
    QRect frame;
    QSize size, whole;
    QString label;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *notice = qobject_cast<QProgressDialog *>(watched);
        if (notice && event->type() == QEvent::Show && label.isNull()) {
            frame = notice->frameGeometry();
            size = notice->size();
            whole = notice->sizeHint();
            label = notice->labelText();
        }
        return false;
    }
};
} // namespace

// A notice opens whole and centred over the window it stands for: the
// initialisation notice once opened at the screen's corner, and the
// carry-over's first frame showed its steps laid into the size of the one
// line before them.
TEST(ProgressNotices, OpenWholeAndCentredOverTheirWindowWithTheirFirstText)
{
    QDialog parent;
    parent.setGeometry(90, 70, 420, 260);
    parent.show();
    const QString told = QStringLiteral("正在数据结转，请稍候...\n第 1 步，共 5 步：复制数据文件\n已写入 12 MB，共约 40 MB");
    NoticeAtShow seen;
    const struct Case {
        const char *name;
        std::function<void()> run;
        QString label;
    } cases[] = {
        {"steps",
         [&] {
             ui::runWithSteps(&parent, QStringLiteral("正在数据结转，请稍候..."),
                              [&](const ui::ProgressReport &report) { report.tell(told); });
         },
         told},
        {"rows",
         [&] {
             ui::ProgressNotice notice(&parent, QStringLiteral("正在导出，已写入 %1 / %2 行"), 100000);
             for (qint64 done = 0; seen.label.isNull(); ++done)
                 notice.keepGoing(done);
         },
         QStringLiteral("正在导出，已写入 ")},
    };
    ui::testing::uninstall();
    ui::testing::setBusyDelay(0);
    // However late the work's thread starts: only a hang goes on this long.
    ui::testing::setFirstTextWait(10 * 60 * 1000);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seen.label = QString();
        qApp->installEventFilter(&seen);
        c.run();
        qApp->removeEventFilter(&seen);
        EXPECT_TRUE(seen.label.startsWith(c.label)) << seen.label.toStdString();
        EXPECT_GE(seen.size.width(), seen.whole.width());
        EXPECT_GE(seen.size.height(), seen.whole.height());
        EXPECT_LE((seen.frame.center() - parent.frameGeometry().center()).manhattanLength(), 2)
            << seen.frame.x() << "," << seen.frame.y();
    }
    ui::testing::setFirstTextWait(-1);
    ui::testing::setBusyDelay(-1);
    ui::testing::install();
}

// The backup's notice widened and moved when the note under its last step
// came, and the initialisation's grew from two lines to four within its one
// step: a notice keeps its size and place while a step adds its lines.
TEST(ProgressNotices, ANoticeKeepsItsSizeAndPlaceWhileItsStepAddsItsLines)
{
    QDialog parent;
    parent.setGeometry(90, 70, 420, 260);
    parent.show();
    const struct Case {
        const char *name;
        QString step;
        QString amount;
    } cases[] = {
        {"backup", QStringLiteral("正在数据备份，请稍候...\n第 3 步，共 3 步：替换"), QString()},
        {"initialisation", QStringLiteral("正在数据初始化，请稍候...\n第 1 步，共 1 步：清除数据"),
         QStringLiteral("已写入 3 MB，共约 3 MB")},
    };
    ui::testing::uninstall();
    ui::testing::setFirstTextWait(10 * 60 * 1000);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QString> texts{c.step};
        if (!c.amount.isEmpty())
            texts.push_back(c.step + QLatin1Char('\n') + c.amount);
        texts.push_back(texts.back() + QLatin1Char('\n') + ui::uncancellableNote());
        std::mutex lock;
        std::condition_variable changed;
        size_t shownUpTo = 0; // texts seen on the screen
        std::vector<QRect> frames;
        QTimer look;
        look.setInterval(5);
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto *notice = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            std::lock_guard<std::mutex> held(lock);
            if (!notice || !notice->isVisible() || shownUpTo >= texts.size() ||
                notice->labelText() != texts[shownUpTo])
                return;
            frames.push_back(notice->frameGeometry());
            ++shownUpTo;
            changed.notify_all();
        });
        look.start();
        ui::runWithSteps(&parent, QStringLiteral("x"), [&](const ui::ProgressReport &report) {
            std::unique_lock<std::mutex> held(lock);
            for (size_t i = 0; i + 1 < texts.size(); ++i) {
                held.unlock();
                report.tell(texts[i]);
                held.lock();
                changed.wait_for(held, std::chrono::minutes(2), [&] { return shownUpTo > i; });
            }
            held.unlock();
            report.noCancel();
            held.lock();
            changed.wait_for(held, std::chrono::minutes(2), [&] { return shownUpTo == texts.size(); });
        });
        look.stop();
        ASSERT_EQ(frames.size(), texts.size());
        for (const QRect &f : frames)
            EXPECT_EQ(f, frames.front()) << f.x() << "," << f.y() << " " << f.width() << "x" << f.height();
    }
    ui::testing::setFirstTextWait(-1);
    ui::testing::install();
}

namespace
{
// A window system that lets a notice be drawn only a few rounds of the
// event loop after it is shown, as an X server does once it has mapped the
// window; and what the notice showed at its first paint.
struct LateExposeAndFirstPaint : QObject {
    bool delayed = false, painted = false, cancelShown = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWindow *>(watched);
        if (window && event->type() == QEvent::Expose && !delayed && noticeOf(window)) {
            delayed = true;
            QPointer<QWindow> later(window);
            QTimer::singleShot(0, [later] {
                QTimer::singleShot(0, [later] {
                    QTimer::singleShot(0, [later] {
                        if (later) {
                            QExposeEvent again(QRegion(QRect(QPoint(), later->size())));
                            QCoreApplication::sendEvent(later, &again);
                        }
                    });
                });
            });
            return true;
        }
        auto *notice = qobject_cast<QProgressDialog *>(watched);
        if (notice && event->type() == QEvent::Paint && !painted) {
            painted = true;
            for (QPushButton *b : notice->findChildren<QPushButton *>())
                cancelShown = cancelShown || (b->text() == QStringLiteral("取消") && b->isVisible());
        }
        return false;
    }
    static QProgressDialog *noticeOf(QWindow *window)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window)
                return qobject_cast<QProgressDialog *>(w);
        return nullptr;
    }
};
} // namespace

// The export's notice was drawn as an empty frame, without its 取消, until
// the work's next ask let it paint: it is painted whole before the work
// goes on, however late the window system lets it be drawn.
TEST(ProgressNotices, ANoticeOverWorkOnTheWindowsThreadIsPaintedWholeBeforeTheWorkGoesOn)
{
    ui::testing::uninstall();
    ui::testing::setBusyDelay(0);
    LateExposeAndFirstPaint seen;
    qApp->installEventFilter(&seen);
    {
        ui::ProgressNotice notice(nullptr, QStringLiteral("正在导出，已写入 %1 / %2 行"), 100000);
        const auto shown = [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<QProgressDialog *>(w) && w->isVisible())
                    return true;
            return false;
        };
        for (qint64 done = 0; !shown(); ++done)
            notice.keepGoing(done);
        EXPECT_TRUE(seen.delayed);
        EXPECT_TRUE(seen.painted);
        EXPECT_TRUE(seen.cancelShown);
    }
    qApp->removeEventFilter(&seen);
    ui::testing::setBusyDelay(-1);
    ui::testing::install();
}

// 取消 once drawn and active while the work had passed the point where it
// can stop: a press then did nothing. The notice now greys the button and
// says the step finishes by itself, at once when the press comes before it
// heard of the commit; a click, Esc or the close box then leave the notice
// up and the work to end.
TEST(ProgressNotices, ACancelThatCannotStopTheStepGreysTheButtonAndSaysSo)
{
    const QString step = QStringLiteral("正在数据结转，请稍候...\n第 5 步，共 5 步：替换数据文件");
    std::mutex lock;
    std::condition_variable changed;
    bool commitNow = false, committed = false, finish = false;
    struct {
        bool pressed = false, enabledBefore = false, enabledAfter = true, upAfter = false;
        QString label;
    } seen;
    QTimer press;
    press.setInterval(5);
    QObject::connect(&press, &QTimer::timeout, [&] {
        auto *notice = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (seen.pressed || !notice || !notice->isVisible() || !notice->labelText().contains(QStringLiteral("第 5 步")))
            return;
        auto *button = notice->findChild<QPushButton *>();
        ASSERT_NE(button, nullptr);
        {
            // The work commits while this thread hears nothing of it.
            std::unique_lock<std::mutex> held(lock);
            commitNow = true;
            changed.notify_all();
            changed.wait_for(held, std::chrono::minutes(2), [&] { return committed; });
        }
        seen.pressed = true;
        seen.enabledBefore = button->isEnabled();
        onscreen::click(button);
        seen.enabledAfter = button->isEnabled();
        seen.label = notice->labelText();
        QTest::keyClick(notice, Qt::Key_Escape);
        notice->close();
        seen.upAfter = notice->isVisible();
        std::lock_guard<std::mutex> held(lock);
        finish = true;
        changed.notify_all();
    });
    ui::testing::uninstall();
    press.start();
    const bool ended = ui::runWithSteps(nullptr, QStringLiteral("正在数据结转，请稍候..."), [&](const ui::ProgressReport &report) {
        report.tell(step);
        std::unique_lock<std::mutex> held(lock);
        changed.wait_for(held, std::chrono::minutes(2), [&] { return commitNow; });
        EXPECT_TRUE(report.noCancel());
        committed = true;
        changed.notify_all();
        changed.wait_for(held, std::chrono::minutes(2), [&] { return finish; });
        EXPECT_TRUE(report.keepGoing());
    });
    press.stop();
    ui::testing::install();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(seen.pressed);
    EXPECT_TRUE(seen.enabledBefore);
    EXPECT_FALSE(seen.enabledAfter);
    EXPECT_EQ(seen.label, step + QLatin1Char('\n') + ui::uncancellableNote());
    EXPECT_TRUE(seen.upAfter);
}

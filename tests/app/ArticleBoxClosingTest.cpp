// The line editors whose article box looks a typed code up when it is left:
// closed with a character typed there, by the close box, a click on 退出 (and
// Esc where that closes the editor), they close at once, with no look-up and
// no notice.
// Leaving the box for another box of the editor still looks the code up;
// another window coming to the front and going leaves the typed code as it
// was, not looked up, for the user to go on typing.
// Saved with Alt+O while the box still has the focus, a code just typed is
// looked up first, as leaving the box would: the line or row names the
// article the code names, never the one chosen before.
#include "AppFixture.h"

#include "documents/recycling/ArticleLineEditor.h"
#include "documents/recycling/Recycling.h"
#include "openings/OpeningEditors.h"
#include "platform/grid/FlexGrid.h"
#include "openings/OpeningLists.h"
#include "platform/ui/Dialogs.h"
#include "support/OnScreen.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace
{

class ArticleBoxClosingTest : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        loginAs(); // before go-live: the openings take entries
    }
};

enum class Close { CloseBox, ExitButton, Escape, TabOn, AwayAndBack };

struct Editor {
    const char *name;
    // Opens the window whose 新增 opens the editor; the button.
    std::function<std::unique_ptr<QWidget>()> open;
    std::vector<Close> closings;
};

template <class Window> std::unique_ptr<QWidget> documentWindow()
{
    auto w = std::make_unique<Window>();
    w->Editbz = QStringLiteral("Add");
    w->show();
    return w;
}

TEST_F(ArticleBoxClosingTest, ATypedCodeIsNotLookedUpWhileItsEditorCloses)
{
    const Editor editors[] = {
        {"frmjxcgl_cghsd_edit", documentWindow<recycling::frmjxcgl_cghsd>,
         {Close::CloseBox, Close::ExitButton, Close::TabOn, Close::AwayAndBack}},
        {"frmjxcgl_xshsd_edit", documentWindow<recycling::frmjxcgl_xshsd>,
         {Close::CloseBox, Close::ExitButton, Close::TabOn, Close::AwayAndBack}},
        {"frmjbxx_qcxx_qckcwp_edit",
         [] {
             auto w = std::make_unique<openings::frmjbxx_qcxx_qckcwp>();
             w->show();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {Close::CloseBox, Close::ExitButton, Close::Escape, Close::TabOn, Close::AwayAndBack}},
    };
    for (const Editor &e : editors) {
        for (Close how : e.closings) {
            SCOPED_TRACE(std::string(e.name) + " " + std::to_string(int(how)));
            std::unique_ptr<QWidget> window = e.open();
            auto *add = window->findChild<QPushButton *>(QStringLiteral("cmdxz"));
            ASSERT_NE(add, nullptr);
            bool seen = false, closed = false, stillOpen = false, typedKept = false;
            QString name;
            ui::testing::queueModal([&](QDialog *d) {
                seen = true;
                name = d->objectName();
                onscreen::show(d);
                auto *box = d->findChild<QLineEdit *>(QStringLiteral("txtwpmc"));
                auto *quantity = d->findChild<QLineEdit *>(QStringLiteral("txtsl"));
                if (!box || !quantity)
                    return int(QDialog::Rejected);
                onscreen::click(box);
                onscreen::type(QStringLiteral("W"));
                ui::testing::messages().clear();
                if (how == Close::CloseBox)
                    d->close();
                else if (how == Close::ExitButton)
                    onscreen::click(d->findChild<QPushButton *>(QStringLiteral("cmdtc")));
                else if (how == Close::Escape)
                    onscreen::press(Qt::Key_Escape);
                else if (how == Close::TabOn)
                    onscreen::press(Qt::Key_Tab);
                else {
                    QDialog other(d);
                    other.show();
                    QApplication::setActiveWindow(&other);
                    onscreen::settle();
                    QApplication::setActiveWindow(d);
                    onscreen::settle();
                    typedKept = box->hasFocus() && box->text() == QLatin1String("W");
                }
                onscreen::settle();
                closed = !d->isVisible();
                if (how == Close::TabOn || how == Close::AwayAndBack) {
                    stillOpen = d->isVisible();
                    d->close();
                }
                return int(QDialog::Rejected);
            });
            add->click();
            ASSERT_TRUE(seen);
            EXPECT_EQ(name, QLatin1String(e.name));
            if (how == Close::TabOn) {
                // Left for another box of the editor, the code is looked up.
                EXPECT_TRUE(stillOpen);
                ASSERT_FALSE(ui::testing::messages().empty());
                EXPECT_EQ(ui::testing::messages().front().text, QStringLiteral("不存在该物品编号，请重新输入！"));
            } else if (how == Close::AwayAndBack) {
                EXPECT_TRUE(stillOpen);
                EXPECT_TRUE(typedKept);
                EXPECT_TRUE(ui::testing::messages().empty()) << ui::testing::lastMessage().toStdString();
            } else {
                EXPECT_TRUE(closed);
                EXPECT_TRUE(ui::testing::messages().empty()) << ui::testing::lastMessage().toStdString();
            }
            ui::testing::messages().clear();
        }
    }
}

// The article of a document's first line: its code and name.
QString firstLine(QWidget *document)
{
    const ui::FlexGrid *g = static_cast<frames::EntryFrame *>(document)->VSFlexGrid1;
    return g->rows() > 1 ? g->text(1, QStringLiteral("wpbh")) + g->text(1, QStringLiteral("wpmc")) : QString();
}

TEST_F(ArticleBoxClosingTest, ACodeTypedAndSavedAtOnceWithAltONamesItsArticle)
{
    testenv::exec(QStringLiteral("INSERT INTO hswpb (wpbh, wpmc) VALUES ('WP01', '啤酒瓶'), ('WP02', '周转箱')"));
    const struct {
        const char *name;
        const char *save; // the button under Alt+O
        std::function<std::unique_ptr<QWidget>()> open;
        // The article of the line the editor wrote, or of the row it stored.
        std::function<QString(QWidget *)> saved;
    } editors[] = {
        {"frmjxcgl_cghsd_edit", "cmdedit", documentWindow<recycling::frmjxcgl_cghsd>, firstLine},
        {"frmjxcgl_xshsd_edit", "cmdedit", documentWindow<recycling::frmjxcgl_xshsd>, firstLine},
        {"frmjbxx_qcxx_qckcwp_edit", "cmdqd",
         [] {
             auto w = std::make_unique<openings::frmjbxx_qcxx_qckcwp>();
             w->show();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         [](QWidget *) {
             return testenv::scalar(QStringLiteral("SELECT group_concat(wpbh || wpmc) FROM qckcb_wp JOIN hswpb "
                                                   "ON hswpb.id = qckcb_wp.wpid"))
                 .toString();
         }},
    };
    for (const auto &e : editors) {
        for (const bool known : {true, false}) {
            SCOPED_TRACE(std::string(e.name) + (known ? " WP02" : " an unknown code"));
            testenv::exec(QStringLiteral("DELETE FROM qckcb_wp"));
            std::unique_ptr<QWidget> window = e.open();
            bool seen = false, stillOpen = false;
            QStringList said;
            ui::testing::queueModal([&](QDialog *d) {
                seen = true;
                onscreen::show(d);
                auto *box = d->findChild<QLineEdit *>(QStringLiteral("txtwpmc"));
                // WP01 chosen by its code, then the box entered again and
                // another code typed over it, saved at once.
                onscreen::click(box);
                onscreen::type(QStringLiteral("WP01"));
                for (const char *figure : {"txtsl", "txtdj"}) {
                    onscreen::click(d->findChild<QLineEdit *>(QString::fromLatin1(figure)));
                    onscreen::type(QStringLiteral("3"));
                }
                onscreen::click(box);
                box->selectAll();
                onscreen::type(known ? QStringLiteral("WP02") : QStringLiteral("NOPE"));
                ui::testing::messages().clear();
                // A saved line or row asks whether to go on adding: 否.
                if (known)
                    ui::testing::queueAnswer(ui::Answer::No);
                // The key presses the button as a click does, a moment later.
                QSignalSpy saved(d->findChild<QPushButton *>(QString::fromLatin1(e.save)), &QPushButton::clicked);
                onscreen::press(Qt::Key_O, Qt::AltModifier);
                EXPECT_TRUE(saved.wait());
                onscreen::settle();
                for (const auto &m : ui::testing::messages())
                    said << m.text;
                stillOpen = d->isVisible();
                if (stillOpen)
                    d->close();
                return int(QDialog::Rejected);
            });
            window->findChild<QPushButton *>(QStringLiteral("cmdxz"))->click();
            ASSERT_TRUE(seen);
            if (known) {
                EXPECT_EQ(e.saved(window.get()), QStringLiteral("WP02周转箱"));
                EXPECT_FALSE(stillOpen);
            } else {
                // Refused as leaving the box refuses it: nothing saved.
                EXPECT_EQ(e.saved(window.get()), QString());
                EXPECT_TRUE(stillOpen);
                ASSERT_FALSE(said.isEmpty());
                EXPECT_EQ(said.front(), QStringLiteral("不存在该物品编号，请重新输入！"));
            }
            ui::testing::messages().clear();
        }
    }
}

} // namespace

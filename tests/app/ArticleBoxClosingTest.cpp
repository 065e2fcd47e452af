// The line editors whose article box looks a typed code up when it is left:
// closed with a character typed there, by the close box (and Esc where that
// closes the editor), they close at once, with no look-up and no notice.
// Leaving the box for another box of the editor still looks the code up.
#include "AppFixture.h"

#include "documents/recycling/ArticleLineEditor.h"
#include "documents/recycling/Recycling.h"
#include "openings/OpeningEditors.h"
#include "openings/OpeningLists.h"
#include "platform/ui/Dialogs.h"
#include "support/OnScreen.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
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

enum class Close { CloseBox, Escape, TabOn };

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
        {"frmjxcgl_cghsd_edit", documentWindow<recycling::frmjxcgl_cghsd>, {Close::CloseBox, Close::TabOn}},
        {"frmjxcgl_xshsd_edit", documentWindow<recycling::frmjxcgl_xshsd>, {Close::CloseBox, Close::TabOn}},
        {"frmjbxx_qcxx_qckcwp_edit",
         [] {
             auto w = std::make_unique<openings::frmjbxx_qcxx_qckcwp>();
             w->show();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {Close::CloseBox, Close::Escape, Close::TabOn}},
    };
    for (const Editor &e : editors) {
        for (Close how : e.closings) {
            SCOPED_TRACE(std::string(e.name) + " " + std::to_string(int(how)));
            std::unique_ptr<QWidget> window = e.open();
            auto *add = window->findChild<QPushButton *>(QStringLiteral("cmdxz"));
            ASSERT_NE(add, nullptr);
            bool seen = false, closed = false, stillOpen = false;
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
                else if (how == Close::Escape)
                    onscreen::press(Qt::Key_Escape);
                else
                    onscreen::press(Qt::Key_Tab);
                onscreen::settle();
                closed = !d->isVisible();
                if (how == Close::TabOn) {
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
            } else {
                EXPECT_TRUE(closed);
                EXPECT_TRUE(ui::testing::messages().empty()) << ui::testing::lastMessage().toStdString();
            }
            ui::testing::messages().clear();
        }
    }
}

} // namespace

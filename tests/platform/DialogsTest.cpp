#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"

#include <QDialog>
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

TEST(Colors, OldColourValues)
{
    EXPECT_EQ(ui::fromVbColor(0xFFFF00), QColor(0, 255, 255)); // cyan, BGR
    EXPECT_EQ(ui::fromVbColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_TRUE(ui::fromVbColor(0x80000005).isValid());
}

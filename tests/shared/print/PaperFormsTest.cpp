/*
 * Checks user-defined paper sizes from adding and finding to deleting, and how they join the
 * papers a printout can use. Sizes are entered in centimetres and kept in thousandths of a
 * millimetre. A form's code links it to a page setup, which pageLayout resolves against the list
 * from availablePapers. Refusals show up both in the returned text and in the last message box.
 */
#include "shared/print/PaperForms.h"
#include "platform/report/PageSetup.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/Dialogs.h"
#include "support/TestEnv.h"

#include <QRectF>
#include <gtest/gtest.h>

using namespace printset;

namespace
{
class PaperFormsTest : public testenv::DataFixture
{
};

TEST_F(PaperFormsTest, CustomFormIsStoredWithItsSize)
{
    // Success returns the form's own name. 24.1 cm is 241 mm and is stored as 241000; 9.3 cm
    // becomes 93000.
    EXPECT_EQ(AddPaperForm(24.1, 9.3, QStringLiteral("禾穗自定义")), QStringLiteral("禾穗自定义"));
    auto forms = PaperForms();
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].width, 241000);
    EXPECT_EQ(forms[0].height, 93000);
    EXPECT_EQ(forms[0].code, report::kFirstCustomPaperCode);
    EXPECT_EQ(FindPaperFormName(241000, 93000), QStringLiteral("禾穗自定义"));
    EXPECT_TRUE(ui::testing::messages().empty());

    // It is offered with the standard papers and lays a page out.
    auto papers = print::availablePapers();
    // Custom forms follow the other papers, so the new one is last.
    EXPECT_EQ(papers.back().name, QStringLiteral("禾穗自定义"));
    report::PageSetup s;
    s.paperSize = report::kFirstCustomPaperCode;
    s.orientation = 1;
    EXPECT_NEAR(report::pageLayout(s, papers).fullRect(QPageLayout::Millimeter).width(), 241, 0.01);
}

TEST_F(PaperFormsTest, SizeOfAStandardPaperIsNotAddedAgain)
{
    // A size that already exists returns an empty text, and the message names the paper that has
    // it, here the standard A4 of 21 by 29.7 cm.
    EXPECT_EQ(AddPaperForm(21, 29.7, QStringLiteral("我的A4")), QString());
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("添加的页面尺寸已存在，名称为：A4"));
    EXPECT_TRUE(PaperForms().empty());
}

TEST_F(PaperFormsTest, SizeAtOrBelowZeroIsRefusedInChinese)
{
    // Refused input returns "none " with a trailing space, which callers must tell apart from the
    // empty text for a known size.
    EXPECT_EQ(AddPaperForm(-24.1, 9.3, QStringLiteral("负数")), QStringLiteral("none "));
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("纸张的宽度和高度必须大于零，名称不能为空！"));
    EXPECT_EQ(AddPaperForm(24.1, 0, QStringLiteral("零")), QStringLiteral("none "));
    EXPECT_TRUE(PaperForms().empty());
}

TEST_F(PaperFormsTest, ThePrintersOwnPapersAreOfferedWithTheForms)
{
    ASSERT_EQ(AddPaperForm(24.1, 9.3, QStringLiteral("禾穗自定义")), QStringLiteral("禾穗自定义"));
    // The printer's list replaces the standard one: three printer papers and one custom form make
    // the four names expected below.
    report::testing::setPrinterPaperSizes(
        QList<QPageSize>{QPageSize(QPageSize::A4), QPageSize(QPageSize::Envelope10), QPageSize(QPageSize::Statement)});
    auto papers = print::availablePapers();
    // The override lasts until it is lifted, so it is reset as soon as the list has been taken.
    report::testing::setPrinterPaperSizes(std::nullopt);
    QStringList names;
    for (const auto &p : papers)
        names << p.name;
    EXPECT_EQ(names.size(), 4) << names.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(papers[0].code, 9);
    EXPECT_EQ(papers[1].code, 20);
    EXPECT_EQ(papers.back().name, QStringLiteral("禾穗自定义"));
    // A stored code of the printer's paper lays out that paper.
    report::PageSetup s;
    // The setup carries only a code; the paper is found by looking that code up in the list passed
    // along.
    s.paperSize = papers[2].code;
    EXPECT_TRUE(report::pageLayout(s, papers).pageSize().isEquivalentTo(QPageSize(QPageSize::Statement)));
    // Without a printer the standard list stands in.
    report::testing::setPrinterPaperSizes(QList<QPageSize>{});
    EXPECT_EQ(print::availablePapers().size(), report::standardPapers().size() + 1);
    report::testing::setPrinterPaperSizes(std::nullopt);
}

TEST_F(PaperFormsTest, TakenNameIsRefused)
{
    ASSERT_EQ(AddPaperForm(24.1, 9.3, QStringLiteral("禾穗自定义")), QStringLiteral("禾穗自定义"));
    // A new size under a taken name is refused as bad input. The reverse case below, a new name
    // for a taken size, returns the empty text.
    EXPECT_EQ(AddPaperForm(20, 10, QStringLiteral("禾穗自定义")), QStringLiteral("none "));
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("新添加的页面名称已存在，请重新输入！"));
    EXPECT_EQ(AddPaperForm(24.1, 9.3, QStringLiteral("又一个")), QString());
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("添加的页面尺寸已存在，名称为：禾穗自定义"));
}

TEST_F(PaperFormsTest, DeleteThenAddAgainTakesANewCode)
{
    ASSERT_EQ(AddPaperForm(24.1, 9.3, QStringLiteral("A")), QStringLiteral("A"));
    ASSERT_EQ(AddPaperForm(20, 10, QStringLiteral("B")), QStringLiteral("B"));
    EXPECT_TRUE(DeletePaperForm(QStringLiteral("A")));
    EXPECT_FALSE(DeletePaperForm(QStringLiteral("A")));
    ASSERT_EQ(PaperForms().size(), 1u);
    // B keeps the second code after A is gone. Codes aren't renumbered, so a page setup that
    // stored B's code still means B.
    EXPECT_EQ(PaperForms()[0].code, report::kFirstCustomPaperCode + 1);
    EXPECT_EQ(FindPaperFormName(241000, 93000), QString());
}

} // namespace

/*
 * Checks the texts that fill a printout's header, footer and title for each window. A FakeWindow
 * is filled with named controls, textsOf looks up the print definition of a form, and printTexts
 * evaluates its templates against those controls into a map from layout element to text. An
 * element absent from the map keeps its stored text, so the tests distinguish an absent key from a
 * written one. Date texts follow the system locale, which is why a test that compares dates sets
 * one first. The purchase receipt test also needs the database, because the partner details come
 * from table wldwb.
 */
#include "shared/print/PrintTexts.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace print;

namespace
{
// A window with the controls the print texts read.
struct FakeWindow {
    // Parent and owner of the controls added below, which are destroyed with it. The templates
    // find a control by its object name under this widget.
    QWidget w;
    template <class T> T *add(const char *name)
    {
        auto *c = new T(&w);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    }
    QLineEdit *line(const char *name, const QString &text)
    {
        // The text is stored as given, blanks included, so a test can tell trimmed from untrimmed
        // templates.
        auto *e = add<QLineEdit>(name);
        e->setText(text);
        return e;
    }
    QComboBox *combo(const char *name, const QString &text)
    {
        auto *c = add<QComboBox>(name);
        // The first item added to an empty combo box becomes the current one, so no index has to
        // be set.
        c->addItem(text);
        return c;
    }
    QDateEdit *date(const char *name, const QDate &d)
    {
        auto *e = add<QDateEdit>(name);
        e->setDate(d);
        return e;
    }
    // Two option buttons in one group; `first` checked or not.
    void options(const char *first, const char *second, bool firstChecked)
    {
        // Radio buttons with the same parent exclude each other, so checking one is enough. A
        // second pair in the same FakeWindow would join this group, and checking one of its
        // buttons would uncheck the first pair's.
        auto *a = add<QRadioButton>(first);
        auto *b = add<QRadioButton>(second);
        (firstChecked ? a : b)->setChecked(true);
    }
};

TemplateValues values()
{
    // The order is the operator's name, the login name and the partner details, read as {operator}
    // and {user} and, in the receipt header, as the text of field 4.
    return {QStringLiteral("系统管理员"), QStringLiteral("system"), QString()};
}

// Evaluates the templates of one form against w. An unknown form is recorded as a failure and
// gives an empty map, so the caller goes on without following a null pointer. ASSERT_TRUE cannot
// be used here because the function returns a value.
QHash<QString, QString> textsOf(const char *form, const FakeWindow &w, TemplateValues v = values())
{
    const PrintWindow *def = findPrintWindow(QString::fromLatin1(form));
    EXPECT_TRUE(def) << form;
    return def ? printTexts(*def, &w.w, v) : QHash<QString, QString>{};
}

// Used by the test that reads wldwb. The PrintTemplates tests work on controls and definitions
// alone and open no database.
class PrintTexts : public testenv::DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        loginAs();
    }
};

TEST(PrintTemplates, ControlsOptionsAndValues)
{
    // The date expectation below depends on this locale, which writes 1 March 2009 as 2009/3/1
    // without leading zeros.
    testenv::SystemLocale locale("zh_CN");
    FakeWindow w;
    w.line("txtdwmc", QStringLiteral("  华联超市 "));
    w.options("optalldw", "optonedw", false);
    w.date("dtpqsrq", QDate(2009, 3, 1));
    const auto v = values();
    EXPECT_EQ(*evalTemplate(QStringLiteral("供应商:{txtdwmc}"), &w.w, v), QStringLiteral("供应商:华联超市"));
    // With the equals sign the blanks of the control's text stay; the plain form above trims them.
    EXPECT_EQ(*evalTemplate(QStringLiteral("[{=txtdwmc}]"), &w.w, v), QStringLiteral("[  华联超市 ]"));
    // optalldw is unchecked, so the part after the second bar is taken, and the placeholder nested
    // in it is evaluated as well. A checked button would give 全部.
    EXPECT_EQ(*evalTemplate(QStringLiteral("{?optalldw|全部|{txtdwmc}}"), &w.w, v), QStringLiteral("华联超市"));
    EXPECT_EQ(*evalTemplate(QStringLiteral("{dtpqsrq}"), &w.w, v), QStringLiteral("2009/3/1"));
    // Names separated by a bar are alternatives: there is no cbockmc in this window, so txtdwmc
    // supplies the text.
    EXPECT_EQ(*evalTemplate(QStringLiteral("{cbockmc|txtdwmc}"), &w.w, v), QStringLiteral("华联超市"));
    EXPECT_EQ(*evalTemplate(QStringLiteral("{operator}/{user}"), &w.w, v), QStringLiteral("系统管理员/system"));
    // A missing control without an alternative makes the whole template yield nothing, not the
    // bare label, so the caller can leave the stored text alone.
    EXPECT_FALSE(evalTemplate(QStringLiteral("仓库:{cbockmc}"), &w.w, v));
    EXPECT_FALSE(evalTemplate(QStringLiteral("{?optnone|a|b}"), &w.w, v));
}

TEST(PrintTemplates, DocumentListWritesTheMonthOrTheDateRange)
{
    // The dates in the computer's short date form.
    struct Case {
        // True checks optmonth, so the text comes from cmbmonth; false checks optdate and uses the
        // two date boxes.
        bool month;
        const char *locale;
        QString expected;
    };
    for (const Case &c : {Case{true, "zh_CN", QStringLiteral("日期：2009年03月")},
                          Case{false, "zh_CN", QStringLiteral("日期：2009/3/1至2009/3/5")},
                          Case{false, "en_US", QStringLiteral("日期：3/1/09至3/5/09")},
                          Case{false, "de_DE", QStringLiteral("日期：01.03.09至05.03.09")},
                          // No locale chosen: the program's own form, not "1 Mar 2009".
                          Case{false, "C", QStringLiteral("日期：2009/3/1至2009/3/5")},
                          Case{false, "POSIX", QStringLiteral("日期：2009/3/1至2009/3/5")},
                          Case{false, "C.UTF-8", QStringLiteral("日期：2009/3/1至2009/3/5")}}) {
        SCOPED_TRACE(c.locale);
        testenv::SystemLocale locale(c.locale);
        FakeWindow w;
        w.options("optmonth", "optdate", c.month);
        // The blanks around the month must not reach the printout: the expected text has none
        // after the colon.
        w.combo("cmbmonth", QStringLiteral(" 2009年03月 "));
        // Both dates are set in the month case too, which shows that the option button decides and
        // not which controls are present.
        w.date("dtpqsrq", QDate(2009, 3, 1));
        w.date("dtpjzrq", QDate(2009, 3, 5));
        const auto t = textsOf("frmjxcgl_cgrkgl", w);
        EXPECT_EQ(t.value(QStringLiteral("PageHeader_field6")), c.expected);
        // This window has no use for field 1, yet its placeholder wording is still written to the
        // map as plain text.
        EXPECT_EQ(t.value(QStringLiteral("PageHeader_field1")), QStringLiteral("字段1"));
        EXPECT_EQ(t.value(QStringLiteral("PageFooter_field1")), QStringLiteral("制单人：系统管理员"));
        EXPECT_EQ(t.value(QStringLiteral("PageFooter_field4")), QStringLiteral("第0页"));
        EXPECT_EQ(t.value(QStringLiteral("Detail_GridLine")),
                  QStringLiteral("是否显示网格区域线    （0、显示   1、不显示）"));
        EXPECT_FALSE(t.contains(QStringLiteral("PageHeader_bt")));
    }
}

TEST(PrintTemplates, ReportFilterTexts)
{
    struct Case {
        const char *form;
        // True checks optalldw and expects the word for all partners; false checks optonedw and
        // expects the name typed in txtdwmc.
        bool all;
        QString field4;
    };
    const Case cases[] = {
        {"frmbbcx_cgbb_gysghhzb", true, QStringLiteral("供应商:全部供应商")},
        {"frmbbcx_cgbb_gysghhzb", false, QStringLiteral("供应商:华联超市")},
        {"frmbbcx_yskbb_yskmxb", true, QStringLiteral("客户:全部客户")},
        {"frmbbcx_hsbb_dwhsmxb", false, QStringLiteral("单位:华联超市")},
        // The purchase employees' ranking names no warehouse; the sales one writes nothing.
        {"frmbbcx_cgbb_ygcgph", true, QStringLiteral("仓库名称:")},
        {"frmbbcx_xsbb_ygxsph", true, QString()},
    };
    testenv::SystemLocale locale("zh_CN");
    for (const Case &c : cases) {
        FakeWindow w;
        w.options("optalldw", "optonedw", c.all);
        // The trailing blank is there to be trimmed; the expected texts end right after the name.
        w.line("txtdwmc", QStringLiteral("华联超市 "));
        w.date("dtpqsrq", QDate(2009, 3, 1));
        w.date("dtpjzrq", QDate(2009, 3, 5));
        const auto t = textsOf(c.form, w);
        // value() gives an empty string for an absent key as well as for an empty text, so the
        // last row of the table accepts either.
        EXPECT_EQ(t.value(QStringLiteral("PageHeader_field4")), c.field4) << c.form;
        EXPECT_EQ(t.value(QStringLiteral("PageHeader_field6")), QStringLiteral("业务日期:2009/3/1至2009/3/5"));
    }
}

TEST(PrintTemplates, WindowSpecificTexts)
{
    // One window carries the controls of many forms. Each form's templates read just the names
    // they mention, so the extra controls do no harm. No locale is set because no date text is
    // compared here.
    FakeWindow w;
    w.combo("cbockmc", QStringLiteral("一号库 "));
    w.combo("cbodjlx", QStringLiteral("报损"));
    w.combo("cbochck", QStringLiteral("总库"));
    w.combo("cboshck", QStringLiteral("分库"));
    w.combo("cboyhzh", QStringLiteral(" 现金"));
    w.date("dtpqsrq", QDate(2009, 3, 1));
    w.date("dtpjzrq", QDate(2009, 3, 5));
    // Checks optgys, which makes the unit summary below print 供应商.
    w.options("optkh", "optgys", false);
    EXPECT_EQ(textsOf("frmbbcx_cgbb_cgmxb", w).value(QStringLiteral("PageHeader_field4")),
              QStringLiteral("仓库名称:一号库"));
    // The label ends in a full-width colon here and in a half-width one for the purchase detail
    // above. The wording belongs to each window and is compared exactly.
    EXPECT_EQ(textsOf("frmbbcx_spczbb_spczhzb", w).value(QStringLiteral("PageHeader_field4")),
              QStringLiteral("仓库名称：一号库"));
    // The warehouse box is filled, but this ranking prints the label alone.
    EXPECT_EQ(textsOf("frmbbcx_cgbb_gysghph", w).value(QStringLiteral("PageHeader_field4")),
              QStringLiteral("仓库名称:"));
    // The account name keeps its leading blank, unlike the warehouse name above.
    EXPECT_EQ(textsOf("frmbbcx_wlzmtjb", w).value(QStringLiteral("PageHeader_field4")), QStringLiteral(" 现金"));
    EXPECT_EQ(textsOf("frmbbcx_hsbb_dwhshzb", w).value(QStringLiteral("PageHeader_field4")), QStringLiteral("供应商"));
    const auto transfer = textsOf("frmbbcx_ckdbbb_ckdbmxb", w);
    EXPECT_EQ(transfer.value(QStringLiteral("PageHeader_field4")), QStringLiteral("出货仓库：总库"));
    EXPECT_EQ(transfer.value(QStringLiteral("PageHeader_field5")), QStringLiteral("收货仓库：分库"));
    // Left as stored.
    EXPECT_FALSE(textsOf("frmbbcx_qtszmxb", w).contains(QStringLiteral("PageHeader_field4")));
    EXPECT_FALSE(textsOf("frmbbcx_yfkbb_yfkmxbb", w).contains(QStringLiteral("PageHeader_field6")));
    // This window signs with the login name: the operator's name is 管理员, yet the footer says
    // system.
    EXPECT_EQ(textsOf("frmbbcx_flhz", w, {QStringLiteral("管理员"), QStringLiteral("system"), {}})
                  .value(QStringLiteral("PageFooter_field1")),
              QStringLiteral("制单人：system"));
    EXPECT_EQ(textsOf("frmxtgl_czygl", w).value(QStringLiteral("PageHeader_field6")), QString());
    EXPECT_EQ(textsOf("frmjxcgl_bsbyd", w).value(QStringLiteral("PageHeader_field4")),
              QStringLiteral("报损仓库：一号库 ")); // untrimmed
    // Articles have no warehouse: their printout names the kind alone.
    EXPECT_EQ(textsOf("frmjxcgl_bsbywpd", w).value(QStringLiteral("PageHeader_field4")), QStringLiteral("报损"));
    // Renaming the current item changes the combo box's current text, so the next call shows that
    // the kind is read afresh from the control.
    w.w.findChild<QComboBox *>(QStringLiteral("cbodjlx"))->setItemText(0, QStringLiteral("报溢"));
    EXPECT_EQ(textsOf("frmjxcgl_bsbywpd", w).value(QStringLiteral("PageHeader_field4")), QStringLiteral("报溢"));
    // The title: the assembly detail and the sales rebate write their own,
    // every other window prints the stored one.
    const QHash<QString, QString> ownTitles{{QStringLiteral("frmbbcx_spczbb_spczmxb"), QStringLiteral("商品拆装明细报表")},
                                            {QStringLiteral("frmjxcgl_xsfld"), QStringLiteral("销售返利单")}};
    for (const PrintWindow &def : printWindows()) {
        const bool own = ownTitles.contains(def.name);
        // Many of these windows miss some of their controls here. That does not matter, as only
        // the presence and wording of the title are checked.
        const auto t = printTexts(def, &w.w, values());
        EXPECT_EQ(t.contains(QStringLiteral("PageHeader_bt")), own) << def.name.toStdString();
        if (own) {
            EXPECT_EQ(t.value(QStringLiteral("PageHeader_bt")), ownTitles.value(def.name)) << def.name.toStdString();
        }
    }
}

TEST(PrintTemplates, MissingControlLeavesTheElementAsStored)
{
    FakeWindow w; // a report window without its warehouse box
    // Field 4 needs the warehouse box and field 6 the two dates, so both are left out of the map.
    // Field 2 is plain text without a placeholder and is still written.
    const auto t = textsOf("frmbbcx_cgbb_cgmxb", w);
    EXPECT_FALSE(t.contains(QStringLiteral("PageHeader_field4")));
    EXPECT_FALSE(t.contains(QStringLiteral("PageHeader_field6")));
    EXPECT_EQ(t.value(QStringLiteral("PageHeader_field2")), QStringLiteral("字段2"));
}

TEST(PrintTemplates, NoPrinterMessageByWindow)
{
    // The message belongs to the window definition: these two differ by a single exclamation mark.
    EXPECT_EQ(findPrintWindow(QStringLiteral("frmjbxx_spgl"))->noPrinterMessage,
              QStringLiteral("您还没有安装打印机！"));
    EXPECT_EQ(findPrintWindow(QStringLiteral("FRMJBXX_GYSGL"))->noPrinterMessage,
              QStringLiteral("您还没有安装打印机！！"));
    EXPECT_EQ(findPrintWindow(QStringLiteral("frmnothing")), nullptr);
}

TEST_F(PrintTexts, PurchaseReceiptHeaderWithPartnerDetails)
{
    // The address is NULL at first, to show that its label disappears with it.
    testenv::exec(QStringLiteral("INSERT INTO wldwb (id, dwlx, dwmc, dwdz, lxr, dh) VALUES (501, 1, '华联', NULL, "
                                 "'王五', '0571-1234')"));
    const QString details = partnerDetails(501, QStringLiteral("供应商地址:"));
    // The two blanks that separate the contact from the address remain at the front when there is
    // no address.
    EXPECT_EQ(details, QStringLiteral("  联系人:王五  单位电话:0571-1234"));
    // A partner id that is not in the table gives an empty text.
    EXPECT_EQ(partnerDetails(999, QStringLiteral("供应商地址:")), QString());

    testenv::SystemLocale locale("zh_CN");
    FakeWindow w;
    w.line("txtdwmc", QStringLiteral(" 华联 "));
    w.line("txtdjh", QStringLiteral("CGRK-2009-0305-00001 "));
    w.line("txtzdr", QStringLiteral("张三"));
    w.combo("cbojbr", QStringLiteral("李四"));
    w.date("dtpdqrq", QDate(2009, 3, 5));
    // Operator and user are left empty, so the name after 制单人 can only come from the txtzdr box.
    const auto t = textsOf("frmjxcgl_cgrkd", w, {QString(), QString(), details});
    EXPECT_EQ(t.value(QStringLiteral("PageHeader_field1")), QStringLiteral("供应商:华联"));
    EXPECT_EQ(t.value(QStringLiteral("PageHeader_field3")), QStringLiteral("单据号:CGRK-2009-0305-00001"));
    EXPECT_EQ(t.value(QStringLiteral("PageHeader_field4")), details);
    EXPECT_EQ(t.value(QStringLiteral("PageHeader_field6")), QStringLiteral("开单日期:2009/3/5"));
    EXPECT_EQ(t.value(QStringLiteral("PageFooter_field1")), QStringLiteral("制单人：张三"));
    EXPECT_EQ(t.value(QStringLiteral("PageFooter_field2")), QStringLiteral("经办人:李四"));
    EXPECT_EQ(t.value(QStringLiteral("PageFooter_field3")), QStringLiteral("收货单位(签字)"));
    // The wording of the signature line depends on the window, and the next one has none.
    EXPECT_EQ(textsOf("frmjxcgl_skd", w).value(QStringLiteral("PageFooter_field3")), QStringLiteral("收款单位(签字)"));
    EXPECT_EQ(textsOf("frmjxcgl_jrjcd", w).value(QStringLiteral("PageFooter_field3")), QString());
    // The number box is filled, but this window prints only the label.
    EXPECT_EQ(textsOf("frmqtgl_qtszd", w).value(QStringLiteral("PageHeader_field3")), QStringLiteral("单据号:"));
    EXPECT_TRUE(findPrintWindow(QStringLiteral("frmjxcgl_jrjcd"))->needsPartner);
    EXPECT_FALSE(findPrintWindow(QStringLiteral("frmjxcgl_ckdbd"))->needsPartner);

    // With an address stored, the same partner's text starts with the label passed in, and the two
    // blanks now separate address and contact.
    testenv::exec(QStringLiteral("UPDATE wldwb SET dwdz='西湖路1号' WHERE id=501"));
    EXPECT_EQ(partnerDetails(501, QStringLiteral("客户地址:")),
              QStringLiteral("客户地址:西湖路1号  联系人:王五  单位电话:0571-1234"));
}

} // namespace

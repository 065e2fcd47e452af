// A short trading day driven from the main window's menus only, as the
// program is wired: goods bought on credit, part of them sold on credit, the
// customer's payment received, and the receivables report queried, printed
// to a PDF file from its preview and exported; the balances and the report's
// figures must agree at the end.
#include "AppFixture.h"
#include "platform/grid/FlexGrid.h"
#include "platform/report/PdfProbe.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Dialogs.h"
#include "platform/xlsx/Workbook.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "support/LedgerChecker.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

using testenv::exec;
using testenv::scalar;

template <class T = QWidget> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << w->objectName().toStdString() << " has no " << name;
    return c;
}

// A click at the middle of the button, where the user's pointer lands.
void clickAt(QPushButton *b)
{
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

void type(QLineEdit *box, const QString &text)
{
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->selectAll();
    for (QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClicks(box, QString(ch));
        } else {
            // Chinese comes from the input method as committed text.
            QInputMethodEvent typed;
            typed.setCommitString(QString(ch));
            QApplication::sendEvent(box, &typed);
        }
    }
}

void pick(QComboBox *box, const QString &text)
{
    ASSERT_NE(box, nullptr);
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
}

class TradingDayTest : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        loginAs(); // only to reach the data file; the day begins at the login window
        // A trader already at work: gone live, with his warehouse, clerk,
        // supplier, customer and goods.
        exec(QStringLiteral("UPDATE xtglb SET qybz = 1, jews = 4, xsws = 2"));
        exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '一号仓库')"));
        exec(QStringLiteral("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG00001', '张三')"));
        exec(QStringLiteral("INSERT INTO wldwb (dwlx, dwbh, dwmc, pysz) VALUES (1, 'GYS001', '青岛啤酒厂', 'QDPJC'), "
                            "(2, 'KH001', '青岛饭店', 'QDFD')"));
        exec(QStringLiteral("INSERT INTO spxxb (spbh, spmc, pysz, ggxh, spdw) VALUES "
                            "('SP001', '青岛啤酒', 'QDPJ', '24瓶', '箱')"));
        exec(QStringLiteral("INSERT INTO spxxb_jg (spid, ysjj) SELECT id, 264 FROM spxxb"));
    }

    // Triggers the menu item as a user's click on it does and returns the
    // window it brought up.
    QWidget *menu(MDIfrmmain *main, const char *item, const char *window)
    {
        QAction *a = main->menuItem(QString::fromLatin1(item));
        EXPECT_TRUE(a && a->isEnabled()) << item;
        if (!a)
            return nullptr;
        a->trigger();
        return shell::WindowRegistry::instance().find(QString::fromLatin1(window));
    }

    // In an entry window: the partner typed and taken with Enter, the
    // warehouse, the clerk, one line through the line editor, the amount
    // paid now, and 保存.
    static void enterDocument(QDialog *d, const QString &partner, const char *qty, const char *price, const char *paid)
    {
        type(child<QLineEdit>(d, "txtdwmc"), partner);
        QTest::keyClick(child<QLineEdit>(d, "txtdwmc"), Qt::Key_Return);
        if (auto *c = d->findChild<QComboBox *>(QStringLiteral("cbockmc")))
            pick(c, QStringLiteral("一号仓库"));
        pick(child<QComboBox>(d, "cbojbr"), QStringLiteral("张三"));
        ui::testing::queueModal([=](QDialog *ed) {
            type(child<QLineEdit>(ed, "txtspmc"), QStringLiteral("SP001"));
            QTest::keyClick(child<QLineEdit>(ed, "txtspmc"), Qt::Key_Return);
            type(child<QLineEdit>(ed, "txtsl"), QString::fromLatin1(qty));
            type(child<QLineEdit>(ed, "txtdj"), QString::fromLatin1(price));
            ui::testing::queueAnswer(ui::Answer::No); // no further line
            clickAt(child<QPushButton>(ed, "cmdedit"));
            return int(QDialog::Accepted);
        });
        clickAt(child<QPushButton>(d, "cmdxz"));
        type(child<QLineEdit>(d, "txtsfje"), QString::fromLatin1(paid));
        clickAt(child<QPushButton>(d, "cmdbc"));
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    }
    // 新增 on a document list, the entry window filled by `fill`.
    static void newDocument(QWidget *list, std::function<void(QDialog *)> fill)
    {
        ASSERT_NE(list, nullptr);
        bool shown = false;
        ui::testing::queueModal([&shown, fill](QDialog *d) {
            shown = true;
            fill(d);
            return int(QDialog::Accepted);
        });
        clickAt(child<QPushButton>(list, "cmdxz"));
        EXPECT_TRUE(shown) << list->objectName().toStdString();
    }
};

TEST_F(TradingDayTest, PurchaseSaleReceiptAndTheReceivablesReportFromTheMenus)
{
    MDIfrmmain *main = logInAsSystem();
    ASSERT_NE(main, nullptr);
    ledger::Baseline base;
    {
        auto conn = glmk::OpenData();
        base = ledger::baseline(*conn);
    }
    const double cashBefore = scalar(QStringLiteral("SELECT yhye FROM yhzhb WHERE id = 1")).toDouble();

    // 10 cases bought on credit at 264.
    newDocument(menu(main, "jxcgl_cgrk", "frmjxcgl_cgrkgl"), [](QDialog *d) {
        enterDocument(d, QStringLiteral("青岛啤酒"), "10", "264", "0");
    });
    // 4 of them sold on credit at 300.
    newDocument(menu(main, "jxcgl_xsck", "frmjxcgl_xsckgl"), [](QDialog *d) {
        enterDocument(d, QStringLiteral("青岛饭店"), "4", "300", "0");
    });
    // The restaurant pays 1,000 in cash, set against its sale.
    newDocument(menu(main, "jxcgl_skd", "frmjxcgl_skdgl"), [](QDialog *d) {
        type(child<QLineEdit>(d, "txtdwmc"), QStringLiteral("青岛饭店"));
        QTest::keyClick(child<QLineEdit>(d, "txtdwmc"), Qt::Key_Return);
        pick(child<QComboBox>(d, "cbojbr"), QStringLiteral("张三"));
        type(child<QLineEdit>(d, "txtbcfkje"), QStringLiteral("1000"));
        clickAt(child<QPushButton>(d, "cmdfp"));
        clickAt(child<QPushButton>(d, "cmdbc"));
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    });

    // The receivables report for the month, queried, printed and exported.
    QWidget *report = menu(main, "bbcx_yskbb_yskhzb", "frmbbcx_yskbb_yskhzb");
    ASSERT_NE(report, nullptr);
    clickAt(child<QPushButton>(report, "cmdcx"));
    auto *grid = child<ui::FlexGrid>(report, "VSFlexGrid1");
    ASSERT_GE(grid->rows(), 2);
    int row = 0;
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->text(r, QStringLiteral("dwmc")) == QStringLiteral("青岛饭店"))
            row = r;
    ASSERT_GT(row, 0);
    const QString owed = grid->text(row, QStringLiteral("qkje"));
    EXPECT_EQ(owed, QStringLiteral("200.0000"));

    const QString pdf = folder() + QStringLiteral("/应收款.pdf");
    report::testing::setPrinterInstalled(false);
    ui::testing::queueModal([pdf](QDialog *d) {
        auto *preview = qobject_cast<report::ReportPreview *>(d);
        EXPECT_NE(preview, nullptr);
        if (preview) {
            ui::testing::queueFileName(pdf);
            preview->tool(QStringLiteral("输出PDF"))->trigger();
        }
        return int(QDialog::Rejected);
    });
    clickAt(child<QPushButton>(report, "cmddy"));
    report::testing::setPrinterInstalled(std::nullopt);
    const QString printed = pdfprobe::squeezed(pdfprobe::pages(pdf).join(QString()));
    EXPECT_TRUE(printed.contains(QStringLiteral("青岛饭店"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("200.0000"))) << printed.toStdString();

    const QString book = folder() + QStringLiteral("/应收款.xlsx");
    ui::testing::queueFileName(book);
    ui::testing::queueAnswer(ui::Answer::No);
    clickAt(child<QPushButton>(report, "cmddc"));
    const xlsx::Sheet sheet = xlsx::readWorkbook(book).at(0);
    bool found = false;
    for (int r = 1; r < sheet.rowCount(); ++r)
        for (int c = 0; c < 12; ++c)
            if (sheet.cell(r, c).toString() == QStringLiteral("青岛饭店")) {
                found = true;
                bool hasBalance = false;
                for (int k = 0; k < 12; ++k)
                    hasBalance = hasBalance || (sheet.cell(r, k).typeId() == QMetaType::Double &&
                                                sheet.cell(r, k).toDouble() == 200.0);
                EXPECT_TRUE(hasBalance);
            }
    EXPECT_TRUE(found);

    // The books at the end of the day.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT qkje FROM wldwb WHERE dwmc = '青岛啤酒厂'")).toDouble(), 2640);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT qkje FROM wldwb WHERE dwmc = '青岛饭店'")).toDouble(), 200);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT dqsl FROM spxxb WHERE spbh = 'SP001'")).toDouble(), 6);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT yhye FROM yhzhb WHERE id = 1")).toDouble(), cashBefore + 1000);
    auto conn = glmk::OpenData();
    EXPECT_EQ(ledger::describe(ledger::check(*conn, &base)), QString());
}

} // namespace

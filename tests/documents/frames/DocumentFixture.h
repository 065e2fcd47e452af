#pragma once
// A logged-in administrator on a fresh data file with a warehouse, an
// employee, a bank account, two suppliers (and a disabled one), a customer and
// two goods with preset purchase prices.

#include "documents/frames/FeeSheet.h"
#include "documents/frames/LineEditorFrame.h"
#include "masterdata/MasterdataFixture.h"
#include "platform/report/PdfProbe.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/grid/DropDownGrid.h"
#include "shared/Glmk.h"
#include "shared/grid/GridLayout.h"
#include "shell/WindowRegistry.h"
#include "support/OnScreen.h"

#include <QLineEdit>
#include <QRect>
#include <functional>
#include <utility>

#include <QAction>
#include <QComboBox>
#include <QPushButton>

class DocumentFixture : public MasterdataTest
{
protected:
    qint64 warehouse = 0, employee = 0, bank = 0, cash = 1;
    qint64 supplierA = 0, supplierB = 0, disabledSupplier = 0, customer = 0;
    qint64 beer = 0, lager = 0;
    qint64 plainBeer_ = 0;

    // Opens the list window `list` and clicks its 新增: `look` reads the
    // document window of type W that opens, as it shows, before it closes.
    template <class W> static void onAdded(const char *list, std::function<void(W *)> look)
    {
        QWidget *shown = shell::WindowRegistry::instance().open(QLatin1String(list));
        ASSERT_NE(shown, nullptr);
        auto *add = shown->findChild<QPushButton *>(QStringLiteral("cmdxz"));
        ASSERT_NE(add, nullptr);
        onModal<W>([look](W *w) {
            onscreen::settle();
            look(w);
            w->close();
        });
        onscreen::click(add);
    }

    static double number(const QString &sql, const QVariantList &params = {})
    {
        return testenv::scalar(sql, params).toDouble();
    }

    // Answers the fees sheet the window opens next: one line of `amount` for
    // `name` added and 确定 pressed; `then` looks at the sheet afterwards.
    static void onFeeSheetWithLine(const QString &name, const QString &amount,
                                   std::function<void(frames::frmjxcgl_fjfy *)> then = {})
    {
        onModal<frames::frmjxcgl_fjfy>([=](frames::frmjxcgl_fjfy *sheet) {
            onModal<frames::frmjxcgl_fjfy_edit>([=](frames::frmjxcgl_fjfy_edit *ed) {
                ed->cmbfymc->setCurrentText(name);
                ed->txtje->setText(amount);
                ui::testing::queueAnswer(ui::Answer::No);
                ed->cmdqd->click();
            });
            sheet->cmdtj->click();
            sheet->cmdqd->click();
            if (then)
                then(sheet);
        });
    }

    // Answers the goods-line editor the window opens next as a user on the
    // screen: `goods` typed and taken from the list with Enter, the quantity
    // and price typed into their boxes, 确定 and No to another line.
    static void onLineEditorOnScreen(const QString &goods, const QString &qty, const QString &price)
    {
        ui::testing::queueModal([=](QDialog *d) {
            auto *ed = qobject_cast<frames::LineEditorFrame *>(d);
            EXPECT_TRUE(ed);
            if (!ed)
                return int(QDialog::Rejected);
            onscreen::show(ed);
            onscreen::enter(ed->txtspmc, goods);
            onscreen::click(ed->txtsl);
            onscreen::type(qty);
            onscreen::click(ed->txtdj);
            onscreen::type(price);
            ui::testing::queueAnswer(ui::Answer::No);
            onscreen::click(ed->cmdedit);
            return int(QDialog::Accepted);
        });
    }

    // A lines grid laid out as `form`'s holding one line, the current row:
    // the goods `spid` under its code and name, the quantity and price given.
    static void holdOneLine(ui::FlexGrid &grid, const QString &form, qint64 spid, const QString &code,
                            const QString &name, const QString &sl, const QString &dj)
    {
        glmk::InitGrid(&grid, 1, 10);
        glmk::ApplyGridSet(form, &grid, QStringLiteral("VSFlexGrid1"));
        grid.setRows(2);
        grid.setText(1, QStringLiteral("spid"), QString::number(spid));
        grid.setText(1, QStringLiteral("spbh"), code);
        grid.setText(1, QStringLiteral("spmc"), name);
        grid.setText(1, QStringLiteral("sl"), sl);
        grid.setText(1, QStringLiteral("dj"), dj);
        grid.select(1, 0);
    }

    // A lines grid laid out as `form`'s holding one line of the goods 啤酒,
    // whose name both fixture goods contain and which is stored after them,
    // so a look-up of its name lists 青岛啤酒, 燕京啤酒 and 啤酒; its id.
    qint64 holdPlainBeerLine(ui::FlexGrid &grid, const QString &form)
    {
        if (plainBeer_ == 0)
            plainBeer_ = insert(QStringLiteral("INSERT INTO spxxb (spbh, spmc, pysz, ggxh, spdw) VALUES "
                                               "('SP009', '啤酒', 'PJ', '散装', '升')"));
        holdOneLine(grid, form, plainBeer_, QStringLiteral("SP009"), QStringLiteral("啤酒"), QStringLiteral("1"),
                    QStringLiteral("10"));
        return plainBeer_;
    }

    // Opens the line editor on its grid's current line, as a user sees it,
    // and presses Enter in the goods box, which has the focus: the hidden
    // list held `listed` goods for the stored name.
    static void enterOnTheStoredName(frames::LineEditorFrame *ed, int listed)
    {
        ed->Editbz = QStringLiteral("Edit");
        onscreen::show(ed);
        EXPECT_FALSE(ed->VSFlexGrid1->isVisible());
        EXPECT_EQ(ed->VSFlexGrid1->rows(), 1 + listed);
        ASSERT_TRUE(ed->txtspmc->hasFocus());
        onscreen::press(Qt::Key_Return);
    }

    // Leaves the editor's goods picker without a choice, then types `first`
    // over the goods box and `second` after it: whether the list dropped
    // after each key.
    static std::pair<bool, bool> keysAfterACancelledPicker(frames::LineEditorFrame *ed, const QString &first,
                                                           const QString &second)
    {
        ui::testing::queueModal([](QDialog *) { return int(QDialog::Rejected); });
        onscreen::click(ed->cmdspmc);
        onscreen::show(ed); // active again, as when the picker has closed
        onscreen::click(ed->txtspmc);
        onscreen::type(first);
        const bool afterFirst = ed->VSFlexGrid1->isVisible();
        onscreen::type(second);
        return {afterFirst, ed->VSFlexGrid1->isVisible()};
    }

    // Where a type-ahead list drops (onscreen::placedUnder) once `typed` is
    // typed over its box; the goods list of a line editor.
    static QRect listPlaced(QLineEdit *box, ui::DropDownGrid *list, const QString &typed)
    {
        onscreen::click(box);
        onscreen::type(typed);
        EXPECT_TRUE(list->isVisible());
        return onscreen::placedUnder(list, box);
    }
    static QRect goodsListPlaced(frames::LineEditorFrame *ed, const QString &typed)
    {
        return listPlaced(ed->txtspmc, ed->VSFlexGrid1, typed);
    }

    void SetUp() override
    {
        MasterdataTest::SetUp();
        warehouse = insert(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '一号仓库')"));
        employee = insert(QStringLiteral("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG00001', '张三')"));
        bank = insert(QStringLiteral("INSERT INTO yhzhb (yhbh, yhmc, yhye) VALUES ('YH0002', '工商银行', 1000)"));
        testenv::exec(QStringLiteral("UPDATE yhzhb SET yhye = 500 WHERE id = 1"));
        const QString partner =
            QStringLiteral("INSERT INTO wldwb (dwlx, dwbh, dwmc, pysz, dwdz, lxr, dh, tybz) VALUES (?,?,?,?,?,?,?,?)");
        supplierA = insert(partner, {1, "GYS001", "青岛啤酒厂", "QDPJC", "青岛市", "王五", "0532-1", 0});
        supplierB = insert(partner, {1, "GYS002", "燕京啤酒厂", "YJPJC", QVariant(), QVariant(), QVariant(), 0});
        disabledSupplier = insert(partner, {1, "GYS003", "青岛旧厂", "QDJC", QVariant(), QVariant(), QVariant(), 1});
        customer = insert(partner, {2, "KH001", "青岛饭店", "QDFD", QVariant(), QVariant(), QVariant(), 0});
        const QString goods =
            QStringLiteral("INSERT INTO spxxb (spbh, spmc, pysz, ggxh, spdw) VALUES (?,?,?,?,?)");
        beer = insert(goods, {"SP001", "青岛啤酒", "QDPJ", "24瓶", "箱"});
        lager = insert(goods, {"SP002", "燕京啤酒", "YJPJ", "12瓶", "箱"});
        insert(QStringLiteral("INSERT INTO spxxb_jg (spid, ysjj) VALUES (?, 50)"), {beer});
        insert(QStringLiteral("INSERT INTO spxxb_jg (spid, ysjj) VALUES (?, 40)"), {lager});
    }

    static void choose(QComboBox *box, const QString &text)
    {
        const int i = box->findText(text);
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    // Clicks a print button, saves the preview as a PDF file with no printer
    // installed (or with one, for a window that prints only then) and returns
    // the pages' text without blanks.
    static QString printToPdf(QPushButton *button, const QString &pdf, bool printer = false)
    {
        pdfprobe::printToPdf(button, pdf, printer);
        return pdfprobe::squeezed(pdfprobe::pages(pdf).join(QString()));
    }
};

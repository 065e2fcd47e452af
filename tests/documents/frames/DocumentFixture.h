#pragma once
// A logged-in administrator on a fresh data file with a warehouse, an
// employee, a bank account, two suppliers (and a disabled one), a customer and
// two goods with preset purchase prices; helpers to drive document windows.

#include "platform/db/Database.h"
#include "platform/grid/FlexGrid.h"
#include "platform/report/PdfProbe.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QStringList>
#include <functional>

class DocumentFixture : public testenv::DataFixture
{
protected:
    qint64 warehouse = 0, employee = 0, bank = 0, cash = 1;
    qint64 supplierA = 0, supplierB = 0, disabledSupplier = 0, customer = 0;
    qint64 beer = 0, lager = 0;

    static qint64 insert(const QString &sql, const QVariantList &params = {})
    {
        auto conn = db::Connection::open(glmk::DataConnString());
        conn->exec(sql, params);
        return conn->lastInsertId();
    }
    static double number(const QString &sql, const QVariantList &params = {})
    {
        return testenv::scalar(sql, params).toDouble();
    }

    void SetUp() override
    {
        DataFixture::SetUp();
        loginAs();
        loginState().CashAccountId = 1;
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

    static QStringList column(const ui::FlexGrid *grid, const QString &key)
    {
        QStringList out;
        const int c = grid->colIndex(key);
        for (int r = 1; r < grid->rows(); ++r)
            out << (c < 0 ? QString() : grid->textMatrix(r, c));
        return out;
    }
    static QStringList messageTexts()
    {
        QStringList out;
        for (const auto &m : ui::testing::messages())
            out << m.text;
        return out;
    }
    static void choose(QComboBox *box, const QString &text)
    {
        const int i = box->findText(text);
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    // Clicks a print button, saves the preview as a PDF file with no printer
    // installed and returns the pages' text without blanks.
    static QString printToPdf(QPushButton *button, const QString &pdf)
    {
        report::testing::setPrinterInstalled(false);
        ui::testing::queueModal([pdf](QDialog *d) {
            auto *p = qobject_cast<report::ReportPreview *>(d);
            EXPECT_TRUE(p);
            if (p) {
                ui::testing::queueFileName(pdf);
                p->tool(QStringLiteral("输出PDF"))->trigger();
            }
            return int(QDialog::Rejected);
        });
        button->click();
        report::testing::setPrinterInstalled(std::nullopt);
        return pdfprobe::squeezed(pdfprobe::pages(pdf).join(QString()));
    }
    // Queues a handler for the next modal dialog of type D.
    template <class D> static void onModal(std::function<void(D *)> handler)
    {
        ui::testing::queueModal([handler](QDialog *d) {
            auto *w = qobject_cast<D *>(d);
            EXPECT_NE(w, nullptr) << "unexpected dialog " << d->metaObject()->className();
            if (w)
                handler(w);
            return int(QDialog::Rejected);
        });
    }
};

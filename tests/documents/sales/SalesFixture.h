/*
 * Seeds the database on top of the base fixture and then records a ledger baseline, against which
 * expectLedgerHolds later measures whatever a test has posted. The window helpers register a modal
 * handler first and then, here or in the test, click the button that opens the window, because the
 * click returns only once the modal is done. The query helpers read the database directly, so a
 * test checks what was stored and not what a window shows.
 */
#pragma once
// The document fixture with the sales windows registered, a customer who
// holds a rebate balance, a default employee and warehouse for the counter,
// and helpers that enter lines and read the database.

#include "documents/frames/DocumentFixture.h"

#include "documents/frames/EntryFrame.h"
#include "documents/frames/LineEditorFrame.h"
#include "documents/sales/Register.h"
#include "shared/listframe/ListFrame.h"
#include "shell/WindowRegistry.h"
#include "support/LedgerChecker.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

struct LineInput {
    const char *goods; // typed into the goods box; Enter takes the first match
    const char *qty;
    const char *price; // nullptr keeps the preset sale price
};

class SalesFixture : public DocumentFixture
{
protected:
    qint64 walkIn = 0, counterWarehouse = 0, cashier = 0;

    void SetUp() override
    {
        DocumentFixture::SetUp();
        sales::registerWindows(shell::WindowRegistry::instance());
        // This customer is looked up, not inserted, so the base data must hold it; toLongLong
        // turns a missing row into id 0.
        walkIn = testenv::scalar(QStringLiteral("SELECT id FROM wldwb WHERE dwbh='lskh' AND dwlx=2")).toLongLong();
        counterWarehouse =
            insert(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc, sfmr) VALUES ('CK0002', '门市仓库', 1)"));
        cashier = insert(QStringLiteral("INSERT INTO ygxxb (ygbh, ygmc, sfmr) VALUES ('YG00002', '李四', 1)"));
        testenv::exec(QStringLiteral("UPDATE wldwb SET flje = 100 WHERE id=?"), {customer});
        testenv::exec(QStringLiteral("UPDATE spxxb_jg SET yssj = 60 WHERE spid=?"), {beer});
        testenv::exec(QStringLiteral("UPDATE spxxb_jg SET yssj = 45 WHERE spid=?"), {lager});
        auto conn = glmk::OpenData();
        // Taken last, so that the balance of 100 written directly above counts as the starting
        // state and not as a change without a document.
        base_ = ledger::baseline(*conn);
    }
    void TearDown() override
    {
        shell::WindowRegistry::instance().clear();
        testenv::closeTopLevelWindows();
        DocumentFixture::TearDown();
    }

    void expectLedgerHolds()
    {
        auto conn = glmk::OpenData();
        // Comparing the description with an empty string makes a failure print what the checker
        // found.
        EXPECT_EQ(ledger::describe(ledger::check(*conn, &base_)), QString());
    }

    // What the entry window a list opens next was opened on, and the list's
    // current document at that moment.
    struct Opened {
        bool opened = false;
        QString mode;
        qint64 id = 0, current = 0;
    };
    template <class W, class Id> static std::shared_ptr<Opened> noteOpened(const listframe::ListFrame *list, Id id)
    {
        // Shared with the handler, which runs after this function has returned; read it after the
        // click. If no window came, opened stays false.
        auto seen = std::make_shared<Opened>();
        onModal<W>([seen, list, id](W *w) {
            seen->opened = true;
            seen->mode = w->Editbz;
            seen->id = id(w);
            list->currentId(&seen->current);
        });
        return seen;
    }

    static void addLines(frames::EntryFrame &w, std::initializer_list<LineInput> lines)
    {
        std::vector<LineInput> all(lines);
        onModal<frames::LineEditorFrame>([all](frames::LineEditorFrame *ed) {
            for (size_t i = 0; i < all.size(); ++i) {
                ed->txtspmc->setText(QString::fromUtf8(all[i].goods));
                QTest::keyClick(ed->txtspmc, Qt::Key_Return);
                ed->txtsl->setText(QString::fromUtf8(all[i].qty));
                // Set after Enter, since choosing the goods fills in the preset price.
                if (all[i].price)
                    ed->txtdj->setText(QString::fromUtf8(all[i].price));
                // Queued before the click that asks: two lines answer Yes, then No, which ends the
                // entry.
                ui::testing::queueAnswer(i + 1 < all.size() ? ui::Answer::Yes : ui::Answer::No);
                ed->cmdedit->click();
            }
        });
        w.cmdxz->click();
    }

    static double balance(const char *table, const char *column, qint64 id)
    {
        // Only the id can be bound; table and column are spliced into the SQL, so pass fixed
        // names.
        return number(QStringLiteral("SELECT %1 FROM %2 WHERE id=?").arg(QLatin1String(column), QLatin1String(table)),
                      {id});
    }
    static double stock(qint64 ckid, qint64 spid)
    {
        // SUM over no rows is NULL, read here as 0; selling 5 from nothing gives -5.
        return number(QStringLiteral("SELECT IFNULL(SUM(kcsl), 0) FROM ckglb_mx WHERE ckid=? AND spid=?"),
                      {ckid, spid});
    }
    static int count(const QString &sql, const QVariantList &params = {})
    {
        return testenv::scalar(sql, params).toInt();
    }

    ledger::Baseline base_;
};

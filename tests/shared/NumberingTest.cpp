/*
 * Checks the numbers and codes printset proposes by storing rows and then asking for the next
 * value. A document number goes one past the highest of its day in the table, whereas a code takes
 * the lowest one free. Both are worked out from stored rows, so the answer depends on what the
 * connection used can see, including its own uncommitted inserts.
 */
#include "shared/Printset.h"
#include "shared/Glmk.h"
#include "support/TestEnv.h"

class NumberingTest : public testenv::DataFixture {
protected:
    // Takes both columns because they may differ: djh can be edited freely, while the sequence is
    // counted from autodjh.
    void addCgb(const QString &djh, const QString &autodjh)
    {
        testenv::exec(QStringLiteral("INSERT INTO cgb (djh, autodjh) VALUES (?, ?)"), {djh, autodjh});
    }
};

TEST_F(NumberingTest, DailySequencePerTable)
{
    loginAs();
    const QDate d(2009, 3, 5);
    EXPECT_EQ(printset::NextDocumentNumber(QStringLiteral("czb"), d), QStringLiteral("2009-0305-00001"));
    addCgb(QStringLiteral("CGRK-2009-0305-00001"), QStringLiteral("CGRK-2009-0305-00001"));
    addCgb(QStringLiteral("CGRK-2009-0305-00002"), QStringLiteral("CGRK-2009-0305-00002"));
    // The 9 of the day before must not leak into 5 March, which goes from 2 to 3 and not to 10.
    // The result also comes without the CGRK- prefix that the stored numbers carry.
    addCgb(QStringLiteral("CGRK-2009-0304-00009"), QStringLiteral("CGRK-2009-0304-00009"));
    EXPECT_EQ(printset::NextDocumentNumber(QStringLiteral("cgb"), d), QStringLiteral("2009-0305-00003"));
    EXPECT_EQ(printset::NextDocumentNumber(QStringLiteral("cgb"), QDate(2009, 3, 4)),
              QStringLiteral("2009-0304-00010"));
    EXPECT_EQ(printset::NextDocumentNumber(QStringLiteral("cgb"), QDate(2009, 3, 6)),
              QStringLiteral("2009-0306-00001"));
    // A return shares the table's sequence.
    addCgb(QStringLiteral("CGTH-2009-0305-00003"), QStringLiteral("CGTH-2009-0305-00003"));
    EXPECT_EQ(printset::NextDocumentNumber(QStringLiteral("cgb"), d), QStringLiteral("2009-0305-00004"));
}

TEST_F(NumberingTest, EditedDocumentNumbersDoNotBreakTheSequence)
{
    loginAs();
    addCgb(QStringLiteral("A12"), QStringLiteral("CGRK-2009-0305-00001"));
    // Counting from djh would give 00051 here; autodjh holds 1 and 2, so the next is 3. The A12
    // above has no sequence part at all and does no harm either.
    addCgb(QStringLiteral("CGRK-2009-0305-00050"), QStringLiteral("CGRK-2009-0305-00002"));
    EXPECT_EQ(printset::NextDocumentNumber(QStringLiteral("cgb"), QDate(2009, 3, 5)),
              QStringLiteral("2009-0305-00003"));
}

TEST_F(NumberingTest, NoSixteenBitLimitAndOwnTransactionCounts)
{
    loginAs();
    // 32767 is the largest signed 16-bit value, so a narrower counter would overflow on the next
    // step.
    addCgb(QStringLiteral("x"), QStringLiteral("CGRK-2009-0305-32767"));
    EXPECT_EQ(printset::NextDocumentNumber(QStringLiteral("cgb"), QDate(2009, 3, 5)),
              QStringLiteral("2009-0305-32768"));
    // Five digits are the least width, not a limit: 99999 is followed by the six digits of 100000.
    addCgb(QStringLiteral("y"), QStringLiteral("CGRK-2009-0305-99999"));
    EXPECT_EQ(printset::NextDocumentNumber(QStringLiteral("cgb"), QDate(2009, 3, 5)),
              QStringLiteral("2009-0305-100000"));

    auto conn = glmk::OpenData();
    db::Transaction tx(*conn);
    // The overload taking a connection counts inside the caller's transaction. That is why the
    // second call sees the row just inserted and moves on to 00002; without it, two documents
    // saved in one transaction could get the same number.
    const QString n1 = printset::NextDocumentNumber(*conn, QStringLiteral("xsb"), QDate(2009, 3, 5));
    conn->exec(QStringLiteral("INSERT INTO xsb (djh, autodjh) VALUES (?, ?)"),
               {QStringLiteral("QCYS-") + n1, QStringLiteral("QCYS-") + n1});
    EXPECT_EQ(printset::NextDocumentNumber(*conn, QStringLiteral("xsb"), QDate(2009, 3, 5)),
              QStringLiteral("2009-0305-00002"));
    // Another connection does not see the open transaction's row.
    EXPECT_EQ(printset::NextDocumentNumber(QStringLiteral("xsb"), QDate(2009, 3, 5)),
              QStringLiteral("2009-0305-00001"));
}

TEST_F(NumberingTest, FreeCodes)
{
    loginAs();
    EXPECT_EQ(printset::NextFreeCode(QStringLiteral("ygxxb"), QStringLiteral("ygbh"), QStringLiteral("YG"), 5),
              QStringLiteral("YG00001"));
    // With 1, 2 and 4 taken, the gap at 3 is filled first; once CK0003 is stored too, the next
    // free code is CK0005.
    for (const char *c : {"CK0001", "CK0002", "CK0004"})
        testenv::exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES (?, ?)"),
                      {QString::fromLatin1(c), QString::fromLatin1(c)});
    EXPECT_EQ(printset::NextFreeCode(QStringLiteral("ckglb"), QStringLiteral("ckbh"), QStringLiteral("CK"), 4),
              QStringLiteral("CK0003"));
    testenv::exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0003', 'x')"));
    EXPECT_EQ(printset::NextFreeCode(QStringLiteral("ckglb"), QStringLiteral("ckbh"), QStringLiteral("CK"), 4),
              QStringLiteral("CK0005"));
    // The shipped cash account's code is of another width and does not count.
    EXPECT_EQ(printset::NextFreeCode(QStringLiteral("yhzhb"), QStringLiteral("yhbh"), QStringLiteral("YH"), 2),
              QStringLiteral("YH01"));
    // Fills YH01 to YH99, every two-digit code, so that the next one has to outgrow the width of 2
    // and becomes YH100.
    for (int i = 1; i <= 99; ++i)
        testenv::exec(QStringLiteral("INSERT INTO yhzhb (yhbh, yhmc) VALUES (?, ?)"),
                      {QStringLiteral("YH%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("b%1").arg(i)});
    EXPECT_EQ(printset::NextFreeCode(QStringLiteral("yhzhb"), QStringLiteral("yhbh"), QStringLiteral("YH"), 2),
              QStringLiteral("YH100"));
    // SQL cannot bind a table name as a parameter, so a name that is no plain identifier has to
    // end in db::Error and not in a code.
    EXPECT_THROW(printset::NextFreeCode(QStringLiteral("x; DROP"), QStringLiteral("a"), QStringLiteral("P"), 2),
                 db::Error);
}

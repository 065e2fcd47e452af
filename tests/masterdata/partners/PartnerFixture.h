#pragma once
// The master-data fixture on a fresh database (which ships the walk-in
// customer "lskh" in the customer category key0001 "零散客户"), with small
// helpers to file categories and partners of either kind.

#include "masterdata/MasterdataFixture.h"
#include "masterdata/partners/PartnerKind.h"

#include <QTest>
#include <QTreeWidget>

class PartnerTest : public MasterdataTest
{
public:
    static constexpr int kSupplier = 1, kCustomer = 2;

    static void category(int dwlx, const QString &key, const QString &text, const QVariant &prefix)
    {
        insert(QStringLiteral("INSERT INTO wldwb_lb (dwlx, nkey, ntext, pysz) VALUES (?, ?, ?, ?)"),
               {dwlx, key, text, prefix});
    }
    static qint64 partner(int dwlx, const QString &key, const QString &code, const QString &name,
                          const QString &extra = {}, const QVariantList &extraValues = {})
    {
        QVariantList params{dwlx, key, code, name};
        params += extraValues;
        return insert(QStringLiteral("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc%1) VALUES (?, ?, ?, ?%2)")
                          .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra,
                               QString(QStringLiteral(", ?")).repeated(int(extraValues.size()))),
                      params);
    }
    // The category keys of a kind in key order.
    static QStringList categoryKeys(int dwlx)
    {
        QStringList out;
        auto r = glmk::ExecSql(QStringLiteral("SELECT nkey FROM wldwb_lb WHERE dwlx=? ORDER BY nkey"), {dwlx});
        for (r->moveFirst(); !r->eof(); r->moveNext())
            out << r->text(QStringLiteral("nkey"));
        return out;
    }
    static QVariant value(const QString &sql, const QVariantList &params = {}) { return testenv::scalar(sql, params); }
    static int count(const QString &where, const QVariantList &params = {})
    {
        return testenv::scalar(QStringLiteral("SELECT count(*) FROM ") + where, params).toInt();
    }

protected:
    // Suppliers: 饮料 key0001 (prefix YL) with 啤酒 key00010001 (PJ) and 果汁
    // key00010002 (GZ); 食品 key0002 (SP). Customers: the shipped 零散客户
    // key0001 and 超市 key0002 (CS). Suppliers 青岛啤酒厂 PJ000001 and 燕京
    // PJ000002 in 啤酒, 汇源 GZ000001 in 果汁; customer 华联 CS000001 in 超市.
    void smallTrees()
    {
        category(kSupplier, QStringLiteral("key0001"), QStringLiteral("饮料"), QStringLiteral("YL"));
        category(kSupplier, QStringLiteral("key00010001"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
        category(kSupplier, QStringLiteral("key00010002"), QStringLiteral("果汁"), QStringLiteral("GZ"));
        category(kSupplier, QStringLiteral("key0002"), QStringLiteral("食品"), QStringLiteral("SP"));
        category(kCustomer, QStringLiteral("key0002"), QStringLiteral("超市"), QStringLiteral("CS"));
        qingdao = partner(kSupplier, QStringLiteral("key00010001"), QStringLiteral("PJ000001"),
                          QStringLiteral("青岛啤酒厂"), QStringLiteral("qkje, flje, tybz"), {1234.5, 0, 0});
        yanjing = partner(kSupplier, QStringLiteral("key00010001"), QStringLiteral("PJ000002"), QStringLiteral("燕京"),
                          QStringLiteral("tybz"), {1});
        huiyuan = partner(kSupplier, QStringLiteral("key00010002"), QStringLiteral("GZ000001"), QStringLiteral("汇源"));
        hualian = partner(kCustomer, QStringLiteral("key0002"), QStringLiteral("CS000001"), QStringLiteral("华联"));
        lskh = value(QStringLiteral("SELECT id FROM wldwb WHERE dwbh='lskh'")).toLongLong();
    }

    static void clickNode(QTreeWidget *tree, QTreeWidgetItem *node)
    {
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    }

    qint64 qingdao = 0, yanjing = 0, huiyuan = 0, hualian = 0, lskh = 0;
};

/*
 * Seeds goods tables by inserting rows straight with SQL, so a test does not depend on the windows
 * for its starting state. The ids that goods and warehouse return are the ones stock takes, so
 * those two come first. Reading back goes through count for tables and through node and treeTexts
 * for trees.
 */
#pragma once
// A logged-in administrator on a fresh database with helpers to file goods
// categories, goods, prices and stock rows.

#include "masterdata/MasterdataFixture.h"

#include <QTreeWidget>

class GoodsTest : public MasterdataTest
{
public:
    static void category(const QString &key, const QString &text, const QString &prefix = {}, bool expanded = false)
    {
        // An empty prefix is stored as NULL, not as an empty text.
        insert(QStringLiteral("INSERT INTO spxxb_lb (nkey, ntext, pysz, nexpanded) VALUES (?, ?, ?, ?)"),
               {key, text, prefix.isEmpty() ? QVariant() : QVariant(prefix), expanded ? 1 : 0});
    }

    static qint64 goods(const QString &key, const QString &code, const QString &name, double dqsl = 0)
    {
        return insert(QStringLiteral("INSERT INTO spxxb (lbkey, spbh, spmc, dqsl) VALUES (?, ?, ?, ?)"),
                      {key, code, name, dqsl});
    }

    static qint64 warehouse(const QString &code, const QString &name)
    {
        return insert(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES (?, ?)"), {code, name});
    }

    static void stock(qint64 warehouseId, qint64 goodsId, double quantity)
    {
        insert(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, ?)"),
               {warehouseId, goodsId, quantity});
    }

    static int count(const QString &table, const QString &where = QStringLiteral("1=1"),
                     const QVariantList &params = {})
    {
        // The table and condition are pasted into the SQL text; values belong in params, which are
        // bound.
        return testenv::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where), params).toInt();
    }

    static QTreeWidgetItem *node(QTreeWidget *tree, const QString &text)
    {
        // With equal texts on several nodes the first one found is returned; with none, nullptr.
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }

    // Texts of a tree, depth first, one level of indentation per "  ".
    static QStringList treeTexts(QTreeWidget *tree)
    {
        QStringList out;
        // A lambda cannot name itself while declared with auto, so the recursion needs
        // std::function.
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *n, int depth) {
            out << QString(depth * 2, QLatin1Char(' ')) + n->text(0);
            for (int i = 0; i < n->childCount(); ++i)
                walk(n->child(i), depth + 1);
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i), 0);
        return out;
    }
};

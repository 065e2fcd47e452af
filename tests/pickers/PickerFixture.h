#pragma once
// Small master data for the picker tests: goods and partner categories with
// an inner category, a leaf and an orphan; enabled, disabled and
// uncategorised goods, suppliers and customers; returnable articles; the
// returnable-article list's layout rows that the article picker searches by.

#include "support/TestEnv.h"

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class FlexGrid;
}

namespace pickertest {

class PickerFixture : public testenv::DataFixture {
protected:
    void SetUp() override;

    // Column texts of every data row of a grid, by key.
    static QStringList column(const ui::FlexGrid *grid, const QString &key);
    // A user's clicks on a tree node and a double-click on a grid row.
    static void clickNode(QTreeWidget *tree, QTreeWidgetItem *node);
    static void doubleClickNode(QTreeWidget *tree, QTreeWidgetItem *node);
    static void doubleClickRow(ui::FlexGrid *grid, int row);
    static void clickRow(ui::FlexGrid *grid, int row);

    qint64 goodsId(const QString &name) const;
    qint64 partnerId(const QString &name) const;
};

} // namespace pickertest

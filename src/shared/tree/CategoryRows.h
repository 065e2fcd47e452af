#pragma once
// The three category trees (goods, supplier and customer categories) as plain
// rows: which table holds each, how keys nest, and the sub-category test
// that keeps records in leaf categories.

#include <QString>
#include <optional>
#include <vector>

namespace glmk {

enum class CategoryKind { Goods, Supplier, Customer };

// "key": the root of every tree; it has no row.
inline const QString kRootCategoryKey = QStringLiteral("key");

// "商品类别", "供应商类别", "客户类别".
QString categoryRootText(CategoryKind kind);
// The kind of the category picker's mode "sp", "gys" or "kh".
std::optional<CategoryKind> categoryKindOfMode(const QString &mode);

// A key is "key" followed by four characters per level; the parent's key is
// the key without its last four characters.
QString parentCategoryKey(const QString &key);

struct CategoryRow {
    QString key;
    QString text;
    bool expanded = false;
};

// The category rows of a kind in key order, so every parent comes before its
// children; nullopt when the database could not be read.
std::optional<std::vector<CategoryRow>> readCategoryRows(CategoryKind kind);

// Whether some other category of the kind has a key beginning with `key`;
// nullopt when the database could not be read.
std::optional<bool> hasSubCategories(CategoryKind kind, const QString &key);

} // namespace glmk

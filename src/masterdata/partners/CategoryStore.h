#pragma once
// The category tree of one partner kind as rows of wldwb_lb: adding,
// changing, deleting and moving a category, each in one transaction that
// checks again what the window checked. Keys are "key" and four digits a
// level, at most 30 characters, unique within the kind only, so every
// statement names the kind. No widget headers.

#include "masterdata/partners/PartnerKind.h"

#include <QString>

namespace db
{
class Connection;
}
#include <optional>

namespace partners
{

inline constexpr int kMaxCategoryKeyLength = 30;

struct CategoryOutcome {
    enum Kind {
        Done,      // key: the new key of the added or moved category
        Unchanged, // key: a moved category's own key, kept (dropped on itself, or on
                   // its parent while its own number is the first free one)
        Refused,   // message: the refusal to show
        Failed     // message: the database failed, in short; the details logged
    };
    Kind kind = Done;
    QString message;
    QString key;
    bool ok() const { return kind == Done; }
};

// "存在该类别名称，请更换！": a name another category of the kind holds.
const QString &categoryNameTaken();
// "已存在该前缀编号，请更换！": a code prefix another category of the kind holds.
const QString &prefixTaken();

// Whether the kind has a category of this key.
bool categoryExists(db::Connection &conn, const PartnerKind &kind, const QString &key);

// The key of child n (1 ... 9999) of a parent: parent + four digits.
QString childCategoryKey(const QString &parentKey, int n);

// The code prefix proposed for a category name: the pinyin initials of the
// trimmed name, with "*" added until no category of the kind holds it.
QString proposePrefix(const PartnerKind &kind, const QString &name);

// Whether partners are filed in the category itself (not below it);
// nullopt when it cannot be read.
std::optional<bool> holdsPartners(const PartnerKind &kind, const QString &key);

// A new category under parentKey ("key" for a top-level one) with the
// trimmed name and prefix, which no other category of the kind may hold.
// Its key is the lowest free number under the parent.
CategoryOutcome addCategory(const PartnerKind &kind, const QString &parentKey, const QString &name,
                            const QString &prefix);
// A new name and prefix for a stored category. The checks compare the
// trimmed texts; the row keeps both exactly as typed.
CategoryOutcome changeCategory(const PartnerKind &kind, const QString &key, const QString &typedName,
                               const QString &typedPrefix);

// Why the category cannot be deleted (sub-categories, partners), or Done.
CategoryOutcome deleteRefusal(const PartnerKind &kind, const QString &key);
// Checks again and deletes the one row.
CategoryOutcome deleteCategory(const PartnerKind &kind, const QString &key);

// Why draggedKey cannot go under targetKey before anything else is looked
// at: the depth limit, then a target holding partners. Done when neither.
CategoryOutcome moveRefusal(const PartnerKind &kind, const QString &draggedKey, const QString &targetKey);
// Moves the category with everything below it under targetKey: it takes the
// lowest number free there, and its descendants and the partners filed in
// them take the new key prefix, all together or not at all. A target inside
// the dragged subtree is refused; the category itself as the target leaves
// everything as it was.
CategoryOutcome moveCategory(const PartnerKind &kind, const QString &draggedKey, const QString &targetKey);

// Stores a node's expanded state; false when it could not be stored.
bool setCategoryExpanded(const PartnerKind &kind, const QString &key, bool expanded);

} // namespace partners

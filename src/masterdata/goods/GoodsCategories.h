#pragma once
// Changes of the goods category tree (spxxb_lb): adding a category at the
// first free number under its parent, renaming it, deleting an empty leaf,
// and moving a category with its subtree and its goods to another parent.
// Each change checks and writes in one transaction on its own connection.
// No widget headers.

#include <QString>
#include <optional>

namespace goods
{

// Keys have at most this many characters: six levels below the root.
inline constexpr int kMaxCategoryKeyLength = 30;
// The refusal of a drop on the dragged category's own subtree.
inline const char *const kDropIntoOwnSubtree = "父类别不允许拖动到子类别中去！";

struct CategoryOutcome {
    enum Kind {
        Done,    // written; `key` is the category's (new) key
        NoOp,    // nothing to do, nothing said
        Refused, // `message` says why; nothing written
        Failed   // the database failed; `message` says so in short, the details logged
    };
    // Where the editor puts the focus after a refusal.
    enum class Focus { Unchanged, Name, NameSelected };
    Kind kind = Done;
    QString message;
    QString key;
    Focus focus = Focus::Unchanged;
    bool closesEditor = false; // the category editor closes after this refusal
    bool ok() const { return kind == Done; }
};

// The code prefix proposed for a category name: the pinyin initials of the
// trimmed name, with "*" appended while another category holds it. Empty
// for an empty name; the bare initials when the table cannot be read.
QString proposePrefix(const QString &name);

// Adds `name` with `prefix` (both trimmed by the caller) under `parentKey`
// at the smallest number no category there uses. Refused when the prefix or
// the name is taken, the parent holds goods, or no key is left
// ("商品类别过多！").
CategoryOutcome addCategory(const QString &parentKey, const QString &name, const QString &prefix);

// Renames the category `key` and sets its prefix. The checks compare the
// trimmed texts; the row keeps both exactly as typed.
CategoryOutcome renameCategory(const QString &key, const QString &name, const QString &prefix);

// The refusal of deleting `key`, checked without writing: the root, a
// category with sub-categories or with goods. Done when it may go.
CategoryOutcome checkCategoryDelete(const QString &key);
// Checks again and deletes, in one transaction.
CategoryOutcome deleteCategory(const QString &key);

// Moves the category `from` with its subtree under `to`: the category takes
// the first free number under `to` (its own subtree does not count as using
// one), and every key of the subtree and every goods' lbkey in it is
// rewritten. Refusals in the order the drop checks them: too deep, target
// holds goods, then (for a target that is the category itself) NoOp, then
// a target inside the subtree.
CategoryOutcome moveCategory(const QString &from, const QString &to);

// Stores a node's expanded state; false when it could not be written.
bool storeExpanded(const QString &key, bool expanded);

} // namespace goods

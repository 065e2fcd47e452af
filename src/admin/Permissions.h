#pragma once
// The 48-position permission string of an operator (czyb.qx): which position
// opens which section, how the editor lays the sections out, and reading and
// writing one operator's string.

#include "admin/Outcome.h"

#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace admin
{

constexpr int kRightsLength = 48;

// One section of the permission editor: a label with its view box and, except
// on the report page, its edit box.
struct PermissionSection {
    int page;         // 0 基本信息管理, 1 进销存管理, 2 报表查询
    int row, column;  // place on the page
    const char *name; // label text
    int viewPosition; // 1-based
    int editPosition; // 0 on the report page: the edit box is disabled
    const char *viewBox;
    const char *editBox;
};

const std::vector<PermissionSection> &permissionSections();
// Captions of the three pages.
QStringList permissionPages();

// A position grants its right only when its character is "1"; a missing
// character denies.
bool rightGranted(const QString &rights, int position);
// The 48 characters written for these granted positions; positions that no
// box stands for are always "0".
QString rightsFromPositions(const QSet<int> &granted);
// The positions of `rights` that a box of the editor shows ticked.
QSet<int> grantedPositions(const QString &rights);

// The stored string of the operator, or nothing when there is no such row.
// Throws db::Error when the account file cannot be read.
std::optional<QString> loadRights(qint64 operatorId);
// Writes the 48 characters built from `granted`; refuses an operator that no
// longer exists.
Outcome saveRights(qint64 operatorId, const QSet<int> &granted);

} // namespace admin

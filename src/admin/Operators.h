#pragma once
// The operator table czyb of the account file: adding, changing, deleting
// operators and an operator's own password change. The stored password is
// Tmp::HashPassword(name, password); it is never read back into a window.

#include "admin/Outcome.h"

#include <QString>
#include <optional>
#include <vector>

namespace admin
{

inline const char *const kAdministrator = "system";

struct OperatorRow {
    qint64 id = 0;
    QString user;
    QString xm;
    QString bz;
    QString qx;
};

// What the operator editor hands over. Texts are taken trimmed.
struct OperatorEntry {
    QString user;
    QString password;
    QString xm;
    QString bz;
};

// Every operator in table order. Throws db::Error.
std::vector<OperatorRow> listOperators();
std::optional<OperatorRow> findOperator(qint64 id);

// Which box a refusal concerns, so the window can put the focus there.
enum class OperatorField { None, User, Password, NewPassword, OldPassword };
struct OperatorOutcome {
    Outcome outcome;
    OperatorField field = OperatorField::None;
    qint64 id = 0;      // the new row's id after an add
    OperatorRow stored; // the values as stored
};

// New operator with the all-closed permission string.
OperatorOutcome addOperator(const OperatorEntry &entry);
// Changes name, password, full name and remark. The password is stored as
// given, the empty one included, and always with the name given, since the
// stored form contains the name. The administrator's name cannot be changed.
OperatorOutcome updateOperator(qint64 id, const OperatorEntry &entry);
// Deletes one operator; the administrator row is refused.
Outcome deleteOperator(qint64 id);

// The logged-in operator's own change: the confirmation must equal the new
// password exactly, the present password must match.
OperatorOutcome changeOwnPassword(qint64 operatorId, const QString &user, const QString &oldPassword,
                                  const QString &newPassword, const QString &confirmation);

} // namespace admin

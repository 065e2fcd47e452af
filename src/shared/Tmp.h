#pragma once
// Operator passwords. The scrambled text of user name and password (with the
// two key bytes of the installation) is the input of a salted PBKDF2-SHA256
// hash, which is what czyb.password stores.

#include <QString>

namespace Tmp {
// XORs the low byte of every code unit with low and the high byte with high;
// its own inverse.
QString ScramblePassword(const QString &text, quint8 low, quint8 high);

// The stored form of user + password ("pbkdf2-sha256$iterations$salt$hash").
QString HashPassword(const QString &user, const QString &password);
// True when user + password match the stored form.
bool VerifyPassword(const QString &user, const QString &password, const QString &stored);
} // namespace Tmp

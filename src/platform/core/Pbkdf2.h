#pragma once
// PBKDF2 with HMAC-SHA-256 (RFC 8018), as QPasswordDigestor::deriveKeyPbkdf2
// gives it for Sha256: a login checks a password of many thousand
// iterations while the user waits, beside the reading of the reminder.
#include <QByteArray>

namespace jxc::crypto
{
// Empty when iterations or keyLength is below 1.
QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int keyLength);
} // namespace jxc::crypto

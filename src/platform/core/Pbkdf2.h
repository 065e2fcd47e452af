#pragma once
// PBKDF2 with HMAC-SHA-256 (RFC 8018), giving what
// QPasswordDigestor::deriveKeyPbkdf2 gives for Sha256, at a fraction of its
// time: each iteration starts from the key's inner and outer hash states,
// worked out once, instead of hashing the padded key again twice, and
// allocates nothing. A login checks a password of many thousand iterations
// while the user waits.
#include <QByteArray>

namespace jxc::crypto {
QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int keyLength);
} // namespace jxc::crypto

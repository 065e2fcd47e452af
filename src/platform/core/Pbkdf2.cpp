#include "platform/core/Pbkdf2.h"

// The block function of OpenSSL's SHA-256 (its hardware instructions where
// the processor has them) is all each iteration needs: the HMAC interface
// spends five times the hashing itself on every call, and that ran while
// the reminder was being read on the other cores.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include <algorithm>
#include <cstring>

namespace jxc::crypto
{

namespace
{
constexpr size_t kBlock = SHA256_CBLOCK;      // 64
constexpr size_t kDigest = SHA256_DIGEST_LENGTH; // 32

// The HMAC key's inner and outer states: SHA-256 with the padded key
// xored with 0x36 (0x5c) already taken in.
struct Pads {
    SHA256_CTX inner, outer;
};

Pads padsOf(const QByteArray &password)
{
    unsigned char key[kBlock] = {};
    if (size_t(password.size()) > kBlock)
        SHA256(reinterpret_cast<const unsigned char *>(password.constData()), size_t(password.size()), key);
    else if (!password.isEmpty())
        std::memcpy(key, password.constData(), size_t(password.size()));
    unsigned char in[kBlock], out[kBlock];
    for (size_t i = 0; i < kBlock; ++i) {
        in[i] = key[i] ^ 0x36;
        out[i] = key[i] ^ 0x5c;
    }
    Pads p;
    SHA256_Init(&p.inner);
    SHA256_Update(&p.inner, in, kBlock);
    SHA256_Init(&p.outer);
    SHA256_Update(&p.outer, out, kBlock);
    return p;
}

void digestOf(const SHA256_CTX &c, unsigned char *to)
{
    for (size_t i = 0; i < 8; ++i) {
        const unsigned v = c.h[i];
        to[4 * i] = static_cast<unsigned char>(v >> 24);
        to[4 * i + 1] = static_cast<unsigned char>(v >> 16);
        to[4 * i + 2] = static_cast<unsigned char>(v >> 8);
        to[4 * i + 3] = static_cast<unsigned char>(v);
    }
}
} // namespace

QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int keyLength)
{
    if (iterations < 1 || keyLength < 1)
        return {};
    const Pads pads = padsOf(password);
    QByteArray key(keyLength, Qt::Uninitialized);
    // Every later iteration hashes one digest after a block already taken
    // in: one block each for the inner and the outer hash, its padding and
    // its length (64 + 32 bytes, 768 bits) fixed.
    unsigned char block[kBlock] = {};
    block[kDigest] = 0x80;
    block[kBlock - 2] = 0x03;
    for (int done = 0, index = 1; done < keyLength; ++index) {
        const unsigned char count[4] = {static_cast<unsigned char>(index >> 24), static_cast<unsigned char>(index >> 16),
                                        static_cast<unsigned char>(index >> 8), static_cast<unsigned char>(index)};
        unsigned char u[kDigest], t[kDigest];
        SHA256_CTX c = pads.inner;
        SHA256_Update(&c, salt.constData(), size_t(salt.size()));
        SHA256_Update(&c, count, sizeof count);
        SHA256_Final(u, &c);
        c = pads.outer;
        SHA256_Update(&c, u, kDigest);
        SHA256_Final(u, &c);
        std::memcpy(t, u, kDigest);
        for (int i = 1; i < iterations; ++i) {
            std::memcpy(block, u, kDigest);
            c = pads.inner;
            SHA256_Transform(&c, block);
            digestOf(c, block);
            c = pads.outer;
            SHA256_Transform(&c, block);
            digestOf(c, u);
            for (size_t j = 0; j < kDigest; ++j)
                t[j] ^= u[j];
        }
        const int n = std::min(int(kDigest), keyLength - done);
        std::memcpy(key.data() + done, t, size_t(n));
        done += n;
    }
    return key;
}

} // namespace jxc::crypto

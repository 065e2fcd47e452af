#include "platform/core/Pbkdf2.h"

#include <QCryptographicHash>
#include <array>
#include <cstdint>
#include <cstring>

namespace jxc::crypto {
namespace {

using State = std::array<uint32_t, 8>;
constexpr State kInitial = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                            0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
constexpr uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr uint32_t rotr(uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

// One 64-byte block into the state.
void compress(State &h, const uint8_t *block)
{
    uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 | uint32_t(block[4 * i + 2]) << 8 |
               uint32_t(block[4 * i + 3]);
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
    for (int i = 0; i < 64; ++i) {
        const uint32_t t1 = k + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        k = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += k;
}

void putDigest(const State &h, uint8_t *out)
{
    for (int i = 0; i < 8; ++i) {
        out[4 * i] = uint8_t(h[size_t(i)] >> 24);
        out[4 * i + 1] = uint8_t(h[size_t(i)] >> 16);
        out[4 * i + 2] = uint8_t(h[size_t(i)] >> 8);
        out[4 * i + 3] = uint8_t(h[size_t(i)]);
    }
}

// The hash of `from` followed by a 32-byte message (a digest), the 64-byte
// key block already in `from`: one block, padded for 96 bytes in all.
void hashDigest(const State &from, const uint8_t *digest, uint8_t *out)
{
    uint8_t block[64] = {};
    std::memcpy(block, digest, 32);
    block[32] = 0x80;
    block[62] = 0x03; // 96 * 8 = 768 bits
    State h = from;
    compress(h, block);
    putDigest(h, out);
}

} // namespace

QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int keyLength)
{
    if (iterations < 1 || keyLength < 1)
        return {};
    // The key block: the password, or its hash when longer than a block.
    uint8_t key[64] = {};
    if (password.size() > 64) {
        const QByteArray h = QCryptographicHash::hash(password, QCryptographicHash::Sha256);
        std::memcpy(key, h.constData(), 32);
    } else {
        std::memcpy(key, password.constData(), size_t(password.size()));
    }
    State inner = kInitial, outer = kInitial;
    uint8_t pad[64];
    for (int i = 0; i < 64; ++i)
        pad[i] = key[i] ^ 0x36;
    compress(inner, pad);
    for (int i = 0; i < 64; ++i)
        pad[i] = key[i] ^ 0x5c;
    compress(outer, pad);

    QByteArray out;
    out.reserve(keyLength);
    for (uint32_t blockIndex = 1; out.size() < keyLength; ++blockIndex) {
        // U1 = HMAC(password, salt || INT(i)); the salt may be of any length,
        // so this one message is hashed the long way.
        QCryptographicHash first(QCryptographicHash::Sha256);
        QByteArray innerKey(64, Qt::Uninitialized);
        for (int i = 0; i < 64; ++i)
            innerKey[i] = char(key[i] ^ 0x36);
        first.addData(innerKey);
        first.addData(salt);
        const char index[4] = {char(blockIndex >> 24), char(blockIndex >> 16), char(blockIndex >> 8), char(blockIndex)};
        first.addData(QByteArrayView(index, 4));
        const QByteArray innerDigest = first.result();
        uint8_t u[32];
        hashDigest(outer, reinterpret_cast<const uint8_t *>(innerDigest.constData()), u);
        uint8_t t[32];
        std::memcpy(t, u, 32);
        for (int n = 1; n < iterations; ++n) {
            uint8_t mid[32];
            hashDigest(inner, u, mid);
            hashDigest(outer, mid, u);
            for (int i = 0; i < 32; ++i)
                t[i] ^= u[i];
        }
        out.append(reinterpret_cast<const char *>(t), std::min(32, keyLength - int(out.size())));
    }
    return out;
}

} // namespace jxc::crypto

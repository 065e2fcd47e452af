// Builds the table of initials for every GBK character outside the first
// level of GB2312 from the kMandarin readings of the Unihan database, read on
// standard input. Only characters that GBK can encode are kept. Output: a C++
// array of {code point, letter} sorted by code point.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <iostream>
#include <string>
#include <vector>

static std::string utf8(unsigned cp)
{
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | (cp >> 18));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

// The GBK code of a character, or 0 when GBK has none.
static unsigned gbkCode(iconv_t cd, unsigned cp)
{
    std::string in = utf8(cp);
    char out[8];
    char *ip = in.data();
    char *op = out;
    size_t il = in.size(), ol = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1))
        return 0;
    size_t n = size_t(op - out);
    if (n != 2)
        return 0;
    return (unsigned(static_cast<unsigned char>(out[0])) << 8) | static_cast<unsigned char>(out[1]);
}

// First letter of a pinyin reading written with tone marks (UTF-8).
static char initialOf(const std::string &reading)
{
    if (reading.empty())
        return 0;
    unsigned char c = static_cast<unsigned char>(reading[0]);
    if (c < 0x80)
        return char(std::toupper(c));
    // Accented vowels: decode the first UTF-8 character and map it.
    unsigned cp = 0;
    if ((c & 0xE0) == 0xC0 && reading.size() > 1)
        cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(reading[1]) & 0x3F);
    else if ((c & 0xF0) == 0xE0 && reading.size() > 2)
        cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(reading[1]) & 0x3F) << 6) |
             (static_cast<unsigned char>(reading[2]) & 0x3F);
    struct M {
        unsigned cp;
        char letter;
    } map[] = {{0xE0, 'A'},  {0xE1, 'A'},  {0x101, 'A'}, {0x1CE, 'A'}, {0xE8, 'E'},  {0xE9, 'E'},
               {0x113, 'E'}, {0x11B, 'E'}, {0xEA, 'E'},  {0x1EBF, 'E'}, {0x1EC1, 'E'}, {0xEC, 'I'},
               {0xED, 'I'},  {0x12B, 'I'}, {0x1D0, 'I'}, {0xF2, 'O'},  {0xF3, 'O'},  {0x14D, 'O'},
               {0x1D2, 'O'}, {0xF9, 'U'},  {0xFA, 'U'},  {0x16B, 'U'}, {0x1D4, 'U'}, {0xFC, 'V'},
               {0x1E3F, 'M'}, {0x144, 'N'}, {0x148, 'N'}, {0x1F9, 'N'}};
    for (const M &m : map)
        if (m.cp == cp)
            return m.letter;
    return 0;
}

int main()
{
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == iconv_t(-1)) {
        std::perror("iconv_open GBK");
        return 1;
    }
    std::vector<std::pair<unsigned, char>> rows;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.rfind("U+", 0) != 0)
            continue;
        size_t t1 = line.find('\t');
        if (t1 == std::string::npos)
            continue;
        size_t t2 = line.find('\t', t1 + 1);
        if (t2 == std::string::npos || line.compare(t1 + 1, t2 - t1 - 1, "kMandarin") != 0)
            continue;
        unsigned cp = unsigned(std::strtoul(line.c_str() + 2, nullptr, 16));
        if (cp > 0xFFFF)
            continue;
        std::string reading = line.substr(t2 + 1);
        reading = reading.substr(0, reading.find(' '));
        char letter = initialOf(reading);
        if (!letter)
            continue;
        unsigned code = gbkCode(cd, cp);
        if (!code)
            continue;
        // First level (both bytes A1 or above, B0A1 to D7F9) is found by the
        // boundary table; GBK's additions between its codes are not.
        if (code >= 0xB0A1 && code < 0xD7F9 && (code & 0xFF) >= 0xA1)
            continue;
        rows.emplace_back(cp, letter);
    }
    std::sort(rows.begin(), rows.end());
    std::printf("// Generated from the Unihan kMandarin readings. Do not edit.\n");
    std::printf("static const RareInitial kRareInitials[] = {\n");
    for (auto &r : rows)
        std::printf("    {0x%04X, '%c'},\n", r.first, r.second);
    std::printf("};\n");
    iconv_close(cd);
    return 0;
}

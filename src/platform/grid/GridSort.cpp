// Reading cell texts as numbers, and the order of a value sort.
#include "platform/grid/GridSort.h"

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cstdlib>

namespace ui
{

double parseGridNumber(const QString &text, bool *ok)
{
    if (ok)
        *ok = false;
    const QChar *p = text.constData();
    const QChar *end = p + text.size();
    while (p < end && p->isSpace())
        ++p;
    while (end > p && (end - 1)->isSpace())
        --end;
    char buf[80];
    int n = 0;
    if (p < end && (*p == u'-' || *p == u'+')) {
        buf[n++] = char(p->unicode());
        ++p;
    }
    int digits = 0;
    bool lastWasDigit = false;
    bool point = false;
    for (; p < end; ++p) {
        const char16_t ch = p->unicode();
        if (ch >= u'0' && ch <= u'9') {
            if (n >= int(sizeof buf) - 1)
                return 0;
            buf[n++] = char(ch);
            ++digits;
            lastWasDigit = true;
        } else if (ch == u',' && !point && lastWasDigit && p + 1 < end && p[1].isDigit()) {
            lastWasDigit = false; // thousands separator: skipped
        } else if (ch == u'.' && !point) {
            if (n >= int(sizeof buf) - 1)
                return 0;
            buf[n++] = '.';
            point = true;
            lastWasDigit = false;
        } else {
            return 0;
        }
    }
    if (digits == 0)
        return 0;
    buf[n] = 0;
    if (ok)
        *ok = true;
    return std::strtod(buf, nullptr);
}

std::vector<int> sortedRowOrder(const FlexGridModel &model, int col, Qt::SortOrder order)
{
    // Empty cells first, then numbers by value and dates by day, then other
    // text in the Chinese collation (by pinyin), each stable among equals. A
    // date is the one its cell keeps as its data: its text may be in a form
    // that does not sort as text ("2009/12/1" before "2009/3/5").
    struct Key {
        int kind;
        double number;
        int text; // index into textKeys
    };
    const int n = int(model.rows.size()) - 1;
    std::vector<Key> keys(n);
    std::vector<QCollatorSortKey> textKeys;
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setNumericMode(false);
    for (int i = 0; i < n; ++i) {
        const QString &t = model.cellText(i + 1, col);
        Key &k = keys[i];
        const QVariant data = model.cellData(i + 1, col);
        bool isNumber = false;
        const double v = parseGridNumber(t, &isNumber);
        if (data.typeId() == QMetaType::QDate && data.toDate().isValid() && !t.trimmed().isEmpty()) {
            k = {1, double(data.toDate().toJulianDay()), -1};
        } else if (isNumber) {
            k = {1, v, -1};
        } else if (t.trimmed().isEmpty()) {
            k = {0, 0, -1};
        } else {
            k = {2, 0, int(textKeys.size())};
            textKeys.push_back(collator.sortKey(t));
        }
    }
    auto less = [&](int a, int b) {
        const Key &x = keys[a];
        const Key &y = keys[b];
        if (x.kind != y.kind)
            return x.kind < y.kind;
        if (x.kind == 1)
            return x.number < y.number;
        if (x.kind == 2)
            return textKeys[x.text].compare(textKeys[y.text]) < 0;
        return false;
    };
    std::vector<int> idx(n);
    for (int i = 0; i < n; ++i)
        idx[i] = i;
    if (order == Qt::AscendingOrder)
        std::stable_sort(idx.begin(), idx.end(), less);
    else
        std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return less(b, a); });
    for (int &i : idx)
        ++i;
    return idx;
}

} // namespace ui

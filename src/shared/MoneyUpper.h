#pragma once
#include <QString>

namespace glmk {
// An amount of money written in Chinese capital numerals, as under the page
// subtotal of printed lists ("壹佰零壹元整"). Amounts with ten or more whole
// digits, or too small to write without an exponent, give "0".
QString MoneyToChineseUpper(double amount);
} // namespace glmk

// Ftoa.h - a number as text with a fixed number of decimals: the number text of result rows,
// requirement texts and rule messages.
//
// The rule: the value is read as the decimal it stands for, its first 12 significant digits, and
// that decimal is rounded half away from zero at the last decimal kept: 0.125 -> "0.13", 2.675 ->
// "2.68", -0.125 -> "-0.13". Twelve digits, not the 15 a double can carry, because a figure worked
// out by the model carries the noise of its sums in the last digits: 0.175 worked out as
// 0.17499999999999993 still reads 0.175 and prints "0.18", the same as a stored 0.175. This is the
// one rounding of every printed figure (check rows, report, review forms and tables), so one
// figure never reads 0.17 in one place and 0.18 in another. The text is in the C locale ('.' as
// decimal point, no grouping), has exactly the number of decimals asked for, and a value that
// rounds to zero is written without a sign. Infinite and NaN values are written as "%f" writes them
// ("inf", "-inf", "nan").
#pragma once

#include <string>

// The most decimals ftoa writes: a double carries 15 significant decimal digits, further decimals
// would only show binary noise (and the reading keeps 12 of them: further decimals are zeros). Fewer than 0 decimals write 0, more than this write this many.
inline constexpr int kFtoaMaxDecimals = 15;

// The value with exactly `decimals` decimals (bounded to 0..kFtoaMaxDecimals), by the rule above.
std::string ftoa(double value, int decimals);

// The text of a figure judged against a limit, with `decimals` decimals; when the figure failed and
// reads at those decimals as its limit does (0.5739 against 0.57 reads "0.57"), further decimals
// are written until the two texts differ ("0.574"), up to kFtoaMaxDecimals, so a failure never
// reads as a figure equal to its limit. A passing figure is written as ftoa writes it.
std::string ftoaAgainstLimit(double value, double limit, int decimals, bool failed);

// The text of a factor `value` of a product printed as "other × factor = product", where `other` is the
// other factor as printed (its value read back from its text) and `product` the product's text: the
// factor with `decimals` decimals, and as many more as make the printed factors multiply to the
// printed product at the product's decimals (Km = 1.4 × 0.2507 printed 0.351 reads "1.4×0.251", never
// "1.4×0.25", which is 0.35), up to kFtoaMaxDecimals; with `decimals` decimals when no decimals of
// this factor make that product.
std::string ftoaFactor(double value, int decimals, double other, const std::string& product);

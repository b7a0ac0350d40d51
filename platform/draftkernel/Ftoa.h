// Ftoa.h - a number as text with a fixed number of decimals: the number text of result rows,
// requirement texts and rule messages.
//
// The rule: the value is read as the decimal it stands for, its first 15 significant digits (every
// decimal of up to 15 significant digits reads back from a double as itself, so 2.675 is 2.675 here,
// not the 2.67499999... the binary value holds), and that decimal is rounded half away from zero at
// the last decimal kept: 0.125 -> "0.13", 2.675 -> "2.68", -0.125 -> "-0.13". This is the rounding
// CompareFloat applies when it compares at that many decimals, so a limit printed "K≤0.13" is the
// limit the comparison used. The text is in the C locale ('.' as decimal point, no grouping), has
// exactly the number of decimals asked for, and a value that rounds to zero is written without a
// sign. Infinite and NaN values are written as "%f" writes them ("inf", "-inf", "nan").
#pragma once

#include <string>

// The most decimals ftoa writes: a double carries 15 significant decimal digits, further decimals
// would only show binary noise. Fewer than 0 decimals write 0, more than this write this many.
inline constexpr int kFtoaMaxDecimals = 15;

// The value with exactly `decimals` decimals (bounded to 0..kFtoaMaxDecimals), by the rule above.
std::string ftoa(double value, int decimals);

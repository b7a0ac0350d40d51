// NumberText.h - numbers to and from text in the C locale, whatever the machine's locale.
#pragma once

#include <string>
#include <string_view>

// Strict parsing: the whole text, blanks around it allowed, must be one number. A leading '+' is
// accepted. Returns false and leaves `out` unchanged otherwise (also on overflow).
bool ParseDouble(std::string_view text, double& out);
bool ParseInt(std::string_view text, int& out);
bool ParseInt64(std::string_view text, long long& out);

// Lenient parsing as the C library's atof / atoi do: leading blanks skipped, the longest numeric
// prefix taken, 0 when there is none. Out-of-range integers saturate.
double AtofC(std::string_view text);
int AtoiC(std::string_view text);

// Fixed-point text with exactly `decimals` decimals ("%.*f"); -0 is written as 0.
std::string FormatFixed(double value, int decimals);
// The shortest "%g"-style text of up to `digits` significant digits ("%.*g").
std::string FormatGeneral(double value, int digits = 6);

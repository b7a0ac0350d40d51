// Ftoa.cpp - fixed-decimal number texts rounded half away from zero on the value's decimal reading.
#include "draftkernel/Ftoa.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <algorithm>
#include <cmath>

namespace {

// Significant decimal digits of a figure's decimal reading: those a worked-out figure keeps clear of
// the noise of its arithmetic (a double holds 15, DBL_DIG).
constexpr int kSignificant = 12;

// Adds one to a string of decimal digits; "999" becomes "1000".
void Increment(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

} // namespace

std::string ftoa(double value, int decimals) {
  const int n = std::clamp(decimals, 0, kFtoaMaxDecimals);
  if (!std::isfinite(value))
    return FormatFixed(value, n);
  // "d.dddddddddddddde+XX": the 15 significant digits D and the exponent X of |value|, which is
  // 0.D x 10^(X + 1).
  const std::string sci = StrFormat("%.*e", kSignificant - 1, std::fabs(value));
  const size_t e = sci.find('e');
  int exponent = 0;
  if (e == std::string::npos || e < 2 || !ParseInt(std::string_view(sci).substr(e + 1), exponent))
    return FormatFixed(value, n); // cannot happen with "%e"; keep a plain text rather than none
  const std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);

  // mantissa = |value| x 10^n rounded half away from zero, as digits: the first `keep` significant
  // digits, the next one deciding the rounding.
  const int keep = exponent + 1 + n;
  std::string mantissa;
  if (keep >= kSignificant) {
    mantissa = digits + std::string(static_cast<size_t>(keep - kSignificant), '0');
  } else if (keep >= 0) {
    mantissa = digits.substr(0, static_cast<size_t>(keep));
    if (digits[static_cast<size_t>(keep)] >= '5')
      Increment(mantissa);
  }
  mantissa.erase(0, std::min(mantissa.find_first_not_of('0'), mantissa.size()));
  const bool zero = mantissa.empty();
  if (mantissa.size() < static_cast<size_t>(n) + 1)
    mantissa.insert(0, static_cast<size_t>(n) + 1 - mantissa.size(), '0');

  std::string text;
  if (value < 0 && !zero)
    text = "-";
  text.append(mantissa, 0, mantissa.size() - static_cast<size_t>(n));
  if (n > 0) {
    text += '.';
    text.append(mantissa, mantissa.size() - static_cast<size_t>(n), std::string::npos);
  }
  return text;
}

std::string ftoaAgainstLimit(double value, double limit, int decimals, bool failed) {
  int n = std::clamp(decimals, 0, kFtoaMaxDecimals);
  std::string text = ftoa(value, n);
  if (!failed || !std::isfinite(value) || !std::isfinite(limit))
    return text;
  // Figures that differ only by binary noise have no decimal that tells them apart.
  if (std::fabs(value - limit) <= 1e-10 * std::max({1.0, std::fabs(value), std::fabs(limit)}))
    return text;
  while (n < kFtoaMaxDecimals && text == ftoa(limit, n))
    text = ftoa(value, ++n);
  return text;
}

std::string ftoaFactor(double value, int decimals, double other, const std::string& product) {
  const int first = std::clamp(decimals, 0, kFtoaMaxDecimals);
  const std::string plain = ftoa(value, first);
  if (!std::isfinite(value) || !std::isfinite(other))
    return plain;
  const size_t dot = product.find('.');
  const int productDecimals = dot == std::string::npos ? 0 : static_cast<int>(product.size() - dot - 1);
  for (int n = first; n <= kFtoaMaxDecimals; ++n) {
    const std::string text = ftoa(value, n);
    double printed = 0.0;
    if (ParseDouble(text, printed) && ftoa(printed * other, productDecimals) == product)
      return text;
  }
  return plain; // a product of other factors: no decimals of this one make it
}

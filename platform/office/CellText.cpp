// CellText.cpp - displayed texts of spreadsheet cells.
#include "office/CellText.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <cmath>

namespace office {
namespace {

std::string Grouped(const std::string& digits) {
  // digits: optional '-', integer part, optional fraction.
  size_t start = digits[0] == '-' ? 1 : 0;
  size_t dot = digits.find('.');
  if (dot == std::string::npos)
    dot = digits.size();
  std::string out = digits.substr(0, start);
  const std::string integer = digits.substr(start, dot - start);
  for (size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0)
      out += ',';
    out += integer[i];
  }
  return out + digits.substr(dot);
}

std::string Trimmed(std::string s) {
  if (s.find('.') == std::string::npos || s.find('E') != std::string::npos)
    return s;
  while (!s.empty() && s.back() == '0')
    s.pop_back();
  if (!s.empty() && s.back() == '.')
    s.pop_back();
  return s;
}

// Rounds half away from zero at `decimals`, on the value's 15 significant digits, as the
// spreadsheet shows numbers (2.5 -> 3, 1.005 -> 1.01), not as printf rounds binary halves.
double RoundShown(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  double scaled = 0;
  if (!ParseDouble(StrFormat("%.15g", std::fabs(v) * scale), scaled))
    return v;
  return std::copysign(std::round(scaled) / scale, v);
}

} // namespace

std::string GeneralNumber(double v) {
  if (!std::isfinite(v))
    return "#NUM!";
  if (v == 0)
    return "0";
  const double a = std::fabs(v);
  if (a >= 1e-9 && a < 1e11) {
    // As many decimals as fit in 11 characters, then trailing zeros dropped.
    const int intDigits = a >= 1 ? static_cast<int>(std::floor(std::log10(a))) + 1 : 1;
    const int room = 10 - intDigits - (v < 0 ? 1 : 0);
    std::string s = FormatFixed(v, std::max(0, room));
    s = Trimmed(s);
    if (s != "0" && s != "-0")
      return s;
  }
  std::string s = StrFormat("%.5E", v);
  // "1.23457E+011" style exponents are written with two digits.
  const size_t e = s.find('E');
  std::string mant = Trimmed(s.substr(0, e));
  int exp = std::atoi(s.c_str() + e + 1);
  return mant + StrFormat("E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
}

std::string DisplayText(const CellValue& value, const std::string& format) {
  switch (value.kind) {
  case CellValue::Empty: return {};
  case CellValue::Text: return value.text;
  case CellValue::Bool: return value.number != 0 ? "TRUE" : "FALSE";
  case CellValue::Number: break;
  }
  const double v = value.number;
  if (format == "@" || format.empty() || format == "General" || format == "G/通用格式")
    return GeneralNumber(v);
  std::string f = format;
  bool percent = false;
  if (!f.empty() && f.back() == '%') {
    percent = true;
    f.pop_back();
  }
  bool group = false;
  if (f.compare(0, 5, "#,##0") == 0) {
    group = true;
    f = f.substr(4); // "0..." remains
  }
  const size_t ePos = f.find("E+");
  if (ePos != std::string::npos && f.compare(0, 1, "0") == 0) {
    const size_t dot = f.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(ePos - dot - 1);
    std::string s = StrFormat("%.*E", decimals, v);
    const size_t e = s.find('E');
    const int exp = std::atoi(s.c_str() + e + 1);
    return s.substr(0, e) + StrFormat("E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
  }
  if (f.empty() || f[0] != '0')
    return GeneralNumber(v);
  int decimals = 0;
  const size_t dot = f.find('.');
  if (dot != std::string::npos) {
    for (size_t i = dot + 1; i < f.size() && f[i] == '0'; ++i)
      ++decimals;
    if (dot + 1 + decimals != f.size())
      return GeneralNumber(v);
  } else if (f.find_first_not_of('0') != std::string::npos) {
    return GeneralNumber(v);
  }
  std::string s = FormatFixed(RoundShown(percent ? v * 100 : v, decimals), decimals);
  if (group)
    s = Grouped(s);
  return percent ? s + "%" : s;
}

} // namespace office

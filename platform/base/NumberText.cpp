// NumberText.cpp - locale-independent number parsing and formatting.
#include "base/NumberText.h"

#include "base/CLocale.h"
#include "base/StrFormat.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Reads numbers from text in three ways and formats them back. The strict readers share
// ParseWhole, which wants the whole stripped text to be one number; the field readers build on
// them and turn a refusal into a line naming the field. The prefix readers go through strtod_l and
// strtof_l with the C locale handle, while AtofC and AtoiC cut out a decimal prefix first and hand
// it to from_chars. FieldNumberReader keeps state of its own: the refusals gathered over its
// calls.
std::string_view Strip(std::string_view s) {
  auto sp = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!s.empty() && sp(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && sp(s.back()))
    s.remove_suffix(1);
  return s;
}

// T picks the from_chars overload. For a double, "inf" and "nan" pass here, so callers that need a
// finite value must test for it.
template <class T> bool ParseWhole(std::string_view text, T& out) {
  std::string_view s = Strip(text);
  // One sign: a '+' may stand where from_chars takes only a '-', never before it ("+-1").
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-')
      return false;
  }
  if (s.empty() || s.front() == '+' || s.front() == ' ')
    return false;
  T v{};
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // Both tests are needed: "1.5" read as an int stops at the '.' without an error, and the end
  // pointer shows that text is left. `out` is assigned after them, so a failed read leaves it as
  // it was.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size())
    return false;
  out = v;
  return true;
}

// Length of the longest numeric prefix of `s` that strtod-like parsing accepts (decimal only).
size_t NumericPrefix(std::string_view s, bool allowFraction) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-'))
    ++i;
  size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9')
    ++i, ++digits;
  if (allowFraction && i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
      ++i, ++digits;
  }
  // A sign or a '.' alone is no number; "5." and ".5" hold a digit and pass.
  if (digits == 0)
    return 0;
  if (allowFraction && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-'))
      ++j;
    size_t ed = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9')
      ++j, ++ed;
    // An exponent counts only with digits after it: "2e+" gives length 1, "2e+3" length 4.
    if (ed)
      i = j;
  }
  return i;
}

} // namespace

bool ParseDouble(std::string_view text, double& out) { return ParseWhole(text, out); }

std::optional<double> ParseFiniteDouble(std::string_view text) {
  double v = 0.0;
  if (!ParseWhole(text, v) || !std::isfinite(v))
    return std::nullopt;
  return v;
}
bool ParseInt(std::string_view text, int& out) { return ParseWhole(text, out); }
bool ParseInt64(std::string_view text, long long& out) { return ParseWhole(text, out); }

const char* FiniteNumberRefusal(std::string_view text) {
  if (ParseFiniteDouble(text))
    return nullptr;
  double v = 0.0;
  if (ParseDouble(text, v))
    return "不是有限数值"; // "nan", "inf"
  // The text is read again as a prefix to find the reason: "abc" has length 0, "1e400" is out of
  // range, and "1,5" gives 1 with length 1, which leaves trailing characters.
  const NumberPrefix<double> prefix = ScanDouble(text);
  if (prefix.length == 0)
    return "不是数值";
  if (prefix.outOfRange || !std::isfinite(prefix.value))
    return "不是有限数值";
  return "数值后有多余字符";
}

bool ParseWholeInt(std::string_view text, int& out, std::string* reason) {
  if (ParseInt(text, out))
    return true;
  if (reason) {
    // Null here means the text is a finite number, such as "1.5", and fails just for being no int.
    const char* why = FiniteNumberRefusal(text);
    *reason = why ? why : "不是整数";
  }
  return false;
}

std::string FieldRefusal(std::string_view field, std::string_view text, std::string_view why) {
  // A grid column's header names the field on one line: its line breaks and the blanks after them
  // dropped ("密度\n(kg/m3)" is "密度(kg/m3)").
  std::string line;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\n') {
      line += field[i];
      continue;
    }
    while (i + 1 < field.size() && field[i + 1] == ' ')
      ++i;
  }
  line += "“";
  line += text;
  line += "”";
  line += why;
  return line;
}

std::optional<double> ReadFieldNumber(std::string_view field, std::string_view text, std::string* refusal) {
  if (const std::optional<double> v = ParseFiniteDouble(text))
    return v;
  if (refusal)
    *refusal = FieldRefusal(field, text, FiniteNumberRefusal(text));
  return std::nullopt;
}

std::optional<int> ReadFieldInt(std::string_view field, std::string_view text, std::string* refusal) {
  int n = 0;
  std::string why;
  if (ParseWholeInt(text, n, &why))
    return n;
  if (refusal)
    *refusal = FieldRefusal(field, text, why);
  return std::nullopt;
}

namespace {
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }
} // namespace

std::optional<double> ReadFieldNumberOrBlank(std::string_view field, std::string_view text, double whenBlank,
                                             std::string* refusal) {
  return IsBlank(text) ? std::optional<double>(whenBlank) : ReadFieldNumber(field, text, refusal);
}

std::optional<int> ReadFieldIntOrBlank(std::string_view field, std::string_view text, int whenBlank,
                                       std::string* refusal) {
  return IsBlank(text) ? std::optional<int>(whenBlank) : ReadFieldInt(field, text, refusal);
}

double FieldNumberReader::Number(std::string_view field, std::string_view text) {
  std::string refusal;
  if (const std::optional<double> v = ReadFieldNumber(field, text, &refusal))
    return *v;
  m_refusals.push_back(std::move(refusal));
  return std::numeric_limits<double>::quiet_NaN();
}

std::string FieldNumberReader::Joined(std::string_view separator) const {
  std::string out;
  for (const std::string& r : m_refusals) {
    // A refusal line holds at least FieldRefusal's quotation marks, so an empty `out` means the
    // first line.
    if (!out.empty())
      out += separator;
    out += r;
  }
  return out;
}

NumberPrefix<double> ScanDouble(std::string_view text) {
  const std::string s(text); // strtod reads up to a terminating NUL
  char* end = nullptr;
  // strtod_l sets errno on a range error but does not clear it on success; an old ERANGE would be
  // taken for this text's.
  errno = 0;
  const double v = strtod_l(s.c_str(), &end, CLocaleHandle());
  const bool range = errno == ERANGE;
  return {v, static_cast<std::size_t>(end - s.c_str()), range};
}

NumberPrefix<float> ScanFloat(std::string_view text) {
  const std::string s(text);
  char* end = nullptr;
  errno = 0;
  // Read as a float directly, so the range is float's: "1e39" is out of range here but not in
  // ScanDouble.
  const float v = strtof_l(s.c_str(), &end, CLocaleHandle());
  const bool range = errno == ERANGE;
  return {v, static_cast<std::size_t>(end - s.c_str()), range};
}

double AtofC(std::string_view text) {
  std::string_view s = text;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
    s.remove_prefix(1);
  // The prefix is decimal, so "0x10" and "inf" both read as 0, unlike in ScanDouble.
  const size_t n = NumericPrefix(s, true);
  if (n == 0)
    return 0.0;
  std::string_view num = s.substr(0, n);
  if (num.front() == '+')
    num.remove_prefix(1);
  double v = 0.0;
  std::from_chars(num.data(), num.data() + num.size(), v);
  return v;
}

int AtoiC(std::string_view text) {
  std::string_view s = text;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
    s.remove_prefix(1);
  const size_t n = NumericPrefix(s, false);
  if (n == 0)
    return 0;
  std::string_view num = s.substr(0, n);
  const bool neg = num.front() == '-';
  if (num.front() == '+' || num.front() == '-')
    num.remove_prefix(1);
  long long v = 0;
  const auto r = std::from_chars(num.data(), num.data() + num.size(), v);
  // Digits beyond long long leave v at 0, hence the error test. The sign is already off:
  // "-2147483648" gives v = 2147483648, above INT_MAX, and the saturated INT_MIN is its exact
  // value.
  if (r.ec == std::errc::result_out_of_range || v > INT_MAX)
    return neg ? INT_MIN : INT_MAX;
  return static_cast<int>(neg ? -v : v);
}

std::string FormatFixed(double value, int decimals) {
  // -0.004 with 2 decimals prints as "-0.00" and comes back as "0.00"; -0.01 has a nonzero digit
  // and keeps its sign.
  std::string s = StrFormat("%.*f", decimals, value);
  // "-0.00" reads as a sign fault in reports; a rounded zero is written unsigned.
  if (!s.empty() && s[0] == '-' && s.find_first_of("123456789") == std::string::npos)
    s.erase(0, 1);
  return s;
}

std::string FormatGeneral(double value, int digits) { return StrFormat("%.*g", digits, value); }

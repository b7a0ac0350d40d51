// DValidateValue.cpp - numbers typed by the user and ranges in interval notation.
#include "DValidateValue.h"

#include "CEditExchange.h"

#include "base/StrFormat.h"
#include "base/Text.h"
#include "ui/MessageBoxService.h"

#include <algorithm>
#include <cstdlib>
#include <locale.h>

namespace {

// The C library's decimal conversion in the C locale, whatever the program's locale is.
double StrtodC(const char* text, char** end) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(text, end, c);
}

const char* SkipBlanks(const char* p) {
  while (*p == ' ' || *p == '\t')
    ++p;
  return p;
}

// The later of two positions found by rfind; npos when neither was found.
size_t Later(size_t a, size_t b) {
  if (a == std::string::npos)
    return b;
  if (b == std::string::npos)
    return a;
  return std::max(a, b);
}

// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, size_t count) {
  size_t i = 0;
  for (size_t n = 0; i < text.size() && n < count; ++n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
      ++i;
  }
  return text.substr(0, i);
}

constexpr size_t kMaxEditCharacters = 31;
constexpr int kExchangeDigits = 15;
const char* const kPromptEnterNumber = "Please enter a number.";

} // namespace

bool DValidateValue::IsNumber(const std::string& text, double& value) {
  const char* start = SkipBlanks(text.c_str());
  char* end = nullptr;
  value = StrtodC(start, &end);
  if (value == 0.0 && *start != '0')
    return false;
  return *SkipBlanks(end) == '\0';
}

bool DValidateValue::Validate(double value, const std::string& range, std::string& message) {
  message.clear();
  constexpr size_t npos = std::string::npos;
  const size_t open = Later(range.rfind('('), range.rfind('['));
  const size_t comma = range.rfind(',');
  const size_t close = Later(range.rfind(')'), range.rfind(']'));
  if (open == npos || comma == npos || comma < open || close == npos || close < comma)
    return true;

  const std::string lowText = Trim(std::string_view(range).substr(open + 1, comma - open - 1));
  const std::string highText = Trim(std::string_view(range).substr(comma + 1, close - comma - 1));
  const bool hasLow = !(lowText == "-~" || EqualsNoCase(lowText, "-inf"));
  const bool hasHigh = !(highText == "~" || EqualsNoCase(highText, "inf"));
  const bool lowIncluded = range[open] == '[';
  const bool highIncluded = range[close] == ']';
  const double low = hasLow ? StrtodC(lowText.c_str(), nullptr) : 0.0;
  const double high = hasHigh ? StrtodC(highText.c_str(), nullptr) : 0.0;
  std::string name = range.substr(0, open);
  if (name.empty())
    name = "Value ";

  const bool aboveLow = value > low || (lowIncluded && value == low);
  const bool belowHigh = value < high || (highIncluded && value == high);
  if (hasLow && hasHigh) {
    if (aboveLow && belowHigh)
      return true;
    message = name + "is out of range. The valid value range is " + range.substr(open, close - open + 1) + ".";
    return false;
  }
  if (hasLow) {
    if (aboveLow)
      return true;
    message = name + "is out of range. The value should be greater than " + (lowIncluded ? "or equal to " : "") +
              lowText;
    return false;
  }
  if (hasHigh) {
    if (belowHigh)
      return true;
    message = name + "is out of range. The value should be less than " + (highIncluded ? "or equal to " : "") +
              highText;
    return false;
  }
  return true;
}

bool DValidateValue::Validate(double value, const std::string& range, bool show) {
  std::string message;
  const bool allowed = Validate(value, range, message);
  if (!allowed && show)
    AfxMessageBox(message, MB_OK);
  return allowed;
}

bool DDV_RangeDouble(CEditExchange& dx, int controlId, double& value, const char* range) {
  const bool saving = dx.IsSaving();
  if (saving) {
    const std::string text = FirstCharacters(dx.GetControlText(controlId), kMaxEditCharacters);
    double read = 0.0;
    if (!DValidateValue::IsNumber(text, read) && dx.IsControlUsable(controlId)) {
      AfxMessageBox(kPromptEnterNumber, MB_OK | MB_ICONEXCLAMATION, kPromptEnterNumberId);
      dx.Fail(controlId);
      return false;
    }
    value = read;
  } else {
    dx.SetControlText(controlId, StrFormat("%.*g", kExchangeDigits, value));
  }
  if (!range)
    return true;
  std::string message;
  if (!DValidateValue::Validate(value, range, message) && saving && dx.IsControlUsable(controlId)) {
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    dx.Fail(controlId);
    return false;
  }
  return true;
}

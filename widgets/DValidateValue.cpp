// DValidateValue.cpp - numbers typed by the user and ranges in interval notation.
#include "DValidateValue.h"

#include "CEditExchange.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "ui/MessageBoxService.h"

#include <algorithm>

namespace {

// Position of the first character at or after `from` that is no blank or tab.
size_t SkipBlanks(const std::string& text, size_t from) {
  while (from < text.size() && (text[from] == ' ' || text[from] == '\t'))
    ++from;
  return from;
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
const char* const kPromptEnterNumber = "请输入数字。";

} // namespace

bool DValidateValue::IsNumber(const std::string& text, double& value) {
  // The C library's conversion in the C locale, whatever the program's locale is.
  const size_t start = SkipBlanks(text, 0);
  const NumberPrefix<double> n = ScanDouble(std::string_view(text).substr(start));
  value = n.value;
  if (value == 0.0 && (start == text.size() || text[start] != '0'))
    return false;
  return SkipBlanks(text, start + n.length) == text.size();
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
  const double low = hasLow ? ScanDouble(lowText).value : 0.0;
  const double high = hasHigh ? ScanDouble(highText).value : 0.0;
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

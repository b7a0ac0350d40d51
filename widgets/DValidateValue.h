// DValidateValue.h - numbers typed by the user, and their test against ranges in interval notation.
//
// A range text is an optional value name followed by an interval: "Width (0, 100]" or
// "[-inf, 50)". "(" and ")" exclude a bound, "[" and "]" include it; "-~" or "-inf" (any letter
// case) as the lower bound and "~" or "inf" as the upper bound mean no limit on that side. A text
// that is not of that form sets no limit. Messages are in English and name the value.
#pragma once

#include <string>

class CEditExchange;

class DValidateValue {
public:
  virtual ~DValidateValue() = default;

  // True when the whole text, blanks and tabs around it allowed, is one number (C locale), stored
  // in `value`. A text that reads as zero but does not start with the digit 0 (".0", "-0", "abc")
  // is refused.
  static bool IsNumber(const std::string& text, double& value);

  // True when the value lies in the range; otherwise false with the message (emptied first).
  static bool Validate(double value, const std::string& range, std::string& message);
  // The same; a value out of range is shown in a message box with an OK button when `show` is set.
  static bool Validate(double value, const std::string& range, bool show);
};

// The data exchange of a double through an edit control, checked against `range` (null: none).
// Saving reads the control's text (at most 31 characters); a text that is no number, in a control
// the user can use, is answered with a prompt asking for a number and fails the exchange. Loading
// writes the value with 15 significant digits. Then, when saving into a usable control, a value out
// of range is shown (exclamation icon) and fails the exchange. Returns false when it failed.
bool DDV_RangeDouble(CEditExchange& dx, int controlId, double& value, const char* range);

// The help id of the prompt asking for a number, as the message service records it.
constexpr unsigned kPromptEnterNumberId = 0xF111;

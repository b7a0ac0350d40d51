// CNumEdit.h - an edit of a decimal number: an optional sign, digits and at most one decimal
// point ("-12.5", ".5", "30."). A keystroke that would make the text something no number starts
// with is refused (the text stays as it was), and so is typed text that is no number; pasting or
// SetWindowText by code is not checked, so GetNumber tells whether the text is a number.
#pragma once

#include "ui/CEdit.h"

#include <string_view>

class CNumEdit : public CEdit {
public:
  CNumEdit() = default;
  ~CNumEdit() override = default;

  // Shows the value with `decimals` decimals (0 to 15).
  void SetNumber(double value, int decimals = 2);
  // The text as a number; false, `value` unchanged, when it is empty or no number.
  bool GetNumber(double& value) const;

  // True when the text is a number ("-1.5", "2.", ".5").
  static bool IsNumberText(std::string_view text);
  // True when the text could still become a number by typing on ("", "-", ".", "-.", or a number).
  static bool IsNumberStart(std::string_view text);

  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  // "type TEXT" is refused with a message unless TEXT is a number.
  bool DoUserAction(const CUiAction& action, std::string& error) override;
};

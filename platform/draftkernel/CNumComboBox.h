// CNumComboBox.h - a combo box of whole numbers: its list holds the decimal texts of a range, and
// its text counts as a number only when it is decimal digits alone within that range.
#pragma once

#include "ui/CComboBox.h"

class CNumComboBox : public CComboBox {
public:
  explicit CNumComboBox(bool dropDown = true) : CComboBox(dropDown, false) {}

  // Fills the list with the decimal texts from `min` to `max` and selects `value` (none when it is
  // outside the range).
  void Fill(int min, int max, int value);
  int GetMin() const { return m_min; }
  int GetMax() const { return m_max; }
  // The text, without blanks around it, as a number: false when it is empty, holds anything but
  // decimal digits or lies outside the range.
  bool GetNumber(int& value) const;
  // Selects the list entry of `value`, or shows it as text when the list has none.
  void SetNumber(int value);

private:
  int m_min = 0;
  int m_max = -1;
};

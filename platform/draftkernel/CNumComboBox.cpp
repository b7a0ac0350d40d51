// CNumComboBox.cpp - the combo box of whole numbers.
#include "draftkernel/CNumComboBox.h"

#include "base/Text.h"

#include <string>

void CNumComboBox::Fill(int min, int max, int value) {
  ResetContent();
  m_min = min;
  m_max = max;
  for (int v = min; v <= max; ++v)
    AddString(std::to_string(v));
  SetCurSel(value >= min && value <= max ? value - min : -1);
}

bool CNumComboBox::GetNumber(int& value) const {
  const std::string text = Trim(GetText());
  if (text.empty() || text.size() > 9)
    return false;
  for (char c : text)
    if (c < '0' || c > '9')
      return false;
  const int v = std::stoi(text);
  if (v < m_min || v > m_max)
    return false;
  value = v;
  return true;
}

void CNumComboBox::SetNumber(int value) {
  if (value >= m_min && value <= m_max && value - m_min < GetCount())
    SetCurSel(value - m_min);
  else
    SetWindowText(std::to_string(value));
}

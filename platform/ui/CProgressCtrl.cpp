// CProgressCtrl.cpp - range and position of a progress bar.
#include "ui/CProgressCtrl.h"

#include <algorithm>

void CProgressCtrl::SetRange(int lower, int upper) {
  m_lower = lower;
  m_upper = std::max(lower, upper);
  m_pos = std::clamp(m_pos, m_lower, m_upper);
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
  lower = m_lower;
  upper = m_upper;
}

int CProgressCtrl::SetPos(int pos) {
  const int old = m_pos;
  m_pos = std::clamp(pos, m_lower, m_upper);
  return old;
}

int CProgressCtrl::SetStep(int step) {
  const int old = m_step;
  m_step = step;
  return old;
}

int CProgressCtrl::StepIt() {
  const int old = m_pos;
  long long next = static_cast<long long>(m_pos) + m_step;
  if (next > m_upper)
    next = m_lower + (next - m_upper);
  m_pos = static_cast<int>(std::clamp<long long>(next, m_lower, m_upper));
  return old;
}

std::string CProgressCtrl::Describe() const {
  return "progress " + std::to_string(GetDlgCtrlID()) + " " + std::to_string(m_pos) + " of [" + std::to_string(m_lower) +
         "," + std::to_string(m_upper) + "]";
}

// CProgressCtrl.h - a progress bar: range, position and step.
#pragma once

#include "ui/CWnd.h"

class CProgressCtrl : public CWnd {
public:
  void SetRange(int lower, int upper);
  void SetRange32(int lower, int upper) { SetRange(lower, upper); }
  void GetRange(int& lower, int& upper) const;
  // Each returns the previous position; the position stays inside the range.
  int SetPos(int pos);
  int GetPos() const { return m_pos; }
  int OffsetPos(int delta) { return SetPos(m_pos + delta); }
  int SetStep(int step);
  // Advances by the step; past the upper end it starts again at the lower end, as the bar does.
  int StepIt();

  std::string Describe() const override;

private:
  int m_lower = 0, m_upper = 100, m_pos = 0, m_step = 10;
};

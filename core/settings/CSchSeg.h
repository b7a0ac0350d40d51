// CSchSeg.h - a run of hours of a day schedule that share one value.
//
// Hours are 0 to 23; a run may cross midnight (start after end) where a caller builds one so.
#pragma once

class CSchSeg {
public:
  CSchSeg() = default;
  CSchSeg(int start, int end, double value) : m_iStart(start), m_iEnd(end), m_dValue(value) {}

  // Hours of the run: end - start + 1.
  int Used() const { return m_iEnd - m_iStart + 1; }
  // Hours of the run up to and including `hour`: hour - start + 1.
  int Used(int hour) const { return hour - m_iStart + 1; }
  // The same, 0 when `hour` lies before the run.
  int Get(int hour) const;
  // Hours of the run, a run that crosses midnight (start after end) counted through it.
  int Dif() const;

  int m_iStart = 0;
  int m_iEnd = 23;
  double m_dValue = 0;
};

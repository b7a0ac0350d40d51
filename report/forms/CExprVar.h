// CExprVar.h - one variable of a form expression: an integer, a real or a text.
#pragma once

#include <string>

class CExprVar {
public:
  enum Kind { kInteger = 0, kReal = 1, kText = 2 };

  // The value as a number: the integer, the real, or the text read whole as a number (NaN for a text
  // that is no finite number); any other kind reads as 0.
  double GetValue() const;

  int m_nKind = kReal;
  std::string m_strName;
  std::string m_strText;
  double m_dReal = 0.0;
  int m_nInteger = 0;
};

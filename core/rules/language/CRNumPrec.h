// CRNumPrec.h - the number of decimals with which a rule-language number is compared and printed.
#pragma once

#include "draftkernel/Ftoa.h"

#include <algorithm>

// Comparisons of rule-language numbers round to at most this many decimals, the most a number text
// shows (ftoa); a rule file's PREC beyond it would make the rounding scale overflow (CompareFloat
// scales by 10^(decimals + 3)) and every comparison unequal. Negative precisions count as 0.
inline constexpr int kMaxRulePrecision = kFtoaMaxDecimals;

// The precision a comparison or a text of the rule language uses for a declared precision.
inline int ClampRulePrecision(int precision) { return std::clamp(precision, 0, kMaxRulePrecision); }

class CRNumPrec {
public:
  static constexpr int kDefaultPrecision = 6;

  CRNumPrec() = default;
  explicit CRNumPrec(int precision) : m_nPrec(precision) {}

  int GetPrecision() const { return m_nPrec; }
  void SetPrecision(int precision) { m_nPrec = precision; }

protected:
  int m_nPrec = kDefaultPrecision; // decimals, as the rule file declares them
};

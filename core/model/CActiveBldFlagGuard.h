// CActiveBldFlagGuard.h - the summer shading coefficients of a passive building under the
// active-building enclosure series, taken with the standard's summer bit on for one computation.
#pragma once

class TWorkSet;

// When the standard shows the active-building enclosure series, the working set (may be null) is a
// passive building (active-building flag 0) and the standard's other-flag bit 0x10 is off, the
// guard sets the bit for its lifetime and clears it again when it ends; otherwise it does nothing.
class CActiveBldFlagGuard {
public:
  explicit CActiveBldFlagGuard(const TWorkSet* ws);
  ~CActiveBldFlagGuard();
  CActiveBldFlagGuard(const CActiveBldFlagGuard&) = delete;
  CActiveBldFlagGuard& operator=(const CActiveBldFlagGuard&) = delete;

  // The standard's other-flag bit the guard sets.
  static constexpr int kSummerBit = 0x10;
  bool IsActive() const { return m_bSet; }

private:
  bool m_bSet = false;
};

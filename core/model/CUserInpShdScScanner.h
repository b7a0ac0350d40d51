// CUserInpShdScScanner.h - the visitor that folds each window's user-entered shading coefficient
// into the window's construction (SEBuilding::ConvertUserInpShdSc).
//
// At a window with user-entered shading: the window's applied construction of its working set's
// library gives U and SC; the library's window construction of that U and SC × coefficient (in the
// window's group, made when missing) becomes the window's construction and the shading is dropped.
// The coefficient is the season's: 1 summer, 2 winter, any other the mean of both. Under a standard
// that forbids counting user shading twice a window with differing seasonal coefficients is left.
// A window without working set or whose construction the library lacks keeps its shading and is
// listed as skipped; the walk goes on with the next window.
#pragma once

#include "model/CBldgScanner.h"

#include <string>
#include <vector>

class CUserInpShdScScanner : public CBldgScanner {
public:
  // A window left unconverted: its label and the construction id it applies.
  struct Skipped {
    std::string label;
    int structId = 0;
  };

  explicit CUserInpShdScScanner(int season) : m_iSeason(season) {}
  ~CUserInpShdScScanner() override = default;

  R OnWindowBegin(SEWindow& w) override;

  int GetSeason() const { return m_iSeason; }
  const std::vector<Skipped>& GetSkipped() const { return m_skipped; }
  // How many windows took a folded construction.
  int GetConverted() const { return m_iConverted; }

private:
  int m_iSeason;
  std::vector<Skipped> m_skipped;
  int m_iConverted = 0;
};

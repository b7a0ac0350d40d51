// CSetEnclosureKScanner.h - the visitor that gives every element of one kind a library construction
// of target thermal values (the reference building's envelope).
//
// The caller builds one for an element kind and an optional usage filter, sets the target values
// and the filters, and walks the building. Every element that passes gets the id of a construction
// of its group found or made in the working set's library (K and D and absorptance, or R and D in R
// mode; windows K and SC; doors K); windows also get the external shading type of the target
// seasonal shading coefficients. A value below 0 (-1) keeps the element's own.
#pragma once

#include "model/CBldgScanner.h"
#include "model/SEEnclosure.h"

#include <string>

class SESpace;
class SEWindow;
class TWorkSet;

class CSetEnclosureKScanner : public CBldgScanner {
public:
  // One set of target values; -1 is unset.
  struct SValues {
    double k = -1.0;       // W/(m²·K)
    double r = -1.0;       // m²·K/W; from 0.01 on the construction is fitted by R and D
    double d = -1.0;       // thermal inertia index
    double sc = -1.0;      // shading coefficient of the construction
    double summer = -1.0;  // summer shading coefficient of the window's device
    double winter = -1.0;  // winter shading coefficient of the window's device
    double rou = -1.0;     // outer surface absorptance
  };
  static constexpr int kNoStoreyLimit = -999;

  // The usage filter: comma-separated usages of the element's one space that take the first value
  // set ("!" in front: that do not), in brackets or not; full-width "！（），" read as their
  // plain forms, white space round it is dropped. Empty: every element takes the first set.
  explicit CSetEnclosureKScanner(SEEnclosure::EnclosureType kind, const std::string& usageFilter = {});

  // Elements whose usage passes the filter (and all elements between two spaces) take these.
  SValues m_first;
  // Elements whose usage fails the filter take K, R and the two seasonal coefficients from these;
  // D, SC and absorptance always come from the first set.
  SValues m_second;
  // -1 any orientation (Vesk::OrientType).
  int m_iOrient = -1;
  // Only elements with a heated space on exactly one side.
  bool m_bHeatedBoundaryOnly = false;
  // Storey indexes (of the left space, else the right one) above / below which elements are left;
  // kNoStoreyLimit for none.
  int m_iTopStorey = kNoStoreyLimit;
  int m_iBottomStorey = kNoStoreyLimit;

  const std::string& GetUsageFilter() const { return m_sUsageFilter; }

  R OnEnclosureBegin(SEEnclosure& e) override;

  // Whether the element is one this scanner changes, from its current kind and orientation.
  bool IsTarget(SEEnclosure& e) const;
  // The value set the usage filter gives the element.
  const SValues& PickValues(const SEEnclosure& e) const;

  // Exactly one side a heated space (a missing space is not heated).
  static bool OneSideHeated(const SESpace* left, const SESpace* right);
  // Gives a window the working set's external shading type of the target summer and winter
  // coefficients, each divided by the construction's SC `sc` when that is above 0 (a negative
  // target keeps the window's coefficient of that season); both targets at or below 0 leave the
  // window as it is. The type is found or added to the working set's list; without one the
  // window's device is removed.
  static void SetTargetShading(SEWindow& w, TWorkSet& ws, double summer, double winter, double sc);

private:
  SEEnclosure::EnclosureType m_kind;
  int m_iCurKind = 1;
  int m_iCurOrient = -1;
  std::string m_sUsageFilter;
};

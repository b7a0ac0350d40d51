// SEBuildingAttrib.cpp - the building's attribute queries: the dispatcher, its cache and the
// visitors its key table walks.
#include "model/SEBuilding.h"

#include "model/BalcPerformKeys.h"
#include "model/CBldgScanner.h"
#include "model/SEStoreyPopulate.h"
#include "model/SESpace.h"
#include "model/SEWindow.h"

#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "records/SEExtShading.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Start value of a depth minimum (model length units); a minimum still above kNoDepth saw nothing.
constexpr double kDepthStart = 99999.9;
constexpr double kNoDepth = 99999.0;
// A depth maximum above this saw a balcony.
constexpr double kAnyDepth = 0.0001;
// Total window area (m²) below which no window asks movable shading.
constexpr double kNoShadeArea = 0.0001;


bool OrientMatches(int wanted, int o) { return wanted == -1 || wanted == o; }

// Windows towards an unheated balcony: the depth of the closed balcony they look into.
class CClosedBalcDepthScanner : public CBldgScanner {
public:
  explicit CClosedBalcDepthScanner(int o) : m_iOrient(o) {}
  ~CClosedBalcDepthScanner() override = default;
  R OnWindowBegin(SEWindow& win) override {
    if (win.GetEnclosureType2() != SEEnclosure::kClosedBalconyWindow)
      return CScanner::kContinue;
    SESpace* space = win.GetLeftSpace();
    if (!space || !space->IsClosedBalc())
      space = win.GetRightSpace();
    if (!space || !space->IsClosedBalc() || !OrientMatches(m_iOrient, space->GetBalcOrient()))
      return CScanner::kContinue;
    double depth = 0.0;
    if (GetBalcDepthAtWindow(*space, win, depth)) {
      m_dMin = std::min(m_dMin, depth);
      m_dMax = std::max(m_dMax, depth);
    }
    return CScanner::kContinue;
  }
  double m_dMin = kDepthStart;
  double m_dMax = 0.0;

private:
  int m_iOrient;
};

// Windows shaded by a balcony slab: the range of the slab's projection.
class CShadeDepthRangeScanner : public CBldgScanner {
public:
  explicit CShadeDepthRangeScanner(int o) : m_iOrient(o) {}
  ~CShadeDepthRangeScanner() override = default;
  R OnWindowBegin(SEWindow& win) override {
    const SEExtShading* s = win.GetShading();
    if (!s || s->GetShadingType() != SEExtShading::kSlab || s->Slab.BalcShad == 0)
      return CScanner::kContinue;
    if (!OrientMatches(m_iOrient, win.CalOrientType1()))
      return CScanner::kContinue;
    m_dMin = std::min(m_dMin, s->Slab.Ah);
    m_dMax = std::max(m_dMax, s->Slab.Ah);
    return CScanner::kContinue;
  }
  double m_dMin = kDepthStart;
  double m_dMax = 0.0;

private:
  int m_iOrient;
};

// One-sided windows of a facade: do all have user-entered seasonal coefficients within the limits?
// -1 no such window, 1 all fit, 0 one does not (the walk stops there).
class CSeasonScFitScanner : public CBldgScanner {
public:
  CSeasonScFitScanner(int o, double lower, double upper) : m_iOrient(o), m_dLower(lower), m_dUpper(upper) {}
  ~CSeasonScFitScanner() override = default;
  R OnWindowBegin(SEWindow& win) override {
    if ((win.GetLeftSpace() != nullptr) == (win.GetRightSpace() != nullptr))
      return CScanner::kContinue;
    if (!OrientMatches(m_iOrient, win.CalOrientType1()))
      return CScanner::kContinue;
    if (m_iResult == -1)
      m_iResult = 1;
    if (!win.IsScSeasonDif() || !win.IfFitSeasonDifSc(m_dLower, m_dUpper)) {
      m_iResult = 0;
      return CScanner::kAbort;
    }
    return CScanner::kContinue;
  }
  int m_iResult = -1;

private:
  int m_iOrient;
  double m_dLower, m_dUpper;
};

// One-sided windows of the rooms the standard wants movable shading for: their area and the share
// with user-entered seasonal shading.
class CActiveShadeScanner : public CBldgScanner {
public:
  explicit CActiveShadeScanner(int o) : m_iOrient(o) {}
  ~CActiveShadeScanner() override = default;
  R OnWindowBegin(SEWindow& win) override {
    SESpace* left = win.GetLeftSpace();
    SESpace* right = win.GetRightSpace();
    if ((left != nullptr) == (right != nullptr))
      return CScanner::kContinue;
    const SESpace* space = left ? left : right;
    if (!CVesStdSetting::g_stdSet.IsActiveShadeRoomUsing(space->GetUsage()))
      return CScanner::kContinue;
    if (!OrientMatches(m_iOrient, win.GetOrientType()))
      return CScanner::kContinue;
    const double a = win.GetBaseArea();
    m_dTotal += a;
    if (win.IsUserInputShading() && win.IsScSeasonDif())
      m_dShaded += a;
    return CScanner::kContinue;
  }
  double m_dShaded = 0.0;
  double m_dTotal = 0.0;

private:
  int m_iOrient;
};

} // namespace

int SEBuilding::CalAttrib(const std::string& key, double& value) {
  int flag = 2;
  return CalAttrib(key, value, flag);
}

int SEBuilding::CalAttrib(const std::string& key, double& value, int& flag) {
  const bool useCache = veskSet.IsUseCache() != 0;
  // 1. A cached answer. The closed-balcony partition keys are never read from the cache: their
  // computation files all forty values there, yet each query must compute them anew.
  if (useCache && m_pCache && !IsBalcPerformKey(key) && m_pCache->Find(key))
    return CachedListFind(key, value);
  // 2.
  int result = 1;
  bool noCache = false;
  [&] {
    // 3. Global keys with their own status.
    int status = 1;
    if (CalcGlobalAttr(key, value, status)) {
      result = status;
      return;
    }
    // 4. The own table (ground keys and the "外窗SC" keys in it).
    if (CalOwnAttrib(key, value, flag, result))
      return;
    // 5. Fallbacks.
    if ((result = CalFloorAttrib(key, value, flag)) != -1)
      return;
    if ((result = CalAttribTwo(key, value, flag)) != -1)
      return;
    if ((result = ExtensionAttrib(key, value, flag)) != -1)
      return;
    // 6. Closed-balcony partition keys: computed at every query.
    if (IsBalcPerformKey(key)) {
      value = CalcBalcEnclsPerformProp(BalcPerformKeyNames(), key);
      result = 1;
      noCache = true;
    } else {
      result = -1;
    }
  }();
  // 7. Tail: unknown keys leave no entry, and nothing is kept while the cache is off.
  if (result == -1)
    return -1;
  if (useCache && !noCache) {
    if (!m_pCache)
      m_pCache = std::make_unique<CModelVarList>();
    if (result == 0)
      m_pCache->AppendNone(key);
    else
      m_pCache->AppendReal(key, value);
  }
  return result;
}

int SEBuilding::GetAttribFlag(const std::string& key) {
  double scratch = 0.0;
  return CalAttrib(key, scratch);
}

int SEBuilding::ExtensionAttrib(const std::string&, double&, int&) { return -1; }

int SEBuilding::GetGroupFirstStructK(const std::string& groupKey, double& value) const {
  value = 0.0;
  if (!m_pWorkSet)
    return 0;
  TItemGroup* group = m_pWorkSet->m_structLib.GetStructGroup(groupKey);
  TTreeItem** p = group ? group->GetFirst() : nullptr;
  auto* first = p ? dynamic_cast<TMatStruct*>(*p) : nullptr;
  if (!first || first->GetName().empty())
    return 0;
  value = first->GetUValue(0);
  return 1;
}

void SEBuilding::ScanClosedBalcDepth(int o, double& minDepth, bool& any) {
  CClosedBalcDepthScanner s(o);
  Scan(s);
  minDepth = s.m_dMin <= kNoDepth ? s.m_dMin : 0.0;
  any = s.m_dMax > kAnyDepth;
}

void SEBuilding::ScanShadeDepthRange(int o, double& minDepth, bool& any) {
  CShadeDepthRangeScanner s(o);
  Scan(s);
  minDepth = s.m_dMin <= kNoDepth ? s.m_dMin : 0.0;
  any = s.m_dMax > kAnyDepth;
}

int SEBuilding::ScanSeasonScFit(int o, double lower, double upper) {
  CSeasonScFitScanner s(o, lower, upper);
  Scan(s);
  return s.m_iResult;
}

int SEBuilding::ScanActiveShade(int o) {
  CActiveShadeScanner s(o);
  Scan(s);
  if (s.m_dTotal < kNoShadeArea)
    return 0;
  const double p = 100.0 * s.m_dShaded / s.m_dTotal;
  const int limit = CVesStdSetting::g_stdSet.GetMinActiveShadePercent();
  return std::fabs(p - limit) < _distSnap || p >= limit ? 1 : 0;
}

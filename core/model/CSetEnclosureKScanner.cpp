// CSetEnclosureKScanner.cpp - target test, usage filter, window shading and the construction query
// of the reference-building visitor.
#include "model/CSetEnclosureKScanner.h"

#include "model/ModelModes.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"

#include "records/CWorkSetExtShades.h"

#include "library/ThermalTol.h"
#include "library/TStructLib.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "foundation/StrArr.h"

#include "base/Text.h"

#include <vector>

namespace {
bool IsHeated(const SESpace* s) { return s && s->HasFeature(SESpace::kHeated); }

// The storey index of the element: that of its left space, else of its right one.
bool SpaceStoreyIndex(const SESpace* left, const SESpace* right, int& index) {
  const SESpace* s = left ? left : right;
  const SEStorey* storey = s ? s->GetStorey() : nullptr;
  if (!storey)
    return false;
  index = storey->GetStoreyIndex();
  return true;
}
} // namespace

CSetEnclosureKScanner::CSetEnclosureKScanner(SEEnclosure::EnclosureType kind, const std::string& usageFilter)
    : m_kind(kind), m_sUsageFilter(Trim(usageFilter)) {
  // Filters typed with a Chinese input method carry the full-width forms.
  ReplaceAll(m_sUsageFilter, "！", "!");
  ReplaceAll(m_sUsageFilter, "（", "(");
  ReplaceAll(m_sUsageFilter, "）", ")");
  ReplaceAll(m_sUsageFilter, "，", ",");
}

bool CSetEnclosureKScanner::OneSideHeated(const SESpace* left, const SESpace* right) {
  return IsHeated(left) != IsHeated(right);
}

bool CSetEnclosureKScanner::IsTarget(SEEnclosure& e) const {
  if (e.HasFeature(SEEnclosure::kAdiabatic | SEEnclosure::kVirtual | SEEnclosure::kNoBody))
    return false;
  const bool bayPart = e.HasFeature(SEEnclosure::kBayWindowPart);
  if ((g_iBaySlabMode == 2 && !bayPart) || (g_iBaySlabMode == 1 && bayPart))
    return false;
  const SESpace* left = e.GetLeftSpace();
  const SESpace* right = e.GetRightSpace();
  if (!left && !right)
    return false;
  if (m_bHeatedBoundaryOnly) {
    if (!OneSideHeated(left, right))
      return false;
  } else if (m_iCurKind == SEEnclosure::kPartyWall) {
    // A party wall is a target only on the edge of the block or between two heated spaces.
    if (left && right && !(IsHeated(left) && IsHeated(right)))
      return false;
  }
  int index = 0;
  if (SpaceStoreyIndex(left, right, index)) {
    if (m_iTopStorey != kNoStoreyLimit && index > m_iTopStorey)
      return false;
    if (m_iBottomStorey != kNoStoreyLimit && index < m_iBottomStorey)
      return false;
  }
  if (m_iCurKind != m_kind)
    return false;
  return m_iOrient == -1 || m_iCurOrient == m_iOrient;
}

const CSetEnclosureKScanner::SValues& CSetEnclosureKScanner::PickValues(const SEEnclosure& e) const {
  const SESpace* left = e.GetLeftSpace();
  const SESpace* right = e.GetRightSpace();
  if (!left && !right)
    return m_second;
  if (m_sUsageFilter.empty() || (left && right))
    return m_first;
  std::string text = m_sUsageFilter;
  const bool negated = text.front() == '!';
  const size_t from = text.find_first_not_of("!(");
  text = from == std::string::npos ? std::string() : text.substr(from);
  const size_t to = text.find_last_not_of(')');
  text = to == std::string::npos ? std::string() : text.substr(0, to + 1);
  std::vector<std::string> usages;
  StrToStrArr(text, usages, ',');
  const SESpace* space = left ? left : right;
  const bool found = StrInStrArr(usages, space->GetUsage(), false);
  return found != negated ? m_first : m_second;
}

void CSetEnclosureKScanner::SetTargetShading(SEWindow& w, TWorkSet& ws, double summer, double winter, double sc) {
  if (summer <= 0.0 && winter <= 0.0)
    return;
  // The device's coefficient times the construction's SC makes the target.
  const auto device = [&](double target, int season) {
    if (target < 0.0)
      return w.CalShadeCoef(season);
    return sc > kTolThermalZero ? target / sc : target;
  };
  const double s = device(summer, SEWindow::kSummer);
  const double wi = device(winter, SEWindow::kWinter);
  CPrExtShadeDataList* list = CWorkSetExtShades::Of(&ws);
  const CPrExtShadeData* type = list ? list->GetExtShadeData(s, wi) : nullptr;
  if (type)
    w.SetShading(static_cast<const SEExtShading&>(*type));
  else
    w.DeleteShading();
}

CScanner::TNextAction CSetEnclosureKScanner::OnEnclosureBegin(SEEnclosure& e) {
  if (e.HasFeature(SEEnclosure::kNoBody | SEEnclosure::kEmpty))
    return CScanner::kContinue;
  m_iCurKind = e.GetEnclosureType();
  m_iCurOrient = e.CalOrientType1();
  if (!IsTarget(e))
    return CScanner::kContinue;
  if (e.HasFeature(SEEnclosure::kBayWindowPart)) {
    // The standard may count bay boards apart from the envelope: they keep their constructions.
    const CVesStdSetting& std = CVesStdSetting::g_stdSet;
    if (std.IsBayBoards() && (m_iCurKind == SEEnclosure::kRoof || m_iCurKind == SEEnclosure::kExtWall ||
                              m_iCurKind == SEEnclosure::kGableWall))
      return CScanner::kContinue;
    if (std.IsBayBottomBoard() && m_iCurKind == SEEnclosure::kOverhangFloor)
      return CScanner::kContinue;
  }
  TWorkSet* ws = e.GetWorkSet();
  if (!ws)
    return CScanner::kAbort;
  const double sc = m_first.sc < -kTolNotGiven ? e.GetSelfSC() : m_first.sc;
  const SValues& v = PickValues(e);
  const double k = v.k < -kTolNotGiven ? e.GetUValue() : v.k;
  const bool byR = v.r >= kTolNotGiven;
  auto* window = e.IsWindow2() ? dynamic_cast<SEWindow*>(&e) : nullptr;
  if (window)
    SetTargetShading(*window, *ws, v.summer, v.winter, sc);
  const std::string key = e.GetGroupKey();
  const long base = e.GetApplyStructId();
  TStructLib& lib = ws->m_structLib;
  long id = -1;
  if (byR)
    id = lib.GetRDValueStruct(v.r, m_first.d, key.c_str(), base, true, &ws->m_matLib);
  else if (e.IsWindow2())
    id = lib.GetWinStruct(k, sc, key.c_str(), true);
  else if (e.IsDoor())
    id = lib.GetUValueStruct(k, key.c_str(), true);
  else {
    id = lib.GetUDValueStruct(k, m_first.d, m_first.rou, key.c_str(), base, true, &ws->m_matLib);
    if (id == -1)
      id = lib.GetUValueStruct(k, key.c_str(), true);
  }
  // -1 (nothing found or made) is kept too: the element then applies its group's default.
  e.SetStructId(static_cast<int>(id));
  return CScanner::kContinue;
}

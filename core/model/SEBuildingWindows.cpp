// SEBuildingWindows.cpp - the building's window, door and envelope areas by orientation and the
// window ratios built on them.
#include "model/SEBuilding.h"

#include "model/SCalMeanValue.h"
#include "model/SEBalcony.h"
#include "model/SEOpening.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"

#include "settings/COpeningType.h"
#include "settings/TWorkSet.h"

#include "draftkernel/XLine.h"
#include "draftkernel/XPushPrec.h"
#include "draftkernel/XStringList.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace {

constexpr double kNoEnvelope = 1e-6;   // m²: a smaller denominator gives ratio 0
constexpr double kNoWindows = 1e-5;    // m²: single-glazed share
constexpr double kNoAtrium = 0.0001;   // m²: skylight-to-atrium ratio
// A window label that names no opening type opens by this share.
constexpr double kDefaultOpenRatio = 0.3;
// Labels of glazed doors keep any suffix.
constexpr std::string_view kGlazedDoor = "透光门";

// Σ f(storey) × count, the count left out for the skylights (o = 4) that the roofs hold once.
template <class Pass, class F>
double SumByOrient(const XList<SEStorey>& storeys, int o, Pass pass, F f) {
  double sum = 0.0;
  for (int i = 0; i < storeys.Length(); ++i) {
    const SEStorey& s = storeys[i];
    if (!pass(s))
      continue;
    sum += o == Vesk::kUp ? f(s) : f(s) * s.GetStoreyCount();
  }
  return sum;
}

bool AnyStorey(const SEStorey&) { return true; }
bool NotUnderGround(const SEStorey& s) { return s.GetStoreyIndex() >= 0; }

// The label a window's opening type is looked up by: a bracketed suffix of exactly six characters
// at its end, counted from "[" to "]", is cut off, except on glazed doors.
std::string OpeningTypeLabel(const std::string& label) {
  if (label.find(kGlazedDoor) != std::string::npos)
    return label;
  if (label.size() >= 6 && label.back() == ']' && label[label.size() - 6] == '[')
    return label.substr(0, label.size() - 6);
  return label;
}

} // namespace

double SEBuilding::CalWinArea(int o) const {
  return SumByOrient(m_storeys, o, AnyStorey, [o](const SEStorey& s) { return s.CalWinArea(o); });
}

double SEBuilding::CalDoorArea(int o) const {
  return SumByOrient(m_storeys, o, NotUnderGround, [o](const SEStorey& s) { return s.CalDoorArea(o); });
}

double SEBuilding::CalEnvelopArea(int o) const {
  return SumByOrient(m_storeys, o, AnyStorey, [o](const SEStorey& s) { return s.CalEnvelopArea(o); });
}

bool SEBuilding::CalCurtainGlazing(int o, double& curtain, double& single) const {
  curtain = single = 0.0;
  bool known = true;
  for (int i = 0; i < m_storeys.Length(); ++i) {
    const SEStorey& s = m_storeys[i];
    double c = 0.0, g = 0.0;
    known = s.AddCurtainGlazing(o, c, g) && known;
    curtain += c * s.GetStoreyCount();
    single += g * s.GetStoreyCount();
  }
  return known;
}

double SEBuilding::CalWinRatio(int o) const {
  double win = 0.0, env = 0.0;
  for (int i = 0; i < m_storeys.Length(); ++i) {
    const SEStorey& s = m_storeys[i];
    if (s.GetStoreyIndex() < 0)
      continue;
    win += s.CalWinArea(o) * s.GetStoreyCount();
    env += s.CalEnvelopArea(o) * s.GetStoreyCount();
  }
  return env < kNoEnvelope ? 0.0 : win / env;
}

double SEBuilding::CalGrdFloor1GlsWinAreaRatio(double& single, double& total, int o, int anyFirst) const {
  single = 0.0;
  total = 0.0;
  for (int i = 0; i < m_storeys.Length(); ++i) {
    const SEStorey& s = m_storeys[i];
    if (!anyFirst && s.GetStoreyIndex() != 1)
      continue;
    single = s.Cal1GlsWinArea(o);
    total = s.CalWinArea(o);
    break;
  }
  return total >= kNoWindows ? single / total : 0.0;
}

double SEBuilding::CalGrdFloor1GlsWinAreaRatio(int o, int anyFirst) const {
  double single = 0.0, total = 0.0;
  return CalGrdFloor1GlsWinAreaRatio(single, total, o, anyFirst);
}

double SEBuilding::CalWinOpenArea(int o) const {
  SCalMeanValue acc;
  GetWinKSC(acc, 1, static_cast<Vesk::OrientType>(o), 0);
  double sum = 0.0;
  for (int i = 0; i < acc.Length(); ++i) {
    const auto* item = dynamic_cast<const SCalWinSC*>(acc[i]);
    if (!item)
      continue;
    const std::string label = OpeningTypeLabel(item->m_sLabel);
    double ratio = kDefaultOpenRatio;
    if (m_pWorkSet)
      for (int k = 0; k < m_pWorkSet->m_openingTypes.Length(); ++k)
        if (m_pWorkSet->m_openingTypes[k].GetLabel() == label) {
          ratio = m_pWorkSet->m_openingTypes[k].GetOpenRatio();
          break;
        }
    const int n = item->m_pStorey ? item->m_pStorey->GetStoreyCount() : 1;
    sum += ratio * item->m_dWeight * n;
  }
  return sum;
}

double SEBuilding::CalcLouverAtriumRatio(double& sky, double& atrium) const {
  sky = 0.0;
  atrium = 0.0;
  for (int i = 0; i < m_storeys.Length(); ++i) {
    XList<SESpace>& spaces = m_storeys[i].GetSpaces();
    for (int j = 0; j < spaces.Length(); ++j) {
      SESpace& s = spaces[j];
      if (s.GetDesc().find("中庭") == std::string::npos)
        continue;
      if (!s.HasFeature(SESpace::kExcluded))
        atrium += s.GetBoundary().Area();
      DStack<SEFloor>& ceilings = s.GetCeilings();
      for (int k = 0; k < ceilings.Length(); ++k) {
        SEFloor* c = ceilings[k];
        if (!c || (c->GetLeftSpace() != nullptr) == (c->GetRightSpace() != nullptr))
          continue; // an exterior roof has a space on one side only
        const XList<SEOpening>& ops = c->GetOpenings();
        for (int m = 0; m < ops.Length(); ++m)
          if (ops[m].IsLouver())
            sky += ops[m].GetBaseArea();
      }
    }
  }
  return atrium >= kNoAtrium ? sky / atrium : 0.0;
}

double SEBuilding::CalcLouverAtriumRatio() const {
  double sky = 0.0, atrium = 0.0;
  return CalcLouverAtriumRatio(sky, atrium);
}

namespace {

// The labels of the openings of class `openingType` in the walls of the given classes of the storeys
// covering a number in from..to; see GetExtWinLabels.
bool CollectOpeningLabels(const XList<SEStorey>& storeys, int from, int to, std::initializer_list<int> wallTypes,
                          int openingType, XStringList& labels) {
  bool ok = true;
  for (int i = 0; i < storeys.Length(); ++i) {
    const SEStorey& st = storeys[i];
    if (!st.HasStoreyBetween(from, to))
      continue;
    const XList<SEWall>& walls = st.GetWalls();
    for (int k = 0; k < walls.Length(); ++k) {
      SEWall& w = const_cast<SEWall&>(walls[k]);
      const int wt = w.GetEnclosureType();
      if (std::find(wallTypes.begin(), wallTypes.end(), wt) == wallTypes.end())
        continue;
      XList<SEOpening>& ops = w.GetOpenings();
      for (int j = 0; j < ops.Length(); ++j) {
        if (ops[j].GetEnclosureType() != openingType)
          continue;
        if (ops[j].GetLabel().empty())
          ok = false; // still processed: the empty label goes into the list once
        const std::string label = OpeningTypeLabel(ops[j].GetLabel());
        if (labels.Index(label, 1) < 0)
          labels.Append(label);
      }
    }
  }
  return ok;
}

} // namespace

bool SEBuilding::GetExtWinLabels(int from, int to, XStringList& labels) const {
  bool ok = CollectOpeningLabels(m_storeys, from, to, {SEEnclosure::kExtWall, SEEnclosure::kGableWall},
                                 SEEnclosure::kExtWindow, labels);
  // A dormer's window is an external window of its storey, typed by its label like the others.
  for (int i = 0; i < m_storeys.Length(); ++i) {
    const SEStorey& st = m_storeys[i];
    if (!st.HasStoreyBetween(from, to))
      continue;
    const XList<SEDormer>& dormers = st.GetDormers();
    for (int k = 0; k < dormers.Length(); ++k) {
      if (!(dormers[k].WinArea() > 0.0))
        continue;
      if (dormers[k].GetLabel().empty())
        ok = false;
      const std::string label = OpeningTypeLabel(dormers[k].GetLabel());
      if (labels.Index(label, 1) < 0)
        labels.Append(label);
    }
  }
  return ok;
}

bool SEBuilding::GetDepartDoorLabels(int from, int to, XStringList& labels) const {
  return CollectOpeningLabels(m_storeys, from, to, {SEEnclosure::kPartyWall}, SEEnclosure::kEntranceDoor, labels);
}

namespace {

// Whether the opening's middle lies on an edge without rail of an open balcony of the storey that
// runs along the wall: there the door opens onto that balcony.
bool OnOpenBalconyEdge(const SEStorey& storey, const SEWall& wall, const SEOpening& op) {
  XList<SEBalcony>& balconies = const_cast<SEStorey&>(storey).GetBalconys();
  const XPoint at = op.GetLocation();
  for (int i = 0; i < balconies.Length(); ++i) {
    const SEBalcony& b = balconies[i];
    if (b.IsClosed())
      continue;
    XList<XLine> edges(1);
    b.GetVirtualEdges(edges);
    for (int j = 0; j < edges.Length(); ++j) {
      const XPoint& s = edges[j].StartPoint();
      const XPoint& e = edges[j].EndPoint();
      const double len = edges[j].Length2d();
      if (len <= _distSnap || !wall.IsPtInWall(s) || !wall.IsPtInWall(e))
        continue;
      const double along = ((at.x - s.x) * (e.x - s.x) + (at.y - s.y) * (e.y - s.y)) / len;
      if (along >= -_distSnap && along <= len + _distSnap)
        return true;
    }
  }
  return false;
}

} // namespace

bool SEBuilding::GetOpenBalcDoorLabels(int from, int to, XStringList& labels) const {
  // The labels the working set types as doors to an open balcony.
  XStringList typed;
  if (m_pWorkSet)
    for (int i = 0; i < m_pWorkSet->m_openingTypes.Length(); ++i)
      if (m_pWorkSet->m_openingTypes[i].GetGlazType() == COpeningType::GT_OPEN_BALC_DOOR)
        typed.Append(m_pWorkSet->m_openingTypes[i].GetLabel());
  bool ok = true;
  for (int i = 0; i < m_storeys.Length(); ++i) {
    const SEStorey& st = m_storeys[i];
    if (!st.HasStoreyBetween(from, to))
      continue;
    const XList<SEWall>& walls = st.GetWalls();
    for (int k = 0; k < walls.Length(); ++k) {
      SEWall& w = const_cast<SEWall&>(walls[k]);
      const int wt = w.GetEnclosureType();
      const bool external = wt == SEEnclosure::kExtWall || wt == SEEnclosure::kGableWall;
      XList<SEOpening>& ops = w.GetOpenings();
      for (int j = 0; j < ops.Length(); ++j) {
        SEOpening& op = ops[j];
        const std::string label = OpeningTypeLabel(op.GetLabel());
        const int kind = op.GetEnclosureType();
        const bool door = kind == SEEnclosure::kBalconyExtDoor ||
                          (external && kind == SEEnclosure::kExtDoor && OnOpenBalconyEdge(st, w, op)) ||
                          (!label.empty() && typed.Index(label, 1) >= 0);
        if (!door)
          continue;
        if (op.GetLabel().empty())
          ok = false; // still processed: the empty label goes into the list once
        if (labels.Index(label, 1) < 0)
          labels.Append(label);
      }
    }
  }
  return ok;
}

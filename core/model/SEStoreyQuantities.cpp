// SEStoreyQuantities.cpp - the storey's building area, external wall area, weight, use-type areas
// and its window, door and envelope areas by orientation.
#include "model/SEStorey.h"

#include "model/ModelModes.h"
#include "model/SEBaywinData.h"
#include "model/SEBuilding.h"

#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

namespace {

// Area bits of the standard: which spaces the building area leaves out.
constexpr int kUnderOnlyHeated = 1; // below-ground storeys count heated spaces only
constexpr int kNoEmptyRooms = 2;
constexpr int kNoClosedBalc = 4;    // closed balconies count with their balcony's use area instead
constexpr int kNoUnheated = 8;
// Facade areas entered by the user count only when larger than this (m²).
constexpr double kFacadeAreaMin = 1e-5;

// Whether the space is left out of the area (area bits) or volume (volume bits) of its storey.
bool SpaceLeftOut(const SESpace& s, int storeyNo, bool volume) {
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  auto has = [&](int bit) { return volume ? std.HasBldgVolFlag(bit) : std.HasBldgAreaFlag(bit); };
  const bool heated = s.HasFeature(SESpace::kHeated);
  if (!volume && s.HasFeature(SESpace::kExcluded))
    return true;
  if (!volume && has(kUnderOnlyHeated) && storeyNo < 0 && !heated)
    return true;
  if (has(kNoEmptyRooms) && s.IsNullSpace())
    return true;
  if (has(kNoClosedBalc) && s.IsClosedBalc())
    return true;
  return has(kNoUnheated) && !heated;
}

} // namespace

double SEStorey::CalCountedBaseArea(bool volume) const {
  double a = 0.0;
  // The platform's PathArea is positive clockwise: clockwise outers add, courtyards (run
  // counter-clockwise) take off.
  for (int i = 0; i < m_outlines.Length(); ++i)
    a += m_outlines[i].PathArea();
  bool counted = false;
  for (int i = 0; i < m_spaces.Length(); ++i) {
    const SESpace& s = m_spaces[i];
    if (SpaceLeftOut(s, m_iIndex, volume))
      a -= s.GetUseAreaM2();
    else
      counted = true;
  }
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  const bool useArea = volume ? std.HasBldgVolFlag(kNoClosedBalc) : std.HasBldgAreaFlag(kNoClosedBalc);
  for (int i = 0; i < m_balconies.Length(); ++i) {
    const SEBalcony& b = m_balconies[i];
    if (b.IsClosed())
      a += useArea ? b.GetBalcSpaceUseArea() : b.GetBalcSpaceAxisArea();
  }
  return counted ? a : 0.0;
}

double SEStorey::CalBuildingArea() const { return CalCountedBaseArea(false); }

double SEStorey::CalExtPerimeter() const {
  double len = 0.0;
  for (int i = 0; i < m_outlines.Length(); ++i)
    len += m_outlines[i].Length();
  return len;
}

double SEStorey::CalSideArea() const {
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  const bool noBalcWalls = std.HasBldgSurfAreaFlag(4);
  const bool noEmptyRoomWalls = std.HasBldgSurfAreaFlag(2);
  double a = 0.0;
  for (int i = 0; i < m_walls.Length(); ++i) {
    SEWall& w = m_walls[i];
    const int t = w.GetEnclosureType();
    const int b = w.GetBorder();
    const bool borderOk = b == -1 || b == 0 || b == 5 || b == 7 || b == 8;
    if ((t == SEEnclosure::kExtWall || t == SEEnclosure::kBalconyAdjWall || t == SEEnclosure::kGableWall) &&
        borderOk) {
      if (t == SEEnclosure::kBalconyAdjWall) {
        if (w.GetLeftSpace() && w.GetRightSpace())
          a += noBalcWalls ? w.GetBaseArea() : 0.0;
        else
          a += w.GetExtSurfArea();
        continue;
      }
      const SESpace* s = w.GetLeftSpace() ? w.GetLeftSpace() : w.GetRightSpace();
      if (s && ((noBalcWalls && s->IsClosedBalc()) || (noEmptyRoomWalls && s->IsNullSpace())))
        continue;
      a += w.GetExtSurfArea();
    } else if (t == SEEnclosure::kUndergroundWall && b == SEWall::kBorderUnderground) {
      a += (1.0 - w.GetGroundRatio()) * w.GetExtSurfArea();
    }
  }
  return a;
}

double SEStorey::SumVolumeOfSpaces() const {
  double v = 0.0;
  for (int i = 0; i < m_spaces.Length(); ++i)
    v += m_spaces[i].GetVolume();
  return v;
}

double SEStorey::CalcWeight() const {
  double w = 0.0;
  for (int i = 0; i < m_walls.Length(); ++i)
    w += m_walls[i].CalcWeight();
  for (int i = 0; i < m_floors.Length(); ++i)
    w += m_floors[i].CalcWeight();
  for (int i = 0; i < m_dormers.Length(); ++i)
    w += m_dormers[i].CalcWeight();
  return w;
}

namespace {

// Σ over the walls' external windows with bay data of face area × the bay's factor.
template <class F>
double SumBayWindows(const XList<SEWall>& walls, F factor) {
  double sum = 0.0;
  for (int i = 0; i < walls.Length(); ++i) {
    const XList<SEOpening>& ops = walls[i].GetOpenings();
    for (int j = 0; j < ops.Length(); ++j) {
      auto* win = dynamic_cast<SEWindow*>(&ops[j]);
      if (!win || win->GetEnclosureType() != SEEnclosure::kExtWindow || !win->GetBaywin())
        continue;
      sum += win->GetBaseArea() * factor(*win->GetBaywin());
    }
  }
  return sum;
}

} // namespace

double SEStorey::CalProAddSurfArea() const {
  return SumBayWindows(m_walls, [](const SEBaywinData& d) { return d.GetAddSurfacePerArea(); });
}

double SEStorey::CalProAddVolume() const {
  return SumBayWindows(m_walls, [](const SEBaywinData& d) { return d.GetAddVolumePerArea(); });
}

double SEStorey::CalAirControlArea(bool airControlled) const {
  double a = 0.0;
  for (int i = 0; i < m_spaces.Length(); ++i) {
    const SESpace& s = m_spaces[i];
    if (!s.HasFeature(SESpace::kExcluded) && s.IsAirControl() == airControlled)
      a += s.GetBoundary().Area();
  }
  return a;
}

bool SEStorey::CalBldEachUseTypeArea(std::vector<double>& out) const {
  TWorkSet* ws = GetCurWorkSetPtr();
  if (!ws)
    return false;
  const std::vector<std::string>& names = CVesStdSetting::g_stdSet.GetBldUseTyNameArr();
  if (out.empty())
    out.assign(names.size(), 0.0);
  if (out.empty())
    return true;
  CRoomTypeList* list = CWorkSetRoomTypes::Of(ws);
  for (int i = 0; i < m_spaces.Length(); ++i) {
    const SESpace& s = m_spaces[i];
    if (s.IsNullSpace())
      continue;
    size_t index = out.size() - 1; // no room type, or a building type not among the names: the last
    if (const CPrRoomType* rt = list ? list->GetRoomType(s.GetUsage().c_str()) : nullptr) {
      const std::string type = rt->GetBldgType();
      for (size_t k = 0; k < names.size() && k < out.size(); ++k)
        if (names[k] == type) {
          index = k;
          break;
        }
    }
    out[index] += s.GetAxisAreaM2();
  }
  return true;
}

double SEStorey::CalWinArea(int o) const {
  double a = 0.0;
  for (int i = 0; i < m_walls.Length(); ++i)
    a += m_walls[i].CalWinArea(o);
  for (int i = 0; i < m_floors.Length(); ++i)
    a += m_floors[i].CalWinArea(o);
  for (int i = 0; i < m_dormers.Length(); ++i)
    a += m_dormers[i].CalWinArea(o);
  return a;
}

double SEStorey::Cal1GlsWinArea(int o) const {
  double a = 0.0;
  for (int i = 0; i < m_walls.Length(); ++i)
    a += m_walls[i].Cal1GlsWinArea(o);
  for (int i = 0; i < m_floors.Length(); ++i)
    a += m_floors[i].Cal1GlsWinArea(o);
  return a;
}

bool SEStorey::AddCurtainGlazing(int o, double& curtain, double& single) const {
  bool known = true;
  for (int i = 0; i < m_walls.Length(); ++i)
    known = m_walls[i].AddCurtainGlazing(o, curtain, single) && known;
  return known;
}

double SEStorey::CalDoorArea(int o) const {
  double a = 0.0;
  for (int i = 0; i < m_walls.Length(); ++i)
    a += m_walls[i].CalDoorArea(o);
  for (int i = 0; i < m_floors.Length(); ++i)
    a += m_floors[i].CalDoorArea(o);
  return a;
}

double SEStorey::CalEnvelopArea(int o) const {
  const int parent = CVesStdSetting::g_stdSet.GetParentStd();
  const bool facadeStd = parent == CVesStdSetting::PS_JGJ134_2010 || parent == CVesStdSetting::PS_JGJ26_2010 ||
                         parent == CVesStdSetting::PS_JGJ75_2012 || parent == CVesStdSetting::PS_JGJ26_2018;
  if (g_iSpcAreaMode == 1 && facadeStd) {
    const bool sn = m_dSouthNorthArea > kFacadeAreaMin;
    const bool ew = m_dEastWestArea > kFacadeAreaMin;
    if ((o == Vesk::kSouth || o == Vesk::kNorth) && sn)
      return m_dSouthNorthArea;
    if ((o == Vesk::kEast || o == Vesk::kWest) && ew)
      return m_dEastWestArea;
    if (o == -1 && sn && ew)
      return 2.0 * (m_dSouthNorthArea + m_dEastWestArea);
  }
  double a = 0.0;
  for (int i = 0; i < m_walls.Length(); ++i) {
    SEWall& w = m_walls[i];
    if (w.GetEnclosureType2() != SEEnclosure::kUndergroundWall)
      a += w.CalEnvelopArea(o);
  }
  for (int i = 0; i < m_floors.Length(); ++i)
    a += m_floors[i].CalEnvelopArea(o);
  // Upwards the roof is all that closes the building above the storeys' walls: the roof floors,
  // the dormers (less the main roof they cover) and the faces closing the space under a sloped
  // roof, as in the roof area of the shape coefficient.
  if (o == Vesk::kUp)
    a += CalDormerRoofArea() + CalRoofGableArea();
  return a;
}

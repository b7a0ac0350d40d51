// SESpace.cpp - copy, pointer mapping and walk of a space; its usage, wall, opening and no-floor questions.
#include "model/SESpace.h"

#include "model/CBldgScanner.h"
#include "model/CPtrMap.h"
#include "model/SEFloor.h"
#include "model/ModelModes.h"
#include "model/SEStorey.h"
#include "model/SEOpening.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "records/StairSpace.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

namespace {
// Empties dst before reading src, so the two must be different lists. Only the pointers are
// appended, in the same order; the walls and slabs themselves are not duplicated. The const_cast
// lets a const source be indexed, and the list is only read through it.
template <class T> void CopyRefs(const DStack<T>& src, DStack<T>& dst) {
  dst.Reset();
  for (int i = 0; i < src.Length(); ++i)
    dst.Append(const_cast<DStack<T>&>(src)[i]);
}
// Replaces each entry at its own index, so the length and order of the list stay as they were.
template <class T> void MapRefs(DStack<T>& list, const CPtrMap& map) {
  for (int i = 0; i < list.Length(); ++i)
    list.Replace(map.MapPtr(list[i]), i);
}
} // namespace

SESpace::SESpace() = default;
SESpace::~SESpace() = default;
// The members start at their defaults and the assignment then fills them, so what is copied is
// decided in operator= alone.
SESpace::SESpace(const SESpace& other) : SEObject(other) { *this = other; }

// A new field must be added here by hand, or both copies and assignments silently miss it. Besides
// the drawn outline, m_bInBalcOrient is left out: it marks a computation running on one object and
// is no property of the room.
SESpace& SESpace::operator=(const SESpace& other) {
  // Without this exit CopyRefs would reset the very lists it is about to read, and the space would
  // lose its walls, floors and ceilings.
  if (this == &other)
    return *this;
  SEObject::operator=(other);
  m_sCode = other.m_sCode;
  m_sUsage = other.m_sUsage;
  m_sUsageNF = other.m_sUsageNF;
  m_pStorey = other.m_pStorey;
  CopyRefs(other.m_walls, m_walls);
  CopyRefs(other.m_floors, m_floors);
  CopyRefs(other.m_ceilings, m_ceilings);
  m_iFeatures = other.m_iFeatures;
  m_iIfOpeningRoom = other.m_iIfOpeningRoom;
  m_iAoBalc = other.m_iAoBalc;
  // The drawn outline stays with the space it was read into.
  m_boundary = other.m_boundary;
  m_insideRgn = other.m_insideRgn;
  m_location = other.m_location;
  m_sDesc = other.m_sDesc;
  m_sSysLabel = other.m_sSysLabel;
  m_dAxisArea = other.m_dAxisArea;
  m_dUseArea = other.m_dUseArea;
  m_dHeight = other.m_dHeight;
  m_iFloorStructId = other.m_iFloorStructId;
  m_iUnHtFloorStructId = other.m_iUnHtFloorStructId;
  m_iExFloorStructId = other.m_iExFloorStructId;
  m_iExGroundStructId = other.m_iExGroundStructId;
  m_iInsideGroundStructId = other.m_iInsideGroundStructId;
  m_iOpeningGrdTopFlrStructId = other.m_iOpeningGrdTopFlrStructId;
  m_iTopTopRoofStructId = other.m_iTopTopRoofStructId;
  m_iOneFloorBottomStructId = other.m_iOneFloorBottomStructId;
  return *this;
}

void SESpace::CopyTo(SESpace& dst, const CPtrMap& map) const {
  // After this the lists of dst still point to the enclosures of the source; they lead to the
  // copied ones only once MapEnclosurePtrs has run on dst.
  dst = *this;
  dst.m_pStorey = map.MapPtr(m_pStorey);
}

void SESpace::MapEnclosurePtrs(const CPtrMap& map) {
  MapRefs(m_ceilings, map);
  MapRefs(m_floors, map);
  MapRefs(m_walls, map);
}

CScanner::TNextAction SESpace::Scan(CBldgScanner& scanner) {
  return ScanWrapped([&] { return scanner.OnSpaceBegin(*this); }, [&] { return SEObject::Scan(scanner); },
                     [&] { return scanner.OnSpaceEnd(*this); });
}

namespace {
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
} // namespace

bool SESpace::IsNullSpace() const { return m_sUsage == "空房间"; }

bool SESpace::IsStairSpace() const {
  // A stair usage settles the answer first, so it holds for any project type and without current
  // settings.
  if (IsStairSpaceType(m_sUsage))
    return true;
  // A part match, unlike the exact comparison in IsNullSpace: a usage "空房间2" goes on to the
  // project test here but is no null space there.
  if (!Contains(m_sUsage, "空房间"))
    return false;
  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  if (!env || env->GetProjectType() != CCurEnvSetting::PT_RESIDENTIAL)
    return false;
  return !IsInApartment();
}

bool SESpace::IsAirControl() const {
  // Type 13 asks the heated bit, while 12, 14 and 15 are not listed and fall to the cooled bit. A
  // new heating type must be added to the cases, or its rooms are judged by cooling.
  switch (CVesStdSetting::g_stdSet.GetAutoEnType()) {
  case 10: case 11: case 13: case 16: case 17: case 18: case 19: case 20:
    return HasFeature(kHeated);
  default:
    return HasFeature(kCooled);
  }
}

bool SESpace::IsClosedBalcNoCareHeat() const { return Contains(m_sUsage, "封闭阳台"); }

// The answer follows the current heated bit: setting kHeated on a "封闭阳台" room turns it to false.
// Where the usage alone should decide, IsClosedBalcNoCareHeat is the one to ask.
bool SESpace::IsClosedBalc() const { return !m_bInBalcOrient && !HasFeature(kHeated) && IsClosedBalcNoCareHeat(); }

bool SESpace::HasExtWall(int o) const {
  for (int i = 0; i < m_walls.Length(); ++i) {
    SEWall* w = const_cast<DStack<SEWall>&>(m_walls)[i];
    if (!w)
      continue;
    const int t = w->GetEnclosureType();
    // Uses the plain kind, whereas HasExtOpening and HasExtWin ask the refined one, so the same
    // wall may count here and not there. The orientation is computed only for walls that pass the
    // kind test.
    if ((t == SEEnclosure::kExtWall || t == SEEnclosure::kGableWall) && (o == -1 || w->CalOrientType1() == o))
      return true;
  }
  return false;
}

namespace {
// A wall of the list whose orientation class is o (-1: any).
bool OfOrient(SEWall& w, int o) { return o == -1 || w.CalOrientType1() == o; }
bool IsExtKind(int t) { return t == SEEnclosure::kExtWall || t == SEEnclosure::kGableWall; }
// The code up to its first "@" (a no-floor space's storey qualification), lower-cased (ASCII).
std::string BaseCode(const std::string& code) {
  // Without an "@" find gives npos and substr keeps the whole code. "A101@3" and "a101" both end
  // as "a101".
  std::string base = code.substr(0, code.find('@'));
  for (char& c : base)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return base;
}
} // namespace

bool SESpace::HasExtOpening(int o) const {
  for (int i = 0; i < m_walls.Length(); ++i) {
    SEWall* w = const_cast<DStack<SEWall>&>(m_walls)[i];
    // Any opening is enough, a door included; HasExtWin is the question that looks at the kind of
    // opening.
    if (w && OfOrient(*w, o) && IsExtKind(w->GetEnclosureType2()) && w->GetOpenings().Length() > 0)
      return true;
  }
  return false;
}

bool SESpace::HasBayWin(int o) const {
  for (int i = 0; i < m_walls.Length(); ++i) {
    SEWall* w = const_cast<DStack<SEWall>&>(m_walls)[i];
    if (w && OfOrient(*w, o) && w->HasFeature(SEEnclosure::kHasBayWindow | SEEnclosure::kBayMainWindow))
      return true;
  }
  return false;
}

bool SESpace::HasExtWin(int o) const {
  for (int i = 0; i < m_walls.Length(); ++i) {
    SEWall* w = const_cast<DStack<SEWall>&>(m_walls)[i];
    if (!w)
      continue;
    // A side panel is a wall with the bay part bit but not the main window bit, so the front of
    // the bay is still examined in mode 1.
    if (g_iBaySideWinMode == 1 && w->HasFeature(SEEnclosure::kBayWindowPart) &&
        !w->HasFeature(SEEnclosure::kBayMainWindow))
      continue;
    if (!OfOrient(*w, o))
      continue;
    const int t = w->GetEnclosureType2();
    if (!IsExtKind(t) && !(t == SEEnclosure::kBalconyExtWall && g_nClosedBalcMode == 1))
      continue;
    XList<SEOpening>& ops = w->GetOpenings();
    for (int k = 0; k < ops.Length(); ++k) {
      const int kt = ops[k].GetEnclosureType();
      if (kt == SEEnclosure::kExtWindow || kt == SEEnclosure::kInnerWindow || kt == SEEnclosure::kClosedBalconyWindow)
        return true;
    }
  }
  return false;
}

bool SESpace::HasBalc(int o) const {
  // A closed balcony can list the wall it shares with the room behind it; leaving here keeps that
  // wall from answering true for the balcony itself.
  if (IsClosedBalc())
    return false;
  for (int i = 0; i < m_walls.Length(); ++i) {
    SEWall* w = const_cast<DStack<SEWall>&>(m_walls)[i];
    if (!w || w->IsEmpty() || w->HasFeature(SEEnclosure::kVirtual | SEEnclosure::kAdiabatic))
      continue;
    if (w->GetEnclosureType2() == SEEnclosure::kBalconyAdjWall && OfOrient(*w, o) && w->GetOpenings().Length() > 0)
      return true;
  }
  return false;
}

std::string SESpace::GetSpaceName() const {
  std::string name = "Rm-" + m_sCode;
  // Only the blank is replaced: code "1 01" gives "Rm-1_01".
  for (char& c : name)
    if (c == ' ')
      c = '_';
  return name;
}

int SESpace::IsMainSpace() const { return Contains(m_sUsage, "起居室") || Contains(m_sUsage, "卧室") ? 1 : 0; }

bool SESpace::GetSpc_NoFloorSameCode(XList<SESpace>& list) {
  // Added before the ceilings are walked, so that deeper calls find this space in the list and
  // stop. The list is never cleared here, and spaces the caller left in it are skipped along with
  // whatever lies above them.
  list.Append(this);
  const std::string base = BaseCode(m_sCode);
  for (int i = 0; i < m_ceilings.Length(); ++i) {
    SEFloor* c = m_ceilings[i];
    if (!c)
      continue;
    // Takes the side of the slab that is not this space, since a ceiling may name it on either
    // side.
    SESpace* other = c->GetRightSpace() == this ? c->GetLeftSpace() : c->GetRightSpace();
    // A space already in the list is not walked again: two slabs between the same spaces (or a
    // slab whose both sides are set to spaces of the chain) would otherwise loop.
    if (!other || other == this || list.Exist(other))
      continue;
    // The starting space may have a floor, but those above must be without one. With "A101" below,
    // "a101@2" joins the list and is walked in turn, while "A102@2" ends that branch.
    if (other->HasFeature(kNoFloor) && BaseCode(other->m_sCode) == base)
      other->GetSpc_NoFloorSameCode(list);
  }
  return true;
}

bool SpcIfCalcWinRatio(const SESpace& space) {
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  // Depends on the mode at the time of the call: CalAttrib sets g_nClosedBalcMode to 1 for one of
  // its keys, and closed balconies then pass this test.
  if (std.HasWinRatioFlag(4) && g_nClosedBalcMode == 0 && space.IsClosedBalc())
    return false;
  if (std.HasWinRatioFlag(2) && space.IsNullSpace())
    return false;
  if (std.FilterOut(space.GetUsage()))
    return false;
  return true;
}

// Items are added to what mean already holds, so a caller can gather several spaces in one mean;
// nothing is reset here.
void SESpace::BalcExtWinSC(SCalMeanValue& mean, int season, int o) const {
  if (!IsClosedBalc())
    return;
  for (int i = 0; i < m_walls.Length(); ++i) {
    SEWall* w = const_cast<DStack<SEWall>&>(m_walls)[i];
    if (!w || w->GetEnclosureType2() != SEEnclosure::kBalconyExtWall)
      continue;
    XList<SEOpening>& ops = w->GetOpenings();
    for (int k = 0; k < ops.Length(); ++k) {
      // The openings of a wall are of mixed types; the cast gives null for those that are no
      // window, and they are passed over.
      auto* win = dynamic_cast<SEWindow*>(&ops[k]);
      if (!win || win->IsEmpty() || win->GetEnclosureType2() != SEEnclosure::kBalconyExtWindow)
        continue;
      // Compares the orientation of the window itself, not that of the wall holding it.
      if (o != -1 && win->CalOrientType1() != o)
        continue;
      win->AddWinSCItem(mean, static_cast<Vesk::OrientType>(o), season, win->GetSelfSC());
    }
  }
}

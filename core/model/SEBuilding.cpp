// SEBuilding.cpp - lifetime, factories, copy, conversions, walk and look-ups of the building model.
#include "model/SEBuilding.h"

#include "model/CBldgScanner.h"
#include "model/CFindObjectScanner.h"
#include "model/CPtrMap.h"
#include "model/CReCodeIdScanner.h"
#include "model/CStructAreaScanner.h"
#include "model/CStructIdUsedScanner.h"
#include "model/SEApartment.h"
#include "model/SEBuildingOutline.h"
#include "model/SEComplexObject3d.h"
#include "model/SEDoor.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"
#include "model/GetDTCompassAngle.h"
#include "model/ModelSetupSettings.h"

#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/CException.h"
#include "draftkernel/XStringList.h"
#include "cad/AcGeMatrix3d.h"

#include <cmath>
#include <numbers>

double g_dLowStoreyMaxH = kLowStoreyMaxHDefault;


SEBuilding::SEBuilding() : m_pWorkSet(GetCurWorkSetPtr()) {
  CCurEnvSetting* env = m_pWorkSet ? &m_pWorkSet->m_curEnvSetting : GetCurEnvSettingPtr();
  // The project may take north from the arrow drawn in the storey frames; the arrow's angle is
  // stored into the project first, so that reports show the angle the model was built with.
  double arrowAngle = 0.0;
  if (env && env->GetAutoCompassAng() && GetDTCompassAngle(arrowAngle))
    env->SetAngle(arrowAngle);
  m_dNorthAngle = env ? env->GetAngle() : std::numbers::pi / 2;
  m_dMainAngle = env ? env->GetMainAngle() : std::numbers::pi / 2;
  m_iTopInsulate = env ? env->GetBitInf(CCurEnvSetting::BI_UPPER_ADIABATIC) : 0;
  m_iBotInsulate = env ? env->GetBitInf(CCurEnvSetting::BI_LOWER_ADIABATIC) : 0;
}

SEBuilding::~SEBuilding() = default;

void SEBuilding::Reset() {
  // The shading cache points into the storeys: it goes first.
  m_pShadeCache.reset();
  m_storeys.Reset();
  m_otherBuildings.Reset();
  m_otherShades.Reset();
  m_natureFloors1.Reset();
  m_natureFloors2.Reset();
  m_floorSets1.Reset();
  m_floorSets2.Reset();
  m_pCache.reset();
  m_dNorthTurn = 0.0; // the turned model is gone
  m_nRoomsNotClosed = 0;
  m_roomsNotClosed.clear();
  m_bVolumeNet = false;
  m_sIncomplete.clear();
}

SEWindow* SEBuilding::NewWindow() const { return new SEWindow; }
SEDoor* SEBuilding::NewDoor() const { return new SEDoor; }
SEWall* SEBuilding::NewWall() const { return new SEWall; }
SEFloor* SEBuilding::NewFloor() const { return new SEFloor; }
SESpace* SEBuilding::NewSpace() const { return new SESpace; }
SEApartment* SEBuilding::NewApartment() const { return new SEApartment; }
SEStorey* SEBuilding::NewStorey() const { return new SEStorey; }

SEWindow* NewWindow(const SEBuilding* b) {
  SEWindow* o = b ? b->NewWindow() : nullptr;
  return o ? o : new SEWindow;
}
SEDoor* NewDoor(const SEBuilding* b) {
  SEDoor* o = b ? b->NewDoor() : nullptr;
  return o ? o : new SEDoor;
}
SEWall* NewWall(const SEBuilding* b) {
  SEWall* o = b ? b->NewWall() : nullptr;
  return o ? o : new SEWall;
}
SEFloor* NewFloor(const SEBuilding* b) {
  SEFloor* o = b ? b->NewFloor() : nullptr;
  return o ? o : new SEFloor;
}
SESpace* NewSpace(const SEBuilding* b) {
  SESpace* o = b ? b->NewSpace() : nullptr;
  return o ? o : new SESpace;
}
SEApartment* NewApartment(const SEBuilding* b) {
  SEApartment* o = b ? b->NewApartment() : nullptr;
  return o ? o : new SEApartment;
}
SEStorey* NewStorey(const SEBuilding* b) {
  if (!b)
    return new SEStorey;
  SEStorey* s = b->NewStorey();
  if (s)
    s->SetBuilding(const_cast<SEBuilding*>(b));
  return s;
}

void SEBuilding::CopyTo(SEBuilding& dst) const {
  dst.m_bayMode = m_bayMode;
  dst.m_unitMode = m_unitMode;
  dst.m_iRoofGeomEx = m_iRoofGeomEx;
  dst.m_iTopInsulate = m_iTopInsulate;
  dst.m_iBotInsulate = m_iBotInsulate;
  dst.m_dNorthAngle = m_dNorthAngle;
  dst.m_dNorthTurn = m_dNorthTurn;
  dst.m_nRoomsNotClosed = m_nRoomsNotClosed;
  dst.m_roomsNotClosed = m_roomsNotClosed;
  dst.m_bVolumeNet = m_bVolumeNet;
  dst.m_sIncomplete = m_sIncomplete;
  dst.m_bSideSlab = m_bSideSlab;
  dst.m_bTopSlab = m_bTopSlab;
  dst.m_bBotSlab = m_bBotSlab;
  try {
    CPtrMap map;
    map.Set(this, &dst);
    // A target made without a working set would enter null here, and every null pointer of the
    // copy (a floor's missing space, an unset list) would then map to the working set.
    if (dst.m_pWorkSet)
      map.Set(dst.m_pWorkSet, m_pWorkSet);
    dst.m_pWorkSet = m_pWorkSet;
    // Values cached from the target's former contents would answer for this model.
    dst.m_pCache.reset();
    // Rows first: the storeys copied below re-point their storey-number lists through the map.
    dst.m_floorSets1.Reset();
    for (int i = 0; i < m_floorSets1.Length(); ++i) {
      auto* row = new SEFloorSetting1;
      map.Set(&m_floorSets1[i], row);
      m_floorSets1[i].CopyTo(*row, map);
      dst.m_floorSets1.Append(row);
    }
    dst.m_floorSets2.Reset();
    for (int i = 0; i < m_floorSets2.Length(); ++i) {
      auto* row = new SEFloorSetting2;
      map.Set(&m_floorSets2[i], row);
      m_floorSets2[i].CopyTo(*row, map);
      dst.m_floorSets2.Append(row);
    }
    dst.m_natureFloors1.Reset();
    for (int i = 0; i < m_natureFloors1.Length(); ++i)
      dst.m_natureFloors1.Append(new XFloorData(m_natureFloors1[i]));
    dst.m_natureFloors2.Reset();
    for (int i = 0; i < m_natureFloors2.Length(); ++i)
      dst.m_natureFloors2.Append(new SFloorData3(m_natureFloors2[i]));
    dst.m_storeys.Reset();
    for (int i = 0; i < m_storeys.Length(); ++i) {
      SEStorey* c = ::NewStorey(this);
      if (!c)
        continue;
      map.Set(&m_storeys[i], c);
      m_storeys[i].CopyTo(*c, map);
      dst.m_storeys.Append(c);
    }
    dst.m_otherBuildings.Reset();
    for (int i = 0; i < m_otherBuildings.Length(); ++i)
      if (const SEBuildingOutline* o = const_cast<DList<SEBuildingOutline>&>(m_otherBuildings)[i])
        dst.m_otherBuildings.Append(new SEBuildingOutline(*o));
    dst.m_otherShades.Reset();
    for (int i = 0; i < m_otherShades.Length(); ++i)
      if (const SEComplexObject3d* o = const_cast<DList<SEComplexObject3d>&>(m_otherShades)[i])
        dst.m_otherShades.Append(new SEComplexObject3d(*o));
    dst.m_iAllInside = m_iAllInside;
    dst.m_iTopInsulate = m_iTopInsulate;
    dst.m_iBotInsulate = m_iBotInsulate;
    dst.m_iRoofGeomEx = m_iRoofGeomEx;
    for (int i = 0; i < dst.m_storeys.Length(); ++i) {
      SEStorey& s = dst.m_storeys[i];
      for (int j = 0; j < s.GetLouvers().Length(); ++j) {
        SEWindow& w = s.GetLouvers()[j];
        w.SetHost(map.MapPtr(w.GetHost()));
      }
      for (int j = 0; j < s.GetSpaces().Length(); ++j)
        s.GetSpaces()[j].MapEnclosurePtrs(map);
    }
  } catch (const CException& e) {
    // A framework failure (memory, file ...) reports itself; the copy keeps what was done.
    adsout << "\n" << e.GetErrorMessage();
  } catch (...) {
    adsout << "\n 复制建筑物出现异常!";
  }
}

void SEBuilding::UnitConvert(double f) {
  m_pCache.reset();
  m_unitMode = kUnitScaled;
  g_dLowStoreyMaxH *= f;
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].UnitConvert(f);
  for (int i = 0; i < m_otherBuildings.Length(); ++i)
    if (SEBuildingOutline* o = m_otherBuildings[i])
      o->UnitConvert(f);
  for (int i = 0; i < m_otherShades.Length(); ++i)
    if (SEComplexObject3d* o = m_otherShades[i])
      o->UnitConvert(f);
  for (int i = 0; i < m_floorSets1.Length(); ++i)
    m_floorSets1[i].UnitConvert(f);
  for (int i = 0; i < m_floorSets2.Length(); ++i)
    m_floorSets2[i].UnitConvert(f);
  for (int i = 0; i < m_natureFloors1.Length(); ++i) {
    XFloorData& d = m_natureFloors1[i];
    d.m_dHeight *= f;
    d.m_dElevation *= f;
  }
  AcGeMatrix3d scaling;
  scaling.setToScaling(f);
  for (int i = 0; i < m_natureFloors2.Length(); ++i) {
    SFloorData3& d = m_natureFloors2[i];
    d.m_dElevation *= f;
    d.m_dHeight *= f;
    d.m_ptBase *= f;
    d.m_frame.TransformBy(scaling);
  }
  // The comparison tolerance of a factor that names a unit change exactly.
  constexpr double kFactorTol = 1e-6;
  if (std::fabs(f - 1000.0) < kFactorTol)
    m_unitMode = kUnitMM;
  else if (std::fabs(f - 0.001) < kFactorTol)
    m_unitMode = kUnitMeter;
}

void SEBuilding::ScaleExtEnclosure(double f) {
  m_pCache.reset();
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].ScaleExtEnclosure(f);
}

void SEBuilding::TransformBy(const AcGeMatrix3d& m) {
  TransformByNo0Storey(m);
  for (int i = 0; i < m_otherBuildings.Length(); ++i)
    if (SEBuildingOutline* o = m_otherBuildings[i])
      o->TransformBy(m);
  for (int i = 0; i < m_otherShades.Length(); ++i)
    if (SEComplexObject3d* o = m_otherShades[i])
      o->TransformBy(m);
}

void SEBuilding::TransformByNo0Storey(const AcGeMatrix3d& m) {
  m_pCache.reset();
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].TransformBy(m);
}

CScanner::TNextAction SEBuilding::Scan(CBldgScanner& scanner) {
  constexpr auto kAbort = CScanner::kAbort;
  if (scanner.OnBuildingBegin(*this) == kAbort)
    return kAbort;
  for (int i = 0; i < m_storeys.Length(); ++i)
    if (m_storeys[i].Scan(scanner) == kAbort)
      return kAbort;
  if (ScanList(m_otherBuildings, scanner) == kAbort || ScanList(m_otherShades, scanner) == kAbort)
    return kAbort;
  return scanner.OnBuildingEnd(*this) == kAbort ? kAbort : CScanner::kContinue;
}

bool SEBuilding::GetStructIdUsed(int structId) const {
  CStructIdUsedScanner scanner(structId);
  const_cast<SEBuilding*>(this)->Scan(scanner);
  return scanner.GetUsed();
}

namespace {

// Collects the applied construction id of every structural element the walk meets.
class CStructIdsCollector : public CBldgScanner {
public:
  R OnStructElementBegin(SEStructElement& e) override {
    m_ids.insert(e.GetApplyStructId());
    return CScanner::kContinue;
  }
  std::set<int> m_ids;
};

} // namespace

std::set<int> SEBuilding::GetStructIdsUsed() const {
  CStructIdsCollector scanner;
  const_cast<SEBuilding*>(this)->Scan(scanner);
  return std::move(scanner.m_ids);
}

double SEBuilding::CalStructArea(int structId, int orient, const std::string& groupKey, double minMeasure,
                                 int extFlag) const {
  CStructAreaScanner scanner;
  scanner.SetId(structId);
  scanner.SetOrient(static_cast<Vesk::OrientType>(orient));
  scanner.SetGroupKey(groupKey);
  scanner.SetPotrude(minMeasure);
  scanner.SetExtFlag(extFlag);
  const_cast<SEBuilding*>(this)->Scan(scanner);
  return scanner.GetArea();
}

void SEBuilding::ReCodeEObjectId() {
  CReCodeIdScanner scanner;
  Scan(scanner);
}

SEObject* SEBuilding::SearchObject(long id) const {
  CFindObjectScanner scanner(id);
  const_cast<SEBuilding*>(this)->Scan(scanner);
  return scanner.GetFound();
}

SESpace* SEBuilding::SearchSpace(const std::string& code) const {
  for (int i = 0; i < m_storeys.Length(); ++i) {
    XList<SESpace>& spaces = m_storeys[i].GetSpaces();
    for (int j = 0; j < spaces.Length(); ++j)
      if (spaces[j].GetCode() == code)
        return &spaces[j];
  }
  return nullptr;
}

SESpace* SEBuilding::SearchSpaceByHandle(const std::string& handle) const {
  for (int i = 0; i < m_storeys.Length(); ++i) {
    XList<SESpace>& spaces = m_storeys[i].GetSpaces();
    for (int j = 0; j < spaces.Length(); ++j)
      if (spaces[j].GetHandle() == handle)
        return &spaces[j];
  }
  return nullptr;
}

void SEBuilding::Add2CachedList(const std::string& name, double value, bool replace) {
  if (!m_pCache)
    m_pCache = std::make_unique<CModelVarList>();
  if (replace)
    if (CModelVarList::Var* v = m_pCache->Find(name)) {
      v->kind = CModelVarList::kReal;
      v->dValue = value;
      return;
    }
  m_pCache->AppendReal(name, value);
}

int SEBuilding::CachedListFind(const std::string& name, double& value) const {
  value = 0.0;
  const CModelVarList::Var* v = m_pCache ? m_pCache->Find(name) : nullptr;
  if (!v)
    return -1;
  switch (v->kind) {
  case CModelVarList::kReal:
    value = v->dValue;
    return 1;
  case CModelVarList::kInt:
    value = v->iValue;
    return 1;
  case CModelVarList::kNone:
    return 0;
  }
  return -1;
}

double SEBuilding::CalHeightAboveGround() const {
  double h = 0.0;
  for (int i = 0; i < m_storeys.Length(); ++i) {
    const SEStorey& s = m_storeys[i];
    if (s.GetStoreyIndex() >= 1 && !IsRoofStorey(i))
      h += s.GetHeight() * s.GetStoreyCount();
  }
  return h;
}

bool SEBuilding::IsRoofStorey(int i) const {
  return i >= 0 && i == m_storeys.Length() - 1 && !m_storeys[i].HasSpace();
}

void SEBuilding::GetSpaceUsages(XStringList& usages) const {
  for (int i = 0; i < m_storeys.Length(); ++i) {
    const XList<SESpace>& spaces = m_storeys[i].GetSpaces();
    for (int k = 0; k < spaces.Length(); ++k)
      if (usages.Index(spaces[k].GetUsage(), 1) < 0)
        usages.Append(spaces[k].GetUsage());
  }
}

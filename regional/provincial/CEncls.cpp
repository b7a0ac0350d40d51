// CEncls.cpp - an envelope item of the provincial engines with its enclosure type and orientation.
#include "CEncls.h"

#include "DesignDayState.h"
#include "EnclosureNames.h"
#include "EnvelopeHeatFormulas.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbObjectId.h"
#include "draftkernel/TDbSpace.h"
#include "library/TMatStruct.h"
#include "library/TPeriodicThermal.h"
#include "model/SCalItem.h"
#include "model/SEEnclosure.h"
#include "model/SEObject.h"
#include "model/SESpace.h"
#include "records/CPrRoomType.h"

#include <cmath>

#ifdef VESK_PROVINCE_GUIZHOU
CEncls::CEncls(SCalItem* item, int type, int orient) : m_pItem(item), m_iType(type), m_iOrient(orient) {
#else
CEncls::CEncls(SCalItem* item, int type, int orient, double epsilon)
    : m_pItem(item), m_iType(type), m_iOrient(orient), m_dEpsilon(epsilon) {
#endif
  if (m_pItem == nullptr)
    return;
  m_pStruct = m_pItem->GetStruct();
  m_dRou = m_pItem->GetRou();
  if (m_pStruct != nullptr) {
    const TPeriodicThermal periodic(*m_pStruct);
    m_iLag = static_cast<int>(std::lround(periodic.CalcDelay()));
    m_dNu = periodic.CalcV();
    m_dSC = m_pStruct->GetSC();
  }
}

double CEncls::GetK() const { return m_pItem ? m_pItem->m_dK : 0.0; }
double CEncls::GetA() const { return m_pItem ? m_pItem->m_dWeight : 0.0; }
int CEncls::GetStructId() const { return m_pItem ? m_pItem->m_iStructId : 0; }
std::string CEncls::GetStructName() const { return m_pStruct ? m_pStruct->GetName() : std::string(); }

std::string CEncls::GetLabel(bool withOrient) const {
  return EnclosureLabel(m_iType, m_pItem ? m_pItem->m_iType : 0, m_iOrient, withOrient);
}

SEEnclosure* CEncls::ItemElement() const {
  return m_pItem && m_pItem->m_iType == SCalItem::kElement ? m_pItem->m_pElement : nullptr;
}

double CEncls::TempDiff(int hour) {
#ifdef VESK_PROVINCE_JIANGSU
  if (IsInternalType(m_iType))
    return InternalDiff();
#endif
  return DesignDayTe(hour) - kIndoorSummerTemp;
}

double CEncls::Gain(int hour) { return TempDiff(hour) * GetK() * GetA(); }

#ifdef VESK_PROVINCE_JIANGSU
bool CEncls::IsInternalType(int type) {
  switch (type) {
  case 10: case 18: case 2: case 9: case 11: case 15: case 6: case 19: case 4: return true;
  default: return false;
  }
}

namespace {
// The summer temperature of a neighbour space read from its drawing entity; 26 °C when the space
// has no entity or its entity is not a space.
double SpaceSummerTemp(const SESpace* space) {
  double t = kIndoorSummerTemp;
  AcDbDatabase* db = acdbWorkingDatabase();
  AcDbObjectId id;
  if (db == nullptr || space->GetHandle().empty() ||
      db->getAcDbObjectId(id, false, AcDbHandle(space->GetHandle().c_str())) != Acad::eOk)
    return t;
  SEObject::WithEntity(id, [&](const AcDbEntity* e) {
    if (TDbSpace::cast(e) != nullptr)
      t = CPrRoomType::GetSummerTemp(e);
    return 1;
  });
  return t;
}
} // namespace

bool CEncls::GetNeighbourTemps(double& colder, double& warmer, std::string* colderCode,
                               std::string* warmerCode) const {
  SEEnclosure* element = ItemElement();
  if (element == nullptr)
    return false;
  SESpace* a = element->GetLeftSpace();
  SESpace* b = element->GetRightSpace();
  if (a == nullptr || b == nullptr)
    return false;
  double ta = SpaceSummerTemp(a);
  double tb = SpaceSummerTemp(b);
  if (ta > tb) {
    std::swap(a, b);
    std::swap(ta, tb);
  }
  colder = ta;
  warmer = tb;
  if (colderCode)
    *colderCode = a->GetCode();
  if (warmerCode)
    *warmerCode = b->GetCode();
  return true;
}

double CEncls::InternalDiff() const {
  double colder = 0.0, warmer = 0.0;
  if (!GetNeighbourTemps(colder, warmer))
    return 0.0;
  return InternalTempDiff(colder, warmer);
}
#endif

// CDornSimuPara.cpp - the system-level energy parameters of one building.
#include "settings/CDornSimuPara.h"

#include "base/CArchive.h"
#include "base/CFileException.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"
#include "settings/StoredNumber.h"

#include <climits>
#include <cmath>

IMPLEMENT_SERIAL(CDornSimuPara, CObject, 4)

int CDornSimuPara::g_iVersion = 4;

namespace {

// Two capacities summing to no more than this count as none (no weighting possible).
constexpr double kNoCapacity = 0.001;

// A 0/1 switch as the archive stores it, in one byte.
unsigned char Byte(int on) { return on ? 1 : 0; }

// Rounds half away from zero into the int range.
int RoundToInt(double v) {
  const double r = std::round(v);
  if (!(r > INT_MIN))
    return INT_MIN;
  return r < INT_MAX ? static_cast<int>(r) : INT_MAX;
}

} // namespace

double CDornSimuPara::GetAvgColdSourceCoefficientOfPerformance() const {
  long long count = 0; // wide: unit numbers are read from files unchecked
  double sum = 0;
  if (bChiller) {
    count = ChillerC;
    sum = ChillerC * CSCOP;
  }
  if (bUnitChiller) {
    count += UnitChillerC;
    sum += UnitChillerC * UnitChillerCOP;
  }
  return count == 0 ? 1.0 : sum / count;
}

double CDornSimuPara::GetAvgHeatSourceEfficiency() const {
  long long count = 0; // wide: unit numbers are read from files unchecked
  double sum = 0;
  if (bBoiler) {
    count = BoilerC;
    sum = BoilerC * BE;
  }
  if (bHeatPump) {
    sum += HeatPumpCOP;
    count += 1;
  }
  return count == 0 ? 1.0 : sum / count;
}

double CDornSimuPara::GetAvgColdSourceSize() const {
  if (CSSTR || (!bChiller && !bUnitChiller))
    return kNoColdSourceSize;
  long long count = 0; // wide: unit numbers are read from files unchecked
  double sum = 0;
  if (bChiller) {
    count += ChillerC;
    sum += ChillerC * ChillerCAP;
  }
  if (bUnitChiller) {
    count += UnitChillerC;
    sum += UnitChillerC * UnitChillerCAP;
  }
  return count == 0 ? 1.0 : sum / count;
}

int CDornSimuPara::GetAvgColdSourceCount() const {
  if (CSSTR || (!bChiller && !bUnitChiller))
    return 1;
  if (!bUnitChiller)
    return ChillerC;
  if (!bChiller)
    return UnitChillerC;
  // Both kinds: the total capacity in units of the two kinds' mean unit capacity.
  const double capacity = ChillerCAP + UnitChillerCAP;
  if (capacity <= kNoCapacity)
    return 1;
  return RoundToInt((ChillerC * ChillerCAP + UnitChillerC * UnitChillerCAP) / capacity);
}

int CDornSimuPara::GetAvgHeatSourceCount() const {
  if (HSSTR)
    return 1;
  return bBoiler ? BoilerC : 1;
}

std::string CDornSimuPara::GetHeatRateName(int type) {
  return type == 0 ? "锅炉热效率" : type == 1 ? "能效性能(COP/EER/IPLV)" : "性能系数";
}

std::string CDornSimuPara::GetColdRateName(int type) {
  return type == 0 ? "性能系数COP" : type == 1 ? "能效比" : "性能系数";
}

std::string CDornSimuPara::GetHeatSourceName(int type) { return type == 0 ? "锅炉" : type == 1 ? "热泵" : ""; }

std::string CDornSimuPara::GetColdSourceName(int type) { return type == 0 ? "冷水机组" : type == 1 ? "单元机组" : ""; }

void CDornSimuPara::SaveTo(CMarkup& xml) const {
  auto real = [&](const char* name, double v) { xml.AddElem(name, StrFormat("%g", v)); };
  auto integer = [&](const char* name, int v) { xml.AddElem(name, StrFormat("%d", v)); };
  real("EnPerUSF", EnPerUSF);
  real("EnPerEHW", EnPerEHW);
  real("EnPerECW", EnPerECW);
  real("BE", BE);
  real("CSCOP", CSCOP);
  integer("HST", HST);
  integer("CST", CST);
  integer("CSSTR", CSSTR);
  if (!CSSTR) {
    integer("bChiller", bChiller);
    if (bChiller) {
      integer("ChillerT", ChillerT);
      integer("ChillerC", ChillerC);
      real("ChillerCAP", ChillerCAP);
    }
    integer("bUnitChiller", bUnitChiller);
    if (bUnitChiller) {
      integer("UnitChillerT", UnitChillerT);
      integer("UnitChillerC", UnitChillerC);
      real("UnitChillerCAP", UnitChillerCAP);
      real("UnitChillerCOP", UnitChillerCOP);
    }
  }
  integer("HSSTR", HSSTR);
  if (!HSSTR) {
    integer("bBoiler", bBoiler);
    if (bBoiler) {
      integer("BoilerT", BoilerT);
      integer("BoilerC", BoilerC);
    }
    integer("bHeatPump", bHeatPump);
    if (bHeatPump)
      real("HeatPumpCOP", HeatPumpCOP);
  }
}

void CDornSimuPara::LoadFrom(CMarkup& xml) {
  *this = CDornSimuPara();
  // Each element is looked for after the last one found; a failed search leaves the position. A
  // switch answers whether it was found and is not 0 (a group is read only under a found switch).
  // Every number was written as one: another text is damage (StoredNumber.h).
  auto real = [&](const char* name, double& field) {
    if (xml.FindElem(name))
      field = StoredReal(StrFormat("模拟参数%s", name), xml.GetData());
  };
  auto integer = [&](const char* name, int& field) {
    if (!xml.FindElem(name))
      return false;
    field = StoredInt(StrFormat("模拟参数%s", name), xml.GetData());
    return true;
  };
  real("EnPerUSF", EnPerUSF);
  real("EnPerEHW", EnPerEHW);
  real("EnPerECW", EnPerECW);
  real("BE", BE);
  real("CSCOP", CSCOP);
  integer("HST", HST);
  integer("CST", CST);
  if (integer("CSSTR", CSSTR) && CSSTR == 0) {
    if (integer("bChiller", bChiller) && bChiller != 0) {
      integer("ChillerT", ChillerT);
      integer("ChillerC", ChillerC);
      real("ChillerCAP", ChillerCAP);
    }
    if (integer("bUnitChiller", bUnitChiller) && bUnitChiller != 0) {
      integer("UnitChillerT", UnitChillerT);
      integer("UnitChillerC", UnitChillerC);
      real("UnitChillerCAP", UnitChillerCAP);
      real("UnitChillerCOP", UnitChillerCOP);
    }
  }
  if (integer("HSSTR", HSSTR) && HSSTR == 0) {
    if (integer("bBoiler", bBoiler) && bBoiler != 0) {
      integer("BoilerT", BoilerT);
      integer("BoilerC", BoilerC);
    }
    if (integer("bHeatPump", bHeatPump) && bHeatPump != 0)
      real("HeatPumpCOP", HeatPumpCOP);
  }
}

void CDornSimuPara::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << EnPerUSF << EnPerEHW << EnPerECW << BE << CSCOP << HST;
    ar << Byte(HSSTR) << Byte(CSSTR) << Byte(bChiller) << ChillerT << ChillerC << ChillerCAP << Byte(bUnitChiller)
       << UnitChillerT << UnitChillerC << UnitChillerCAP << UnitChillerCOP << Byte(bBoiler) << BoilerT << BoilerC
       << Byte(bHeatPump) << HeatPumpCOP;
    ar << CST;
    return;
  }
  int version = 0;
  ar >> version;
  if (version > g_iVersion)
    throw CFileException(CFileException::none, -1);
  // Read whole before anything is changed.
  CDornSimuPara r(*this);
  auto flag = [&](int& field) {
    unsigned char b = 0;
    ar >> b;
    field = b;
  };
  ar >> r.EnPerUSF >> r.EnPerEHW >> r.EnPerECW >> r.BE >> r.CSCOP;
  if (version >= 2)
    ar >> r.HST;
  if (version >= 3) {
    flag(r.HSSTR);
    flag(r.CSSTR);
    flag(r.bChiller);
    ar >> r.ChillerT >> r.ChillerC >> r.ChillerCAP;
    flag(r.bUnitChiller);
    ar >> r.UnitChillerT >> r.UnitChillerC >> r.UnitChillerCAP >> r.UnitChillerCOP;
    flag(r.bBoiler);
    ar >> r.BoilerT >> r.BoilerC;
    flag(r.bHeatPump);
    ar >> r.HeatPumpCOP;
  }
  if (version >= 4)
    ar >> r.CST;
  *this = r;
}

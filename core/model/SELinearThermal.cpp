// SELinearThermal.cpp - the heat of a bridge by the standard's library, the window-edge types and
// the bridge's strip for the 3D view; the standard's library held once per process.
#include "model/SELinearThermal.h"

#include "model/SEBuilding.h"
#include "model/SEWall.h"

#include "library/CLinearThermalLib.h"
#include "library/CLinearThermalType.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/CoordFrame.h"
#include "draftkernel/XPushPrec.h"

#include <cmath>
#include <memory>
#include <numbers>

int g_nLinearThermalSearch = 1;

namespace {
std::unique_ptr<CLinearThermalLib>& StdLib() {
  static std::unique_ptr<CLinearThermalLib> lib;
  return lib;
}

// Strip width of the drawn bridge: metres after the unit conversion, drawing units before it.
constexpr double kStripWidthM = 0.1;
constexpr double kStripWidthMm = 100.0;

// The insulation type the library is read with: the current working set's, else the wall's.
int HeatType(const SEWall* wall) {
  const TWorkSet* ws = GetCurWorkSetPtr();
  if (!ws && wall)
    ws = wall->GetWorkSet();
  return ws ? ws->m_linearThermalSet.GetHeatType() : CLinearThermalType::HeatOutside;
}

double LookUp(const SELinearThermal& b, double key, const CLinearThermalLib* lib) {
  std::unique_ptr<CLinearThermalLib> own;
  if (!lib) {
    own = std::make_unique<CLinearThermalLib>();
    own->LoadFrom(static_cast<const CVesStdSetting*>(nullptr)); // a missing file leaves it empty: ψ 0
    lib = own.get();
  }
  return lib->FindItem(HeatType(b.GetWall()), b.GetType(), b.GetIndexName(), key);
}

// Direction angle of the line in [0, 2π) in the plane of the adjoining opening's face (the line's
// own direction without one).
double PlaneAngle(const SELinearThermal& b) {
  XPoint s = b.GetLine().StartPoint();
  XPoint e = b.GetLine().EndPoint();
  if (const SEEnclosure* opening = b.GetAdjoining()) {
    const AcGeMatrix3d toPlane = GetEcs2WcsMatrix(opening->GetNormal()).inverse();
    s.TransformBy(toPlane);
    e.TransformBy(toPlane);
  }
  double a = std::atan2(e.y - s.y, e.x - s.x);
  if (a < 0.0)
    a += 2.0 * std::numbers::pi;
  return a;
}
} // namespace

const CLinearThermalLib& GetStdLinearThermalLib() {
  std::unique_ptr<CLinearThermalLib>& lib = StdLib();
  if (!lib) {
    lib = std::make_unique<CLinearThermalLib>();
    lib->LoadFrom(static_cast<const CVesStdSetting*>(nullptr));
  }
  return *lib;
}

void ResetStdLinearThermalLib() { StdLib().reset(); }

double SELinearThermal::GetLinearThermalHeat(double key, const CLinearThermalLib* lib) const {
  return GetLength() * m_nCount * LookUp(*this, key, lib);
}

void SELinearThermal::SetLinearThermalHeat(double key, const CLinearThermalLib* lib) {
  double psi = LookUp(*this, key, lib);
  if (CLinearThermalType(GetType()).IsDivideType())
    psi *= 0.5; // both elements meeting at the junction report it
  SetTran(psi);
}

void SELinearThermal::AutoSetWindowLinearThermalType() {
  constexpr double q = std::numbers::pi / 4.0;
  const double a = PlaneAngle(*this);
  if (a < q || a >= 7.0 * q)
    SetType(CLinearThermalType::Wall2WindowBottom);
  else if (a < 3.0 * q)
    SetType(CLinearThermalType::Wall2WindowSide);
  else if (a < 5.0 * q)
    SetType(CLinearThermalType::Wall2WindowUp);
  else
    SetType(CLinearThermalType::Wall2WindowSide);
}

bool SELinearThermal::IsWindowLeft() const {
  constexpr double q = std::numbers::pi / 4.0;
  const double a = PlaneAngle(*this);
  return a >= 5.0 * q && a < 7.0 * q;
}

AcDbPolyline* SELinearThermal::GetPolygon() const {
  if (!m_pWall)
    return nullptr;
  auto* pl = new AcDbPolyline();
  const SEBuilding* b = m_pWall->GetBuilding();
  const double w = (!b || b->GetUnitMode() == SEBuilding::kUnitMM) ? kStripWidthMm : kStripWidthM;
  const XPoint& s = m_line.StartPoint();
  const XPoint& e = m_line.EndPoint();
  if (s.Distance(e) <= _distSnap || w <= _distSnap)
    return pl;
  const XPoint n = m_pWall->GetNormal();
  const XPoint d = m_line.Direction3d();
  // v = w · (d × n): across the line, in the wall's plane.
  const XPoint v(w * (d.y * n.z - d.z * n.y), w * (d.z * n.x - d.x * n.z), w * (d.x * n.y - d.y * n.x));
  const AcGeMatrix3d toPlane = GetEcs2WcsMatrix(n).inverse();
  XPoint pts[4] = {s, e, e + v, s + v};
  for (int i = 0; i < 4; ++i) {
    pts[i].TransformBy(toPlane);
    pl->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(pts[i].x, pts[i].y));
  }
  pl->setClosed(true);
  pl->setNormal(AcGeVector3d(n.x, n.y, n.z));
  pl->setElevation(pts[0].z);
  return pl;
}

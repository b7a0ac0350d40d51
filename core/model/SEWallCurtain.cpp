// SEWallCurtain.cpp - a curtain wall's glazing: pieces between column stretches, bands under and
// over the girder band, one curtain-wall window per band.
#include "model/SEWall.h"

#include "model/FaceGeometry.h"
#include "model/SEBuilding.h"
#include "model/SEDoor.h"
#include "model/SEStorey.h"
#include "model/SEWallIntersectWithColumn.h"
#include "model/SEWindow.h"

#include "foundation/SVeskUtil.h"
#include "records/CPrWall.h"

#include "base/AdsOut.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbHandle.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/PolyBoolean.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XPoly2D.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {
// A piece, band or pane shorter than this in plan (drawing mm) makes nothing.
constexpr double kMinPane = 0.001;
// A girder band or the part over it counts only above this height (mm).
constexpr double kMinBand = 0.001;
constexpr double kMinWidth = 1e-6;

XPoint Raised(XPoint p, double dz) {
  p.z += dz;
  return p;
}

// One pane of glazing from p1 to p2, h high, as a curtain-wall window of the wall; null (with a
// message naming the drawing wall when the pane cannot be made) otherwise.
SEWindow* AddCurtainPane(SEWall& wall, const TDbWall& w, const XPoly2D& profile, const XPoint& p1, const XPoint& p2,
                         double h, const CPrWall& rec) {
  const double d = p1.Distance2d(p2);
  if (d < kMinPane)
    return nullptr;
  std::unique_ptr<SEWindow> win(NewWindow(wall.GetBuilding()));
  win->SetFeature(SEEnclosure::kCurtainWall, true);
  win->SetLocation((p1 + p2) * 0.5);
  win->SetLabel(w.GetLabelText().c_str());
  win->SetWidth(d);
  AcDbPolyline face;
  const int skipClip = (w.GetFlag() & TDbWall::kClipGlazing) ? 0 : 1;
  bool ok = MakeWallFacePoly(profile, skipClip, p1, p2, h, wall.GetNormal(), &face) && win->SetPolygon(face);
  ok = ok && win->InitFrom(wall, false, w.objectId()) && win->GetWidth() >= kMinWidth;
  if (!ok) {
    adsout << "\nEnergyModel转玻璃幕墙失败! 句柄:" << wall.GetHandle();
    return nullptr;
  }
  win->SetLabel(w.GetLabelText().c_str());
  if (rec.m_iOrient != Vesk::kOrientUndetermined)
    win->SetOrientType(static_cast<Vesk::OrientType>(rec.m_iOrient));
  SEWindow* out = win.release();
  wall.AddOpening(out);
  return out;
}

// The product kind whose curtain walls are cut into cells around their drawn openings.
constexpr int kCellProduct = 4;
// Drawn openings narrower or lower than this after cutting to the band paint nothing (mm).
constexpr double kMinCell = 0.0001;

// Whole millimetres, half away from zero.
double RoundMm(double v) { return std::trunc(v >= 0.0 ? v + 0.5 : v - 0.5); }

struct SPaint {
  double x0, x1, y0, y1;
  AcDbObjectId id;
};

// The drawn door or window `id` set up in one cell of the band; false when it is no door or
// window or does not set up.
void AddCellOpening(SEWall& wall, const AcDbObjectId& id, const XPoint& q, const XPoint& q1, const XPoint& q2,
                    double w, double ch, const CPrWall& rec) {
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || !obj)
    return;
  const auto* op = TDbOpening::cast(obj);
  const int kind = op ? SVeskUtil::GetOpeningKind(op) : 0;
  std::unique_ptr<SEOpening> o;
  if (kind == 1)
    o.reset(NewDoor(wall.GetBuilding()));
  else if (kind == 2)
    o.reset(NewWindow(wall.GetBuilding()));
  if (o && o->InitFrom(wall, *op, id)) {
    if (rec.m_iOrient != Vesk::kOrientUndetermined)
      o->SetOrientType(static_cast<Vesk::OrientType>(rec.m_iOrient));
    o->SetLocation(q);
    o->SetWidth(w);
    AcDbPolyline face;
    MakeVerticalFacePoly(q1, q2, ch, wall.GetNormal(), face);
    o->SetPolygon(face);
    wall.AddOpening(o.release());
  }
  obj->close();
}

// The band p1-p2, h high, cut into cells around the wall's drawn doors and windows (whole
// millimetres; where drawn openings overlap the first in the wall's list keeps the cells): the
// openings' cells become doors and windows, the others curtain-wall panes. False when the band
// is not cut (another product, no drawn openings, no direction).
bool AddCurtainCells(SEWall& wall, const TDbWall& w, const XPoly2D& profile, const XPoint& p1, const XPoint& p2,
                     double h, const CPrWall& rec, const AcGeMatrix3d* m) {
  if (archSet.GetProductKind() != kCellProduct || w.GetOpeningIds().empty())
    return false;
  XPoint dir(p2.x - p1.x, p2.y - p1.y, 0.0);
  const double L = dir.Length();
  if (!dir.Normalize())
    return false;
  const double RL = RoundMm(L);
  std::vector<SPaint> paints;
  for (const AcDbObjectId& id : w.GetOpeningIds()) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || !obj)
      continue;
    const auto* op = TDbOpening::cast(obj);
    const int kind = op ? SVeskUtil::GetOpeningKind(op) : 0;
    if (kind == 1 || kind == 2) {
      XPoint pos = op->GetInsertPoint();
      pos.z += op->GetElevation(); // the sill: the position point of the opening's bottom
      if (m)
        pos.TransformBy(*m);
      const double t = (pos.x - p1.x) * dir.x + (pos.y - p1.y) * dir.y;
      const double a = std::max(0.0, t - op->GetWidth() / 2.0), b = std::min(L, t + op->GetWidth() / 2.0);
      const double z0 = std::max(pos.z, p1.z), z1 = std::min(pos.z + op->GetHeight(), p1.z + h);
      if (a + kMinCell <= b && z0 + kMinCell <= z1)
        paints.push_back({RoundMm(a), RoundMm(b), RoundMm(z0), RoundMm(z1), id});
    }
    obj->close();
  }
  std::set<double> xs{0.0, RL};
  std::set<double> ys{std::trunc(p1.z), std::trunc(p1.z + h)};
  for (const SPaint& p : paints) {
    xs.insert(p.x0);
    xs.insert(p.x1);
    ys.insert(p.y0);
    ys.insert(p.y1);
  }
  // The id of a unit cell: the first opening covering it, else none.
  auto owner = [&](double x, double y) {
    for (const SPaint& p : paints)
      if (x >= p.x0 && x < p.x1 && y >= p.y0 && y < p.y1)
        return p.id;
    return AcDbObjectId();
  };
  const std::vector<double> X(xs.begin(), xs.end()), Y(ys.begin(), ys.end());
  for (size_t i = 0; i + 1 < X.size() && X[i + 1] <= RL; ++i) {
    const double x0 = X[i], x1 = X[i + 1];
    const double c = std::trunc((x0 + x1) / 2.0), W = x1 - x0;
    // Cells of the column from the bottom: neighbours of the same owner are one cell.
    size_t j = 0;
    while (j + 1 < Y.size()) {
      const AcDbObjectId id = owner(x0, Y[j]);
      size_t k = j + 1;
      while (k + 1 < Y.size() && owner(x0, Y[k]) == id)
        ++k;
      const double y0 = Y[j], ch = Y[k] - Y[j];
      XPoint q = p1 + dir * c;
      q.z = y0;
      const XPoint q1 = q - dir * (W / 2.0), q2 = q + dir * (W / 2.0);
      if (id.isNull())
        AddCurtainPane(wall, w, profile, q1, q2, ch, rec);
      else
        AddCellOpening(wall, id, q, q1, q2, W, ch, rec);
      j = k;
    }
  }
  return true;
}

// The piece p1-p2 of clear height H: the band under the girder band, and the band over it when
// the wall rises above the girder band.
void AddCurtainPiece(SEWall& wall, const TDbWall& w, const XPoly2D& profile, const XPoint& p1, const XPoint& p2,
                     double H, const CPrWall& rec, const AcGeMatrix3d* m) {
  const double wh = w.GetHeight();
  const double gh = rec.GetGirderHeight();
  auto band = [&](const XPoint& a, const XPoint& b, double h) {
    if (!AddCurtainCells(wall, w, profile, a, b, h, rec, m))
      AddCurtainPane(wall, w, profile, a, b, h, rec);
  };
  band(p1, p2, gh > kMinBand ? H : wh);
  const double rest = wh - (gh + H);
  if (rest > kMinBand && gh > kMinBand)
    band(Raised(p1, gh + H), Raised(p2, gh + H), rest);
}
} // namespace

int SEWall::InitCurtainWall2Windows(const TDbWall* w, const CPrWall& rec, const AcGeMatrix3d* m) {
  if (!w)
    return 0;
  SetupFortifyColumn2Wall();
  XPoly2D profile;
  GetFacePoly(profile);
  double H = w->GetHeight();
  XPoint g1, g2;
  double clear = 0.0;
  if (GetMainGeom(g1, g2, clear))
    H = clear;
  XList<SEWallIntersectWithColumn> stretches(1);
  CreateSEColumnIntersectWithWalls(stretches);
  const int n = stretches.Length();
  if (n == 0) {
    AddCurtainPiece(*this, *w, profile, m_start, m_end, H, rec, m);
    return 1;
  }
  // Before the first stretch, after the last, then between neighbours.
  for (int k = 0; k < n; ++k) {
    const SEWallIntersectWithColumn& s = stretches[k];
    if (k == 0 && s.distance > kMinPane)
      AddCurtainPiece(*this, *w, profile, m_start, s.p1, H, rec, m);
    if (k == n - 1)
      AddCurtainPiece(*this, *w, profile, s.p2, m_end, H, rec, m);
    if (k > 0)
      AddCurtainPiece(*this, *w, profile, stretches[k - 1].p2, s.p1, H, rec, m);
  }
  return 1;
}

namespace {
// The whole-face opening: the face's extent (lowered by the girders when asked) met with the face,
// scaled by 0.99 about its middle, as a face of the wall's plane; its location and width.
template <class T>
T* AddFullOpening(SEWall& wall, T* made, bool lowerByGirders) {
  std::unique_ptr<T> o(made);
  if (!o || wall.GetBorder() != SEWall::kBorderRoofFace)
    return nullptr;
  XPoly2D face;
  wall.GetFacePoly(face);
  face.SetElevation(0.0);
  XPoint lo, hi;
  face.GetExtend(lo, hi);
  double y1 = hi.y;
  if (lowerByGirders && wall.IsDetailedGate()) {
    if (wall.GetGirder1().IsPresent())
      y1 -= wall.GetGirder1().GetHeight();
    if (wall.GetGirder2().IsPresent())
      y1 -= wall.GetGirder2().GetHeight();
    if (lo.y > y1)
      return nullptr;
  }
  XPoly2D rect;
  rect.AppendNode(XPoint(lo.x, lo.y));
  rect.AppendNode(XPoint(hi.x, lo.y));
  rect.AppendNode(XPoint(hi.x, y1));
  rect.AppendNode(XPoint(lo.x, y1));
  rect.SetClosed(true);
  std::vector<XPoly2D> pieces;
  Intersect(rect, face, pieces);
  if (pieces.empty() || !(y1 - lo.y > 0.0))
    return nullptr;
  XPoly2D piece = pieces.front();
  const XPoint centre = piece.Center();
  AcGeMatrix3d scale;
  scale.setToScaling(0.99, centre.AsPoint());
  piece.TransformBy(scale);
  const AcDbPolyline& wallFace = wall.GetPolygon();
  const double elevation = wallFace.elevation();
  piece.SetElevation(0.0);
  std::unique_ptr<AcDbPolyline> pl(NewPolyline(piece));
  if (!pl)
    return nullptr;
  pl->setNormal(wallFace.normal());
  pl->setElevation(elevation);
  static_cast<SEEnclosure&>(*o) = static_cast<const SEEnclosure&>(wall);
  const AcGePoint3d at = AcGeMatrix3d::planeToWorld(wallFace.normal()) *
                         AcGePoint3d((lo.x + hi.x) / 2.0, lo.y, elevation);
  o->SetLocation(XPoint(at));
  o->SetPolygon(*pl);
  double area = 0.0;
  pl->getArea(area);
  o->SetWidth(area / (y1 - lo.y));
  T* out = o.release();
  wall.AddOpening(out);
  out->SetHost(&wall);
  wall.SetStructId(-1);
  return out;
}

// The label of the drawing wall that has this handle; empty when that is no drawing wall.
std::string DrawingWallLabel(const std::string& handle, AcDbDatabase* db) {
  AcDbObjectId id;
  if (!db || handle.empty() || db->getAcDbObjectId(id, false, AcDbHandle(handle.c_str())) != Acad::eOk)
    return {};
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || !obj)
    return {};
  std::string label;
  if (const auto* w = TDbWall::cast(obj))
    label = w->GetLabelText();
  obj->close();
  return label;
}
} // namespace

SEWindow* SEWall::AddFullWindow(const AcDbObjectId& id) {
  if (GetBorder() != kBorderRoofFace)
    return nullptr;
  SEWindow* win = AddFullOpening(*this, NewWindow(GetBuilding()), true);
  if (!win)
    return nullptr;
  AcDbObject* obj = nullptr;
  if (!id.isNull() && acdbOpenObject(obj, id, AcDb::kForRead) == Acad::eOk && obj) {
    if (const auto* ent = AcDbEntity::cast(obj))
      win->TakeWindowData(ent, DrawingWallLabel(GetHandle(), ent->database()));
    obj->close();
  }
  return win;
}

SEDoor* SEWall::AddFullDoor(const AcDbObjectId&) {
  if (GetBorder() != kBorderRoofFace)
    return nullptr;
  return AddFullOpening(*this, NewDoor(GetBuilding()), false);
}

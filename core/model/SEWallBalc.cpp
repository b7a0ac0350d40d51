// SEWallBalc.cpp - a balcony's rail or enclosing wall along one edge of its outline.
#include "model/SEWall.h"

#include "model/FaceGeometry.h"
#include "model/SEBalcony.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"

#include "cad/AcDbPolyline.h"

// Overwrites this wall in place from one outline edge. The chosen height, full wall or rail only,
// sets both the face and the exterior area.
void SEWall::MakeBalcWall(const SEBalcony& balcony, int edge) {
  SetHandle("");
  SetStructureId(balcony.GetRailPart().GetStructureId());
  const double h = balcony.IsClosed() ? balcony.GetWallHeight() : balcony.GetRailHeight();
  const XPoly2D& outline = balcony.GetOutline2d();
  const int n = static_cast<int>(outline.GetCount());
  XPoint p0, p1;
  // The modulo closes the outline: with 4 vertices, edge 3 runs from vertex 3 back to vertex 0. An
  // empty outline or negative edge leaves both points as constructed.
  if (n > 0 && edge >= 0) {
    p0 = outline[static_cast<size_t>(edge % n)];
    p1 = outline[static_cast<size_t>((edge + 1) % n)];
  }
  // Horizontal, to the right of the edge's direction: outwards for a counter-clockwise outline.
  XPoint normal = CrossProduct(p1 - p0, XPoint(0.0, 0.0, h));
  // The product's length is edge length times h, hence the scaling; a zero edge or height stays a
  // zero vector instead of dividing by zero.
  if (const double len = normal.Length(); len > 0.0)
    normal = normal * (1.0 / len);
  AcDbPolyline face;
  MakeVerticalFacePoly(p0, p1, h, normal, face);
  SetPolygon(face);
  ClearGeoCache();

  SetFeature(kVirtual, false);
  SetFeature(kAdiabatic, false);
  SetCatalog(kCatalogExterior);
  SetStorey(balcony.GetStorey());
  SetStartPoint(p0);
  SetEndPoint(p1);
  const double width = p0.Distance(p1);
  SetWidth(width);
  SetExtSurfArea(width * h);
  SetStartColumn(nullptr);
  SetEndColumn(nullptr);
  SetBorder(kBorderAuto);
  SetOrientType(Vesk::kOrientUndetermined);
  SetGroundRatio(0.0);
  SetAntiFireStructId(-1);
  for (int part = 0; part < kGirderParts; ++part)
    GetGirder(static_cast<GirderPart>(part))->Reset();

  // Emptied first, so a repeated call does not stack windows; an open balcony ends up with no
  // openings.
  GetOpenings().Reset();
  if (balcony.IsClosed()) {
    SEWindow* win = ::NewWindow(GetBuilding());
    win->MakeBalcWin(balcony, *this);
    AddOpening(win);
  }
}

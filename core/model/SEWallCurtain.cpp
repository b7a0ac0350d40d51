// SEWallCurtain.cpp - a curtain wall's glazing: pieces between column stretches, bands under and
// over the girder band, one curtain-wall window per band.
#include "model/SEWall.h"

#include "model/SEBuilding.h"
#include "model/SEStorey.h"
#include "model/SEWallIntersectWithColumn.h"
#include "model/SEWindow.h"

#include "records/CPrWall.h"

#include "base/AdsOut.h"
#include "cad/AcDbPolyline.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XPoly2D.h"

#include <memory>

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

// The piece p1-p2 of clear height H: the band under the girder band, and the band over it when
// the wall rises above the girder band.
void AddCurtainPiece(SEWall& wall, const TDbWall& w, const XPoly2D& profile, const XPoint& p1, const XPoint& p2,
                     double H, const CPrWall& rec) {
  const double wh = w.GetHeight();
  const double gh = rec.GetGirderHeight();
  AddCurtainPane(wall, w, profile, p1, p2, gh > kMinBand ? H : wh, rec);
  const double rest = wh - (gh + H);
  if (rest > kMinBand && gh > kMinBand)
    AddCurtainPane(wall, w, profile, Raised(p1, gh + H), Raised(p2, gh + H), rest, rec);
}
} // namespace

int SEWall::InitCurtainWall2Windows(const TDbWall* w, const CPrWall& rec, const AcGeMatrix3d* /*m*/) {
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
    AddCurtainPiece(*this, *w, profile, m_start, m_end, H, rec);
    return 1;
  }
  // Before the first stretch, after the last, then between neighbours.
  for (int k = 0; k < n; ++k) {
    const SEWallIntersectWithColumn& s = stretches[k];
    if (k == 0 && s.distance > kMinPane)
      AddCurtainPiece(*this, *w, profile, m_start, s.p1, H, rec);
    if (k == n - 1)
      AddCurtainPiece(*this, *w, profile, s.p2, m_end, H, rec);
    if (k > 0)
      AddCurtainPiece(*this, *w, profile, stretches[k - 1].p2, s.p1, H, rec);
  }
  return 1;
}

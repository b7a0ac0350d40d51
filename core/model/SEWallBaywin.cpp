// SEWallBaywin.cpp - a wall's bay windows made flat, or the wall cut into the pieces, panels, glass
// and slabs of its bays, and the labels of the glass pieces (BayGlassLabel.h).
//
// Lengths are the model's (millimetres before the conversion to metres, metres after); points of
// the base line are addressed by their plan distance from the wall's start.
#include "model/SEWall.h"

#include "model/BayGlassLabel.h"

#include "model/FaceGeometry.h"
#include "model/SEBaywinData.h"
#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"

#include "library/CompareFloat.h"
#include "settings/CVesStdSetting.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcGePoint2d.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

// A host of less area (units²) has no exterior side area to share out.
constexpr double kNoArea = 1e-6;
// A depth (units) below this gives the slabs the window's width.
constexpr double kNoDepth = 1e-6;
// Ground shares at most this are none; above it they are carried over to the pieces.
constexpr double kMinGroundShare = 0.0001;
// Decimals of the plan distances by which the openings are ordered.
constexpr unsigned char kSortDigits = 5;
// A panel whose normal lies within one degree (radians) of the wall's faces the way the wall does.
constexpr double kFrontAngleTol = 0.017453292519943295;
// Marks the glass of a bay until the stored environment coefficient is read for it again.
constexpr double kEnvPendingMarker = -10000.0;

// Angles a and b (radians) differ by less than tol, whole turns apart.
bool SameAngle(double a, double b, double tol) {
  const double turn = 2 * std::numbers::pi;
  double d = std::fmod(std::fabs(a - b), turn);
  return std::min(d, turn - d) < tol;
}

XPoint Polar(double angle) { return XPoint(std::cos(angle), std::sin(angle), 0.0); }

// The open outline as a closed plan polyline at elevation z, normal +Z, into pl.
void SlabOutline(const XPoly2D& outline, double z, AcDbPolyline& pl) {
  pl.reset(false, 0);
  for (size_t i = 0; i < outline.GetCount(); ++i)
    pl.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(outline[i].x, outline[i].y));
  pl.setClosed(true);
  pl.setElevation(z);
}

void ClearGirders(SEWall& w) {
  w.GetGirder1().Reset();
  w.GetGirder2().Reset();
  w.GetGirderBar().Reset();
  w.GetGirderWall().Reset();
}

} // namespace

void SEWall::ConvertBaywin2Plat() {
  bool changed = false;
  XList<SEOpening>& openings = GetOpenings();
  for (int i = 0; i < openings.Length(); ++i) {
    SEOpening& op = openings[i];
    if (!op.IsWindow())
      continue;
    auto* win = dynamic_cast<SEWindow*>(&op);
    if (!win || !win->GetBaywin() || !win->GetBaywin()->IsSmall())
      continue;
    win->SetBayDepth(win->GetBaywin()->GetDepth());
    win->SetBaywin(nullptr);
    win->SetFeature(kBayWindowPart | kFlatBayWindow, true);
    changed = true;
  }
  if (changed)
    if (SEBuilding* b = GetBuilding())
      b->DropCachedList();
}

int SEWall::ConvertBaywin(DList<SEWall>& walls, DList<SEFloor>& floors) {
  if (!m_pLeft == !m_pRight)
    return 0;
  SESpace* room = m_pLeft ? m_pLeft : m_pRight;
  XList<SEOpening>& openings = GetOpenings();
  bool hasBay = false;
  for (int i = 0; i < openings.Length() && !hasBay; ++i) {
    auto* win = dynamic_cast<SEWindow*>(&openings[i]);
    hasBay = win && win->GetBaywin() && openings[i].GetEnclosureType2() == kExtWindow;
  }
  const double baseLen = m_start.Distance2d(m_end);
  if (!hasBay || !(baseLen > 0.0))
    return 0;

  // The host.
  XPoly2D profile;
  GetFacePoly(profile);
  const Vesk::OrientType orient = CalOrientType2();
  const double azimuth = GetAzimuth();
  const XPoint normal = GetNormal();
  const double hostArea = GetBaseArea();
  double hostHeight = 0.0;
  if (IsRectangle()) {
    hostHeight = GetWidth() > 0.0f ? hostArea / GetWidth() : 0.0;
  } else {
    XPoint lo, hi;
    profile.GetExtend(lo, hi);
    hostHeight = hi.y - lo.y + _distSnap;
  }
  const double z0 = m_start.z;
  const double ground = m_fGroundRatio;
  const XPoint dir((m_end.x - m_start.x) / baseLen, (m_end.y - m_start.y) / baseLen, 0.0);
  const auto along = [&](const XPoint& q) { return (q.x - m_start.x) * dir.x + (q.y - m_start.y) * dir.y; };
  const auto at = [&](double t, double z) { return XPoint(m_start.x + dir.x * t, m_start.y + dir.y * t, z); };
  const double arcTol = CVesStdSetting::g_stdSet.GetArcPrecision();

  openings.QuickSort([&](const SEOpening* a, const SEOpening* b) {
    return CompareFloat(m_start.Distance2d(a->GetLocation()), m_start.Distance2d(b->GetLocation()), kSortDigits);
  });

  const auto shareOfSide = [&](const SEWall& piece) {
    return hostArea > kNoArea ? piece.GetBaseArea() / hostArea * m_fExtSurfArea : 0.0;
  };
  const auto transferGround = [&](SEWall& piece) {
    if (ground > kMinGroundShare && ground <= 1.0 && piece.GetWidth() > 0.0f) {
      const double h = piece.GetBaseArea() / piece.GetWidth();
      if (h > 0.0)
        piece.m_fGroundRatio = static_cast<float>(std::min(1.0, ground * hostHeight / h));
    }
  };
  // A copy of the host without openings between two plan distances, its face cut from the host's.
  const auto newPiece = [&](double t0, double t1) -> SEWall* {
    std::unique_ptr<SEWall> piece(static_cast<SEWall*>(Clone()));
    piece->GetOpenings().Reset();
    piece->m_start = at(t0, z0);
    piece->m_end = at(t1, z0);
    piece->SetWidth(t1 - t0);
    AcDbPolyline pl;
    if (MakeWallFacePoly(profile, IsRectangle(), piece->m_start, piece->m_end, hostHeight, normal, &pl))
      piece->SetPolygon(pl);
    piece->m_fExtSurfArea = static_cast<float>(shareOfSide(*piece));
    return piece.release();
  };
  const auto file = [&](SEWall* piece) {
    piece->CheckColus();
    walls.Append(piece);
  };
  // The piece stretched (or cut back) to end at plan distance t.
  const auto stretch = [&](SEWall& piece, double t) {
    piece.m_end = at(t, z0);
    piece.SetWidth(piece.m_start.Distance2d(piece.m_end));
    AcDbPolyline pl;
    if (MakeWallFacePoly(profile, IsRectangle(), piece.m_start, piece.m_end, hostHeight, normal, &pl))
      piece.SetPolygon(pl);
    piece.m_fExtSurfArea = static_cast<float>(shareOfSide(piece));
  };

  double cursor = 0.0;
  SEWall* current = nullptr;
  for (int i = 0; i < openings.Length(); ++i) {
    SEOpening& op = openings[i];
    const double d = along(op.GetLocation());
    const double w = op.GetWidth();
    auto* win = dynamic_cast<SEWindow*>(&op);
    SEBaywinData* bay = win ? win->GetBaywin() : nullptr;
    if (!bay) {
      if (d + w / 2 < cursor)
        continue; // ends before the cursor: already inside a bay
      auto* copy = static_cast<SEOpening*>(op.Clone());
      if (d + w / 2 - cursor < _distSnap && current) {
        copy->SetHost(current);
        current->AddOpening(copy);
        continue;
      }
      SEWall* piece = newPiece(cursor, d + w / 2);
      piece->m_fGroundRatio = 0.0f;
      copy->SetHost(piece);
      piece->AddOpening(copy);
      file(piece);
      current = piece;
      cursor = d + w / 2;
      continue;
    }

    const double nearEnd = d - w / 2;
    const double farEnd = d + w / 2;
    const double z1 = op.GetLocation().z;
    const double h = w > 0.0 ? op.GetBaseArea() / w : 0.0;

    // Up to the bay.
    if (nearEnd >= cursor + _distSnap) {
      if (current) {
        stretch(*current, nearEnd);
      } else {
        SEWall* piece = newPiece(cursor, nearEnd);
        transferGround(*piece);
        file(piece);
      }
    }
    // Below the window.
    if (z1 - z0 > _distSnap) {
      std::unique_ptr<SEWall> piece(static_cast<SEWall*>(Clone()));
      piece->GetOpenings().Reset();
      piece->m_start = at(nearEnd, z0);
      piece->m_end = at(farEnd, z0);
      piece->SetWidth(farEnd - nearEnd);
      AcDbPolyline pl;
      MakeVerticalFacePoly(piece->m_start, piece->m_end, z1 - z0, normal, pl);
      piece->SetPolygon(pl);
      ClearGirders(*piece);
      // The buried height of the host, as a share of this piece, never above the whole piece.
      piece->m_fGroundRatio = static_cast<float>(std::min(1.0, ground * hostHeight / (z1 - z0)));
      piece->m_fExtSurfArea = static_cast<float>(shareOfSide(*piece));
      file(piece.release());
    }
    // Above the window.
    if (z1 + _distSnap + h < z0 + hostHeight) {
      std::unique_ptr<SEWall> piece(static_cast<SEWall*>(Clone()));
      piece->GetOpenings().Reset();
      piece->m_start = at(nearEnd, z0);
      piece->m_end = at(farEnd, z0);
      piece->SetWidth(farEnd - nearEnd);
      AcDbPolyline pl;
      if (MakeWallFacePoly(profile, 0, at(nearEnd, z1 + h), at(farEnd, z1 + h), z0 + hostHeight - (z1 + h), normal,
                           &pl)) {
        piece->SetPolygon(pl);
        piece->m_fGroundRatio = 0.0f;
        piece->m_fExtSurfArea = static_cast<float>(shareOfSide(*piece));
        const double p = piece->GetWidth() > 0.0f ? piece->GetBaseArea() / piece->GetWidth() : 0.0;
        SEGirderData& g1 = piece->GetGirder1();
        SEGirderData& g2 = piece->GetGirder2();
        if (p < g1.GetHeight() + g2.GetHeight() - _distSnap) {
          adsout << "\n板或梁与窗(" << op.GetLabel() << ")冲突了";
          if (p >= g2.GetHeight()) {
            g1.SetHeight(p - g2.GetHeight());
          } else {
            const double first = g1.GetHeight();
            g1.SetHeight(0.0);
            g2.SetHeight(p - first >= 0.0 ? p - first : 0.0);
          }
        }
        file(piece.release());
      }
    }

    // The bay's panels and glass.
    XPoly2D outline;
    if (bay->GetPolyCurve(0, op.GetLocation(), azimuth, w, 0.0, outline))
      outline.Disperse1(arcTol);
    const int segments = outline.IsEmpty() ? 0 : static_cast<int>(outline.GetSegmentCount());
    if (segments >= 2) {
      const int last = segments - 1;
      for (int k = 0; k <= last; ++k) {
        if ((k == 0 && bay->GetRightCorn() == SEBaywinData::kCorner) ||
            (k == last && bay->GetLeftCorn() == SEBaywinData::kCorner) || outline.GetAngle(k) != 0.0)
          continue;
        XPoint p0 = outline[k];
        XPoint p1 = outline[(k + 1) % outline.GetCount()];
        p0.z = p1.z = z1;
        const double len = p0.Distance2d(p1);
        double facing = std::atan2(p1.y - p0.y, p1.x - p0.x) - std::numbers::pi / 2;
        if (facing < 0.0)
          facing += 2 * std::numbers::pi;
        std::unique_ptr<SEWall> panel(static_cast<SEWall*>(Clone()));
        panel->GetOpenings().Reset();
        panel->m_start = p0;
        panel->m_end = p1;
        panel->SetWidth(len);
        AcDbPolyline pl;
        MakeVerticalFacePoly(p0, p1, h, Polar(facing), pl);
        panel->SetPolygon(pl);
        panel->SetFeature(kBayWindowPart, true);
        // A panel faces its own way: the host's cached orientation is not its.
        panel->SetOrientType(Vesk::kOrientUndetermined);
        panel->m_fGroundRatio = 0.0f;
        ClearGirders(*panel);
        if (SameAngle(panel->GetAzimuth(), azimuth, kFrontAngleTol)) {
          panel->SetFeature(kBayMainWindow, true);
          panel->m_fExtSurfArea = static_cast<float>(shareOfSide(*panel));
        } else {
          panel->SetFeature(kBayMainWindow, false);
          panel->m_fExtSurfArea = 0.0f;
        }
        if (!panel->GetLeftSpace())
          std::swap(panel->m_pLeft, panel->m_pRight);
        panel->SetStructId(bay->GetSideSlab().GetApplyStructId());
        SEWall* piece = panel.release();
        file(piece);
        if (bay->SlabOrient2Wall())
          piece->SetOrientType(orient);
        const bool sidePanel = (k == 0 && bay->GetRightCorn() == SEBaywinData::kPanel) ||
                               (k == last && bay->GetLeftCorn() == SEBaywinData::kPanel);
        if (sidePanel) {
          if (bay->SlabIsIgnored())
            piece->SetFeature(kAdiabatic, true);
          continue;
        }
        auto* glass = static_cast<SEWindow*>(win->Clone());
        glass->SetBaywin(nullptr);
        glass->SetBayDepth(bay->GetDepth());
        if (SEGirderData* lintel = glass->GetLintel())
          lintel->Reset();
        glass->SetEnvShadeCoef(kEnvPendingMarker);
        glass->SetPolygon(piece->GetPolygon());
        glass->SetWidth(len);
        glass->SetHost(piece);
        glass->SetLocation((p0 + p1) * 0.5);
        glass->SetFeature(kBayWindowPart, true);
        glass->SetOrientType(Vesk::kOrientUndetermined);
        glass->SetLabel(BayGlassLabel(op.GetLabel(), len, h).c_str());
        piece->AddOpening(glass);
        if (bay->GlassOrient2Wall()) {
          glass->SetOrientType(orient);
          piece->SetOrientType(orient);
        }
      }

      // The top and bottom slabs.
      const double slabWidth = bay->GetDepth() > kNoDepth ? outline.Area() / bay->GetDepth() : w;
      SEBuilding* b = GetBuilding();
      for (int top = 1; top >= 0; --top) {
        std::unique_ptr<SEFloor> slab(NewFloor(b));
        slab->SetStorey(GetStorey());
        AcDbPolyline pl;
        SlabOutline(outline, top ? z1 + h : z1, pl);
        slab->SetPolygon(pl);
        slab->SetWidth(slabWidth);
        if (top)
          slab->SetDownSpace(room);
        else
          slab->SetUpSpace(room);
        slab->SetFeature(kBayWindowPart, true);
        if (bay->TopBotSlabIsIgnored())
          slab->SetFeature(kAdiabatic, true);
        else if (bay->SlabOrient2Wall())
          slab->SetOrientType(orient);
        slab->SetStructId(top ? bay->GetTopSlab().GetApplyStructId() : bay->GetBotSlab().GetApplyStructId());
        floors.Append(slab.release());
      }
    }
    cursor = farEnd;
    current = nullptr;
  }

  // The rest up to the end.
  if (baseLen > cursor + _distSnap) {
    if (current) {
      stretch(*current, baseLen);
      current->m_end = m_end;
      current->m_pEndCol = m_pEndCol;
    } else {
      SEWall* piece = newPiece(cursor, baseLen);
      piece->m_end = m_end;
      transferGround(*piece);
      piece->CheckColus();
      piece->m_pStartCol = nullptr;
      walls.Append(piece);
    }
  }
  return 1;
}

std::string BayGlassLabel(const std::string& label, double width, double height) {
  if (label.empty())
    return StrFormat("TC%02.0f%02.0f", width * 10, height * 10);
  return StrFormat("%s[%02.0f%02.0f]", label.c_str(), width * 10, height * 10);
}

std::string BayGlassLabelBase(const std::string& glass) {
  const size_t open = glass.rfind('[');
  if (open != std::string::npos && open > 0 && glass.back() == ']')
    return glass.substr(0, open);
  if (glass.size() >= 6 && glass.compare(0, 2, "TC") == 0 &&
      std::all_of(glass.begin() + 2, glass.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return {};
  return glass;
}

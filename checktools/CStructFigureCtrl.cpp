// CStructFigureCtrl.cpp - the section with its vapour pressure curves.
#include "checktools/CStructFigureCtrl.h"

#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbText.h"
#include "cad/AcGePoint2d.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbText.h"

#include <algorithm>
#include <cmath>

namespace {

// Lays two vapour pressure curves and their labelled leaders over the section that the base class
// draws. AddToBlkTblRecord gathers the boundary pressures and layer thicknesses and hands them to
// ComputeFigureCurves, then passes the curves to ComputeFigureLeaders, which needs them marked ok.
// Both functions are pure geometry on vectors, so the drawing database is touched only by the
// control and the two append helpers. Pb comes before Ps throughout, and the colours and label
// texts rely on that order.
constexpr double kHalfPi = 1.57079632679489661923;
// The leaders: their run past the curve's outer end, their rises and the labels' lift.
constexpr double kLeaderRun = 350.0;
// The two rises differ so that the labels stand apart even where the curves nearly meet.
constexpr double kRiseHigher = 350.0;
constexpr double kRiseLower = 80.0;
constexpr double kLabelLift = 10.0;

// Takes over the entity in both outcomes: once appended, the database owns it and it is only
// closed; if refused, nobody else owns it and it is deleted. Callers must not use the pointer
// afterwards.
void Append(AcDbBlockTableRecord* rec, AcDbEntity* ent) {
  if (rec->appendAcDbEntity(ent) == Acad::eOk)
    ent->close();
  else
    delete ent;
}

void AppendPolyline(AcDbBlockTableRecord* rec, const std::vector<std::pair<double, double>>& pts, double width,
                    int color) {
  // The count only reserves room; numVerts() starts at 0 and grows, so each vertex goes to the
  // end.
  auto* pl = new AcDbPolyline(static_cast<unsigned>(pts.size()));
  for (const auto& [x, y] : pts)
    pl->addVertexAt(pl->numVerts(), AcGePoint2d(x, y), 0.0, width, width);
  pl->setColorIndex(color);
  pl->setLayer("0");
  Append(rec, pl);
}

} // namespace

SFigureCurves ComputeFigureCurves(const std::vector<SFigurePoint>& points, const std::vector<double>& thicknesses,
                                  double viewAngle, double bandLength) {
  SFigureCurves curves;
  if (points.size() < 2 || points.size() != thicknesses.size() + 1)
    return curves;
  double pmin = points.front().m_dPb, pmax = pmin;
  for (const SFigurePoint& p : points)
    for (double v : {p.m_dPb, p.m_dPs}) {
      // A NaN would slip through min and max unnoticed, so each pressure is tested before it can
      // affect the scale.
      if (!std::isfinite(v))
        return curves;
      pmin = std::min(pmin, v);
      pmax = std::max(pmax, v);
    }
  for (double t : thicknesses)
    if (!std::isfinite(t))
      return curves;
  // Equal pressures everywhere have no scale across the band: the section is drawn without curves.
  if (!(pmax > pmin))
    return curves;
  // The lowest pressure lands at 0.3 L and the highest at 0.7 L. With L = 1000, pmin = 1000 and
  // pmax = 2000, a pressure of 1500 lies at 300 + 400 * 0.5 = 500.
  auto across = [&](double p) { return 0.3 * bandLength + 0.4 * bandLength * (p - pmin) / (pmax - pmin); };
  const double ax = std::cos(viewAngle), ay = std::sin(viewAngle);                       // across
  const double dx = std::cos(viewAngle + kHalfPi), dy = std::sin(viewAngle + kHalfPi); // along
  double dist = 0.0;
  // Walks from the inner surface (last point) outwards; the test before the decrement ends the
  // unsigned loop at 0. For thicknesses {20, 200} the distances are 0, then 200, then 220.
  for (size_t i = points.size(); i-- > 0;) {
    if (i + 1 < points.size())
      dist += thicknesses[i];
    const double bx = dist * dx, by = dist * dy;
    curves.pb.emplace_back(bx + across(points[i].m_dPb) * ax, by + across(points[i].m_dPb) * ay);
    curves.ps.emplace_back(bx + across(points[i].m_dPs) * ax, by + across(points[i].m_dPs) * ay);
  }
  curves.ok = true;
  return curves;
}

std::vector<SFigureLeader> ComputeFigureLeaders(const SFigureCurves& curves, double viewAngle) {
  std::vector<SFigureLeader> leaders;
  if (!curves.ok || curves.pb.size() < 2 || curves.ps.size() < 2)
    return leaders;
  const double ax = std::cos(viewAngle), ay = std::sin(viewAngle);
  const double dx = std::cos(viewAngle + kHalfPi), dy = std::sin(viewAngle + kHalfPi);
  // Across-band offset of a curve's last segment's middle: the larger lies higher.
  auto middle = [](const std::vector<std::pair<double, double>>& c) {
    const auto& a = c[c.size() - 2];
    const auto& b = c.back();
    return std::pair{(a.first + b.first) / 2, (a.second + b.second) / 2};
  };
  const auto mb = middle(curves.pb), ms = middle(curves.ps);
  const double hb = mb.first * ax + mb.second * ay, hs = ms.first * ax + ms.second * ay;
  for (const auto* c : {&curves.pb, &curves.ps}) {
    const auto m = c == &curves.pb ? mb : ms;
    // The comparisons are >= for Pb and > for Ps, so on a tie Pb alone counts as higher and the
    // leaders still get different rises.
    const bool higher = c == &curves.pb ? hb >= hs : hs > hb;
    const auto& a = (*c)[c->size() - 2];
    const auto& b = c->back();
    // Half the segment's extent along the section, then the run past it.
    const double half = std::abs((b.first - a.first) * dx + (b.second - a.second) * dy) / 2;
    // The run is measured from the segment's middle: a 20 mm outer layer gives 10 + 350 = 360,
    // which ends 350 past the outer surface.
    const double run = half + kLeaderRun, rise = higher ? kRiseHigher : kRiseLower;
    SFigureLeader l;
    l.from = m;
    l.to = {m.first + run * dx + rise * ax, m.second + run * dy + rise * ay};
    // The lift is along the drawing's y axis whatever the view angle.
    l.label = {l.to.first, l.to.second + kLabelLift};
    leaders.push_back(l);
  }
  return leaders;
}

void CStructFigureCtrl::AddToBlkTblRecord(AcDbBlockTableRecord* rec) {
  CStructPreviewCtrl::AddToBlkTblRecord(rec);
  // Cleared first, so that GetCurves() never returns an earlier figure's curves after an early
  // return.
  m_curves = {};
  if (m_pPoints == nullptr)
    return;
  std::vector<SFigurePoint> points;
  for (int i = 0; i < m_pPoints->Length(); ++i)
    points.push_back((*m_pPoints)[i]);
  const DList<SPreviewMat>& mats = m_lstMat; // read by index without moving the list's cursor
  std::vector<double> thick;
  for (int i = 0; i < mats.Length(); ++i)
    thick.push_back(mats[i].m_dThick);
  m_curves = ComputeFigureCurves(points, thick, m_dRotation, m_dMatLen);
  // Points that do not fit the layers leave the plain section already drawn by the base class.
  if (!m_curves.ok)
    return;
  AppendPolyline(rec, m_curves.pb, kCurveWidth, m_nPbColor);
  AppendPolyline(rec, m_curves.ps, kCurveWidth, m_nPsColor);
  const std::vector<SFigureLeader> leaders = ComputeFigureLeaders(m_curves, m_dRotation);
  const AcDbObjectId style = ::GetTextStyleId(kTextStyleName, rec->database());
  for (size_t i = 0; i < leaders.size(); ++i) {
    // Index 0 is the Pb leader, as ComputeFigureLeaders orders them.
    const int color = i == 0 ? m_nPbColor : m_nPsColor;
    AppendPolyline(rec, {leaders[i].from, leaders[i].to}, 0.0, color);
    auto* text = new AcDbText(AcGePoint3d(leaders[i].label.first, leaders[i].label.second, 0.0), i == 0 ? "Pb" : "Ps",
                              style, TDbText::kDefaultHeight * m_dScale);
    text->setColorIndex(color);
    text->setLayer("0");
    Append(rec, text);
  }
}

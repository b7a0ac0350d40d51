// CStructFigureCtrl.h - the figure of the internal condensation check: the section of the
// construction as the construction preview draws it, with the saturated (Pb) and actual (Ps) vapour
// pressure curves laid over it and a labelled leader to each curve.
//
// Lengths are drawing units (mm) of the section drawing: the layers stack from the inner surface
// at the origin towards the outside along the direction at the view angle + π/2, and a pressure is
// placed across the band (along the view angle) at 0.3 L + 0.4 L (p - pmin) / (pmax - pmin), L being
// the band length, pmin and pmax the extremes of both curves.
#pragma once

#include "checktools/CHeatBridgeNonChildDlg.h"

#include "app/CStructPreviewCtrl.h"

#include <utility>
#include <vector>

// The curves over a section: polyline vertices (x, y), inner surface first. No curves (ok false)
// unless there are at least 2 points, one more than layers, all finite, and the pressures are not
// all equal (then they have no scale across the band).
struct SFigureCurves {
  bool ok = false;
  std::vector<std::pair<double, double>> pb, ps;
};
// `points` from the outer surface to the inner one, `thicknesses` of the layers (mm) outer first.
SFigureCurves ComputeFigureCurves(const std::vector<SFigurePoint>& points, const std::vector<double>& thicknesses,
                                  double viewAngle, double bandLength);

// The leader and label of one curve: the leader starts at the middle of the curve's last (outermost)
// segment and runs outwards to 350 past the segment's outer end, rising across the band by 350 for
// the curve lying higher there and by 80 for the other; the label stands 10 above the leader's end.
struct SFigureLeader {
  std::pair<double, double> from, to, label;
};
// The leaders of the Pb and Ps curves (first and second); empty when the curves are not ok.
std::vector<SFigureLeader> ComputeFigureLeaders(const SFigureCurves& curves, double viewAngle);

class CStructFigureCtrl : public CStructPreviewCtrl {
public:
  static constexpr int kPbColor = 2;
  static constexpr int kPsColor = 6;
  static constexpr double kCurveWidth = 10.0;

  // The pressures at the boundaries, outer surface first (not owned; null: none).
  void SetFigurePoints(const CFigurePointList* points) { m_pPoints = points; }
  const CFigurePointList* GetFigurePoints() const { return m_pPoints; }
  // The curves of the last figure drawn.
  const SFigureCurves& GetCurves() const { return m_curves; }

  // The section, then, when the points fit the layers, the two curves as polylines of width 10 in
  // their colours, their leaders and the texts "Pb" and "Ps" (style "STANDARD9", layer "0").
  void AddToBlkTblRecord(AcDbBlockTableRecord* rec) override;

  int m_nPbColor = kPbColor;
  int m_nPsColor = kPsColor;

private:
  const CFigurePointList* m_pPoints = nullptr;
  SFigureCurves m_curves;
};

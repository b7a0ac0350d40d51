// SEBaywinData.h - the bay-window data of a window: side corners and the three slab elements.
#pragma once

#include "model/SEStructElement.h"

#include "draftkernel/TDbOpening.h"

class SEBaywinData;
class SEStorey;
class SEWindow;

// A slab of a bay window: carries a construction and refers back to the bay data holding it.
class SEBwStruct : public SEStructElement {
public:
  explicit SEBwStruct(SEBaywinData* owner) : m_pOwner(owner) {}
  SEBaywinData* GetBaywinData() const { return m_pOwner; }
  void SetBaywinData(SEBaywinData* d) { m_pOwner = d; }
  SEWindow* GetWindow() const;
  SEStorey* GetStorey() const;
  // The building of the window's storey; null when any link is missing.
  SEBuilding* GetBuilding() const override;
  TWorkSet* GetWorkSet() const override;

private:
  SEBaywinData* m_pOwner;
};

class SEBwTopStruct : public SEBwStruct {
public:
  using SEBwStruct::SEBwStruct;
  std::string GetGroupKey() const override { return "凸窗顶板"; }
};
class SEBwBotStruct : public SEBwStruct {
public:
  using SEBwStruct::SEBwStruct;
  std::string GetGroupKey() const override { return "凸窗底板"; }
};
class SEBwSideStruct : public SEBwStruct {
public:
  using SEBwStruct::SEBwStruct;
  std::string GetGroupKey() const override { return "凸窗侧板"; }
};

class SEBaywinData {
public:
  // Side panel of a corner: 0 the bay turns the corner, 1 panel present, 2 panel absent.
  enum ProCornFlag : int { kCorner = 0, kPanel = 1, kNoPanel = 2 };

  SEBaywinData() = default;
  // Copies every field; the slabs keep their construction ids and refer to the copy.
  SEBaywinData(const SEBaywinData& other) { *this = other; }
  SEBaywinData& operator=(const SEBaywinData& other);

  SEWindow* GetWindow() const { return m_pWindow; }
  void SetWindow(SEWindow* w) { m_pWindow = w; }
  int GetLeftCorn() const { return m_left; }
  void SetLeftCorn(int f) { m_left = f; }
  int GetRightCorn() const { return m_right; }
  void SetRightCorn(int f) { m_right = f; }
  bool WithSideSlab() const { return m_left == kPanel || m_right == kPanel; }
  SEBwTopStruct& GetTopSlab() { return m_top; }
  SEBwBotStruct& GetBotSlab() { return m_bot; }
  SEBwSideStruct& GetSideSlab() { return m_side; }
  // Depth of the bay from the wall face, model length units.
  double GetDepth() const { return m_dDepth; }
  void SetDepth(double d) { m_dDepth = d; }
  // Bay kind and the second and third dimensions of the drawing's bay record (model lengths).
  int GetKind() const { return m_iKind; }
  double GetDim2() const { return m_dDim2; }
  double GetDim3() const { return m_dDim3; }
  // Takes the kind, depth and the two further dimensions of the drawing's bay record.
  void CopyDbBaywinParam(const SBaywinData& db);
  // Length of the bay's plan outline and the area it encloses (model units, units²).
  double GetCurveLen() const { return m_dCurveLen; }
  double GetCurveArea() const { return m_dCurveArea; }
  void SetCurve(double len, double area) {
    m_dCurveLen = len;
    m_dCurveArea = area;
  }
  // Volume (units³) and exterior surface (units²) the bay adds, per unit² of window area.
  double GetAddVolumePerArea() const { return m_dAddVolPerArea; }
  double GetAddSurfacePerArea() const { return m_dAddSurfPerArea; }
  void SetAdded(double volumePerArea, double surfacePerArea) {
    m_dAddVolPerArea = volumePerArea;
    m_dAddSurfPerArea = surfacePerArea;
  }
  // Lengths and the volume per area by f, the outline area by f²; the surface per area is a ratio.
  void UnitConvert(double f);

  // The bay turns a corner: exactly one of the two side flags is not kCorner, and the depth is
  // above _distSnap.
  bool IsProCornWin() const;

  // ---- treatment by the applied standard (mode 凸窗处理, depth limit 凸出长度 and width limit
  // 凸窗宽度 in metres; a negative width limit: no width test). Limits are compared in the
  // building's units: before the conversion to metres (no building counts as not converted) in
  // millimetres at 0 decimals, after it in metres at 3 decimals. ----
  bool IsGreatThanLimitLen() const;
  bool IsGreatThanLimitWidth() const;
  // Neither limit is passed.
  bool IsSmall() const { return !IsGreatThanLimitLen() && !IsGreatThanLimitWidth(); }
  // Side panels and slabs left out as adiabatic: mode 2; modes 4 and 10 for a small bay.
  bool SlabIsIgnored() const;
  // Top and bottom slabs left out: SlabIsIgnored, or mode 9 for a small bay.
  bool TopBotSlabIsIgnored() const;
  // Slabs take the host wall's orientation: modes 8, 9, 12 for a small bay, mode 11 for a large one.
  bool SlabOrient2Wall() const;
  // Glass takes the host wall's orientation: modes 2, 3; modes 4, 5, 8, 9, 12 for a small bay;
  // mode 11 for a large one.
  bool GlassOrient2Wall() const;

  // Plan outline of the bay for a window `width` wide centred at `location`, its wall's outward
  // normal along `angle` (radians), written to out as an open polyline at the location's elevation,
  // from the end on the right of the normal (angle - pi/2) out, across and back. A corner bay
  // (IsProCornWin) runs round the corner on its side without panel, its ends kept unless keepEnds
  // is set and that side has a panel or corner; any other bay is the drawing kernel's outline with
  // the depth raised by the third dimension. 1 with an outline, else 0 (out untouched).
  int GetPolyCurve(int keepEnds, const XPoint& location, double angle, double width, double third, XPoly2D& out) const;

  // OnBaywinDataBegin, structure parts of the top and bottom slabs, of the side panels when either
  // side has one, OnBaywinDataEnd; 3 or 0.
  CScanner::TNextAction Scan(CBldgScanner& scanner);

private:
  SEWindow* m_pWindow = nullptr;
  int m_left = kCorner;
  int m_right = kCorner;
  double m_dDepth = 600.0;
  int m_iKind = 1;
  double m_dDim2 = 900.0;
  double m_dDim3 = 120.0;
  double m_dCurveLen = 0.0;
  double m_dCurveArea = 0.0;
  double m_dAddVolPerArea = 0.0;
  double m_dAddSurfPerArea = 0.0;
  SEBwTopStruct m_top{this};
  SEBwBotStruct m_bot{this};
  SEBwSideStruct m_side{this};
};

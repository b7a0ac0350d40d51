// SEFloorSetting2.h - a floor-table row whose storey is drawn in the current drawing inside a
// rectangular frame, with the storey outlines found in that frame.
//
// Outlines are plan polygons in storey coordinates (the base point moved to the origin) at
// elevation 0, drawing units until converted.
#pragma once

#include "model/SEFloorSetting.h"

#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"

class TDbSpace;

// Area (square drawing units) by which a row's outlines must exceed the row below for the storey
// to have floors over outdoor air, and the row above for it to have roofs. The model set-up reads
// them from its settings; 10000 when nothing changed them.
extern int g_iExFloorMinArea;
extern int g_iRoofMinArea;

class SEFloorSetting2 : public SEFloorSetting {
public:
  const XPoint& GetCorner1() const { return m_corner1; }
  const XPoint& GetCorner2() const { return m_corner2; }
  void SetCorners(const XPoint& c1, const XPoint& c2) { m_corner1 = c1; m_corner2 = c2; }
  const XPoint& GetBasePoint() const { return m_basePt; }
  void SetBasePoint(const XPoint& p) { m_basePt = p; }
  XList<XPoly2D>& GetOutlineLst() { return m_outlines; }
  const XList<XPoly2D>& GetOutlineLst() const { return m_outlines; }

  // Height, the three points and every outline × f (about the origin, elevation 0 after).
  void UnitConvert(double f) override;
  // Appends a copy.
  void AddOutline(const XPoly2D& outline);
  // A storey-outline space (kind 1) gives an outline: its arcs cut at the standard's arc precision
  // (m × 1000 mm), moved from the base point to the origin, laid at elevation 0 and trimmed of self
  // intersections. Other kinds, null and outlines of fewer than three points are passed over.
  void AddOutline(const TDbSpace* space);
  // Zooms the current view to the frame and adds the outline of every storey-outline space that a
  // window selection between the corners finds. Objects that do not open are passed over.
  void GetOutlines();
  // Whether this row's outlines less the other row's cover more than g_iExFloorMinArea (the row
  // below: floors over outdoor air) or g_iRoofMinArea (the row above: roofs). Every outline counts
  // as an outer boundary, whichever way it turns. True when the region boolean fails (the storey
  // then gets a row of its own, which measures it right either way).
  bool HasExFloor(const SEFloorSetting2& below) const;
  bool HasRoof(const SEFloorSetting2& above) const;

  // Points, height, flag, storey numbers (see CopyRowTo) and copies of the outlines into dst.
  void CopyTo(SEFloorSetting2& dst, CPtrMap& map) const;
  // The same with a map of its own, discarded afterwards.
  void CopyTo(SEFloorSetting2& dst) const;

private:
  XPoint m_corner1;
  XPoint m_corner2;
  XPoint m_basePt;
  XList<XPoly2D> m_outlines{1};
};

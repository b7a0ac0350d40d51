// TDbWall.h - a wall: a base curve with widths to either side, a height and its links.
//
// The base curve runs in plan at z 0 of the storey (mm); the wall body stands from the base
// elevation up by its height, leftWidth to the left of the curve and rightWidth to its right
// (left and right walking from start to end). Joints with other walls are not cleaned up: each
// wall's faces end square at its own start and end, so side areas are the base curve's length at
// the face's offset times the height. This is the plain answer and the one the areas below use.
//
// Data codes: 10 start, 11 end, 50 included angle of an arc base (radians), 170 exterior side,
// 40 height, 41 base elevation, 42 left width, 43 right width, 75 position code, 74 material code,
// 330/331 start/end column, 332/333 link ids, 334/335 left/right space, 90+336 openings,
// 91 window flag word, 92 flag word, 70 girder switch, 44 girder height, 45/46 girder widths
// left/right, 1 label, 71 state, 93 mode word.
#pragma once

#include "draftkernel/SWallBase.h"
#include "draftkernel/TDbEntity.h"
#include "draftkernel/XPoly2D.h"

#include <string>
#include <vector>

class TDbWall : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbWall);

  // Position code (DXF 75): where the wall stands.
  enum Catalog { kInner = 1, kExterior = 2, kBetweenDwellings = 3, kVirtual = 4, kSanitary = 5, kParapet = 6 };
  // Material code (DXF 74).
  enum UseType { kCurtainWall = 20, kBrick = 40, kStone = 50, kConcrete = 60, kMetal = 70 };
  // State: 1 = the wall has no body (a boundary line only).
  enum State { kNormal = 0, kNoBody = 1 };
  // Flag word bit: glazing is clipped to the wall's profile.
  static constexpr int kClipGlazing = 0x10;

  TDbWall();
  ~TDbWall() override;

  const SWallBase& GetBaseCurve() const { return m_base; }
  Acad::ErrorStatus SetBaseCurve(const SWallBase& base);
  XPoint GetStartPoint() const { return m_base.StartPoint(); }
  XPoint GetEndPoint() const { return m_base.EndPoint(); }
  // Length of the base curve (mm).
  double GetLength() const { return m_base.Length(); }

  double GetHeight() const { return m_height; } // mm
  Acad::ErrorStatus SetHeight(double h);
  double GetElevation() const { return m_elevation; } // mm, base of the body above the storey floor
  Acad::ErrorStatus SetElevation(double z);
  double GetLeftWidth() const { return m_leftWidth; } // mm
  double GetRightWidth() const { return m_rightWidth; } // mm
  double GetWidth() const { return m_leftWidth + m_rightWidth; }
  Acad::ErrorStatus SetWidths(double left, double right);

  int GetCatalog() const { return m_catalog; }
  int GetKind() const { return m_catalog; }
  Acad::ErrorStatus SetCatalog(int c);
  int GetUseType() const { return m_useType; }
  Acad::ErrorStatus SetUseType(int u);
  bool IsCurtainWall() const { return m_useType == kCurtainWall; }

  AcDbObjectId GetStartColumn() const { return m_startColumn; }
  AcDbObjectId GetEndColumn() const { return m_endColumn; }
  Acad::ErrorStatus SetColumns(AcDbObjectId start, AcDbObjectId end);
  // The two end references (walls joined at start and end); i is 0 or 1.
  AcDbObjectId GetLinkId(int i) const { return i == 0 ? m_link[0] : m_link[1]; }
  Acad::ErrorStatus SetLinkId(int i, AcDbObjectId id);
  AcDbObjectId GetLeftSpace() const { return m_leftSpace; }
  AcDbObjectId GetRightSpace() const { return m_rightSpace; }
  Acad::ErrorStatus SetSpaces(AcDbObjectId left, AcDbObjectId right);
  const std::vector<AcDbObjectId>& GetOpeningIds() const { return m_openings; }
  Acad::ErrorStatus AddOpening(AcDbObjectId id);
  Acad::ErrorStatus SetOpeningIds(const std::vector<AcDbObjectId>& ids);

  int GetWindowFlag() const { return m_windowFlag; }
  Acad::ErrorStatus SetWindowFlag(int f);
  int GetFlag() const { return m_flag; }
  Acad::ErrorStatus SetFlag(int f);
  bool HasGirder() const { return m_girder != 0; }
  Acad::ErrorStatus SetGirder(bool on);
  double GetGirderHeight() const { return m_girderHeight; } // mm
  Acad::ErrorStatus SetGirderHeight(double h);
  double GetGirderWidth(int side) const { return side == 0 ? m_girderLeft : m_girderRight; } // mm
  Acad::ErrorStatus SetGirderWidth(int side, double w);
  const std::string& GetLabelText() const { return m_label; }
  Acad::ErrorStatus SetLabelText(const std::string& s);
  int GetState() const { return m_state; }
  Acad::ErrorStatus SetState(int s);
  int GetMode() const { return m_mode; }
  Acad::ErrorStatus SetMode(int m);

  // The wall's profile in 3D (mm): side 0 the left face, 1 the right face, 2 the base curve's own
  // surface, each from the base elevation up to the top less a girder that is switched on; an arc
  // is given by its ends and bulges along the bottom and top edges. The polygon runs bottom start,
  // bottom end, top end, top start. False for a wall without length or height.
  bool GetProfileOutline(int side, XPoly2D& outline) const;
  // The plan outline of the body (closed, counter-clockwise for a wall drawn left to right).
  bool GetPlanOutline(XPoly2D& outline) const;
  // Gross area of a side face (mm²): the face's length times the height (0 for another side).
  double GetStdSideArea(int side) const;
  // Standard area of a side face (mm²): the area the side presents to the outside air, which is
  // what the energy model takes as an external wall's surface. Windows and doors are part of that
  // surface (they are envelope too), so nothing is taken off for the openings; a bay window's
  // projection is not in the face either way. Equal to GetStdSideArea.
  double GetStdSideArea1(int side) const;
  // Area of the base curve's surface (mm²): base length times height.
  double GetWallArea() const;
  // The wall's openings: flag 0 every id of the list, flag 1 only those that open as openings
  // hosted by this wall and are not erased.
  int GetStdOpenings(std::vector<AcDbObjectId>& list, int flag) const;

  // The body's box: its plan outline (arcs included) from the base elevation to the top.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

  // Brings the wall's energy data in line with its geometry, as a save does for every wall of
  // model space (the wall open for write; eNotOpenForWrite otherwise). The wall stores nothing
  // derived from its geometry: its face areas, net areas, profiles and hosted openings are
  // computed when asked. So nothing is rewritten; the wall is recorded as changed for the next
  // regeneration (recordGraphicsModified), so that what is drawn follows the saved data.
  Acad::ErrorStatus SynchronizeVeskData();

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  SWallBase m_base;
  double m_height = 3000.0;
  double m_elevation = 0.0;
  double m_leftWidth = 120.0;
  double m_rightWidth = 120.0;
  int m_catalog = kInner;
  int m_useType = kBrick;
  AcDbObjectId m_startColumn, m_endColumn;
  AcDbObjectId m_link[2];
  AcDbObjectId m_leftSpace, m_rightSpace;
  std::vector<AcDbObjectId> m_openings;
  int m_windowFlag = 0;
  int m_flag = 0;
  int m_girder = 0;
  double m_girderHeight = 0.0;
  double m_girderLeft = 0.0;
  double m_girderRight = 0.0;
  std::string m_label;
  int m_state = kNormal;
  int m_mode = 0;
};

// Links the free ends of `wall` to the walls of `others` that meet them (an end within `tolerance`
// of the other's base line), the first of them in list order, and the free ends of those walls that
// meet `wall` to it: a wall is taken into the energy model only when both its ends are joined. Walls
// that do not open for writing are passed over.
void LinkWallEnds(const AcDbObjectId& wall, const std::vector<AcDbObjectId>& others, double tolerance);

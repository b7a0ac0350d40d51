// SEDormer.h - a dormer of a storey: its shape parameters, the areas and volume computed from them,
// and the faces as closed planar polylines (data part; the dormer's shape calculations complete it).
//
// Areas in square length units and the volume in cubic length units of the model (drawing units
// until the model is converted, then metres).
#pragma once

#include "model/SEObject.h"

#include "cad/AcDbPolyline.h"
#include "draftkernel/TDbDormer.h"
#include "draftkernel/XPoint.h"
#include "foundation/XList.h"

#include <string>
#include <vector>

class AcGeMatrix3d;
class CPtrMap;
class SCalMeanValue;
class SEMainEnclosure;
class SEStorey;
class TWorkSet;

class SEDormer : public SEObject {
public:
  SEDormer() = default;
  // Every field copied; the roof faces and the polylines are copies, never shared.
  SEDormer(const SEDormer& other);
  SEDormer& operator=(const SEDormer& other);

  SEObject* Clone() const override { return new SEDormer(*this); }
  // The storey holding it; not owned.
  SEStorey* GetStorey() const { return m_pStorey; }
  void SetStorey(SEStorey* s) { m_pStorey = s; }
  // A copy whose storey is re-pointed through the map.
  void CopyTo(SEDormer& dst, const CPtrMap& map) const;

  const SDormerData& GetData() const { return m_data; }
  // All roof faces of the dormer.
  double TopRoofArea() const { return m_dTopRoofArea; }
  // The part of the main roof the dormer covers.
  double BotRoofArea() const { return m_dBotRoofArea; }
  double WinArea() const { return m_dWinArea; }
  // Enclosed between the dormer and the main roof.
  double Volume() const { return m_dVolume; }
  // One side wall, not both.
  double SideWallArea() const { return m_dSideWallArea; }
  // The front wall, window included.
  double FWallArea1() const { return m_dFrontWallArea; }
  // The front wall less its window.
  double FWallArea2() const { return m_dFrontWallArea - m_dWinArea; }
  // What the dormer adds to the roof's surface: its roof faces less the part of the main roof
  // they cover, the front wall (window included) and both side walls.
  double RoofEnvelopeArea() const {
    return m_dTopRoofArea - m_dBotRoofArea + m_dFrontWallArea + 2.0 * m_dSideWallArea;
  }
  const XPoint& Direction() const { return m_direction; }
  const XPoint& GetLocation() const { return m_location; }
  const std::string& GetLabel() const { return m_sLabel; }
  void SetLabel(const std::string& label) { m_sLabel = label; }
  const XList<AcDbPolyline>& GetPolyRoof() const { return m_roofFaces; }
  const AcDbPolyline& GetPolyFrontWall() const { return m_frontWall; }
  const AcDbPolyline& GetPolySideWall1() const { return m_sideWall1; }
  const AcDbPolyline& GetPolySideWall2() const { return m_sideWall2; }
  const AcDbPolyline& GetPolyWin() const { return m_window; }

  // ---- shape geometry ----
  // A dormer of the storey read from the drawing entity: parameters, direction, base point, label
  // and the constructions of its record, then its geometry. A null entity leaves a new dormer.
  SEDormer(const TDbDormer* entity, SEStorey* storey);
  // The same from the values a file gives (a model read from the suite's gbXML extension): the
  // parameters (lengths a, W, b, w, m in model units; the pitch s), the base point, the direction
  // (rising with the main roof), the label and the three construction ids as the record held them.
  // False, with no geometry, as CalShape.
  bool InitFrom(const SDormerData& data, const XPoint& base, const XPoint& dir, const std::string& label,
                int wallStructId, int roofStructId, int winStructId);
  // Construction ids of the walls, the roof faces and the window as the entity's record holds
  // them (-1 when it holds none; 0 for a dormer not read from the drawing).
  int GetWallStructIdRaw() const { return m_iWallStructId; }
  int GetRoofStructIdRaw() const { return m_iRoofStructId; }
  int GetWinStructIdRaw() const { return m_iWinStructId; }
  // Lengths times f, areas times f^2, volume times f^3, polylines scaled about the origin; the
  // pitch and the direction stay.
  void UnitConvert(double factor) override;
  // Lengths times f, areas times f^2, polylines scaled about the base point; the volume stays.
  void ScaleExtEnclosure(double factor);
  // Base point, direction and polylines transformed; areas stay.
  void TransformBy(const AcGeMatrix3d& m) override;
  // A plan point (z 0) inside the dormer's footprint, half way up the main roof under it.
  XPoint GetInnerLoc2D() const;
  // Upward (not unit) normal of the main roof under the dormer.
  XPoint GetBotNormal() const;
  // A dormer adds no mass.
  virtual double CalcWeight() const { return 0.0; }
  // Makes the shape of the parameters' kind from the main-roof angle `ang` (radians); false, with
  // no geometry, for an unknown kind or a shape without extent (no slope, no width or no pitch).
  bool CalShape(double ang);
  // The closed polyline through `pts` in the plane of normal `n`; nothing for an empty list.
  static void MakeClosedPolyline(const std::vector<XPoint>& pts, const XPoint& n, AcDbPolyline& pl);

  // ---- envelope and thermal contributions (SEDormerEnvelope.cpp) ----
  // The working set of the dormer's building; null without storey or building.
  TWorkSet* GetWorkSet() const;
  // Id of the first construction of the library group; 0 without working set, group or entry.
  int GetDefaultStructId(const char* group) const;
  // The dormer's own construction when the library holds it, else the group's first one.
  int GetApplyRoofId() const;
  int GetApplyWallId() const;
  int GetApplyWindowId() const;
  // U (W/(m²·K)) and D of the applied constructions; 0 without one.
  double GetWallUValue() const;
  double GetWindowUValue() const;
  double GetRoofUValue() const;
  double GetWallDValue() const;
  double GetRoofDValue() const;
  // The window construction's SC clamped to 0..1; 1 without a construction.
  double GetWindowSC() const;
  // Glass layers of the window construction (1 to 3); 2 otherwise.
  int GetWinGlassLayer() const;
  // The standard's azimuth classes of the front (outward normal of the front wall) and the two
  // sides, turned neither by a building's north.
  void GetOrientClasses(int& front, int& left, int& right) const;
  // A dormer stands on the roof above the storeys' facades: its window is a roof window, 4 (up), in
  // the areas (the roof's window area, the ratios).
  int GetWinOrient() const;
  // The orientation class the window looks to, the front's: an upright window of that facade for
  // the window limits that judge it (K, SC, SHGC by that facade's limits; its air tightness with the
  // other external windows) and for the heat balance that takes windows by the way they face.
  int GetWinFacing() const;
  // The window as an exterior window of the facade it faces: one SCalWinSC item (weight its area,
  // K and SC of its construction, its label, orientation GetWinFacing) when o is -1 or that facing
  // and the window has an area; nothing while bay-window mode 2 leaves dormer windows out.
  void AddFacingWinKSC(int o, SCalMeanValue& acc) const;
  // Envelope area facing o: the dormer is part of the roof, so 4 (up) gives RoofEnvelopeArea and
  // the facades (0..3, and -1 for all four) nothing.
  double CalEnvelopArea(int o) const;
  // The window area facing up (a roof window); 0 for the facades and while bay-window area mode 2
  // leaves dormer windows out.
  double CalWinArea(int o) const;
  // The window area times f² when o is -1 or the window's orientation.
  void ScaleWinSize(int o, double f);
  // Items of the weighted means: roof (type 7 or 22), external wall (1: the front wall less its
  // window and both side walls, each by its own orientation class) or external window (3, up).
  void AddEnclosureK(SCalMeanValue& acc, int o, int type, bool flag) const;
  // Roof (o 4; the first ordinary roof item larger than the dormer's roof + 0.5 loses the part the
  // dormer covers) or external wall items for o.
  void AddExtWallKD(int o, SCalMeanValue& acc);
  void AddExtWinK(SCalMeanValue& acc, int o, int glassLayers, bool skip, bool flag) const;
  void AddCalWinKSC(int kind, int o, SCalMeanValue& acc, int season) const;
  // Appends the roof faces as floors, the front wall (holding the window) and the side walls as
  // walls made by the dormer's building; the count of elements appended (the window not counted).
  // 0, nothing made, for a dormer without storey.
  int AsEnclosure(XList<SEMainEnclosure>& out) const;

protected:
  SDormerData m_data;
  double m_dTopRoofArea = 0.0;
  double m_dBotRoofArea = 0.0;
  double m_dWinArea = 0.0;
  double m_dVolume = 0.0;
  double m_dSideWallArea = 0.0;
  double m_dFrontWallArea = 0.0;
  XPoint m_direction;
  XPoint m_location;
  std::string m_sLabel;
  XList<AcDbPolyline> m_roofFaces{1};
  AcDbPolyline m_frontWall;
  AcDbPolyline m_sideWall1;
  AcDbPolyline m_sideWall2;
  AcDbPolyline m_window;
  int m_iWallStructId = 0;
  int m_iRoofStructId = 0;
  int m_iWinStructId = 0;

private:
  SEStorey* m_pStorey = nullptr;
};

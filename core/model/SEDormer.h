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
class SEStorey;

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

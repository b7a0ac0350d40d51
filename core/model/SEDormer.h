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

private:
  SEStorey* m_pStorey = nullptr;
};

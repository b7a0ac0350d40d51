// TDbRect.h - a rectangle entity; style 6 is a material rectangle of a thermal-bridge section.
//
// The rectangle is centred on its centre (plan, mm), sizeX wide and sizeY high before rotation
// (radians about the centre). A material rectangle carries its material key, conductivity
// (W/(m·K)), vapour permeability (g/(m·h·kPa)), the size of one calculation cell (mm) and the
// boundary of each side. Further material data travel as extended data ("Mat_HeatStore",
// "Mat_Density", "Mat_SpecificHeat", "Mat_Comments"), which the database files as it is.
//
// Data codes: 70 style, 90 number, 1 material key, 2 hatch pattern, 40 conductivity, 41 vapour
// permeability, 10 centre, 42/43/44 size X/Y/Z, 45/46 cell size X/Y, 50 rotation; per side (top,
// bottom, left, right) 71-74 kind, 140-143 coefficient, 144-147 second value, 148/149/460/464
// temperature, 461/462/463/465 fourth value (output scale: TDbCurveEntity).
#pragma once

#include "draftkernel/TDbCurveEntity.h"
#include "draftkernel/XPoly2D.h"

#include <string>

// The boundary of one side: kind (0/4 material, 1 adiabatic, 2 inside air, 3 outside air), the
// surface coefficient (W/(m²·K)), a spare value, the air temperature (°C) and a spare value.
struct SBoundarySpec {
  int m_nKind = 0;
  double m_dCoef = 0.0;
  double m_dValue2 = 0.0;
  double m_dTemp = 0.0;
  double m_dValue4 = 0.0;
  bool operator==(const SBoundarySpec&) const = default;
};

class TDbRect : public TDbCurveEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbRect);
  enum SRectStyle { kPlain = 0, kMaterial = 6 };
  enum Side { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3 };

  TDbRect();
  ~TDbRect() override;

  // The rectangle's outline (its four corners, turned by the rotation), so that picks and windows
  // meet the whole rectangle.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  // Breaks down into its outline: a closed polyline through the four corners, with the
  // rectangle's layer and colour.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

  int GetRectStyle() const { return m_style; }
  Acad::ErrorStatus SetRectStyle(int s);
  unsigned GetBlockIndex() const { return static_cast<unsigned>(m_number); }
  Acad::ErrorStatus SetBlockIndex(unsigned n);
  const std::string& GetMatName() const { return m_material; }
  Acad::ErrorStatus SetMatName(const std::string& s);
  const std::string& GetHatchPattern() const { return m_hatch; }
  Acad::ErrorStatus SetHatchPattern(const std::string& s);
  double GetConductivity() const { return m_lambda; }
  Acad::ErrorStatus SetConductivity(double v);
  double GetHumiConduct() const { return m_vapour; }
  Acad::ErrorStatus SetHumiConduct(double v);
  XPoint GetCenter() const { return m_center; }
  Acad::ErrorStatus SetCenter(const XPoint& p);
  double GetSizeX() const { return m_sizeX; }
  double GetSizeY() const { return m_sizeY; }
  double GetSizeZ() const { return m_sizeZ; }
  Acad::ErrorStatus SetSizeX(double v);
  Acad::ErrorStatus SetSizeY(double v);
  Acad::ErrorStatus SetSizeZ(double v);
  double GetUnitX() const { return m_unitX; }
  double GetUnitY() const { return m_unitY; }
  Acad::ErrorStatus SetUnitX(double v);
  Acad::ErrorStatus SetUnitY(double v);
  double GetRotation() const { return m_rotation; }
  Acad::ErrorStatus SetRotation(double radians);
  SBoundarySpec GetTopBound() const { return m_bound[kTop]; }
  SBoundarySpec GetBottomBound() const { return m_bound[kBottom]; }
  SBoundarySpec GetLeftBound() const { return m_bound[kLeft]; }
  SBoundarySpec GetRightBound() const { return m_bound[kRight]; }
  Acad::ErrorStatus SetTopBound(SBoundarySpec b) { return SetField(m_bound[kTop], b); }
  Acad::ErrorStatus SetBottomBound(SBoundarySpec b) { return SetField(m_bound[kBottom], b); }
  Acad::ErrorStatus SetLeftBound(SBoundarySpec b) { return SetField(m_bound[kLeft], b); }
  Acad::ErrorStatus SetRightBound(SBoundarySpec b) { return SetField(m_bound[kRight], b); }

  // Corners after rotation (mm).
  XPoint GetLowLeft() const { return Corner(-1, -1); }
  XPoint GetLowRight() const { return Corner(1, -1); }
  XPoint GetUpLeft() const { return Corner(-1, 1); }
  XPoint GetUpRight() const { return Corner(1, 1); }
  // The four corners counter-clockwise from the lower left.
  XPoly2D GetPolyline() const;

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  XPoint Corner(int sx, int sy) const;

  int m_style = kMaterial;
  int m_number = 0;
  std::string m_material = "1";
  std::string m_hatch;
  double m_lambda = 1.0;
  double m_vapour = 0.0;
  XPoint m_center;
  double m_sizeX = 0.0, m_sizeY = 0.0, m_sizeZ = 0.0;
  double m_unitX = 10.0, m_unitY = 10.0;
  double m_rotation = 0.0;
  SBoundarySpec m_bound[4];
};

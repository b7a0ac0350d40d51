// QelLinearHeatTranBaseline.h - the heat-transfer baseline: an entity of a thermal-bridge section
// that marks a stretch of plain envelope. Its length is the length over which the plain part's
// one-dimensional heat flow counts, and a band across it, an upper and a lower range from a
// reference point on it, tells which material layers make up the plain part.
//
// Geometry (drawing units, mm, in the world XY plane): the line from its start to its end point,
// parameter 0 to 1; the reference point at the reference parameter (default 0.5); the upper
// normal n, the line's perpendicular turned so that its larger component (x when |x| >= |y|) is
// not negative (a horizontal line's points to +y, a vertical or 45° line's to +x); the upper border
// point U = P + upper range · n and the lower border point D = P - lower range · n (ranges default
// 500). Nothing derived is kept: every query reads the four fields.
//
// Limits kept by the setters: a range set by value is at least kMinRange, a range set by dragging
// its grip at least kMinGripRange; a reference parameter set from a point lies within
// [kMinRefParam, kMaxRefParam].
//
// Filed (after the fields of the curve-entity base): DWG record version kVersion (an unsigned byte),
// start and end (2D points), reference parameter, upper and lower range; a record of a later
// version is refused with eMakeMeProxy (the drawing keeps it as a proxy). DXF: subclass marker
// "QelLinearHeatTranBaseline" (refused with eBadDxfSequence when missing), 10 start, 11 end, 141
// reference parameter, 142 upper range, 143 lower range; the first other code ends the record, a
// read error other than the end of the items is eInvalidResBuf.
//
// Class "QelLinearHeatTranBaseline", parent "TDbCurveEntity", drawing version 31, maintenance 6,
// proxy flags 1 (a proxy may be erased), DXF name "QEL_LHT_BASLINE", application "BridgeSolver";
// registered by the module while it is loaded (RegisterClass / UnregisterClass).
#pragma once

#include "draftkernel/TDbCurveEntity.h"
#include "draftkernel/XLine.h"

#include "cad/AcGeLineSeg2d.h"

#include <string>
#include <vector>

class QelLinearHeatTranBaseline : public TDbCurveEntity {
public:
  ACRX_DECLARE_MEMBERS(QelLinearHeatTranBaseline);

  static constexpr Adesk::UInt8 kVersion = 3;
  static constexpr double kMinRange = 0.01;     // mm, set by value
  static constexpr double kMinGripRange = 5.0;  // mm, set by a grip
  static constexpr double kMinRefParam = 0.001;
  static constexpr double kMaxRefParam = 0.999;
  static constexpr double kMinLineLength = 1e-6; // mm, shortest line SetFromXLine takes
  static constexpr double kCurveTolerance = 1e-6; // mm, out of plane / off straight for SetFromCurve

  QelLinearHeatTranBaseline();
  ~QelLinearHeatTranBaseline() override;

  // The class in the host's class dictionary while the module is loaded (the hierarchy is built
  // again after adding); a different class of the same name there already stops the program
  // ("Class mismatch").
  static void RegisterClass();
  static void UnregisterClass();

  // Points (z = 0) and normals.
  AcGePoint3d GetStartPoint3d() const;
  AcGePoint3d GetEndPoint3d() const;
  AcGePoint3d GetMidPoint3d() const;
  AcGePoint3d GetRefPoint() const;
  AcGePoint3d GetUpperBorderPoint() const;
  AcGePoint3d GetLowerBorderPoint() const;
  AcGeVector3d GetUpperNormal() const;
  AcGeVector3d GetLowerNormal() const;
  XLine GetXLine() const;
  const AcGeLineSeg2d& GetLine() const { return m_line; }
  double GetRefParam() const { return m_dRefParam; }
  double GetUpperRange() const { return m_dUpperRange; }
  double GetLowerRange() const { return m_dLowerRange; }

  // Setters: eNotOpenForWrite unless the entity may be changed; the refusals named change nothing.
  Acad::ErrorStatus SetStartPoint(const AcGePoint3d& point);
  Acad::ErrorStatus SetEndPoint(const AcGePoint3d& point);
  // eInvalidInput for a line shorter than kMinLineLength.
  Acad::ErrorStatus SetFromXLine(const XLine& line);
  // eInvalidInput below kMinRange.
  Acad::ErrorStatus SetUpperRange(double range);
  Acad::ErrorStatus SetLowerRange(double range);
  // The parameter of the point's projection on the line; eInvalidInput outside
  // [kMinRefParam, kMaxRefParam].
  Acad::ErrorStatus SetRefPointFrom(const AcGePoint3d& point);
  // Moves the reference point to the point's projection when it may (else keeps it), then takes
  // the distance of the point from the reference point along n (along -n for the lower range;
  // 0 behind it) as the range; eInvalidInput below kMinGripRange.
  Acad::ErrorStatus SetUpperRangeFrom(const AcGePoint3d& point);
  Acad::ErrorStatus SetLowerRangeFrom(const AcGePoint3d& point);

  // Host entity.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  bool isPlanar() const override { return true; }
  // The plane through the start point with normal +Z; planarity kLinear.
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
  // End: start, end, upper and lower border point; middle: the mid point; others: the base's.
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark, const AcGePoint3d& pickPoint,
                                   const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                                   AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  // Transforms the ends (the line stays in the XY plane); the reference parameter and the ranges
  // stay, so a scaling does not scale the ranges.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  // Grips: 0 start, 1 end, 2 reference point (moves all), 3 upper, 4 lower border point.
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // Stretch points: start and end; one of them alone moves that end, anything more moves all.
  Acad::ErrorStatus getStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  Acad::ErrorStatus moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  bool worldDraw(AcGiWorldDraw* wd) override;
  void viewportDraw(AcGiViewportDraw* vd) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  // Measured through the parts it draws, which need not be its own data alone.
  bool extentsFollowOwnData() const override { return false; }
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
  void list() const override;

  // Curve entity.
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
  AcDbLine* MakeHostLine() const override;
  // Takes the ends of a straight open host curve lying in the XY plane (within kCurveTolerance);
  // false, changing nothing, for any other curve or an entity that may not be changed.
  bool SetFromCurve(const AcDbCurve* curve) override;
  void OutputMidPointMark(XOutputDevice& device) const override;

  // Library side.
  Acad::ErrorStatus Output3d(XOutputDevice& device) const override;
  // The line 5 wide with a 16-gon of radius 10 at each end, and at each border point a bar of 50
  // along the line and a tick of 25 towards it (one line joining the two border points instead of
  // the ticks while the grips are highlighted); a line shorter than the library's snap distance
  // draws only its mid point.
  Acad::ErrorStatus Output2d(XOutputDevice& device) const override;
  // "长度", "上距", "下距" ("%.1f").
  void GetObjTips(std::vector<SObjectTip>& tips) const override;
  // 0 "起点", 1 "终点", 2 "平移", 3 and 4 "范围"; other grips leave the text.
  Acad::ErrorStatus GetGripHint(int grip, std::string& text) const override;
  int GetDrawType() const { return 1; }

protected:
  // The base's fields go under the base's own marker; this class's follow under its name.
  const char* FieldsMarker() const override { return "TDbCurveEntity"; }

private:
  Acad::ErrorStatus SetRangeFrom(const AcGePoint3d& point, bool upper);
  Acad::ErrorStatus TranslateBy(const AcGeVector3d& offset);

  AcGeLineSeg2d m_line;
  double m_dRefParam = 0.5;
  double m_dUpperRange = 500.0;
  double m_dLowerRange = 500.0;
};

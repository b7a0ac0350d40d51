// QelIdGraph.h - the psychrometric (enthalpy-humidity-ratio) chart as an entity of the drawing, and
// the air-state calculator built on it.
//
// The chart maps a state (enthalpy h in kJ/kg dry air, humidity ratio d in g/kg dry air) to a point
// of the drawing: d runs along +X, h along the axis 45° above it, so lines of equal d are vertical
// and lines of equal h run down to the right. Lengths on paper per unit of d and h are the unit
// lengths; their drawing lengths are those times the drawing scale ("SP" lengths). The chart owns
// its state points and process lines, four families of scale values (humidity ratio, enthalpy,
// dry-bulb temperature, relative humidity) and its atmospheric pressure B (Pa), which every state
// computation uses. Used without a drawing, it is the air-state calculator of the dew-point check.
//
// Filed in drawings (DWG record, version 1): the entity's own data, the drawing scale (the entity
// base's data), then version, origin, reserved factor, unit lengths, pressure, four layer ids, the
// text style id, the text height, the four value families, an empty reserved family, the points and
// the lines. DXF holds only the subclass "QelIdGraph" with the origin (10), unit lengths (40, 41),
// reserved factor (43) and pressure (44); so a drawing file keeps the DWG record beside them
// (dxfFormIsPartial).
//
// As an entity of a drawing (class "QelIdGraph", parent "QelEntity", registered by InitDbObject)
// the chart draws its 2D picture on an output device (Output2d): state points, process lines, the
// lines of equal humidity ratio, enthalpy and temperature, the relative-humidity curves, the scale
// of heat-moisture ratios and the outline, each element with its own sub-entity marker (from 1, in
// that order; none for a chart outside a drawing drawn on the screen). Its grips are the origin
// (moves the chart), the state points (move the state) and one per process line (its direction);
// stretching and transforming move the origin only, the chart stays axis-aligned.
#pragma once

#include "CPsLine.h"
#include "CPsPoint.h"

#include "cad/AcDbEntity.h"
#include "cad/AcGeLine3d.h"
#include "draftkernel/QelEntity.h"

#include <memory>
#include <string>
#include <vector>

class AcDbLine;
class XOutputDevice;
class XPoly2D;

class QelIdGraph : public QelEntity {
public:
  ACRX_DECLARE_MEMBERS(QelIdGraph);

  // Range of the chart: d in g/kg, t in °C, h in kJ/kg; the enthalpy angle in radians.
  static const double m_angEnthalpy;
  static const double m_dMinHumidity;
  static const double m_dMaxHumidity;
  static const double m_dMinTemperature;
  static const double m_dMaxTemperature;
  static const double m_dMinEnthalpy;
  static const double m_dMaxEnthalpy;
  static const AcGeVector3d m_vtNormal;
  static const AcGeVector3d m_vtHumidityAxis;
  static const AcGeVector3d m_vtEnthalpyAxis;
  static const AcGeVector3d m_vtHumidity; // direction of lines of equal humidity ratio
  static const AcGeVector3d m_vtEnthalpy; // direction of lines of equal enthalpy

  QelIdGraph();
  explicit QelIdGraph(const AcGePoint3d& origin);
  ~QelIdGraph() override;

  // Frame settings.
  AcGePoint3d GetOrigin() const { return m_ptOrigin; }
  Acad::ErrorStatus SetOrigin(const AcGePoint3d& origin);
  // Drawing scale (drawing units per paper unit): the entity base's.
  double GetUnitLength() const { return GetPScale(); }
  Acad::ErrorStatus SetUnitLength(double scale);
  double GetHumidityUnitLength() const { return m_dHumidityUnitLength; } // paper length per g/kg
  Acad::ErrorStatus SetHumidityUnitLength(double len);
  double GetEnthalpyUnitLength() const { return m_dEnthalpyUnitLength; } // paper length per kJ/kg
  Acad::ErrorStatus SetEnthalpyUnitLength(double len);
  double GetHumidityUnitSPLength() const { return m_dHumidityUnitLength * GetPScale(); }
  Acad::ErrorStatus SetHumidityUnitSPLength(double len);
  double GetEnthalpyUnitSPLength() const { return m_dEnthalpyUnitLength * GetPScale(); }
  Acad::ErrorStatus SetEnthalpyUnitSPLength(double len);
  double GetAirPress() const { return m_dAirPress; } // Pa
  Acad::ErrorStatus SetAirPress(double pa);
  double GetReservedFactor() const { return m_dReserved; }
  Acad::ErrorStatus SetReservedFactor(double f);

  AcDbObjectId GetEqualHumidityLayer() const { return m_idHumidityLayer; }
  Acad::ErrorStatus SetEqualHumidityLayer(AcDbObjectId id);
  AcDbObjectId GetEqualEnthalpyLayer() const { return m_idEnthalpyLayer; }
  Acad::ErrorStatus SetEqualEnthalpyLayer(AcDbObjectId id);
  AcDbObjectId GetEqualTemperatureLayer() const { return m_idTemperatureLayer; }
  Acad::ErrorStatus SetEqualTemperatureLayer(AcDbObjectId id);
  AcDbObjectId GetEqualRHLayer() const { return m_idRHLayer; }
  Acad::ErrorStatus SetEqualRHLayer(AcDbObjectId id);
  AcDbObjectId GetTextStyle() const { return m_idTextStyle; }
  Acad::ErrorStatus SetTextStyle(AcDbObjectId id);
  // Label height: on paper, or in drawing units (× drawing scale).
  double GetTextHeight(bool onPaper) const;
  // On paper stores the height; otherwise stores height × 0.01 (a drawing height at scale 1:100).
  Acad::ErrorStatus SetTextHeight(double height, bool onPaper);

  // Makes this chart a copy of the source's filed data (through an in-memory filer).
  Acad::ErrorStatus CopyDataFrom(const QelIdGraph* source);

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  bool dxfFormIsPartial() const override { return true; }
  static void dwgOutLineSetFields(AcDbDwgFiler* filer, const std::vector<double>& values);
  static void dwgInLineSetFields(AcDbDwgFiler* filer, std::vector<double>& values);
  void dwgOutPointsFields(AcDbDwgFiler* filer) const;
  void dwgInPointsFields(AcDbDwgFiler* filer);
  void dwgOutLinesFields(AcDbDwgFiler* filer) const;
  void dwgInLinesFields(AcDbDwgFiler* filer);

  // Conversions with this chart's B: d (g/kg) from a vapour pressure (Pa) and back.
  double get_d_by_Pq(double pq) const;
  double get_Pq_by_d(double d) const;

  // Mapping between states and drawing points.
  AcGePoint3d HDToLoc(double h, double d) const;
  AcGePoint3d HDToLoc(const CPsPoint& point) const { return HDToLoc(point.GetEnthalpy(), point.GetHumidity()); }
  void LocToHD(const AcGePoint3d& pt, double& h, double& d) const;
  CPsPoint LocToHD(const AcGePoint3d& pt) const;
  void GetZeroHumidity(AcGeLine3d& line) const;
  void GetZeroEnthalpy(AcGeLine3d& line) const;

  // Frame corners, edges, axes and outline.
  AcGePoint3d GetLeftBottom() const;
  AcGePoint3d GetRightTop() const;
  AcGePoint3d GetLeftTop() const;
  AcGePoint3d GetBottomRight() const;
  AcGePoint3d GetRightBottom() const;
  void GetTop(AcGeLine3d& line) const;
  void GetBottom(AcGeLine3d& line) const;
  void GetLeft(AcGeLine3d& line) const;
  void GetRight(AcGeLine3d& line) const;
  void GetTop(AcDbLine& line) const;
  void GetBottom(AcDbLine& line) const;
  void GetLeft(AcDbLine& line) const;
  void GetRight(AcDbLine& line) const;
  void GetVaporPressureAxis(AcDbLine& line) const;
  void GetTemperatureAxis(AcDbLine& line) const;
  void GetHumidityAxis(AcDbLine& line) const;
  void GetEnthalpyAxis(AcDbLine& line) const;
  void GetOutline(XPoly2D& poly) const;
  void GetOutUpLine(XPoly2D& poly) const;

  // Relative-humidity curves (φ in %): through every saturation-table row, or clipped to the frame.
  // Rows whose vapour pressure at φ reaches the air pressure hold no moist air and are left out.
  void GetOneRH_(double fa, XPoly2D& poly) const;
  void Get100RH_(XPoly2D& poly) const { GetOneRH_(100.0, poly); }
  void GetOneRH(double fa, XPoly2D& poly) const;
  void Get100RH(XPoly2D& poly) const { GetOneRH(100.0, poly); }
  // Unit drawing direction of a process of heat-moisture ratio ε (kJ/kg).
  void Get_rsbx_Dir(double rsb, AcGeVector3d& dir) const;

  // Value families.
  bool AddEqualHumidity(double v) { return AddTo(m_aHumidity, v); }
  bool RemoveEqualHumidityAt(int i) { return RemoveFrom(m_aHumidity, i); }
  void RemoveAllEqualHumidity() { ClearFamily(m_aHumidity); }
  double GetEqualHumidityAt(int i) const { return m_aHumidity[i]; }
  int GetEqualHumidityCount() const { return static_cast<int>(m_aHumidity.size()); }
  bool ContainsEqualHumidity(double v) const { return Contains(m_aHumidity, v); }
  bool AddEqualEnthalpy(double v) { return AddTo(m_aEnthalpy, v); }
  bool RemoveEqualEnthalpyAt(int i) { return RemoveFrom(m_aEnthalpy, i); }
  void RemoveAllEqualEnthalpy() { ClearFamily(m_aEnthalpy); }
  double GetEqualEnthalpyAt(int i) const { return m_aEnthalpy[i]; }
  int GetEqualEnthalpyCount() const { return static_cast<int>(m_aEnthalpy.size()); }
  bool ContainsEqualEnthalpy(double v) const { return Contains(m_aEnthalpy, v); }
  bool AddEqualTemperature(double v) { return AddTo(m_aTemperature, v); }
  bool RemoveEqualTemperatureAt(int i) { return RemoveFrom(m_aTemperature, i); }
  void RemoveAllEqualTemperature() { ClearFamily(m_aTemperature); }
  double GetEqualTemperatureAt(int i) const { return m_aTemperature[i]; }
  int GetEqualTemperatureCount() const { return static_cast<int>(m_aTemperature.size()); }
  bool ContainsEqualTemperature(double v) const { return Contains(m_aTemperature, v); }
  bool AddEqualRH(double v) { return AddTo(m_aRH, v); }
  bool RemoveEqualRHAt(int i) { return RemoveFrom(m_aRH, i); }
  void RemoveAllEqualRH() { ClearFamily(m_aRH); }
  double GetEqualRHAt(int i) const { return m_aRH[i]; }
  int GetEqualRHCount() const { return static_cast<int>(m_aRH.size()); }
  bool ContainsEqualRH(double v) const { return Contains(m_aRH, v); }
  // Rebuilds the four families from their steps (d in g/kg, h in kJ/kg, t in K; each > 0); the
  // relative humidities are always 100, 90, ..., 10 and the fourth argument is not used.
  void ResetLines(double humidityStep, double enthalpyStep, double temperatureStep, double rhStep);

  // Point and line lists. Positions count from 0; accessors expect valid positions.
  int GetPointCount() const { return static_cast<int>(m_points.size()); }
  int GetLineCount() const { return static_cast<int>(m_lines.size()); }
  CPsPoint& GetPointAt(int i);
  CPsPoint GetPointAt(int i) const;
  CPsLine& GetLineAt(int i);
  CPsLine GetLineAt(int i) const;
  bool ContainsPtByName(const std::string& name, int from = 0) const;
  bool FindPtByName(const std::string& name, int& index, int from = 0) const;
  bool ContainsPtByEH(const CPsPoint& point, int from = 0) const;
  bool FindPtByEH(const CPsPoint& point, int& index, int from = 0) const;
  bool ContainsLnByName(const std::string& name, int from = 0) const;
  bool FindLnByName(const std::string& name, int& index, int from = 0) const;
  bool ContainsLnByStartPt(int pt, int from = 0) const;
  bool FindLnByStartPt(int pt, int& index, int from = 0) const;
  bool ContainsLnByEndtPt(int pt, int from = 0) const;
  bool FindLnByEndPt(int pt, int& index, int from = 0) const;
  // Whether a state lies on the chart: φ <= 100 %, 0 <= d <= 42 g/kg, -20 <= t <= 60 °C.
  bool IsContain(const CPsPoint& point) const;
  static bool IsAnonymous(const std::string& name);
  std::string GetAnonymousPointName() const;
  std::string GetAnonymousLineName() const;
  // Position of the added point; -1 for a duplicate name or a state off the chart. An unnamed
  // point is named "*U%d".
  int AddPoint(const CPsPoint& point);
  // Position of the added line, or of the existing line with the same ends (its airflow updated);
  // -1 when an end is neither -1 nor a position of the point list.
  int AddLine(const CPsLine& line);
  // False when a line uses the point or the position is invalid.
  bool RemovePointAt(int i);
  // Removes every point no line uses; true when none was kept.
  bool RemoveAllPoint();
  bool RemoveLineAt(int i);
  bool RemoveAllLine();

  // Drawing on an output device (each a const operation; eOk). The running marker m counts the
  // sub-entity markers: each element drawn while m is not 0 takes m and m grows by one; with a
  // quick marker set only the element that takes it is drawn. m = 0 issues no markers.
  Acad::ErrorStatus Output2d(XOutputDevice& device) const override;
  Acad::ErrorStatus Output3d(XOutputDevice& device) const override;
  Acad::ErrorStatus OutputEqualHumidityLines2d(XOutputDevice& device, int& marker) const;
  Acad::ErrorStatus OutputEqualEnthalpyLines2d(XOutputDevice& device, int& marker) const;
  Acad::ErrorStatus OutputEqualTemperatureLines2d(XOutputDevice& device, int& marker) const;
  Acad::ErrorStatus OutputEqualHumidityLines2d_(XOutputDevice& device, int& marker) const;
  Acad::ErrorStatus OutputEqualEnthalpyLines2d_(XOutputDevice& device, int& marker) const;
  Acad::ErrorStatus OutputEqualTemperatureLines2d_(XOutputDevice& device, int& marker) const;
  Acad::ErrorStatus OutputEqualRHLines2d(XOutputDevice& device, int& marker) const;
  Acad::ErrorStatus OutputEqualRSBXs2d(XOutputDevice& device, int& marker) const;
  Acad::ErrorStatus OutputPsPoints2d(XOutputDevice& device, int& marker) const;
  Acad::ErrorStatus OutputPsLines2d(XOutputDevice& device, int& marker) const;

  // Crossing points of the value families (drawing points), appended: humidity ratio with
  // enthalpy, temperature and relative humidity, enthalpy with temperature and relative humidity,
  // temperature with relative humidity. A pair with no state of moist air or off the chart adds
  // nothing.
  void GetIntPts(AcGePoint3dArray& points) const;
  void GetIntPtsD2H(AcGePoint3dArray& points) const;
  void GetIntPtsD2T(AcGePoint3dArray& points) const;
  void GetIntPtsD2RH(AcGePoint3dArray& points) const;
  void GetIntPtsH2T(AcGePoint3dArray& points) const;
  void GetIntPtsH2RH(AcGePoint3dArray& points) const;
  void GetIntPtsT2RH(AcGePoint3dArray& points) const;

  // Editing as an entity of a drawing.
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus getStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  Acad::ErrorStatus moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark, const AcGePoint3d& pickPoint,
                                   const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                                   AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  // With itself: the crossings of the value families (GetIntPts); with another chart: status 1 (not
  // implemented); with any other entity: the crossings of the chart's exploded lines and curves.
  Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                  Adesk::IntPtr thisGsMarker = 0, Adesk::IntPtr otherGsMarker = 0) const override;
  Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                  AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker = 0,
                                  Adesk::GsMarker otherGsMarker = 0) const override;
  // Moves (rotates, ...) the origin only; the chart stays axis-aligned.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus CopyPropertiesFrom(const AcDbEntity* source, int flags) override;
  void GetObjTips(std::vector<SObjectTip>& tips) const override;
  Acad::ErrorStatus GetGripHint(int grip, std::string& text) const override;

  // Class registration: InitDbObject(true) registers the class and its match-properties
  // extension, InitDbObject(false) removes them.
  static void InitMatchProtocol(bool add);
  static void InitDbObject(bool init);

  // Air-handling processes (h in kJ/kg, d in g/kg, t in °C, φ in %, loads Q and W in units whose
  // ratio is kJ per kg of water, airflows of dry air in the matching unit).
  bool AddPsLineByRsb(int point, const double& rsb, const double& airflow, int kind, const double& value,
                      int& newPoint, int& newLine);
  bool AddMixPsLines(int point1, int point2, int& mixPoint, const double& airflow1, const double& airflow);
  bool CalSendAirflow(int roomPoint, const double& q, const double& w, double& sendTempDiff, int& sendPoint,
                      int& sendLine, const double& fa);
  bool CalOneReturnAirSummer(int roomPoint, const double& q, const double& w, int outdoorPoint, const double& freshAir,
                             double& sendTempDiff, int& sendPoint, int& coilPoint, int& mixPoint, int& sendLine,
                             const double& fa, const double& fanTempRise, const double& returnTempRise);

private:
  bool AddTo(std::vector<double>& family, double v);
  bool RemoveFrom(std::vector<double>& family, int i);
  void ClearFamily(std::vector<double>& family);
  static bool Contains(const std::vector<double>& family, double v);
  // Fills the families and lists with the construction defaults.
  void InitDefaults(const AcGePoint3d& origin);
  // Adds a line start -> end with airflow G (refused airflow leaves 0); -1 when refused.
  int AddProcessLine(int start, int end, double airflow);
  // Indices of the process lines that carry a grip (their ends more than √0.001 apart), in order.
  std::vector<int> GripLines() const;
  // The grip of a line (see GripLines) and the drawing points of its ends.
  AcGePoint3d LineGrip(int line, AcGePoint3d& start, AcGePoint3d& end) const;
  // Appends a state made by a setter of two values when it succeeds and lies on the chart.
  template <class Setter> void AddCrossing(AcGePoint3dArray& points, Setter set) const;

  AcGePoint3d m_ptOrigin;
  double m_dReserved = 100.0;
  double m_dHumidityUnitLength = 0.0;
  double m_dEnthalpyUnitLength = 0.0;
  double m_dAirPress = 101325.0;
  AcDbObjectId m_idHumidityLayer;
  AcDbObjectId m_idEnthalpyLayer;
  AcDbObjectId m_idTemperatureLayer;
  AcDbObjectId m_idRHLayer;
  AcDbObjectId m_idTextStyle;
  double m_dTextHeight = 3.5;
  std::vector<double> m_aHumidity;
  std::vector<double> m_aEnthalpy;
  std::vector<double> m_aTemperature;
  std::vector<double> m_aRH;
  std::vector<std::unique_ptr<CPsPoint>> m_points;
  std::vector<std::unique_ptr<CPsLine>> m_lines;
};

// Kinds of target property for CalPsPoint.
enum PsTargetKind { kPsByTemperature = 0, kPsByRH, kPsByHumidity, kPsByEnthalpy, kPsByWetBulb, kPsByDewPoint, kPsByVaporPress };

// The end state of the process of ratio ε (kJ/kg) from start where the property of the kind
// (PsTargetKind) takes value; false when start has no chart, the kind is unknown or the process
// never reaches the value. A saturated start is its own end state.
bool CalPsPoint(const CPsPoint& start, const double& rsb, int kind, const double& value, CPsPoint& end);

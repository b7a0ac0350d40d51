// QelIdGraph.cpp - the psychrometric chart entity: construction, settings, copying and filing.
#include "QelIdGraph.h"

#include "PsChartTolerance.h"

#include "cad/AcDbDeepCloneFiler.h"
#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "draftkernel/StdLayers.h"

#include <cmath>
#include <numbers>

namespace {

constexpr Adesk::UInt8 kRecordVersion = 1;
// Paper lengths of one unit: the doubles next to 6.24 and 1.75 that drawings have always carried.
const double kHumidityUnitLength = std::nextafter(6.24, 0.0);
const double kEnthalpyUnitLength = std::nextafter(1.75, 2.0);

AcGeVector3d Rotated(AcGeVector3d v, double angle) { return v.rotateBy(angle, AcGeVector3d(0, 0, 1)); }

} // namespace

const double QelIdGraph::m_angEnthalpy = std::numbers::pi / 4.0;
const double QelIdGraph::m_dMinHumidity = 0.0;
const double QelIdGraph::m_dMaxHumidity = 42.0;
const double QelIdGraph::m_dMinTemperature = -20.0;
const double QelIdGraph::m_dMaxTemperature = 60.0;
const double QelIdGraph::m_dMinEnthalpy = -20.0;
const double QelIdGraph::m_dMaxEnthalpy = 170.0;
const AcGeVector3d QelIdGraph::m_vtNormal(0.0, 0.0, 1.0);
const AcGeVector3d QelIdGraph::m_vtHumidityAxis(1.0, 0.0, 0.0);
const AcGeVector3d QelIdGraph::m_vtEnthalpyAxis = Rotated(AcGeVector3d(1.0, 0.0, 0.0), std::numbers::pi / 4.0);
const AcGeVector3d QelIdGraph::m_vtHumidity = Rotated(AcGeVector3d(1.0, 0.0, 0.0), -std::numbers::pi / 2.0);
const AcGeVector3d QelIdGraph::m_vtEnthalpy =
    Rotated(Rotated(AcGeVector3d(1.0, 0.0, 0.0), std::numbers::pi / 4.0), -std::numbers::pi / 2.0);

QelIdGraph::QelIdGraph() { InitDefaults(AcGePoint3d(0.0, 0.0, 0.0)); }

QelIdGraph::QelIdGraph(const AcGePoint3d& origin) { InitDefaults(origin); }

QelIdGraph::~QelIdGraph() {
  m_lines.clear();
  m_points.clear();
}

void QelIdGraph::InitDefaults(const AcGePoint3d& origin) {
  m_ptOrigin = origin;
  m_dReserved = 100.0;
  m_dHumidityUnitLength = kHumidityUnitLength;
  m_dEnthalpyUnitLength = kEnthalpyUnitLength;
  m_dAirPress = 101325.0;
  m_dTextHeight = 3.5;
  ResetLines(2.0, 10.0, 2.0, 2.0);
}

#define VESK_CHART_SETTER(NAME, FIELD, TYPE)        \
  Acad::ErrorStatus QelIdGraph::NAME(TYPE value) { \
    if (!assertWriteEnabled())                     \
      return Acad::eNotOpenForWrite;               \
    FIELD = value;                                 \
    return Acad::eOk;                              \
  }
VESK_CHART_SETTER(SetHumidityUnitLength, m_dHumidityUnitLength, double)
VESK_CHART_SETTER(SetEnthalpyUnitLength, m_dEnthalpyUnitLength, double)
VESK_CHART_SETTER(SetAirPress, m_dAirPress, double)
VESK_CHART_SETTER(SetReservedFactor, m_dReserved, double)
VESK_CHART_SETTER(SetEqualHumidityLayer, m_idHumidityLayer, AcDbObjectId)
VESK_CHART_SETTER(SetEqualEnthalpyLayer, m_idEnthalpyLayer, AcDbObjectId)
VESK_CHART_SETTER(SetEqualTemperatureLayer, m_idTemperatureLayer, AcDbObjectId)
VESK_CHART_SETTER(SetEqualRHLayer, m_idRHLayer, AcDbObjectId)
VESK_CHART_SETTER(SetTextStyle, m_idTextStyle, AcDbObjectId)
#undef VESK_CHART_SETTER

Acad::ErrorStatus QelIdGraph::SetOrigin(const AcGePoint3d& origin) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_ptOrigin = origin;
  return Acad::eOk;
}

Acad::ErrorStatus QelIdGraph::SetUnitLength(double scale) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  SetPScale(scale);
  return Acad::eOk;
}

Acad::ErrorStatus QelIdGraph::SetHumidityUnitSPLength(double len) {
  return SetHumidityUnitLength(len / GetPScale());
}

Acad::ErrorStatus QelIdGraph::SetEnthalpyUnitSPLength(double len) {
  return SetEnthalpyUnitLength(len / GetPScale());
}

double QelIdGraph::GetTextHeight(bool onPaper) const { return onPaper ? m_dTextHeight : m_dTextHeight * GetPScale(); }

Acad::ErrorStatus QelIdGraph::SetTextHeight(double height, bool onPaper) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_dTextHeight = onPaper ? height : height * 0.01;
  return Acad::eOk;
}

double QelIdGraph::get_d_by_Pq(double pq) const { return pq * PsChart::kMolarRatio / (m_dAirPress - pq); }

double QelIdGraph::get_Pq_by_d(double d) const { return m_dAirPress * d / (d + PsChart::kMolarRatio); }

Acad::ErrorStatus QelIdGraph::CopyDataFrom(const QelIdGraph* source) {
  AcDbDeepCloneFiler filer;
  const Acad::ErrorStatus es = source->QelIdGraph::dwgOutFields(&filer);
  if (es != Acad::eOk)
    return es;
  filer.seek(0, AcDb::kSeekFromStart);
  return dwgInFields(&filer);
}

// DWG record.

void QelIdGraph::dwgOutLineSetFields(AcDbDwgFiler* filer, const std::vector<double>& values) {
  filer->writeUInt32(static_cast<Adesk::UInt32>(values.size()));
  for (double v : values)
    filer->writeDouble(v);
}

void QelIdGraph::dwgInLineSetFields(AcDbDwgFiler* filer, std::vector<double>& values) {
  Adesk::UInt32 count = 0;
  if (filer->readUInt32(&count) != Acad::eOk)
    return;
  // A count beyond what the filer holds is a damaged record: read values one by one, so a short
  // record ends at its end instead of asking for a huge array up front.
  values.clear();
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    double v = 0.0;
    if (filer->readDouble(&v) != Acad::eOk)
      break;
    values.push_back(v);
  }
}

void QelIdGraph::dwgOutPointsFields(AcDbDwgFiler* filer) const {
  filer->writeUInt32(static_cast<Adesk::UInt32>(m_points.size()));
  for (const auto& p : m_points)
    p->dwgOutFields(filer);
}

void QelIdGraph::dwgInPointsFields(AcDbDwgFiler* filer) {
  m_points.clear();
  Adesk::UInt32 count = 0;
  if (filer->readUInt32(&count) != Acad::eOk)
    return;
  for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    auto p = std::make_unique<CPsPoint>(nullptr, 50.0, 4.0);
    p->dwgInFields(filer);
    p->SetOwner(this);
    if (filer->filerStatus() == Acad::eOk)
      m_points.push_back(std::move(p));
  }
}

void QelIdGraph::dwgOutLinesFields(AcDbDwgFiler* filer) const {
  filer->writeUInt32(static_cast<Adesk::UInt32>(m_lines.size()));
  for (const auto& l : m_lines)
    l->dwgOutFields(filer);
}

void QelIdGraph::dwgInLinesFields(AcDbDwgFiler* filer) {
  m_lines.clear();
  Adesk::UInt32 count = 0;
  if (filer->readUInt32(&count) != Acad::eOk)
    return;
  for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    auto l = std::make_unique<CPsLine>(nullptr);
    l->dwgInFields(filer);
    // Owned from now on: a line names itself after its points when the chart is written again.
    l->SetOwner(this);
    if (filer->filerStatus() == Acad::eOk)
      m_lines.push_back(std::move(l));
  }
}

Acad::ErrorStatus QelIdGraph::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // The entity base's data: the drawing scale.
  es = DwgOut(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeUInt8(kRecordVersion);
  filer->writePoint3d(m_ptOrigin);
  filer->writeDouble(m_dReserved);
  filer->writeDouble(m_dHumidityUnitLength);
  filer->writeDouble(m_dEnthalpyUnitLength);
  filer->writeDouble(m_dAirPress);
  filer->writeHardPointerId(m_idHumidityLayer);
  filer->writeHardPointerId(m_idEnthalpyLayer);
  filer->writeHardPointerId(m_idTemperatureLayer);
  filer->writeHardPointerId(m_idRHLayer);
  filer->writeHardPointerId(m_idTextStyle);
  filer->writeDouble(m_dTextHeight);
  dwgOutLineSetFields(filer, m_aHumidity);
  dwgOutLineSetFields(filer, m_aEnthalpy);
  dwgOutLineSetFields(filer, m_aTemperature);
  dwgOutLineSetFields(filer, m_aRH);
  dwgOutLineSetFields(filer, {}); // reserved family
  dwgOutPointsFields(filer);
  dwgOutLinesFields(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus QelIdGraph::dwgInFields(AcDbDwgFiler* filer) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  es = DwgIn(filer);
  if (es != Acad::eOk)
    return es;
  Adesk::UInt8 version = 0;
  filer->readUInt8(&version);
  if (version > kRecordVersion)
    return Acad::eMakeMeProxy;
  filer->readPoint3d(&m_ptOrigin);
  filer->readDouble(&m_dReserved);
  filer->readDouble(&m_dHumidityUnitLength);
  filer->readDouble(&m_dEnthalpyUnitLength);
  filer->readDouble(&m_dAirPress);
  filer->readHardPointerId(&m_idHumidityLayer);
  filer->readHardPointerId(&m_idEnthalpyLayer);
  filer->readHardPointerId(&m_idTemperatureLayer);
  filer->readHardPointerId(&m_idRHLayer);
  filer->readHardPointerId(&m_idTextStyle);
  filer->readDouble(&m_dTextHeight);
  dwgInLineSetFields(filer, m_aHumidity);
  dwgInLineSetFields(filer, m_aEnthalpy);
  dwgInLineSetFields(filer, m_aTemperature);
  dwgInLineSetFields(filer, m_aRH);
  std::vector<double> reserved;
  dwgInLineSetFields(filer, reserved);
  dwgInPointsFields(filer);
  dwgInLinesFields(filer);
  return filer->filerStatus();
}

// DXF groups.

Acad::ErrorStatus QelIdGraph::dxfOutFields(AcDbDxfFiler* filer) const {
  if (AcDbEntity::dxfOutFields(filer) == Acad::eOk)
    DxfOut(filer);
  filer->writeSubclassMarker("QelIdGraph");
  filer->writePoint3d(10, m_ptOrigin);
  filer->writeDouble(40, m_dHumidityUnitLength);
  filer->writeDouble(41, m_dEnthalpyUnitLength);
  filer->writeDouble(43, m_dReserved);
  filer->writeDouble(44, m_dAirPress);
  return filer->filerStatus();
}

Acad::ErrorStatus QelIdGraph::dxfInFields(AcDbDxfFiler* filer) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  es = DxfIn(filer);
  if (es != Acad::eOk)
    return es;
  if (!filer->atSubclassData("QelIdGraph"))
    return Acad::eBadDxfSequence;
  for (;;) {
    AcDbResValue item;
    es = filer->readValue(item);
    if (es == Acad::eEndOfFile)
      return filer->filerStatus();
    if (es != Acad::eOk)
      return Acad::eInvalidResBuf;
    switch (item.code()) {
    case 10: {
      const auto& p = item.pointValue();
      m_ptOrigin.set(p[0], p[1], p[2]);
      break;
    }
    case 40: m_dHumidityUnitLength = item.realValue(); break;
    case 41: m_dEnthalpyUnitLength = item.realValue(); break;
    case 43: m_dReserved = item.realValue(); break;
    case 44: m_dAirPress = item.realValue(); break;
    default:
      filer->pushBackItem();
      return filer->filerStatus();
    }
  }
}

// QelLinearHeatTranBaselineFiling.cpp - the baseline's class registration and its DWG and DXF
// records.
#include "QelLinearHeatTranBaseline.h"

#include "draftkernel/ArchEntities.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"

namespace {

// Registers the baseline's class with the host and stores its objects: two end points, the
// reference parameter and the upper and lower ranges. The parent's part comes first in the
// records. DWG data is positional and led by a version byte, while DXF data is found by group code
// after a subclass marker bearing this name. Both readers collect values in locals and assign the
// members only once reading has succeeded. The class descriptor is shared by registration, look-up
// and removal, so registration has to run before objects are filed.
constexpr const char* kClassName = "QelLinearHeatTranBaseline";

// Handed to the class registration as its factory: the host calls it for an empty object, which
// the field readers then fill.
AcRxObject* MakeBaseline() { return new QelLinearHeatTranBaseline(); }

// Reads a real item: true with the value, false when the item holds no number.
bool RealOf(const AcDbResValue& item, double& v) {
  if (item.type() != AcDbResValue::kReal)
    return false;
  v = item.realValue();
  return true;
}

// Takes x and y and drops z, because the baseline is kept as a 2D line. On false, p is unchanged.
bool Point2dOf(const AcDbResValue& item, AcGePoint2d& p) {
  if (item.type() != AcDbResValue::kPoint)
    return false;
  p.set(item.pointValue()[0], item.pointValue()[1]);
  return true;
}

} // namespace

AcRxClass* QelLinearHeatTranBaseline::gpDesc = nullptr;

AcRxClass* QelLinearHeatTranBaseline::desc() {
  // A look-up that finds nothing leaves the pointer null, so the next call tries again. A found
  // descriptor is kept.
  if (gpDesc == nullptr)
    gpDesc = acrxFindClass(kClassName);
  return gpDesc;
}

AcRxClass* QelLinearHeatTranBaseline::isA() const { return QelLinearHeatTranBaseline::desc(); }

void QelLinearHeatTranBaseline::rxInit(AppNameChangeFuncPtr func) {
  // A second call with our own class still registered does nothing. A class of the same name under
  // another descriptor stops the host, since objects would otherwise be tied to the wrong class.
  if (AcRxClass* known = acrxFindClass(kClassName)) {
    if (known == gpDesc)
      return;
    acrx_abort("Class mismatch");
  }
  TDbCurveEntity::desc(); // the parent first, so the new class links to it
  // QEL_LHT_BASLINE is the DXF name, which the selection filters of CmdJWDC1 match as text; a
  // change here must be made there too.
  gpDesc = newAcRxClass(kClassName, "TDbCurveEntity", 31, 6, 1, MakeBaseline, "QEL_LHT_BASLINE", "BridgeSolver", func);
}

void QelLinearHeatTranBaseline::rxInit() { rxInit(nullptr); }

void QelLinearHeatTranBaseline::RegisterClass() {
  RegisterArchEntities(); // the library's classes, the parent among them
  rxInit();
  // The run-time class tree has to be rebuilt after a class is added, or casts and kind tests
  // would not know it.
  acrxBuildClassHierarchy();
}

void QelLinearHeatTranBaseline::UnregisterClass() {
  // The class is deleted only if the registered one is the one held here; one registered by
  // somebody else under this name is left alone.
  if (AcRxClass* cls = acrxFindClass(kClassName); cls != nullptr && cls == gpDesc)
    deleteAcRxClass(cls);
  // Forget the removed class: a later registration makes a new one.
  gpDesc = nullptr;
}

Acad::ErrorStatus QelLinearHeatTranBaseline::dwgOutFields(AcDbDwgFiler* filer) const {
  const Acad::ErrorStatus es = TDbCurveEntity::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // The version goes ahead of the fields so that a reader can decide before touching them.
  // dwgInFields must read the same fields in the same order and types, as DWG data carries no
  // tags.
  filer->writeUInt8(kVersion);
  filer->writePoint2d(m_line.startPoint());
  filer->writePoint2d(m_line.endPoint());
  filer->writeDouble(m_dRefParam);
  filer->writeDouble(m_dUpperRange);
  filer->writeDouble(m_dLowerRange);
  return filer->filerStatus();
}

Acad::ErrorStatus QelLinearHeatTranBaseline::dwgInFields(AcDbDwgFiler* filer) {
  const Acad::ErrorStatus es = TDbCurveEntity::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  Adesk::UInt8 version = 0;
  filer->readUInt8(&version);
  if (filer->filerStatus() != Acad::eOk)
    return filer->filerStatus();
  // A record from a newer version may be laid out differently. eMakeMeProxy makes the host keep
  // the object as a proxy instead of having its fields misread.
  if (version > kVersion)
    return Acad::eMakeMeProxy;
  // The five values are read into locals and the status is checked once after them, so a failed
  // read leaves the members as they were.
  AcGePoint2d start, end;
  double ref = 0.0, upper = 0.0, lower = 0.0;
  filer->readPoint2d(&start);
  filer->readPoint2d(&end);
  filer->readDouble(&ref);
  filer->readDouble(&upper);
  filer->readDouble(&lower);
  if (filer->filerStatus() != Acad::eOk)
    return filer->filerStatus();
  m_line.set(start, end);
  m_dRefParam = ref;
  m_dUpperRange = upper;
  m_dLowerRange = lower;
  return Acad::eOk;
}

Acad::ErrorStatus QelLinearHeatTranBaseline::dxfOutFields(AcDbDxfFiler* filer) const {
  TDbCurveEntity::dxfOutFields(filer);
  filer->writeSubclassMarker(kClassName);
  // Codes 10, 11, 141, 142 and 143 are the ones dxfInFields looks for. There their order does not
  // matter, but a code it does not know ends the record.
  filer->writePoint2d(10, m_line.startPoint());
  filer->writePoint2d(11, m_line.endPoint());
  filer->writeDouble(141, m_dRefParam);
  filer->writeDouble(142, m_dUpperRange);
  filer->writeDouble(143, m_dLowerRange);
  return filer->filerStatus();
}

Acad::ErrorStatus QelLinearHeatTranBaseline::dxfInFields(AcDbDxfFiler* filer) {
  const Acad::ErrorStatus es = TDbCurveEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if (!filer->atSubclassData(kClassName))
    return filer->setError(Acad::eBadDxfSequence, "\nError: expected subclass %s", kClassName);
  // Starting from the present values means that a group missing from the record keeps what the
  // object holds. If a group occurs twice, the later one wins.
  AcGePoint2d start = m_line.startPoint(), end = m_line.endPoint();
  double ref = m_dRefParam, upper = m_dUpperRange, lower = m_dLowerRange;
  for (;;) {
    AcDbResValue item;
    const Acad::ErrorStatus rs = filer->readValue(item);
    // Running out of data is the normal end of the record, not a failure; the values read so far
    // are taken.
    if (rs == Acad::eEndOfFile)
      break;
    bool ok = true;
    if (rs != Acad::eOk) {
      ok = false;
    } else if (item.code() == 10) {
      ok = Point2dOf(item, start);
    } else if (item.code() == 11) {
      ok = Point2dOf(item, end);
    } else if (item.code() == 141) {
      ok = RealOf(item, ref);
    } else if (item.code() == 142) {
      ok = RealOf(item, upper);
    } else if (item.code() == 143) {
      ok = RealOf(item, lower);
    } else {
      filer->pushBackItem(); // the first item of another owner ends the record
      break;
    }
    if (!ok)
      return filer->setError(Acad::eInvalidResBuf, "\nError: %s: group code %d holds no value of its kind",
                             kClassName, item.code());
  }
  m_line.set(start, end);
  m_dRefParam = ref;
  m_dUpperRange = upper;
  m_dLowerRange = lower;
  return filer->filerStatus();
}

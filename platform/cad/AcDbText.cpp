// AcDbText.cpp - single-line texts.
#include "cad/AcDbText.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/DbDxfReader.h"
#include "cad/DbMallocText.h"
#include "cad/DbTextStyles.h"
#include "cad/DbXform.h"

#include <cmath>

VESK_DB_DEFINE_MEMBERS(AcDbText, AcDbEntity, "TEXT")

AcDbText::AcDbText() = default;
AcDbText::AcDbText(const AcGePoint3d& position, const char* text, AcDbObjectId style, double height, double rotation)
    : m_pos(position), m_height(height > 0 ? height : 2.5), m_rotation(rotation), m_text(text ? text : ""),
      m_style(style) {}
AcDbText::~AcDbText() = default;

void AcDbText::subSetDatabaseDefaults(AcDbDatabase* db) {
  AcDbEntity::subSetDatabaseDefaults(db);
  if (m_style.database() != db)
    m_style = db->textstyle();
}

Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& p) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_pos = p;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbText::setHeight(double h) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (!(h > 0.0))
    return Acad::eInvalidInput;
  m_height = h;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbText::setRotation(double r) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_rotation = r;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbText::setWidthFactor(double f) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (!(f > 0.0))
    return Acad::eInvalidInput;
  m_width = f;
  return Acad::eOk;
}
char* AcDbText::textString() const {
  return DbMallocText(m_text);
}
Acad::ErrorStatus AcDbText::setTextString(const char* text) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_text = text ? text : "";
  return Acad::eOk;
}
Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId style) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_style = style;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_pos = DbXformPoint(xform, m_pos);
  m_height *= DbXformScale(xform);
  m_normal = DbNormalized(DbXformVector(xform, m_normal));
  m_rotation = DbXformAngle(xform, m_rotation);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::getGeomExtents(AcDbExtents& extents) const {
  // Without font metrics: a box of the text's height and of 0.8 heights per character (by code
  // point) times the width factor, rotated about the insertion point.
  std::size_t chars = 0;
  for (unsigned char c : m_text)
    chars += (c & 0xC0) != 0x80;
  const double w = m_height * 0.8 * m_width * static_cast<double>(chars);
  const double c = std::cos(m_rotation), s = std::sin(m_rotation);
  extents = AcDbExtents();
  for (auto [dx, dy] : {std::pair{0.0, 0.0}, {w, 0.0}, {w, m_height}, {0.0, m_height}})
    extents.addPoint(AcGePoint3d(m_pos.x + dx * c - dy * s, m_pos.y + dx * s + dy * c, m_pos.z));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbEntity::dwgOutFields(filer);
  filer->writePoint3d(m_pos);
  filer->writeDouble(m_height);
  filer->writeString(m_text);
  filer->writeDouble(m_rotation);
  filer->writeHardPointerId(m_style);
  filer->writeDouble(m_width);
  filer->writeVector3d(m_normal);
  filer->writeInt16(static_cast<Adesk::Int16>(m_horzMode));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbText::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->readPoint3d(&m_pos);
  filer->readDouble(&m_height);
  filer->readString(m_text);
  filer->readDouble(&m_rotation);
  filer->readHardPointerId(&m_style);
  filer->readDouble(&m_width);
  filer->readVector3d(&m_normal);
  Adesk::Int16 mode = 0;
  filer->readInt16(&mode);
  m_horzMode = mode;
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbText::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker("AcDbText");
  filer->writePoint3d(10, m_pos);
  filer->writeDouble(40, m_height);
  filer->writeString(1, m_text);
  filer->writeDouble(50, m_rotation);
  filer->writeString(7, DbTextStyleName(m_style));
  filer->writeDouble(41, m_width);
  filer->writeVector3d(210, m_normal);
  if (m_horzMode != 0)
    filer->writeInt16(72, static_cast<Adesk::Int16>(m_horzMode));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbText::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  if (!r.marker("AcDbText"))
    return filer->filerStatus();
  std::string style;
  r.opt(10, m_pos);
  r.opt(40, m_height);
  r.opt(1, m_text);
  r.opt(50, m_rotation);
  r.opt(7, style);
  r.opt(41, m_width);
  r.opt(210, m_normal);
  Adesk::Int16 mode = 0;
  r.opt(72, mode);
  if (r.status() == Acad::eOk && (mode < 0 || mode > 5))
    return filer->setError(Acad::eOutOfRange, "text alignment %d is not 0 to 5", mode);
  m_horzMode = mode;
  m_style = DbTextStyleByName(filer->database(), style);
  return r.status();
}

Acad::ErrorStatus AcDbText::setHorizontalMode(int mode) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (mode < 0 || mode > 5)
    return Acad::eOutOfRange;
  m_horzMode = mode;
  return Acad::eOk;
}

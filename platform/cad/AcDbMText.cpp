// AcDbMText.cpp - multi-line texts.
#include "cad/AcDbMText.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/DbDxfReader.h"
#include "cad/DbMallocText.h"
#include "cad/DbTextStyles.h"
#include "cad/DbXform.h"

#include <cmath>

VESK_DB_DEFINE_MEMBERS(AcDbMText, AcDbEntity, "MTEXT")

AcDbMText::AcDbMText() = default;
AcDbMText::~AcDbMText() = default;

void AcDbMText::subSetDatabaseDefaults(AcDbDatabase* db) {
  AcDbEntity::subSetDatabaseDefaults(db);
  if (m_style.database() != db)
    m_style = db->textstyle();
}

Acad::ErrorStatus AcDbMText::setLocation(const AcGePoint3d& p) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_pos = p;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::setTextHeight(double h) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (!(h > 0.0))
    return Acad::eInvalidInput;
  m_height = h;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::setWidth(double w) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (w < 0.0)
    return Acad::eInvalidInput;
  m_width = w;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::setRotation(double r) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_rotation = r;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::setAttachment(int attachment) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (attachment < 1 || attachment > 9)
    return Acad::eInvalidInput;
  m_attachment = attachment;
  return Acad::eOk;
}
char* AcDbMText::contents() const {
  return DbMallocText(m_text);
}
Acad::ErrorStatus AcDbMText::setContents(const char* text) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_text = text ? text : "";
  return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::setTextStyle(AcDbObjectId style) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_style = style;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  const double scale = DbXformScale(xform);
  m_pos = DbXformPoint(xform, m_pos);
  m_height *= scale;
  m_width *= scale;
  m_normal = DbNormalized(DbXformVector(xform, m_normal));
  m_rotation = DbXformAngle(xform, m_rotation);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbEntity::dwgOutFields(filer);
  filer->writePoint3d(m_pos);
  filer->writeDouble(m_height);
  filer->writeDouble(m_width);
  filer->writeInt16(static_cast<Adesk::Int16>(m_attachment));
  filer->writeString(m_text);
  filer->writeDouble(m_rotation);
  filer->writeHardPointerId(m_style);
  filer->writeVector3d(m_normal);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbMText::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  Adesk::Int16 attachment = 1;
  filer->readPoint3d(&m_pos);
  filer->readDouble(&m_height);
  filer->readDouble(&m_width);
  filer->readInt16(&attachment);
  filer->readString(m_text);
  filer->readDouble(&m_rotation);
  filer->readHardPointerId(&m_style);
  filer->readVector3d(&m_normal);
  m_attachment = attachment;
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbMText::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker("AcDbMText");
  filer->writePoint3d(10, m_pos);
  filer->writeDouble(40, m_height);
  filer->writeDouble(41, m_width);
  filer->writeInt16(71, static_cast<Adesk::Int16>(m_attachment));
  filer->writeString(1, m_text);
  filer->writeDouble(50, m_rotation);
  filer->writeString(7, DbTextStyleName(m_style));
  return filer->writeVector3d(210, m_normal);
}

Acad::ErrorStatus AcDbMText::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  if (!r.marker("AcDbMText"))
    return filer->filerStatus();
  std::string style;
  Adesk::Int16 attachment = 1;
  r.opt(10, m_pos);
  r.opt(40, m_height);
  r.opt(41, m_width);
  r.opt(71, attachment);
  r.opt(1, m_text);
  r.opt(50, m_rotation);
  r.opt(7, style);
  r.opt(210, m_normal);
  if (r.status() == Acad::eOk && (attachment < 1 || attachment > 9))
    return filer->setError(Acad::eInvalidInput, "attachment %d is not 1 to 9", attachment);
  m_attachment = attachment;
  m_style = DbTextStyleByName(filer->database(), style);
  return r.status();
}

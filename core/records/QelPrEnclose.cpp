// QelPrEnclose.cpp - filing of the object-store orientation: one byte (DWG unsigned 8-bit, DXF a
// second 280), the automatic orientation -1 filed as 255.
#include "records/QelPrEnclose.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"

ACRX_DXF_DEFINE_MEMBERS(QelPrEnclose, QelPrBase, AcDb::kDHL_1800, 0, 1, QEL_PR_ENCLOSE, "缺少核心解释器")

namespace {
constexpr Adesk::UInt8 kAutoOrientByte = 255;
Adesk::UInt8 OrientToByte(int orient) {
  return orient == -1 ? kAutoOrientByte : static_cast<Adesk::UInt8>(orient);
}
int ByteToOrient(std::int64_t byte) { return byte == kAutoOrientByte ? -1 : static_cast<int>(byte); }
} // namespace

Acad::ErrorStatus QelPrEnclose::dwgOutFields(AcDbDwgFiler* filer) const {
  const Acad::ErrorStatus es = QelPrBase::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeUInt8(kVersion);
  filer->writeUInt8(OrientToByte(m_iOrient));
  return filer->filerStatus();
}

Acad::ErrorStatus QelPrEnclose::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = QelPrBase::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = DwgInVersion(filer)) != Acad::eOk)
    return es;
  Adesk::UInt8 orient = kAutoOrientByte;
  filer->readUInt8(&orient);
  m_iOrient = ByteToOrient(orient);
  return filer->filerStatus();
}

Acad::ErrorStatus QelPrEnclose::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = QelPrBase::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  DxfOutOwn(filer, "QelPrEnclose");
  filer->writeUInt8(280, OrientToByte(m_iOrient));
  return filer->filerStatus();
}

bool QelPrEnclose::TakeDxfItem(void* self, const AcDbResValue& item) {
  if (item.code() != 280)
    return false;
  static_cast<QelPrEnclose*>(self)->m_iOrient = ByteToOrient(item.intValue());
  return true;
}

Acad::ErrorStatus QelPrEnclose::dxfInFields(AcDbDxfFiler* filer) {
  const Acad::ErrorStatus es = QelPrBase::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  return DxfInOwn(filer, "QelPrEnclose", &TakeDxfItem, this);
}

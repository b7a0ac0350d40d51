// TDbText.cpp - architecture texts.
#include "draftkernel/TDbText.h"

#include "cad/AcDbText.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AcGeVector3d.h"
#include "cad/DbTextStyles.h"
#include "draftkernel/XOutputDevice.h"

#include <cmath>
#include <memory>

ACRX_DXF_DEFINE_MEMBERS(TDbText, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_TEXT, DraftKernel)

TDbText::TDbText() = default;
TDbText::~TDbText() = default;

Acad::ErrorStatus TDbText::SetText(const std::string& s) { return SetField(m_text, s); }
Acad::ErrorStatus TDbText::SetPosition(const XPoint& p) { return SetField(m_pos, p); }
Acad::ErrorStatus TDbText::SetHeight(double h) { return SetField(m_height, h); }
Acad::ErrorStatus TDbText::SetStyleName(const std::string& s) { return SetField(m_style, s); }
Acad::ErrorStatus TDbText::SetRotation(double r) { return SetField(m_rotation, r); }
Acad::ErrorStatus TDbText::SetPScale(double scale) {
  if (!(scale > 0.0) || !std::isfinite(scale))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_height = m_height / m_pscale * scale;
  m_pscale = scale;
  return Acad::eOk;
}
Acad::ErrorStatus TDbText::SetAlignment(int mode) {
  if (mode < 0 || mode > 5)
    return Acad::eOutOfRange;
  return SetField(m_align, mode);
}

Acad::ErrorStatus TDbText::ConvertFrom(const AcDbText& text) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_text = text.textStringConst();
  m_pos = XPoint(text.position());
  m_height = text.height();
  m_rotation = text.rotation();
  m_style = DbTextStyleName(text.textStyle());
  m_align = text.horizontalMode();
  return setPropertiesFrom(&text);
}

Acad::ErrorStatus TDbText::Output2d(XOutputDevice& device) const {
  AcDbVoidPtrArray parts;
  explode(parts);
  for (int i = 0; i < parts.length(); ++i) {
    std::unique_ptr<AcDbEntity> part(static_cast<AcDbEntity*>(parts[i]));
    device.Entity(part.get());
  }
  return Acad::eOk;
}

Acad::ErrorStatus TDbText::transformBy(const AcGeMatrix3d& xform) {
  // The text's up direction before the base turns the rotation.
  const AcGeVector3d up(-std::sin(m_rotation), std::cos(m_rotation), 0.0);
  const Acad::ErrorStatus es = TDbEntity::transformBy(xform);
  if (es != Acad::eOk)
    return es;
  const double stretch = (xform * up).length();
  if (stretch > 0.0 && std::isfinite(stretch))
    m_height *= stretch;
  return Acad::eOk;
}

void TDbText::FileFields(TDbFieldIO& io) {
  io.Text(1, m_text);
  io.Point(10, m_pos);
  io.Real(40, m_height);
  io.Text(7, m_style);
  io.Angle(50, m_rotation);
  io.Int16(72, m_align);
  io.Real(44, m_pscale);
}

void TDbText::FieldsChanged() {
  // A scale read from a damaged drawing must not divide the next SetPScale by zero.
  if (!(m_pscale > 0.0) || !std::isfinite(m_pscale))
    m_pscale = kDefaultPScale;
}

Acad::ErrorStatus TDbText::explode(AcDbVoidPtrArray& entitySet) const {
  // A free-standing text (drawn as part of another entity) finds its style in the working drawing.
  AcDbDatabase* db = database() ? database() : acdbWorkingDatabase();
  const AcDbObjectId style = db != nullptr && !m_style.empty() ? DbTextStyleByName(db, m_style) : AcDbObjectId();
  auto* t = new AcDbText(m_pos.AsPoint(), m_text.c_str(), style, m_height, m_rotation);
  t->setHorizontalMode(m_align);
  copyPropertiesTo(t);
  entitySet.append(t);
  return Acad::eOk;
}

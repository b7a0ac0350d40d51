// TDbText.cpp - architecture texts.
#include "draftkernel/TDbText.h"

#include "cad/AcDbText.h"
#include "cad/DbTextStyles.h"

ACRX_DXF_DEFINE_MEMBERS(TDbText, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_TEXT, DraftKernel)

TDbText::TDbText() = default;
TDbText::~TDbText() = default;

Acad::ErrorStatus TDbText::SetText(const std::string& s) { return SetField(m_text, s); }
Acad::ErrorStatus TDbText::SetPosition(const XPoint& p) { return SetField(m_pos, p); }
Acad::ErrorStatus TDbText::SetHeight(double h) { return SetField(m_height, h); }
Acad::ErrorStatus TDbText::SetStyleName(const std::string& s) { return SetField(m_style, s); }
Acad::ErrorStatus TDbText::SetRotation(double r) { return SetField(m_rotation, r); }

void TDbText::FileFields(TDbFieldIO& io) {
  io.Text(1, m_text);
  io.Point(10, m_pos);
  io.Real(40, m_height);
  io.Text(7, m_style);
  io.Angle(50, m_rotation);
}

Acad::ErrorStatus TDbText::explode(AcDbVoidPtrArray& entitySet) const {
  AcDbDatabase* db = database();
  const AcDbObjectId style = db != nullptr && !m_style.empty() ? DbTextStyleByName(db, m_style) : AcDbObjectId();
  auto* t = new AcDbText(m_pos.AsPoint(), m_text.c_str(), style, m_height, m_rotation);
  copyPropertiesTo(t);
  entitySet.append(t);
  return Acad::eOk;
}

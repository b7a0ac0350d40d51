// QelLouver.cpp - skylights.
#include "draftkernel/QelLouver.h"

ACRX_DXF_DEFINE_MEMBERS(QelLouver, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_LOUVER, DraftKernel)

QelLouver::QelLouver() = default;
QelLouver::~QelLouver() = default;

Acad::ErrorStatus QelLouver::SetOutline(const XPoly2D& outline) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_outline = outline;
  FieldsChanged();
  return Acad::eOk;
}
Acad::ErrorStatus QelLouver::SetLabel(const std::string& s) { return SetField(m_label, s); }
Acad::ErrorStatus QelLouver::SetElevation(double z) { return SetField(m_elevation, z); }

void QelLouver::FileFields(TDbFieldIO& io) {
  io.Poly(90, -1, 10, 42, m_outline);
  io.Text(1, m_label);
  io.Real(40, m_elevation);
}

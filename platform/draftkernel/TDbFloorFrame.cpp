// TDbFloorFrame.cpp - storey frames.
#include "draftkernel/TDbFloorFrame.h"

#include <algorithm>

ACRX_DXF_DEFINE_MEMBERS(TDbFloorFrame, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_FLOOR_FRAME,
                        DraftKernel)

TDbFloorFrame::TDbFloorFrame() = default;
TDbFloorFrame::~TDbFloorFrame() = default;

Acad::ErrorStatus TDbFloorFrame::SetCorners(const XPoint& a, const XPoint& b) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_lowLeft = a;
  m_upRight = b;
  FieldsChanged();
  return Acad::eOk;
}
Acad::ErrorStatus TDbFloorFrame::SetBasePoint(const XPoint& p) { return SetField(m_base, p); }
Acad::ErrorStatus TDbFloorFrame::SetRefPoint(const XPoint& p) { return SetField(m_ref, p); }
Acad::ErrorStatus TDbFloorFrame::SetFloorText(const std::string& s) { return SetField(m_floors, s); }

bool TDbFloorFrame::Contains(const XPoint& p) const {
  return p.x >= m_lowLeft.x && p.x <= m_upRight.x && p.y >= m_lowLeft.y && p.y <= m_upRight.y;
}

void TDbFloorFrame::FileFields(TDbFieldIO& io) {
  io.Point(10, m_lowLeft);
  io.Point(11, m_upRight);
  io.Point(12, m_base);
  io.Point(13, m_ref);
  io.Text(1, m_floors);
}

void TDbFloorFrame::FieldsChanged() {
  const XPoint a = m_lowLeft, b = m_upRight;
  m_lowLeft = XPoint(std::min(a.x, b.x), std::min(a.y, b.y), a.z);
  m_upRight = XPoint(std::max(a.x, b.x), std::max(a.y, b.y), b.z);
}

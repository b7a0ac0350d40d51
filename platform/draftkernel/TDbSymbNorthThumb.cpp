// TDbSymbNorthThumb.cpp - the north arrow.
#include "draftkernel/TDbSymbNorthThumb.h"

ACRX_DXF_DEFINE_MEMBERS(TDbSymbNorthThumb, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_NORTHTHUMB,
                        DraftKernel)

TDbSymbNorthThumb::TDbSymbNorthThumb() = default;
TDbSymbNorthThumb::~TDbSymbNorthThumb() = default;

Acad::ErrorStatus TDbSymbNorthThumb::SetInsertPoint(const XPoint& p) { return SetField(m_insert, p); }
Acad::ErrorStatus TDbSymbNorthThumb::SetDirection(double radians) { return SetField(m_angle, radians); }
Acad::ErrorStatus TDbSymbNorthThumb::SetSize(double s) { return SetField(m_size, s); }

void TDbSymbNorthThumb::FileFields(TDbFieldIO& io) {
  io.Point(10, m_insert);
  io.Angle(50, m_angle);
  io.Real(40, m_size);
}

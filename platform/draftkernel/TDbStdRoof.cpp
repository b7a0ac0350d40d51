// TDbStdRoof.cpp - flat roofs.
#include "draftkernel/TDbStdRoof.h"

ACRX_DXF_DEFINE_MEMBERS(TDbStdRoof, TDbRoof, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_STDROOF, DraftKernel)

TDbStdRoof::TDbStdRoof() = default;
TDbStdRoof::~TDbStdRoof() = default;

Acad::ErrorStatus TDbStdRoof::SetThickness(double t) { return SetField(m_thickness, t); }

void TDbStdRoof::FileFields(TDbFieldIO& io) {
  TDbRoof::FileFields(io);
  io.Real(41, m_thickness);
}

// TDbCurveEntity.cpp - the curve-entity base.
#include "draftkernel/TDbCurveEntity.h"

ACRX_DXF_DEFINE_MEMBERS(TDbCurveEntity, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_CURVE_ENTITY,
                        DraftKernel)

TDbCurveEntity::TDbCurveEntity() = default;
TDbCurveEntity::~TDbCurveEntity() = default;

Acad::ErrorStatus TDbCurveEntity::SetPScale(double s) {
  if (!(s > 0.0))
    return Acad::eInvalidInput;
  return SetField(m_pscale, s);
}

void TDbCurveEntity::FileFields(TDbFieldIO& io) { io.Real(48, m_pscale); }

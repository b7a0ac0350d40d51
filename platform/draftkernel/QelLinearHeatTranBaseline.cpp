// QelLinearHeatTranBaseline.cpp - linear thermal transmittance base lines.
#include "draftkernel/QelLinearHeatTranBaseline.h"

ACRX_DXF_DEFINE_MEMBERS(QelLinearHeatTranBaseline, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1,
                        QEL_LHT_BASLINE, DraftKernel)

QelLinearHeatTranBaseline::QelLinearHeatTranBaseline() = default;
QelLinearHeatTranBaseline::~QelLinearHeatTranBaseline() = default;

Acad::ErrorStatus QelLinearHeatTranBaseline::SetEnds(const XPoint& start, const XPoint& end) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_start = start;
  m_end = end;
  return Acad::eOk;
}
Acad::ErrorStatus QelLinearHeatTranBaseline::SetRefParam(double t) {
  if (!(t >= 0.0 && t <= 1.0))
    return Acad::eInvalidInput;
  return SetField(m_refParam, t);
}
Acad::ErrorStatus QelLinearHeatTranBaseline::SetRanges(double upper, double lower) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_upper = upper;
  m_lower = lower;
  return Acad::eOk;
}

void QelLinearHeatTranBaseline::FileFields(TDbFieldIO& io) {
  io.Point(10, m_start);
  io.Point(11, m_end);
  io.Real(40, m_refParam);
  io.Real(41, m_upper);
  io.Real(42, m_lower);
}

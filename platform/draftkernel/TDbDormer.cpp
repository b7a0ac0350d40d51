// TDbDormer.cpp - dormers.
#include "draftkernel/TDbDormer.h"

ACRX_DXF_DEFINE_MEMBERS(TDbDormer, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_DORMER, DraftKernel)

TDbDormer::TDbDormer() = default;
TDbDormer::~TDbDormer() = default;

Acad::ErrorStatus TDbDormer::SetDormerPar(const SDormerData& data) {
  if (data.m_nKind < 0 || data.m_nKind > 4)
    return Acad::eInvalidInput;
  return SetField(m_data, data);
}
Acad::ErrorStatus TDbDormer::SetPlacement(const XPoint& base, const XPoint& dir) {
  XPoint u = dir;
  if (!u.Normalize())
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_base = base;
  m_dir = u;
  return Acad::eOk;
}
Acad::ErrorStatus TDbDormer::SetLabelText(const std::string& s) { return SetField(m_label, s); }

void TDbDormer::FileFields(TDbFieldIO& io) {
  io.Int16(70, m_data.m_nKind);
  io.Real(40, m_data.a);
  io.Real(41, m_data.W);
  io.Real(42, m_data.b);
  io.Real(43, m_data.w);
  io.Real(44, m_data.s);
  io.Real(45, m_data.m);
  io.Real(46, m_data.m_dSpare[0]);
  io.Real(47, m_data.m_dSpare[1]);
  io.Real(48, m_data.m_dSpare[2]);
  io.Point(10, m_base);
  io.Vector(11, m_dir);
  io.Text(1, m_label);
}

// TDbSymbComposing.cpp - leader annotations.
#include "draftkernel/TDbSymbComposing.h"

ACRX_DXF_DEFINE_MEMBERS(TDbSymbComposing, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_COMPOSING,
                        DraftKernel)

TDbSymbComposing::TDbSymbComposing() = default;
TDbSymbComposing::~TDbSymbComposing() = default;

Acad::ErrorStatus TDbSymbComposing::SetLeader(const XPointList& pts) { return SetField(m_leader, pts); }
Acad::ErrorStatus TDbSymbComposing::SetLines(const std::vector<std::string>& lines) { return SetField(m_lines, lines); }
Acad::ErrorStatus TDbSymbComposing::SetTextHeight(double h) { return SetField(m_height, h); }

void TDbSymbComposing::FileFields(TDbFieldIO& io) {
  io.Points(91, 10, m_leader);
  io.Texts(92, 1, m_lines);
  io.Real(40, m_height);
}

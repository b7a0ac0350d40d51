// TDbPromptMark.cpp - prompt marks.
#include "draftkernel/TDbPromptMark.h"

ACRX_DXF_DEFINE_MEMBERS(TDbPromptMark, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_PROMPTMARK,
                        DraftKernel)

TDbPromptMark::TDbPromptMark() = default;
TDbPromptMark::~TDbPromptMark() = default;

Acad::ErrorStatus TDbPromptMark::SetPosition(const XPoint& p) { return SetField(m_pos, p); }
Acad::ErrorStatus TDbPromptMark::SetText(const std::string& s) { return SetField(m_text, s); }
Acad::ErrorStatus TDbPromptMark::SetSize(double s) { return SetField(m_size, s); }

void TDbPromptMark::FileFields(TDbFieldIO& io) {
  io.Point(10, m_pos);
  io.Text(1, m_text);
  io.Real(40, m_size);
}

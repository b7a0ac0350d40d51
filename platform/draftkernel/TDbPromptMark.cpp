// TDbPromptMark.cpp - prompt marks.
#include "draftkernel/TDbPromptMark.h"

ACRX_DXF_DEFINE_MEMBERS(TDbPromptMark, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_PROMPTMARK,
                        DraftKernel)

TDbPromptMark::TDbPromptMark() = default;
TDbPromptMark::~TDbPromptMark() = default;

Acad::ErrorStatus TDbPromptMark::SetPosition(const XPoint& p) { return SetField(m_pos, p); }
Acad::ErrorStatus TDbPromptMark::SetText(const std::string& s) { return SetField(m_text, s); }
Acad::ErrorStatus TDbPromptMark::SetSize(double s) { return SetField(m_size, s); }
Acad::ErrorStatus TDbPromptMark::SetSize2(double s) { return SetField(m_size2, s); }
Acad::ErrorStatus TDbPromptMark::SetShape(int kind) { return SetField(m_shape, kind); }
Acad::ErrorStatus TDbPromptMark::SetDrawText(bool on) { return SetField(m_drawText, on ? 1 : 0); }
Acad::ErrorStatus TDbPromptMark::SetTextStyle(AcDbObjectId style) { return SetField(m_textStyle, style); }

void TDbPromptMark::FileFields(TDbFieldIO& io) {
  io.Point(10, m_pos);
  io.Text(1, m_text);
  io.Real(40, m_size);
  io.Real(41, m_size2);
  io.Int16(70, m_shape);
  io.Int16(71, m_drawText);
  io.Id(340, m_textStyle);
}

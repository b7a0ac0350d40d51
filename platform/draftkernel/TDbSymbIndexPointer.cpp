// TDbSymbIndexPointer.cpp - index pointers.
#include "draftkernel/TDbSymbIndexPointer.h"

#include "base/Cp936.h"

#include <algorithm>

ACRX_DXF_DEFINE_MEMBERS(TDbSymbIndexPointer, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_INDEXPOINTER,
                        DraftKernel)

TDbSymbIndexPointer::TDbSymbIndexPointer() = default;
TDbSymbIndexPointer::~TDbSymbIndexPointer() = default;

Acad::ErrorStatus TDbSymbIndexPointer::SetName(const std::string& s) { return SetField(m_name, s); }
Acad::ErrorStatus TDbSymbIndexPointer::SetPoints(const XPoint& position, const XPoint& target) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_pos = position;
  m_target = target;
  return Acad::eOk;
}
Acad::ErrorStatus TDbSymbIndexPointer::SetTextHeight(double h) { return SetField(m_height, h); }
Acad::ErrorStatus TDbSymbIndexPointer::SetSize(double size) { return SetField(m_size, size); }
Acad::ErrorStatus TDbSymbIndexPointer::SetTexts(const std::vector<std::string>& texts) { return SetField(m_texts, texts); }

Acad::ErrorStatus TDbSymbIndexPointer::SetRotation(double radians) { return SetField(m_rotation, radians); }
Acad::ErrorStatus TDbSymbIndexPointer::SetTextOffset(double mm) { return SetField(m_textOffset, mm); }
Acad::ErrorStatus TDbSymbIndexPointer::SetRangeDiameter(double mm) { return SetField(m_rangeDiameter, mm); }

AcDbObjectId TDbSymbIndexPointer::GetTextStyle(int index) const {
  return index == 0 || index == 1 ? m_textStyles[index] : AcDbObjectId();
}

Acad::ErrorStatus TDbSymbIndexPointer::SetTextStyle(int index, AcDbObjectId style) {
  if (index != 0 && index != 1)
    return Acad::eInvalidIndex;
  return SetField(m_textStyles[index], style);
}

double TDbSymbIndexPointer::GetDefaultTextBaseLen(int flag) const {
  size_t bytes = 0;
  for (const std::string& line : m_texts)
    bytes = std::max(bytes, Cp936Length(line));
  return m_height * (0.5 * static_cast<double>(bytes) + (flag ? 1.0 : 0.0));
}

void TDbSymbIndexPointer::FileFields(TDbFieldIO& io) {
  io.Text(1, m_name);
  io.Point(10, m_pos);
  io.Point(11, m_target);
  io.Real(40, m_height);
  // Added after the first fields: drawings written before them read a size of 0 and no texts.
  io.Real(41, m_size);
  io.Texts(92, 302, m_texts);
  // Added later again: older drawings read 0 for all three.
  io.Real(50, m_rotation);
  io.Real(42, m_textOffset);
  io.Real(43, m_rangeDiameter);
  // Added last: older drawings read null styles (the drawing's current one).
  io.Id(340, m_textStyles[0]);
  io.Id(341, m_textStyles[1]);
}

// TDbSymbComposing.cpp - composed leader annotations: points, text lines, base lines and explode.
#include "draftkernel/TDbSymbComposing.h"

#include "cad/AcDbLine.h"
#include "cad/DbTextStyles.h"
#include "draftkernel/TDbText.h"

#include "base/Cp936.h"

#include <algorithm>
#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(TDbSymbComposing, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_COMPOSING,
                        DraftKernel)

TDbSymbComposing::TDbSymbComposing() = default;
TDbSymbComposing::~TDbSymbComposing() = default;

Acad::ErrorStatus TDbSymbComposing::SetLeader(const XPointList& pts) { return SetField(m_leader, pts); }

XPoint TDbSymbComposing::GetStartPoint() const { return m_leader.GetCount() > 0 ? m_leader[0] : XPoint(); }

XPoint TDbSymbComposing::GetEndPoint() const {
  return m_leader.GetCount() > 0 ? m_leader[m_leader.GetCount() - 1] : XPoint();
}

Acad::ErrorStatus TDbSymbComposing::SetStartPoint(const XPoint& p) {
  XPointList pts = m_leader;
  if (pts.GetCount() == 0)
    pts.Append(p);
  else
    pts[0] = p;
  return SetField(m_leader, pts);
}

Acad::ErrorStatus TDbSymbComposing::SetEndPoint(const XPoint& p) {
  XPointList pts = m_leader;
  if (pts.GetCount() == 0)
    pts.Append(p);
  if (pts.GetCount() < 2)
    pts.Append(p);
  else
    pts[pts.GetCount() - 1] = p;
  return SetField(m_leader, pts);
}

Acad::ErrorStatus TDbSymbComposing::SetLines(const std::vector<std::string>& lines) { return SetField(m_lines, lines); }

std::string TDbSymbComposing::GetText() const {
  std::string text;
  for (std::size_t i = 0; i < m_lines.size(); ++i)
    text += (i ? "\n" : "") + m_lines[i];
  return text;
}

Acad::ErrorStatus TDbSymbComposing::SetText(const std::string& text) {
  std::vector<std::string> lines;
  if (!text.empty()) {
    std::size_t from = 0;
    for (;;) {
      const std::size_t at = text.find('\n', from);
      lines.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
      if (at == std::string::npos)
        break;
      from = at + 1;
    }
  }
  return SetField(m_lines, lines);
}

Acad::ErrorStatus TDbSymbComposing::SetTextHeight(double h) { return SetField(m_height, h); }
Acad::ErrorStatus TDbSymbComposing::SetTextStyle(AcDbObjectId style) { return SetField(m_style, style); }

Acad::ErrorStatus TDbSymbComposing::SetOption(int option) {
  if (option < 0 || option > 255)
    return Acad::eOutOfRange;
  return SetField(m_option, option);
}

Acad::ErrorStatus TDbSymbComposing::SetTextBaseLen(double paperMm) {
  if (!(paperMm >= 0.0) || !std::isfinite(paperMm))
    return Acad::eInvalidInput;
  return SetField(m_baseLen, paperMm);
}

double TDbSymbComposing::GetDefaultTextBaseLen(int flag) const {
  const double paperHeight = m_height / m_pscale;
  std::size_t widest = 0;
  for (const std::string& line : m_lines)
    widest = std::max(widest, Cp936Length(line));
  return 0.5 * paperHeight * static_cast<double>(widest) + (flag != 0 ? paperHeight : 0.0);
}

Acad::ErrorStatus TDbSymbComposing::SetPScale(double scale) {
  if (!(scale > 0.0) || !std::isfinite(scale))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_height = m_height / m_pscale * scale;
  m_pscale = scale;
  return Acad::eOk;
}

Acad::ErrorStatus TDbSymbComposing::explode(AcDbVoidPtrArray& entitySet) const {
  for (std::size_t i = 1; i < m_leader.GetCount(); ++i) {
    auto* line = new AcDbLine(m_leader[i - 1].AsPoint(), m_leader[i].AsPoint());
    copyPropertiesTo(line);
    entitySet.append(line);
  }
  const XPoint end = GetEndPoint();
  const double h = m_height;
  const double base = (m_baseLen > 0.0 ? m_baseLen : GetDefaultTextBaseLen(1)) * m_pscale;
  const std::string style = DbTextStyleName(m_style);
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const double y = end.y - static_cast<double>(i) * kLinePitch * h;
    auto* text = new TDbText();
    text->SetText(m_lines[i]);
    text->SetStyleName(style);
    text->SetPScale(m_pscale);
    text->SetHeight(h);
    text->SetPosition(XPoint(end.x + 0.5 * h, y + 0.25 * h, end.z));
    copyPropertiesTo(text);
    entitySet.append(text);
    if (i == 0 || (m_option & 1) != 0) {
      auto* line = new AcDbLine(XPoint(end.x, y, end.z).AsPoint(), XPoint(end.x + base, y, end.z).AsPoint());
      copyPropertiesTo(line);
      entitySet.append(line);
    }
  }
  return Acad::eOk;
}

void TDbSymbComposing::FileFields(TDbFieldIO& io) {
  io.Points(91, 10, m_leader);
  io.Texts(92, 1, m_lines);
  io.Real(40, m_height);
  io.Id(340, m_style);
  io.Int16(70, m_option);
  io.Real(41, m_baseLen);
  io.Real(44, m_pscale);
}

void TDbSymbComposing::FieldsChanged() {
  // A damaged drawing must not leave a scale that the next SetPScale divides by.
  if (!(m_pscale > 0.0) || !std::isfinite(m_pscale))
    m_pscale = kDefaultPScale;
}

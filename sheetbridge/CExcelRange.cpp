// CExcelRange.cpp - range wrapper over the workbook model's ranges.
#include "CExcelRange.h"

#include "office/Workbook.h"

void CExcelRange::SetValue(const std::string& text) {
  if (m_range)
    m_range->SetValue(text);
}

office::CellValue CExcelRange::GetValue() const { return m_range ? m_range->Value() : office::CellValue(); }

std::string CExcelRange::GetText() const { return m_range ? m_range->Text() : std::string(); }

void CExcelRange::SetTextColor(unsigned long color) {
  if (m_range)
    m_range->SetFontColor(static_cast<uint32_t>(color));
}

void CExcelRange::SetBackColor(unsigned long color) {
  if (m_range)
    m_range->SetInteriorColor(static_cast<uint32_t>(color));
}

void CExcelRange::SetGridLine() {
  if (m_range)
    m_range->SetBorders(kLineContinuous);
}

void CExcelRange::SetLeftAlign() {
  if (m_range)
    m_range->SetHorizontalAlignment(kAlignLeft);
}

void CExcelRange::SetCenterAlign() {
  if (m_range)
    m_range->SetHorizontalAlignment(kAlignCenter);
}

void CExcelRange::SetRightAlign() {
  if (m_range)
    m_range->SetHorizontalAlignment(kAlignRight);
}

void CExcelRange::SetBold(bool on) {
  if (m_range)
    m_range->SetBold(on);
}

void CExcelRange::SetNumberFormat(const std::string& format) {
  if (m_range)
    m_range->SetNumberFormat(format);
}

void CExcelRange::SetColumnWidth(float characters) {
  if (m_range)
    m_range->SetColumnWidth(characters);
}

void CExcelRange::SetRowHeight(double points) {
  if (m_range)
    m_range->SetRowHeight(points);
}

void CExcelRange::Merge(bool across) {
  if (m_range)
    m_range->Merge(across);
}

std::string CExcelRange::GetAddress() const { return m_range ? m_range->Address() : std::string(); }

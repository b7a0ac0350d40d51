// CNumLogic.cpp - input logic of a one-line numeric edit field.
#include "foundation/CNumLogic.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/MessageBoxService.h"

#include <algorithm>
#include <cfloat>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Reads a text that is one number with blanks around it, as a scan with "%f%s" that converts
// exactly one item does.
bool ReadNumber(const std::string& text, float& value) {
  // The C library's float conversion in the C locale, whatever the program's locale is; it skips
  // the leading blanks itself.
  const NumberPrefix<float> n = ScanFloat(text);
  value = n.value;
  if (n.length == 0)
    return false;
  size_t end = n.length;
  while (end < text.size() && IsBlank(text[end]))
    ++end;
  return end == text.size();
}

constexpr unsigned kSpace = 0x20;

} // namespace

CNumLogic::CNumLogic(int precision)
    : m_precision(static_cast<unsigned char>(precision & 0xFF)), m_minimum(-FLT_MAX), m_maximum(FLT_MAX) {}

void CNumLogic::OnBaseChar(unsigned, unsigned, unsigned) {}
void CNumLogic::GetWindowText(std::string&) const {}
void CNumLogic::SetWindowText(const std::string&) {}
void CNumLogic::SetSel(long, long) {}
void CNumLogic::PeekMessage() {}

float CNumLogic::GetDelta() const { return m_delta; }
void CNumLogic::SetDelta(float delta) { m_delta = delta; }

void CNumLogic::GetRange(float& minimum, float& maximum) const {
  minimum = m_minimum;
  maximum = m_maximum;
}

void CNumLogic::SetRange(float minimum, float maximum) {
  m_minimum = minimum;
  m_maximum = maximum;
}

int CNumLogic::Verbose() const { return m_verbose; }
void CNumLogic::Verbose(int verbose) { m_verbose = verbose; }

void CNumLogic::SetPrecision(int precision) { m_precision = static_cast<unsigned char>(precision & 0xFF); }
int CNumLogic::GetPrecision() const { return m_precision; }

int CNumLogic::IsValid(const std::string& text) const {
  int code = NUM_VALID;
  float value = 0.0f;
  if (text == "+" || text == "-")
    code = NUM_LONE_SIGN;
  else if (!ReadNumber(text, value))
    code = NUM_NOT_NUMBER;
  else if (!(m_minimum <= value && value <= m_maximum))
    code = NUM_OUT_OF_RANGE;
  if (m_verbose && code == NUM_OUT_OF_RANGE)
    AfxMessageBox("Given value is out of range.\n", MB_OK | MB_ICONSTOP);
  else if (m_verbose && code == NUM_NOT_NUMBER)
    AfxMessageBox("Characters must be a number.\n", MB_OK | MB_ICONSTOP);
  return code;
}

int CNumLogic::IsValid() const {
  std::string text;
  GetWindowText(text);
  return IsValid(text);
}

float CNumLogic::GetValue() const {
  std::string text;
  GetWindowText(text);
  float value = 0.0f;
  if (IsValid(text) != NUM_VALID || !ReadNumber(text, value))
    return m_minimum;
  return value;
}

int CNumLogic::CalcStrPre(const std::string& text) const {
  const size_t point = text.find('.');
  if (point == std::string::npos)
    return 0;
  int count = 0;
  for (size_t i = point + 1; i < text.size(); ++i) {
    // Count characters, not the continuation bytes of multi-byte ones.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
      ++count;
  }
  return count;
}

bool CNumLogic::isOutOfPre(int decimals) const { return decimals > m_precision; }

std::string& CNumLogic::ConstructFormat(std::string& format, float value) {
  format = StrFormat("%G", static_cast<double>(value));
  const int decimals = CalcStrPre(format);
  format = StrFormat("%%.%df", isOutOfPre(decimals) ? static_cast<int>(m_precision) : decimals);
  return format;
}

int CNumLogic::SetValue(float value) {
  if (value > m_maximum || value < m_minimum)
    return 0;
  std::string format;
  ConstructFormat(format, value);
  SetWindowText(StrFormat(format.c_str(), static_cast<double>(value)));
  return 1;
}

void CNumLogic::OnChar(unsigned nChar, unsigned nRepCnt, unsigned nFlags) {
  if (nChar == kSpace)
    return;
  std::string before;
  GetWindowText(before);
  const float old = GetValue();
  OnBaseChar(nChar, nRepCnt, nFlags);
  const int code = IsValid();
  if (code == NUM_OUT_OF_RANGE || code == NUM_NOT_NUMBER) {
    // An empty field stays empty: the range's lower end, which reading it gives, was never typed.
    if (before.empty())
      SetWindowText(before);
    else
      SetValue(old);
    SetSel(0, -1);
    PeekMessage();
  }
}

void CNumLogic::ChangeAmount(int count) {
  float value = GetValue() + static_cast<float>(count) * m_delta;
  if (value > m_maximum)
    value = m_maximum;
  else if (value < m_minimum)
    value = m_minimum;
  SetValue(value);
}

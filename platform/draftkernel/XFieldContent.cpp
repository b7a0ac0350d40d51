// XFieldContent.cpp - reading and writing one column of the current row, in code page 936.
#include "draftkernel/XFieldContent.h"

#include "base/Cp936.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/XDbfTable.h"

#include <cmath>

std::string XFieldContent::GetText() const {
  const std::string bytes = m_table->FieldBytes(m_index);
  if (m_info.type == 'C') {
    const size_t end = bytes.find_last_not_of(std::string(" \0", 2));
    return Utf8FromCp936(end == std::string::npos ? std::string_view() : std::string_view(bytes).substr(0, end + 1));
  }
  return Utf8FromCp936(Trim(bytes));
}

int XFieldContent::GetInt() const { return AtoiC(GetText()); }

double XFieldContent::GetDouble() const { return AtofC(GetText()); }

XFieldContent::operator const char*() const {
  m_cache = GetText();
  return m_cache.c_str();
}

bool XFieldContent::Store(const std::string& bytes, bool rightAlign) {
  const size_t width = static_cast<size_t>(m_info.width);
  if (bytes.size() > width)
    return false;
  std::string field =
      rightAlign ? std::string(width - bytes.size(), ' ') + bytes : bytes + std::string(width - bytes.size(), ' ');
  return m_table->WriteField(m_index, field);
}

bool XFieldContent::SetText(std::string_view text) {
  std::string bytes;
  if (!Cp936FromUtf8(text, bytes, &m_table->m_error))
    return false;
  switch (m_info.type) {
  case 'N':
  case 'F': {
    const std::string trimmed = Trim(bytes);
    if (trimmed.empty())
      return Store({}, false);
    double value = 0;
    if (!ParseDouble(trimmed, value)) {
      m_table->m_error =
          m_table->GetPath() + ": field " + m_info.name + ": \"" + std::string(text) + "\" is not a number";
      return false;
    }
    return trimmed.size() <= static_cast<size_t>(m_info.width) ? Store(trimmed, true) : SetDouble(value);
  }
  case 'C': {
    const std::string cut = Cp936Truncate(std::string(text), static_cast<size_t>(m_info.width));
    std::string cutBytes;
    Cp936FromUtf8(cut, cutBytes);
    return Store(cutBytes, false) && cutBytes.size() == bytes.size();
  }
  default:
    return Store(bytes, false);
  }
}

bool XFieldContent::SetInt(int value) {
  if (m_info.type == 'L')
    return Store(value ? "T" : "F", false);
  const bool ok = m_info.type == 'N' || m_info.type == 'F' ? Store(StrFormat("%d", value), true)
                                                           : Store(StrFormat("%d", value), false);
  if (!ok)
    m_table->m_error =
        StrFormat("%s: field %s: %d does not fit %d bytes", m_table->GetPath(), m_info.name, value, m_info.width);
  return ok;
}

bool XFieldContent::SetDouble(double value) {
  if (!std::isfinite(value))
    return false;
  if (m_info.type == 'N' || m_info.type == 'F') {
    if (Store(FormatFixed(value, m_info.decimals), true))
      return true;
    m_table->m_error =
        StrFormat("%s: field %s: %g does not fit %d bytes", m_table->GetPath(), m_info.name, value, m_info.width);
    return false;
  }
  for (int digits = 15; digits >= 1; --digits) {
    const std::string text = FormatGeneral(value, digits);
    if (text.size() <= static_cast<size_t>(m_info.width))
      return Store(text, false);
  }
  return false;
}

XFieldContent& XFieldContent::operator=(const char* text) {
  SetText(text ? std::string_view(text) : std::string_view());
  return *this;
}

XFieldContent& XFieldContent::operator=(std::string_view text) {
  SetText(text);
  return *this;
}

XFieldContent& XFieldContent::operator=(int value) {
  SetInt(value);
  return *this;
}

XFieldContent& XFieldContent::operator=(double value) {
  SetDouble(value);
  return *this;
}

// CUiTextLines.cpp - splitting a script into lines.
#include "ui/CUiTextLines.h"

void CUiTextLines::AppendText(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    AppendLine(text.substr(start, end - start));
    start = end + 1;
  }
}

void CUiTextLines::AppendLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  if (!line.empty() && line.front() == '#')
    return;
  m_lines.emplace_back(line);
}

bool CUiTextLines::Peek(std::string& line) {
  if (m_lines.empty())
    return false;
  line = m_lines.front();
  return true;
}

void CUiTextLines::Take() {
  if (!m_lines.empty())
    m_lines.pop_front();
}

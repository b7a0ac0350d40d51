// ScriptLines.cpp - splitting scripts into lines and handing them out in order.
#include "base/ScriptLines.h"

#include "base/FileIO.h"

void ScriptLines::AppendText(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    AppendLine(text.substr(start, end - start));
    start = end + 1;
  }
}

void ScriptLines::AppendLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  if (!line.empty() && line.front() == '#')
    return;
  m_lines.emplace_back(line);
}

bool ScriptLines::AppendFile(const std::string& path, std::string& error) {
  std::string bytes;
  std::string why;
  if (!ReadFileBytes(path, bytes, &why)) {
    error = why.empty() ? path + ": cannot read the script" : why;
    return false;
  }
  // A byte-order mark left by an editor is not part of the first line.
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
    bytes.erase(0, 3);
  AppendText(bytes);
  return true;
}

bool ScriptLines::Peek(std::string& line) const {
  if (m_lines.empty())
    return false;
  line = m_lines.front();
  return true;
}

bool ScriptLines::Take(std::string& line) {
  if (m_lines.empty())
    return false;
  line = std::move(m_lines.front());
  m_lines.pop_front();
  return true;
}

void ScriptLines::Drop() {
  if (!m_lines.empty())
    m_lines.pop_front();
}

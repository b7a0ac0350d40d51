// EdScriptResponder.cpp - answers from a script, one a line.
#include "cad/EdScriptResponder.h"

#include "base/FileIO.h"

void EdScriptResponder::AppendText(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    AppendLine(text.substr(start, end - start));
    start = end + 1;
  }
}

void EdScriptResponder::AppendLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  if (!line.empty() && line.front() == '#')
    return;
  m_lines.emplace_back(line);
}

bool EdScriptResponder::AppendFile(const std::string& path, std::string& error) {
  std::string bytes;
  std::string why;
  if (!ReadFileBytes(path, bytes, &why)) {
    error = why.empty() ? path + ": cannot read the script" : why;
    return false;
  }
  // A byte-order mark left by an editor is not part of the first answer.
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
    bytes.erase(0, 3);
  AppendText(bytes);
  return true;
}

bool EdScriptResponder::Answer(EdAskKind kind, std::string_view prompt, std::string& answer) {
  if (m_lines.empty())
    return false;
  answer = std::move(m_lines.front());
  m_lines.pop_front();
  m_transcript.push_back({kind, std::string(prompt), answer});
  return true;
}

bool EdScriptResponder::TakeBreak() {
  if (m_lines.empty() || m_lines.front() != kEdCancelAnswer)
    return false;
  m_lines.pop_front();
  return true;
}

bool EdScriptResponder::PeekLine(std::string& line) const {
  if (m_lines.empty())
    return false;
  line = m_lines.front();
  return true;
}

void EdScriptResponder::TakeLine(EdAskKind kind, std::string_view prompt) {
  if (m_lines.empty())
    return;
  m_transcript.push_back({kind, std::string(prompt), std::move(m_lines.front())});
  m_lines.pop_front();
}

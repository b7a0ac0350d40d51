// EdScriptResponder.cpp - answers from a script, one a line.
#include "cad/EdScriptResponder.h"

bool EdScriptResponder::Answer(EdAskKind kind, std::string_view prompt, std::string& answer) {
  if (!m_lines.Take(answer))
    return false;
  m_transcript.push_back({kind, std::string(prompt), answer});
  return true;
}

bool EdScriptResponder::TakeBreak() {
  std::string next;
  if (!m_lines.Peek(next) || next != kEdCancelAnswer)
    return false;
  m_lines.Drop();
  return true;
}

void EdScriptResponder::TakeLine(EdAskKind kind, std::string_view prompt) {
  std::string line;
  if (m_lines.Take(line))
    m_transcript.push_back({kind, std::string(prompt), std::move(line)});
}

// CUiTextLines.h - script lines held in memory as a dialog line source (tests; scripts read from a
// file).
//
// Lines starting with "#" are comments and are skipped; a line ends at LF or CRLF (ScriptLines).
#pragma once

#include "base/ScriptLines.h"
#include "ui/CUiLineSource.h"

#include <string_view>

class CUiTextLines : public CUiLineSource {
public:
  CUiTextLines() = default;
  explicit CUiTextLines(std::string_view text) : m_lines(text) {}

  void AppendText(std::string_view text) { m_lines.AppendText(text); }
  void AppendLine(std::string_view line) { m_lines.AppendLine(line); }
  std::size_t Remaining() const { return m_lines.Remaining(); }

  bool Peek(std::string& line) override { return m_lines.Peek(line); }
  void Take() override { m_lines.Drop(); }

private:
  ScriptLines m_lines;
};

// CUiTextLines.h - script lines held in memory (tests; scripts read from a file).
//
// Lines starting with "#" are comments and are skipped; a line ends at LF or CRLF.
#pragma once

#include "ui/CUiLineSource.h"

#include <deque>
#include <string_view>

class CUiTextLines : public CUiLineSource {
public:
  CUiTextLines() = default;
  explicit CUiTextLines(std::string_view text) { AppendText(text); }

  void AppendText(std::string_view text);
  void AppendLine(std::string_view line);
  std::size_t Remaining() const { return m_lines.size(); }

  bool Peek(std::string& line) override;
  void Take() override;

private:
  std::deque<std::string> m_lines;
};

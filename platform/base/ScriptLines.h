// ScriptLines.h - the lines of a script, read one at a time in order.
//
// Scripts drive the host headless: one command, prompt answer or dialog action a line. A line ends
// at LF or CRLF; lines starting with "#" are comments and are dropped; an empty line stays (it is
// an answer: Enter). A UTF-8 byte-order mark at the start of a script file is not part of its first
// line. Both the editor's responder and the dialog layer's line source read through this class.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

class ScriptLines {
public:
  ScriptLines() = default;
  explicit ScriptLines(std::string_view text) { AppendText(text); }

  // Appends the lines of a text (comment lines dropped).
  void AppendText(std::string_view text);
  // Appends one line; a trailing CR is dropped, a comment line is not added.
  void AppendLine(std::string_view line);
  // Appends the lines of a script file (UTF-8). False with `error` set when it cannot be read.
  bool AppendFile(const std::string& path, std::string& error);

  // The next line without taking it; false when none is left.
  bool Peek(std::string& line) const;
  // Takes the next line into `line`; false (line untouched) when none is left.
  bool Take(std::string& line);
  // Takes the next line when there is one.
  void Drop();

  bool Empty() const { return m_lines.empty(); }
  std::size_t Remaining() const { return m_lines.size(); }

private:
  std::deque<std::string> m_lines;
};

// EdScriptResponder.h - answers from a script: one answer a line, in order.
//
// Lines starting with "#" are comments and are skipped; an empty line is Enter; "^C" cancels a
// prompt or, while a command runs without asking, breaks it. See docs/script-format.md.
#pragma once

#include "base/ScriptLines.h"
#include "cad/EdResponder.h"

#include <string>
#include <string_view>
#include <vector>

class EdScriptResponder : public EdResponder {
public:
  EdScriptResponder() = default;
  explicit EdScriptResponder(std::string_view text) { AppendText(text); }

  // Appends the lines of a text (LF or CRLF ends a line; comment lines are dropped).
  void AppendText(std::string_view text) { m_lines.AppendText(text); }
  void AppendLine(std::string_view line) { m_lines.AppendLine(line); }
  // Reads a script file (UTF-8). False with `error` set when it cannot be read.
  bool AppendFile(const std::string& path, std::string& error) { return m_lines.AppendFile(path, error); }

  bool Answer(EdAskKind kind, std::string_view prompt, std::string& answer) override;
  bool TakeBreak() override;
  bool EchoesAnswers() const override { return m_echo; }
  void SetEcho(bool echo) { m_echo = echo; }

  // The next line without taking it (false when none is left), and taking it: for readers that
  // use a line only when it is theirs (dialog actions, message box answers).
  bool PeekLine(std::string& line) const { return m_lines.Peek(line); }
  void TakeLine(EdAskKind kind, std::string_view prompt);

  bool Empty() const { return m_lines.Empty(); }
  std::size_t Remaining() const { return m_lines.Remaining(); }
  // The prompts asked so far, in order, each with the answer it got (tests read them).
  struct Exchange {
    EdAskKind kind;
    std::string prompt;
    std::string answer;
  };
  const std::vector<Exchange>& Transcript() const { return m_transcript; }

private:
  ScriptLines m_lines;
  std::vector<Exchange> m_transcript;
  bool m_echo = true;
};

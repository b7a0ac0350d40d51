// EdTerminalResponder.h - answers typed at the terminal, one line each.
//
// The prompt is already on the command line (stdout); the answer is read from an input stream
// (standard input by default). "^C" typed as an answer cancels, as in a script.
#pragma once

#include "cad/EdResponder.h"

#include <istream>

class EdTerminalResponder : public EdResponder {
public:
  explicit EdTerminalResponder(std::istream& in);
  EdTerminalResponder();

  bool Answer(EdAskKind kind, std::string_view prompt, std::string& answer) override;

private:
  std::istream& m_in;
};

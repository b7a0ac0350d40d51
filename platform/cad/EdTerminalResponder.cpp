// EdTerminalResponder.cpp - answers typed at the terminal.
#include "cad/EdTerminalResponder.h"

#include <cstdio>
#include <iostream>
#include <string>

EdTerminalResponder::EdTerminalResponder(std::istream& in) : m_in(in) {}
EdTerminalResponder::EdTerminalResponder() : m_in(std::cin) {}

bool EdTerminalResponder::Answer(EdAskKind, std::string_view, std::string& answer) {
  std::fflush(stdout);
  if (!std::getline(m_in, answer))
    return false;
  if (!answer.empty() && answer.back() == '\r')
    answer.pop_back();
  return true;
}

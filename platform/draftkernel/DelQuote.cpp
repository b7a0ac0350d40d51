// DelQuote.cpp - removing the quotes around a settings value.
#include "draftkernel/DelQuote.h"

std::string DelQuote(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    text = text.substr(1, text.size() - 2);
  return std::string(text);
}

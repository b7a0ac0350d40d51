// SaidOnce.cpp - messages said once per command.
#include "base/SaidOnce.h"

#include "base/AdsOut.h"

#include <set>
#include <string>

namespace {

struct SSaid {
  int depth = 0;
  std::set<std::string, std::less<>> texts;
};

SSaid& Said() {
  static SSaid said;
  return said;
}

} // namespace

bool SayOnce(std::string_view text) {
  SSaid& said = Said();
  if (said.depth != 0 && !said.texts.insert(std::string(text)).second)
    return false;
  adsout << text;
  return true;
}

CSaidOnceScope::CSaidOnceScope() { ++Said().depth; }

CSaidOnceScope::~CSaidOnceScope() {
  SSaid& said = Said();
  if (--said.depth == 0)
    said.texts.clear();
}

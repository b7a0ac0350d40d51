// HatchPatterns.cpp - the table of hatch pattern names.
#include "draftkernel/HatchPatterns.h"

#include <algorithm>
#include <iterator>

namespace {
const char* const kPatterns[] = {"SOLID", "钢筋混凝土", "砖", "砂灰土", "隔热材料01", "粉刷"};
} // namespace

bool IsKnownHatchPattern(const std::string& name) {
  // The table holds C strings, but comparing one with a std::string compares the characters, not
  // the pointers; an empty name matches no entry.
  return std::find(std::begin(kPatterns), std::end(kPatterns), name) != std::end(kPatterns);
}

std::vector<std::string> KnownHatchPatterns() { return {std::begin(kPatterns), std::end(kPatterns)}; }

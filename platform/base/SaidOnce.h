// SaidOnce.h - messages said once per command.
//
// A cause that several parts of one command meet (two sections of a report reading the same missing
// results) is told the user once: the first part to meet it says it, the others keep quiet. The
// command line opens a CSaidOnceScope around each command; outside any scope every message is said.
#pragma once

#include <string_view>

// Writes `text` to adsout unless the same text was already said while the outermost scope lives;
// whether it wrote.
bool SayOnce(std::string_view text);

// While one lives, SayOnce remembers what it said; nested scopes share the outermost one's memory,
// which is forgotten when it ends.
class CSaidOnceScope {
public:
  CSaidOnceScope();
  ~CSaidOnceScope();
  CSaidOnceScope(const CSaidOnceScope&) = delete;
  CSaidOnceScope& operator=(const CSaidOnceScope&) = delete;
};

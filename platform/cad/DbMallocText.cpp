// DbMallocText.cpp - a C string copy of a text for callers that release it with free().
#include "cad/DbMallocText.h"

#include <cstdlib>
#include <cstring>

char* DbMallocText(const std::string& s) {
  char* p = static_cast<char*>(std::malloc(s.size() + 1));
  std::memcpy(p, s.c_str(), s.size() + 1);
  return p;
}

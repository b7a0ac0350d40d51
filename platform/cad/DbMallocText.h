// DbMallocText.h - a C string copy of a text for callers that release it with free().
#pragma once

#include <string>

// A copy of s with its terminating NUL, allocated with malloc (the caller frees it).
char* DbMallocText(const std::string& s);

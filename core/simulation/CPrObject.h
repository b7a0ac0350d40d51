// CPrObject.h - an object of a simulation input document: one command of the input with its keyword
// values.
//
// Names of objects, and the reserved names of the schema, are compared in their unique-name form:
// ASCII letters in upper case (the bytes of Chinese characters untouched), cut to the first 16
// bytes of the name in code page 936 without splitting a character - the length of names the
// input language keeps.
#pragma once

#include <string>
#include <string_view>

class CPrObject {
public:
  // Longest name the input language keeps, in code-page-936 bytes.
  static constexpr std::size_t kUniqueNameBytes = 16;

  // The unique-name form of a name.
  static std::string GetUniqueName(std::string_view name);
};

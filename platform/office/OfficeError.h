// OfficeError.h - the error the word-processor and spreadsheet object models raise.
//
// The object models stand in for automation servers whose members fail by raising an automation
// error; callers that must go on catch it, the others let it end their run. The message says what
// failed ("word/document.xml: line 3: ...", "Cell(4, 2): no such cell in a table of 3 rows").
#pragma once

#include <stdexcept>
#include <string>

namespace office {

class OfficeError : public std::runtime_error {
public:
  explicit OfficeError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace office

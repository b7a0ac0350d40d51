// XString.h - the library's text type.
//
// Texts of the library are UTF-8 std::strings like every text inside the suite; code page 936 is met
// only at file boundaries (base/Cp936.h). The name stays so that the library's signatures read as
// the callers know them.
#pragma once

#include <string>

using XString = std::string;

// Adesk.h - the fixed-width integer and boolean types of the drawing database interface.
//
// Filers and entity fields are declared with these names so that a field's width is part of its
// declaration: a DWG record written on one machine reads back on any other.
#pragma once

#include <cstdint>

namespace Adesk {
using Int8 = std::int8_t;
using UInt8 = std::uint8_t;
using Int16 = std::int16_t;
using UInt16 = std::uint16_t;
using Int32 = std::int32_t;
using UInt32 = std::uint32_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;
using IntPtr = std::intptr_t;
// The database's boolean: filed as one byte, 0 or 1.
using Boolean = bool;
constexpr Boolean kFalse = false;
constexpr Boolean kTrue = true;
} // namespace Adesk

// AcDbResValue.h - one (group code, value) item as the database stores it.
//
// Extended data, extended records, DXF filing and the drawing file all carry values as items of a
// group code and a typed value. The value's type is normally the type that the code's range gives
// it (DXF group code ranges: 10-18 points, 40-59 reals, 60-79 16-bit integers, 90-99 32-bit
// integers, 280-289 8-bit integers, 290-299 booleans, 330-369 object ids, 1000-1071 extended data,
// ...); an item may hold another type than its code's, and keeps it, because some classes file their
// fields under codes outside their usual types.
#pragma once

#include "cad/AcDbHandle.h"
#include "cad/AcDbObjectId.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct resbuf;

class AcDbResValue {
public:
  enum Type {
    kNone,    // codes without a value (list brackets, T, nil)
    kText,    // UTF-8 text
    kReal,    // double
    kPoint,   // three doubles (a 2D point has z = 0)
    kInt8,    // integers, kept in 64 bits and filed in the width of their type
    kInt16,
    kInt32,
    kInt64,
    kBool,
    kId,      // object id of this database
    kHandle,  // handle text of extended data (1005), kept as a handle, not resolved
    kBinary,  // bytes
  };

  AcDbResValue() = default;
  AcDbResValue(int code, Type type) : m_code(code), m_type(type) {}
  static AcDbResValue text(int code, std::string s);
  static AcDbResValue real(int code, double v);
  static AcDbResValue point(int code, double x, double y, double z = 0.0);
  static AcDbResValue integer(int code, std::int64_t v, Type type);
  static AcDbResValue integer(int code, std::int64_t v) { return integer(code, v, typeOfCode(code)); }
  static AcDbResValue id(int code, AcDbObjectId v);
  static AcDbResValue handle(int code, AcDbHandle h);
  static AcDbResValue binary(int code, std::vector<unsigned char> bytes);

  // The type that a group code (DXF or RT code) normally holds; kNone for codes without a value or
  // that are unknown (isKnownCode tells them apart).
  static Type typeOfCode(int code);
  static bool isKnownCode(int code);
  static bool isIntegerType(Type t) { return t == kInt8 || t == kInt16 || t == kInt32 || t == kInt64 || t == kBool; }
  // Names used in files: "text", "real", "point", "int8", "int16", "int32", "int64", "bool", "id",
  // "handle", "binary", "none".
  static const char* typeName(Type t);
  static bool typeFromName(const std::string& name, Type& out);

  int code() const { return m_code; }
  Type type() const { return m_type; }
  const std::string& textValue() const { return m_text; }
  double realValue() const { return isIntegerType(m_type) ? static_cast<double>(m_int) : m_real[0]; }
  std::int64_t intValue() const { return isIntegerType(m_type) ? m_int : static_cast<std::int64_t>(m_real[0]); }
  const std::array<double, 3>& pointValue() const { return m_real; }
  AcDbObjectId idValue() const { return m_id; }
  AcDbHandle handleValue() const { return m_handle; }
  const std::vector<unsigned char>& binaryValue() const { return m_bytes; }

  bool operator==(const AcDbResValue& o) const;
  bool operator!=(const AcDbResValue& o) const { return !(*this == o); }

  // Conversion to and from result buffers. toResbuf allocates one item (free with acutRelRb);
  // fromResbuf fails (false) for an item whose type is unknown or whose text is null.
  resbuf* toResbuf() const;
  static bool fromResbuf(const resbuf* rb, AcDbResValue& out);
  static resbuf* toChain(const std::vector<AcDbResValue>& items);
  static bool fromChain(const resbuf* rb, std::vector<AcDbResValue>& out);

private:
  int m_code = 0;
  Type m_type = kNone;
  std::string m_text;
  std::array<double, 3> m_real{0.0, 0.0, 0.0};
  std::int64_t m_int = 0;
  AcDbObjectId m_id;
  AcDbHandle m_handle;
  std::vector<unsigned char> m_bytes;
};

// AcDbResValue.cpp - typed items, the types of group codes, and their result-buffer forms.
#include "cad/AcDbResValue.h"

#include "cad/AcutResbuf.h"
#include "cad/DbMallocText.h"

#include <cstdlib>
#include <cstring>

AcDbResValue AcDbResValue::text(int code, std::string s) {
  AcDbResValue v(code, kText);
  v.m_text = std::move(s);
  return v;
}

AcDbResValue AcDbResValue::real(int code, double d) {
  AcDbResValue v(code, kReal);
  v.m_real[0] = d;
  return v;
}

AcDbResValue AcDbResValue::point(int code, double x, double y, double z) {
  AcDbResValue v(code, kPoint);
  v.m_real = {x, y, z};
  return v;
}

AcDbResValue AcDbResValue::integer(int code, std::int64_t i, Type type) {
  AcDbResValue v(code, isIntegerType(type) ? type : kInt64);
  switch (v.m_type) {
  case kInt8: i = static_cast<std::int8_t>(i); break;
  case kInt16: i = static_cast<std::int16_t>(i); break;
  case kInt32: i = static_cast<std::int32_t>(i); break;
  case kBool: i = i != 0; break;
  default: break;
  }
  v.m_int = i;
  return v;
}

AcDbResValue AcDbResValue::id(int code, AcDbObjectId i) {
  AcDbResValue v(code, kId);
  v.m_id = i;
  return v;
}

AcDbResValue AcDbResValue::handle(int code, AcDbHandle h) {
  AcDbResValue v(code, kHandle);
  v.m_handle = h;
  return v;
}

AcDbResValue AcDbResValue::binary(int code, std::vector<unsigned char> bytes) {
  AcDbResValue v(code, kBinary);
  v.m_bytes = std::move(bytes);
  return v;
}

namespace {
struct CodeRange {
  int from, to;
  AcDbResValue::Type type;
};
// Value types of DXF group code ranges and of the RT codes of result buffers.
constexpr CodeRange kRanges[] = {
    {-5, -5, AcDbResValue::kId},      {-4, -4, AcDbResValue::kText},  {-3, -3, AcDbResValue::kNone},
    {-2, -1, AcDbResValue::kId},      {0, 9, AcDbResValue::kText},    {10, 18, AcDbResValue::kPoint},
    {38, 59, AcDbResValue::kReal},    {60, 79, AcDbResValue::kInt16}, {90, 99, AcDbResValue::kInt32},
    {100, 102, AcDbResValue::kText},  {105, 105, AcDbResValue::kText}, {110, 112, AcDbResValue::kPoint},
    {113, 149, AcDbResValue::kReal},  {160, 169, AcDbResValue::kInt64}, {170, 179, AcDbResValue::kInt16},
    {210, 210, AcDbResValue::kPoint}, {211, 239, AcDbResValue::kReal}, {270, 279, AcDbResValue::kInt16},
    {280, 289, AcDbResValue::kInt8},  {290, 299, AcDbResValue::kBool}, {300, 309, AcDbResValue::kText},
    {310, 319, AcDbResValue::kBinary}, {320, 369, AcDbResValue::kId}, {370, 389, AcDbResValue::kInt16},
    {390, 399, AcDbResValue::kId},    {400, 409, AcDbResValue::kInt16}, {410, 419, AcDbResValue::kText},
    {420, 429, AcDbResValue::kInt32}, {430, 439, AcDbResValue::kText}, {440, 459, AcDbResValue::kInt32},
    {460, 469, AcDbResValue::kReal},  {470, 479, AcDbResValue::kText}, {480, 481, AcDbResValue::kId},
    {999, 999, AcDbResValue::kText},  {1000, 1003, AcDbResValue::kText}, {1004, 1004, AcDbResValue::kBinary},
    {1005, 1005, AcDbResValue::kHandle}, {1010, 1013, AcDbResValue::kPoint}, {1040, 1042, AcDbResValue::kReal},
    {1070, 1070, AcDbResValue::kInt16}, {1071, 1071, AcDbResValue::kInt32},
    {RTNONE, RTNONE, AcDbResValue::kNone}, {RTREAL, RTREAL, AcDbResValue::kReal},
    {RTPOINT, RTPOINT, AcDbResValue::kPoint}, {RTSHORT, RTSHORT, AcDbResValue::kInt16},
    {RTANG, RTANG, AcDbResValue::kReal}, {RTSTR, RTSTR, AcDbResValue::kText},
    {RTENAME, RTENAME, AcDbResValue::kId}, {RTPICKS, RTPICKS, AcDbResValue::kInt64},
    {RTORINT, RTORINT, AcDbResValue::kReal}, {RT3DPOINT, RT3DPOINT, AcDbResValue::kPoint},
    {RTLONG, RTLONG, AcDbResValue::kInt64}, {RTVOID, RTVOID, AcDbResValue::kNone},
    // RTDXF0 stands for group 0 (the entity type) in filter lists, where a 0 would end the list.
    {RTLB, RTNIL, AcDbResValue::kNone}, {RTDXF0, RTDXF0, AcDbResValue::kText}, {RTT, RTT, AcDbResValue::kNone},
};
} // namespace

bool AcDbResValue::isKnownCode(int code) {
  for (const auto& r : kRanges)
    if (code >= r.from && code <= r.to)
      return true;
  return false;
}

AcDbResValue::Type AcDbResValue::typeOfCode(int code) {
  for (const auto& r : kRanges)
    if (code >= r.from && code <= r.to)
      return r.type;
  return kNone;
}

namespace {
const char* const kTypeNames[] = {"none", "text", "real", "point", "int8", "int16",
                                  "int32", "int64", "bool", "id", "handle", "binary"};
}

const char* AcDbResValue::typeName(Type t) { return kTypeNames[t]; }

bool AcDbResValue::typeFromName(const std::string& name, Type& out) {
  for (int i = 0; i < static_cast<int>(std::size(kTypeNames)); ++i)
    if (name == kTypeNames[i]) {
      out = static_cast<Type>(i);
      return true;
    }
  return false;
}

bool AcDbResValue::operator==(const AcDbResValue& o) const {
  if (m_code != o.m_code || m_type != o.m_type)
    return false;
  switch (m_type) {
  case kNone: return true;
  case kText: return m_text == o.m_text;
  case kReal: return m_real[0] == o.m_real[0];
  case kPoint: return m_real == o.m_real;
  case kId: return m_id == o.m_id;
  case kHandle: return m_handle == o.m_handle;
  case kBinary: return m_bytes == o.m_bytes;
  default: return m_int == o.m_int;
  }
}

resbuf* AcDbResValue::toResbuf() const {
  resbuf* rb = acutNewRb(m_code);
  switch (m_type) {
  case kNone: break;
  case kText: rb->resval.rstring = DbMallocText(m_text); break;
  case kHandle: rb->resval.rstring = DbMallocText(m_handle.ascii()); break;
  case kReal: rb->resval.rreal = m_real[0]; break;
  case kPoint:
    for (int i = 0; i < 3; ++i)
      rb->resval.rpoint[i] = m_real[i];
    break;
  case kId:
    rb->resval.rlname[0] = m_id.asToken();
    rb->resval.rlname[1] = 0;
    break;
  case kBinary:
    rb->resval.rbinary.clen = static_cast<std::int32_t>(m_bytes.size());
    rb->resval.rbinary.buf = static_cast<char*>(std::malloc(m_bytes.empty() ? 1 : m_bytes.size()));
    if (!m_bytes.empty())
      std::memcpy(rb->resval.rbinary.buf, m_bytes.data(), m_bytes.size());
    break;
  default:
    // All integers travel in rlong; on a little-endian machine rint reads its low 16 bits, so a
    // reader that expects a 16-bit value sees it too.
    rb->resval.rlong = static_cast<long>(m_int);
    break;
  }
  return rb;
}

bool AcDbResValue::fromResbuf(const resbuf* rb, AcDbResValue& out) {
  if (rb == nullptr || !isKnownCode(rb->restype))
    return false;
  const int code = rb->restype;
  const Type t = typeOfCode(code);
  switch (t) {
  case kNone: out = AcDbResValue(code, kNone); return true;
  case kText:
    if (rb->resval.rstring == nullptr)
      return false;
    out = text(code, rb->resval.rstring);
    return true;
  case kHandle: {
    AcDbHandle h;
    if (rb->resval.rstring == nullptr || !AcDbHandle::parse(rb->resval.rstring, h))
      return false;
    out = handle(code, h);
    return true;
  }
  case kReal: out = real(code, rb->resval.rreal); return true;
  case kPoint: {
    // RTPOINT is a 2D point; its third word is not part of the value.
    const double z = code == RTPOINT ? 0.0 : rb->resval.rpoint[2];
    out = point(code, rb->resval.rpoint[0], rb->resval.rpoint[1], z);
    return true;
  }
  case kId: out = id(code, AcDbObjectId::fromToken(rb->resval.rlname[0])); return true;
  case kBinary: {
    if (rb->resval.rbinary.clen < 0 || (rb->resval.rbinary.clen > 0 && rb->resval.rbinary.buf == nullptr))
      return false;
    const auto* b = reinterpret_cast<const unsigned char*>(rb->resval.rbinary.buf);
    out = binary(code, std::vector<unsigned char>(b, b + rb->resval.rbinary.clen));
    return true;
  }
  case kInt16: out = integer(code, rb->resval.rint, t); return true;
  case kInt8: out = integer(code, static_cast<std::int8_t>(rb->resval.rint), t); return true;
  case kBool: out = integer(code, rb->resval.rint != 0, t); return true;
  default: out = integer(code, rb->resval.rlong, t); return true;
  }
}

resbuf* AcDbResValue::toChain(const std::vector<AcDbResValue>& items) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const auto& v : items) {
    *tail = v.toResbuf();
    tail = &(*tail)->rbnext;
  }
  return head;
}

bool AcDbResValue::fromChain(const resbuf* rb, std::vector<AcDbResValue>& out) {
  std::vector<AcDbResValue> items;
  for (; rb != nullptr; rb = rb->rbnext) {
    AcDbResValue v;
    if (!fromResbuf(rb, v))
      return false;
    items.push_back(std::move(v));
  }
  out = std::move(items);
  return true;
}

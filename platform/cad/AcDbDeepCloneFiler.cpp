// AcDbDeepCloneFiler.cpp - typed values in a memory buffer.
#include "cad/AcDbDeepCloneFiler.h"

#include "cad/DbMallocText.h"

#include <cstdlib>
#include <cstring>

Acad::ErrorStatus AcDbDeepCloneFiler::put(Tag tag, const void* data, std::size_t n) {
  // Writing at a position before the end (after a seek) overwrites from there on.
  m_buf.resize(m_pos);
  m_buf.push_back(tag);
  const auto* p = static_cast<const unsigned char*>(data);
  m_buf.insert(m_buf.end(), p, p + n);
  m_pos = m_buf.size();
  return m_status;
}

bool AcDbDeepCloneFiler::take(Tag tag, std::size_t n) {
  if (m_status != Acad::eOk)
    return false;
  if (m_pos >= m_buf.size()) {
    m_status = Acad::eEndOfFile;
    return false;
  }
  if (m_buf[m_pos] != tag || m_buf.size() - m_pos - 1 < n) {
    m_status = Acad::eFilerError;
    return false;
  }
  ++m_pos;
  return true;
}

template <class T> Acad::ErrorStatus AcDbDeepCloneFiler::getValue(Tag tag, T* v) {
  if (!take(tag, sizeof(T)))
    return m_status;
  T tmp;
  std::memcpy(&tmp, m_buf.data() + m_pos, sizeof(T));
  m_pos += sizeof(T);
  if (v)
    *v = tmp;
  return m_status;
}

Acad::ErrorStatus AcDbDeepCloneFiler::readBool(Adesk::Boolean* v) {
  Adesk::UInt8 b = 0;
  getValue(kTagBool, &b);
  if (m_status == Acad::eOk && v)
    *v = b != 0;
  return m_status;
}
Acad::ErrorStatus AcDbDeepCloneFiler::writeBool(Adesk::Boolean v) {
  const Adesk::UInt8 b = v ? 1 : 0;
  return put(kTagBool, &b, 1);
}
Acad::ErrorStatus AcDbDeepCloneFiler::readInt8(Adesk::Int8* v) { return getValue(kTagInt8, v); }
Acad::ErrorStatus AcDbDeepCloneFiler::writeInt8(Adesk::Int8 v) { return put(kTagInt8, &v, sizeof v); }
Acad::ErrorStatus AcDbDeepCloneFiler::readUInt8(Adesk::UInt8* v) { return getValue(kTagUInt8, v); }
Acad::ErrorStatus AcDbDeepCloneFiler::writeUInt8(Adesk::UInt8 v) { return put(kTagUInt8, &v, sizeof v); }
Acad::ErrorStatus AcDbDeepCloneFiler::readInt16(Adesk::Int16* v) { return getValue(kTagInt16, v); }
Acad::ErrorStatus AcDbDeepCloneFiler::writeInt16(Adesk::Int16 v) { return put(kTagInt16, &v, sizeof v); }
Acad::ErrorStatus AcDbDeepCloneFiler::readUInt16(Adesk::UInt16* v) { return getValue(kTagUInt16, v); }
Acad::ErrorStatus AcDbDeepCloneFiler::writeUInt16(Adesk::UInt16 v) { return put(kTagUInt16, &v, sizeof v); }
Acad::ErrorStatus AcDbDeepCloneFiler::readInt32(Adesk::Int32* v) { return getValue(kTagInt32, v); }
Acad::ErrorStatus AcDbDeepCloneFiler::writeInt32(Adesk::Int32 v) { return put(kTagInt32, &v, sizeof v); }
Acad::ErrorStatus AcDbDeepCloneFiler::readUInt32(Adesk::UInt32* v) { return getValue(kTagUInt32, v); }
Acad::ErrorStatus AcDbDeepCloneFiler::writeUInt32(Adesk::UInt32 v) { return put(kTagUInt32, &v, sizeof v); }
Acad::ErrorStatus AcDbDeepCloneFiler::readInt64(Adesk::Int64* v) { return getValue(kTagInt64, v); }
Acad::ErrorStatus AcDbDeepCloneFiler::writeInt64(Adesk::Int64 v) { return put(kTagInt64, &v, sizeof v); }
Acad::ErrorStatus AcDbDeepCloneFiler::readDouble(double* v) { return getValue(kTagDouble, v); }
Acad::ErrorStatus AcDbDeepCloneFiler::writeDouble(double v) { return put(kTagDouble, &v, sizeof v); }

Acad::ErrorStatus AcDbDeepCloneFiler::readString(std::string& v) {
  if (!take(kTagString, sizeof(Adesk::UInt32)))
    return m_status;
  Adesk::UInt32 n;
  std::memcpy(&n, m_buf.data() + m_pos, sizeof n);
  if (m_buf.size() - m_pos - sizeof n < n) {
    --m_pos;
    m_status = Acad::eFilerError;
    return m_status;
  }
  m_pos += sizeof n;
  v.assign(reinterpret_cast<const char*>(m_buf.data() + m_pos), n);
  m_pos += n;
  return m_status;
}

Acad::ErrorStatus AcDbDeepCloneFiler::readString(char** v) {
  std::string s;
  if (readString(s) != Acad::eOk)
    return m_status;
  if (v)
    *v = DbMallocText(s);
  return m_status;
}

Acad::ErrorStatus AcDbDeepCloneFiler::writeString(const char* v) {
  const std::string s = v ? v : "";
  const auto n = static_cast<Adesk::UInt32>(s.size());
  std::string payload(reinterpret_cast<const char*>(&n), sizeof n);
  payload += s;
  return put(kTagString, payload.data(), payload.size());
}

Acad::ErrorStatus AcDbDeepCloneFiler::readBytes(void* buf, Adesk::UInt32 n) {
  if (!take(kTagBytes, sizeof(Adesk::UInt32)))
    return m_status;
  Adesk::UInt32 stored;
  std::memcpy(&stored, m_buf.data() + m_pos, sizeof stored);
  if (stored != n || m_buf.size() - m_pos - sizeof stored < n) {
    --m_pos;
    m_status = Acad::eFilerError;
    return m_status;
  }
  m_pos += sizeof stored;
  if (buf && n)
    std::memcpy(buf, m_buf.data() + m_pos, n);
  m_pos += n;
  return m_status;
}

Acad::ErrorStatus AcDbDeepCloneFiler::writeBytes(const void* buf, Adesk::UInt32 n) {
  std::string payload(reinterpret_cast<const char*>(&n), sizeof n);
  if (n)
    payload.append(static_cast<const char*>(buf), n);
  return put(kTagBytes, payload.data(), payload.size());
}

Acad::ErrorStatus AcDbDeepCloneFiler::readAcDbHandle(AcDbHandle* v) {
  Adesk::UInt64 h = 0;
  getValue(kTagHandle, &h);
  if (m_status == Acad::eOk && v)
    *v = AcDbHandle(h);
  return m_status;
}
Acad::ErrorStatus AcDbDeepCloneFiler::writeAcDbHandle(const AcDbHandle& v) {
  const Adesk::UInt64 h = v.value();
  return put(kTagHandle, &h, sizeof h);
}

Acad::ErrorStatus AcDbDeepCloneFiler::readObjectId(AcDbObjectId* v) {
  Adesk::Int64 token = 0;
  getValue(kTagId, &token);
  if (m_status == Acad::eOk && v)
    *v = AcDbObjectId::fromToken(token);
  return m_status;
}
Acad::ErrorStatus AcDbDeepCloneFiler::writeObjectId(const AcDbObjectId& v) {
  const Adesk::Int64 token = v.asToken();
  return put(kTagId, &token, sizeof token);
}

Acad::ErrorStatus AcDbDeepCloneFiler::seek(Adesk::Int64 offset, int method) {
  Adesk::Int64 base = method == AcDb::kSeekFromStart     ? 0
                      : method == AcDb::kSeekFromCurrent ? static_cast<Adesk::Int64>(m_pos)
                                                         : static_cast<Adesk::Int64>(m_buf.size());
  const Adesk::Int64 target = base + offset;
  if (target < 0 || target > static_cast<Adesk::Int64>(m_buf.size()))
    return Acad::eInvalidInput;
  m_pos = static_cast<std::size_t>(target);
  return Acad::eOk;
}

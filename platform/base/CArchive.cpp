// CArchive.cpp - little-endian primitives, length-prefixed texts, counts and class-tagged objects.
#include "base/CArchive.h"

#include "base/CFile.h"
#include "base/CObject.h"
#include "base/Cp936.h"
#include "base/StrFormat.h"
#include "base/Utf16.h"

#include <bit>
#include <cstring>
#include <memory>

static_assert(std::endian::native == std::endian::little, "archives are little-endian, as this machine");

namespace {

constexpr uint16_t kNullTag = 0;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint32_t kBigClassTag = 0x80000000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kMaxMapCount = 0x3FFFFFFE;

// UTF-8 to UTF-16 code units (valid UTF-8 assumed: texts inside are UTF-8).
std::u16string ArchiveUtf16FromUtf8(std::string_view s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
    for (size_t k = 1; k < len && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += len;
  }
  return out;
}

} // namespace

CArchive::CArchive(CFile* file, unsigned mode, int, void*) : m_file(file), m_loading((mode & load) != 0) {
  m_loadArray.emplace_back(); // index 0 stands for null
}

void CArchive::Throw(int cause, const std::string& detail) const {
  throw CArchiveException(cause, m_file ? m_file->GetFilePath() : std::string(), detail);
}

void CArchive::CheckStoring() const {
  if (!m_file)
    Throw(CArchiveException::genericException, "the archive is closed");
  if (m_loading)
    Throw(CArchiveException::readOnly, {});
}

void CArchive::CheckLoading() const {
  if (!m_file)
    Throw(CArchiveException::genericException, "the archive is closed");
  if (!m_loading)
    Throw(CArchiveException::writeOnly, {});
}

size_t CArchive::Read(void* buffer, size_t count) {
  CheckLoading();
  return m_file->Read(buffer, count);
}

void CArchive::Write(const void* buffer, size_t count) {
  CheckStoring();
  m_file->Write(buffer, count);
}

uint64_t CArchive::GetRemaining() const {
  if (!m_file)
    return 0;
  const uint64_t length = m_file->GetLength(), pos = m_file->GetPosition();
  return pos < length ? length - pos : 0;
}

void CArchive::ReadExact(void* buffer, size_t count) {
  CheckLoading();
  if (count > GetRemaining() || m_file->Read(buffer, count) != count)
    Throw(CArchiveException::endOfFile, StrFormat("%d bytes wanted at offset %lld", static_cast<int>(count),
                                                  static_cast<long long>(m_file->GetPosition())));
}

template <class T> CArchive& CArchive::Put(T v) {
  Write(&v, sizeof v);
  return *this;
}

template <class T> CArchive& CArchive::Get(T& v) {
  ReadExact(&v, sizeof v);
  return *this;
}

CArchive& CArchive::operator<<(bool v) { return Put<uint8_t>(v ? 1 : 0); }
CArchive& CArchive::operator<<(char v) { return Put(v); }
CArchive& CArchive::operator<<(signed char v) { return Put(v); }
CArchive& CArchive::operator<<(unsigned char v) { return Put(v); }
CArchive& CArchive::operator<<(short v) { return Put(v); }
CArchive& CArchive::operator<<(unsigned short v) { return Put(v); }
CArchive& CArchive::operator<<(int v) { return Put(v); }
CArchive& CArchive::operator<<(unsigned v) { return Put(v); }
CArchive& CArchive::operator<<(long long v) { return Put(v); }
CArchive& CArchive::operator<<(unsigned long long v) { return Put(v); }
CArchive& CArchive::operator<<(float v) { return Put(v); }
CArchive& CArchive::operator<<(double v) { return Put(v); }

CArchive& CArchive::operator>>(bool& v) {
  uint8_t b = 0;
  Get(b);
  v = b != 0;
  return *this;
}
CArchive& CArchive::operator>>(char& v) { return Get(v); }
CArchive& CArchive::operator>>(signed char& v) { return Get(v); }
CArchive& CArchive::operator>>(unsigned char& v) { return Get(v); }
CArchive& CArchive::operator>>(short& v) { return Get(v); }
CArchive& CArchive::operator>>(unsigned short& v) { return Get(v); }
CArchive& CArchive::operator>>(int& v) { return Get(v); }
CArchive& CArchive::operator>>(unsigned& v) { return Get(v); }
CArchive& CArchive::operator>>(long long& v) { return Get(v); }
CArchive& CArchive::operator>>(unsigned long long& v) { return Get(v); }
CArchive& CArchive::operator>>(float& v) { return Get(v); }
CArchive& CArchive::operator>>(double& v) { return Get(v); }

namespace {

void WriteLength(CArchive& ar, uint64_t length) {
  if (length < 255) {
    ar << static_cast<uint8_t>(length);
  } else if (length < 0xFFFE) { // 0xFFFE is the wide marker, 0xFFFF announces 32 bits
    ar << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(length);
  } else if (length < 0xFFFFFFFF) {
    ar << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(0xFFFF) << static_cast<uint32_t>(length);
  } else {
    ar << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(0xFFFF) << static_cast<uint32_t>(0xFFFFFFFF)
       << static_cast<unsigned long long>(length);
  }
}

} // namespace

CArchive& CArchive::operator<<(const std::string& text) {
  std::string bytes;
  if (!Cp936FromUtf8(text, bytes)) {
    WriteStringW(text);
    return *this;
  }
  WriteLength(*this, bytes.size());
  Write(bytes.data(), bytes.size());
  return *this;
}

void CArchive::WriteStringW(std::string_view text) {
  const std::u16string units = ArchiveUtf16FromUtf8(text);
  *this << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(0xFFFE);
  WriteLength(*this, units.size());
  for (char16_t u : units)
    *this << static_cast<uint16_t>(u);
}

CArchive& CArchive::operator>>(std::string& text) {
  bool wide = false;
  uint64_t length = 0;
  uint8_t b = 0;
  uint16_t w = 0;
  *this >> b;
  if (b < 0xFF) {
    length = b;
  } else {
    *this >> w;
    if (w == 0xFFFE) {
      wide = true;
      *this >> b;
      if (b < 0xFF) {
        length = b;
        w = 0;
      } else {
        *this >> w;
      }
    }
    if (b == 0xFF) {
      if (w < 0xFFFF) {
        length = w;
      } else {
        uint32_t d = 0;
        *this >> d;
        length = d;
        if (d == 0xFFFFFFFF) {
          unsigned long long q = 0;
          *this >> q;
          length = q;
        }
      }
    }
  }
  const uint64_t bytes = wide ? length * 2 : length;
  if (length > GetRemaining() || bytes > GetRemaining())
    Throw(CArchiveException::endOfFile,
          StrFormat("a text of %llu characters, %llu bytes left", static_cast<unsigned long long>(length),
                    static_cast<unsigned long long>(GetRemaining())));
  std::string raw(static_cast<size_t>(bytes), '\0');
  ReadExact(raw.data(), raw.size());
  if (wide)
    Utf8FromUtf16(raw, false, false, text); // unpaired surrogates read as U+FFFD
  else
    text = Utf8FromCp936(raw);
  return *this;
}

void CArchive::WriteCount(uint64_t count) {
  if (count < 0xFFFF) {
    *this << static_cast<uint16_t>(count);
  } else {
    *this << static_cast<uint16_t>(0xFFFF);
    if (count < 0xFFFFFFFF) {
      *this << static_cast<uint32_t>(count);
    } else {
      *this << static_cast<uint32_t>(0xFFFFFFFF) << static_cast<unsigned long long>(count);
    }
  }
}

uint64_t CArchive::ReadCount() {
  uint16_t w = 0;
  *this >> w;
  if (w != 0xFFFF)
    return w;
  uint32_t d = 0;
  *this >> d;
  if (d != 0xFFFFFFFF)
    return d;
  unsigned long long q = 0;
  *this >> q;
  return q;
}

void CArchive::CheckCount(uint64_t count, uint64_t minBytesEach) const {
  if (minBytesEach == 0)
    minBytesEach = 1;
  if (count > GetRemaining() / minBytesEach)
    Throw(CArchiveException::badIndex,
          StrFormat("a count of %llu, only %llu bytes left", static_cast<unsigned long long>(count),
                    static_cast<unsigned long long>(GetRemaining())));
}

void CArchive::WriteClass(const CRuntimeClass* cls) {
  CheckStoring();
  if (!cls || cls->m_wSchema == 0xFFFF)
    Throw(CArchiveException::badClass,
          std::string("class ") + (cls ? cls->m_lpszClassName : "(none)") + " is not serialisable");
  const auto it = m_storeMap.find(cls);
  if (it != m_storeMap.end()) {
    if (it->second < kBigObjectTag)
      *this << static_cast<uint16_t>(kClassTag | it->second);
    else
      *this << kBigObjectTag << static_cast<uint32_t>(kBigClassTag | it->second);
    return;
  }
  const std::string_view name = cls->m_lpszClassName;
  *this << kNewClassTag << static_cast<uint16_t>(cls->m_wSchema) << static_cast<uint16_t>(name.size());
  Write(name.data(), name.size());
  m_storeMap[cls] = m_mapCount++;
}

void CArchive::WriteObject(const CObject* object) {
  CheckStoring();
  if (!object) {
    *this << kNullTag;
    return;
  }
  const auto it = m_storeMap.find(object);
  if (it != m_storeMap.end()) {
    if (it->second < kBigObjectTag)
      *this << static_cast<uint16_t>(it->second);
    else
      *this << kBigObjectTag << it->second;
    return;
  }
  WriteClass(object->GetRuntimeClass());
  if (m_mapCount > kMaxMapCount)
    Throw(CArchiveException::badIndex, "too many objects");
  m_storeMap[object] = m_mapCount++;
  const_cast<CObject*>(object)->Serialize(*this);
}

uint32_t CArchive::ReadTag(bool& newClass) {
  uint16_t w = 0;
  *this >> w;
  newClass = w == kNewClassTag;
  if (w == kBigObjectTag) {
    uint32_t d = 0;
    *this >> d;
    return d;
  }
  return (static_cast<uint32_t>(w & kClassTag) << 16) | (w & ~kClassTag);
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* expected, unsigned* schema) {
  bool newClass = false;
  const uint32_t tag = ReadTag(newClass);
  if (!(tag & kBigClassTag))
    Throw(CArchiveException::badIndex, "an object where a class was expected");
  const CRuntimeClass* cls = nullptr;
  unsigned storedSchema = 0;
  if (newClass) {
    uint16_t s = 0, len = 0;
    *this >> s >> len;
    if (len == 0 || len > 64 || len > GetRemaining())
      Throw(CArchiveException::badClass, StrFormat("a class name of %d bytes", len));
    std::string name(len, '\0');
    ReadExact(name.data(), name.size());
    cls = CRuntimeClass::FromName(name);
    if (!cls)
      Throw(CArchiveException::badClass, "unknown class " + Utf8FromCp936(name));
    storedSchema = s;
    if (storedSchema != cls->m_wSchema)
      Throw(CArchiveException::badSchema, StrFormat("%s of schema %u, this program reads schema %u",
                                                    cls->m_lpszClassName, storedSchema, cls->m_wSchema));
    if (m_loadArray.size() > kMaxMapCount)
      Throw(CArchiveException::badIndex, "too many classes");
    m_loadArray.push_back({cls, nullptr, storedSchema});
  } else {
    const uint32_t index = tag & ~kBigClassTag;
    if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].cls || m_loadArray[index].object)
      Throw(CArchiveException::badIndex, StrFormat("class index %u", index));
    cls = m_loadArray[index].cls;
    storedSchema = m_loadArray[index].schema;
  }
  if (expected && !cls->IsDerivedFrom(expected))
    Throw(CArchiveException::badClass, std::string(cls->m_lpszClassName) + " is not a " + expected->m_lpszClassName);
  if (schema)
    *schema = storedSchema;
  return cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* expected) {
  CheckLoading();
  // Peek at the tag: an object reference or null, or a class followed by a new object.
  const uint64_t at = m_file->GetPosition();
  bool newClass = false;
  const uint32_t tag = ReadTag(newClass);
  if (!(tag & kBigClassTag)) {
    if (tag >= m_loadArray.size() || (tag != 0 && !m_loadArray[tag].object))
      Throw(CArchiveException::badIndex, StrFormat("object index %u", tag));
    if (tag != 0 && !m_loadArray[tag].complete)
      Throw(CArchiveException::badIndex, StrFormat("object %u refers to an object still being read", tag));
    CObject* object = m_loadArray[tag].object;
    if (object && expected && !object->IsKindOf(expected))
      Throw(CArchiveException::badClass,
            std::string(object->GetRuntimeClass()->m_lpszClassName) + " is not a " + expected->m_lpszClassName);
    return object;
  }
  m_file->Seek(static_cast<int64_t>(at), CFile::begin);
  unsigned schema = 0;
  const CRuntimeClass* cls = ReadClass(expected, &schema);
  std::unique_ptr<CObject> object(cls->CreateObject());
  if (!object)
    Throw(CArchiveException::badClass, std::string(cls->m_lpszClassName) + " cannot be created");
  const size_t index = m_loadArray.size();
  m_loadArray.push_back({nullptr, object.get(), schema});
  const unsigned saved = m_objectSchema;
  m_objectSchema = schema;
  try {
    object->Serialize(*this);
  } catch (...) {
    m_loadArray[index].object = nullptr; // the object dies with the failed read
    m_objectSchema = saved;
    throw;
  }
  m_objectSchema = saved;
  m_loadArray[index].complete = true;
  return object.release();
}

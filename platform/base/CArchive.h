// CArchive.h - binary archives in the byte layout of the classic Windows application framework.
//
// Layout: integers and IEEE floating-point numbers little-endian; bool as one byte; texts as a length
// prefix and the characters - one byte when the length is below 255, else 0xFF and a 16-bit length
// below 0xFFFE, else 0xFF, 0xFFFF and a 32-bit length (then a 64-bit one) - the characters in code
// page 936. Wide texts carry the marker 0xFF 0xFFFE before the prefix and UTF-16LE characters; the
// reader takes both forms, and a text that code page 936 cannot store is written in the wide form so
// that nothing is lost. Counts (WriteCount) are 16-bit below 0xFFFF, else 0xFFFF and 32 bits.
// Objects (WriteObject) are written with class tags: a new class as 0xFFFF, its 16-bit schema, the
// 16-bit length of its name and the name; later objects of a known class as 0x8000 | class index;
// an object written before as its index; null as 0.
//
// Reading past the end, an absurd length or count, an unknown class or a schema that does not match
// throws CArchiveException; nothing is read outside the file. Integer widths are explicit: `long` and
// `unsigned long` (64-bit here, 32-bit where the layout comes from) are refused at compile time.
#pragma once

#include "base/CArchiveException.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CFile;
class CObject;
struct CRuntimeClass;

class CArchive {
public:
  enum Mode : unsigned { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

  // `bufSize` and `buf` are accepted for the original interface; writes go straight to the file.
  CArchive(CFile* file, unsigned mode, int bufSize = 4096, void* buf = nullptr);
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsLoading() const { return m_loading; }
  bool IsStoring() const { return !m_loading; }
  CFile* GetFile() const { return m_file; }
  // Ends the archive; the file stays open.
  void Close() { m_file = nullptr; }
  void Abort() { m_file = nullptr; }
  void Flush() {}

  // Raw bytes. Read returns how many were read (fewer at the end); Write throws when loading.
  size_t Read(void* buffer, size_t count);
  void Write(const void* buffer, size_t count);
  // Bytes left to read.
  uint64_t GetRemaining() const;

  CArchive& operator<<(bool v);
  CArchive& operator<<(char v);
  CArchive& operator<<(signed char v);
  CArchive& operator<<(unsigned char v);
  CArchive& operator<<(short v);
  CArchive& operator<<(unsigned short v);
  CArchive& operator<<(int v);
  CArchive& operator<<(unsigned v);
  CArchive& operator<<(long long v);
  CArchive& operator<<(unsigned long long v);
  CArchive& operator<<(float v);
  CArchive& operator<<(double v);
  CArchive& operator<<(long) = delete;
  CArchive& operator<<(unsigned long) = delete;
  // Texts (UTF-8 inside).
  CArchive& operator<<(const std::string& text);
  CArchive& operator<<(const char* text) { return *this << std::string(text ? text : ""); }

  CArchive& operator>>(bool& v);
  CArchive& operator>>(char& v);
  CArchive& operator>>(signed char& v);
  CArchive& operator>>(unsigned char& v);
  CArchive& operator>>(short& v);
  CArchive& operator>>(unsigned short& v);
  CArchive& operator>>(int& v);
  CArchive& operator>>(unsigned& v);
  CArchive& operator>>(long long& v);
  CArchive& operator>>(unsigned long long& v);
  CArchive& operator>>(float& v);
  CArchive& operator>>(double& v);
  CArchive& operator>>(long&) = delete;
  CArchive& operator>>(unsigned long&) = delete;
  CArchive& operator>>(std::string& text);

  // A text always in the wide form.
  void WriteStringW(std::string_view text);

  void WriteCount(uint64_t count);
  uint64_t ReadCount();
  // Throws CArchiveException (badIndex) unless `count` items of at least `minBytesEach` bytes can
  // still be in the archive: for readers that size containers from a count they read.
  void CheckCount(uint64_t count, uint64_t minBytesEach = 1) const;

  // Objects with class tags (see above). ReadObject returns a new object (the caller owns it), the
  // same pointer again for an object already read, or null; with `expected` the class must derive
  // from it. A reference to an object that is still being read (a cycle, which only a damaged
  // archive holds for the records stored here) throws badIndex, so owners never end up owning
  // themselves.
  void WriteObject(const CObject* object);
  CObject* ReadObject(const CRuntimeClass* expected = nullptr);
  void WriteClass(const CRuntimeClass* cls);
  const CRuntimeClass* ReadClass(const CRuntimeClass* expected = nullptr, unsigned* schema = nullptr);
  // The schema of the object being read (its class's stored schema number).
  unsigned GetObjectSchema() const { return m_objectSchema; }
  void SetObjectSchema(unsigned schema) { m_objectSchema = schema; }

private:
  void ReadExact(void* buffer, size_t count);
  [[noreturn]] void Throw(int cause, const std::string& detail) const;
  void CheckStoring() const;
  void CheckLoading() const;
  uint32_t ReadTag(bool& newClass);
  template <class T> CArchive& Put(T v);
  template <class T> CArchive& Get(T& v);

  CFile* m_file;
  bool m_loading;
  unsigned m_objectSchema = ~0u;
  // Storing: index of each class and object written; loading: what each index stands for.
  uint32_t m_mapCount = 1;
  std::map<const void*, uint32_t> m_storeMap;
  struct Loaded {
    const CRuntimeClass* cls = nullptr;
    CObject* object = nullptr;
    unsigned schema = 0;
    bool complete = false; // an object whose Serialize has returned
  };
  std::vector<Loaded> m_loadArray;
};

// AcDbDeepCloneFiler.h - the in-memory binary filer used to copy an object's fields into another.
//
// Writing appends typed values to a buffer; after seek(0, kSeekFromStart) the same values read back
// in order. Each value carries its type, so reading a value as another type than it was written
// (a filing fault of a class) fails with eFilerError instead of reinterpreting bytes, and reading past
// the end fails with eEndOfFile. Ids are kept as ids: the copy refers to the same objects.
#pragma once

#include "cad/AcDbDwgFiler.h"

#include <vector>

class AcDbDeepCloneFiler : public AcDbDwgFiler {
public:
  AcDbDeepCloneFiler() = default;
  explicit AcDbDeepCloneFiler(AcDbDatabase* db) : m_db(db) {}

  Acad::ErrorStatus filerStatus() const override { return m_status; }
  AcDb::FilerType filerType() const override { return AcDb::kDeepCloneFiler; }
  void setFilerStatus(Acad::ErrorStatus es) override { m_status = es; }
  void resetFilerStatus() override { m_status = Acad::eOk; }
  AcDbDatabase* database() const override { return m_db; }

  Acad::ErrorStatus readBool(Adesk::Boolean* v) override;
  Acad::ErrorStatus writeBool(Adesk::Boolean v) override;
  Acad::ErrorStatus readInt8(Adesk::Int8* v) override;
  Acad::ErrorStatus writeInt8(Adesk::Int8 v) override;
  Acad::ErrorStatus readUInt8(Adesk::UInt8* v) override;
  Acad::ErrorStatus writeUInt8(Adesk::UInt8 v) override;
  Acad::ErrorStatus readInt16(Adesk::Int16* v) override;
  Acad::ErrorStatus writeInt16(Adesk::Int16 v) override;
  Acad::ErrorStatus readUInt16(Adesk::UInt16* v) override;
  Acad::ErrorStatus writeUInt16(Adesk::UInt16 v) override;
  Acad::ErrorStatus readInt32(Adesk::Int32* v) override;
  Acad::ErrorStatus writeInt32(Adesk::Int32 v) override;
  Acad::ErrorStatus readUInt32(Adesk::UInt32* v) override;
  Acad::ErrorStatus writeUInt32(Adesk::UInt32 v) override;
  Acad::ErrorStatus readInt64(Adesk::Int64* v) override;
  Acad::ErrorStatus writeInt64(Adesk::Int64 v) override;
  Acad::ErrorStatus readDouble(double* v) override;
  Acad::ErrorStatus writeDouble(double v) override;
  Acad::ErrorStatus readString(char** v) override;
  Acad::ErrorStatus readString(std::string& v) override;
  Acad::ErrorStatus writeString(const char* v) override;
  using AcDbDwgFiler::writeString;
  using AcDbDwgFiler::readInt32;
  using AcDbDwgFiler::readUInt32;
  Acad::ErrorStatus readBytes(void* buf, Adesk::UInt32 n) override;
  Acad::ErrorStatus writeBytes(const void* buf, Adesk::UInt32 n) override;
  Acad::ErrorStatus readAcDbHandle(AcDbHandle* v) override;
  Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& v) override;
  Acad::ErrorStatus readObjectId(AcDbObjectId* v) override;
  Acad::ErrorStatus writeObjectId(const AcDbObjectId& v) override;

  Acad::ErrorStatus seek(Adesk::Int64 offset, int method) override;
  Adesk::Int64 tell() const override { return static_cast<Adesk::Int64>(m_pos); }
  // Number of bytes written.
  std::size_t size() const { return m_buf.size(); }

private:
  enum Tag : unsigned char {
    kTagBool = 1, kTagInt8, kTagUInt8, kTagInt16, kTagUInt16, kTagInt32, kTagUInt32, kTagInt64,
    kTagDouble, kTagString, kTagBytes, kTagHandle, kTagId,
  };
  Acad::ErrorStatus put(Tag tag, const void* data, std::size_t n);
  // Checks the tag and the room for n payload bytes; on success the position is past the tag.
  bool take(Tag tag, std::size_t n);
  template <class T> Acad::ErrorStatus getValue(Tag tag, T* v);

  AcDbDatabase* m_db = nullptr;
  std::vector<unsigned char> m_buf;
  std::size_t m_pos = 0;
  Acad::ErrorStatus m_status = Acad::eOk;
};

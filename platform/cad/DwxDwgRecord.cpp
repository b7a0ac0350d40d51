// DwxDwgRecord.cpp - binary records of objects as typed XML items.
#include "cad/DwxDwgRecord.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbObject.h"
#include "cad/DbMallocText.h"
#include "cad/DwxFile.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <tinyxml.h>

#include <charconv>
#include <cstring>

namespace {

const char* const kTypeNames[] = {"bool", "int8", "uint8", "int16", "uint16", "int32", "uint32",
                                  "int64", "real", "text", "bytes", "handle", "id"};

std::string Hex(const unsigned char* p, std::size_t n) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    s += digits[p[i] >> 4];
    s += digits[p[i] & 15];
  }
  return s;
}

bool Unhex(const std::string& s, std::vector<unsigned char>& out) {
  if (s.size() % 2)
    return false;
  out.clear();
  for (std::size_t i = 0; i < s.size(); i += 2) {
    unsigned x = 0;
    auto r = std::from_chars(s.data() + i, s.data() + i + 2, x, 16);
    if (r.ec != std::errc() || r.ptr != s.data() + i + 2)
      return false;
    out.push_back(static_cast<unsigned char>(x));
  }
  return true;
}

// The binary filer over a list of typed items: writing appends, reading takes them in order and
// fails (eFilerError) on an item of another type, or (eEndOfFile) past the last one.
class ItemFiler : public AcDbDwgFiler {
public:
  explicit ItemFiler(AcDbDatabase* db) : m_db(db) {}
  ItemFiler(const std::vector<DwxDwgItem>& items, AcDbDatabase* db) : m_db(db), m_items(items) {}

  const std::vector<DwxDwgItem>& items() const { return m_items; }
  std::size_t position() const { return m_pos; }

  Acad::ErrorStatus filerStatus() const override { return m_status; }
  AcDb::FilerType filerType() const override { return AcDb::kFileFiler; }
  void setFilerStatus(Acad::ErrorStatus es) override { m_status = es; }
  void resetFilerStatus() override { m_status = Acad::eOk; }
  AcDbDatabase* database() const override { return m_db; }

  Acad::ErrorStatus readBool(Adesk::Boolean* v) override { return readInt(DwxDwgItem::kBool, v); }
  Acad::ErrorStatus writeBool(Adesk::Boolean v) override { return writeInt(DwxDwgItem::kBool, v ? 1 : 0); }
  Acad::ErrorStatus readInt8(Adesk::Int8* v) override { return readInt(DwxDwgItem::kInt8, v); }
  Acad::ErrorStatus writeInt8(Adesk::Int8 v) override { return writeInt(DwxDwgItem::kInt8, v); }
  Acad::ErrorStatus readUInt8(Adesk::UInt8* v) override { return readInt(DwxDwgItem::kUInt8, v); }
  Acad::ErrorStatus writeUInt8(Adesk::UInt8 v) override { return writeInt(DwxDwgItem::kUInt8, v); }
  Acad::ErrorStatus readInt16(Adesk::Int16* v) override { return readInt(DwxDwgItem::kInt16, v); }
  Acad::ErrorStatus writeInt16(Adesk::Int16 v) override { return writeInt(DwxDwgItem::kInt16, v); }
  Acad::ErrorStatus readUInt16(Adesk::UInt16* v) override { return readInt(DwxDwgItem::kUInt16, v); }
  Acad::ErrorStatus writeUInt16(Adesk::UInt16 v) override { return writeInt(DwxDwgItem::kUInt16, v); }
  Acad::ErrorStatus readInt32(Adesk::Int32* v) override { return readInt(DwxDwgItem::kInt32, v); }
  Acad::ErrorStatus writeInt32(Adesk::Int32 v) override { return writeInt(DwxDwgItem::kInt32, v); }
  Acad::ErrorStatus readUInt32(Adesk::UInt32* v) override { return readInt(DwxDwgItem::kUInt32, v); }
  Acad::ErrorStatus writeUInt32(Adesk::UInt32 v) override { return writeInt(DwxDwgItem::kUInt32, v); }
  Acad::ErrorStatus readInt64(Adesk::Int64* v) override { return readInt(DwxDwgItem::kInt64, v); }
  Acad::ErrorStatus writeInt64(Adesk::Int64 v) override { return writeInt(DwxDwgItem::kInt64, v); }
  using AcDbDwgFiler::readInt32;
  using AcDbDwgFiler::readUInt32;
  using AcDbDwgFiler::writeString;

  Acad::ErrorStatus readDouble(double* v) override {
    if (const DwxDwgItem* it = take(DwxDwgItem::kReal); it && v)
      *v = it->real;
    return m_status;
  }
  Acad::ErrorStatus writeDouble(double v) override {
    add(DwxDwgItem::kReal).real = v;
    return m_status;
  }
  Acad::ErrorStatus readString(char** v) override {
    std::string s;
    if (readString(s) == Acad::eOk && v)
      *v = DbMallocText(s);
    return m_status;
  }
  Acad::ErrorStatus readString(std::string& v) override {
    if (const DwxDwgItem* it = take(DwxDwgItem::kText))
      v = it->text;
    return m_status;
  }
  Acad::ErrorStatus writeString(const char* v) override {
    add(DwxDwgItem::kText).text = v ? v : "";
    return m_status;
  }
  Acad::ErrorStatus readBytes(void* buf, Adesk::UInt32 n) override {
    const std::size_t at = m_pos;
    if (const DwxDwgItem* it = take(DwxDwgItem::kBytes)) {
      std::vector<unsigned char> bytes;
      if (!Unhex(it->text, bytes) || bytes.size() != n) {
        m_pos = at;
        m_status = Acad::eFilerError;
      } else if (buf && n) {
        std::memcpy(buf, bytes.data(), n);
      }
    }
    return m_status;
  }
  Acad::ErrorStatus writeBytes(const void* buf, Adesk::UInt32 n) override {
    add(DwxDwgItem::kBytes).text = Hex(static_cast<const unsigned char*>(buf), buf ? n : 0);
    return m_status;
  }
  Acad::ErrorStatus readAcDbHandle(AcDbHandle* v) override {
    const std::size_t at = m_pos;
    if (const DwxDwgItem* it = take(DwxDwgItem::kHandle)) {
      AcDbHandle h;
      if (!AcDbHandle::parse(it->text, h)) {
        m_pos = at;
        m_status = Acad::eFilerError;
      } else if (v) {
        *v = h;
      }
    }
    return m_status;
  }
  Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& v) override {
    add(DwxDwgItem::kHandle).text = v.ascii();
    return m_status;
  }
  Acad::ErrorStatus readObjectId(AcDbObjectId* v) override {
    if (const DwxDwgItem* it = take(DwxDwgItem::kId); it && v)
      *v = it->id;
    return m_status;
  }
  Acad::ErrorStatus writeObjectId(const AcDbObjectId& v) override {
    add(DwxDwgItem::kId).id = v;
    return m_status;
  }

  Acad::ErrorStatus seek(Adesk::Int64 offset, int method) override {
    const long long base = method == AcDb::kSeekFromStart ? 0 : method == AcDb::kSeekFromEnd
                                                                    ? static_cast<long long>(m_items.size())
                                                                    : static_cast<long long>(m_pos);
    const long long to = base + offset;
    if (to < 0 || to > static_cast<long long>(m_items.size()))
      return Acad::eInvalidInput;
    m_pos = static_cast<std::size_t>(to);
    return Acad::eOk;
  }
  Adesk::Int64 tell() const override { return static_cast<Adesk::Int64>(m_pos); }

private:
  DwxDwgItem& add(DwxDwgItem::Type type) {
    m_items.resize(m_pos);
    DwxDwgItem& it = m_items.emplace_back();
    it.type = type;
    m_pos = m_items.size();
    return it;
  }
  const DwxDwgItem* take(DwxDwgItem::Type type) {
    if (m_status != Acad::eOk)
      return nullptr;
    if (m_pos >= m_items.size()) {
      m_status = Acad::eEndOfFile;
      return nullptr;
    }
    if (m_items[m_pos].type != type) {
      m_status = Acad::eFilerError;
      return nullptr;
    }
    return &m_items[m_pos++];
  }
  template <class T> Acad::ErrorStatus readInt(DwxDwgItem::Type type, T* v) {
    if (const DwxDwgItem* it = take(type); it && v)
      *v = static_cast<T>(type == DwxDwgItem::kUInt32 ? static_cast<long long>(it->unsignedValue) : it->integer);
    return m_status;
  }
  Acad::ErrorStatus writeInt(DwxDwgItem::Type type, long long v) {
    DwxDwgItem& it = add(type);
    it.integer = v;
    it.unsignedValue = static_cast<unsigned long long>(v);
    return m_status;
  }

  AcDbDatabase* m_db;
  std::vector<DwxDwgItem> m_items;
  std::size_t m_pos = 0;
  Acad::ErrorStatus m_status = Acad::eOk;
};

// The range of each integer type.
void IntegerRange(DwxDwgItem::Type t, long long& lo, long long& hi) {
  switch (t) {
  case DwxDwgItem::kBool: lo = 0, hi = 1; break;
  case DwxDwgItem::kInt8: lo = -128, hi = 127; break;
  case DwxDwgItem::kUInt8: lo = 0, hi = 255; break;
  case DwxDwgItem::kInt16: lo = -32768, hi = 32767; break;
  case DwxDwgItem::kUInt16: lo = 0, hi = 65535; break;
  case DwxDwgItem::kInt32: lo = INT32_MIN, hi = INT32_MAX; break;
  case DwxDwgItem::kUInt32: lo = 0, hi = UINT32_MAX; break;
  default: lo = INT64_MIN, hi = INT64_MAX; break;
  }
}

} // namespace

bool DwxWriteDwgRecord(const AcDbObject* obj, TiXmlElement* objectElem,
                       const std::function<std::string(AcDbObjectId)>& idText, std::string& error) {
  ItemFiler filer(obj->database());
  const Acad::ErrorStatus es = obj->dwgOutFields(&filer);
  if (es != Acad::eOk) {
    error = StrFormat("binary record: writing failed: %s", Acad::acadErrorStatusText(es));
    return false;
  }
  TiXmlElement dwg("dwg");
  for (const DwxDwgItem& it : filer.items()) {
    TiXmlElement f("f");
    f.SetAttribute("t", kTypeNames[it.type]);
    switch (it.type) {
    case DwxDwgItem::kReal: f.SetAttribute("v", DwxFile::formatReal(it.real)); break;
    case DwxDwgItem::kText:
    case DwxDwgItem::kBytes:
    case DwxDwgItem::kHandle: f.SetAttribute("v", it.text); break;
    case DwxDwgItem::kId: f.SetAttribute("v", idText(it.id)); break;
    case DwxDwgItem::kUInt32: f.SetAttribute("v", std::to_string(it.unsignedValue & 0xFFFFFFFFull)); break;
    default: f.SetAttribute("v", std::to_string(it.integer)); break;
    }
    dwg.InsertEndChild(f);
  }
  objectElem->InsertEndChild(dwg);
  return true;
}

bool DwxParseDwgRecord(const TiXmlElement* dwg, const std::function<bool(const std::string&, AcDbObjectId&)>& resolve,
                       std::vector<DwxDwgItem>& items, std::string& error) {
  items.clear();
  int n = 0;
  for (const TiXmlElement* f = dwg->FirstChildElement(); f; f = f->NextSiblingElement(), ++n) {
    auto bad = [&](const char* what) {
      error = StrFormat("binary record item %d (line %d): %s", n, f->Row(), what);
      return false;
    };
    if (f->ValueStr() != "f")
      return bad("not an <f> item");
    const char* t = f->Attribute("t");
    const char* v = f->Attribute("v");
    if (t == nullptr || v == nullptr)
      return bad("an item needs a type and a value");
    DwxDwgItem it;
    int type = -1;
    for (int i = 0; i < static_cast<int>(std::size(kTypeNames)); ++i)
      if (std::strcmp(t, kTypeNames[i]) == 0)
        type = i;
    if (type < 0)
      return bad("unknown item type");
    it.type = static_cast<DwxDwgItem::Type>(type);
    const std::string value = v;
    switch (it.type) {
    case DwxDwgItem::kReal:
      if (!ParseDouble(value, it.real))
        return bad("the value is not a number");
      break;
    case DwxDwgItem::kText: it.text = value; break;
    case DwxDwgItem::kBytes: {
      std::vector<unsigned char> bytes;
      if (!Unhex(value, bytes))
        return bad("the value is not hexadecimal bytes");
      it.text = value;
      break;
    }
    case DwxDwgItem::kHandle: {
      AcDbHandle h;
      if (!AcDbHandle::parse(value, h))
        return bad("the value is not a handle");
      it.text = value;
      break;
    }
    case DwxDwgItem::kId:
      if (!resolve(value, it.id)) {
        error = StrFormat("binary record item %d (line %d): unknown handle reference %s", n, f->Row(), v);
        return false;
      }
      break;
    default: {
      long long lo = 0, hi = 0, x = 0;
      IntegerRange(it.type, lo, hi);
      if (!ParseInt64(value, x) || x < lo || x > hi)
        return bad("the value is not an integer of its type's range");
      it.integer = x;
      it.unsignedValue = static_cast<unsigned long long>(x);
      break;
    }
    }
    items.push_back(std::move(it));
  }
  return true;
}

Acad::ErrorStatus DwxReadDwgRecord(AcDbObject* obj, const std::vector<DwxDwgItem>& items, AcDbDatabase* db,
                                   std::string& error) {
  ItemFiler filer(items, db);
  Acad::ErrorStatus es = obj->dwgInFields(&filer);
  if (es == Acad::eMakeMeProxy)
    return es;
  if (es == Acad::eOk && filer.filerStatus() != Acad::eOk)
    es = filer.filerStatus();
  if (es != Acad::eOk) {
    error = StrFormat("binary record: %s at item %d", Acad::acadErrorStatusText(es), static_cast<int>(filer.position()));
    return es;
  }
  if (filer.position() != items.size()) {
    error = StrFormat("binary record: %d items left over", static_cast<int>(items.size() - filer.position()));
    return Acad::eBadDwgFile;
  }
  return Acad::eOk;
}

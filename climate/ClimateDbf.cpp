// ClimateDbf.cpp - a dBase table as the climate tables read and write it, over shapelib's DBF API.
#include "ClimateDbf.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <cerrno>
#include <cstring>
#include <shapefil.h>

namespace {

DBFHandle H(void* p) { return static_cast<DBFHandle>(p); }

std::string Cp936OrEmpty(std::string_view utf8) {
  std::string out;
  if (!Cp936FromUtf8(utf8, out))
    out.clear();
  return out;
}

} // namespace

CClimateDbf::~CClimateDbf() { Close(); }

std::unique_ptr<CClimateDbf> CClimateDbf::Open(std::string_view path, bool readOnly,
                                               std::string* error) {
  std::string full = ResolvePath(path);
  if (!FileExists(full)) {
    if (error)
      *error = full + ": no such file";
    return nullptr;
  }
  DBFHandle h = DBFOpen(full.c_str(), readOnly ? "rb" : "rb+");
  if (!h) {
    if (error)
      *error = full + ": not a readable dBase table" + (errno ? std::string(" (") + std::strerror(errno) + ")" : "");
    return nullptr;
  }
  std::unique_ptr<CClimateDbf> t(new CClimateDbf);
  t->m_handle = h;
  t->m_readOnly = readOnly;
  t->m_path = full;
  t->MoveFirst();
  return t;
}

std::unique_ptr<CClimateDbf> CClimateDbf::Create(std::string_view path, const std::vector<Field>& fields,
                                                 std::string* error) {
  std::string full = ResolvePath(path);
  // "LDID/77" marks the table as code page 936 for readers that look at the language driver byte.
  DBFHandle h = DBFCreateEx(full.c_str(), "LDID/77");
  if (!h) {
    if (error)
      *error = full + ": cannot create the table";
    return nullptr;
  }
  for (const Field& f : fields) {
    std::string name = Cp936OrEmpty(f.name);
    DBFFieldType type = f.type == 'N' ? (f.decimals > 0 ? FTDouble : FTInteger) : FTString;
    if (name.empty() || name.size() > 10 || DBFAddField(h, name.c_str(), type, f.width, f.decimals) < 0) {
      DBFClose(h);
      if (error)
        *error = full + ": cannot add the field \"" + f.name + "\"";
      return nullptr;
    }
  }
  std::unique_ptr<CClimateDbf> t(new CClimateDbf);
  t->m_handle = h;
  t->m_readOnly = false;
  t->m_path = full;
  t->m_row = 0;
  return t;
}

void CClimateDbf::Close() {
  if (m_handle) {
    DBFClose(H(m_handle));
    m_handle = nullptr;
  }
}

int CClimateDbf::RecordCount() const { return m_handle ? DBFGetRecordCount(H(m_handle)) : 0; }

void CClimateDbf::SkipDeleted() {
  int n = RecordCount();
  while (m_row < n && DBFIsRecordDeleted(H(m_handle), m_row))
    ++m_row;
}

void CClimateDbf::MoveFirst() {
  m_row = 0;
  SkipDeleted();
}

void CClimateDbf::MoveNext() {
  if (m_row < RecordCount())
    ++m_row;
  SkipDeleted();
}

void CClimateDbf::MoveLast() {
  int n = RecordCount();
  m_row = n - 1;
  while (m_row >= 0 && DBFIsRecordDeleted(H(m_handle), m_row))
    --m_row;
  if (m_row < 0)
    m_row = n; // no live row: at the end
}

bool CClimateDbf::IsEOF() const { return !m_handle || m_row >= RecordCount(); }

int CClimateDbf::FieldIndex(std::string_view name) const {
  if (!m_handle)
    return -1;
  std::string n = Cp936OrEmpty(name);
  return n.empty() ? -1 : DBFGetFieldIndex(H(m_handle), n.c_str());
}

bool CClimateDbf::HasField(std::string_view name) const { return FieldIndex(name) >= 0; }

std::string CClimateDbf::GetText(std::string_view name) const {
  int f = FieldIndex(name);
  if (f < 0 || IsEOF() || DBFIsAttributeNULL(H(m_handle), m_row, f))
    return {};
  const char* s = DBFReadStringAttribute(H(m_handle), m_row, f);
  return s ? Trim(Utf8FromCp936(s)) : std::string();
}

int CClimateDbf::GetInt(std::string_view name) const { return AtoiC(GetText(name)); }

double CClimateDbf::GetDouble(std::string_view name) const { return AtofC(GetText(name)); }

bool CClimateDbf::SetText(std::string_view name, std::string_view value) {
  int f = FieldIndex(name);
  if (f < 0 || IsEOF() || m_readOnly)
    return false;
  char type = DBFGetNativeFieldType(H(m_handle), f);
  if (type == 'N' || type == 'F') {
    std::string t = Trim(value);
    if (t.empty())
      return DBFWriteNULLAttribute(H(m_handle), m_row, f) != 0;
    return DBFWriteDoubleAttribute(H(m_handle), m_row, f, AtofC(t)) != 0;
  }
  std::string bytes;
  if (!Cp936FromUtf8(value, bytes))
    return false;
  int width = 0, decimals = 0;
  DBFGetFieldInfo(H(m_handle), f, nullptr, &width, &decimals);
  if (static_cast<int>(bytes.size()) > width) {
    // Cut on a character boundary rather than let the library split a double-byte character.
    Cp936FromUtf8(Cp936Truncate(value, static_cast<size_t>(width)), bytes);
  }
  return DBFWriteStringAttribute(H(m_handle), m_row, f, bytes.c_str()) != 0;
}

bool CClimateDbf::SetInt(std::string_view name, int value) {
  int f = FieldIndex(name);
  if (f < 0 || IsEOF() || m_readOnly)
    return false;
  char type = DBFGetNativeFieldType(H(m_handle), f);
  if (type == 'N' || type == 'F')
    return DBFWriteIntegerAttribute(H(m_handle), m_row, f, value) != 0;
  return SetText(name, std::to_string(value));
}

bool CClimateDbf::SetDouble(std::string_view name, double value) {
  int f = FieldIndex(name);
  if (f < 0 || IsEOF() || m_readOnly)
    return false;
  char type = DBFGetNativeFieldType(H(m_handle), f);
  if (type == 'N' || type == 'F')
    return DBFWriteDoubleAttribute(H(m_handle), m_row, f, value) != 0;
  // Shortest text that reads back as the same number.
  std::string text = FormatGeneral(value, 15);
  if (AtofC(text) != value)
    text = FormatGeneral(value, 17);
  return SetText(name, text);
}

bool CClimateDbf::SetNull(std::string_view name) {
  int f = FieldIndex(name);
  if (f < 0 || IsEOF() || m_readOnly)
    return false;
  return DBFWriteNULLAttribute(H(m_handle), m_row, f) != 0;
}

bool CClimateDbf::AppendBlank() {
  if (!m_handle || m_readOnly || DBFGetFieldCount(H(m_handle)) == 0)
    return false;
  int n = RecordCount();
  // Writing any field of the row one past the end appends a row whose other fields are blank.
  if (!DBFWriteNULLAttribute(H(m_handle), n, 0))
    return false;
  m_row = n;
  return true;
}

bool CClimateDbf::Delete() {
  if (IsEOF() || m_readOnly)
    return false;
  return DBFMarkRecordDeleted(H(m_handle), m_row, 1) != 0;
}

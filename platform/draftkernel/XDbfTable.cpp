// XDbfTable.cpp - dBase tables through the shapelib DBF library, working on an in-memory copy.
//
// The library reads and writes through I/O hooks; ours point it at the table's bytes in memory, so the
// file is read once and written back whole. The header is checked before the library sees it, so a
// truncated or damaged file is refused with a reason and never read past its end.
#include "draftkernel/XDbfTable.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <shapefil.h>

#include <cstdio>
#include <cstring>
#include <ctime>

struct MemDbfFile {
  std::string data;
  size_t pos = 0;
};

namespace {

// The DBF library's hooks carry no user data: the file being opened is handed over here.
thread_local MemDbfFile* t_opening = nullptr;
thread_local std::string t_libraryError;

constexpr size_t kMaxTableBytes = size_t(1) << 31; // dBase offsets are 32-bit

MemDbfFile* Mem(SAFile f) { return reinterpret_cast<MemDbfFile*>(f); }

SAFile HookOpen(const char* name, const char* access) {
  const std::string_view n(name);
  // Only the table itself exists; the library's look for a ".cpg" side file finds nothing.
  if (!t_opening || n.size() < 4 || !EqualsNoCase(n.substr(n.size() - 4), ".dbf"))
    return nullptr;
  if (std::strchr(access, 'w'))
    t_opening->data.clear();
  t_opening->pos = 0;
  return reinterpret_cast<SAFile>(t_opening);
}

SAOffset HookRead(void* p, SAOffset size, SAOffset count, SAFile f) {
  MemDbfFile* m = Mem(f);
  if (size == 0 || m->pos >= m->data.size())
    return 0;
  const size_t n = std::min<size_t>(count, (m->data.size() - m->pos) / size);
  std::memcpy(p, m->data.data() + m->pos, n * size);
  m->pos += n * size;
  return n;
}

SAOffset HookWrite(void* p, SAOffset size, SAOffset count, SAFile f) {
  MemDbfFile* m = Mem(f);
  if (size == 0 || count > kMaxTableBytes / size || m->pos > kMaxTableBytes - size * count)
    return 0;
  const size_t bytes = size * count;
  if (m->pos + bytes > m->data.size())
    m->data.resize(m->pos + bytes, '\0');
  std::memcpy(m->data.data() + m->pos, p, bytes);
  m->pos += bytes;
  return count;
}

SAOffset HookSeek(SAFile f, SAOffset offset, int whence) {
  MemDbfFile* m = Mem(f);
  const size_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->data.size() : 0;
  if (offset > kMaxTableBytes || base + offset > kMaxTableBytes)
    return static_cast<SAOffset>(-1);
  m->pos = base + offset;
  return 0;
}

SAOffset HookTell(SAFile f) { return Mem(f)->pos; }
int HookFlush(SAFile) { return 0; }
int HookClose(SAFile) { return 0; }
int HookRemove(const char*) { return 0; }
void HookError(const char* message) { t_libraryError = message ? message : "DBF library error"; }
double HookAtof(const char* text) { return AtofC(text); }

SAHooks MemoryHooks() {
  SAHooks h;
  h.FOpen = HookOpen;
  h.FRead = HookRead;
  h.FWrite = HookWrite;
  h.FSeek = HookSeek;
  h.FTell = HookTell;
  h.FFlush = HookFlush;
  h.FClose = HookClose;
  h.Remove = HookRemove;
  h.Error = HookError;
  h.Atof = HookAtof;
  return h;
}

unsigned Le16(const std::string& b, size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}
unsigned long Le32(const std::string& b, size_t at) {
  return Le16(b, at) | static_cast<unsigned long>(Le16(b, at + 2)) << 16;
}

// The tables this reader vouches for: dBase III, without (0x03) or with (0x83) a memo file; the
// memo file itself is never read (no memo column is accepted). Other values of the first byte are
// other formats (FoxPro, dBase IV/7 with their own header extensions) or damage.
bool IsDbase3Version(unsigned char version) { return version == 0x03 || version == 0x83; }

// The column types of dBase III that the columns read and write: character, numeric, float, date,
// logical.
bool IsKnownFieldType(char type) { return type == 'C' || type == 'N' || type == 'F' || type == 'D' || type == 'L'; }

// Checks what the DBF library trusts: the format, header and field sizes, the column types, and
// that every row is in the file.
bool CheckHeader(const std::string& b, std::string& why) {
  if (b.size() < 32) {
    why = StrFormat("不是dBase表（只有%d字节）", static_cast<int>(b.size()));
    return false;
  }
  if (!IsDbase3Version(static_cast<unsigned char>(b[0]))) {
    why = StrFormat("不是dBase III表（版本字节0x%02X）", static_cast<unsigned>(static_cast<unsigned char>(b[0])));
    return false;
  }
  const unsigned long rows = Le32(b, 4);
  const unsigned headerLength = Le16(b, 8);
  const unsigned rowLength = Le16(b, 10);
  if (headerLength >= 33 && headerLength > b.size()) {
    why = StrFormat("文件不完整（表头%u字节，文件只有%d字节）", headerLength, static_cast<int>(b.size()));
    return false;
  }
  if (headerLength < 33 || rowLength < 2) {
    why = StrFormat("表头损坏（表头%u字节，每行%u字节）", headerLength, rowLength);
    return false;
  }
  const size_t descriptors = (headerLength - 32) / 32;
  unsigned long width = 1; // the deleted mark
  int fields = 0;
  for (size_t i = 0; i < descriptors; ++i) {
    const size_t at = 32 + i * 32;
    if (static_cast<unsigned char>(b[at]) == 0x0D)
      break;
    if (!IsKnownFieldType(b[at + 11])) {
      const unsigned char type = static_cast<unsigned char>(b[at + 11]);
      why = type >= 0x20 && type < 0x7F ? StrFormat("表头损坏（第%d个字段的类型'%c'未知）", fields + 1, type)
                                        : StrFormat("表头损坏（第%d个字段的类型0x%02X未知）", fields + 1,
                                                    static_cast<unsigned>(type));
      return false;
    }
    unsigned w = static_cast<unsigned char>(b[at + 16]);
    if (b[at + 11] == 'C') // character columns wider than 255 keep the high byte in the decimals
      w |= static_cast<unsigned>(static_cast<unsigned char>(b[at + 17])) << 8;
    if (w == 0) {
      why = StrFormat("表头损坏（第%d个字段没有宽度）", fields + 1);
      return false;
    }
    width += w;
    ++fields;
  }
  if (fields == 0 || width > rowLength) {
    why = fields == 0 ? std::string("表头损坏（没有字段）")
                      : StrFormat("表头损坏（字段共%lu字节，每行只有%u字节）", width, rowLength);
    return false;
  }
  const unsigned long long need = headerLength + static_cast<unsigned long long>(rows) * rowLength;
  if (need > b.size()) {
    why = StrFormat("文件不完整（%lu行、每行%u字节，需要%llu字节，文件只有%llu字节）", rows, rowLength, need,
                    static_cast<unsigned long long>(b.size()));
    return false;
  }
  return true;
}

DBFHandle H(void* handle) { return static_cast<DBFHandle>(handle); }

} // namespace

XDbfTable::XDbfTable(CodeBase* owner, std::string path, bool readOnly)
    : m_owner(owner), m_path(std::move(path)), m_resolved(ResolvePath(m_path)), m_readOnly(readOnly),
      m_file(std::make_unique<MemDbfFile>()) {}

XDbfTable::~XDbfTable() {
  if (m_handle)
    Flush(true);
}

bool XDbfTable::OpenBytes(std::string bytes) {
  std::string why;
  if (!CheckHeader(bytes, why)) {
    m_error = m_path + "：" + why;
    return false;
  }
  m_file->data = std::move(bytes);
  SAHooks hooks = MemoryHooks();
  t_opening = m_file.get();
  t_libraryError.clear();
  m_handle = DBFOpenLL("table.dbf", m_readOnly ? "rb" : "rb+", &hooks);
  t_opening = nullptr;
  if (!m_handle) {
    m_error = m_path + "：" + (t_libraryError.empty() ? std::string("不是dBase表") : t_libraryError);
    return false;
  }
  const int n = DBFGetFieldCount(H(m_handle));
  for (int i = 0; i < n; ++i) {
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    int width = 0, decimals = 0;
    DBFGetFieldInfo(H(m_handle), i, name, &width, &decimals);
    FieldInfo info{Utf8FromCp936(name), DBFGetNativeFieldType(H(m_handle), i), width, decimals};
    const int offset = H(m_handle)->panFieldOffset[i];
    if (width < 1 || offset < 1 || offset + width > H(m_handle)->nRecordLength) {
      m_error = StrFormat("%s：表头损坏（第%d个字段超出了行）", m_path, i + 1);
      return false;
    }
    m_offsets.push_back(offset);
    m_fields.push_back(std::make_unique<XFieldContent>(this, i, std::move(info)));
  }
  MoveFirst(1);
  return true;
}

bool XDbfTable::CreateNew(const std::vector<FieldInfo>& fields) {
  SAHooks hooks = MemoryHooks();
  t_opening = m_file.get();
  t_libraryError.clear();
  // Language driver 0x4D (77): code page 936.
  m_handle = DBFCreateLL("table.dbf", "LDID/77", &hooks);
  t_opening = nullptr;
  if (!m_handle) {
    m_error = m_path + "：" + t_libraryError;
    return false;
  }
  for (const FieldInfo& f : fields) {
    std::string name;
    Cp936FromUtf8(f.name, name);
    if (DBFAddNativeFieldType(H(m_handle), name.c_str(), f.type, f.width, f.decimals) < 0) {
      m_error = m_path + "：字段" + f.name + "：" + t_libraryError;
      return false;
    }
    const int i = static_cast<int>(m_fields.size());
    m_offsets.push_back(H(m_handle)->panFieldOffset[i]);
    m_fields.push_back(std::make_unique<XFieldContent>(this, i, f));
  }
  m_row = 0;
  m_modified = true;
  return Flush(false);
}

int XDbfTable::GetRecordCount() const { return m_handle ? DBFGetRecordCount(H(m_handle)) : 0; }

bool XDbfTable::IsEOF() const { return m_row < 0 || m_row >= GetRecordCount(); }

bool XDbfTable::LoadRow() {
  m_record.clear();
  if (IsEOF())
    return false;
  const char* tuple = DBFReadTuple(H(m_handle), m_row);
  if (!tuple) {
    m_error = StrFormat("%s：第%d行读不出来", m_path, m_row + 1);
    m_row = GetRecordCount();
    return false;
  }
  m_record.assign(tuple, static_cast<size_t>(H(m_handle)->nRecordLength));
  return true;
}

bool XDbfTable::Skip(int step, int skipDeleted) {
  const int count = GetRecordCount();
  while (m_row >= 0 && m_row < count) {
    if (!LoadRow())
      return false;
    if (!skipDeleted || m_record[0] != '*')
      return true;
    m_row += step;
  }
  m_row = count; // the end, also when walking backwards
  m_record.clear();
  return false;
}

bool XDbfTable::MoveFirst(int skipDeleted) {
  m_appending = false;
  m_row = 0;
  return Skip(1, skipDeleted);
}

bool XDbfTable::MoveNext(int skipDeleted) {
  m_appending = false;
  if (IsEOF())
    return false;
  ++m_row;
  return Skip(1, skipDeleted);
}

bool XDbfTable::MoveLast(int skipDeleted) {
  m_appending = false;
  m_row = GetRecordCount() - 1;
  return Skip(-1, skipDeleted);
}

bool XDbfTable::MoveTo(int row) {
  m_appending = false;
  m_row = row < 0 ? GetRecordCount() : row;
  return LoadRow();
}

bool XDbfTable::IsDeleted() const { return !m_record.empty() && m_record[0] == '*'; }

bool XDbfTable::Writable() {
  if (m_readOnly) {
    m_error = m_path + "：以只读方式打开";
    return false;
  }
  if (IsEOF()) {
    m_error = m_path + "：没有当前行";
    return false;
  }
  return true;
}

bool XDbfTable::Delete() {
  if (!Writable() || !DBFMarkRecordDeleted(H(m_handle), m_row, 1))
    return false;
  m_modified = true;
  return LoadRow();
}

bool XDbfTable::Recall() {
  if (!Writable() || !DBFMarkRecordDeleted(H(m_handle), m_row, 0))
    return false;
  m_modified = true;
  return LoadRow();
}

bool XDbfTable::AppendBegin() {
  if (m_readOnly) {
    m_error = m_path + "：以只读方式打开";
    return false;
  }
  const int row = GetRecordCount();
  std::string blank(static_cast<size_t>(H(m_handle)->nRecordLength), ' ');
  if (!DBFWriteTuple(H(m_handle), row, blank.data())) {
    m_error = m_path + "：无法添加一行";
    return false;
  }
  m_modified = true;
  m_row = row;
  m_appending = true;
  return LoadRow();
}

bool XDbfTable::AppendEnd() {
  if (m_appending) {
    m_appending = false;
    return true;
  }
  const bool added = AppendBegin();
  m_appending = false;
  return added;
}

XFieldContent* XDbfTable::GetFieldContent(std::string_view name) {
  for (auto& f : m_fields)
    if (EqualsNoCase(f->GetName(), name))
      return f.get();
  return nullptr;
}

XFieldContent* XDbfTable::GetFieldContent(int index) {
  return index >= 0 && index < GetFieldNum() ? m_fields[static_cast<size_t>(index)].get() : nullptr;
}

std::string XDbfTable::FieldBytes(int index) const {
  if (m_record.empty())
    return {};
  const FieldInfo& info = m_fields[static_cast<size_t>(index)]->GetInfo();
  return m_record.substr(static_cast<size_t>(m_offsets[static_cast<size_t>(index)]), static_cast<size_t>(info.width));
}

bool XDbfTable::WriteField(int index, const std::string& bytes) {
  if (!Writable())
    return false;
  std::string record = m_record;
  record.replace(static_cast<size_t>(m_offsets[static_cast<size_t>(index)]), bytes.size(), bytes);
  if (!DBFWriteTuple(H(m_handle), m_row, record.data())) {
    m_error = StrFormat("%s：第%d行无法写入", m_path, m_row + 1);
    return false;
  }
  m_modified = true;
  m_record = std::move(record);
  return true;
}

bool XDbfTable::Flush(bool close) {
  if (!m_handle)
    return true;
  if (m_modified) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    DBFSetLastModifiedDate(H(m_handle), utc.tm_year, utc.tm_mon + 1, utc.tm_mday);
  }
  bool ok = true;
  if (close) {
    DBFClose(H(m_handle));
    m_handle = nullptr;
  } else {
    DBFUpdateHeader(H(m_handle));
  }
  if (m_modified && !m_readOnly) {
    std::string error;
    ok = WriteFileAtomic(m_resolved, m_file->data, &error);
    if (ok)
      m_modified = false;
    else
      m_error = error;
  }
  return ok;
}

bool XDbfTable::Close() {
  const bool ok = Flush(true);
  m_owner->Release(this); // deletes this table
  return ok;
}

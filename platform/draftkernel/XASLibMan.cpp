// XASLibMan.cpp - library files of named items: reading and checking the index, taking items out,
// rewriting the file whole on every change.
#include "draftkernel/XASLibMan.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcutResbuf.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

// Header: magic, format version, item count, title field (docs/aslib-format.md).
constexpr char kMagic[8] = {'X', 'A', 'S', 'L', 'I', 'B', '\x1A', '\0'};
constexpr std::int32_t kFormatVersion = 1;
constexpr int kTitleOffset = 16;
constexpr int kTitleField = 48;
constexpr int kHeaderSize = kTitleOffset + kTitleField; // 64
// An index entry holds at least the name length, one name byte, the offset and the length.
constexpr int kMinEntrySize = 4 + 1 + 8 + 8;
// Items are copied between files in pieces of this size.
constexpr std::size_t kCopyChunk = 1 << 16;

void PutInt32(std::string& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

void PutInt64(std::string& out, std::int64_t v) {
  const auto u = static_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i)
    out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

std::int32_t GetInt32(const char* p) {
  std::uint32_t u = 0;
  for (int i = 3; i >= 0; --i)
    u = (u << 8) | static_cast<unsigned char>(p[i]);
  return static_cast<std::int32_t>(u);
}

std::int64_t GetInt64(const char* p) {
  std::uint64_t u = 0;
  for (int i = 7; i >= 0; --i)
    u = (u << 8) | static_cast<unsigned char>(p[i]);
  return static_cast<std::int64_t>(u);
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i]))
      return false;
  return true;
}

} // namespace

XASLibMan::XASLibMan(std::string_view path, std::string_view ext, std::string_view title, int mode)
    : m_path(ResolvePath(path)), m_ext(ext), m_title(title), m_mode(mode) {
  if (!Open()) {
    m_state = std::ios_base::failbit;
    m_items.clear();
  }
}

XASLibMan::~XASLibMan() = default;

int XASLibMan::Fail(const std::string& reason) {
  m_error = m_path + "：" + reason;
  return 0;
}

bool XASLibMan::Open() {
  m_items.clear();
  m_error.clear();
  if (m_path.empty() || (m_mode & kModeIn) == 0) {
    Fail("没有库文件或不能读");
    return false;
  }
  if (m_title.empty() || m_title.size() > static_cast<size_t>(kMaxTitleBytes) ||
      m_title.find('\0') != std::string::npos) {
    Fail("库的标题为空或过长");
    return false;
  }
  std::ifstream in(m_path, std::ios::binary);
  if (!in) {
    // A library opened for writing may not exist yet: it is written at its first change.
    if ((m_mode & kModeOut) != 0 && !FileExists(m_path) && !DirExists(m_path))
      return true;
    Fail("无法打开库文件");
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::int64_t size = static_cast<std::int64_t>(in.tellg());
  in.seekg(0, std::ios::beg);
  if (size < kHeaderSize) {
    Fail("不是库文件（太短）");
    return false;
  }
  return ReadIndex(in, size);
}

bool XASLibMan::ReadIndex(std::istream& in, std::int64_t fileSize) {
  // Everything is read at the position `pos` and checked against the file's size first, so a
  // damaged count or length never makes the reader allocate or read past the end.
  std::int64_t pos = 0;
  const auto take = [&](std::int64_t n, char* out) {
    if (n < 0 || n > fileSize - pos || !in.read(out, n) || in.gcount() != n)
      return false;
    pos += n;
    return true;
  };
  char head[kHeaderSize];
  if (!take(kHeaderSize, head) || std::memcmp(head, kMagic, sizeof kMagic) != 0) {
    Fail("不是库文件");
    return false;
  }
  if (GetInt32(head + 8) != kFormatVersion) {
    Fail("库文件的格式版本未知");
    return false;
  }
  const std::string title(head + kTitleOffset, strnlen(head + kTitleOffset, kTitleField));
  if (title != m_title) {
    Fail("这是“" + title + "”库，不是“" + m_title + "”库");
    return false;
  }
  const std::int32_t count = GetInt32(head + 12);
  if (count < 0 || count > kMaxItems || static_cast<std::int64_t>(count) * kMinEntrySize > fileSize - kHeaderSize) {
    Fail("库文件损坏（条目数）");
    return false;
  }
  std::vector<Item> items;
  items.reserve(static_cast<size_t>(count));
  char field[16];
  for (std::int32_t i = 0; i < count; ++i) {
    if (!take(4, field)) {
      Fail("库文件损坏（索引超出文件末尾）");
      return false;
    }
    const std::int32_t nameLength = GetInt32(field);
    Item item;
    if (nameLength < 1 || nameLength > kMaxNameBytes) {
      Fail("库文件损坏（条目名）");
      return false;
    }
    item.name.resize(static_cast<size_t>(nameLength));
    if (!take(nameLength, item.name.data()) || !take(16, field)) {
      Fail("库文件损坏（索引超出文件末尾）");
      return false;
    }
    if (item.name.find('\0') != std::string::npos) {
      Fail("库文件损坏（条目名）");
      return false;
    }
    item.offset = GetInt64(field);
    item.length = GetInt64(field + 8);
    items.push_back(std::move(item));
  }
  // Every item lies after the index and inside the file.
  for (const Item& item : items) {
    if (item.offset < pos || item.length < 0 || item.offset > fileSize || item.length > fileSize - item.offset) {
      Fail("库文件损坏（条目“" + item.name + "”超出文件）");
      return false;
    }
  }
  m_items = std::move(items);
  return true;
}

int XASLibMan::GetAll(std::vector<std::string>& names) const {
  names.clear();
  for (const Item& item : m_items)
    names.push_back(item.name);
  return static_cast<int>(names.size());
}

std::string XASLibMan::GetName(int index) const {
  return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)].name : std::string();
}

int XASLibMan::FindIndex(std::string_view name) const {
  for (size_t i = 0; i < m_items.size(); ++i)
    if (SameName(m_items[i].name, name))
      return static_cast<int>(i);
  return -1;
}

bool XASLibMan::ReadItem(int index, std::string& bytes) {
  if (fail() || index < 0 || index >= GetCount()) {
    Fail("没有第" + std::to_string(index) + "个条目");
    return false;
  }
  const Item& item = m_items[static_cast<size_t>(index)];
  std::ifstream in(m_path, std::ios::binary);
  std::string data(static_cast<size_t>(item.length), '\0');
  if (in)
    in.seekg(item.offset);
  if (!in || !in.read(data.data(), item.length) || in.gcount() != item.length) {
    Fail("条目“" + item.name + "”读不出来");
    return false;
  }
  bytes.swap(data);
  return true;
}

int XASLibMan::Copy(int index, std::string_view path) {
  std::string bytes, error;
  if (!ReadItem(index, bytes))
    return 0;
  if (!WriteFileAtomic(ResolvePath(path), bytes, &error)) {
    m_error = error;
    return 0;
  }
  return 1;
}

bool XASLibMan::QuickCopyPlace(std::string_view name, std::string& folder, std::string& item) const {
  // An absolute name chooses the folder; any other name is the item's name alone and goes into the
  // drawing's folder. Neither may climb out of its folder.
  const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
  if (absolute) {
    const size_t slash = name.find_last_of("/\\");
    folder = std::string(name.substr(0, slash + 1));
    item = std::string(name.substr(slash + 1));
    const std::string wrapped = "/" + folder + "/";
    for (const char* up : {"/../", "\\..\\", "/..\\", "\\../"})
      if (wrapped.find(up) != std::string::npos)
        return false;
  } else {
    item = std::string(name);
    folder = CurrentDrawingFolder();
  }
  if (!IsSafeItemName(item) || folder.empty())
    return false;
  if (folder.back() != '/' && folder.back() != '\\')
    folder += '/';
  return true;
}

int XASLibMan::QuickCopy(std::string_view name) {
  std::string folder, item;
  if (!QuickCopyPlace(name, folder, item))
    return Fail("“" + std::string(name) + "”没有文件夹或名称不安全");
  const int index = FindIndex(item);
  if (index < 0)
    return Fail("没有条目“" + item + "”");
  return Copy(index, folder + item + m_ext);
}

bool XASLibMan::Writable() {
  if (fail()) {
    Fail("库没有打开");
    return false;
  }
  if ((m_mode & kModeOut) == 0) {
    Fail("库以只读方式打开");
    return false;
  }
  return true;
}

int XASLibMan::Append(std::string_view path, std::string_view name) {
  if (!Writable())
    return 0;
  const std::string itemName = name.empty() ? BaseName(path) : std::string(name);
  if (!IsSafeItemName(itemName))
    return Fail("条目名“" + itemName + "”不安全");
  std::string bytes, error;
  if (!ReadFileBytes(ResolvePath(path), bytes, &error)) {
    m_error = error;
    return 0;
  }
  std::vector<Piece> pieces;
  bool replaced = false;
  for (const Item& item : m_items) {
    if (!replaced && SameName(item.name, itemName)) {
      pieces.push_back({itemName, nullptr, &bytes});
      replaced = true;
    } else {
      pieces.push_back({item.name, &item, nullptr});
    }
  }
  if (!replaced) {
    if (GetCount() >= kMaxItems)
      return Fail("库已满");
    pieces.push_back({itemName, nullptr, &bytes});
  }
  return Rewrite(pieces) ? 1 : 0;
}

int XASLibMan::Delete(int index) {
  if (!Writable())
    return 0;
  if (index < 0 || index >= GetCount())
    return Fail("没有第" + std::to_string(index) + "个条目");
  std::vector<Piece> pieces;
  for (size_t i = 0; i < m_items.size(); ++i)
    if (static_cast<int>(i) != index)
      pieces.push_back({m_items[i].name, &m_items[i], nullptr});
  return Rewrite(pieces) ? 1 : 0;
}

int XASLibMan::Move(int index, std::string_view path) {
  if (!Writable())
    return 0;
  return Copy(index, path) && Delete(index) ? 1 : 0;
}

bool XASLibMan::Rewrite(const std::vector<Piece>& pieces) {
  std::string head(kMagic, sizeof kMagic);
  PutInt32(head, kFormatVersion);
  PutInt32(head, static_cast<std::int32_t>(pieces.size()));
  std::string title = m_title;
  title.resize(kTitleField, '\0');
  head += title;
  std::int64_t offset = kHeaderSize;
  for (const Piece& piece : pieces)
    offset += 4 + static_cast<std::int64_t>(piece.name.size()) + 16;
  for (const Piece& piece : pieces) {
    const std::int64_t length = piece.old ? piece.old->length : static_cast<std::int64_t>(piece.bytes->size());
    PutInt32(head, static_cast<std::int32_t>(piece.name.size()));
    head += piece.name;
    PutInt64(head, offset);
    PutInt64(head, length);
    offset += length;
  }

  AtomicFileWriter out(m_path);
  std::string why; // a reading failure; the writer keeps its own
  bool ok = out.Write(head);
  std::ifstream in;
  std::string chunk;
  for (const Piece& piece : pieces) {
    if (!ok)
      break;
    if (piece.bytes) {
      ok = out.Write(*piece.bytes);
      continue;
    }
    if (!in.is_open())
      in.open(m_path, std::ios::binary);
    in.clear();
    in.seekg(piece.old->offset);
    for (std::int64_t left = piece.old->length; ok && left > 0;) {
      chunk.resize(static_cast<size_t>(std::min<std::int64_t>(left, kCopyChunk)));
      in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      if (in.gcount() != static_cast<std::streamsize>(chunk.size())) {
        why = "条目“" + piece.name + "”读不出来";
        ok = false;
      } else {
        ok = out.Write(chunk);
      }
      left -= static_cast<std::int64_t>(chunk.size());
    }
  }
  if (ok)
    ok = out.Commit();
  if (!ok) {
    if (!why.empty())
      Fail(why);
    else
      m_error = out.GetError();
    return false;
  }
  // Read the new index back; the file was just written by these rules, so this only fails when the
  // file was changed under us.
  if (!Open()) {
    m_state = std::ios_base::failbit;
    return false;
  }
  return true;
}

bool XASLibMan::IsSafeItemName(std::string_view name) {
  if (name.empty() || name.size() > static_cast<size_t>(kMaxNameBytes) || name == "." ||
      name.find("..") != std::string_view::npos)
    return false;
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':')
      return false;
  }
  return true;
}

std::string XASLibMan::BaseName(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string_view::npos && dot > 0)
    name = name.substr(0, dot);
  return std::string(name);
}

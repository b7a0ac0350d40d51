// XASLibMan.h - the library file manager: one file that holds many named items, each the content
// of one ordinary file.
//
// A library file carries a title that names its kind ("Ostreva Space Library 1.0"), an index of
// item names with their places, and the items' bytes; the layout is in docs/aslib-format.md. The
// manager opens a library with a stream open mode and keeps the stream's state: failbit set means
// the library did not open (missing file for reading, another title, a damaged file). Every change
// writes the whole file anew beside the old one and renames it into place, so a failed change
// leaves the library as it was. Results are the manager's integers: nonzero for success.
//
// Item names are compared without regard to ASCII case. A name that could leave a folder when it
// becomes a file name (empty, a path separator, a drive colon, "..", control characters) is never
// stored; one met in a foreign file is listed but IsSafeItemName tells callers to refuse it.
#pragma once

#include <cstdint>
#include <ios>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class XASLibMan {
public:
  // Open-mode bits as the original platform's streams numbered them.
  static constexpr int kModeIn = 0x01;
  static constexpr int kModeOut = 0x02;
  static constexpr int kModeBinary = 0x20;
  // Read, binary: list and take items out; the file must exist.
  static constexpr int kOpenRead = kModeIn | kModeBinary; // 33
  // Read, write, binary: also add and remove items; a missing file is a new, empty library that is
  // written at its first change.
  static constexpr int kOpenReadWrite = kModeIn | kModeOut | kModeBinary; // 35

  // Limits of the layout (docs/aslib-format.md).
  static constexpr int kMaxTitleBytes = 47;
  static constexpr int kMaxNameBytes = 255;
  static constexpr int kMaxItems = 1000000;

  // Opens the library at `path` (Windows-style paths resolved under the installation root). `ext`
  // is the extension the manager gives the files of QuickCopy (".MAP"); `title` the library's kind.
  XASLibMan(std::string_view path, std::string_view ext, std::string_view title, int mode);
  virtual ~XASLibMan();
  XASLibMan(const XASLibMan&) = delete;
  XASLibMan& operator=(const XASLibMan&) = delete;

  // The stream state of the library: goodbit when it opened, failbit when it did not.
  std::ios_base::iostate rdstate() const { return m_state; }
  bool good() const { return m_state == std::ios_base::goodbit; }
  bool fail() const { return (m_state & (std::ios_base::failbit | std::ios_base::badbit)) != 0; }
  bool bad() const { return (m_state & std::ios_base::badbit) != 0; }
  // Why the library did not open or the last operation failed, "<path>：<reason>"; empty otherwise.
  const std::string& GetError() const { return m_error; }

  const std::string& GetPath() const { return m_path; }
  const std::string& GetTitle() const { return m_title; }
  const std::string& GetExt() const { return m_ext; }
  int GetOpenMode() const { return m_mode; }

  int GetCount() const { return static_cast<int>(m_items.size()); }
  // The item names in library order; the count.
  int GetAll(std::vector<std::string>& names) const;
  // The name of item `index`; empty outside the library.
  std::string GetName(int index) const;
  // The index of the first item of that name (ASCII case ignored), or -1.
  int FindIndex(std::string_view name) const;
  bool IsExist(std::string_view name) const { return FindIndex(name) >= 0; }
  // The bytes of item `index`; false outside the library or when the file cannot be read.
  bool ReadItem(int index, std::string& bytes);

  // Writes item `index` into the file `path` (whole or not at all).
  virtual int Copy(int index, std::string_view path);
  // Writes the named item into a file named after it with the manager's extension: in the folder of
  // `name` when it is an absolute path, else in the folder of the current drawing (DWGPREFIX).
  // 1 when written; 0 for a missing item, no folder, a name that would leave its folder (a relative
  // name holding a separator, ".." anywhere) or a failed write.
  virtual int QuickCopy(std::string_view name);
  // Adds the bytes of the file `path` as an item named `name` (empty: the file's name without folder
  // and extension). An item of that name already held is replaced in place. 0 for an unsafe name, an
  // unreadable file, a library opened for reading or a failed write.
  virtual int Append(std::string_view path, std::string_view name = {});
  // Copy, then removes the item; 0, the item kept, when either step fails.
  virtual int Move(int index, std::string_view path);
  // Removes item `index`; 0 outside the library, for a library opened for reading or a failed write.
  int Delete(int index);

  // True for a name that can be stored and used as a file name inside a chosen folder.
  static bool IsSafeItemName(std::string_view name);
  // The file name of a path without folder and extension ("a\b\卧室.sp" gives "卧室").
  static std::string BaseName(std::string_view path);

protected:
  // Where QuickCopy puts the named item: the folder (ending with a separator) and the item's name.
  // False when there is no folder to put it in or the name is unsafe.
  bool QuickCopyPlace(std::string_view name, std::string& folder, std::string& item) const;

private:
  struct Item {
    std::string name;
    std::int64_t offset = 0;
    std::int64_t length = 0;
  };
  // One item of a rewritten file: its name and either its place in the current file or new bytes.
  struct Piece {
    std::string name;
    const Item* old = nullptr;
    const std::string* bytes = nullptr;
  };

  bool Open();
  bool ReadIndex(std::istream& in, std::int64_t fileSize);
  bool Rewrite(const std::vector<Piece>& pieces);
  bool Writable();
  int Fail(const std::string& reason);

  std::string m_path;
  std::string m_ext;
  std::string m_title;
  int m_mode;
  std::ios_base::iostate m_state = std::ios_base::goodbit;
  std::string m_error;
  std::vector<Item> m_items;
};

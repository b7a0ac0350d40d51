// CodeBase.h - the connection that opens and creates dBase tables (XDbfTable).
//
// Tables are dBase III files with texts and field names in code page 936. A table is read into
// memory when it is opened; one opened for writing is written back whole when it is closed (and only
// when something changed), so a failed or interrupted session never leaves a half-written file. A
// missing, truncated or damaged table does not open: Open answers null and GetError names the file
// and what is wrong with it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class XDbfTable;

// One column of a table to create: name (at most 10 bytes in code page 936), dBase type ('C' text,
// 'N' or 'F' number, 'L' logical, 'D' date "YYYYMMDD"), width in bytes and decimals (numbers only).
struct FieldInfo {
  std::string name;
  char type = 'C';
  int width = 10;
  int decimals = 0;
};

class CodeBase {
public:
  CodeBase();
  // Closes every table still open (writing back those that changed).
  ~CodeBase();
  CodeBase(const CodeBase&) = delete;
  CodeBase& operator=(const CodeBase&) = delete;

  // The open-mode switch: tables opened while it is set are read-only. Off by default.
  void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
  bool IsReadOnly() const { return m_readOnly; }

  // Opens a table (Windows-style paths resolved under the installation root), positioned on its
  // first row that is not marked deleted. The table belongs to this connection until its Close.
  // A file that cannot be written (or whose folder cannot) opens read-only whatever the switch says.
  XDbfTable* Open(std::string_view path);
  // Creates a table with no rows and the given columns, writes it, and returns it open for writing.
  // Refuses (null) when the file exists - an existing table is never replaced - and for a column
  // list dBase cannot hold (bad name, type, width or decimals, duplicate names).
  XDbfTable* Create(std::string_view path, const std::vector<FieldInfo>& fields);

  // Why the last Open or Create failed: "<path>：<reason>".
  const std::string& GetError() const { return m_error; }

private:
  friend class XDbfTable;
  void Release(XDbfTable* table);

  bool m_readOnly = false;
  std::string m_error;
  std::vector<std::unique_ptr<XDbfTable>> m_tables;
};

// XDbfTable.h - an open dBase table: a current row, moves, deleted marks, appends and columns.
//
// Rows are numbered from 0. The moves take a flag: 1 passes over rows marked deleted, 0 visits every
// row. After the last row (or in a table without rows) the table is at its end (IsEOF). Delete only
// marks the row; the row stays in the file and is passed over by the moves with flag 1.
#pragma once

#include "draftkernel/CodeBase.h"
#include "draftkernel/XFieldContent.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct MemDbfFile;

class XDbfTable {
public:
  ~XDbfTable();
  XDbfTable(const XDbfTable&) = delete;
  XDbfTable& operator=(const XDbfTable&) = delete;

  bool MoveFirst(int skipDeleted = 1);
  bool MoveNext(int skipDeleted = 1);
  bool MoveLast(int skipDeleted = 1);
  // Moves to a row by number (0-based); false, at the end, for a number out of range.
  bool MoveTo(int row);
  bool IsEOF() const;
  // The current row's number, or -1 at the end.
  int GetRecordNo() const { return IsEOF() ? -1 : m_row; }
  // Every row, those marked deleted included.
  int GetRecordCount() const;

  bool IsDeleted() const;
  // Marks the current row deleted (false at the end or read-only).
  bool Delete();
  // Clears the deleted mark of the current row.
  bool Recall();

  // Adds a blank row at the end and moves to it; AppendEnd after AppendBegin ends that append, and
  // without one adds and moves to a blank row itself. False when read-only.
  bool AppendBegin();
  bool AppendEnd();

  int GetFieldNum() const { return static_cast<int>(m_fields.size()); }
  // The column of that name (compared without regard to ASCII case), or null.
  XFieldContent* GetFieldContent(std::string_view name);
  XFieldContent* GetFieldContent(int index);

  // Writes the table back when it was opened for writing and changed, and closes it. The table
  // object belongs to its connection and is gone after this call. False when writing failed; the
  // file on disk is then as it was before.
  bool Close();

  const std::string& GetPath() const { return m_path; }
  bool IsReadOnly() const { return m_readOnly; }
  const std::string& GetError() const { return m_error; }

private:
  friend class CodeBase;
  friend class XFieldContent;
  XDbfTable(CodeBase* owner, std::string path, bool readOnly);

  bool OpenBytes(std::string bytes);
  bool CreateNew(const std::vector<FieldInfo>& fields);
  bool LoadRow();
  bool Skip(int step, int skipDeleted);
  std::string FieldBytes(int index) const;
  bool WriteField(int index, const std::string& bytes);
  bool Writable();
  bool Flush(bool close);

  CodeBase* m_owner;
  std::string m_path;     // as given, for messages
  std::string m_resolved; // on disk
  bool m_readOnly;
  bool m_modified = false;
  bool m_appending = false;
  std::unique_ptr<MemDbfFile> m_file;
  void* m_handle = nullptr; // the DBF library's handle
  int m_row = 0;
  std::string m_record; // the current row's bytes, deleted mark first
  std::vector<int> m_offsets;
  std::vector<std::unique_ptr<XFieldContent>> m_fields;
  std::string m_error;
};

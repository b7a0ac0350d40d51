// ClimateDbf.h - a dBase table as the climate tables read and write it.
//
// A cursor over one .dbf file: rows in file order with rows marked deleted stepped over, fields
// addressed by name, values converted to and from text, integer and double, appending and marking
// rows deleted. Field names and texts are code page 936 in the file and UTF-8 here. The file is
// open only while the object lives; changes reach the file when it is closed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CClimateDbf {
public:
  // One column of a new table: type 'C' (text), 'N' (number) with a width in bytes and, for
  // numbers, the decimals.
  struct Field {
    std::string name;
    char type = 'C';
    int width = 20;
    int decimals = 0;
  };

  ~CClimateDbf();
  CClimateDbf(const CClimateDbf&) = delete;
  CClimateDbf& operator=(const CClimateDbf&) = delete;

  // Opens an existing table (the path may be Windows-style, see ResolvePath). Null when it does
  // not open, with "<path>: <reason>" in `error`.
  static std::unique_ptr<CClimateDbf> Open(std::string_view path, bool readOnly,
                                           std::string* error = nullptr);
  // Creates a new, empty table with these columns, replacing any file of that name.
  static std::unique_ptr<CClimateDbf> Create(std::string_view path, const std::vector<Field>& fields,
                                             std::string* error = nullptr);

  // Cursor moves; the cursor never rests on a row marked deleted.
  void MoveFirst();
  void MoveNext();
  void MoveLast();
  bool IsEOF() const;
  // Rows in the file, deleted ones included.
  int RecordCount() const;

  bool HasField(std::string_view name) const;
  // Values of the current row. A missing field or no current row reads as empty text and 0; a
  // text is returned without its padding blanks; numbers of a text field are read as the C
  // library's atof / atoi read them.
  std::string GetText(std::string_view name) const;
  int GetInt(std::string_view name) const;
  double GetDouble(std::string_view name) const;
  // Assignments to the current row; false when the field is missing, there is no current row, the
  // table is read-only or the text cannot be stored in code page 936. A text longer than the
  // field is cut at a character boundary; a number into a text field is written in its shortest
  // exact form.
  bool SetText(std::string_view name, std::string_view value);
  bool SetInt(std::string_view name, int value);
  bool SetDouble(std::string_view name, double value);
  bool SetNull(std::string_view name);

  // Appends a blank row and makes it current.
  bool AppendBlank();
  // Marks the current row deleted.
  bool Delete();
  // Writes the header and closes the file; later calls do nothing.
  void Close();

private:
  CClimateDbf() = default;
  int FieldIndex(std::string_view name) const;
  void SkipDeleted();

  void* m_handle = nullptr; // DBFHandle
  bool m_readOnly = true;
  int m_row = 0;
  std::string m_path;
};

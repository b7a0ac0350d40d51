// CAuditExcelDoc.h - the spreadsheet back-end of the review forms: fields are the workbook's defined
// names. The names of the program's own ranges ("Print_Area", "Database", "Auto_Open", also
// sheet-qualified) are listed as fields but never written.
#pragma once

#include "forms/CAuditDoc.h"

#include "CExcelApp.h"
#include "CExcelBook.h"

class CAuditExcelDoc : public CAuditDoc {
public:
  CAuditExcelDoc() { m_nKind = kSpreadsheet; }

  // Starts the spreadsheet program and makes a new workbook from the template.
  bool Open(const std::string& templatePath) override;
  void Show(bool visible) override;
  void GetFieldNames(std::vector<std::string>& names) override;
  // Today's date "2024年03月05日" into the named cell (the picture is not used); quiet: the cache.
  int SetDateField(const std::string& field, const std::string& picture) override;
  // The text into the named cell, red or black; quiet: the cache.
  int SetFieldValue(const std::string& field, const std::string& value, bool red) override;
  int SetFieldTable(const std::vector<std::string>& values, int sheet, int row, int col, int direction) override;
  void Finish() override;
  void Quit() override;
  // Quits without asking to save.
  void Close() override;

  virtual CExcelApp& GetApp() = 0;
  CExcelBook& GetBook() { return m_book; }

  // Whether a defined name is one of the program's own ranges.
  static bool IsReservedName(const std::string& name);

protected:
  CExcelBook m_book;
};

// Holds its own application: the factory's back-end for spreadsheet templates. When the back-end goes
// the program is made visible (unless its display flag was cleared), so the filled workbook stays
// open in front of the user.
class CAuditExcelFileDoc : public CAuditExcelDoc {
public:
  CExcelApp& GetApp() override { return m_app; }

private:
  CExcelApp m_app;
};

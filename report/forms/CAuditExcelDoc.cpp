// CAuditExcelDoc.cpp - the spreadsheet back-end of the review forms.
#include "forms/CAuditExcelDoc.h"

#include "forms/CKeyValueCache.h"
#include "forms/TemplateFiles.h"

#include "app/CurWorkSet.h"
#include "settings/TWorkSet.h"

#include "CExcelSheet.h"

#include "office/ExcelApp.h"

#include "base/AdsOut.h"

// Fills a workbook made from a spreadsheet template, whose defined names serve as fields. Open has
// to come first, since it starts the program and sets the workbook that the other methods read and
// write. The two field setters turn reserved names away, then write to the cache in quiet mode or
// to the named cell otherwise. Finish hands the workbook to the user, while Quit and Close end the
// program.
bool CAuditExcelDoc::IsReservedName(const std::string& name) {
  return name.find("Print_Area") != std::string::npos || name.find("Database") != std::string::npos ||
         name.find("Auto_Open") != std::string::npos;
}

bool CAuditExcelDoc::Open(const std::string& templatePath) {
  if (!GetApp().Initialize())
    return false;
  if (!GetKeyValueCache().IsQuiet())
    adsout << "\n 启动Excel...";
  std::string file;
  if (!templatePath.empty()) {
    file = FindTemplatePackage(templatePath);
    // The program is already running here, so a caller that gets false still has to call Close, as
    // CreateAuditDoc does.
    if (file.empty())
      return false;
  }
  // An empty path passes null, meaning a workbook without a template.
  m_book = GetApp().AddBook(file.empty() ? nullptr : file.c_str());
  return true;
}

void CAuditExcelDoc::Show(bool visible) {
  if (office::ExcelApp* app = GetApp().App())
    app->SetVisible(visible);
}

void CAuditExcelDoc::GetFieldNames(std::vector<std::string>& names) { m_book.GetNamedCellNames(names); }

int CAuditExcelDoc::SetDateField(const std::string& field, const std::string&) {
  // Tested before the cache, so a reserved name does not get in there either.
  if (IsReservedName(field))
    return 0;
  CKeyValueCache& cache = GetKeyValueCache();
  if (cache.IsQuiet()) {
    cache.SetValue(field, AuditDateText());
    return 1;
  }
  return m_book.SetNamedCellValue(field, AuditDateText()) ? 1 : 0;
}

int CAuditExcelDoc::SetFieldValue(const std::string& field, const std::string& value, bool red) {
  if (IsReservedName(field))
    return 0;
  CKeyValueCache& cache = GetKeyValueCache();
  if (cache.IsQuiet()) {
    cache.SetValue(field, value);
    return 1;
  }
  return m_book.SetNamedCellValue(field, value, red ? 255UL : 0UL) ? 1 : 0;
}

int CAuditExcelDoc::SetFieldTable(const std::vector<std::string>& values, int sheet, int row, int col,
                                  int direction) {
  // Quiet mode drops the values without caching them and still reports success.
  if (GetKeyValueCache().IsQuiet() || values.empty())
    return 1;
  for (const std::string& value : values) {
    CExcelSheet target = m_book.GetSheet(sheet);
    target.SetCellValue(row, col, value);
    // Three values from row 5, column 2 go to rows 5, 6 and 7 in direction 2, or to columns 2, 3
    // and 4 in direction 1.
    if (direction == 2)
      ++row;
    if (direction == 1)
      ++col;
  }
  return 1;
}

void CAuditExcelDoc::Finish() {
  // Points the program's default folder at the working set's path before the base class shows the
  // window.
  if (office::ExcelApp* app = GetApp().App())
    if (TWorkSet* ws = GetCurWorkSet())
      app->SetDefaultFilePath(ws->GetFilePath());
  CAuditDoc::Finish();
}

void CAuditExcelDoc::Quit() { GetApp().Quit(); }

void CAuditExcelDoc::Close() {
  // Alerts go off before quitting; otherwise the changed workbook could raise a save prompt.
  if (office::ExcelApp* app = GetApp().App())
    app->SetDisplayAlerts(false);
  GetApp().Quit();
}

// ExcelApp.h - the spreadsheet application: its workbooks and settings.
//
// Stands in for the automation object "Excel.Application". There is no window: workbooks left to
// the user are written when the host's commands have run (RunningPrograms.h). Create() answers null
// when the program counts as not installed (OfficePrograms.h). Charts are not modelled.
#pragma once

#include "office/Workbook.h"

#include <memory>
#include <string>
#include <vector>

namespace office {

class ExcelApp {
public:
  static std::unique_ptr<ExcelApp> Create();
  ExcelApp() = default;
  ~ExcelApp();
  ExcelApp(const ExcelApp&) = delete;
  ExcelApp& operator=(const ExcelApp&) = delete;

  // Workbooks.Add: a new workbook from a template, or a blank one with SheetsInNewWorkbook sheets.
  std::shared_ptr<Workbook> AddWorkbook(const std::string& templatePath = {});
  // Workbooks.Open: the workbook at `path`, to be saved back there.
  std::shared_ptr<Workbook> OpenWorkbook(const std::string& path);
  int WorkbookCount() const { return static_cast<int>(m_books.size()); }
  std::shared_ptr<Workbook> WorkbookItem(int index) const; // 1-based
  std::shared_ptr<Workbook> ActiveWorkbook() const;

  bool Visible() const { return m_visible; }
  void SetVisible(bool on) { m_visible = on; }
  // Calculation: -4105 automatic, -4135 manual, 2 semi-automatic.
  int Calculation() const { return m_calculation; }
  void SetCalculation(int mode);
  bool DisplayAlerts() const { return m_displayAlerts; }
  void SetDisplayAlerts(bool on) { m_displayAlerts = on; }
  std::string DefaultFilePath() const { return m_defaultFilePath; }
  void SetDefaultFilePath(const std::string& folder) { m_defaultFilePath = folder; }
  int SheetsInNewWorkbook() const { return m_sheetsInNew; }
  void SetSheetsInNewWorkbook(int n);

  // Closes every workbook without saving.
  void Quit();
  void Forget(Workbook* book);

private:
  std::vector<std::shared_ptr<Workbook>> m_books;
  bool m_visible = false;
  int m_calculation = -4105;
  bool m_displayAlerts = true;
  std::string m_defaultFilePath;
  int m_sheetsInNew = 3;
  int m_nextNumber = 1;
};

} // namespace office

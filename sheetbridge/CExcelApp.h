// CExcelApp.h - the spreadsheet program: start it or attach to the running one, add workbooks.
//
// Wraps the spreadsheet application object (office::ExcelApp). Copies share the application. A
// wrapper without an application (default-constructed, or after a failed Initialize) does nothing
// and gives empty results, so callers run on after a failure without further checks.
//
// Started applications stay in the office layer's table of running programs until they quit, as a
// desktop program keeps running after the code that started it lets go (office/RunningPrograms.h);
// AttachToActive finds the most recently started one there. Destroying a wrapper with its display
// flag set (the default) makes the program visible.
#pragma once

#include "CExcelBook.h"

#include <memory>

namespace office {
class ExcelApp;
}

// The calculation mode handed to the application: -4105 automatic, -4135 manual.
using TCalcType = int;

class CExcelApp {
public:
  CExcelApp() = default;
  // Attaches to an application (the wrapper shares it).
  explicit CExcelApp(std::shared_ptr<office::ExcelApp> app) : m_app(std::move(app)) {}
  CExcelApp(const CExcelApp& other) : m_app(other.m_app) {}
  CExcelApp& operator=(const CExcelApp& other);
  virtual ~CExcelApp();

  // Starts a new instance of the program. 1 on success; 0 after the message "请先安装OFFICE!" when
  // the program is not installed, or after the automation error's message box when starting fails.
  int Initialize();
  // Attaches to the running program. 1 on success; 0 silently when none runs; 0 after the
  // message "请先安装OFFICE!" when the program is not installed.
  int AttachToActive();

  // Closes every workbook without saving and ends the program (it leaves the running table).
  void Quit();
  void SetCalc(TCalcType mode);
  // Whether destroying this wrapper makes the program visible.
  void SetDisplay(bool display) { m_bDisplay = display; }
  bool GetDisplay() const { return m_bDisplay; }

  // Workbooks.Add: from a template, or (empty path) a new workbook with the program's default sheets.
  CExcelBook AddBook(const char* templatePath);
  // Workbooks.Item (1-based).
  CExcelBook GetBook(long index);

  office::ExcelApp* App() const { return m_app.get(); }
  const std::shared_ptr<office::ExcelApp>& AppPtr() const { return m_app; }

  // The running program that `app` is, shared (null when it is not in the running table).
  static std::shared_ptr<office::ExcelApp> FindRunning(const office::ExcelApp* app);
  // Ends every running office program, spreadsheets and word processors, without saving (tests).
  static void QuitAllRunning();

private:
  int GetCLSID();

  std::shared_ptr<office::ExcelApp> m_app;
  bool m_bDisplay = true;
};

// CExcelApp.cpp - the spreadsheet program wrapper and the table of running programs.
#include "CExcelApp.h"

#include "office/ExcelApp.h"
#include "office/OfficeError.h"
#include "office/OfficePrograms.h"

#include "ui/MessageBoxService.h"

#include <algorithm>
#include <vector>

namespace {

// Programs started and not yet quit, oldest first. Touched by the user-interface thread only.
std::vector<std::shared_ptr<office::ExcelApp>>& Running() {
  static std::vector<std::shared_ptr<office::ExcelApp>> running;
  return running;
}

void ForgetRunning(const office::ExcelApp* app) {
  auto& r = Running();
  r.erase(std::remove_if(r.begin(), r.end(), [&](const auto& a) { return a.get() == app; }), r.end());
}

// Quits a program. Its workbooks are held here until it is done: a workbook closing itself would
// otherwise be freed while it still finishes closing, when the program held its only reference.
void QuitProgram(office::ExcelApp& app) {
  std::vector<std::shared_ptr<office::Workbook>> books;
  for (int i = 1; i <= app.WorkbookCount(); ++i)
    books.push_back(app.WorkbookItem(i));
  app.Quit();
}

} // namespace

CExcelApp& CExcelApp::operator=(const CExcelApp& other) {
  m_app = other.m_app;
  m_bDisplay = other.m_bDisplay;
  return *this;
}

CExcelApp::~CExcelApp() {
  if (m_bDisplay && m_app)
    m_app->SetVisible(true);
}

int CExcelApp::GetCLSID() {
  if (!office::IsProgramInstalled(office::OfficeProgram::Excel)) {
    AfxMessageBox("请先安装OFFICE!", MB_ICONERROR);
    return 0;
  }
  return 1;
}

int CExcelApp::Initialize() {
  if (!GetCLSID())
    return 0;
  try {
    std::shared_ptr<office::ExcelApp> app = office::ExcelApp::Create();
    if (!app)
      return 0;
    Running().push_back(app);
    m_app = std::move(app);
    return 1;
  } catch (const office::OfficeError& e) {
    AfxMessageBox(e.what(), MB_ICONERROR);
    return 0;
  }
}

int CExcelApp::AttachToActive() {
  if (!GetCLSID())
    return 0;
  if (Running().empty())
    return 0;
  m_app = Running().back();
  return 1;
}

void CExcelApp::Quit() {
  if (!m_app)
    return;
  QuitProgram(*m_app);
  ForgetRunning(m_app.get());
}

void CExcelApp::SetCalc(TCalcType mode) {
  if (m_app)
    m_app->SetCalculation(mode);
}

CExcelBook CExcelApp::AddBook(const char* templatePath) {
  if (!m_app)
    return {};
  return CExcelBook(m_app->AddWorkbook(templatePath ? templatePath : ""));
}

CExcelBook CExcelApp::GetBook(long index) {
  if (!m_app)
    return {};
  return CExcelBook(m_app->WorkbookItem(static_cast<int>(index)));
}

std::shared_ptr<office::ExcelApp> CExcelApp::FindRunning(const office::ExcelApp* app) {
  for (const auto& a : Running())
    if (a.get() == app)
      return a;
  return nullptr;
}

void CExcelApp::QuitAllRunning() {
  auto running = std::move(Running());
  Running().clear();
  for (auto& a : running)
    QuitProgram(*a);
}

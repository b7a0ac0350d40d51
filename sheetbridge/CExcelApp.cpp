// CExcelApp.cpp - the spreadsheet program wrapper.
#include "CExcelApp.h"

#include "office/ExcelApp.h"
#include "office/OfficeError.h"
#include "office/OfficePrograms.h"
#include "office/RunningPrograms.h"

#include "ui/MessageBoxService.h"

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
    std::shared_ptr<office::ExcelApp> app = office::StartExcelApp();
    if (!app)
      return 0;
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
  std::shared_ptr<office::ExcelApp> app = office::ActiveExcelApp();
  if (!app)
    return 0;
  m_app = std::move(app);
  return 1;
}

void CExcelApp::Quit() {
  if (!m_app)
    return;
  office::QuitProgram(*m_app);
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
  return office::FindRunning(app);
}

void CExcelApp::QuitAllRunning() { office::QuitAllPrograms(); }

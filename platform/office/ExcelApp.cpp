// ExcelApp.cpp - the spreadsheet application object.
#include "office/ExcelApp.h"

#include "office/OfficeError.h"
#include "office/OfficePrograms.h"

#include "base/AppPaths.h"
#include "base/Text.h"

#include <algorithm>

namespace office {

std::unique_ptr<ExcelApp> ExcelApp::Create() {
  if (!IsProgramInstalled(OfficeProgram::Excel))
    return nullptr;
  return std::make_unique<ExcelApp>();
}

ExcelApp::~ExcelApp() {
  for (auto& b : m_books)
    b->DetachFromApp();
}

std::shared_ptr<Workbook> ExcelApp::AddWorkbook(const std::string& templatePath) {
  auto book = std::make_shared<Workbook>(this);
  std::string base = "Book";
  if (templatePath.empty()) {
    for (int i = 0; i < m_sheetsInNew; ++i)
      book->AddSheet();
  } else {
    book->Load(templatePath);
    book->SetTemplatePath(ResolvePath(templatePath));
    // A workbook made from a template is named after it: "房间负荷1".
    base = PathFileName(templatePath);
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0)
      base.erase(dot);
  }
  book->SetName(base + std::to_string(m_nextNumber++));
  book->SetFullName({});
  m_books.push_back(book);
  return book;
}

std::shared_ptr<Workbook> ExcelApp::OpenWorkbook(const std::string& path) {
  auto book = std::make_shared<Workbook>(this);
  book->Load(path);
  book->SetFullName(Workbook::SavePathFor(ResolvePath(path), EndsWithNoCase(path, ".xlt") ? 54 : 51));
  book->SetName(PathFileName(book->FullName()));
  m_books.push_back(book);
  return book;
}

std::shared_ptr<Workbook> ExcelApp::WorkbookItem(int index) const {
  if (index < 1 || index > WorkbookCount())
    throw OfficeError("Workbooks.Item(" + std::to_string(index) + "): no such workbook");
  return m_books[index - 1];
}

std::shared_ptr<Workbook> ExcelApp::ActiveWorkbook() const {
  if (m_books.empty())
    throw OfficeError("ActiveWorkbook: no workbook is open");
  return m_books.back();
}

void ExcelApp::SetCalculation(int mode) {
  if (mode != -4105 && mode != -4135 && mode != 2)
    throw OfficeError("Calculation: value out of range");
  m_calculation = mode;
}

void ExcelApp::SetSheetsInNewWorkbook(int n) {
  if (n < 1 || n > 255)
    throw OfficeError("SheetsInNewWorkbook: value out of range");
  m_sheetsInNew = n;
}

void ExcelApp::Forget(Workbook* book) {
  m_books.erase(std::remove_if(m_books.begin(), m_books.end(),
                               [&](const auto& b) { return b.get() == book; }),
                m_books.end());
}

void ExcelApp::Quit() {
  while (!m_books.empty())
    m_books.back()->Close(false);
  m_visible = false;
}

} // namespace office

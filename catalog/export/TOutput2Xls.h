// TOutput2Xls.h - the spreadsheet application, workbook, worksheet and range of one output into a
// new workbook. Letting go of it makes the application visible and leaves the workbook open in it,
// unsaved, for the user (the office layer keeps such workbooks when the command has run).
#pragma once

#include "office/ExcelApp.h"
#include "office/SheetRange.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"

#include <memory>
#include <optional>

class TOutput2Xls {
public:
  TOutput2Xls() = default;
  virtual ~TOutput2Xls();
  TOutput2Xls(const TOutput2Xls&) = delete;
  TOutput2Xls& operator=(const TOutput2Xls&) = delete;

protected:
  std::shared_ptr<office::ExcelApp> m_app;
  std::shared_ptr<office::Workbook> m_book;
  office::Worksheet* m_sheet = nullptr;
  std::optional<office::SheetRange> m_range;
};

// ListCtrl2Excel.cpp - list control export into a new workbook.
#include "ListCtrl2Excel.h"

#include "CExcelApp.h"
#include "CListCtrlSource.h"

namespace {

// The list control hands out at most this many characters of a heading.
constexpr size_t kMaxHeadingChars = 512;
constexpr unsigned long kHeadingColor = 0xFF0000; // blue, 0x00BBGGRR
constexpr double kHeadingRowHeight = 20.0;        // points
constexpr float kNarrowColumn = 10.0f;            // characters
constexpr float kWideColumn = 15.0f;              // characters
constexpr size_t kNarrowHeadingLimit = 5;         // a heading of fewer characters is narrow

bool IsUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The first `maxChars` characters of a UTF-8 text, and how many characters it has.
std::string FirstChars(const std::string& text, size_t maxChars, size_t& chars) {
  chars = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (chars == maxChars)
      break;
    ++i;
    while (i < text.size() && IsUtf8Continuation(static_cast<unsigned char>(text[i])))
      ++i;
    ++chars;
  }
  return text.substr(0, i);
}

} // namespace

void ListCtrl2Excel(const CListSource& list, const char* sheetName, const char* title) {
  CExcelApp app;
  app.Initialize();
  CExcelBook book = app.AddBook(nullptr);
  CExcelSheet sheet = book.GetSheet(1);
  if (!sheet.Sheet())
    return;

  const int columns = list.GetColumnCount();
  for (int c = 0; c < columns; ++c) {
    size_t chars = 0;
    const std::string heading = FirstChars(list.GetColumnHeading(c), kMaxHeadingChars, chars);
    sheet.SetCellValue(2, 1 + c, heading);
    CExcelRange cell = sheet.GetCell(2, 1 + c);
    cell.SetTextColor(kHeadingColor);
    cell.SetBold(true);
    cell.SetColumnWidth(chars < kNarrowHeadingLimit ? kNarrowColumn : kWideColumn);
  }
  sheet.GetCell(2, 1).SetRowHeight(kHeadingRowHeight);

  const int items = list.GetItemCount();
  for (int i = 0; i < items; ++i)
    for (int j = 0; j < columns; ++j)
      sheet.SetCellValue(3 + i, 1 + j, list.GetItemText(i, j));

  if (sheetName)
    sheet.SetName(sheetName);
  if (title)
    sheet.SetCellValue(1, 1, title);
}

void ListCtrl2Excel(const CListCtrl& list, const char* sheetName, const char* title) {
  ListCtrl2Excel(CListCtrlSource(list), sheetName, title);
}

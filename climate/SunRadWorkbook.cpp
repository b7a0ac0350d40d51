// SunRadWorkbook.cpp - import of the summer solar irradiance tables from their source workbooks.
#include "SunRadWorkbook.h"

#include "CSRColumn_WeaData.h"
#include "CSRSubTable_WeaData.h"
#include "CSRTable_WeaData.h"
#include "CSunRadDataSet_WeaData.h"
#include "CSunRadData_Latitudes.h"

#include "CExcelApp.h"

#include "office/OfficeError.h"

#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <cmath>
#include <memory>

namespace {

constexpr int kFirstHourRow = 3; // 6 o'clock
constexpr int kTotalRow = 16;
constexpr int kAverageRow = 17;

// A cell's value as a number, as the automation conversion to double gives it: numbers as they
// are, an empty cell 0, a number typed as text its number; any other text is an automation error
// that names the cell.
double CellNumber(CExcelSheet& sheet, int row, int col) {
  const office::CellValue v = sheet.GetCell(row, col).GetValue();
  switch (v.kind) {
  case office::CellValue::Number:
    return v.number;
  case office::CellValue::Empty:
    return 0.0;
  case office::CellValue::Bool:
    return v.number != 0.0 ? 1.0 : 0.0;
  case office::CellValue::Text:
    break;
  }
  double number = 0.0;
  if (!ParseDouble(v.text, number))
    throw office::OfficeError(sheet.GetName() + "!" + CExcelSheet::CellAddress(row, col) +
                              ": not a number (\"" + v.text + "\")");
  return number;
}

// CellNumber of a radiation figure: one beyond CSRColumn_WeaData::kMaxValue (or no finite number)
// is an error that names the cell too.
double RadiationNumber(CExcelSheet& sheet, int row, int col) {
  const double number = CellNumber(sheet, row, col);
  if (!std::isfinite(number) || std::fabs(number) > CSRColumn_WeaData::kMaxValue)
    throw office::OfficeError(sheet.GetName() + "!" + CExcelSheet::CellAddress(row, col) + ": " +
                              StrFormatC("%g", number) + " is beyond any radiation");
  return number;
}

} // namespace

std::string SunRadWorkbookName(int dataSet) {
  return dataSet == 0 ? "SummerSunRad.xls" : dataSet == 1 ? "SummerSunRadWinZ.xls" : "SummerSunRadWinS.xls";
}

int SunRadSheetColumn(int grade, int col) { return 6 * grade - 3 + col; }

bool LoadSunRadColumn(CSRColumn_WeaData& column, CExcelSheet& sheet, int grade, int col) {
  const int sheetCol = SunRadSheetColumn(grade, col);
  for (int i = 0; i < CSRColumn_WeaData::kHours; ++i)
    column.SetValue(i, CSRValue_WeaData(RadiationNumber(sheet, kFirstHourRow + i, sheetCol)));
  column.SetTol(RadiationNumber(sheet, kTotalRow, sheetCol));
  column.SetAverage(RadiationNumber(sheet, kAverageRow, sheetCol));
  column.FixTolAverage();
  return true;
}

bool LoadSunRadSubTable(CSRSubTable_WeaData& sub, CExcelSheet& sheet, int grade) {
  bool ok = true;
  for (int j = 0; j < CSRSubTable_WeaData::kColumns; ++j)
    ok = LoadSunRadColumn(*sub.GetColumn(CSRSubTable_WeaData::kOwnOrients[j], false), sheet, grade, j) && ok;
  return ok;
}

bool LoadSunRadTable(CSRTable_WeaData& table, CExcelBook& book, int sheetIndex) {
  CExcelSheet sheet = book.GetSheet(sheetIndex);
  bool ok = true;
  for (int g = 1; g <= CSRTable_WeaData::kGrades; ++g)
    ok = LoadSunRadSubTable(table.GetSubTable(g), sheet, g) && ok;
  return ok;
}

bool LoadSunRadData(CSunRadData_Latitudes& data, CExcelApp& app, const std::string& fileName) {
  const std::string path = g_sAppRoot + "sys\\" + fileName;
  CExcelBook book = app.AddBook(path.c_str());
  if (!book.Book())
    return false;
  bool ok = true;
  try {
    for (int i = 0; i < CSunRadData_Latitudes::kLatitudes; ++i)
      ok = LoadSunRadTable(data.GetTable(i), book, i + 1) && ok;
  } catch (...) {
    book.Close(); // the copy made from the file is never saved
    throw;
  }
  book.Close();
  return ok;
}

bool LoadSunRadWorkbooks(CSunRadDataSet_WeaData& set, CExcelApp& app, std::string* error) {
  // Into a copy first, so that a failed import leaves the caller's tables as they were.
  auto loaded = std::make_unique<CSunRadDataSet_WeaData>(set);
  try {
    for (int d = 0; d < CSunRadDataSet_WeaData::kSets; ++d) {
      if (!LoadSunRadData(loaded->GetData(d), app, SunRadWorkbookName(d))) {
        if (error)
          *error = SunRadWorkbookName(d) + ": the spreadsheet program is not running";
        return false;
      }
    }
  } catch (const office::OfficeError& e) {
    if (error)
      *error = e.what();
    return false;
  }
  set = *loaded;
  return true;
}

bool RebuildSunRadIni(CExcelApp& app, std::string* error) {
  auto set = std::make_unique<CSunRadDataSet_WeaData>();
  if (!LoadSunRadWorkbooks(*set, app, error))
    return false;
  if (!set->Save()) {
    if (error)
      *error = CSunRadDataSet_WeaData::DefaultPath() + ": cannot be written";
    return false;
  }
  return true;
}

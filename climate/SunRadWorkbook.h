// SunRadWorkbook.h - import of the summer solar irradiance tables from their source workbooks.
//
// The three workbooks "SummerSunRad.xls" (walls and roofs, "Tol"), "SummerSunRadWinZ.xls" (direct
// through standard window glass, "WinZ") and "SummerSunRadWinS.xls" (diffuse through it, "WinS")
// lie in the installation's "sys" folder. Worksheets 1 to 7 hold the latitudes 20 to 50 degrees
// north. In a sheet, transparency grade g (1 to 6) and orientation column j (0 to 5: S, SE, E, NE,
// N, H) are spreadsheet column 6g - 3 + j (grade 1 is C to H, grade 6 AG to AL); rows 3 to 15 are
// the hours 6 to 18 (W/m²), row 16 the daily total and row 17 the daily average. A total or average
// below 0.01 is computed from the hours instead.
//
// The per-level loaders let an automation error (office::OfficeError) pass: a missing workbook or a
// cell that holds no number ends the import. LoadSunRadWorkbooks and RebuildSunRadIni turn it into
// a result and an error text, and change nothing unless every workbook loads.
#pragma once

#include <string>

class CExcelApp;
class CExcelBook;
class CExcelSheet;
class CSRColumn_WeaData;
class CSRSubTable_WeaData;
class CSRTable_WeaData;
class CSunRadData_Latitudes;
class CSunRadDataSet_WeaData;

// The workbook of a data set (0 Tol, 1 WinZ, any other WinS).
std::string SunRadWorkbookName(int dataSet);
// The spreadsheet column (1 is A) of a grade and an orientation column.
int SunRadSheetColumn(int grade, int col);

// One orientation column of a grade from a latitude's sheet. True.
bool LoadSunRadColumn(CSRColumn_WeaData& column, CExcelSheet& sheet, int grade, int col);
// The six columns of a grade. True when all six load.
bool LoadSunRadSubTable(CSRSubTable_WeaData& sub, CExcelSheet& sheet, int grade);
// The six grades of worksheet `sheetIndex` (1-based). True when all six load.
bool LoadSunRadTable(CSRTable_WeaData& table, CExcelBook& book, int sheetIndex);
// The seven latitudes of a workbook ("sys\" + fileName), added to the program from the file and
// closed without saving afterwards. True when all seven load.
bool LoadSunRadData(CSunRadData_Latitudes& data, CExcelApp& app, const std::string& fileName);

// The three workbooks into `set`, in data-set order. On failure returns false with the reason in
// `error` and leaves `set` as it was.
bool LoadSunRadWorkbooks(CSunRadDataSet_WeaData& set, CExcelApp& app, std::string* error = nullptr);
// Imports the three workbooks and writes the installation's "sys\SunRad.ini" from them. The file
// is replaced only when every workbook loaded and the whole file could be written.
bool RebuildSunRadIni(CExcelApp& app, std::string* error = nullptr);

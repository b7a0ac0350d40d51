// SolarTableFuzzer.cpp - the summer solar irradiance tables: the provincial table file of the
// provincial rule sets (CSunRadFile_Prov, the sections "[Tol-25-4]" ...) and the radiation
// workbooks they are rebuilt from. The first byte chooses: even, the rest of
// the input is a provincial table file; odd, it is the first worksheet of "SummerSunRad" (the
// other sheets are whole), read as the import reads it (LoadSunRadData). A file is refused with its
// reason or read into finite figures.
#include "FuzzSupport.h"

#include "CExcelApp.h"
#include "CSunRadData_Latitudes.h"
#include "SunRadWorkbook.h"
#include "provincial/CSunRadFile_Prov.h"

#include "office/ExcelApp.h"
#include "office/OfficeError.h"
#include "office/OfficePrograms.h"
#include "office/OoxmlPackage.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"

#include "base/FileIO.h"

#include <cmath>
#include <memory>

namespace {

office::OoxmlPackage* g_book = nullptr; // the first workbook, whose first sheet the input replaces

// Hours 6-18 in rows 3-15, total and mean in 16 and 17, grade g and orientation j in column 6g-3+j.
void FillLatitudeSheet(office::Worksheet& ws, int set, int latitude) {
  for (int g = 1; g <= 6; ++g)
    for (int c = 0; c < 6; ++c) {
      const int col = 6 * g - 3 + c;
      for (int h = 6; h <= 18; ++h)
        ws.Cells(h - 3, col).SetNumber(1000.0 * set + 100.0 * latitude + 10.0 * g + c + 0.01 * h);
      ws.Cells(16, col).SetNumber(500.0 + c);
      ws.Cells(17, col).SetNumber(20.0 + c);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::Folder());
  office::SetProgramInstalled(office::OfficeProgram::Excel, true);
  office::ExcelApp app;
  for (int d = 0; d < 3; ++d) {
    auto book = app.AddWorkbook();
    while (book->SheetCount() < 7)
      book->AddSheet();
    for (int l = 0; l < 7; ++l)
      FillLatitudeSheet(book->Sheet(l + 1), d, l);
    const std::string name = SunRadWorkbookName(d);
    book->SaveAs(fuzz::Folder() + "sys/" + name.substr(0, name.size() - 4) + ".xlsx");
  }
  g_book = new office::OoxmlPackage;
  std::string error;
  fuzz::Require(g_book->Load(fuzz::Folder() + "sys/SummerSunRad.xlsx", error), "the radiation workbook is made", error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const std::string rest = fuzz::Text(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    const std::string path = fuzz::WriteInput(rest, "sys/SunRadGZ.ini");
    CSunRadFile_Prov file;
    if (file.Load(path)) {
      for (const CSRCategory_Prov& category : file.m_Categories)
        for (const double latitude : {20.0, 25.0, 26.5, 40.0})
          for (const int grade : {1, 4, 6})
            for (const int orient : {0, 3, 5})
              fuzz::Require(std::isfinite(category.GetData(latitude, grade, orient, 12)) &&
                                std::isfinite(category.GetTolData(latitude, grade, orient)) &&
                                std::isfinite(category.GetAvgData(latitude, grade, orient)),
                            "a provincial table read gives finite figures");
    } else {
      fuzz::Require(!file.GetError().empty(), "a refused provincial table says why");
    }
    return 0;
  }

  office::OoxmlPackage pkg = *g_book;
  pkg.SetPart("xl/worksheets/sheet1.xml", rest);
  std::string error;
  const std::string bytes = pkg.ToBytes(error);
  fuzz::Require(!bytes.empty() && WriteFileAtomic(fuzz::Folder() + "sys/SummerSunRad.xlsx", bytes), "the workbook is written", error);
  CExcelApp excel;
  fuzz::Require(excel.Initialize() == 1, "the spreadsheet program starts");
  excel.SetDisplay(false);
  auto tables = std::make_unique<CSunRadData_Latitudes>();
  try {
    if (LoadSunRadData(*tables, excel, SunRadWorkbookName(0))) {
      for (const double latitude : {20.0, 32.5, 50.0})
        for (const int grade : {1, 6})
          for (const int orient : {0, 5})
            fuzz::Require(std::isfinite(tables->GetData(latitude, grade, orient, 12)) &&
                              std::isfinite(tables->GetTolData(latitude, grade, orient)) &&
                              std::isfinite(tables->GetAvgData(latitude, grade, orient)),
                          "an imported table gives finite figures");
    }
  } catch (const office::OfficeError& e) {
    fuzz::Require(*e.what() != 0, "a refused workbook says why");
  }
  CExcelApp::QuitAllRunning();
  return 0;
}

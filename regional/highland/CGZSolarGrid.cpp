// CGZSolarGrid.cpp - the read-only table of the Guizhou solar radiation at one latitude.
#include "CGZSolarGrid.h"

#include "provincial/CSunRadFile_Prov.h"

#include "ui/CDC.h"

#include "base/AppPaths.h"
#include "base/StrFormat.h"

namespace {

// Fills a grid with radiation by orientation and hour for one latitude. SetLatitude loads all
// three categories into m_fValues, and FillCells writes the one chosen by m_iShowCat into the
// cells. Layout and SetLatitude may come in either order, as both end in FillCells. The order of
// these labels is also the orientation index passed to GetData.
const char* const kOrientLabels[CGZSolarGrid::kOrients] = {"S ", "SE", "E ", "NE", "N ", "NW", "W ", "SW", "H "};

} // namespace

void CGZSolarGrid::Layout() {
  DeleteAll();
  while (GetColumnCount() > 0)
    DeleteColumn(GetColumnCount() - 1);
  AppendColumn("朝向", 30);
  if (CSGridCol* col = GetCol(0)) {
    col->SetReadOnly(true);
    col->SetBackColor(GetSysColor(COLOR_BTNFACE));
  }
  // Column 1 + h holds hour 6 + h: h = 12 is column 13, hour 18.
  for (int h = 0; h < kHours; ++h)
    AppendColumn(std::to_string(6 + h), 32);
  for (int o = 0; o < kOrients; ++o) {
    AppendRow();
    SetCellText(o, 0, kOrientLabels[o]);
  }
  SetReadOnly(true);
  FillCells();
}

bool CGZSolarGrid::SetLatitude(double latitude) {
  // Written as a negated range so that NaN is refused too.
  if (!(latitude > 0.0 && latitude < 90.0))
    return false;
  m_dLatitude = latitude;
  CSunRadFile_Prov file;
  if (file.Load(g_sAppRoot + "sys\\SunRadGZ.ini")) {
    for (int c = 0; c < kCategories; ++c)
      for (int o = 0; o < kOrients; ++o)
        for (int h = 0; h < kHours; ++h)
          m_fValues[c][o][h] = static_cast<float>(file.m_Categories[c].GetData(latitude, kGrade, o, 6 + h));
  }
  FillCells();
  return true;
}

void CGZSolarGrid::FillCells() {
  // Nothing is written until Layout has made the 9 rows and 14 columns.
  if (GetRowCount() < kOrients || GetColumnCount() < 1 + kHours)
    return;
  const int cat = m_iShowCat >= 0 && m_iShowCat < kCategories ? m_iShowCat : 0;
  for (int o = 0; o < kOrients; ++o)
    for (int h = 0; h < kHours; ++h)
      SetCellText(o, 1 + h, StrFormatC("%.0f", m_fValues[cat][o][h]));
  Invalidate();
}

// CCalcQHeatExport.cpp - the heating-consumption engine's report: the spreadsheet question and the
// export of its inputs and results into the standard's heat-index template (named cells of the
// project and the building, the settings' variables, one row per item).
#include "checktools/CCalcQHeat.h"

#include "model/ModelModes.h"
#include "model/SEBuilding.h"
#include "rules/items/ItemRowText.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CQxcsItemEx.h"
#include "settings/CStdSubPath.h"
#include "settings/CVesStdSetting.h"
#include "simulation/SimSetupFuncs.h"

#include "CExcelApp.h"
#include "CExcelBook.h"
#include "CExcelSheet.h"

#include "office/ExcelApp.h"
#include "office/OfficeError.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/StrFormat.h"

#include <memory>

// Once the base report has succeeded, ReportResult settles whether to export, finds the template,
// opens a workbook and hands it to ExportTo, which writes the cells. With no evaluation method
// set, one run does all of this with an application of its own. With a method set, the design run
// must come first: it asks the question and leaves both its answer and its Excel application for
// the reference or base run, which writes into the same workbook and then lets the application go.
// ExportTo empties the settings at its end, so each export needs a fresh evaluation before it.
bool CCalcQHeat::s_bOutputExcel = false;

namespace {

// With the standard's evaluation method set: the application of the design run, kept until the
// reference or base run has written into the same workbook.
std::unique_ptr<CExcelApp> g_storedApp;

// Releases the stored application (the program becomes visible).
void ReleaseStoredApp() { g_storedApp.reset(); }

// The standard's heat-index template, or empty after its message.
std::string FindTemplate() {
  const std::string name = CVesStdSetting::g_stdSet.GetHeatIndexTemplate();
  // No template name in the standard ends the search silently; the message below is for a name
  // whose file is not there.
  if (name.empty())
    return {};
  // An ".xlt" name also finds the package of the same name (".xltx").
  std::string found, package;
  if (GetFilePathInSteOrStd(found, name.c_str()) && FileExists(ResolvePath(found)))
    return ResolvePath(found);
  // Adding "x" turns "a.xlt" into "a.xltx". The plain name is tried first, so it wins when both
  // files exist.
  if (GetFilePathInSteOrStd(package, (name + "x").c_str()) && FileExists(ResolvePath(package)))
    return ResolvePath(package);
  // Shows the looked-up path when the search filled one in, otherwise the bare name from the
  // settings.
  AfxMessageBox(StrFormat("未找到模板文件:%s!", (found.empty() ? name : found).c_str()), MB_OK);
  return {};
}

} // namespace

void CCalcQHeat::ReleaseStoredExcel() { ReleaseStoredApp(); }

bool CCalcQHeat::ReportResult() {
  if (!SEnergySimulator::ReportResult())
    return false;
  const bool design = m_iBldgKind == kDesign;
  const int method = CVesStdSetting::g_stdSet.GetEvalMethod();
  bool yes = s_bOutputExcel;
  // A nonzero method means the reference run reuses the answer stored by the design run, so the
  // user is asked once per pair of runs. With method 0 every run asks for itself.
  if (method != 0) {
    if (!g_bRunDesignAndRef)
      return true;
    if (design) {
      yes = AfxMessageBox("是否将计算结果输出到Excel？", MB_YESNO) == IDYES;
      s_bOutputExcel = yes;
    }
  } else {
    yes = AfxMessageBox("是否将计算结果输出到Excel？", MB_YESNO) == IDYES;
    s_bOutputExcel = yes;
  }
  // Declining, a missing template and an Excel that does not start all return true: the export is
  // optional and does not turn a finished calculation into a failed one.
  if (!yes)
    return true;
  const std::string path = FindTemplate();
  if (path.empty())
    return true;

  if (method == 0) {
    CExcelApp app;
    adsout << "\n 启动Excel...";
    if (!app.Initialize())
      return true;
    if (office::ExcelApp* xl = app.App())
      xl->SetDefaultFilePath(GetProjectPath());
    adsout << "\n 打开Excel模版...";
    // The book is declared after the application, so it is destroyed before it when the block
    // ends.
    CExcelBook book = app.AddBook(path.c_str());
    ExportTo(book);
    return true;
  }
  if (design) {
    // Drops an application left by an earlier design run before the new one is constructed;
    // assigning alone would build the second while the first was still held.
    ReleaseStoredApp();
    g_storedApp = std::make_unique<CExcelApp>();
    adsout << "\n 启动Excel...";
    if (!g_storedApp->Initialize())
      return true;
    if (office::ExcelApp* xl = g_storedApp->App())
      xl->SetDefaultFilePath(GetProjectPath());
    adsout << "\n 打开Excel模版...";
    CExcelBook book = g_storedApp->AddBook(path.c_str());
    ExportTo(book);
    return true;
  }
  // Nothing is kept when no design run got as far as starting Excel, and then there is no workbook
  // to add to.
  if (!g_storedApp)
    return true;
  adsout << "\n 获取Excel文档...";
  // Relies on the design run's workbook being number 1 in the kept application.
  CExcelBook book = g_storedApp->GetBook(1);
  ExportTo(book);
  ReleaseStoredApp();
  return true;
}

// Runs once per building kind. Design and reference values go to different cell names and columns,
// so the second run does not overwrite the first one's building figures. Any exception ends the
// export where it stands; cells already written stay.
void CCalcQHeat::ExportTo(CExcelBook& book) {
  adsout << "\n 导出数据到Excel...";
  try {
    const bool design = m_iBldgKind == kDesign;
    SEBuilding* b = GetBuilding();
    CCurEnvSetting* env = GetEnvSetting();
    const CVesStdSetting& std = CVesStdSetting::g_stdSet;
    auto text = [&](const char* name, const std::string& value) { book.SetNamedCellValue(name, value); };
    auto num = [&](const char* name, double value) { book.SetNamedCellValue(name, value); };
    auto pick = [&](const char* designName, const char* otherName) { return design ? designName : otherName; };
    // Returns 0 without a building and leaves v untouched, so callers must initialise the variable
    // they pass.
    auto attrib = [&](const char* key, double& v) { return b ? b->CalAttrib(key, v) : 0; };

    const double te = OutsideTemp();
    double z = m_dModCoefs[2];
    // A negative coefficient means "not given", and the days then come from the climate record.
    // This must be settled before the coal limit below, which multiplies by z.
    if (z < -0.001 && env)
      z = env->GetQXCS().GetHeatingDay();
    const double eta1 = std.GetOutdoorNetEff(), eta2 = std.GetBoilerEff();
    const double qhL = m_dModCoefs[3];
    double qcL = m_dModCoefs[4];
    // A limit not given is derived from the heat limit. With z = 120, qhL = 20, eta1 = 0.9 and
    // eta2 = 0.68 it is 120 · 480 / (0.68 · 0.9 · 8140), about 11.56. Efficiencies whose product
    // is not above 0.001 give 0 instead of a division by nearly nothing.
    if (qcL < -0.001)
      qcL = eta1 * eta2 > 0.001 ? z * (qhL * 24.0) / (eta2 * (eta1 * 8140.0)) : 0.0;
    double rho = m_dModCoefs[5];
    // Without a given density it follows from the outside temperature in kelvin: te = -5 gives
    // 353.0163 / 268.15, about 1.316.
    if (rho < 0.001)
      rho = 353.0163 / (te + 273.15);

    if (env) {
      const std::string prj = env->GetPrjName();
      text("ProjName", prj);
      text("项目名称", prj);
      text("设计单位", env->GetDesigner());
      text("项目地址", env->GetAddress());
      text("建设单位", env->GetOwner());
      text("施工单位", env->GetConstructor());
      text("地理位置", env->GetCity());
      text("Loc_", env->GetCity());
      double lat = 0.0, lon = 0.0;
      env->GetLatLong(lat, lon);
      num("Lat_", lat);
      book.SetNamedCellValue("FloorNum", env->GetNumStoreyAboveGround(b));
      num("H", env->GetHeight());
      num(pick("A0", "RefA0"), env->GetBuildingArea(b));
      num(pick("F0", "RefF0"), env->GetBuildingExtSurfArea());
      num(pick("V0", "RefV0"), env->GetBuildingVolumn());
      num(pick("S", "RefS"), env->GetBuildingShapeCoe());
    }
    double m = 0.0;
    // A negative return is a failed query, so whatever it left in m is replaced by 0.
    if (attrib("天窗屋顶比", m) < 0)
      m = 0.0;
    num(pick("M", "RefM"), m);
    num("Z", z);
    num("T_Heat", te);
    num("b", m_dB);
    num("Ti", m_dModCoefs[0]);
    num("rou", rho);
    if (env)
      num("P", env->GetQXCS().m_dValue[CQxcsItem::V6]);
    num("n1", eta1);
    num("n2", eta2);
    num(pick("Qh", "RefQh"), qhL);
    num("QhLim", qhL);
    num(pick("Qc", "RefQc"), qcL);
    num("QcLim", qcL);
    if (env)
      book.SetNamedCellValue("IsStairHeating", env->GetBitInf(CCurEnvSetting::BI_STAIRWELL_HEATED) ? 1 : 0);
    if (b)
      book.SetNamedCellValue("HasStairSpc", b->HasStairSpc());
    double dd = 0.0;
    // Written only on a nonzero return; without a building the template's own cell content stays.
    if (attrib("采暖度日数", dd) != 0)
      num("HDD18", dd);
    if (attrib("空调度日数", dd) != 0)
      num("CDD26", dd);

    // Window ratios and shading coefficients: east, south, west, north, all, up.
    if (b) {
      static const char* const kRatio[] = {"WinRatioEast", "WinRatioSouth", "WinRatioWest",
                                           "WinRatioNorth", "WinRatioAvg", "WinRatioH"};
      static const char* const kSc[] = {"ScEast", "ScSouth", "ScWest", "ScNorth", "ScAvg", "ScH"};
      // The three arrays run in step: k = 1 pairs "WinRatioSouth" and "ScSouth" with orientation
      // 1. Here -1 takes all orientations together and 4 the upward one, so a new entry must go
      // into all three at the same place.
      const int orients[] = {0, 1, 2, 3, -1, 4};
      for (int k = 0; k < 6; ++k) {
        const int o = orients[k];
        const double envelope = b->CalEnvelopArea(o);
        // An orientation without envelope area gets the ratio 0 rather than a division by zero.
        const double ratio = envelope > 1e-6 ? b->CalWinArea(o) / envelope : 0.0;
        const std::string prefix = design ? "" : "Ref";
        book.SetNamedCellValue(prefix + kRatio[k], ratio);
        const int oldBay = g_iBayWinMode;
        // The bay window mode is a global, so it is switched to the standard's choice for this one
        // call and put back at once; otherwise later calculations would run in the changed mode.
        g_iBayWinMode = std.IsBayGlass() ? 1 : 0;
        const double sc = b->CalMeanWinKSC(1, static_cast<Vesk::OrientType>(o), 0);
        g_iBayWinMode = oldBay;
        book.SetNamedCellValue(prefix + kSc[k], sc);
      }
    }

    // Variables, design building only: a cell of a sheet, else the named cell ChsName.
    if (design)
      for (const CQHeatVar& v : m_settings.m_vars) {
        // A variable the building gave no figure for (no formula used it) is "－", never its 0.
        const std::string value = v.Missing.empty() ? StrFormat("%.*f", v.Prec < 0 ? 0 : v.Prec, v.Value) : kMissingFigure;
        // A full sheet position wins over the name, and a variable with neither is left out. A
        // negative precision was turned into 0 decimals above.
        if (v.SheetIndex > 0 && v.Column > 0 && v.Row > 0)
          book.GetSheet(v.SheetIndex).SetCellValue(v.Row, v.Column, value);
        else if (!v.ChsName.empty())
          book.SetNamedCellValue(v.ChsName, value);
      }

    // One row per active item of every enabled list with a sheet.
    auto g = [](double v) { return StrFormat("%g", v); };
    // The helper g keeps six significant digits: 12345.678 goes out as 12345.7.
    for (const auto& listPtr : m_settings.m_lists) {
      const CQHeatItemList& list = *listPtr;
      if (list.SheetIndex <= 0 || !list.bEnabled)
        continue;
      CExcelSheet sheet = book.GetSheet(list.SheetIndex);
      for (const auto& itemPtr : list.Items) {
        const CQHeatItem& it = *itemPtr;
        if (!it.bActive)
          continue;
        const long row = it.Row;
        if (list.ColumnStrucName > 0)
          sheet.SetCellValue(row, list.ColumnStrucName, it.StructName);
        // A column of 0 means the template has no place for the value. A coefficient of
        // practically zero is left blank instead of being written as 0.
        if (it.ColumnModCoef > 0 && it.dModCoef > 1e-6)
          sheet.SetCellValue(row, it.ColumnModCoef, g(it.dModCoef));
        if (it.ColumnModCoef2 > 0 && it.dModCoef2 > 1e-6)
          sheet.SetCellValue(row, it.ColumnModCoef2, g(it.dModCoef2));
        // Both buildings share the item's row and differ only in the columns, which is what lets
        // the reference run fill the workbook the design run began.
        if (design) {
          if (it.ColumnK > 0 && it.K > 1e-6)
            sheet.SetCellValue(row, it.ColumnK, g(it.K));
          if (it.ColumnArea > 0)
            sheet.SetCellValue(row, it.ColumnArea, g(it.F));
          if (it.ColumnSC >= 1 && it.SC > 1e-6)
            sheet.SetCellValue(row, it.ColumnSC, g(it.SC));
        } else {
          if (it.ColumnRefK > 0 && it.K > 1e-6)
            sheet.SetCellValue(row, it.ColumnRefK, g(it.K));
          if (it.ColumnRefArea >= 1)
            sheet.SetCellValue(row, it.ColumnRefArea, g(it.F));
        }
        // The solar figures have a row of their own, separate from the item's main row; an item
        // whose Row_I is below 1 has none.
        if (it.Row_I >= 1) {
          const long ri = it.Row_I;
          if (it.ColumnAreaI > 0)
            sheet.SetCellValue(ri, it.ColumnAreaI, g(it.F_I));
          if (it.ColumnIty > 0)
            sheet.SetCellValue(ri, it.ColumnIty, g(it.dIty));
          if (it.ColumnCmc > 0)
            sheet.SetCellValue(ri, it.ColumnCmc, g(it.RadCoef));
          if (it.ColumnSCz > 0)
            sheet.SetCellValue(ri, it.ColumnSCz, g(it.SCz));
          if (it.ColumnSCExt >= 1)
            sheet.SetCellValue(ri, it.ColumnSCExt, g(it.SCw));
          if (it.RowOffBalcExtWin != 0) {
            // The balcony's outer window reuses the same columns on a shifted row: Row_I = 20 with
            // an offset of 1 writes to row 21.
            const long rb = ri + it.RowOffBalcExtWin;
            if (it.ColumnAreaI > 0)
              sheet.SetCellValue(rb, it.ColumnAreaI, g(it.BalcArea));
            if (it.ColumnSCz > 0)
              sheet.SetCellValue(rb, it.ColumnSCz, g(it.BalcSCz));
            if (it.ColumnSCExt >= 1)
              sheet.SetCellValue(rb, it.ColumnSCExt, g(it.BalcSCw));
          }
        }
      }
    }
    m_settings.Clear();
    adsout << " 完成\n";
  } catch (const office::OfficeError& e) {
    adsout << "\n" << e.what();
    // Cleared on the failing paths as well, so no items of this run are left for the next one.
    m_settings.Clear();
    adsout << " 完成\n";
  } catch (const std::exception&) {
    m_settings.Clear();
    AfxMessageBox("导出数据到Excel时有未处理的异常!", MB_OK);
  }
}

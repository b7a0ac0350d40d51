// CCalcECF.cpp - the power-consumption index engine and the command "HDZS".
//
// The indices follow the comparative method of JGJ 75-2003 (residential buildings of the
// hot-summer warm-winter zone): with the building's envelope as weighted means per orientation,
//   ECF_C = q_c · S^(−0.147) · (h·4.16·N_c + S_C / A − 4.47)
//   ECF_H = q_h · S^(0.37)   · ((S_H1 + S_H2) / A + h·4.61·N_h + 2.6)
// where S is the shape factor, h the weighted storey height (m), N the air changes (1/h), A the
// building area (m²) and S_C, S_H1, S_H2 the sums of the envelope terms with the coefficient tables
// below (walls split into heavy and light by their thermal inertia index D).
#include "checktools/CCalcECF.h"

#include "model/CommandModel.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"
#include "model/Skylights.h"
#include "model/StdPredicates.h"

#include "library/TThermalParams.h"
#include "rules/language/CRVarableList.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "simulation/SimSetupFuncs.h"

#include "CExcelApp.h"
#include "CExcelBook.h"
#include "CExcelSheet.h"

#include "cad/EdCommandLine.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/XPushPrec.h"
#include "office/ExcelApp.h"
#include "office/Worksheet.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AdsOutWatch.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/StrFormat.h"

#include <algorithm>
#include <cmath>

bool g_bECFOutputExcel = true;

namespace {

constexpr int kWallOrients = 4; // east, south, west, north
constexpr int kUp = 4;
// Enclosure types of the doors counted with the light walls.
constexpr int kExtWall = 1;
constexpr int kExtDoor = 5;
constexpr int kBalconyExtDoor = 14;
// Bit of the standard's extension flags that lets a reflective coating count as added resistance.
constexpr int kAllowReflectiveAddR = 0x800;
constexpr int kSubRegionSouth = 4;
constexpr const char* kNoBuildingArea = "\n建筑面积为零，无法计算耗电指数。";
constexpr const char* kNoExtSurfArea = "\n建筑外表面积为零，请先用[数据提取]命令计算体形系数，并确定保存。";

// Coefficients by orientation (east, south, west, north, up).
constexpr double kC1[] = {18.6, 16.6, 20.4, 12.0};                // cooling, heavy walls
constexpr double kC2[] = {29.2, 33.2, 40.8, 24.0};                // cooling, light walls and doors
constexpr double kC3[] = {137.0, 173.0, 215.0, 131.0, 363.0};     // cooling, windows × SC1
constexpr double kH1[] = {-3.6, -9.0, -10.8, -3.6};               // heating, heavy walls × ρ_w
constexpr double kH2[] = {-7.2, -18.0, -21.6, -7.2};              // heating, light walls and doors × ρ_w
constexpr double kH3[] = {-32.5, -103.2, -141.1, -32.7, -97.3};   // heating, windows × SC2
constexpr double kH4[] = {14.4, 15.1, 23.4, 14.6};                // heating, heavy walls
constexpr double kH5[] = {28.8, 30.2, 46.8, 29.2};                // heating, light walls and doors
constexpr double kH6[] = {8.3, 8.5, 14.5, 8.5, 13.3};             // heating, windows × K_win
// Roofs: cooling heavy/light, heating with absorptance heavy/light, heating without heavy/light.
constexpr double kRoofC[] = {35.2, 70.4};
constexpr double kRoofH1[] = {-7.4, -14.8};
constexpr double kRoofH2[] = {21.4, 42.8};

Vesk::OrientType Orient(int o) { return static_cast<Vesk::OrientType>(o); }

// Sets an int global for a scope and puts the previous value back however the scope ends.
class CIntFlagScope {
public:
  CIntFlagScope(int& flag, int value) : m_flag(flag), m_old(flag) { m_flag = value; }
  ~CIntFlagScope() { m_flag = m_old; }
  CIntFlagScope(const CIntFlagScope&) = delete;
  CIntFlagScope& operator=(const CIntFlagScope&) = delete;

private:
  int& m_flag;
  int m_old;
};

// The ECF flag of the global settings set for a scope (reflective coatings left out of K).
class CEcfFlagScope {
public:
  CEcfFlagScope() : m_old(veskSet.Is_ECF_Calcing_K()) { veskSet.Set_ECF_Calcing_K(true); }
  ~CEcfFlagScope() { veskSet.Set_ECF_Calcing_K(m_old); }
  CEcfFlagScope(const CEcfFlagScope&) = delete;
  CEcfFlagScope& operator=(const CEcfFlagScope&) = delete;

private:
  bool m_old;
};

std::string Num(double v) { return StrFormatC("%f", v); }

// The workbook: the building's figures and the indices show two decimals, as the command line prints
// the indices (the cells keep the whole value); the standard's coefficients show as they are.
constexpr const char* kFigureFormat = "0.00";
// Rows of the indices, their limit and the verdict (column 4; column 3 holds the template's labels).
constexpr long kCoolIndexRow = 31, kHeatIndexRow = 30, kSumIndexRow = 31, kLimitRow = 32, kVerdictRow = 33;
constexpr long kValueCol = 4, kNoteCol = 5;
// The cells the columns are widened to: the table's rows and columns, and the labels and values of
// the index rows (a note beside them runs on into the empty cells to its right).
constexpr long kTableRows = 29, kLastCol = 9;
// Characters of width beyond a column's widest text.
constexpr float kColumnMargin = 2.0f;
// A cell without a figure, and why: an index the project does not ask for (a southern building's
// heating index, say).
constexpr const char* kNoFigure = "－";
constexpr const char* kIndexNotAskedWhy = "本项目不计算此指数";
// The limit of the comparative method is the reference building's index, which this run does not
// compute: no figure, and so no verdict.
constexpr const char* kNoLimitWhy = "限值为参照建筑的耗电指数（对比评定法），本次未计算";
constexpr const char* kReferenceLimitWhy = "本表为参照建筑，其耗电指数即设计建筑的限值";

void SetFigure(CExcelSheet& sheet, long row, long col, double value) {
  sheet.GetCell(row, col).SetNumberFormat(kFigureFormat);
  sheet.SetCellValue(row, col, Num(value));
}

// Widens each column of the sheet to its widest text (in characters of the standard font, a
// character of code page 936's double-byte set twice as wide as a single-byte one), so that no label
// or figure is cut by the cell beside it.
void FitColumns(CExcelSheet& sheet, long lastRow) {
  for (long col = 1; col <= kLastCol; ++col) {
    size_t widest = 0;
    for (long row = 1; row <= lastRow; ++row) {
      if (row > kTableRows && col >= kNoteCol)
        continue;
      widest = std::max(widest, Cp936Length(sheet.GetCell(row, col).GetText()));
    }
    const float width = static_cast<float>(widest) + kColumnMargin;
    if (widest > 0 && width > static_cast<float>(office::Worksheet::kDefaultColumnWidth))
      sheet.GetCell(1, col).SetColumnWidth(width);
  }
}

} // namespace

CCalcECF::CCalcECF() : m_pVars(std::make_unique<CRVarableList>()) {}

CCalcECF::~CCalcECF() = default;

void CCalcECF::InsertRes(SSimResTypeSet& types) {
  types.InsertRes(SSimRes::ElCF);
  types.InsertRes(SSimRes::ElCF_C);
  types.InsertRes(SSimRes::ElCF_H);
}

bool CCalcECF::IsLightD(double d) { return d < 2.5; }

template <class F> double CCalcECF::Cached(const std::string& key, F compute) {
  if (const CRVarable* v = m_pVars->FindVar(key))
    return v->GetDouble();
  const double value = compute();
  m_pVars->Add(key, CROperand(value, 2));
  return value;
}

bool CCalcECF::GetCached(const std::string& key, double& value) const {
  const CRVarable* v = m_pVars->FindVar(key);
  if (!v)
    return false;
  value = v->GetDouble();
  return true;
}

// ---- Quantities from the building model ----

double CCalcECF::RoofD() {
  return Cached("CalMeanExtWallKD_1_kUp", [&] { return m_pBuilding->CalMeanExtWallKD(1, Vesk::kUp); });
}

double CCalcECF::RoofK() {
  return Cached("CalMeanExtWallKD_0_kUp", [&] {
    const CEcfFlagScope ecf;
    return m_pBuilding->CalMeanExtWallKD(0, Vesk::kUp);
  });
}

double CCalcECF::RoofAbsorb() {
  return Cached("GetMeanRoofAbsorbCo", [&] { return m_pBuilding->GetMeanRoofAbsorbCo(); });
}

double CCalcECF::WallAbsorb() {
  return Cached("GetMeanExWallAbsorbCo", [&] { return m_pBuilding->GetMeanExWallAbsorbCo(Orient(-1)); });
}

double CCalcECF::WallD(int o) {
  return Cached(StrFormatC("__CalMeanExtWallKD_1_Ori_%d", o),
                [&] { return m_pBuilding->CalMeanExtWallKD(1, Orient(o)); });
}

namespace {
// Whether the wall K comes from the enclosure items (thermal bridges considered, or a thermal
// method other than 0) rather than the plain wall mean.
bool WallKByEnclosures(const SEnergySimulator& sim) {
  const CCurEnvSetting* env = sim.GetEnvSetting();
  const TWorkSet* ws = sim.GetWorkSet();
  return (env && env->GetConsiderRQ()) || (ws && ws->GetThermalMethod() != 0);
}
} // namespace

double CCalcECF::WallK(int o) {
  return Cached(StrFormatC("__CalExtWallK_Bld_Ori_%d", o), [&] {
    const CEcfFlagScope ecf;
    if (WallKByEnclosures(*this)) {
      SCalMeanValue acc;
      m_pBuilding->GetEnclosureK(acc, Orient(o), kExtWall, false);
      return acc.CalMeanValue();
    }
    return m_pBuilding->CalMeanExtWallKD(0, Orient(o));
  });
}

double CCalcECF::WallAreaB(int o) {
  return Cached(StrFormatC("__CalExtWallArea_Bld_Ori_%d", o), [&] {
    if (!WallKByEnclosures(*this))
      return WallAreaS(o);
    SCalMeanValue acc;
    m_pBuilding->GetEnclosureK(acc, Orient(o), kExtWall, false);
    return acc.CalTotalWeight();
  });
}

double CCalcECF::WallAreaS(int o) {
  return Cached(StrFormatC("__CalMeanExtWallArea_Ori_%d", o), [&] {
    SCalMeanValue acc;
    const XList<SEStorey>& storeys = m_pBuilding->GetStoreys();
    for (int i = 0; i < storeys.Length(); ++i)
      storeys[i].AddExtWallKD(Orient(o), acc);
    return acc.CalTotalWeight();
  });
}

namespace {
void FillDoors(const SEBuilding& b, int o, SCalMeanValue& acc) {
  b.GetEnclosureK(acc, Orient(o), kExtDoor, false);
  b.GetEnclosureK(acc, Orient(o), kBalconyExtDoor, false);
}
} // namespace

double CCalcECF::DoorK(int o) {
  return Cached(StrFormatC("__CalcK_D_Ori_%d", o), [&] {
    SCalMeanValue acc;
    FillDoors(*m_pBuilding, o, acc);
    return acc.CalMeanValue();
  });
}

double CCalcECF::DoorArea(int o) {
  return Cached(StrFormatC("__CalcF_D_Ori_%d", o), [&] {
    SCalMeanValue acc;
    FillDoors(*m_pBuilding, o, acc);
    return acc.CalTotalWeight();
  });
}

namespace {
// The windows of the row of facade o (0 to 3): the facade's own, as K (kind 0) or SC (kind 1) items,
// and the dormers' windows that face it: upright in the dormer's front, they lose heat and take sun
// as that facade's windows do. The row facing up is the skylights' ("天窗"): a dormer's window faces up
// in the model's areas but is no skylight, and it is left out of that row as the skylight checks
// leave it out.
void FacadeWindows(const SEBuilding& b, int o, int kind, int season, SCalMeanValue& acc) {
  const XList<SEStorey>& storeys = b.GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i)
    storeys[i].AddCalWinKSC(kind, Orient(o), acc, season);
  b.GetDormerFacingWinKSC(acc, Orient(o));
}
} // namespace

double CCalcECF::WinK(int o) {
  return Cached(StrFormatC("__CalMeanWinKSC_0_Ori_%d", o), [&] {
    if (o == kUp) {
      SCalMeanValue sky;
      CollectSkylights(*m_pBuilding, sky, 0);
      return sky.CalMeanValue(SCalItem::kValK);
    }
    SCalMeanValue acc;
    FacadeWindows(*m_pBuilding, o, 0, 0, acc);
    return acc.CalMeanValue(SCalItem::kValK);
  });
}

double CCalcECF::WinSC(int o, int kind) {
  return Cached(StrFormatC("__CalMeanWinKSC_1_Ori_%d_%d", kind, o), [&] {
    if (o == kUp) {
      SCalMeanValue sky;
      CollectSkylights(*m_pBuilding, sky, 1, kind);
      return sky.CalMeanValue(SCalItem::kValD2);
    }
    SCalMeanValue acc;
    FacadeWindows(*m_pBuilding, o, 1, kind, acc);
    return acc.CalMeanValue(SCalItem::kValD2);
  });
}

double CCalcECF::WinArea(int o) {
  return Cached(StrFormatC("__CalMeanExtWinArea_Ori_%d", o), [&] {
    if (o == kUp)
      return SkylightArea(*m_pBuilding);
    SCalMeanValue acc;
    FacadeWindows(*m_pBuilding, o, 0, 0, acc);
    return acc.CalTotalWeight();
  });
}

// ---- Values computed on each use ----

double CCalcECF::BuildingArea() const {
  const CCurEnvSetting* env = GetEnvSetting();
  const double a = env ? env->GetBuildingArea(m_pBuilding) : 0.0;
  return std::isfinite(a) && a >= 1e-6 ? a : -1.0;
}

double CCalcECF::ExtSurfArea() const {
  const CCurEnvSetting* env = GetEnvSetting();
  return env ? env->GetBuildingExtSurfArea() : 0.0;
}

double CCalcECF::ShapeFactor() const {
  const double a = BuildingArea();
  return std::fabs(a) > 0.0001 ? ExtSurfArea() / a : 1.0;
}

double CCalcECF::StoreyHeight() const {
  double sumNAH = 0.0, sumNA = 0.0;
  const XList<SEStorey>& storeys = m_pBuilding->GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    const SEStorey& s = storeys[i];
    if (s.GetStoreyIndex() <= 0)
      continue;
    const double na = s.GetStoreyCount() * s.CalBuildingArea();
    sumNAH += na * s.GetHeight();
    sumNA += na;
  }
  return sumNA > 0.0001 ? sumNAH / sumNA : 0.0;
}

bool CCalcECF::IsSouthern() const {
  const std::string note = CVesStdSetting::g_stdSet.GetGeoScopeNote();
  if (!note.empty())
    return note == "南区";
  const CCurEnvSetting* env = GetEnvSetting();
  return env && static_cast<int>(env->GetSubRegionType()) == kSubRegionSouth;
}

// ---- Heavy and light ----

double CCalcECF::WallKHeavy(int o) { return IsLightD(WallD(o)) ? 0.0 : WallK(o); }
double CCalcECF::WallKLight(int o) { return IsLightD(WallD(o)) ? WallK(o) : 0.0; }
double CCalcECF::WallFHeavy(int o) { return IsLightD(WallD(o)) ? 0.0 : WallAreaB(o); }
double CCalcECF::WallFLight(int o) { return IsLightD(WallD(o)) ? WallAreaS(o) : 0.0; }
double CCalcECF::RoofKHeavy() { return IsLightD(RoofD()) ? 0.0 : RoofK(); }
double CCalcECF::RoofKLight() { return IsLightD(RoofD()) ? RoofK() : 0.0; }
double CCalcECF::RoofFHeavy() { return IsLightD(RoofD()) ? 0.0 : WallAreaS(kUp); }
double CCalcECF::RoofFLight() { return IsLightD(RoofD()) ? WallAreaS(kUp) : 0.0; }

// ---- Sums and indices ----

double CCalcECF::CoolingSum() {
  const double rr = RoofAbsorb(), rw = WallAbsorb();
  double s = kRoofC[0] * RoofKHeavy() * RoofFHeavy() * rr + kRoofC[1] * RoofKLight() * RoofFLight() * rr;
  for (int o = 0; o < kWallOrients; ++o)
    s += rw * kC1[o] * WallKHeavy(o) * WallFHeavy(o);
  for (int o = 0; o < kWallOrients; ++o)
    s += rw * kC2[o] * WallKLight(o) * WallFLight(o);
  for (int o = 0; o < kWallOrients; ++o)
    s += kC2[o] * DoorK(o) * DoorArea(o) * rw;
  for (int o = 0; o <= kUp; ++o)
    s += kC3[o] * WinArea(o) * WinSC(o, 1);
  return s;
}

double CCalcECF::HeatingSumAbsorb() {
  const double rr = RoofAbsorb(), rw = WallAbsorb();
  double s = kRoofH1[0] * RoofKHeavy() * RoofFHeavy() * rr + kRoofH1[1] * RoofKLight() * RoofFLight() * rr;
  for (int o = 0; o < kWallOrients; ++o)
    s += rw * kH1[o] * WallKHeavy(o) * WallFHeavy(o);
  for (int o = 0; o < kWallOrients; ++o)
    s += rw * kH2[o] * WallKLight(o) * WallFLight(o);
  for (int o = 0; o < kWallOrients; ++o)
    s += rw * kH2[o] * DoorK(o) * DoorArea(o);
  for (int o = 0; o <= kUp; ++o)
    s += kH3[o] * WinArea(o) * WinSC(o, 2);
  return s;
}

double CCalcECF::HeatingSumPlain() {
  double s = kRoofH2[0] * RoofKHeavy() * RoofFHeavy() + kRoofH2[1] * RoofKLight() * RoofFLight();
  for (int o = 0; o < kWallOrients; ++o)
    s += kH4[o] * WallKHeavy(o) * WallFHeavy(o);
  for (int o = 0; o < kWallOrients; ++o)
    s += kH5[o] * WallKLight(o) * WallFLight(o);
  for (int o = 0; o < kWallOrients; ++o)
    s += kH5[o] * DoorK(o) * DoorArea(o);
  for (int o = 0; o <= kUp; ++o)
    s += kH6[o] * WinArea(o) * WinK(o);
  return s;
}

double CCalcECF::CalcECF_C() {
  const double a = BuildingArea();
  if (a < 0.001)
    return 0.0;
  return CoolCoef() * std::pow(ShapeFactor(), -0.147) * (StoreyHeight() * 4.16 * m_dAirChange2 + CoolingSum() / a - 4.47);
}

double CCalcECF::CalcECF_H() {
  const double a = BuildingArea();
  if (a < 0.001)
    return 0.0;
  return HeatCoef() * std::pow(ShapeFactor(), 0.37) *
         ((HeatingSumAbsorb() + HeatingSumPlain()) / a + StoreyHeight() * 4.61 * m_dAirChange + 2.6);
}

bool CCalcECF::Evaluate() {
  m_pVars->Reset();
  const CIntFlagScope haiNan(g_iK_Insulate_HaiNan, 0);
  if (!m_pBuilding)
    return false;
  // The shape factor needs the external surface area, which the project states: without it S is 0
  // and S^(−0.147) has no value. No index comes from that; the run fails with the reason.
  const bool requested =
      m_Results.Has(SSimRes::ElCF) || m_Results.Has(SSimRes::ElCF_C) || m_Results.Has(SSimRes::ElCF_H);
  // Without a building area the indices have no denominator: no index, and no area of −1 passed on
  // as a result.
  if (requested && BuildingArea() < 0.001) {
    adsout << kNoBuildingArea;
    return false;
  }
  if (requested && ExtSurfArea() < 0.001) {
    adsout << kNoExtSurfArea;
    return false;
  }
  const double ecfH = CalcECF_H();
  const double ecfC = CalcECF_C();
  const double ecf = ecfC + ecfH;
  const double area = BuildingArea();
  if (!requested)
    return true;
  if (m_Results.Has(SSimRes::ElCF))
    SetResult(SSimRes::ElCF, ecf);
  if (m_Results.Has(SSimRes::ElCF_C))
    SetResult(SSimRes::ElCF_C, ecfC);
  if (m_Results.Has(SSimRes::ElCF_H))
    SetResult(SSimRes::ElCF_H, ecfH);
  if (m_Results.Has(SSimRes::Area))
    SetResult(SSimRes::Area, area);
  return true;
}

bool CCalcECF::Prepare() {
  if (CVesStdSetting::g_stdSet.HasOtherExtFlag(kAllowReflectiveAddR))
    return true;
  TWorkSet* ws = GetWorkSet();
  if (!ws || !ws->HasStructure_AddR_ByRou())
    return true;
  AfxMessageBox("性能指标计算的时候，“反射隔热外饰面”不可作为附加热阻。", MB_OK);
  return false;
}

bool CCalcECF::ReportResult() {
  const CIntFlagScope haiNan(g_iK_Insulate_HaiNan, 0);
  if (!SEnergySimulator::ReportResult())
    return false;
  bool yes = g_bECFOutputExcel;
  if (!g_bRunDesignAndRef || m_iBldgKind == kDesign) {
    yes = AfxMessageBox("是否将计算结果输出到Excel？", MB_YESNO) == IDYES;
    if (m_iBldgKind == kDesign)
      g_bECFOutputExcel = yes;
  }
  if (yes && m_pBuilding)
    WriteSpreadsheet();
  return true;
}

bool CCalcECF::WriteSpreadsheet() {
  CExcelApp app;
  if (!app.Initialize())
    return false;
  // An ".xlt" name also finds the package of the same name (".xltx").
  const auto exists = [](const std::string& p) { return FileExists(p) || FileExists(p + "x"); };
  std::string path = ResolvePath(g_sAppRoot + "sys\\std\\耗电指数.xlt");
  if (!exists(path)) {
    std::string sub;
    CareOtherFileStdSubPath(sub, "耗电指数.xlt", 0);
    if (!sub.empty())
      path = ResolvePath(sub);
  }
  if (!exists(path)) {
    adsout << "未找到模版“" << path << "”！";
    return false;
  }
  if (office::ExcelApp* xl = app.App())
    xl->SetDefaultFilePath(GetProjectPath());
  CExcelBook book = app.AddBook(path.c_str());
  CExcelSheet cool = book.GetSheet(1);
  CExcelSheet heat = book.GetSheet(2);
  book.GetSheet(3);

  const char* title = m_iBldgKind != kDesign ? "参照建筑" : "设计建筑";
  cool.SetCellValue(1, 1, title);
  heat.SetCellValue(1, 1, title);
  const bool roofHeavy = RoofFHeavy() > 0.0001;
  const double rw = WallAbsorb(), rr = RoofAbsorb();
  for (int o = 0; o < kWallOrients; ++o) {
    const long heavyRow = 3 + 2 * o, lightRow = 4 + 2 * o, doorRow = 11 + o;
    for (CExcelSheet* sh : {&cool, &heat}) {
      SetFigure(*sh, heavyRow, 4, WallFHeavy(o));
      SetFigure(*sh, heavyRow, 5, WallKHeavy(o));
      SetFigure(*sh, lightRow, 4, WallFLight(o));
      SetFigure(*sh, lightRow, 5, WallKLight(o));
      SetFigure(*sh, doorRow, 4, DoorArea(o));
      SetFigure(*sh, doorRow, 5, DoorK(o));
    }
    // The coefficient each row's product is taken with, as for the roof: cooling (× ρ_w for the
    // walls and doors), heating without and with the absorptance (× ρ_w).
    cool.SetCellValue(heavyRow, 6, Num(kC1[o]));
    cool.SetCellValue(lightRow, 6, Num(kC2[o]));
    cool.SetCellValue(doorRow, 6, Num(kC2[o]));
    heat.SetCellValue(heavyRow, 6, Num(kH4[o]));
    heat.SetCellValue(lightRow, 6, Num(kH5[o]));
    heat.SetCellValue(doorRow, 6, Num(kH5[o]));
    SetFigure(heat, heavyRow, 8, rw);
    SetFigure(heat, lightRow, 8, rw);
    SetFigure(heat, doorRow, 8, rw);
    heat.SetCellValue(heavyRow, 9, Num(kH1[o]));
    heat.SetCellValue(lightRow, 9, Num(kH2[o]));
    heat.SetCellValue(doorRow, 9, Num(kH2[o]));
  }
  const char* mass = roofHeavy ? "重质" : "轻质";
  const double roofF = roofHeavy ? RoofFHeavy() : RoofFLight();
  const double roofK = roofHeavy ? RoofKHeavy() : RoofKLight();
  for (CExcelSheet* sh : {&cool, &heat}) {
    sh->SetCellValue(15, 3, mass);
    SetFigure(*sh, 15, 4, roofF);
    SetFigure(*sh, 15, 5, roofK);
  }
  cool.SetCellValue(15, 6, Num(kRoofC[roofHeavy ? 0 : 1]));
  heat.SetCellValue(15, 6, Num(kRoofH2[roofHeavy ? 0 : 1]));
  SetFigure(heat, 15, 8, rr);
  heat.SetCellValue(15, 9, Num(kRoofH1[roofHeavy ? 0 : 1]));
  for (int o = 0; o <= kUp; ++o) {
    SetFigure(cool, 17 + o, 4, WinArea(o));
    SetFigure(cool, 17 + o, 5, WinSC(o, 1));
    cool.SetCellValue(17 + o, 6, Num(kC3[o]));
    SetFigure(heat, 17 + o, 4, WinArea(o));
    SetFigure(heat, 17 + o, 5, WinK(o));
    heat.SetCellValue(17 + o, 6, Num(kH6[o]));
    SetFigure(heat, 17 + o, 8, WinSC(o, 2));
    heat.SetCellValue(17 + o, 9, Num(kH3[o]));
  }
  const double a = BuildingArea(), h = StoreyHeight(), f0 = ExtSurfArea();
  SetFigure(cool, 24, 4, a);
  SetFigure(cool, 24, 7, h);
  SetFigure(cool, 25, 4, rw);
  SetFigure(cool, 25, 7, rr);
  SetFigure(cool, 26, 4, m_dAirChange2);
  SetFigure(cool, 28, 4, f0);
  cool.SetCellValue(29, 4, Num(CoolCoef()));
  SetFigure(heat, 24, 4, a);
  SetFigure(heat, 24, 7, h);
  SetFigure(heat, 25, 4, m_dAirChange2);
  SetFigure(heat, 27, 4, f0);
  heat.SetCellValue(28, 4, Num(HeatCoef()));

  // The indices as the command line prints them, each where the project asks for it; their limit,
  // the reference building's index, is not computed here, so the verdict is not known.
  const auto index = [this](CExcelSheet& sheet, long row, SSimRes::Type type) {
    if (m_Results.Has(type)) {
      SetFigure(sheet, row, kValueCol, m_Results.GetResult(type));
    } else {
      sheet.SetCellValue(row, kValueCol, kNoFigure);
      sheet.SetCellValue(row, kNoteCol, kIndexNotAskedWhy);
    }
  };
  index(cool, kCoolIndexRow, SSimRes::ElCF_C);
  index(heat, kHeatIndexRow, SSimRes::ElCF_H);
  index(heat, kSumIndexRow, SSimRes::ElCF);
  const bool design = m_iBldgKind == kDesign;
  for (CExcelSheet* sh : {&cool, &heat}) {
    sh->SetCellValue(kLimitRow, kValueCol, kNoFigure);
    sh->SetCellValue(kLimitRow, kNoteCol, design ? kNoLimitWhy : kReferenceLimitWhy);
    sh->SetCellValue(kVerdictRow, kValueCol, design ? "未知结论" : kNoFigure);
    FitColumns(*sh, kVerdictRow);
  }
  return true;
}

void CmdHDZS() {
  SEBuilding building;
  if (!SetupCommandModel(building, 2, true))
    return;
  const double f = dbMU2MM(1.0) * 0.001;
  building.UnitConvert(f);
  const XPushPrec prec(_distSnap * f, _angSnap);
  building.NorthTransform();
  building.ConvertBaywin();
  CCalcECF ecf;
  ecf.SetBuilding(&building);
  ecf.m_iBldgKind = SEnergySimulator::kDesign;
  ecf.AutoSet();
  ecf.AutoAddResults(true);
  // The index belongs to residential buildings of the hot-summer warm-winter zone (JGJ 75): for any
  // other project none is asked for, and nothing is computed, printed or stored. A residential
  // project whose climate zone is not known (neither the weather library nor the standard gives
  // one for its city) is not said to lie outside that zone: the command says the zone is unknown
  // and fails, since no index could be decided.
  const SSimResults& asked = ecf.m_Results;
  if (!asked.Has(SSimRes::ElCF) && !asked.Has(SSimRes::ElCF_C) && !asked.Has(SSimRes::ElCF_H)) {
    const CCurEnvSetting* env = ecf.GetEnvSetting();
    if (env && env->GetProjectType() == CCurEnvSetting::PT_RESIDENTIAL && env->GetRegionType() == Vesk::RT_NONE) {
      adsout << "\n项目城市“" << env->GetCity()
             << "”的气候区未知（气象库与工程标准均未给出），不能确定是否属于夏热冬暖地区，耗电指数未计算。";
      EdSetCommandFailed();
      return;
    }
    adsout << "\n耗电指数只用于夏热冬暖地区的居住建筑，本项目不计算。";
    return;
  }
  // JGJ 75 divides the zone into a northern and a southern sub-zone; where neither the record nor the
  // standard names one (a zone given as "夏热冬暖" alone, or by GB 50176-2016's A/B), the index is the
  // one of a building outside the southern sub-zone, and the command says so.
  if (const CCurEnvSetting* env = ecf.GetEnvSetting();
      env && CVesStdSetting::g_stdSet.GetGeoScopeNote().empty() && env->GetSubRegionType() != Vesk::SRT_NORTH &&
      env->GetSubRegionType() != Vesk::SRT_SOUTH)
    adsout << "\n夏热冬暖地区的北区、南区未知：只计算空调年耗电指数，按非南区的系数。";
  const AdsOutWatch watch;
  if (ecf.Go(true)) {
    ecf.ReportResult();
    std::string error;
    if (!ecf.SaveResult(&error))
      adsout << "\n" << error;
  } else {
    if (!watch.Said())
      adsout << "\n计算失败！";
    EdSetCommandFailed();
  }
}

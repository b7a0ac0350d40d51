// EnvelopeFigureCmds.cpp - the envelope figures of the model on the command line.
//
// Every command but "GCL" and "TZYXS" starts the same way: the model of the current drawing is set
// up, converted to metres, the geometric precision is scaled to metres for the rest of the command
// and the model is turned so that north is +y ("TJZMJ" measures through model/BuildingAreaFigures.h,
// on the drawing's own turn). The loaded standard is changed only for the time of a command and put
// back on every way out of it.
#include "app/EnvelopeFigureCmds.h"

#include "foundation/CAutoSysVar.h"
#include "foundation/SVeskUtil.h"
#include "foundation/TrueAzimuth.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "model/BuildingAreaFigures.h"
#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEEnclosure.h"
#include "model/SEOpening.h"
#include "records/CPrThermoObject.h"
#include "records/CPrWindow.h"
#include "records/SEExtShading.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/ItemRowText.h"
#include "rules/items/MissingFigures.h"
#include "rules/language/CRItemCheck.h"
#include "settings/COpeningType.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"
#include "simulation/ModelBuilders.h"

#include "cad/AcDbOpened.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/EntitySelection.h"
#include "draftkernel/RBList.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XPushPrec.h"

#include "base/AdsOut.h"
#include "base/AdsOutWatch.h"
#include "base/StrFormat.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Millimetres to metres.
constexpr double kMmToM = 0.001;
// Metres to millimetres (the glass set-back of an opening type is kept in metres).
constexpr double kMToMm = 1000.0;
// An envelope area (m²) at or below this has no window-to-wall ratio.
constexpr double kNoEnvelopeArea = 0.000001;
// A glass set-back (mm) must exceed this to shade the window like a slab.
constexpr double kMinGlassSetBack = 0.00001;
// Second extension flag of the standard: the glass set-back is kept apart from the shading device.
constexpr int kExt2KeepGlassDistance = 8;
// The JGJ 75 region "TZYXS" computes for: the northern zone, whose annual value is the mean of
// summer and winter.
constexpr int kNorthZone = 1;

// The orientation rows of "TWinRatio", "TestKD" and "TestSC", in print order. Code -1 asks the model
// for all orientations together, 4 for the roofs (the skylights of "TestSC").
enum class ERowsOf { WinRatio, KD, SC };
struct SOrientRow {
  const char* label;
  int code;
};
SOrientRow OrientRow(int row, ERowsOf kind) {
  switch (row) {
  case 0: return {"\n South: ", Vesk::kSouth};
  case 1: return {"\n North: ", Vesk::kNorth};
  case 2: return {"\n East: ", Vesk::kEast};
  case 3: return {"\n West: ", Vesk::kWest};
  case 4: return {kind == ERowsOf::WinRatio ? "\n Mean" : "\n Mean: ", -1};
  default: return {kind == ERowsOf::SC ? "\n Sky: " : "\n Roof: ", Vesk::kUp};
  }
}
constexpr int kOrientRows = 6;

Vesk::OrientType Orient(int code) { return static_cast<Vesk::OrientType>(code); }

// The enclosure types of "TEncArea" by their codes 1 to 26 (SEEnclosure::EnclosureType): every kind
// the model gives its elements, so that the lines add up to the envelope. "地面" is the inner ground
// floor; the band along the exterior walls is "周边地面" (20). A gable wall (21) counts as exterior
// wall everywhere else; the perimeter roof (22) is the roof band a fire barrier takes.
constexpr const char* kEnclosureNames[] = {
    "外墙",     "内墙",         "外窗",     "内窗",           "外门",                   "内门",
    "屋顶",     "地面",         "中间楼板", "户墙",           "户门",                   "挑空楼板",
    "地下墙",   "阳台外门",     "不采暖阳台门", "变形缝",     "抗震缝",                 "不采暖阳台墙",
    "不采暖阳台窗", "周边地面", "山墙",     "周边屋顶",       "非采暖阳台外墙",         "非采暖阳台外窗",
    "非采暖阳台接触室外底板", "非采暖阳台接触室外顶板"};
static_assert(std::size(kEnclosureNames) == SEEnclosure::kBalconyTopSlab);

// The enclosure types whose constructions "GCL" sums, in its order (every code from 1 to 21):
// roofs and walls first, then floors, then windows and doors.
constexpr int kQuantityTypes[] = {7, 1, 2, 10, 16, 17, 18, 21, 13, 12, 9, 8, 20, 3, 4, 19, 5, 6, 11, 14, 15};

// The working set the model is built with; one line and null when no drawing has one.
TWorkSet* CurrentWorkSet() {
  TWorkSet* ws = GetCurWorkSetPtr();
  if (!ws) {
    adsout << "\n没有当前工作集!";
    EdSetCommandFailed();
  }
  return ws;
}

// The model of the current drawing as the figure commands use it. The precision scaled to metres
// stays pushed while the object lives.
class CFigureModel {
public:
  // The model every check, calculation and report reads (SetupCalcModel: floor-table storeys, metres,
  // north up, bay windows as the standard treats them), so that each figure printed here is the one
  // they show. False, after "\n模型错误!" or the line on the missing working set, when there is no
  // model.
  bool BuildCalc() {
    if (!CurrentWorkSet())
      return false;
    m_building = std::make_unique<SEBuilding>();
    if (!SetupCalcModel(*m_building, 1, true)) {
      m_building.reset();
      return false;
    }
    m_prec.emplace(_distSnap * MetresPerUnit(), _angSnap);
    return true;
  }
  SEBuilding& Building() const { return *m_building; }

private:
  static double MetresPerUnit() { return dbMU2MM(1.0) * kMmToM; }

  std::optional<XPushPrec> m_prec;
  std::unique_ptr<SEBuilding> m_building;
};

// The bay-window treatment and the parent standard of the loaded standard, tried by a command and
// put back when it ends, so that later checks and reports read the standard file's values.
class CStdTrialScope {
public:
  CStdTrialScope()
      : m_bayMode(CVesStdSetting::g_stdSet.GetBayWinMode()), m_parentStd(CVesStdSetting::g_stdSet.GetParentStd()) {}
  ~CStdTrialScope() {
    CVesStdSetting::g_stdSet.SetBayWinMode(m_bayMode);
    CVesStdSetting::g_stdSet.SetParentStd(m_parentStd);
  }
  CStdTrialScope(const CStdTrialScope&) = delete;
  CStdTrialScope& operator=(const CStdTrialScope&) = delete;

private:
  int m_bayMode;
  int m_parentStd;
};

// The glass set-back of an opening shades it like a slab when it has no device of its own (unless
// the standard keeps the set-back apart); the set-back then joins the slab's projections.
void ApplyGlassSetBack(const AcDbEntity* entity, const TDbOpening& opening, SEExtShading& device) {
  TWorkSet* ws = GetCurWorkSetPtr();
  const char* key = CPrThermoObject::GetGroupKey(entity);
  const std::string kindName = key ? key : "";
  if (!ws || kindName == "内窗")
    return;
  const COpeningType* type = ws->FindOpeningType(opening.GetLabelText().c_str(), DoorWinStr2GlazType(kindName));
  if (type)
    device.m_dGlsDistExt = type->GetGlsDistExt() * kMToMm;
  if (!CVesStdSetting::g_stdSet.HasOtherExtFlag2(kExt2KeepGlassDistance) &&
      device.GetShadingType() == SEExtShading::kNone && device.m_dGlsDistExt > kMinGlassSetBack) {
    SEExtShading::ClearExtShadingData(device.Slab);
    device.SetShadingType(SEExtShading::kSlab);
  }
  device.AdjustByGlsDistExt();
}

// The facade azimuth of an opening (radians from east, counter-clockwise, against the project's
// north): the outward direction of its host wall at the opening, or, without a readable wall, the
// normal of its outline.
double OpeningAzimuth(const TDbOpening& opening) {
  double drawingAngle = 0.0;
  TDbWall* wall = nullptr;
  if (acdbOpenObject(wall, opening.GetWallId(), AcDb::kForRead) == Acad::eOk) {
    drawingAngle = wall->GetBaseCurve().ExtDirection(opening.GetInsertPoint());
    wall->close();
  } else {
    const double d = opening.GetDirection();
    drawingAngle = XPoint(std::sin(d), -std::cos(d), 0.0).Angle2d();
  }
  return TrueAzimuth(drawingAngle);
}

} // namespace

void BuildingAreaFiguresCmd() {
  if (!CurrentWorkSet())
    return;
  SBuildingAreaFigures f;
  if (!MeasureBuildingAreas(f))
    return;
  auto figure = [](const std::optional<double>& v) {
    if (v)
      adsout << *v;
    else
      adsout << kMissingFigure;
  };
  adsout << "\n Building Area(m2)=";
  figure(f.buildingArea);
  adsout << "\n Side Area(m2)=" << f.sideArea;
  adsout << "\n Ext Floor Area(m2)=";
  figure(f.extFloorArea);
  adsout << "\n Roof Area(m2)=";
  figure(f.roofArea);
  adsout << "\n Volume Above Ground(m3)=";
  figure(f.volume);
  adsout << "\n Add Volume(m3)=" << f.addVolume;
  adsout << "\n Add ext SurfArea(m2)=" << f.addSurfArea;
  adsout << "\n Shape Coef=";
  figure(f.shapeCoef);
  if (!f.why.empty())
    adsout << "\n " << f.why;
}

void WindowRatioFiguresCmd() {
  const CStdTrialScope trial;
  // USERI1 is 0 until a user sets it: the standard's own bay-window treatment then stands, and the
  // ratios are those of the checks and reports. Another value tries that treatment for this command
  // only, and the first line says which one the figures follow.
  int bayMode = 0;
  if (!GetIntSysVar("USERI1", bayMode))
    bayMode = 0;
  const int standardMode = CVesStdSetting::g_stdSet.GetBayWinMode();
  if (bayMode != 0 && bayMode != standardMode) {
    CVesStdSetting::g_stdSet.SetBayWinMode(bayMode);
    adsout << "\n 凸窗处理=" << bayMode << "(USERI1; 标准为" << standardMode << ")";
  }
  CFigureModel model;
  if (!model.BuildCalc())
    return;
  const SEBuilding& b = model.Building();
  for (int row = 0; row < kOrientRows; ++row) {
    const SOrientRow r = OrientRow(row, ERowsOf::WinRatio);
    const double envelope = b.CalEnvelopArea(r.code), window = b.CalWinArea(r.code);
    const double ratio = envelope > kNoEnvelopeArea ? window / envelope : 0.0;
    adsout << r.label << "MainArea=" << envelope << "; WinArea=" << window << "; WinRatio=" << ratio;
  }
}

void WallKDFiguresCmd() {
  CFigureModel model;
  if (!model.BuildCalc())
    return;
  const SEBuilding& b = model.Building();
  for (int row = 0; row < kOrientRows; ++row) {
    const SOrientRow r = OrientRow(row, ERowsOf::KD);
    adsout << r.label << "K=" << b.CalMeanExtWallKD(0, Orient(r.code))
           << "; D=" << b.CalMeanExtWallKD(1, Orient(r.code));
  }
}

void WindowKSCFiguresCmd() {
  const CStdTrialScope trial;
  CFigureModel model;
  if (!model.BuildCalc())
    return;
  // The shading coefficients follow JGJ 75-2003's treatment of external shading for this command. A
  // standard of another family treats a shading device otherwise (its checks, "ZYXS" and the report
  // print its own figures), so the first line says which treatment these figures follow.
  const int parent = CVesStdSetting::g_stdSet.GetParentStd();
  if (parent != CVesStdSetting::PS_JGJ75_2003 && parent != CVesStdSetting::PS_JGJ75_2012) {
    const std::string own = CVesStdSetting::ParentStdName(parent);
    adsout << "\n 外遮阳按" << CVesStdSetting::ParentStdName(CVesStdSetting::PS_JGJ75_2003) << "计算(TestSC; 标准为"
           << (own.empty() ? kMissingFigure : own.c_str()) << ")";
  }
  CVesStdSetting::g_stdSet.SetParentStd(CVesStdSetting::PS_JGJ75_2003);
  const SEBuilding& b = model.Building();
  for (int row = 0; row < kOrientRows; ++row) {
    const SOrientRow r = OrientRow(row, ERowsOf::SC);
    const Vesk::OrientType o = Orient(r.code);
    // Without windows, or with a window that lacks the figure, the mean is no figure: "－", never the
    // model's 0 (or the diluted mean).
    const SElementFigures k = WindowKFigures(b, o), sc = WindowSCFigures(b, o);
    adsout << r.label << "K=";
    if (k.present && !k.lacking)
      adsout << b.CalMeanWinKSC(0, o, 0);
    else
      adsout << kMissingFigure;
    adsout << "; SC=";
    if (sc.present && !sc.lacking)
      adsout << b.CalMeanWinKSC(1, o, 0);
    else
      adsout << kMissingFigure;
  }
}

void EnclosureAreaFiguresCmd() {
  CFigureModel model;
  if (!model.BuildCalc())
    return;
  // Every kind is collected before the list is printed: collecting looks up the constructions' K,
  // and what a look-up has to say (a ground-K table without a row) comes before the list, not
  // between its lines.
  std::vector<double> totals;
  int type = 0;
  for ([[maybe_unused]] const char* name : kEnclosureNames) {
    SCalMeanValue areas;
    model.Building().GetEnclosureK(areas, Orient(-1), ++type, false);
    totals.push_back(areas.CalTotalWeight());
  }
  size_t i = 0;
  for (const char* name : kEnclosureNames)
    adsout << "\n" << name << " = " << totals[i++] << "(m2)";
}

void ConstructionQuantityCmd() {
  if (!CurrentWorkSet())
    return;
  auto ws = std::make_unique<TWorkSet>();
  auto building = std::make_unique<SEBuilding>();
  if (!InitBuilding(*building, *ws))
    return;
  SCalMeanValue items;
  for (int type : kQuantityTypes)
    building->GetEnclosureK(items, Orient(-1), type, false);
  items.SumList(false, false);
  double totalArea = 0.0, totalVolume = 0.0;
  const SCalMeanValue& list = items;
  std::vector<const SCalItem*> leftOut;
  for (int i = 0; i < list.Length(); ++i) {
    const SCalItem& item = list[i];
    // Numbers follow the list: a construction missing from the library leaves its number unused,
    // and its elements are named below as left out of the totals.
    const TMatStruct* construction = ws->m_structLib.GetStruct(item.m_iStructId, nullptr);
    if (!construction) {
      leftOut.push_back(&item);
      continue;
    }
    const int thickness = construction->GetLayers().TolThick(); // mm
    const double area = item.m_dWeight;                           // m²
    const double volume = thickness * area * kMmToM;             // m³
    totalArea += area;
    totalVolume += volume;
    adsout << "\n " << (i + 1) << ": 面积=" << area << "m2" << " 厚度=" << thickness << "mm" << " 体积=" << volume
           << "m3" << " 构造=" << item.m_iStructId << "|" << construction->GetName();
  }
  adsout << "\n 总面积=" << totalArea << "m2";
  adsout << "  总体积=" << totalVolume << "m3";
  // Elements without a construction of the library have no thickness: not counted, and said so.
  for (const SCalItem* item : leftOut)
    adsout << "\n 未计入（没有构造）：面积=" << item->m_dWeight << "m2 构造=" << item->m_iStructId;
}

void TestRuleReportCmd() {
  CFigureModel model;
  if (!model.BuildCalc())
    return;
  // A rule set of the command's own; one current before comes back afterwards.
  CReportRuleScope scope;
  CReportRule& rule = *scope.Get();
  // The loader names a missing standard or a missing, unreadable or unparsable file; an empty rule
  // set would conclude nothing worth printing, and the command has failed.
  if (!InitReportRule(false)) {
    EdSetCommandFailed();
    return;
  }
  const AdsOutWatch watch;
  if (!rule.Evaluate(model.Building())) {
    if (!watch.Said())
      adsout << "\n计算或语法发生错误!";
    EdSetCommandFailed();
    return;
  }
  CRItemCheckList findings;
  const Vesk::CheckStatus status = rule.Validate(findings, &model.Building());
  for (int i = 0; i < findings.Length(); ++i) {
    const CRItemCheck& f = findings[i];
    adsout << "\n" << f.m_sTitle << " | " << f.m_sValue << " | " << f.m_sRequire << " | " << f.m_sResult;
  }
  adsout << "\n结论：" << SVeskUtil::GetCheckStatus(status);
}

void WindowShadeCoefCmd() {
  const RBList openings(RTDXF0, "QEL_OPENING");
  for (;;) {
    AcDbObjectId id;
    XPoint picked;
    if (SelectEntity1("\nSelect Window:", id, picked, openings) != RTNORM)
      return;
    // An opening without a shading device (and anything else picked) is not shaded.
    double coef = 1.0;
    AcDbEntity* raw = nullptr;
    if (acdbOpenObject(raw, id, AcDb::kForRead) == Acad::eOk) {
      const AcDbOpened<AcDbEntity> entity(raw);
      if (const TDbOpening* opening = TDbOpening::cast(raw)) {
        const double width = opening->GetWidth() * kMmToM, height = opening->GetHeight() * kMmToM;
        const double azimuth = OpeningAzimuth(*opening);
        SEExtShading device;
        CPrWindow::GetExtShading(raw, device);
        ApplyGlassSetBack(raw, *opening, device);
        if (device.GetShadingType() != SEExtShading::kNone) {
          device.UnitConvert(kMmToM);
          // The annual coefficient by the JGJ 75 method for its northern zone (the standard's own
          // table, when it has one, decides instead).
          coef = device.CalShadeCoef(SEExtShading::kMethodJGJ75, kNorthZone, width, height, azimuth,
                                     SEExtShading::kAnnual);
        }
      }
    }
    adsout << "\n外遮阳系数=" << coef;
  }
}

void TestModelBuildCmd() {
  CFigureModel model;
  model.BuildCalc();
}

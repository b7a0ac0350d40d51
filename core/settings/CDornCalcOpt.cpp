// CDornCalcOpt.cpp - the calculation options of the energy-efficiency label calculation.
#include "settings/CDornCalcOpt.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/CArchive.h"
#include "draftkernel/CMarkup.h"
#include "draftkernel/XIniAccess.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CStdSubPath.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornRecordIo.h"
#include "settings/SettingsContext.h"

#include <optional>

IMPLEMENT_SERIAL(CDornCalcOpt, CObject, 3)

int CDornCalcOpt::g_iVersion = 3;

namespace {

constexpr int kResidentialProject = 1;
// Climate regions (Vesk::RegionType).
constexpr int kSevereCold = 1;
constexpr int kCold = 2;
constexpr int kHotSummerColdWinter = 3;
constexpr int kHotSummerWarmWinter = 4;

// Energy kinds (Vesk::EnergyType).
constexpr int kTotalEnergy = 22;                 // 总能耗
constexpr int kYunnanFullEnergy = 23;            // 全能耗（云南）
constexpr int kAcHeatingLighting = 27;           // 空调供暖和照明能耗
constexpr int kAcLighting = 28;                  // 空调和照明能耗
constexpr int kHeatingLighting = 29;             // 供暖和照明能耗
constexpr int kAcOnly = 30;                      // 空调能耗
constexpr int kHeatingOnly = 31;                 // 供暖能耗
constexpr int kResidentialHeating = 33;          // 采暖能耗
constexpr int kAcHeating = 34;                   // 空调供暖能耗

// Label standard files under "SYS\STE\".
constexpr const char* kStePublic = "《建筑能效标识技术标准》(JGJ_T 288-2012)-公建.ste";
constexpr const char* kStePublicWarm = "《建筑能效标识技术标准》(JGJ_T 288-2012)-夏热冬暖公建.ste";
constexpr const char* kSteResidentialCold = "《建筑能效标识技术标准》(JGJ_T 288-2012)-严寒寒冷居建.ste";
constexpr const char* kSteResidentialWarm = "《建筑能效标识技术标准》(JGJ_T 288-2012)-夏热冬暖居建.ste";

bool IsColdRegion(int region) { return region == kSevereCold || region == kCold; }

// The energy kind and result document chosen by the three energy flags (kind 0: unchanged).
struct KindAndDoc {
  int kind;
  const char* doc;
};
KindAndDoc ByEnergyFlags(bool cooling, bool heating, bool lighting) {
  if (cooling && heating)
    return lighting ? KindAndDoc{kAcHeatingLighting, "能效计算结果-公建-照明.doc"}
                    : KindAndDoc{kAcHeating, "能效计算结果-公建.doc"};
  if (cooling)
    return lighting ? KindAndDoc{kAcLighting, "能效计算结果-夏热冬暖公建-照明.doc"}
                    : KindAndDoc{kAcOnly, "能效计算结果-夏热冬暖公建.doc"};
  if (heating)
    return lighting ? KindAndDoc{kHeatingLighting, "能效计算结果-采暖公建-照明.doc"}
                    : KindAndDoc{kHeatingOnly, "能效计算结果-采暖公建.doc"};
  return {0, ""};
}

CDornBudOpt::SysType Src(int v) { return static_cast<CDornBudOpt::SysType>(v); }

} // namespace

bool CDornCalcOpt::IsEnergyEfficiencyEnKind(int kind) {
  return kind == 4 || kind == 5 || kind == 6 || (kind >= kAcHeatingLighting && kind <= kAcHeating);
}

int CDornCalcOpt::GetBuildingType() const {
  if (DB && !RB)
    return DesignBuildingOnly;
  if (RB && !DB)
    return ReferenceBuildingOnly;
  return BothBuildings;
}

int CDornCalcOpt::IsCalSpaceNR() const {
  if (!veskSet.IsTARN())
    return 1;
  SCurWorkSetInfo info;
  if (!GetCurWorkSetInfo(info))
    return 0;
  if (!IsEnergyEfficiencyEnKind(info.iEnergyKind))
    return 1;
  return CalGoal == EnvelopeSavingGoal ? CalSpaceNR : 1;
}

void CDornCalcOpt::AutoInit() {
  SCurWorkSetInfo info;
  if (!GetCurWorkSetInfo(info))
    return;
  const int region = info.iClimateRegion;
  if (info.iProjectType == kResidentialProject) {
    LE = 0;
    if (IsColdRegion(region)) {
      CE = 0;
      DB = 1;
      RB = 1;
    }
  }
  if (region == kHotSummerWarmWinter)
    CE = 1;
  else if (IsColdRegion(region))
    HE = 1;
  else if (region == kHotSummerColdWinter)
    CE = HE = 1;
}

void CDornCalcOpt::AutoInitBudOpt() {
  using S = CDornBudOpt;
  switch (CalGoal) {
  case LabelGoal:
    DesBudOpt.Set(S::FromDesign, S::FromDesign, S::FromDesign);
    RefBudOpt.Set(S::FromStandard, S::FromStandard, S::FromStandard);
    break;
  case AcSysSavingGoal:
    DesBudOpt.Set(S::FromDesign, S::FromDesign, S::FromDesign);
    RefBudOpt.Set(S::FromDesign, S::FromStandard, S::FromDesign);
    LE = 0;
    break;
  case EnvelopeSavingGoal:
    DesBudOpt.Set(S::FromDesign, S::FromDesign, S::FromDesign);
    RefBudOpt.Set(S::FromStandard, S::FromDesign, S::FromDesign);
    LE = 0;
    break;
  default:
    break;
  }
}

int CDornCalcOpt::LoadBudOptFromIni() {
  AutoInitBudOpt();
  XIniAccess ini(g_sAppRoot + kIniFile);
  if (!ini.IsFileValid())
    return 0;
  const char* section = CalGoal == AcSysSavingGoal      ? "空调系统节能率"
                        : CalGoal == EnvelopeSavingGoal ? "围护结构节能率"
                                                        : nullptr;
  if (!section || ini.GetSection(section) != XIniAccess::kFound)
    return 0;
  bool all = true;
  auto read = [&](const char* key, auto set) {
    // A value that is not one whole number is named on the command line and counts as missing.
    const XIniDesc* entry = ini.SetCurrent(key);
    const std::optional<int> v = entry ? entry->ReadSettingInt("dorn.ini") : std::nullopt;
    if (!v) {
      all = false;
      return;
    }
    set(*v);
  };
  read("标识建筑空调系统", [&](int v) { DesBudOpt.SetAcSys(Src(v)); });
  read("比对建筑围护结构", [&](int v) { RefBudOpt.SetEnclosure(Src(v)); });
  read("比对建筑空调系统", [&](int v) { RefBudOpt.SetAcSys(Src(v)); });
  read("比对建筑房间内扰", [&](int v) { RefBudOpt.SetSpaceParaType(Src(v)); });
  read("计算房间内扰", [&](int v) { CalSpaceNR = v > 0 ? 1 : 0; });
  return all ? 1 : 0;
}

void CDornCalcOpt::SetWorkSet() {
  SCurWorkSetInfo info;
  if (!GetCurWorkSetInfo(info))
    return;
  const bool residential = info.iProjectType == kResidentialProject;
  const int region = info.iClimateRegion;

  // 1-3: the label standard file over the current standard.
  std::string name = info.sSteName;
  if (!residential)
    name = region == kHotSummerWarmWinter ? kStePublicWarm : kStePublic;
  else if (IsColdRegion(region))
    name = kSteResidentialCold;
  else if (region == kHotSummerWarmWinter)
    name = kSteResidentialWarm;
  // The name comes from the project's file: one that leaves "SYS\STE\" is refused, unread.
  std::string path;
  if (!FindStdFolderFile(name, name, 1, path) && path.empty() && !name.empty())
    adsout << "\n无法加载标准: " << name << " (不在标准文件夹 SYS\\STE\\ 内)";
  else if (!CVesStdSetting::g_stdSet.LoadFromFileNoReset(path))
    adsout << "\n无法加载标准: " << (path.empty() ? g_sAppRoot + "SYS\\STE\\" : path);

  // 4: the energy kind and the result document.
  const int current = info.iEnergyKind; // the options' own in label mode, the working set's otherwise
  std::string doc;
  bool skipGoal = false;
  auto setKind = [](int kind) {
    if (kind)
      SetCurWorkSetEnType(kind);
  };
  if (current == kYunnanFullEnergy) {
    doc = residential ? "云南省(DBJ 53_T-39-2011)(全能耗)-计算结果-居建.doc" : "云南省(DBJ 53_T-39-2011)(全能耗)-计算结果.doc";
    skipGoal = true;
  } else if (!residential) {
    const KindAndDoc k = ByEnergyFlags(CE != 0, HE != 0, LE != 0);
    setKind(k.kind);
    doc = k.doc;
  } else if (region == kHotSummerWarmWinter) {
    const KindAndDoc k = ByEnergyFlags(CE != 0, HE != 0, false);
    setKind(k.kind);
    doc = k.doc;
  } else if (IsColdRegion(region)) {
    RB = 0;
    setKind(kResidentialHeating);
    doc = "能效计算结果-严寒寒冷居建.doc";
  } else if (region == kHotSummerColdWinter) {
    setKind(kAcHeating);
    doc = "能效计算结果-公建.doc";
  }

  // 5: the goals of the energy-saving rates name their own documents.
  if (!skipGoal) {
    const bool coldResidential = residential && IsColdRegion(region);
    if (CalGoal == EnvelopeSavingGoal)
      doc = coldResidential ? "能效计算结果-严寒寒冷居建-围护结构节能率.doc" : "能效计算结果-围护结构节能率.doc";
    else if (CalGoal == AcSysSavingGoal)
      doc = coldResidential ? "能效计算结果-严寒寒冷居建-空调系统节能率.doc" : "能效计算结果-空调系统节能率.doc";
  }

  // 6-7.
  CVesStdSetting::g_stdSet.SetDotEnergyEfficiencyResult(doc);
  LoadBudOptFromIni();
}

void CDornCalcOpt::SaveTo(CMarkup& xml) const {
  xml.AddElem("CalcOpt");
  xml.SetAttrib("DB", DB);
  xml.SetAttrib("RB", RB);
  xml.SetAttrib("LE", LE);
  xml.SetAttrib("CE", CE);
  xml.SetAttrib("HE", HE);
  xml.SetAttrib("StdName", m_sStdName);
  xml.SetAttrib("EnKind", m_iEnKind);
  xml.SetAttrib("CalTool", m_sCalTool);
  xml.SetAttrib("CalSpaceNR", CalSpaceNR);
  xml.IntoElem();
  xml.AddElem("BudOpt");
  xml.SetAttrib("CalGoal", static_cast<int>(CalGoal));
  DesBudOpt.SaveTo(xml, 0);
  RefBudOpt.SaveTo(xml, 1);
  xml.OutOfElem();
}

void CDornCalcOpt::LoadFrom(CMarkup& xml) {
  if (xml.FindElem("CalcOpt")) {
    DB = IntAttrib(xml, "DB");
    RB = IntAttrib(xml, "RB");
    LE = IntAttrib(xml, "LE");
    CE = IntAttrib(xml, "CE");
    HE = IntAttrib(xml, "HE");
    m_iEnKind = IntAttrib(xml, "EnKind");
    m_sStdName = xml.GetAttrib("StdName");
    m_sCalTool = xml.GetAttrib("CalTool");
    const std::string spaceNR = xml.GetAttrib("CalSpaceNR");
    if (!spaceNR.empty())
      CalSpaceNR = IntAttrib(xml, "CalSpaceNR");
    xml.IntoElem();
    if (xml.FindElem("BudOpt")) {
      CalGoal = static_cast<GoalType>(IntAttrib(xml, "CalGoal"));
      DesBudOpt.LoadFrom(xml, 0);
      RefBudOpt.LoadFrom(xml, 1);
    }
    xml.OutOfElem();
  }
  // The label calculation works on the total energy unless the installation keeps the options' own
  // kind (other-flag 4); the Yunnan full energy stays.
  if (veskSet.IsTARN() && !veskSet.HasOtherFlag(CEGlobalSetting::OF_TARN_DORN_OPTIONS) &&
      m_iEnKind != kYunnanFullEnergy)
    m_iEnKind = kTotalEnergy;
}

void CDornCalcOpt::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << DB << RB << LE << CE << HE;
    ar << m_sStdName << m_iEnKind << m_sCalTool;
    ar << static_cast<int>(CalGoal);
    DesBudOpt.Serialize(ar);
    RefBudOpt.Serialize(ar);
    ar << CalSpaceNR;
    return;
  }
  const int version = ReadDornVersion(ar, g_iVersion);
  CDornCalcOpt r(*this); // read whole before anything changes
  ar >> r.DB >> r.RB >> r.LE >> r.CE >> r.HE;
  if (version >= 2)
    ar >> r.m_sStdName >> r.m_iEnKind >> r.m_sCalTool;
  if (version >= 3) {
    int goal = 0;
    ar >> goal;
    r.CalGoal = static_cast<GoalType>(goal);
    r.DesBudOpt.Serialize(ar);
    r.RefBudOpt.Serialize(ar);
    ar >> r.CalSpaceNR;
  }
  *this = r;
}

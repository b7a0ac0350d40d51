// SEnergySimulator.cpp - the engine frame: defaults of a run, the run protocol and the result file.
#include "model/SEnergySimulator.h"

#include "model/SEBuilding.h"
#include "model/SEnSimulators.h"

#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/AdsOutWatch.h"
#include "base/FileIO.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

int g_nMNZY_state = 0;
bool g_bReportResult = true;

namespace {

// Climate regions and the sub-region of the project city (CQxcsItem::GetRegionType).
constexpr int kSevereCold = 1, kCold = 2, kHotSummerColdWinter = 3, kHotSummerWarmWinter = 4;
// The northern sub-region of the hot-summer warm-winter zone, where dwellings are also heated: its
// results carry the heating part, the southern sub-region's the cooling part alone.
constexpr int kSubRegionNorth = Vesk::SRT_NORTH;

constexpr int kResidential = CCurEnvSetting::PT_RESIDENTIAL;
constexpr int kPublic = CCurEnvSetting::PT_PUBLIC;

// Air changes per hour the residential standards assume: 1.0, and 1.5 in Shenzhen and for the base
// building.
constexpr double kAirChangeResidential = 1.0, kAirChangeRaised = 1.5;

void AddTypes(SSimResults& res, std::initializer_list<SSimRes::Type> types) {
  for (SSimRes::Type t : types)
    res.SetValue(t, 0.0);
}

// The result file's text with its line ends dropped, as the file is read whole; false when it cannot
// be read.
bool ReadResultText(const std::string& path, std::string& text, std::string* error) {
  std::string bytes;
  if (path.empty()) {
    if (error)
      *error = "no working set: the result file has no folder";
    return false;
  }
  if (!ReadFileBytes(path, bytes, error))
    return false;
  text.clear();
  text.reserve(bytes.size());
  for (char c : bytes)
    if (c != '\r' && c != '\n')
      text += c;
  return true;
}

// The required types of an energy kind without the load indices HLI and CLI, which are never the
// kind's figures.
SSimResTypeSet FigureTypes(int energyType) {
  SSimResTypeSet req;
  SEnSimulators::GetEnSimReqRes(energyType, req);
  req.erase(SSimRes::HLI);
  req.erase(SSimRes::CLI);
  return req;
}

// Kinds whose two figures are heating and cooling (13 耗热量耗冷量指标, 16 耗热量耗冷量耗电量指标).
// Their limits are the heat index and the cooling index, so their figures are those two indices,
// whatever else the kind requires (kind 16 also asks for the cooling electricity index, 23, which
// sorts below them and must not stand in for the heat index).
bool HasSecondFigure(int energyType) { return energyType == 13 || energyType == 16; }

// The types of the one or two figures of an energy kind: the heat and cooling indices for the
// two-figure kinds, else the lowest required type (HLI and CLI left out) twice. False when the kind
// requires nothing.
bool FigurePair(int energyType, SSimRes::Type& t1, SSimRes::Type& t2) {
  const SSimResTypeSet req = FigureTypes(energyType);
  if (req.empty())
    return false;
  if (HasSecondFigure(energyType)) {
    t1 = SSimRes::qH;
    t2 = SSimRes::qR;
    return true;
  }
  t1 = t2 = *req.begin();
  return true;
}

} // namespace

// ---- Building and settings ----

TWorkSet* SEnergySimulator::GetWorkSet() const { return m_pBuilding ? m_pBuilding->GetWorkSet() : nullptr; }

CCurEnvSetting* SEnergySimulator::GetEnvSetting() const {
  TWorkSet* ws = GetWorkSet();
  return ws ? &ws->m_curEnvSetting : nullptr;
}

void SEnergySimulator::GetModCoefsFrom(const IEnTradeOffParams* item) {
  if (item)
    item->GetEngineCoefs(m_dModCoefs);
}

// ---- Defaults ----

void SEnergySimulator::AutoSet() {
  AutoAddResults(false);
  AutoSetAirShanges();
  AutoSetEER();
}

void SEnergySimulator::AutoAddResults(bool bIndex) {
  m_Results.clear();
  const CCurEnvSetting* env = GetEnvSetting();
  if (!env)
    return;
  const int type = env->GetProjectType();
  const int region = static_cast<int>(env->GetRegionType());
  const bool north = static_cast<int>(env->GetSubRegionType()) == kSubRegionNorth;
  if (type == kPublic) {
    AddTypes(m_Results, {SSimRes::EnC, SSimRes::EnC_C, SSimRes::EnC_H});
  } else if (type == kResidential) {
    if (region == kSevereCold || region == kCold)
      AddTypes(m_Results, {SSimRes::Qh, SSimRes::Qc, SSimRes::QEnclosure, SSimRes::QAirInfiltration});
    else if (region == kHotSummerColdWinter)
      AddTypes(m_Results, {SSimRes::ElC, SSimRes::ElC_C, SSimRes::ElC_H});
    else if (region == kHotSummerWarmWinter && bIndex) {
      if (north)
        AddTypes(m_Results, {SSimRes::ElCF, SSimRes::ElCF_C, SSimRes::ElCF_H});
      else
        AddTypes(m_Results, {SSimRes::ElCF_C});
    } else if (region == kHotSummerWarmWinter) {
      if (north)
        AddTypes(m_Results, {SSimRes::ElC, SSimRes::ElC_C, SSimRes::ElC_H});
      else
        AddTypes(m_Results, {SSimRes::ElC_C});
    }
  }
  m_Results.SetValue(SSimRes::Area, 0.0);
}

void SEnergySimulator::AutoSetAirShanges() {
  const CCurEnvSetting* env = GetEnvSetting();
  if (!env)
    return;
  if (env->GetProjectType() == kPublic) {
    m_dAirChange = m_dAirChange2 = 0.0;
  } else if (env->GetProjectType() == kResidential) {
    const bool raised = env->GetCity().find("深圳") != std::string::npos || m_iBldgKind == kBase;
    m_dAirChange = m_dAirChange2 = raised ? kAirChangeRaised : kAirChangeResidential;
  }
}

void SEnergySimulator::AutoSetAirShanges(int bldgType, const IEnTradeOffParams* item) {
  AutoSetAirShanges();
  const CCurEnvSetting* env = GetEnvSetting();
  if (!item || !env || env->GetProjectType() != kResidential)
    return;
  double air = 0.0, heat = 0.0, cool = 0.0;
  if (bldgType == kBase && item->GetBaseBudRecord(air, heat, cool))
    m_dAirChange = m_dAirChange2 = air;
  else
    m_dAirChange = m_dAirChange2 = item->GetEngineAirChange();
}

void SEnergySimulator::AutoSetEER() {
  m_bEERSet = false;
  TWorkSet* ws = GetWorkSet();
  if (!ws)
    return;
  const CCurEnvSetting& env = ws->m_curEnvSetting;
  const bool residential = env.GetProjectType() == kResidential;
  if (residential) {
    // Cooling EER and heating COP of the room air-conditioners the residential standards of the two
    // southern regions assume; the base building takes the baseline's 2.2 and 1.0.
    const int region = static_cast<int>(env.GetRegionType());
    if (region == kHotSummerColdWinter) {
      m_dCoolEER = 2.3;
      m_dHeatEER = 1.9;
      m_bEERSet = true;
    } else if (region == kHotSummerWarmWinter) {
      m_dCoolEER = 2.7;
      m_dHeatEER = 1.5;
      m_bEERSet = true;
    }
    if (m_iBldgKind == kBase) {
      m_dCoolEER = 2.2;
      m_dHeatEER = 1.0;
      m_bEERSet = true;
    }
  }
  // The standard's own values count when they are not (about) 1, the value of a standard that gives
  // none; they do not mark the efficiencies as set.
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  if (std::lround(std.GetHeatEER()) != 1)
    m_dHeatEER = std.GetHeatEER();
  if (std::lround(std.GetCoolEER()) != 1)
    m_dCoolEER = std.GetCoolEER();
  // Energy kind 23 (the Yunnan full-energy calculation) takes the working set's plant.
  if (residential && ws->GetEnType() == 23) {
    const bool design = m_iBldgKind == kDesign;
    m_dCoolEER = ws->GetColdSourceCoefficientOfPerformance(design);
    m_dHeatEER = ws->GetHeatSourceEfficiency(design);
    m_bEERSet = true;
  }
}

void SEnergySimulator::AutoSetEER(int bldgType, const IEnTradeOffParams* item) {
  AutoSetEER();
  double air = 0.0, heat = 0.0, cool = 0.0;
  if (item && bldgType == kBase && item->GetBaseBudRecord(air, heat, cool)) {
    m_dHeatEER = heat;
    m_dCoolEER = cool;
    m_bEERSet = true;
  }
}

bool SEnergySimulator::AutoSetRefBldgType() {
  switch (CVesStdSetting::g_stdSet.GetEvalMethod()) {
  case 0:
    return false;
  case 1:
    m_iBldgKind = kReference;
    return true;
  case 2:
    m_iBldgKind = kBase;
    return true;
  default:
    return true;
  }
}

// ---- Run ----

namespace {

// Runs one step of a pass. A step that fails says why on the command line, in one line; the frame
// adds nothing then, and names the failed step (`failure`: "\n能耗计算的准备失败！",
// "\n运行能耗模拟程序失败！", "\n获取结果失败！") only when the step said nothing. Nobody says it twice.
template <class Step> bool RunStep(Step step, const char* failure) {
  bool ok = false, said = false;
  {
    const AdsOutWatch watch;
    ok = step();
    said = watch.Said();
  }
  if (!ok && !said)
    adsout << failure;
  return ok;
}

} // namespace

bool SEnergySimulator::_Go(bool bGetResult) {
  if (!m_pBuilding) {
    adsout << "\n获取建筑模型失败！";
    return false;
  }
  if (!RunStep([this] { return Prepare(); }, "\n能耗计算的准备失败！"))
    return false;
  if (!RunStep([this] { return Run(); }, "\n运行能耗模拟程序失败！"))
    return false;
  if (bGetResult && !RunStep([this] { return Evaluate(); }, "\n获取结果失败！"))
    return false;
  return true;
}

namespace {

// Puts the caller's building and the current working set back when the first pass of a two-pass
// run ends, however it ends.
class CFirstPassScope {
public:
  CFirstPassScope(SEBuilding*& slot, SEBuilding* own, TWorkSet* previous)
      : m_slot(slot), m_own(own), m_previous(previous) {}
  ~CFirstPassScope() {
    m_slot = m_own;
    if (m_switched)
      PutCurWorkSet(m_previous);
  }
  CFirstPassScope(const CFirstPassScope&) = delete;
  CFirstPassScope& operator=(const CFirstPassScope&) = delete;
  bool Switch(TWorkSet* ws) { return m_switched = PutCurWorkSet(ws); }

private:
  SEBuilding*& m_slot;
  SEBuilding* m_own;
  TWorkSet* m_previous;
  bool m_switched = false;
};

// Sets the run phase for the time of a run and 0 afterwards.
class CRunPhaseScope {
public:
  explicit CRunPhaseScope(int& phase) : m_phase(phase) {}
  ~CRunPhaseScope() { m_phase = 0; }
  CRunPhaseScope(const CRunPhaseScope&) = delete;
  CRunPhaseScope& operator=(const CRunPhaseScope&) = delete;

private:
  int& m_phase;
};

} // namespace

bool SEnergySimulator::Go(bool bGetResult) {
  if (!bGetResult)
    return Run2(bGetResult);
  // Every type asked for starts as "not computed" (NaN), for the whole run (a two-pass run sets some
  // figures in each pass and may combine them in the second); what the run leaves so was not
  // computed and leaves the results, so that no reader takes the 0 it was asked with for a figure.
  m_NotComputed.clear();
  const SSimResults before = m_Results;
  for (const auto& [type, value] : m_Results)
    m_Results.SetValue(type, std::nan(""));
  const bool ok = Run2(bGetResult);
  if (!ok) {
    // A failed run computed nothing: the results stay as they were before it.
    m_Results = before;
    return false;
  }
  std::vector<SSimRes::Type> left;
  for (const auto& [type, value] : m_Results)
    if (std::isnan(value))
      left.push_back(type);
  for (SSimRes::Type type : left) {
    m_Results.erase(type);
    m_NotComputed.insert(type);
  }
  return ok;
}

bool SEnergySimulator::Run2(bool bGetResult) {
  CRunPhaseScope phase(m_iRunPhase);
  m_iRunPhase = 0;
  if (!NeedRun2())
    return _Go(bGetResult);
  if (!m_pBuilding)
    return _Go(bGetResult); // reports the missing building

  m_iRunPhase = 1;
  SEBuilding* own = m_pBuilding;
  const TWorkSet* ownWs = own->GetWorkSet();
  auto tempWs = ownWs ? std::make_unique<TWorkSet>(*ownWs) : std::make_unique<TWorkSet>();
  auto copy = std::make_unique<SEBuilding>();
  own->CopyTo(*copy);
  copy->SetWorkSet(tempWs.get());
  bool ok = false;
  {
    CFirstPassScope scope(m_pBuilding, own, GetCurWorkSetPtr());
    if (!scope.Switch(tempWs.get())) {
      adsout << "\n 无法为第一遍计算设置临时工作集!";
    } else {
      m_pBuilding = copy.get();
      ok = _Go(bGetResult);
    }
  }
  if (ok) {
    m_iRunPhase = 2;
    ok = _Go(bGetResult);
  }
  return ok;
}

bool SEnergySimulator::GetRes(int energyType, double& first, double& second) const {
  SSimRes::Type t1, t2;
  if (!FigurePair(energyType, t1, t2) || !m_Results.Has(t1))
    return false;
  first = m_Results.GetResult(t1);
  if (t2 != t1 && m_Results.Has(t2))
    second = m_Results.GetResult(t2);
  return true;
}

bool SEnergySimulator::SetRes(int energyType, double& first, double& second) {
  SSimRes::Type t1, t2;
  if (!FigurePair(energyType, t1, t2) || !m_Results.Has(t1))
    return false;
  m_Results.SetValue(t1, first);
  if (t2 != t1 && m_Results.Has(t2))
    m_Results.SetValue(t2, second);
  return true;
}

// ---- Result file ----

std::string SEnergySimulator::GetProjectName() const {
  const CCurEnvSetting* env = GetEnvSetting();
  if (!env)
    return {};
  std::string name = env->GetPrjName(1);
  if (m_iBldgKind == kReference)
    name += "_REF";
  else if (m_iBldgKind == kBase)
    name += "_BASE";
  if (m_iRunPhase == 1)
    name += "_Summer";
  else if (m_iRunPhase == 2)
    name += "_Winter";
  for (char& c : name)
    if (c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
      c = '-';
  if (g_nMNZY_state >= 1 && g_nMNZY_state <= 3)
    name += "_q" + std::to_string(g_nMNZY_state);
  return name;
}

std::string SEnergySimulator::GetProjectPath() const {
  const TWorkSet* ws = GetWorkSet();
  return ws ? ws->GetFilePath() : std::string();
}

std::string SEnergySimulator::GetResultFile() const {
  if (!GetWorkSet())
    return {};
  return GetProjectPath() + GetProjectName() + ".esr";
}

bool SEnergySimulator::SaveResult(std::string* error) const {
  const std::string file = GetResultFile();
  if (file.empty()) {
    if (error)
      *error = "no working set: the result file has no folder";
    return false;
  }
  // The values the file holds of other runs of the same name stay; a damaged file contributes
  // nothing. A type this run was asked for and did not compute leaves the file (its old value is no
  // result of this run), and a type nobody computed is not written at all: the file holds figures
  // only, never a 0 for "not computed".
  SSimResTypeSet all;
  all.GetAll();
  SSimResults merged;
  merged.AddResults(all);
  std::string text;
  if (!(ReadResultText(file, text, nullptr) && SSimResults::IsSoundText(text.c_str()) &&
        merged.LoadPresent(text.c_str())))
    merged.clear();
  for (SSimRes::Type type : m_NotComputed)
    merged.erase(type);
  merged.AddResults(m_Results);
  std::string xml;
  merged.SaveTo(xml);
  return WriteFileAtomic(file, xml, error);
}

bool SEnergySimulator::LoadResult(std::string* error) {
  std::string text;
  if (!ReadResultText(GetResultFile(), text, error))
    return false;
  std::string why;
  if (!SSimResults::IsSoundText(text.c_str(), &why)) {
    if (error)
      *error = GetResultFile() + ": " + why;
    return false;
  }
  // A type the file does not hold was not computed: it leaves the results instead of keeping the 0
  // it was asked with.
  m_Results.LoadPresent(text.c_str());
  return true;
}

bool SEnergySimulator::ReportResult() {
  if (g_bReportResult) {
    std::string text;
    DumpResult(text);
    adsout << text;
  }
  return true;
}

// ---- CEnRunWorkSetCopy ----

CEnRunWorkSetCopy::CEnRunWorkSetCopy(SEBuilding& building) : m_building(building), m_own(building.GetWorkSet()) {
  if (m_own) {
    m_copy = std::make_unique<TWorkSet>(*m_own);
    m_building.SetWorkSet(m_copy.get());
  }
}

CEnRunWorkSetCopy::~CEnRunWorkSetCopy() { m_building.SetWorkSet(m_own); }

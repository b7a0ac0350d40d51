// Doe2Engine.cpp - the run protocol of the DOE-2 engine: the result types it offers, the model
// repair and the input file (Prepare), the program run (Run) and the results read from the
// reports (Evaluate).
//
// Results are per floor area: the energies of the reports (kWh) and their loads (W) divided by the
// building's floor area (m²).
#include "simlink/CDoe2.h"

#include "simlink/CDoe2File.h"
#include "simlink/CPlantUpdate.h"
#include "simlink/CSystemUpdate.h"
#include "simlink/Doe2Run.h"
#include "simlink/Doe2Switches.h"

#include "model/CBEPUData.h"
#include "model/CEnergyERes_Dwelling.h"
#include "model/CWorkSetAcSystems.h"
#include "model/SEAcSystem.h"
#include "model/SEAcSystemList.h"
#include "model/SEBuilding.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/IWorkSetSimDocs.h"
#include "settings/TWorkSet.h"

#include "draftkernel/SGlobalSetting.h"

#include "base/AdsOut.h"
#include "ui/MessageBoxService.h"

#include <cmath>

namespace {

constexpr double kMinArea = 0.001;     // m²: a smaller floor area divides nothing
constexpr double kImprovedSince = 5.4; // library versions above it switch the improved mode on

// The standard's inner flags: 1 keeps an input file in place, 2 keeps the reports in place.
constexpr int kInnerKeepInput = 1;
constexpr int kInnerKeepReports = 2;

// Marks a DOE-2 calculation as running for the time of a scope.
class CDoe2CalcingScope {
public:
  CDoe2CalcingScope() { veskSet.SetDOE2Calcing(1); }
  ~CDoe2CalcingScope() { veskSet.SetDOE2Calcing(0); }
  CDoe2CalcingScope(const CDoe2CalcingScope&) = delete;
  CDoe2CalcingScope& operator=(const CDoe2CalcingScope&) = delete;
};

} // namespace

CBEPUData& Doe2SummerBepu() {
  static CBEPUData summer;
  return summer;
}

void CDoe2::InsertRes(SSimResTypeSet& types) {
  using R = SSimRes;
  for (R::Type t : {R::EnC, R::EnC_C, R::EnC_H, R::ElC, R::ElC_C, R::ElC_H, R::EnCI, R::EnCI_C, R::EnCI_H, R::CLI, R::HLI,
                    R::Coal, R::TolE, R::TolEYunNan, R::EnE, R::EnE_C, R::EnE_H, R::E_Ac_He_Li, R::E_Ac_He_Li_TJ,
                    R::E_Ac_Li, R::E_He_Li, R::E_C, R::E_C_C, R::E_C_H})
    types.InsertRes(t);
  for (int t = R::E_Ac_He; t <= R::E_He_Unit; ++t)
    types.InsertRes(static_cast<R::Type>(t));
  for (int t = R::E_Q_c_max; t <= R::E_Bud_h_max; ++t)
    types.InsertRes(static_cast<R::Type>(t));
  for (int t = R::E_He_Dwelling; t <= R::E_HeatPumpUnit; ++t)
    types.InsertRes(static_cast<R::Type>(t));
  types.InsertRes(R::E_AcUnitHe);
}

bool CDoe2::NeedRun2() {
  if (CVesStdSetting::g_stdSet.NotAllowCalcTwiceForUserInputShading())
    return false;
  return m_pBuilding && m_pBuilding->HasUserInpShdAndScSeasonDif();
}

bool CDoe2::Prepare() {
  if (archSet.VersionNumber() > kImprovedSince)
    g_bDoe2Improved = true;
  // The weather file is the one of this run: chosen with its input file, or by the run.
  m_strWeaFile.clear();
  // Every way the model repair and the input file can fail is named where it fails, once.
  if (!ModifyModel())
    return false;
  if (CVesStdSetting::g_stdSet.HasInnerFlag(kInnerKeepInput))
    return true;
  return ExportInput();
}

bool CDoe2::ModifyModel() {
  if (!m_pBuilding || !m_pBuilding->GetWorkSet()) {
    adsout << "\n修正模型失败：没有建筑模型或工作集。";
    return false;
  }
  SEBuilding& building = *m_pBuilding;
  building.ReCodeEObjectId();
  building.ReCodeSpaceCode();
  building.SortSpaceByCode();
  TWorkSet& ws = *building.GetWorkSet();
  m_pWorkSet = &ws;
  CCurEnvSetting& env = ws.m_curEnvSetting;

  // Thermal bridges onto the four facades' external walls, unless the project counts them itself.
  if ((m_iBldgKind == kDesign || IsRefBudEnclosureFromDesigned()) && env.GetConsiderRQ() != CCurEnvSetting::YN_YES &&
      ws.GetThermalMethod() == 0) {
    CDoe2CalcingScope calcing;
    building.ConvertHeatBridge2FourOriExWall();
  }
  // The floor slab (m) from the applied construction of the floors (layers in mm).
  m_dSlabThickness = 0.0;
  if (const TMatStruct* slab = ws.m_structLib.GetAppliedStruct(-1, "楼板"))
    m_dSlabThickness = slab->GetTotalThickness() * 0.001;
  ws.MakeAdjustEqualTo1();
  const bool twoRuns = NeedRun2() && (m_iRunPhase == 1 || m_iRunPhase == 2);
  building.ConvertUserInpShdSc(twoRuns ? m_iRunPhase : 0);

  ws.PurgeStructsAndMats(building);
  CRoomTypeList* roomTypes = CWorkSetRoomTypes::Of(&ws);
  if (roomTypes)
    roomTypes->AutoLoadCalceledTypes(&building);
  ws.CollectAcSystem(building);
  SEAcSystemList* systems = CWorkSetAcSystems::Of(&ws);
  if (!systems) {
    adsout << "\n修正模型失败：工作集没有空调系统表。";
    return false;
  }
  if (!systems->ReAssignAcSystem(1)) {
    // The box named the system.
    adsout << "\n修正模型失败：有空调系统下没有控温房间。";
    return false;
  }
  if (ws.IsEnergyEfficeincyEnType()) {
    const CDornBudOpt& option =
        m_iBldgKind == kDesign ? ws.m_dornOptions.CalcOpt.DesBudOpt : ws.m_dornOptions.CalcOpt.RefBudOpt;
    if (option.GetAcSys() == CDornBudOpt::FromStandard)
      for (int i = 0; i < systems->Length(); ++i)
        (*systems)[i]->ReInit(env);
  }
  if (roomTypes)
    roomTypes->AutoAddRoomTypeForNoFloorRoom(&building);
  // The system documents and the input file both go by the systems: one without a conditioned room
  // is told once, here.
  for (int i = 0; i < systems->Length(); ++i) {
    const SEAcSystem* sys = (*systems)[i];
    if (sys && sys->GetSpaceCount() > 0 && sys->FirstConditionedSpace() < 0) {
      AfxMessageBox("一个标准层至少要有一个空调房间!", MB_OK | MB_ICONERROR);
      break;
    }
  }
  if (g_bDoe2Bldg1980s)
    env.SetPrjName((env.GetPrjName() + "_80年代").c_str());

  // The simulation documents of this building kind; the reference and base buildings share theirs.
  if (IWorkSetSimDocs* docs = ws.GetSimDocs()) {
    const int which = m_iBldgKind == kDesign ? IWorkSetSimDocs::kDesign : IWorkSetSimDocs::kReference;
    CSystemUpdate().Update(*this, docs->SystemDoc(which));
    CPlantUpdate().Update(*this, docs->PlantDoc(which));
  }
  return true;
}

bool CDoe2::ExportInput() {
  // A room type without a value the input needs stops the run before the weather file is asked for.
  if (!CheckRoomTypeFields())
    return false;
  // The input file names the weather file the run will stage. Without one no run can follow (the
  // question said why), unless the reports in place are read without a run.
  m_strWeaFile = GetDoe2WeatherFile();
  if (m_strWeaFile.empty() && !CVesStdSetting::g_stdSet.HasInnerFlag(kInnerKeepReports))
    return false;
  return CreateInputFile(GetInputFilePath());
}

bool CDoe2::Run() {
  if (CVesStdSetting::g_stdSet.HasInnerFlag(kInnerKeepReports))
    return true;
  // The weather file of the input file; asked for here when the input was kept in place (the
  // question says why when there is none). It is asked for once: it decides the road as well.
  if (m_strWeaFile.empty())
    m_strWeaFile = GetDoe2WeatherFile();
  if (m_strWeaFile.empty())
    return false;
  // A loose weather file is the batch file's; a record of the weather pack is staged by the direct
  // run.
  if (HasLooseWeatherFile(m_strWeaFile))
    return RunBatch(m_strWeaFile);
  return RunDirect(m_strWeaFile);
}

namespace {

// One reader's three values: heating, cooling and floor area.
struct SReadTotals {
  double heating = 0.0, cooling = 0.0, area = 0.0;
};

} // namespace

bool CDoe2::Evaluate() {
  using R = SSimRes;
  auto T = [this](R::Type t) { return m_Results.Has(t); };
  auto value = [this](R::Type t) { return m_Results.GetResult(t); };
  const bool design = m_iBldgKind == kDesign;
  const bool summer = m_iRunPhase == 0 || m_iRunPhase == 1;
  const bool winter = m_iRunPhase == 0 || m_iRunPhase == 2;
  const bool labelMode = veskSet.IsTARN() != 0;

  // Reads one of the three-value reports; false when it fails, misses a figure or gives no floor
  // area.
  using Reader = bool (CDoe2::*)(double&, double&, double&);
  auto read = [this](Reader reader, SReadTotals& t) {
    return (this->*reader)(t.heating, t.cooling, t.area) && t.area >= kMinArea;
  };
  // A result made from BEPU figures: none of them may be missing (the reader named the field that
  // held no number), else the evaluation fails rather than give a made-up figure.
  auto setFigure = [this](R::Type t, double v) {
    if (!std::isfinite(v))
      return false;
    SetResult(t, v);
    return true;
  };

  // 1. to 3. The label figures from the hourly loads.
  if (labelMode && (T(R::E_Ac_He_Li) || T(R::E_Ac_Li) || T(R::E_He_Li) || T(R::E_Ac) || T(R::E_He) || T(R::E_Li))) {
    SLabelEnergyData data;
    data.Reset();
    if (!CalcLabelEnergy(data, design) || data.value[SLabelEnergyData::kArea] < kMinArea)
      return false;
    data.ApplyTo(m_Results, m_iBldgKind);
  }
  if (T(R::E_He_Dwelling)) {
    CEnergyERes_Dwelling dwelling;
    dwelling.Reset();
    if (!CalcDwellingHeating(dwelling, design) || dwelling.m_dArea < kMinArea)
      return false;
    dwelling.AddResTo(m_Results);
    g_EnergyRes_Dwelling = dwelling;
  }
  if (T(R::E_Ac_He_Li_TJ)) {
    SLabelEnergyData data;
    data.Reset();
    if (!CalcLabelEnergyTJ(data, design) || data.value[SLabelEnergyData::kArea] < kMinArea)
      return false;
    data.ApplyTo(m_Results, m_iBldgKind);
  }

  // 4. Electricity for heating and cooling from the plant totals, with the standard's multipliers.
  if (T(R::EnE) || T(R::EnE_C) || T(R::EnE_H)) {
    SReadTotals t;
    if (!read(&CDoe2::ReadSsdTotals, t))
      return false;
    const CVesStdSetting& std = CVesStdSetting::g_stdSet;
    if (T(R::EnE_C) && summer)
      SetResult(R::EnE_C, std.GetMultiplierForEcE() * t.cooling / t.area);
    if (T(R::EnE_H) && winter)
      SetResult(R::EnE_H, std.GetMultiplierForEhE() * t.heating / t.area);
    if (T(R::EnE))
      SetResult(R::EnE, value(R::EnE_H) + value(R::EnE_C));
    if (T(R::Area))
      SetResult(R::Area, t.area);
  }
  // 5. to 7. Loads and energies per area, by season.
  struct SSeasonGroup {
    Reader reader;
    R::Type total, cooling, heating;
  };
  const SSeasonGroup groups[] = {
      {&CDoe2::ReadSsdTotals, R::EnC, R::EnC_C, R::EnC_H},
      {&CDoe2::ReadBepuHeatCool, R::ElC, R::ElC_C, R::ElC_H},
      {&CDoe2::ReadLsdJanJul, R::EnCI, R::EnCI_C, R::EnCI_H},
  };
  for (const SSeasonGroup& g : groups) {
    if (!(T(g.total) || T(g.cooling) || T(g.heating)))
      continue;
    SReadTotals t;
    if (!read(g.reader, t))
      return false;
    if (T(g.cooling) && summer)
      SetResult(g.cooling, t.cooling / t.area);
    if (T(g.heating) && winter)
      SetResult(g.heating, t.heating / t.area);
    if (T(g.total))
      SetResult(g.total, value(g.cooling) + value(g.heating));
    if (T(R::Area))
      SetResult(R::Area, t.area);
  }

  // 8. to 10. Load indices and total energies.
  if (labelMode) {
    SReadTotals t;
    if (!read(&CDoe2::ReadLsdPeaks, t))
      return false;
    if (summer)
      SetResult(R::CLI, t.cooling / t.area);
    if (winter)
      SetResult(R::HLI, t.heating / t.area);
    CBEPUData bepu;
    if (ReadBepu(bepu)) {
      if (T(R::Coal) && !setFigure(R::Coal, bepu.GetTotalCoalTon()))
        return false;
      if (T(R::TolE)) {
        if (m_iRunPhase == 1) {
          Doe2SummerBepu() = bepu;
        } else if (m_iRunPhase == 2) {
          const CBEPUData& cached = Doe2SummerBepu();
          bepu.SpaceCool = cached.SpaceCool;
          bepu.PumpMisc = cached.PumpMisc;
          bepu.VentFans = cached.VentFans;
        }
        if (!setFigure(R::TolE, bepu.GetTotalEnergy() / t.area))
          return false;
      }
      if (T(R::TolEYunNan)) {
        SReadTotals yn;
        if (!read(&CDoe2::ReadLsdPeaks, yn))
          return false;
        CBEPUData fresh;
        if (ReadBepu(fresh) && !setFigure(R::TolEYunNan, fresh.GetTotalEnergyYunNan(design, yn.area, *m_pBuilding) / yn.area))
          return false;
        if (T(R::Area))
          SetResult(R::Area, yn.area);
      }
      if (T(R::Area))
        SetResult(R::Area, t.area);
    }
  } else if (T(R::TolE) || T(R::TolEYunNan)) {
    SReadTotals t;
    if (!read(&CDoe2::ReadLsdPeaks, t))
      return false;
    CBEPUData bepu;
    if (ReadBepu(bepu)) {
      const bool set = T(R::TolE)
                           ? setFigure(R::TolE, bepu.GetTotalEnergyWithPlusEnergy(design, t.area) / t.area)
                           : setFigure(R::TolEYunNan, bepu.GetTotalEnergyYunNan(design, t.area, *m_pBuilding) / t.area);
      if (!set)
        return false;
      if (T(R::Area))
        SetResult(R::Area, t.area);
    }
  } else {
    return true;
  }
  // 11. The calculation summary, appended to the report once.
  WriteCalcSummary(false, true);
  return true;
}

// Doe2ReportFuzzer.cpp - a DOE-2 result file through the summary report readers (BEPU, SS-D, LS-D,
// the floor area, the monthly totals) and the SS-A reader of the systems: any bytes give figures
// that are numbers, or a figure that is missing (not a number) with the file and the line said on
// the command line; never an infinite figure, and a reader that answers true has all its figures.
#include "FuzzSupport.h"

#include "simlink/CDoe2.h"
#include "simlink/CSysHourlyRes.h"

#include "app/CurWorkSet.h"
#include "model/CBEPUData.h"
#include "settings/CQxcsItemEx.h"
#include "settings/TWorkSet.h"

#include <cmath>
#include <initializer_list>
#include <string>

namespace {

// Everything the command line was told during one reader's run.
std::string& Said() {
  static std::string text;
  return text;
}

// A figure is a finite number, or missing (NaN) after a message; never infinite.
void RequireFigures(bool answer, std::initializer_list<double> figures, const char* reader) {
  for (double v : figures) {
    fuzz::Require(!std::isinf(v), "no figure is infinite", reader);
    fuzz::Require(!std::isnan(v) || !Said().empty(), "a missing figure is said", reader);
    fuzz::Require(!answer || std::isfinite(v), "a reader that answers true has all its figures", reader);
  }
}

// The engine reads the report of the current working set's city, whose scale factors differ from 1
// so that the correction after the unit change is taken too.
CDoe2& Engine() {
  static CDoe2* engine = [] {
    auto* ws = new TWorkSet;
    CQxcsItemEx& city = ws->m_curEnvSetting.GetQXCS();
    city.m_sProvince = "北京";
    city.m_sCity = "北京";
    city.m_dScaleH = 1.1;
    city.m_dScaleC = 0.9;
    SetCurWorkSet(ws);
    return new CDoe2;
  }();
  return *engine;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  adsout.SetSink([](std::string_view text) { Said().append(text); });
  SetAppRoot(fuzz::Folder());
  Engine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CDoe2& doe2 = Engine();
  doe2.m_strReportFile = fuzz::WriteInput(fuzz::Text(data, size), "fuzz.out");
  double h = 0, c = 0, a = 0, third = 0;

  Said().clear();
  RequireFigures(doe2.ReadBepuHeatCool(h, c, a), {h, c, a}, "ReadBepuHeatCool");
  Said().clear();
  RequireFigures(doe2.ReadSsdTotals(h, c, a), {h, c, a}, "ReadSsdTotals");
  Said().clear();
  RequireFigures(doe2.ReadLsdPeaks(h, c, a), {h, c, a}, "ReadLsdPeaks");
  Said().clear();
  RequireFigures(doe2.ReadLsdJanJul(h, c, a), {h, c, a}, "ReadLsdJanJul");
  Said().clear();
  RequireFigures(doe2.ReadBuildingArea(a), {a}, "ReadBuildingArea");
  for (bool fromPlant : {true, false}) {
    Said().clear();
    RequireFigures(doe2.ReadMonthlyTotals(h, c, third, fromPlant), {h, c, third}, "ReadMonthlyTotals");
  }

  Said().clear();
  CBEPUData bepu;
  doe2.ReadBepu(bepu);
  for (const auto& [value, has] : {std::pair{bepu.AreaLights, bepu.bHasAreaLights},
                                   std::pair{bepu.MiscEquipmt, bepu.bHasMiscEquipmt},
                                   std::pair{bepu.SpaceHeat, bepu.bHasSpaceHeat},
                                   std::pair{bepu.SpaceCool, bepu.bHasSpaceCool},
                                   std::pair{bepu.HeatReject, bepu.bHasHeatReject},
                                   std::pair{bepu.PumpMisc, bepu.bHasPumpMisc},
                                   std::pair{bepu.VentFans, bepu.bHasVentFans},
                                   std::pair{bepu.Tolal, bepu.bHasTolal},
                                   std::pair{bepu.SpaceHeat2, bepu.bHasSpaceHeat2},
                                   std::pair{bepu.Tolal2, bepu.bHasTolal2}})
    RequireFigures(has, {value}, "ReadBepu");

  Said().clear();
  CSysHourlyRes systems(nullptr);
  const bool ssa = systems.ReadSsa(doe2.m_strReportFile);
  for (const auto& [label, item] : systems.GetItems())
    RequireFigures(ssa, {item.CoolEnergy, item.HeatEnergy, item.CoolPeak, item.HeatPeak}, "ReadSsa");
  fuzz::Require(ssa || !Said().empty(), "a refused SS-A report is said");
  return 0;
}

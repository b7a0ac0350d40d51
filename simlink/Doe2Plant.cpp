// Doe2Plant.cpp - the PLANT section of the DOE-2 input file: the plant assignment, the own plant
// equipment and energy resources, the chiller part-load ratio and the plant parameters of the
// evaluation runs, or the working set's plant document.
#include "simlink/CDoe2File.h"

#include "simlink/CDoe2.h"
#include "simlink/Doe2Switches.h"

#include "settings/CCurEnvSetting.h"
#include "settings/IWorkSetSimDocs.h"
#include "settings/TWorkSet.h"
#include "simulation/CPrDoc.h"

#include "base/AdsOut.h"

void CDoe2File::WritePlantAssignment() { WriteLine("PLT-1     PLANT-ASSIGNMENT   .."); }

void CDoe2File::WritePlant() {
  WritePlantAssignment();
  TWorkSet* ws = m_pDoe2 ? m_pDoe2->GetWorkSet() : nullptr;
  if (ws && ws->DoDoeCalcToltalEnergy()) {
    IWorkSetSimDocs* docs = ws->GetSimDocs();
    if (!docs) {
      Fail("工作集没有冷热源文档，无法输出PLANT段");
      return;
    }
    std::string text;
    docs->PlantDoc(m_pDoe2->m_iBldgKind == SEnergySimulator::kDesign ? IWorkSetSimDocs::kDesign
                                                                     : IWorkSetSimDocs::kReference)
        .AppendBDL(text);
    WriteRaw(text);
    return;
  }
  WritePlantEquipment();
}

void CDoe2File::WritePlantEquipment() {
  WriteLine("HTE  P-E TYPE HW-BOILER");
  WriteLine("         SIZE -111");
  WriteLine("         I-N  1");
  WriteLine("         ..");
  WriteLine("ENERGY-RESOURCE");
  WriteLine(g_bDoe2Bldg1980s ? "  RESOURCE COAL  .." : "  RESOURCE NATURAL-GAS  ..");
  WriteBlankLine();
  WriteLine("CLG       P-E TYPE HERM-CENT-CHLR  SIZE -111  I-N 1   ..");
  WriteLine("CTW       P-E TYPE COOLING-TWR  SIZE -111  I-N 1   ..");
  WriteLine("ENERGY-RESOURCE");
  WriteLine("  RESOURCE ELECTRICITY  ..");
  WriteBlankLine();
  const CCurEnvSetting* env = m_pDoe2 ? m_pDoe2->GetEnvSetting() : nullptr;
  if (g_bDoe2Evaluation && env && env->GetProjectType() == CCurEnvSetting::PT_PUBLIC) {
    const double cop = g_bDoe2Bldg1980s ? 2.6 : 4.4;
    WriteLine(Fmt("$COP=%.2f", cop));
    WriteLine(Fmt("PART-LOAD-RATIO TYPE HERM-CENT-CHLR E-I-R %.2f ..", 1.0 / cop));
    WritePlantParameters();
  }
  WriteBlankLine();
}

void CDoe2File::WritePlantParameters() {
  // Pump impeller efficiencies from the water systems' transport energy ratios,
  // ER = 0.002342·H/(ΔT·η): η = 0.002342·H/(ER·ΔT·ηm), with the motor's ηm = 0.9, the chilled
  // water's H = 35 m, ΔT = 5 K (0.08197) and the hot water's H = 15 m, ΔT = 10 K (0.03513).
  const bool old = g_bDoe2Bldg1980s;
  const double er = old ? 0.0416 : 0.021, her = old ? 0.00592 : 0.00403, eff = old ? 0.45 : 0.89;
  WriteBlankLine();
  WriteLine("PLANT-PARAMETERS");
  WriteLine("$Chiller");
  WriteLine("  OPEN-CENT-COND-TYPE = TOWER");
  WriteLine("$Cooling Tower");
  WriteLine("  TWR-DESIGN-APPROACH = 4.4");
  WriteLine("  TWR-DESIGN-WETBULB = 25.6");
  WriteLine("  TWR-SETPT-CTRL = FIXED");
  WriteLine("  TWR-SETPT-T = 30");
  WriteLine("  TWR-PUMP-HEAD = 35");
  WriteLine("$Chilled Water Pump");
  WriteLine("  CCIRC-PUMP-TYPE = FIXED-SPEED");
  WriteLine(Fmt("  $ER = %.5f", er));
  WriteLine(Fmt("  CCIRC-DESIGN-T-DROP = %.2f", 5.0));
  WriteLine(Fmt("  CCIRC-HEAD = %.3f", 35.0));
  WriteLine(Fmt("  CCIRC-MOTOR-EFF = %.3f", 0.9));
  WriteLine(Fmt("  CCIRC-IMPELLER-EFF = %.4f", 0.08197 / (er * 5 * 0.9)));
  WriteLine("  CCIRC-LOSS = 0.05");
  WriteLine("$Hot Water Pump");
  WriteLine("  HCIRC-PUMP-TYPE = FIXED-SPEED");
  WriteLine(Fmt("  $HER = %.5f", her));
  WriteLine(Fmt("  HCIRC-DESIGN-T-DROP = %.2f", 10.0));
  WriteLine(Fmt("  HCIRC-HEAD = %.3f", 15.0));
  WriteLine(Fmt("  HCIRC-MOTOR-EFF = %.3f", 0.9));
  WriteLine(Fmt("  HCIRC-IMPELLER-EFF = %.4f", 0.03513 / (her * 10 * 0.9)));
  WriteLine("  HCIRC-LOSS = 0.05");
  WriteLine("$Boilers");
  WriteLine(old ? "  $BOILER-FUEL = COAL" : "  $BOILER-FUEL = NATURAL-GAS");
  WriteLine(Fmt("  HW-BOILER-HIR = %.4f $1/%.3f", 1.0 / eff, eff));
  WriteLine("..");
  WriteBlankLine();
}

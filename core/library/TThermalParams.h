// TThermalParams.h - the settings that the steady thermal values of a construction read.
//
// The surface resistances come from the applied energy standard (its "对流热阻" section), the
// switches from the standard, the global settings and the project settings; CurThermalParams
// gathers them once per calculation. The defaults here are the surface resistances of
// GB 50176-93 Appendix 2, Tables 2.2 and 2.3 (inner surface 0.11, outer surface in winter
// 0.04 m²·K/W), which the standard's own defaults repeat.
#pragma once

struct TThermalParams {
  // Surface resistances (m²·K/W), by the key of the standard's "对流热阻" section.
  double rVerOut = 0.04;           // 垂直外表面
  double rVerIn = 0.11;            // 垂直内表面
  double rHorUpOut = 0.04;         // 水平上外表面
  double rHorDownOut = 0.04;       // 水平下外表面
  double rHorUpIn = 0.11;          // 水平上内表面
  double rHorDownIn = 0.11;        // 水平下内表面
  double rSlabUnder = 0.11;        // 楼板下表面
  double rVerUnHeating = 0.11;     // 垂直非采暖空间表面
  double rHorUnHeating = 0.11;     // 水平非采暖空间表面
  double rOpeningGrdTopFlr = 0.06; // 与室外连通的地下室顶板

  // The standard's ground-K method: 1 ground K tables, 2 material resistance only, any other value
  // the fixed ground formula.
  int grdKMethod = 0;
  // The standard's conductivity limit of insulation materials (W/(m·K)).
  double heatMatKLimit = 1.16;
  // The standard's indoor/outdoor level difference limit (mm) and the project's difference (mm).
  double inOutDistLmt = 300;
  double inOutDistance = 450;
  // The standard's other-flag 4: underground constructions keep their stored K.
  bool otherFlag4 = false;
  // The standard's extension flags 2048 and 16384 (extra resistance taken out of equivalent K).
  bool extFlag2048 = false;
  bool extFlag16384 = false;
  // The global settings run an equivalent-K calculation / a DOE-2 calculation.
  bool ecfCalcingK = false;
  bool doe2Calcing = false;
};

// The values in force: the applied standard (CVesStdSetting::g_stdSet), the global settings
// (veskSet) and the current project's indoor/outdoor level difference, when a project is current.
TThermalParams CurThermalParams();

// While set (non-zero), the check resistance of ground and basement constructions is their
// insulation layers' resistance: the building model sets it while it computes an insulation-layer
// attribute such as "地面保温层R" and restores it afterwards. 0 at load.
extern int g_iCalcInsAttrib;
// Whether the Hainan insulating coating counts as extra resistance; 1 at load. Calculations that
// must leave it out set it to 0 for their duration and restore it.
extern int g_iK_Insulate_HaiNan;

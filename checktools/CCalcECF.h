// CCalcECF.h - the power-consumption index engine "ECF": the annual cooling and heating
// power-consumption indices of a residential building of the hot-summer warm-winter zone
// (JGJ 75-2003, the comparative method of its clause 5) from the building's area-weighted
// envelope values per orientation.
//
// One instance is registered in g_EnSimulators while CheckTools is loaded; the command "HDZS" runs
// a private one on the design building. The values an evaluation takes from the building model are
// kept under their names in a cache that lives from one Evaluate to the next; ReportResult and the
// spreadsheet output read them there.
#pragma once

#include "model/SEnergySimulator.h"

#include <memory>
#include <string>

class CRVarableList;

class CCalcECF : public SEnergySimulator {
public:
  CCalcECF();
  CCalcECF(const CCalcECF&) = delete;
  CCalcECF& operator=(const CCalcECF&) = delete;
  ~CCalcECF() override;

  // ElCF, ElCF_C, ElCF_H.
  void InsertRes(SSimResTypeSet& types) override;
  const char* GetKey() override { return "ECF"; }
  const char* GetDesc() override { return "耗电指数计算器"; }
  // False, after its message box, when the standard does not allow a reflective coating as added
  // resistance (extension flag 0x800 clear) and a construction of the working set has one.
  bool Prepare() override;
  bool Run() override { return true; }
  // ECF_H, ECF_C and their sum into the requested results (Area too when requested); nothing is set
  // when none of the three indices is requested. g_iK_Insulate_HaiNan is 0 for the time of the call.
  // False, with a message and nothing set, when an index is requested for a building with an area
  // but the project states no external surface area (the shape factor would be 0).
  bool Evaluate() override;
  // The base's dump, then the question whether to write the spreadsheet, and the spreadsheet.
  bool ReportResult() override;

  // ---- The quantities of one evaluation (units: K W/(m²·K), areas m², D and ρ dimensionless).
  // Each is looked up in the cache by its key and computed (and cached) when missing. o is an
  // orientation code 0 east, 1 south, 2 west, 3 north, 4 up. ----
  double RoofD();                 // D_r
  double RoofK();                 // K_r
  double RoofAbsorb();            // ρ_r
  double WallAbsorb();            // ρ_w
  double WallD(int o);            // D_w(o)
  double WallK(int o);            // K_w(o)
  double WallAreaB(int o);        // F_wB(o): the area that goes with a heavy wall
  double WallAreaS(int o);        // F_wS(o): the area that goes with a light wall; o 4: the roofs
  double DoorK(int o);            // K_d(o): external and balcony external doors
  double DoorArea(int o);         // F_d(o)
  double WinK(int o);             // K_win(o)
  double WinSC(int o, int kind);  // SC1(o) (kind 1, cooling) or SC2(o) (kind 2, heating)
  double WinArea(int o);          // F_win(o)

  // Not cached: the building area A (below 1e-6: −1), the external surface area F0, the shape
  // factor S = F0 / A (1 when |A| ≤ 0.0001), the weighted storey height h (m) and the south test.
  double BuildingArea() const;
  double ExtSurfArea() const;
  double ShapeFactor() const;
  double StoreyHeight() const;
  bool IsSouthern() const;
  double CoolCoef() const { return IsSouthern() ? 1.13 : 0.64; }
  double HeatCoef() const { return IsSouthern() ? 0.0 : 0.7; }

  // The heavy and light parts of the walls of orientation o (0..3) and of the roofs: the value when
  // the mean D of that side is heavy (light), else 0.
  double WallKHeavy(int o);
  double WallKLight(int o);
  double WallFHeavy(int o);
  double WallFLight(int o);
  double RoofKHeavy();
  double RoofKLight();
  double RoofFHeavy();
  double RoofFLight();

  // The cooling sum S_C, the heating sums with (S_H1) and without (S_H2) absorptance.
  double CoolingSum();
  double HeatingSumAbsorb();
  double HeatingSumPlain();
  // ECF_C and ECF_H; 0 when the building area is below 0.001.
  double CalcECF_C();
  double CalcECF_H();

  // Whether a mean thermal inertia index D makes a light construction. The one place that divides
  // heavy from light for this engine.
  static bool IsLightD(double d);

  // The cached value of a key of the last evaluation; false when it is not cached.
  bool GetCached(const std::string& key, double& value) const;

  // The spreadsheet output of the last evaluation: the template "sys\std\耗电指数.xlt" (else the
  // standard's sub-folder) filled in, left open and unsaved: the building's figures (shown with two
  // decimals), the coefficients, the indices as the command line prints them ("－" and why for one
  // the project does not ask for), their limit (the reference building's index, not computed here:
  // "－" and why) and the verdict ("未知结论"), each column as wide as its texts. False when the
  // spreadsheet program or the template is missing (their messages shown).
  bool WriteSpreadsheet();

private:
  // The cached value of `key`, or `compute()` cached under it.
  template <class F> double Cached(const std::string& key, F compute);

  std::unique_ptr<CRVarableList> m_pVars;
};

// The answer to "是否将计算结果输出到Excel？" given for the last design building; the reference and
// base buildings of a design-and-reference run take it without asking (initially true).
extern bool g_bECFOutputExcel;

// The command "HDZS": the power-consumption index of the design building of the current drawing;
// a failed run prints "\n计算失败！" and marks the command failed, and so does a residential project
// whose climate zone is unknown (it says so, rather than that the project lies outside the zone).
void CmdHDZS();

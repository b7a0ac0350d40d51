// CCalcQHeat.h - the heating-consumption engine "QHeat": the heat-consumption index q_H (W per m² of
// building area) of a steady balance over the envelope items of the standard's settings file -
// transmission less the solar gain through windows, plus air infiltration, less the internal gain
// of 3.8 W/m² - and from it the coal-consumption index. Registered in the engine registry while
// the module is loaded; the trade-off check and "CNJN" run it.
#pragma once

#include "checktools/CQHeatSettings.h"

#include "model/SEnergySimulator.h"

#include <string>
#include <vector>

class CExcelBook;

class CCalcQHeat : public SEnergySimulator {
public:
  CCalcQHeat() = default;
  CCalcQHeat(const CCalcQHeat&) = delete;
  CCalcQHeat& operator=(const CCalcQHeat&) = delete;

  // The base's parameters, then b: the trade-off item's attribute "空气渗透耗热量系数" when the
  // building's attribute "城市编号" answers 1.
  void GetModCoefsFrom(const IEnTradeOffParams* item) override;
  void InsertRes(SSimResTypeSet& types) override;
  const char* GetKey() override { return "QHeat"; }
  const char* GetDesc() override { return "采暖耗热量计算器"; }
  bool Prepare() override { return true; }
  bool Run() override { return true; }
  // The heat evaluation and the coal index into the requested results, then, when one of the
  // dwelling results is requested, the dwelling's heating energy (also into g_EnergyRes_Dwelling).
  // False, with its message printed, when the settings file cannot be loaded, when there is no
  // heating-period mean outside temperature, when a divisor (the building area, the network
  // and boiler efficiencies, the dwelling's boiler divisor) is not above 0.001, and when an input is
  // no figure: a variable or coefficient a formula of the file names (the shape coefficient S while
  // the stored building data hold none, a building attribute the model cannot give, ...), an item's
  // ModifyFI attribute, the stored volume, b under the standard's infiltration method 1. The message
  // names each missing figure; no result is computed from a 0 standing in for one.
  bool Evaluate() override;
  // The base's report, then the question "是否将计算结果输出到Excel？" and, when answered yes, the
  // export into the standard's heat-index template ("耗热量指标模板"). With the standard's
  // evaluation method set, only a design-and-reference run exports: the design building asks and
  // opens the workbook, the reference or base building writes into the same one.
  bool ReportResult() override;
  // Writes the engine's inputs and results into `book` (named cells, variables, item rows).
  void ExportTo(CExcelBook& book);

  // The heat evaluation: q_H (W/m²) into `qh`, with the sum of K·F·corrections (W/K), the
  // transmission and the infiltration parts (W/m²); false as Evaluate.
  bool CalcHeat(double& qh, double& sumEKF, double& qht, double& qinf);

  // The solar-gain coefficient c_r of a window item by the standard's radiation correction method
  // (0..3): c0·0.87·SC, where c0 is the standard's dirt coefficient; method 1 multiplies a balcony
  // window's by its balcony's SC·0.87; method 3 uses SC·0.34·SC_balcony for a balcony window and
  // SC·0.39 for the others; method 2 fixes 0.53 (balcony window) or 0.61 when SC is not zero. SC is
  // the item's (under method 3 already SCw·SCz).
  static double RadiationCoef(int method, double c0, double sc, double balconySC, bool balconyWindow);

  // The settings file: empty to find it by the applied standard (FindQHeatSettingsFile).
  std::string m_sSettingsFile;
  // True while "CNJN" runs: the evaluation then also prints the whole envelope's mean K and area.
  static bool s_bCNJN;

  CQHeatSettings m_settings;
  double m_dB = 0.0; // infiltration heat per kelvin and m³ when the standard says so

  // The answer to the spreadsheet question kept for the reference or base run (initially false).
  static bool s_bOutputExcel;
  // Lets go of the spreadsheet program kept from a design run (it becomes visible); on unload.
  static void ReleaseStoredExcel();

private:
  double OutsideTemp();
  void ResolveVars();
  const CQHeatModCoefGroup* ChooseGroup();
  double GroupValue(const std::string& text);
  bool IsOn(const std::string& filter);
  // Notes a missing figure of the evaluation (once).
  void AddMissing(const std::string& what);
  // Says the missing figures on the command line; whether there were any.
  bool SayMissing() const;
  void PrintItemLog() const;
  bool EvaluateDwelling(double qh, double z, double a0);

  // The missing figures named by what the running evaluation computed (see Evaluate).
  std::vector<std::string> m_missing;
};

// "CNJN": the heating consumption of the design building through the standard's trade-off item,
// printing the whole envelope's mean K and area; refuses without a standard or a building area.
void CmdCNJN();

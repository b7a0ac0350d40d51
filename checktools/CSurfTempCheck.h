// CSurfTempCheck.h - the summer inner-surface maximum temperature check of envelope constructions:
// its calculations over the recorded intermediate results (g_HIRes), the calculation book written
// through the template's bookmark index, the cover bookmarks that the condensation report shares,
// and the city's orientation values of the standard's heating settings file.
//
// The rule: the maximum inner-surface temperature θi,max (°C) of a construction for an orientation
// is not above the summer outdoor maximum calculated temperature te,max (°C) of the project's city
// (GB 50176). The periodic heat-transfer physics is TPeriodicThermal's; the values here are what
// the two commands show, compare and write.
#pragma once

#include "library/TPeriodicThermal.h"

#include "CHeatInsulationRes.h"

#include <functional>
#include <string>
#include <vector>

class CBookmarkIndex;
class CHistoryGrid;
class CQxcsItem;
class CReportRule;
class CWordWriter;
class SEBuilding;
class TMatStruct;
class TStructLib;

// ---- recording -----------------------------------------------------------------------------------

// One calculation's recording: g_HIRes emptied (then preloaded with the given values) and recording
// switched on; off and empty again when the scope ends, on every way out.
class CHIRecording {
public:
  explicit CHIRecording(const CHeatInsulationRes& preload = CHeatInsulationRes());
  ~CHIRecording();
  CHIRecording(const CHIRecording&) = delete;
  CHIRecording& operator=(const CHIRecording&) = delete;
};

// ---- the calculations ------------------------------------------------------------------------------

// What a climate record lacks for the check: empty when it has the summer maximum temperature and
// solar radiation data, else the missing values named ("夏季室外计算温度最高值", "太阳辐射数据").
std::string SurfTClimateLacks(CQxcsItem& record);
// The summer climate of a construction under a record: its absorptance and summer K.
SSummerClimate SurfTClimate(const TMatStruct& st, CQxcsItem& record);
// The construction group key of a construction: its group directly under the library's root, else
// its usage name.
std::string SurfTGroupKey(const TMatStruct& st);

struct SSurfTResult {
  bool bValid = false;    // false: the record lacks data (m_sLacks); nothing was calculated
  std::string m_sLacks;
  double dAvg = 0.0;      // θi,avg, °C
  double dMax = 0.0;      // θi,max, °C
  double dV = 0.0;        // attenuation νo
  double dDelay = 0.0;    // delay ξ, h
  double dBelta = 0.0;    // attenuation multiple 8.7 ρ / (K νo)
  double dTeMax = 0.0;    // te,max, °C
  int iOK = 0;            // 1: te,max ≥ θi,max
};

// The single calculation of the one-construction check: the history's edited values of the pair
// (orientation, construction id) fed in, every term recorded, "构造ID", "t_e_max" and "OK" added.
// While the values are recorded, `report` (when given) writes them; with `history` and
// `addToHistory` the recorded table becomes the pair's column. Recording is off and g_HIRes empty
// afterwards. A record lacking data gives an invalid result and one command-line line.
SSurfTResult CalcSurfTSingle(const TMatStruct& st, int orient, CQxcsItem& record, CHistoryGrid* history,
                             bool addToHistory, const std::function<void()>& report = {});

// The row calculation of the table: θi,max with recording off (edited values take no part), its
// text at one decimal (more where a failing figure would read as te,max) and the conclusion: "满足"
// when θi,max does not exceed te,max by its full value, else "不满足". A record lacking data gives
// "－" and "未知结论".
struct SSurfTRow {
  bool bValid = false;
  double dMax = 0.0;
  std::string m_sMax, m_sVerdict;
};
SSurfTRow CalcSurfTRow(const TMatStruct& st, int orient, double teMax, CQxcsItem& record);

// The report calculation of a ticked row, into the recording in force (CHIRecording): "构造ID",
// the terms of θi,avg, θi,max, νo and ξ, "t_e_max" = teMax and "OK" by the full values.
// Returns OK (1 or 0).
int RecordSurfTRow(const TMatStruct& st, int orient, double teMax, CQxcsItem& record);

// ---- the calculation book ----------------------------------------------------------------------------

// The template's name and its index's ("sys\std\围护结构内表面最高温度计算书" + ".dot"/".xml"); the
// path found under the program root, else in the standard's sub-folder; empty when neither exists.
std::string FindSurfTReportFile(const std::string& extension);

// Writes a recorded table into the writer's document through the index, entry by entry in key
// order, each echoed on the command line. `block` > 0: the table is block `block` of the rows'
// report (numbered "构造序号", group alias "构造类型", "满足" empties the bookmark "OK" first and
// "不满足" is red); 0: the single-construction report (plain texts). Stops early at the break key;
// false then.
bool WriteSurfTTable(CWordWriter& writer, CBookmarkIndex& index, const CHeatInsulationRes& table, TStructLib* lib,
                     int block);

// The single-construction report of the values recorded now (g_HIRes): a new document from the
// template holding them, left visible. False after the message that says why.
bool WriteSurfTSingleReport(TStructLib* lib);

// A row chosen for the rows' report.
struct SSurfTRowSel {
  int iStructId = 0;
  int iOrient = 0;
};
// The kinds mask of the ticked rows' construction groups: 1 "屋顶", 2 "外墙", 4 "梁柱", 8 "热桥梁",
// 16 "凸窗顶板".
int SurfTKindsMask(const std::vector<SSurfTRowSel>& rows, TStructLib& lib);
// The rows' report (the "输出报告" of the table): cover, the used materials and constructions (when
// ComplianceBook's functions are there), one calculation block per row. Returns the number of blocks
// written; 0 after the message that says why nothing was written.
int WriteSurfTRowsReport(SEBuilding& building, const std::vector<SSurfTRowSel>& rows, double teMax,
                         CQxcsItem& record, TStructLib& lib);

// ---- cover and city values ------------------------------------------------------------------------------

// The city's orientation values of the standard's heating settings file: five texts and whether they
// were read (0 not yet, 1 found, -1 read and not found).
struct SModCoef {
  std::string iUp, iS, iN, iE, iW;
  int iState = 0;
};
// Reads them once per record; true when a city group of the file matching the project gave at least
// one value.
bool LoadCityModCoef(SModCoef& coef);

// Fills the cover bookmarks of the writer's document from the project, the building and the rule.
// `dewCheck`: the condensation report's variant (its third reference text, no summer mean
// temperature, the radiation texts only from the settings file).
void WriteCoverBookmarks(CWordWriter& writer, SEBuilding* building, CReportRule* rule, bool dewCheck);

// The project's QR stamp at the bookmark "二维码", centred, when the settings ask for it; a missing
// stamp file is reported on the command line.
void InsertQRStamp(CWordWriter& writer);

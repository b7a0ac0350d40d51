// CExtShadeBySim.h - shading coefficients by simulation: the engine is run three times on a copy of
// the building reduced to one window - without shading (q1), as drawn (q2) and without solar gain
// through the window (q3) - and the coefficient is the share of the window's solar effect that
// survives the shading, SD = (q2 - q3) / (q1 - q3), for the cooling and for the heating index.
//
// The options of the three runs are read from the sections "无外遮阳", "有外遮阳" and "无窗日射" of
// "sys\extshade.ini".
#pragma once

#include "model/CBldgScanner.h"

#include "cad/AdsCodes.h"

#include "VeskOrient.h"

#include <map>
#include <string>
#include <utility>

class SEBuilding;

// The options of one run.
struct SExtShadeSimOption {
  int m_iEnvShade = 0;          // "环境遮挡": 0, the kept spaces' exterior elements get no environment shading
  float m_fSolarAbsorb = -1.0f; // "太阳辐射吸收系数": above -0.0001, set on all external walls and roofs
  float m_fWinSelfShade = -1.0f; // "外窗自遮阳": above -0.0001, the shading coefficient set on the windows
  bool m_bGroundBound = false;  // "地面边界": exterior floors of the kept spaces become boundaries
  bool m_bRoofBound = false;    // "屋顶边界": exterior roofs of the kept spaces become boundaries
  bool m_bInnerWallBound = false; // "内墙边界": interior elements of the removed spaces become boundaries

  bool operator==(const SExtShadeSimOption&) const = default;
};

// The options of runs 1 ("无外遮阳"), 2 ("有外遮阳") and 3 ("无窗日射"), in this order; at load
// 0/1/0 environment shading, no absorptance, and the window's coefficient 0 in run 3.
extern SExtShadeSimOption g_ExtShadeSimOption[3];
// The options at load.
SExtShadeSimOption DefaultExtShadeSimOption(int run);

// Reloads the three option records from the installation's "sys\extshade.ini" (ReadExtShadeIniFrom).
void ReadExtShadeIni();
// From a file: an unreadable file keeps the records; a section that exists fills its record from the
// keys it holds ("环境遮挡" an integer; "太阳辐射吸收系数" and "外窗自遮阳" decimals, empty -1; the three
// boundary switches on for any text but an empty one, "0" included), absent keys keep their value.
void ReadExtShadeIniFrom(const std::string& path);

class CExtShadeBySim {
public:
  CExtShadeBySim() = default;
  CExtShadeBySim(const CExtShadeBySim&) = default;
  CExtShadeBySim& operator=(const CExtShadeBySim&) = default;
  virtual ~CExtShadeBySim() = default;

  // The engine's index of runs 1, 2 and 3.
  struct Res {
    double q1 = 0.0;
    double q2 = 0.0;
    double q3 = 0.0;
    // q1, q2 or q3 for i = 1, 2, 3; other i change nothing.
    void Set_q(int i, double v);
    // 1 when |q1 - q3| < 0.001, else (q2 - q3) / (q1 - q3), not clamped: a coefficient above 1 from
    // the simulation is kept (the window's readers clamp).
    double CalcSd_c() const;
    double CalcSd_h() const { return CalcSd_c(); }
  };
  // Heating (winter) and cooling (summer) indices.
  struct ResEx {
    Res h;
    Res c;
  };

  // Prepares `building` for run 1, 2 or 3 (any other value: the third) of the window `handle` (case
  // ignored) on storey `storey` (below -999: any storey) facing class `orient` (kOrientUndetermined,
  // -1: any): every
  // other opening is dropped, the spaces left without one are excluded and their exterior elements
  // become environment obstacles, and the run's options apply. `area` gets the kept spaces' floor
  // area times their storeys' repeat counts, m².
  static bool AdjustBuilding(SEBuilding& building, const std::string& handle, int storey,
                             Vesk::OrientType orient, double& area, int run);
  // One run: g_nMNZY_state = run; the building (or, onCopy, a copy with its own working set) is
  // adjusted, and with doRun the engine of result kind 4 (7 for a public project) computes it; the
  // indices are brought to the kept area and stored as q<run> of res (cooling in c, heating in h).
  // False when the building cannot be adjusted, no engine is loaded or the run fails.
  static bool CalcForExShadingCo(SEBuilding& building, ResEx& res, const std::string& handle, int storey,
                                 Vesk::OrientType orient, int run, bool onCopy, bool doRun, bool verbose);
  // Runs 1, 2 and 3 on copies, stopping at the first failure.
  static bool CalcExShadingCo(SEBuilding& building, ResEx& res, const std::string& handle, int storey,
                              Vesk::OrientType orient, bool verbose);
};

// The coefficient text of one window from its summer coefficients by storey and orientation class
// (0 east, 1 south, 2 west, 3 north): storeys separated by "|", each prefixed "%d层:" when the window
// has more than one; classes separated by ";", each "name:%.3g" and the storey's part in "(" ")"
// when the storey has more than one, else "%.3g". A class outside 0 to 3 is named by its number.
std::string EnvShadeSimText(const std::map<int, std::map<int, CExtShadeBySim::ResEx>>& byStorey);

// CalcExShadingCo with the standard's insulation switch on; the switch and g_nMNZY_state are put
// back however the runs end.
bool CalcWindowExtShadeBySim(SEBuilding& building, CExtShadeBySim::ResEx& res, const std::string& handle,
                             int storey, Vesk::OrientType orient, bool verbose);

// Files the exterior windows (exactly one side space) by handle, storey number and orientation
// class; with a filter only the window of that handle.
class CExtShadeWinCollector : public CBldgScanner {
public:
  using Map = std::map<std::string, std::map<int, std::map<int, CExtShadeBySim::ResEx>>>;
  explicit CExtShadeWinCollector(std::string filter = {}) : m_filter(std::move(filter)) {}
  R OnWindowBegin(SEWindow& w) override;
  Map& Windows() { return m_windows; }
  // The number of (window, storey, class) entries.
  long Count() const;

private:
  std::string m_filter;
  Map m_windows;
};

// A picked entity that is a window, a corner window or a glass curtain wall (material code 0x14):
// its handle text; empty for anything else.
std::string AcceptedShadingPick(const ads_name picked);
// The "HJZYSim" run for one window (its handle) or, with an empty handle, every exterior window:
// the summer coefficient text of each is written to its window record.
void ReportEnvShadeBySim(const std::string& handle);
// The command "HJZYSim": a window or curtain wall picked, "Building" for all, "Average" for the
// average shading coefficient command.
void HJZYSim();
// The command "MNZY": both coefficients of one picked window or curtain wall.
void MnzyCmd();

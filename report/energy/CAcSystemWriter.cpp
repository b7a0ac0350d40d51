// CAcSystemWriter.cpp - the system table of one compared building.
#include "energy/CAcSystemWriter.h"

#include "energy/CBudResultWriter.h"

#include "report/CEnergyReport.h"
#include "report/ReportSupport.h"

#include "app/CurWorkSet.h"
#include "foundation/XIntList.h"
#include "model/CWorkSetAcSystems.h"
#include "model/SEAcSystem.h"
#include "model/SEAcSystemList.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/TWorkSet.h"

#include "base/StrFormat.h"

#include <memory>

#include <utility>

namespace {

// The standard's efficiency ratios, with the published defaults of the unit air-conditioner when
// the standard gives none.
double StdCoolEER() {
  // Anything below 0.0001, negative values included, counts as not set, which also keeps "0.00"
  // out of the table.
  const double v = CVesStdSetting::g_stdSet.GetCoolEER();
  return v < 0.0001 ? 2.7 : v;
}
double StdHeatEER() {
  const double v = CVesStdSetting::g_stdSet.GetHeatEER();
  return v < 0.0001 ? 1.9 : v;
}

std::string D2(double v) { return StrFormat("%.2f", v); }

// Moves to the end of the document before and after typing, so the line follows what is already
// written and the next section follows the line.
void TypeSameAs(CWordWriter& w) {
  w.GoToStoryEnd();
  w.TypeText(SameAsDesignText() + "\n");
  w.GoToStoryEnd();
}

// Prefers the working set the report's building belongs to over the current one, as the two may
// differ. The result can still be null, and both callers test for it.
TWorkSet* WorkSetOf(const CEnergyReport& report) {
  TWorkSet* ws = report.m_pBuilding ? report.m_pBuilding->GetWorkSet() : nullptr;
  return ws ? ws : GetCurWorkSet();
}

} // namespace

// The numbers are not contiguous: 2 has no name and gives an empty cell text, as does any number
// above 7.
std::string CAcSystemWriter::GetSysTypeName(int type) {
  switch (type) {
  case 0: return "双管制风机盘管";
  case 1: return "单元式房间空调器";
  case 3: return "多联式空调(热泵)机组";
  case 4: return "理想系统";
  case 5: return "空调器供冷散热器供暖";
  case 6: return "散热器采暖";
  case 7: return "组合式空调机组";
  default: return {};
  }
}

// Three outcomes, tested in this order: a residential reference building gets the unit table, a
// reference building that takes over the design's systems gets one "同…" line, and everything else
// gets the full table.
int CAcSystemWriter::Write(CReportItem& /*item*/, int& /*counter*/, int /*level*/, bool design) {
  CWordWriter& w = m_report.m_writer;
  if (!IsProjectType2() && !design)
    return WriteUnitTable();
  if (!design && IsRefBudAcSysFromDesigned()) {
    TypeSameAs(w);
    return 1;
  }
  TWorkSet* ws = WorkSetOf(m_report);
  // A copy: the spaces without a system go to default systems by room type for the table only.
  SEAcSystemList systems;
  if (const SEAcSystemList* own = ws ? CWorkSetAcSystems::Of(ws) : nullptr)
    systems = *own;
  // Reassigning comes first so that the later steps see the final distribution of spaces. The
  // default system is then tested separately and dropped if it holds none, so it leaves no row
  // without rooms.
  systems.ReAssignAcSystem(0);
  systems.PurgeEmptySystem();
  if (SEAcSystem* def = systems.GetDefaultAcSystem(); def && def->GetSpaceCount() == 0)
    systems.Remove(def);

  // Counted after the clean-up, because the table is created with exactly one header row and n
  // system rows.
  const int n = systems.Length();
  const std::vector<double> widths = {56.6, 96.22, 42.45, 42.45, 45.28, 183.67};
  const std::vector<std::string> header = {"系统编号", "系统类型", "供冷\n能效比", "供热\n能效比", "面积(m2)", "包含的房间"};
  CWordTable t = w.AddTableWithHeader(n + 1, 6, widths, header, 1);
  t.SetAllowAutoFit(false);
  // Stays 0 without a working set, which makes each row show the system's own type.
  int source = 0;
  if (ws)
    source = design ? ws->m_dornOptions.CalcOpt.DesBudOpt.GetAcSys() : ws->m_dornOptions.CalcOpt.RefBudOpt.GetAcSys();
  const std::string sameAs = SameAsDesignText();
  for (int i = 0; i < n; ++i) {
    const SEAcSystem& s = std::as_const(systems)[i];
    // Table rows count from 1 and row 1 is the header, so system 0 goes into row 2.
    const int row = i + 2;
    t.SetCellText(row, 1, s.Label);
    // The source option overrides the stored type: 2 gives type 4 and 1 gives type 0 for every
    // system. With a source of 3, a design row keeps its own type while a reference row reads type
    // 0, "双管制风机盘管".
    int type;
    if (source == 0)
      type = s.SysType;
    else if (source == 2)
      type = 4;
    else if (source == 1)
      type = 0;
    else
      type = design ? s.SysType : 0;
    t.SetCellText(row, 2, GetSysTypeName(type));
    // The type shown, not the stored one, decides whether ratios appear. For types 1 and 3, AcType
    // 1 blanks the cooling ratio and AcType 0 the heating ratio; other values print both.
    if (type == 1 || type == 3) {
      t.SetCellText(row, 3, s.AcType == 1 ? std::string("－") : D2(s.CoolingEER));
      t.SetCellText(row, 4, s.AcType == 0 ? std::string("－") : D2(s.HeatingEER));
    } else if (type == 5) {
      t.SetCellText(row, 3, D2(s.CoolingEER));
      // "%g" drops trailing zeros, so 0.9 prints as "0.9" where the other ratios would read
      // "0.90".
      t.SetCellText(row, 4, StrFormat("%g", s.HeatingEER));
    } else {
      t.SetCellText(row, 3, "－");
      t.SetCellText(row, 4, "－");
    }
    double area = 0.0;
    std::string rooms;
    const DStack<SESpace>& spaces = s.GetSpaces();
    for (int k = 0; k < spaces.Length(); ++k) {
      const SESpace& sp = spaces[k];
      // Unconditioned spaces count neither towards the area nor among the rooms.
      if (!sp.IsConditioned())
        continue;
      area += sp.GetAxisAreaM2();
      // A reference row needs only the area; its room cell gets the same-as text after the loop.
      if (!design)
        continue;
      if (!rooms.empty())
        rooms += ",";
      rooms += sp.GetCode();
      // A mirrored space ("@") already names its floors.
      if (rooms.find('@') == std::string::npos && sp.GetStorey()) {
        if (const XList<int>* floors = sp.GetStorey()->GetFloorIndexLst(); floors && floors->Length() > 0) {
          XIntList list;
          for (int f = 0; f < floors->Length(); ++f)
            list.Append(new int((*floors)[f]));
          rooms += "(" + list.StrDesc() + ")";
        }
      }
    }
    t.SetCellDouble(row, 5, area, 2);
    t.SetCellText(row, 6, design ? rooms : sameAs);
  }
  t.ApplyMerges();
  // Leaves the cursor behind the table, so that the next heading is not typed into it.
  w.GoToStoryEnd();
  return 1;
}

int CAcSystemWriter::WriteUnitTable() {
  CWordWriter& w = m_report.m_writer;
  TWorkSet* ws = WorkSetOf(m_report);
  // Option 0 means the reference building uses the design's systems, so the table gives way to the
  // same-as line; a missing working set is treated alike.
  if (!ws || ws->m_dornOptions.CalcOpt.RefBudOpt.GetAcSys() == 0) {
    TypeSameAs(w);
    return 1;
  }
  const std::vector<double> widths = {110.09, 107.54, 107.54, 141.5};
  const std::vector<std::string> header = {"系统类型", "供冷\n能效比", "供热\n能效比", "包含房间"};
  CWordTable t = w.AddTableWithHeader(2, 4, widths, header, 1);
  t.SetAllowAutoFit(false);
  const int region = ws->m_curEnvSetting.GetRegionType();
  // In the severe cold and cold regions the assumed unit is a heat pump listed without a cooling
  // ratio. The heating ratio is written for every region.
  if (region == Vesk::RT_SEVERE_COLD || region == Vesk::RT_COLD) {
    t.SetCellText(2, 1, "单元式热泵");
    t.SetCellText(2, 2, "－");
  } else {
    t.SetCellText(2, 1, "单元式房间空调器");
    t.SetCellText(2, 2, D2(StdCoolEER()));
  }
  t.SetCellText(2, 3, D2(StdHeatEER()));
  t.SetCellText(2, 4, "所有房间");
  w.GoToStoryEnd();
  return 1;
}

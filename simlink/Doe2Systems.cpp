// Doe2Systems.cpp - the SYSTEMS section of the DOE-2 input file in the program's own text: the
// system schedules, the zones, the SYSTEM blocks, the plant assignment and the report blocks;
// and the air-conditioning schedule collection both SYSTEMS texts share.
#include "simlink/CDoe2File.h"

#include "simlink/CDlgDoe2JjOpt.h"
#include "simlink/CDoe2.h"
#include "simlink/Doe2Names.h"
#include "simlink/Doe2Switches.h"

#include "model/CWorkSetAcSystems.h"
#include "model/SEAcSystem.h"
#include "model/SEAcSystemList.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/TWorkSet.h"

#include "ACPeriodSetting.h"
#include "CSchException.h"
#include "CScheduleMgr.h"

#include "draftkernel/DelQuote.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/Text.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// Writes a text of several lines (joined by "\n") line by line.
void WriteLines(CDoe2File& file, const std::string& text) {
  for (const std::string& line : Split(text, "\n"))
    file.WriteLine(line);
}

// Both the workday and the rest-day text must parse and hold one value for each hour of the day; a
// single bad one rejects the pair.
bool HasDayValues(const std::string& workday, const std::string& restday) {
  std::vector<double> values;
  for (const std::string* text : {&workday, &restday})
    if (!CScheduleMgr::ParseDayText(text->c_str(), values) || values.size() != CDaySchedule::kHours)
      return false;
  return true;
}

// A type-2 schedule of a system by the standard's energy-calculation date mode.
std::string AddSystemSchedule(CScheduleMgr& mgr, const SEAcSystem& sys) {
  const std::string work = sys.GetACSch(), rest = sys.GetACSchWEH();
  // An empty name stands for no schedule. Unusable texts and an exception from the schedule
  // manager both end this way, so the caller has one case to handle.
  if (!HasDayValues(work, rest))
    return {};
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  try {
    switch (std.GetEnergyCalcDate()) {
    case 1:
      return mgr.appendSchedule3(work.c_str(), rest.c_str(), 2);
    case 2:
      return mgr.appendSchedule4(work.c_str(), rest.c_str(), 2);
    case 3:
      return mgr.appendSchedule(std.GetHeatCoolPeriod(), work.c_str(), rest.c_str(), 2);
    default:
      // Only this default mode looks at the system's own holiday flag; the dated modes above
      // ignore it.
      if (sys.IsIncSummerWinterHoliday())
        return mgr.appendSchedule5(CVesStdSetting::GetVacationPeriodFromIni(), work.c_str(), rest.c_str(), 2);
      return mgr.appendSchedule(work.c_str(), rest.c_str(), 2);
    }
  } catch (const CSchException&) {
    return {};
  }
}

// The designed-values flag of the room types' "2" accessors.
bool UseDesignValues(const CDoe2* doe2) {
  // The design values apply in either of two cases: a design building while the standard asks for
  // them, or the separate reference-building option, which needs no engine.
  return (doe2 && doe2->m_iBldgKind == SEnergySimulator::kDesign && CVesStdSetting::g_stdSet.IsDesginLightDif()) ||
         IsRefBudSpaceParaFromDesigned();
}

bool IsProject(const CDoe2* doe2, int type) {
  const CCurEnvSetting* env = doe2 ? doe2->GetEnvSetting() : nullptr;
  // Without an engine or its settings the answer is false for each project type, so blocks meant
  // for one kind of project are left out.
  return env && env->GetProjectType() == type;
}

// "    (" + names joined by "," + closing text, written with separator ",".
void WriteNameList(CDoe2File& file, const std::string& head, const std::vector<std::string>& names,
                   const std::string& close) {
  std::string text = head;
  for (const std::string& name : names)
    text += name + ",";
  // The last comma goes only when there were names; with an empty list this would remove the
  // opening bracket of the head instead.
  if (!names.empty())
    text.pop_back();
  file.WriteLine(text + close, ",");
}

// The system's EER pair: the engine's or the system's own, the residential options' during the
// residential evaluation. False when the system gets no efficiencies.
bool SystemEer(const CDoe2* doe2, const SEAcSystem& sys, float& cooling, float& heating) {
  const bool engine = doe2 && doe2->m_bEERSet;
  // This test also protects the lines below: when the system has no values of its own, the engine
  // is known to exist and to hold a pair.
  if (!engine && !sys.UseEER)
    return false;
  cooling = static_cast<float>(sys.UseEER ? sys.CoolingEER : doe2->m_dCoolEER);
  heating = static_cast<float>(sys.UseEER ? sys.HeatingEER : doe2->m_dHeatEER);
  // The residential numbers override both sources, but only for a system that had efficiencies to
  // begin with; they do not add any to a system without them.
  if (const std::optional<CDlgDoe2JjOpt::SNumbers> jj = g_pDoe2JjOpt ? g_pDoe2JjOpt->Numbers() : std::nullopt) {
    cooling = static_cast<float>(jj->summerEer);
    heating = static_cast<float>(jj->winterEer);
  }
  return true;
}

} // namespace

// 1/EER, or 1.0 with a line naming the system when the EER is no positive number (DOE-2 would
// read "inf" as a name).
double Doe2EirOfEer(double eer, const std::string& system, const char* which) {
  // An EER of 4.0 gives 0.25. A NaN fails this comparison as well and ends with 1.0 and the
  // message.
  if (eer > 0.001)
    return 1.0 / eer;
  adsout << "\n系统" << system << "的" << which << "能效比无效（" << eer << "），能量输入比按1.0输出";
  return 1.0;
}

// Adds the schedules to the manager and hands out their names in two ways: those of the systems in
// the returned map, those of the room types in the room types themselves. WriteZone reads the
// latter, so this must run before the zones are written.
std::map<const SEAcSystem*, std::string> AddAcSchedules(SEBuilding& building, CScheduleMgr& mgr) {
  std::map<const SEAcSystem*, std::string> names;
  TWorkSet* ws = building.GetWorkSet();
  if (SEAcSystemList* systems = CWorkSetAcSystems::Of(ws)) {
    for (int i = 0; i < systems->Length(); ++i) {
      const SEAcSystem* sys = (*systems)[i];
      if (!sys)
        continue;
      std::string name = AddSystemSchedule(mgr, *sys);
      // A system without a valid schedule gets no map entry; WriteSystems takes a missing entry as
      // no schedule of its own.
      if (name.empty()) {
        adsout << "\n系统" << (sys->Label.empty() ? std::string("Sys") : sys->Label)
               << "的空调时间表无效，不输出其运行时间表";
        continue;
      }
      names[sys] = name;
    }
  }
  CRoomTypeList* all = CWorkSetRoomTypes::Of(ws);
  if (!all)
    return names;
  CRoomTypeList list(0);
  all->GetUsedRoomTypes(&building, list);
  all->GetAutoAddedRoomTypes(list);
  for (int i = 0; i < list.Length(); ++i) {
    CPrRoomType* rt = list[i];
    if (!rt)
      continue;
    // A schedule the room type's space file left empty is none (not the record's preset).
    const bool high = rt->HasFieldValue(CPrRoomType::kFieldCoolTempSch, false);
    const bool low = rt->HasFieldValue(CPrRoomType::kFieldHeatTempSch, false);
    const std::string hw = rt->GetWorkHighTSch(0), hr = rt->GetWorkHighTSchWEH(0);
    const std::string lw = rt->GetWorkLowTSch(0), lr = rt->GetWorkLowTSchWEH(0);
    // Both names are assigned in every case, so a name left from an earlier run is cleared when
    // the texts no longer give a schedule.
    rt->csHighTSchName = high && HasDayValues(hw, hr) ? mgr.appendSchedule(hw.c_str(), hr.c_str(), 3) : std::string();
    rt->csLowTSchName = low && HasDayValues(lw, lr) ? mgr.appendSchedule(lw.c_str(), lr.c_str(), 3) : std::string();
  }
  return names;
}

// Writes three groups of schedules. A false result concerns only the third, the residential
// temperature schedules; the first two are in the file by then, and the rooms fall back on the
// schedules of their room types.
bool CDoe2::WriteSystemSchedules(CDoe2File& file) {
  // Cleared first, so each early return below leaves it off and WriteZone names no residential
  // schedule that was not written.
  file.m_bJjTempSchedules = false;
  // 1. The standard's system operation schedules, line by line as the file holds them.
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  const std::string name = std.GetSystemOSchFile();
  if (!name.empty()) {
    const std::string folder = g_sAppRoot + "/sys/std/spl/";
    std::string path, bytes;
    // The name is resolved against the folder and its bytes are converted from code page 936. A
    // file that cannot be found or read is reported, and the remaining schedules are still
    // written.
    if (!ResolveInside(folder, DelQuote(std.GetRoomFuncDir()) + "\\" + name, path) || !ReadFileBytes(path, bytes))
      adsout << "\n找不到系统运行时间表文件：" << name;
    else {
      std::vector<std::string> lines = Split(Utf8FromCp936(bytes), "\n");
      if (!lines.empty() && lines.back().empty())
        lines.pop_back(); // the line end of the last line starts no line of its own
      for (std::string& line : lines) {
        // The split is at "\n" alone, so a file with Windows line ends leaves a "\r" on each line.
        if (!line.empty() && line.back() == '\r')
          line.pop_back();
        file.WriteLine(line);
      }
    }
  }
  // 2. The all-year schedule of the hourly reports.
  file.WriteLine("YearSchALL1 SCH THRU DEC 31 (ALL) (1,24) VALUES=(1) ..");
  file.WriteBlankLine();
  // Tells WriteSystemsReport that YearSchALL1 exists, so the schedule is not defined a second
  // time.
  file.m_bSystemsYearSch = true;
  // 3. The living-room and bedroom thermostat schedules of the intermittent residential mode.
  if (!g_pDoe2JjOpt || !g_pDoe2JjOpt->m_bIntermittent)
    return true;
  int ls = 0, le = 0, bs = 0, be = 0;
  // Both periods must be readable: one bad period drops the schedules of living rooms and bedrooms
  // alike.
  if (!ParseHourRange(g_pDoe2JjOpt->m_strLivingHours, ls, le) || !ParseHourRange(g_pDoe2JjOpt->m_strBedroomHours, bs, be)) {
    adsout << "\n起居室或卧室的采暖空调时间段无效，居住建筑间歇运行的温度时间表不输出，房间按其房间类型的温度时间表计算";
    return false;
  }
  // The options' temperatures read whole (their dialog refuses any other).
  const std::optional<CDlgDoe2JjOpt::SNumbers> jj = g_pDoe2JjOpt->Numbers();
  if (!jj) {
    adsout << "\n居住建筑的室内计算温度不是数值，居住建筑间歇运行的温度时间表不输出，房间按其房间类型的温度时间表计算";
    return false;
  }
  const double tc = jj->summerTemp;
  const double th = jj->winterTemp;
  std::string text;
  // Writes one schedule: its head line, the day text made from the hours a to b, and the
  // terminator. The text buffer is shared by the four calls below.
  auto schedule = [&](const char* head, int a, int b, double inside, double outside) {
    file.WriteLine(head);
    MakeTempScheduleText(a, b, inside, outside, text);
    WriteLines(file, text);
    file.WriteLine("..");
  };
  file.WriteLine("$ 起居室、餐厅");
  // Outside the period the setpoint moves out of reach instead of the system being switched off.
  // With a summer temperature of 26 the cooling setpoint is 26 within the hours and 40 outside
  // them; heating falls to -10 in the same way.
  schedule("QJS-CoolingSCH SCHEDULE THRU DEC 31 (ALL)", ls, le, tc, 40.0);
  schedule("QJS-HeatingSCH SCHEDULE THRU DEC 31 (ALL)", ls, le, th, -10.0);
  file.WriteBlankLine();
  file.WriteBlankLine();
  file.WriteLine("$ 卧室");
  schedule("WS-CoolingSCH SCHEDULE THRU DEC 31 (ALL)", bs, be, tc, 40.0);
  schedule("WS-HeatingSCH SCHEDULE THRU DEC 31 (ALL)", bs, be, th, -10.0);
  file.WriteBlankLine();
  // Set only after all four schedules are in the file, because WriteZone may name any of them.
  file.m_bJjTempSchedules = true;
  return true;
}

void CDoe2File::WriteZones(SEBuilding& building) {
  WriteLine("$Zone Type:");
  WriteBlankLine();
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int s = 0; s < storeys.Length(); ++s) {
    SEStorey& storey = storeys[s];
    WriteLine(Fmt("$ ********** 第  %d 层 **********", storey.GetStoreyIndex()));
    XList<SESpace>& spaces = storey.GetSpaces();
    for (int i = 0; i < spaces.Length(); ++i)
      if (!spaces[i].HasFeature(SESpace::kExcluded))
        WriteSpaceZone(spaces[i]);
  }
}

void CDoe2File::WriteSpaceZone(SESpace& space) {
  // A room without a storey is shown with storey number 0 in the comment line.
  const int index = space.GetStorey() ? space.GetStorey()->GetStoreyIndex() : 0;
  WriteLine(Fmt("$ ZONE %d-Rm%s**********", index, space.GetCode().c_str()));
  WriteZone(space);
  WriteBlankLine();
}

void CDoe2File::WriteZone(SESpace& space) {
  CPrRoomType* rt = space.GetRoomType();
  // A room without a room type gets no ZONE block at all, as its name, temperatures and fresh air
  // all come from there.
  if (!rt)
    return;
  const std::string name = space.GetSpaceName();
  m_strElement = name;
  const bool design = UseDesignValues(m_pDoe2);
  WriteLine(name + " ZONE ");
  // A zone type without a keyword leaves the line out, so DOE-2 uses its own default.
  if (const char* zone = GetZoneTypeKeyword(rt->eZoneType))
    WriteLine(std::string("  ZONE-TYPE=") + zone);
  WriteLine("  $" + rt->GetName() + " SPACE-CONDITIONS");
  if (IsProject(m_pDoe2, CCurEnvSetting::PT_PUBLIC))
    WriteLine("  SIZING-OPTION = ADJUST-LOADS");
  double q = rt->GetFreshAirFlow2(design);
  // A nonzero zone type gets fixed design temperatures only, without schedules, fresh air or a
  // thermostat line.
  if (rt->eZoneType != 0) {
    WriteLine("  DESIGN-HEAT-T = 15.0");
    WriteLine("  DESIGN-COOL-T = 31.0");
  } else {
    std::string cool = rt->csHighTSchName, heat = rt->csLowTSchName;
    double th = rt->GetWinterTemp2(design), tc = rt->GetSummerTemp2(design);
    const std::string& usage = space.GetUsage();
    // The residential options replace the design temperatures for every room reaching this branch,
    // whether or not the intermittent mode is on.
    if (const std::optional<CDlgDoe2JjOpt::SNumbers> jj = g_pDoe2JjOpt ? g_pDoe2JjOpt->Numbers() : std::nullopt) {
      th = jj->winterTemp;
      tc = jj->summerTemp;
      // The residential schedules only when they were written (the periods could be read).
      if (g_pDoe2JjOpt->m_bIntermittent && m_bJjTempSchedules) {
        // The usage text is searched for a part, not compared whole, and the living room is tried
        // first. A room that matches neither word keeps the schedules of its room type.
        if (usage.find("起居室") != std::string::npos) {
          cool = "QJS-CoolingSCH";
          heat = "QJS-HeatingSCH";
        } else if (usage.find("卧室") != std::string::npos) {
          cool = "WS-CoolingSCH";
          heat = "WS-HeatingSCH";
        }
      }
      if (g_pDoe2JjOpt->m_bPeople)
        q = jj->freshAir;
    }
    // A room type whose temperature schedule texts gave no schedule names none (an empty name
    // would make DOE-2 read the comment as the schedule).
    if (!cool.empty())
      WriteLine("  COOL-TEMP-SCH = " + cool + " $ " + usage);
    if (!heat.empty())
      WriteLine("  HEAT-TEMP-SCH = " + heat + " $ " + usage);
    WriteLine(Fmt("  DESIGN-HEAT-T = %.1f", th));
    WriteLine(Fmt("  DESIGN-COOL-T = %.1f", tc));
    if (q > 0) {
      // When outdoor air is not to be counted, the line is still written with 0.00 instead of
      // being left out.
      const double v = CVesStdSetting::g_stdSet.CalcOutFreshAirLoad() && IsCalSpaceNR() ? q : 0.0;
      switch (rt->FAFUnit) {
      case 0:
        WriteLine(Fmt("  O-A-CFM = %.2f", v));
        break;
      case 1:
        WriteLine(Fmt("  OA-FLOW/PER = %.2f", v));
        break;
      case 2:
        // Here the flow is turned into one per person by the room type's people figure: 3 times 8
        // is written as 24.00. With another person unit no fresh-air line is written.
        if (rt->PersonUnit == 1)
          WriteLine(Fmt("  OA-FLOW/PER = %.2f", v * rt->GetPeopleNum2(design)));
        break;
      case 3:
        // The winter air changes enter as the space's infiltration.
        if (!(std::fabs(v - (m_pDoe2 ? m_pDoe2->m_dAirChange : 0.0)) < 0.001))
          WriteLine(Fmt("  OA-CHANGES = %.2f", v));
        break;
      default:
        break;
      }
    }
    WriteLine("  THERMOSTAT-TYPE = PROPORTIONAL $ 默认值");
  }
  WriteLine("  ..");
  m_strElement.clear();
  // Public projects get the room's hourly report here, right after its zone; WriteRoomReportBlock
  // does the same for residential ones with other variables.
  if (space.HasFeature(SESpace::kHourlyReport) && IsProject(m_pDoe2, CCurEnvSetting::PT_PUBLIC)) {
    const std::string r = "RB-" + name, h = "HR-" + name;
    WriteLine(r + " = REPORT-BLOCK");
    WriteLine("   VARIABLE-TYPE = " + name);
    WriteLine("VARIABLE-LIST = (1,2,6,35,36) ..");
    // When the count allows no further hourly report, the report block above stays in the file
    // without one.
    if (CountHourlyReport()) {
      WriteLine(h + " HOURLY-REPORT");
      WriteLine("    REPORT-SCHEDULE = YearSchALL1");
      WriteLine("   REPORT-BLOCK = (" + r + ")");
      WriteLine("  ..");
    }
  }
}

// The SYSTEM block and the report blocks both take the name from here, because VARIABLE-TYPE has
// to repeat the name of the SYSTEM block.
std::string CDoe2File::SystemBdlName(const SEAcSystemList& systems, const SEAcSystem& system) {
  return system.Label.empty() ? systems.getUniqueSysLabel("") : system.Label;
}

void CDoe2File::WriteSystems(SEAcSystemList& systems) {
  // Exceeding the limit is only reported; the systems are all written.
  if (systems.Length() > 256)
    adsout << "\n系统个数为" << systems.Length() << ",超过了256个";
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  std::vector<std::string> assigned;
  int number = 1;
  for (int i = 0; i < systems.Length(); ++i) {
    SEAcSystem* sys = systems[i];
    if (!sys || sys->GetSpaceCount() == 0)
      continue;
    // The rooms must be sorted before the next call, since its result is an index into the sorted
    // list.
    sys->SortSpaces();
    // A system without a conditioned room was told when the model was readied (CDoe2::ModifyModel).
    const int first = sys->FirstConditionedSpace();
    WriteLine(Fmt("$ ********** 第  %d 个系统 **********", number));
    const std::string name = SystemBdlName(systems, *sys);
    m_strElement = name;
    WriteLine(name + " SYSTEM");
    // Only systems that get a block are collected, so the plant assignment at the end names no
    // other.
    assigned.push_back(name);
    WriteLine(std::string("    SYSTEM-TYPE=") + sys->GetSysTypeStr());
    WriteLine(std::string("    HEAT-SOURCE=") + sys->GetHeatSourceStr());
    float cooling = 0, heating = 0;
    if (SystemEer(m_pDoe2, *sys, cooling, heating)) {
      WriteLine(Fmt("    COOLING-EIR = %f $EER=%f", Doe2EirOfEer(cooling, name, "制冷"), static_cast<double>(cooling)));
      WriteLine(Fmt("    HEATING-EIR = %f $EER=%f", Doe2EirOfEer(heating, name, "制热"), static_cast<double>(heating)));
    }
    DStack<SESpace>& spaces = sys->GetSpaces();
    if (spaces.Length() > 256)
      adsout << "\n系统中房间个数为" << spaces.Length() << ",超过了256个";
    std::vector<std::string> zones;
    // The first conditioned room leads the zone list and the others follow in sorted order: with
    // four rooms and first = 2 the order is 2, 0, 1, 3. When there is none, the loop below adds
    // all the rooms.
    if (first >= 0)
      zones.push_back(spaces[first]->GetSpaceName());
    for (int k = 0; k < spaces.Length(); ++k)
      if (k != first)
        zones.push_back(spaces[k]->GetSpaceName());
    WriteNameList(*this, "    ZONE-NAMES (", zones, ")");
    // The limits are settled in rising priority: the system's own, then the fixed evaluation
    // values, then those of the standard. All of this applies only to systems that limit the
    // supply temperature.
    if (sys->SupplyTLimit) {
      double maxT = sys->MaxSupplyT, minT = sys->MinSupplyT;
      if (g_bDoe2Evaluation) {
        maxT = 40.0;
        minT = 12.8;
      }
      // A maximum that is not positive counts as not given, and so does a minimum of FLT_MAX
      // further down; the earlier value then stays.
      if (std.GetMaxSupplyT() > FLT_MIN)
        maxT = std.GetMaxSupplyT();
      if (std.GetMinSupplyT() < FLT_MAX)
        minT = std.GetMinSupplyT();
      WriteLine(Fmt("    MAX-SUPPLY-T = %.2f", maxT));
      WriteLine(Fmt("    MIN-SUPPLY-T = %.2f", minT));
    }
    std::string schedule;
    // The all-year option goes before the system's own schedule. If neither applies the name stays
    // empty.
    if (veskSet.IsDOE_RUN_YEAL_ALL())
      schedule = "YearSchALL1";
    else if (auto it = m_mapAcSchNames.find(sys); it != m_mapAcSchNames.end())
      schedule = it->second;
    std::string heat = schedule, cool = schedule;
    // A schedule file of the standard replaces both names, whatever was chosen above. The two
    // names must be defined in that file, whose lines WriteSystemSchedules copies.
    if (!std.GetSystemOSchFile().empty()) {
      heat = "HeatingOSCH";
      cool = "CoolingOSCH";
    }
    // The two names are either both empty or both set, so testing one is enough.
    if (!heat.empty()) {
      WriteLine("    HEATING-SCHEDULE = " + heat);
      WriteLine("    COOLING-SCHEDULE = " + cool);
    }
    if (g_bDoe2Evaluation && IsProject(m_pDoe2, CCurEnvSetting::PT_PUBLIC)) {
      WriteLine("  $Supply Fan");
      WriteLine("    FAN-SCHEDULE = " + schedule);
      WriteLine(Fmt("    SUPPLY-KW = %.6f", g_bDoe2Bldg1980s ? 0.00068 : 0.00042));
      WriteLine("    NIGHT-CYCLE-CTRL = STAY-OFF");
    }
    WriteLine("..");
    WriteBlankLine();
    m_strElement.clear();
    // Counts the written systems only, so the numbers in the comment lines have no gaps where
    // empty systems were passed over.
    ++number;
  }
  // No system with spaces: no assignment (as from a document), and a line that says so.
  if (assigned.empty()) {
    adsout << "\n没有服务房间的空调系统，不输出系统的冷热源分配";
    return;
  }
  WriteLine("PLT-1 PLANT-ASSIGNMENT SYSTEM-NAMES");
  WriteNameList(*this, "      (", assigned, ")  ..");
  WriteBlankLine();
}

// Does the plant assignment for a SYSTEMS text that comes from a document, finding the system
// names in the text itself. False means that no name was found and nothing was written.
bool CDoe2File::WriteDocPlantAssignment(const std::string& docText) {
  std::vector<std::string> names;
  for (std::string line : Split(docText, "\n")) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.find("=SYSTEM") == std::string::npos)
      continue;
    const std::vector<std::string> fields = Split(line, "=");
    // The line must be exactly a name, one equals sign and SYSTEM: "AC1=SYSTEM" gives AC1, while
    // "AC1=SYSTEM-X" passes the search above but is refused here.
    if (fields.size() == 2 && fields[1] == "SYSTEM")
      names.push_back(fields[0]);
  }
  if (names.empty())
    return false;
  WriteLine("PLT-1 PLANT-ASSIGNMENT SYSTEM-NAMES");
  WriteNameList(*this, "      (", names, ")  ..");
  WriteBlankLine();
  return true;
}

void CDoe2File::WriteSystemReportBlocks(SEAcSystemList& systems) {
  for (int i = 0; i < systems.Length(); ++i) {
    const SEAcSystem* sys = systems[i];
    // The same systems are passed over as in WriteSystems, so no report block refers to a SYSTEM
    // that is not in the file.
    if (!sys || sys->GetSpaceCount() == 0)
      continue;
    const std::string name = SystemBdlName(systems, *sys);
    const std::string type = sys->GetSysTypeStr();
    WriteLine("RB-" + name + " = REPORT-BLOCK");
    WriteLine("   VARIABLE-TYPE = " + name);
    // These three system types report variable 7 where the others report 5; the remaining two
    // variables are the same.
    WriteLine(type == "SUM" || type == "TPFC" || type == "FPFC" ? "VARIABLE-LIST = (7,6,48) .."
                                                                 : "VARIABLE-LIST = (5,6,48) ..");
    if (CountHourlyReport()) {
      WriteLine("HR-" + name + " HOURLY-REPORT");
      WriteLine("    REPORT-SCHEDULE = YearSchALL1");
      WriteLine("   REPORT-BLOCK = (RB-" + name + ")");
      // The option has to come before the terminator, as it belongs to the hourly report still
      // open here.
      if (veskSet.GetReadSysHourlyDataFromBin())
        WriteLine("    OPTION = BINARY-FILE");
      WriteLine("  ..");
    }
  }
}

void CDoe2File::WriteSystemsReport() {
  if (g_bDoe2BldgHourlyLoad) {
    // The report needs the all-year schedule. It is added here only if WriteSystemSchedules has
    // not put it in the file.
    if (!m_bSystemsYearSch) {
      WriteLine("YearSchALL1 SCH THRU DEC 31 (ALL) (1,24) VALUES=(1) ..");
      m_bSystemsYearSch = true;
    }
    WriteLine("RB-Bud-Sys = REPORT-BLOCK");
    WriteLine("   VARIABLE-TYPE = PLT-1");
    WriteLine("VARIABLE-LIST = (1,2,3,4) ..");
    WriteLine("HR-Bud-Sys HOURLY-REPORT");
    WriteLine("    REPORT-SCHEDULE = YearSchALL1");
    WriteLine("   REPORT-BLOCK = (RB-Bud-Sys)");
    WriteLine("   ..");
  }
  // The standard reports are requested in every run, with or without the hourly report of the
  // building.
  WriteLine("SYSTEMS-REPORT");
  WriteLine("    S (SS-A,SS-B,SS-C,SS-D,SS-E,SS-F,SS-G)");
  WriteLine("    ..");
  WriteBlankLine();
}

void CDoe2File::WriteRoomReportBlock(SESpace& space) {
  // Residential projects only; for public ones WriteZone has already written blocks with the same
  // RB- and HR- names.
  if (!space.HasFeature(SESpace::kHourlyReport) || !IsProject(m_pDoe2, CCurEnvSetting::PT_RESIDENTIAL))
    return;
  const std::string name = space.GetSpaceName();
  WriteLine("RB-" + name + " = REPORT-BLOCK");
  WriteLine("   VARIABLE-TYPE = " + name);
  WriteLine("VARIABLE-LIST = (42,43,44) ..");
  if (CountHourlyReport()) {
    WriteLine("HR-" + name + " HOURLY-REPORT");
    WriteLine("    REPORT-SCHEDULE = YearSchALL1");
    WriteLine("   REPORT-BLOCK = (RB-" + name + ")");
    WriteLine("  ..");
  }
}

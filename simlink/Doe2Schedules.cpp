// Doe2Schedules.cpp - the room types' schedules, the day, week and year schedules and the
// SPACE-CONDITIONS blocks of the DOE-2 input file.
#include "simlink/CDoe2File.h"

#include "simlink/CDlgDoe2JjOpt.h"
#include "simlink/CDoe2.h"
#include "simlink/Doe2Names.h"
#include "simlink/Doe2Switches.h"

#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/TWorkSet.h"

#include "CScheduleMgr.h"

#include "draftkernel/XPushPrec.h"

#include "base/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// The room types of a run, in the order the schedules and the blocks are written: those the
// building's spaces use, then the automatically added ones.
void Doe2RoomTypes(SEBuilding& building, CRoomTypeList& out) {
  CRoomTypeList* all = CWorkSetRoomTypes::Of(building.GetWorkSet());
  if (!all)
    return;
  all->GetUsedRoomTypes(&building, out);
  all->GetAutoAddedRoomTypes(out);
}

// The year schedule of a working-day and a weekend-and-holiday day text; empty (nothing added)
// when either text does not give 24 hourly values, so that no block names a schedule that was
// never written.
std::string AddYearSchedule(CScheduleMgr& mgr, const std::string& workday, const std::string& restday) {
  std::vector<double> values;
  for (const std::string* text : {&workday, &restday})
    if (!CScheduleMgr::ParseDayText(text->c_str(), values) || values.size() != CDaySchedule::kHours)
      return {};
  return mgr.appendSchedule(workday.c_str(), restday.c_str(), 2);
}

void AddSchedules(CRoomTypeList& list, CScheduleMgr& mgr) {
  for (int i = 0; i < list.Length(); ++i) {
    CPrRoomType* rt = list[i];
    if (!rt)
      continue;
    // A schedule the room type's space file left empty is none (not the record's preset).
    auto given = [rt](CPrRoomType::SpaceField field) { return rt->HasFieldValue(field, false); };
    rt->csBodySchName = given(CPrRoomType::kFieldPersonSch)
                            ? AddYearSchedule(mgr, rt->GetPersonSch(0), rt->GetPersonSchWEH(0))
                            : std::string();
    rt->csLightSchName = given(CPrRoomType::kFieldLightSch)
                             ? AddYearSchedule(mgr, rt->GetLightSch(0), rt->GetLightSchWEH(0))
                             : std::string();
    rt->csEquipSchName = given(CPrRoomType::kFieldEquipSch)
                             ? AddYearSchedule(mgr, rt->GetEquipSch(0), rt->GetEquipSchWEH(0))
                             : std::string();
  }
}

} // namespace

void AddRoomTypeSchedules(SEBuilding& building, CScheduleMgr& mgr) {
  CRoomTypeList list(0);
  Doe2RoomTypes(building, list);
  AddSchedules(list, mgr);
}

void AddRoomTypeSchedules(CRoomTypeList& list, CScheduleMgr& mgr) { AddSchedules(list, mgr); }

std::string MissingRoomTypeFields(SEBuilding& building, const CDoe2* doe2) {
  CRoomTypeList list(0);
  Doe2RoomTypes(building, list);
  // The same flags as the blocks and the zones are written with.
  const bool design = (doe2 && doe2->m_iBldgKind == SEnergySimulator::kDesign &&
                       CVesStdSetting::g_stdSet.IsDesginLightDif()) ||
                      IsRefBudSpaceParaFromDesigned();
  const bool internalLoads = IsCalSpaceNR() != 0;
  std::string lines;
  for (int i = 0; i < list.Length(); ++i) {
    const CPrRoomType* rt = list[i];
    if (!rt)
      continue;
    using F = CPrRoomType::SpaceField;
    std::vector<F> needed;
    if (rt->eZoneType == 0) {
      // The residential options give the design temperatures, and with intermittent operation
      // their own thermostat schedules.
      if (!g_pDoe2JjOpt) {
        needed.push_back(CPrRoomType::kFieldWinterTemp);
        needed.push_back(CPrRoomType::kFieldSummerTemp);
      }
      if (!g_pDoe2JjOpt || !g_pDoe2JjOpt->m_bIntermittent) {
        needed.push_back(CPrRoomType::kFieldCoolTempSch);
        needed.push_back(CPrRoomType::kFieldHeatTempSch);
      }
    }
    // A load is written in either unit; the 1980s public building's W/m² take fixed values. A load
    // above zero also needs its schedule.
    auto load = [&](int unit, F value, F schedule, double amount) {
      const bool written = unit == tagPrRoomType::UT_TOTAL || unit == tagPrRoomType::UT_PER_AREA;
      const bool fixed = unit == tagPrRoomType::UT_PER_AREA && g_bDoe2Bldg1980s && rt->IsPublicBldgType();
      if (!internalLoads || !written)
        return;
      if (!fixed)
        needed.push_back(value);
      if (fixed || (rt->HasFieldValue(value, design) && amount > 0))
        needed.push_back(schedule);
    };
    load(rt->LightUnit, CPrRoomType::kFieldLight, CPrRoomType::kFieldLightSch, rt->GetLightQ(design));
    load(rt->EquipUnit, CPrRoomType::kFieldEquip, CPrRoomType::kFieldEquipSch, rt->GetEquipQ2(design));
    if (internalLoads && rt->GetPeopleNum2(design) > 0)
      needed.push_back(CPrRoomType::kFieldPersonSch);
    for (const F field : needed)
      if (!rt->HasFieldValue(field, design))
        lines += "\n房间类型“" + rt->GetName() + "”的“" + CPrRoomType::SpaceFieldKey(field) +
                 "”为空：节能标准的房间类型文件没有给出，请在房间类型中填写。";
  }
  return lines;
}

std::vector<std::string> UndefinedRoomTypes(SEBuilding& building) {
  std::vector<std::string> names;
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int s = 0; s < storeys.Length(); ++s) {
    XList<SESpace>& spaces = storeys[s].GetSpaces();
    for (int i = 0; i < spaces.Length(); ++i) {
      const SESpace& space = spaces[i];
      // The spaces the file writes a SPACE block for (CDoe2File::WriteStoreys, WriteSpace).
      if (space.HasFeature(SESpace::kExcluded) || !(space.GetBaseArea() >= kDoe2MinSpaceArea) || space.GetRoomType())
        continue;
      const std::string name = space.GetSpaceCondition();
      if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
    }
  }
  return names;
}

void CDoe2File::WriteSchedules(const CScheduleMgr& mgr) {
  for (unsigned i = 0; i < mgr.getNumDaySchedule(); ++i)
    WriteDaySchedule(mgr.getDaySchedule(i));
  for (unsigned i = 0; i < mgr.getNumWeekSchedule(); ++i)
    WriteWeekSchedule(mgr.getWeekSchedule(i));
  for (unsigned i = 0; i < mgr.getNumYearSchedule(); ++i)
    WriteYearSchedule(mgr.getYearSchedule(i));
  WriteBlankLine();
}

void CDoe2File::WriteDaySchedule(const CDaySchedule& sch) {
  WriteLine(sch.getName() + " D-SCH");
  WriteLine("  (1,24)");
  std::string values = sch.GetIsTemp() ? "   TEMP=(" : "   VALUES=(";
  for (int h = 0; h < CDaySchedule::kHours; ++h) {
    if (h)
      values += ",";
    values += Fmt("%.2f", sch.getData(h));
  }
  WriteLine(values + ") ..", ",");
}

void CDoe2File::WriteWeekSchedule(const CWeekSchedule& sch) {
  WriteLine(sch.getName() + " W-SCH");
  WriteLine("  (WD) " + sch.getDaySchedule(CWeekSchedule::WD));
  WriteLine("  (WEH) " + sch.getDaySchedule(CWeekSchedule::WEH));
  WriteLine("  ..");
}

void CDoe2File::WriteYearSchedule(const CYearSchedule& sch) {
  WriteLine(sch.getName() + " SCH");
  for (unsigned i = 0; i < sch.getNumSpan(); ++i)
    WriteLine("  THRU " + sch.getDate(i).GetStr() + " " + sch.getWeekSchName(i));
  WriteLine("  ..");
}

void CDoe2File::WriteAllSpaceConditions(SEBuilding& building) {
  CRoomTypeList list(0);
  Doe2RoomTypes(building, list);
  for (int i = 0; i < list.Length(); ++i)
    if (CPrRoomType* rt = list[i])
      WriteSpaceConditions(*rt);
  WriteBlankLine();
}

bool CDoe2File::WriteAreaPerPerson(double area) {
  // DOE-2 takes no less than 0.093 m² (1 ft²) per person. The test is made on the value as it is
  // written (three decimals): 0.0925 would pass a rounded comparison but be written as 0.092.
  const std::string text = Fmt("%.3f", area);
  const std::optional<double> written = ParseFiniteDouble(text);
  if (!written || !(*written >= 0.093 - 1e-9))
    return false;
  WriteLine("  AREA/PERSON=" + text);
  return true;
}

void CDoe2File::WriteSpaceConditions(CPrRoomType& rt) {
  const bool design = (m_pDoe2 && m_pDoe2->m_iBldgKind == SEnergySimulator::kDesign &&
                       CVesStdSetting::g_stdSet.IsDesginLightDif()) ||
                      IsRefBudSpaceParaFromDesigned();
  const bool internalLoads = IsCalSpaceNR() != 0;

  WriteLine(rt.GetName() + " SPACE-CONDITIONS");
  if (const char* zone = GetZoneTypeKeyword(rt.eZoneType))
    WriteLine(std::string("  ZONE-TYPE=") + zone);
  if (rt.dTemperature > 0.0001)
    WriteLine(Fmt("  T=(%.2f)", rt.dTemperature));

  // People: a number of persons, or the floor area per person (DOE-2 takes no less than 0.093 m²).
  double n = rt.GetPeopleNum2(design);
  if (g_pDoe2JjOpt && g_pDoe2JjOpt->m_bPeople && rt.PersonUnit == tagPrRoomType::UT_PER_PERSON)
    if (const std::optional<CDlgDoe2JjOpt::SNumbers> jj = g_pDoe2JjOpt->Numbers())
      n = jj->areaPerPerson;
  if (!internalLoads)
    n = 0;
  bool people = false;
  if (rt.PersonUnit == tagPrRoomType::UT_TOTAL) {
    if (n > 0.0001) {
      WriteLine(Fmt("  NUMBER-OF-PEOPLE=%.2f", n));
      people = true;
    }
  } else if (rt.PersonUnit == tagPrRoomType::UT_PER_PERSON) {
    people = WriteAreaPerPerson(n);
  } else if (rt.PersonUnit == tagPrRoomType::UT_PER_AREA) {
    if (n > 0 && std::fabs(n) >= _distSnap)
      people = WriteAreaPerPerson(1.0 / n);
  }
  if (people) {
    if (!rt.csBodySchName.empty())
      WriteLine("  PEOPLE-SCHEDULE=" + rt.csBodySchName);
    if (rt.bDoe2UseToltalHG) {
      const double total = rt.dPerSensHG + rt.dPerLatHG;
      if (total > 0.0001)
        WriteLine(Fmt("  PEOPLE-HEAT-GAIN=%.2f", total));
    } else {
      if (rt.dPerSensHG > 0.0001)
        WriteLine(Fmt("  PEOPLE-HG-SENS=%.2f", rt.dPerSensHG));
      if (rt.dPerLatHG > 0.0001)
        WriteLine(Fmt("  PEOPLE-HG-LAT=%.2f", rt.dPerLatHG));
    }
  }

  // Lighting and equipment: W per room in kW, or W/m²; the 1980s public building has its own.
  auto load = [&](double value, int unit, double value1980s) {
    if (unit == tagPrRoomType::UT_PER_AREA && g_bDoe2Bldg1980s && rt.IsPublicBldgType())
      value = value1980s;
    return internalLoads ? value : 0.0;
  };
  if (!rt.csLightSchName.empty())
    WriteLine("  L-SCH=" + rt.csLightSchName);
  const double light = load(rt.GetLightQ(design), rt.LightUnit, 25.0);
  if (rt.LightUnit == tagPrRoomType::UT_TOTAL)
    WriteLine(Fmt("  LIGHTING-KW=%.2f", light * 0.001));
  else if (rt.LightUnit == tagPrRoomType::UT_PER_AREA)
    WriteLine(Fmt("  LIGHTING-W/AREA=%.2f", light));
  if (const char* kind = GetLightingTypeKeyword(rt.eLightType))
    WriteLine(std::string("  LIGHTING-TYPE=") + kind);
  if (!rt.csEquipSchName.empty())
    WriteLine("  E-SCH=" + rt.csEquipSchName);
  const double equip = load(rt.GetEquipQ2(design), rt.EquipUnit, 5.0);
  if (rt.EquipUnit == tagPrRoomType::UT_TOTAL)
    WriteLine(Fmt("  EQUIPMENT-KW=%.2f", equip * 0.001));
  else if (rt.EquipUnit == tagPrRoomType::UT_PER_AREA)
    WriteLine(Fmt("  EQUIPMENT-W/AREA=%.2f", equip));

  if (rt.dFurnFraction > 0.0001)
    WriteLine(Fmt("  FURN-FRACTION=%.2f", rt.dFurnFraction));
  if (const char* furn = GetFurnitureTypeKeyword(rt.eFurnType))
    WriteLine(std::string("  FURNITURE-TYPE=") + furn);
  if (rt.dFurnWeight > 0.0001)
    WriteLine(Fmt("  FURN-WEIGHT=%.2f", rt.dFurnWeight));
  if (rt.dFloorWeight > 0.0001)
    WriteLine(Fmt("  FLOOR-WEIGHT=%.2f", rt.dFloorWeight));
  WriteLine("  ..");
}

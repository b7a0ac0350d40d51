// CSystemUpdate.cpp - the system document brought up to date from the building.
#include "simlink/CSystemUpdate.h"

#include "simlink/CDoe2.h"
#include "simlink/CDoe2File.h"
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
#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/TWorkSet.h"
#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"
#include "simulation/CPrObject.h"
#include "simulation/CPrObjectClass.h"
#include "simulation/CPrProperty.h"
#include "simulation/CPrPropertyClass.h"

#include "CDate.h"
#include "CDaySchedule.h"
#include "CScheduleMgr.h"
#include "CWeekSchedule.h"
#include "CYearSchedule.h"

#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <cfloat>

namespace {

// The room types of the run: those the building's spaces use, then the automatically added ones.
void RunRoomTypes(SEBuilding& building, CRoomTypeList& out) {
  // Without a room type list the output stays as it came, and the zone steps then run over no room
  // types at all.
  if (CRoomTypeList* all = CWorkSetRoomTypes::Of(building.GetWorkSet())) {
    all->GetUsedRoomTypes(&building, out);
    all->GetAutoAddedRoomTypes(out);
  }
}

} // namespace

// The pointers set here serve the whole run, and each step reads them without a null check, so the
// Update... methods rely on this one having been called first. A return before UpdateSchedules
// leaves the document as it was, but a failure in a later step leaves the objects already replaced
// in place.
bool CSystemUpdate::Update(CDoe2& engine, CPrDoc& doc) {
  m_pEngine = &engine;
  m_pBuilding = engine.GetBuilding();
  m_pWorkSet = m_pBuilding ? m_pBuilding->GetWorkSet() : nullptr;
  m_pSystems = CWorkSetAcSystems::Of(m_pWorkSet);
  m_pDoc = &doc;
  m_pMgr = &doc.GetMgr();
  m_names.clear();
  if (!m_pWorkSet || !m_pSystems)
    return false;
  // The codes are renewed before the sort that goes by them, and the systems are collected from
  // the spaces in that state.
  m_pBuilding->ReCodeSpaceCode();
  m_pBuilding->SortSpaceByCode();
  m_pSystems->CollectAcSystem(*m_pBuilding);
  if (!m_pSystems->ReAssignAcSystem(1))
    return false;
  // The added types must exist before UpdateZones, because RunRoomTypes collects them for the zone
  // controls and zone airs.
  if (CRoomTypeList* roomTypes = CWorkSetRoomTypes::Of(m_pWorkSet))
    roomTypes->AutoAddRoomTypeForNoFloorRoom(m_pBuilding);
  // This fills m_acSchedules, which UpdateSystemControls reads, so it has to come before
  // UpdateSystems.
  UpdateSchedules();
  const bool ok = UpdateZones() && UpdateSystems();
  m_names.clear();
  // The keys are bare pointers to the systems of this run, so they must not outlive it.
  m_acSchedules.clear();
  return ok;
}

// The prefix is part of the key only, never of the name, so objects of different classes made from
// one source name get different names. With "ZC|" asked first for "Office" the result is "Office";
// "ZA|" then finds that taken and gets "Office0". A later call with either prefix returns the
// stored name, which is how a zone or system refers to the object made for it in another step.
std::string CSystemUpdate::MakeBdlName(const std::string& prefix, const std::string& name) {
  const std::string key = prefix + name;
  if (auto it = m_names.find(key); it != m_names.end())
    return it->second;
  std::string base = name;
  TrimString(base, 12);
  // The check runs over names of every prefix, since m_names is shared by the zone and the system
  // steps. It scans the values because the map is ordered by key.
  auto taken = [this](const std::string& candidate) {
    for (const auto& entry : m_names)
      if (entry.second == candidate)
        return true;
    return false;
  };
  std::string candidate = base;
  for (int n = 0; taken(candidate); ++n)
    candidate = base + StrFormat("%d", n);
  m_names[key] = candidate;
  return candidate;
}

CPrObject* CSystemUpdate::Assure(const char* className, const std::string& name) {
  if (CPrObject* found = m_pDoc->FindObject(className, name.c_str()))
    return found;
  CPrObjectClass* cls = m_pMgr->FindObjectClass(className);
  if (!cls) {
    adsout << "\n系统文档的模式中没有" << className << "类，文档未能全部更新";
    return nullptr;
  }
  // The object joins the document before it is named. If the node that comes back holds another
  // object, that one is returned under the name it already has, and a null node gives null.
  auto* obj = new CPrObject(*cls, *m_pDoc, nullptr);
  CPrDocNode* node = m_pDoc->AppendObject(obj);
  if (!node || node->GetObject() != obj)
    return node ? node->GetObject() : nullptr;
  obj->SetUniqueName(name);
  return obj;
}

// Schedule objects are reused from one update to the next, so their old entries must go first: a
// day schedule that had five runs and now has two would otherwise keep runs 3 to 5. The first
// property is deleted again and again, because the indexes shift with each deletion.
void CSystemUpdate::ClearProperties(CPrObject& obj) {
  while (obj.GetPropertyCount() > 0)
    obj.DeleteProperty(obj.GetProperty(0)->GetClass().GetName(), 1);
}

std::string CSystemUpdate::SystemName(const SEAcSystem& sys) const {
  return CDoe2File::SystemBdlName(*m_pSystems, sys);
}

// The manager lives only for this call, so its schedules are written into the document here, and
// just the map from system to schedule name is kept. Schedules of the document that the manager
// does not hold are left alone.
bool CSystemUpdate::UpdateSchedules() {
  CScheduleMgr mgr;
  m_acSchedules = AddAcSchedules(*m_pBuilding, mgr);
  for (unsigned i = 0; i < mgr.getNumDaySchedule(); ++i)
    UpdateDaySchedule(mgr.getDaySchedule(i));
  for (unsigned i = 0; i < mgr.getNumWeekSchedule(); ++i)
    UpdateWeekSchedule(mgr.getWeekSchedule(i));
  for (unsigned i = 0; i < mgr.getNumYearSchedule(); ++i)
    UpdateYearSchedule(mgr.getYearSchedule(i));
  return true;
}

bool CSystemUpdate::UpdateDaySchedule(const CDaySchedule& sch) {
  CPrObject* obj = Assure("DAY-SCHEDULE", sch.getName());
  if (!obj)
    return false;
  ClearProperties(*obj);
  if (sch.GetIsTemp())
    obj->AssurePropertyValue("TYPE", 1, "TEMP");
  // Runs of equal printed values; "%.2f" as the own day schedules print them ("%.2g" would
  // print 100 as "1e+02" and 25.5 as "26").
  int run = 0, first = 0;
  // The printed text is compared, not the number, so 0.001 and 0.004 fall into one run of "0.00".
  std::string text = StrFormat("%.2f", sch.getData(0));
  // The loop goes one step past the last hour, without reading a value there, to close the last
  // run. For 24 hours with 0 in the first 8, 100 in the next 10 and 0 after, it writes "1,8",
  // "9,18" and "19,24". The variable first counts from 0, hence the + 1, while h is both the last
  // hour of the closed run, counted from 1, and the start of the next, counted from 0.
  for (int h = 1; h <= CDaySchedule::kHours; ++h) {
    const std::string next = h < CDaySchedule::kHours ? StrFormat("%.2f", sch.getData(h)) : std::string();
    if (h < CDaySchedule::kHours && next == text)
      continue;
    ++run;
    obj->AssurePropertyValue("HOURS", run, StrFormat("%d,%d", first + 1, h).c_str());
    obj->AssurePropertyValue("VALUES", run, text.c_str());
    first = h;
    text = next;
  }
  return true;
}

bool CSystemUpdate::UpdateWeekSchedule(const CWeekSchedule& sch) {
  CPrObject* obj = Assure("WEEK-SCHEDULE", sch.getName());
  if (!obj)
    return false;
  ClearProperties(*obj);
  // DAYS and DAY-SCHEDULE are parallel lists: entry 1 of one belongs to entry 1 of the other, so
  // both must be written with the same index.
  obj->AssurePropertyValue("DAYS", 1, "WD");
  obj->AssurePropertyValue("DAY-SCHEDULE", 1, sch.getDaySchedule(CWeekSchedule::WD).c_str());
  obj->AssurePropertyValue("DAYS", 2, "WEH");
  obj->AssurePropertyValue("DAY-SCHEDULE", 2, sch.getDaySchedule(CWeekSchedule::WEH).c_str());
  return true;
}

bool CSystemUpdate::UpdateYearSchedule(const CYearSchedule& sch) {
  CPrObject* obj = Assure("SCHEDULE", sch.getName());
  if (!obj)
    return false;
  ClearProperties(*obj);
  // Spans count from 0 and property entries from 1. THRU and WEEK-SCHEDULE are paired by that
  // index, so span 0 fills entry 1 of both.
  for (unsigned k = 0; k < sch.getNumSpan(); ++k) {
    obj->AssurePropertyValue("THRU", static_cast<int>(k) + 1, sch.getDate(k).GetStr().c_str());
    obj->AssurePropertyValue("WEEK-SCHEDULE", static_cast<int>(k) + 1, sch.getWeekSchName(k).c_str());
  }
  return true;
}

bool CSystemUpdate::UpdateZones() {
  CRoomTypeList roomTypes(0);
  RunRoomTypes(*m_pBuilding, roomTypes);
  // The flag picks which set of temperatures, fresh air and people numbers the room types give to
  // the zone controls and zone airs.
  const bool design = (m_pEngine->m_iBldgKind == SEnergySimulator::kDesign && CVesStdSetting::g_stdSet.IsDesginLightDif()) ||
                      IsRefBudSpaceParaFromDesigned();
  // The controls and airs take their names before any zone refers to them; the zones below get the
  // same names back through the same prefixes.
  if (!UpdateZoneControls(roomTypes, design) || !UpdateZoneAirs(roomTypes, design))
    return false;
  // Zones are rebuilt from nothing, so a space that was deleted or renamed leaves no old zone
  // behind.
  m_pDoc->RemoveObjectNodes("ZONE");
  const CCurEnvSetting* env = m_pEngine->GetEnvSetting();
  const bool isPublic = env && env->GetProjectType() == CCurEnvSetting::PT_PUBLIC;
  XList<SEStorey>& storeys = m_pBuilding->GetStoreys();
  for (int s = 0; s < storeys.Length(); ++s) {
    XList<SESpace>& spaces = storeys[s].GetSpaces();
    for (int i = 0; i < spaces.Length(); ++i) {
      SESpace& space = spaces[i];
      CPrRoomType* rt = space.GetRoomType();
      if (space.HasFeature(SESpace::kExcluded) || !rt)
        continue;
      CPrObject* zone = Assure("ZONE", space.GetSpaceName());
      if (!zone)
        return false;
      if (const char* type = GetZoneTypeKeyword(rt->eZoneType))
        zone->AssurePropertyValue("ZONE-TYPE", 1, type);
      if (isPublic)
        zone->AssurePropertyValue("SIZING-OPTION", 1, "ADJUST-LOADS");
      zone->AssurePropertyValue("ZONE-CONTROL", 1, MakeBdlName("ZC|", rt->GetName()).c_str());
      // The prefix and name must match those in UpdateZoneAirs, or the zone would refer to a name
      // no object has.
      if (rt->eZoneType == 0 && rt->FreshAirFlow > 0)
        zone->AssurePropertyValue("ZONE-AIR", 1, MakeBdlName("ZA|", rt->GetName()).c_str());
    }
  }
  return true;
}

bool CSystemUpdate::UpdateZoneControls(CRoomTypeList& roomTypes, bool design) {
  m_pDoc->RemoveObjectNodes("ZONE-CONTROL");
  for (int i = 0; i < roomTypes.Length(); ++i) {
    CPrRoomType* rt = roomTypes[i];
    if (!rt)
      continue;
    CPrObject* obj = Assure("ZONE-CONTROL", MakeBdlName("ZC|", rt->GetName()));
    if (!obj)
      return false;
    // Room types other than 0 get fixed design temperatures and no temperature schedules.
    if (rt->eZoneType != 0) {
      obj->AssurePropertyValue("DESIGN-HEAT-T", 1, StrFormat("%.1f", 15.0).c_str());
      obj->AssurePropertyValue("DESIGN-COOL-T", 1, StrFormat("%.1f", 31.0).c_str());
      continue;
    }
    obj->AssurePropertyValue("COOL-TEMP-SCH", 1, rt->csHighTSchName.c_str());
    obj->AssurePropertyValue("HEAT-TEMP-SCH", 1, rt->csLowTSchName.c_str());
    obj->AssurePropertyValue("DESIGN-HEAT-T", 1, StrFormat("%.1f", rt->GetWinterTemp2(design)).c_str());
    obj->AssurePropertyValue("DESIGN-COOL-T", 1, StrFormat("%.1f", rt->GetSummerTemp2(design)).c_str());
  }
  return true;
}

bool CSystemUpdate::UpdateZoneAirs(CRoomTypeList& roomTypes, bool design) {
  m_pDoc->RemoveObjectNodes("ZONE-AIR");
  const bool load = CVesStdSetting::g_stdSet.CalcOutFreshAirLoad() && IsCalSpaceNR();
  for (int i = 0; i < roomTypes.Length(); ++i) {
    CPrRoomType* rt = roomTypes[i];
    if (!rt || rt->eZoneType != 0)
      continue;
    double q = rt->GetFreshAirFlow2(design);
    // A flow of 0 passes and still gets its object; a clearly negative one or NaN does not.
    if (!(q > -0.000001))
      continue;
    CPrObject* obj = Assure("ZONE-AIR", MakeBdlName("ZA|", rt->GetName()));
    if (!obj)
      return false;
    // Two room types of the same name share one object, so the flow of the first is removed before
    // the second may write its own under another keyword.
    obj->DeleteProperty("OUTSIDE-AIR-CFM", 1);
    obj->DeleteProperty("OA-CFM/PER", 1);
    obj->DeleteProperty("OA-CHANGES", 1);
    // The flow is set to 0 instead of skipping the type, because UpdateZones still refers to the
    // zone air of a type whose FreshAirFlow is above 0.
    if (!load)
      q = 0;
    int unit = rt->FAFUnit;
    // The flow is multiplied by the people number to become a flow per person: 3 with a people
    // number of 10 is written as "30.0" under OA-CFM/PER.
    if (unit == 2 && rt->PersonUnit == 1) {
      q *= rt->GetPeopleNum2(design);
      unit = 1;
    }
    const std::string text = StrFormat("%.1f", q);
    if (unit == 0)
      obj->AssurePropertyValue("OUTSIDE-AIR-CFM", 1, text.c_str());
    else if (unit == 1)
      obj->AssurePropertyValue("OA-CFM/PER", 1, text.c_str());
    else if (unit == 3)
      obj->AssurePropertyValue("OA-CHANGES", 1, text.c_str());
  }
  return true;
}

bool CSystemUpdate::UpdateSystems() {
  // Too many systems only give a message; the update goes on with all of them.
  if (m_pSystems->Length() > 256)
    adsout << "\n系统个数为" << m_pSystems->Length() << ",超过了256个";
  // The SYSTEM objects keep their labels; the names made for their controls, equipment and fans
  // must not take one of them (DOE-2 wants every name of a section once).
  for (int i = 0; i < m_pSystems->Length(); ++i)
    if (SEAcSystem* sys = (*m_pSystems)[i]) {
      // The sort comes before the index of the first conditioned space is taken and before
      // UpdateSystemFans looks at space 0, since both depend on the order.
      sys->SortSpaces();
      // Entering the names first makes MakeBdlName avoid them: for a system "K1" the control
      // becomes "K10", the equipment "K11" and the fans "K12", if no other name is in the way.
      // Systems without spaces are left out here and in each step below, and these tests must stay
      // alike so that every reference finds its object.
      if (sys->GetSpaceCount() > 0)
        m_names.emplace("SY|" + SystemName(*sys), SystemName(*sys));
    }
  if (!UpdateSystemControls() || !UpdateSystemEquipment() || !UpdateSystemFans())
    return false;
  m_pDoc->RemoveObjectNodes("SYSTEM");
  const bool efficiencyKind = m_pWorkSet->IsEnergyEfficeincyEnType();
  for (int i = 0; i < m_pSystems->Length(); ++i) {
    SEAcSystem* sys = (*m_pSystems)[i];
    if (!sys || sys->GetSpaceCount() == 0)
      continue;
    // A system without a conditioned room was told before the documents are updated (CDoe2::ModifyModel).
    const int first = sys->FirstConditionedSpace();
    CPrObject* obj = Assure("SYSTEM", SystemName(*sys));
    if (!obj)
      return false;
    // This is the same condition under which UpdateSystemEquipment makes the object.
    if (m_pEngine->m_bEERSet || sys->UseEER)
      obj->AssurePropertyValue("SYSTEM-EQUIPMENT", 1, MakeBdlName("SE|", SystemName(*sys)).c_str());
    obj->AssurePropertyValue("SYSTEM-CONTROL", 1, MakeBdlName("SC|", SystemName(*sys)).c_str());
    if (!efficiencyKind)
      obj->AssurePropertyValue("SYSTEM-FANS", 1, MakeBdlName("SF|", SystemName(*sys)).c_str());
    obj->AssurePropertyValue("SYSTEM-TYPE", 1, sys->GetSysTypeStr());
    obj->AssurePropertyValue("HEAT-SOURCE", 1, sys->GetHeatSourceStr());
    DStack<SESpace>& spaces = sys->GetSpaces();
    if (spaces.Length() > 256)
      adsout << "\n系统中房间个数为" << spaces.Length() << ",超过了256个";
    // The first conditioned space leads the list and the others follow in sorted order: A, B, C
    // with B the first conditioned gives "B,A,C". An index below 0 gives "A,B,C".
    std::string zones = first >= 0 ? spaces[first]->GetSpaceName() : std::string();
    for (int k = 0; k < spaces.Length(); ++k)
      if (k != first)
        zones += (zones.empty() ? "" : ",") + spaces[k]->GetSpaceName();
    obj->AssurePropertyValue("ZONE-NAMES", 1, zones.c_str());
  }
  return true;
}

bool CSystemUpdate::UpdateSystemControls() {
  m_pDoc->RemoveObjectNodes("SYSTEM-CONTROL");
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  for (int i = 0; i < m_pSystems->Length(); ++i) {
    const SEAcSystem* sys = (*m_pSystems)[i];
    if (!sys || sys->GetSpaceCount() == 0)
      continue;
    CPrObject* obj = Assure("SYSTEM-CONTROL", MakeBdlName("SC|", SystemName(*sys)));
    if (!obj)
      return false;
    const bool tpfc = std::string(sys->GetSysTypeStr()) == "TPFC";
    // TPFC systems get limits even without SupplyTLimit, starting from 25 and 21 instead of their
    // own figures. Systems of other types without the switch get none, whatever the standard says.
    if (sys->SupplyTLimit || tpfc) {
      double maxT = tpfc ? 25.0 : sys->MaxSupplyT, minT = tpfc ? 21.0 : sys->MinSupplyT;
      // A maximum of the standard counts as set when above FLT_MIN, so 0 means none; a minimum
      // counts when below FLT_MAX. For a TPFC system with a standard maximum of 28 and no minimum,
      // "28.00" and "21.00" are written.
      if (std.GetMaxSupplyT() > FLT_MIN)
        maxT = std.GetMaxSupplyT();
      if (std.GetMinSupplyT() < FLT_MAX)
        minT = std.GetMinSupplyT();
      obj->AssurePropertyValue("MAX-SUPPLY-T", 1, StrFormat("%.2f", maxT).c_str());
      obj->AssurePropertyValue("MIN-SUPPLY-T", 1, StrFormat("%.2f", minT).c_str());
    }
    // Looking up with find adds no entry for a system without a schedule; its two schedule
    // properties are written with empty text.
    auto it = m_acSchedules.find(sys);
    const std::string schedule = it != m_acSchedules.end() ? it->second : std::string();
    obj->AssurePropertyValue("HEATING-SCHEDULE", 1, schedule.c_str());
    obj->AssurePropertyValue("COOLING-SCHEDULE", 1, schedule.c_str());
  }
  return true;
}

bool CSystemUpdate::UpdateSystemEquipment() {
  m_pDoc->RemoveObjectNodes("SYSTEM-EQUIPMENT");
  for (int i = 0; i < m_pSystems->Length(); ++i) {
    const SEAcSystem* sys = (*m_pSystems)[i];
    if (!sys || sys->GetSpaceCount() == 0 || !(m_pEngine->m_bEERSet || sys->UseEER))
      continue;
    CPrObject* obj = Assure("SYSTEM-EQUIPMENT", MakeBdlName("SE|", SystemName(*sys)));
    if (!obj)
      return false;
    // The system's own ratio goes before the engine's: with UseEER set, a CoolingEER of 3.2 is
    // used even if the engine holds 2.8.
    const float cooling = static_cast<float>(sys->UseEER ? sys->CoolingEER : m_pEngine->m_dCoolEER);
    const float heating = static_cast<float>(sys->UseEER ? sys->HeatingEER : m_pEngine->m_dHeatEER);
    const std::string name = SystemName(*sys);
    obj->AssurePropertyValue("COOLING-EIR", 1, StrFormat("%f", Doe2EirOfEer(cooling, name, "制冷")).c_str());
    obj->AssurePropertyValue("HEATING-EIR", 1, StrFormat("%f", Doe2EirOfEer(heating, name, "制热")).c_str());
  }
  return true;
}

bool CSystemUpdate::UpdateSystemFans() {
  m_pDoc->RemoveObjectNodes("SYSTEM-FANS");
  // Every building kind other than the design one takes the reference parameters.
  const CDornSimuPara& para = m_pEngine->m_iBldgKind == SEnergySimulator::kDesign
                                  ? m_pWorkSet->m_dornOptions.SimuParaDesin
                                  : m_pWorkSet->m_dornOptions.SimuParaRef;
  CRoomTypeList* roomTypes = CWorkSetRoomTypes::Of(m_pWorkSet);
  for (int i = 0; i < m_pSystems->Length(); ++i) {
    SEAcSystem* sys = (*m_pSystems)[i];
    if (!sys || sys->GetSpaceCount() == 0)
      continue;
    CPrObject* obj = Assure("SYSTEM-FANS", MakeBdlName("SF|", SystemName(*sys)));
    if (!obj)
      return false;
    // The usage of the first space decides the fan schedule for the whole system; index 0 exists
    // because empty systems were skipped above. If no room type is found, FAN-SCHEDULE is not
    // written.
    const std::string type = m_pWorkSet->GetSpaceType(sys->GetSpaces()[0]->GetUsage().c_str());
    if (const CPrRoomType* rt = roomTypes && !type.empty() ? roomTypes->GetRoomType(type.c_str()) : nullptr)
      obj->AssurePropertyValue("FAN-SCHEDULE", 1, rt->csACSch.c_str());
    // Six significant digits keep small figures: 0.5 gives "0.0005", which two decimals would
    // print as "0.00".
    obj->AssurePropertyValue("SUPPLY-KW", 1, StrFormat("%.6g", para.EnPerUSF * 0.001).c_str());
    obj->AssurePropertyValue("NIGHT-CYCLE-CTRL", 1, "STAY-OFF");
  }
  return true;
}

// SEAcSystem.cpp - one air-conditioning system: parameters, initialisation, DOE-2 keywords, heat
// recovery, schedules and equipment energy, ratios over its spaces, their order, the labels written
// to the drawing and the XML form.
#include "model/SEAcSystem.h"

#include "model/DrawingLookup.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"

#include "records/CPrRoom.h"
#include "records/CPrRoomType.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "draftkernel/CMarkup.h"
#include "draftkernel/DocData.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/TDbSpace.h"
#include "CScheduleMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace {

// Reals of two systems' parameters closer than this are equal (efficiencies in W/W, temperatures in
// °C, recovery fractions): the settings sheet shows them to three decimals at most.
constexpr double kParamTolerance = 0.001;
// Areas (m²) at or below this count as none.
constexpr double kMinArea = 1e-6;
// The total energy index (Vesk::EnergyType 35), computed with ideal systems like the efficiency kinds.
constexpr int kTotalEnergyIndex = 35;
// The product kind of DraftKernel's settings that runs the sibling calculation.
constexpr int kSiblingProduct = 4;
// Supply-air limits (°C): public buildings with an 8 K supply temperature difference, otherwise;
// the sibling calculation's 105 °F and 55 °F.
constexpr double kMaxSupplyT8 = 28.0, kMinSupplyT8 = 16.0;
constexpr double kMaxSupplyT = 25.0, kMinSupplyT = 21.0;
constexpr double kMaxSupplyTSibling = 40.555556, kMinSupplyTSibling = 12.777778;
// The default schedules when neither the system nor a room type gives one.
constexpr const char* kDefaultWorkDay = "24*1";
constexpr const char* kDefaultOtherDay = "24*0";
// Enclosure types of exterior walls.
constexpr int kExtWall = 1, kGableWall = 21;

// The reference year: 2001, January 1 a Monday.
constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The bound is strict: 3.200 and 3.2005 are equal, 3.200 and 3.202 are not. Equality here does not
// chain, since a and c may differ although both are near b.
bool Near(double a, double b) { return std::fabs(a - b) < kParamTolerance; }

// Records are compared by position, so two lists with the same records in a different order count
// as different. The name and length checks come first, which lets the loop index both lists with
// one i.
bool SameRecords(const CPowerEquipParaMgr& a, const CPowerEquipParaMgr& b) {
  if (a.NameChs != b.NameChs || a.NameEn != b.NameEn || a.Length() != b.Length())
    return false;
  for (int i = 0; i < a.Length(); ++i) {
    const CPowerEquipPara& x = a[i];
    const CPowerEquipPara& y = b[i];
    if (x.Name != y.Name || x.bUsed != y.bUsed || x.eEquipType != y.eEquipType || x.nCount != y.nCount ||
        x.bHas_a != y.bHas_a || x.bHas_b != y.bHas_b || x.bHas_c != y.bHas_c || x.bHas_d != y.bHas_d ||
        x.bHas_e != y.bHas_e || !Near(x.nPower, y.nPower))
      return false;
  }
  return true;
}

bool SameEquipment(const CDornAirEquipPara& a, const CDornAirEquipPara& b) {
  return SameRecords(a.Fans, b.Fans) && SameRecords(a.FanCoils, b.FanCoils) && SameRecords(a.Others, b.Others);
}

// Whether the current working set computes with ideal systems everywhere.
bool IdealSystemsInForce() {
  // Without this setting the kind of energy does not matter. With it, a missing working set still
  // answers false, so the system's own type and heat source stay in force.
  if (!veskSet.GetNXJS_AllUseSumSystem())
    return false;
  const TWorkSet* ws = GetCurWorkSetPtr();
  return ws && (ws->IsEnergyEfficeincyEnType() || ws->GetEnType() == kTotalEnergyIndex);
}

// A residential project is current: it takes no vacations off.
bool CurrentProjectIsResidential() {
  // With no working set the answer is false, so the project is treated like a non-residential one
  // and vacations may count.
  const TWorkSet* ws = GetCurWorkSetPtr();
  return ws && ws->m_curEnvSetting.GetProjectType() == CCurEnvSetting::PT_RESIDENTIAL;
}

// Dates compare as month·100 + day, so July 10 is 710, and both end days belong to the period. The
// start must not come later in the calendar year than the end.
bool InPeriod(int md, const ACPeriod& p) {
  return md >= p.m_start.m_month * 100 + p.m_start.m_day && md <= p.m_end.m_month * 100 + p.m_end.m_day;
}

// -1 for a first, else 1: the comparators never call two spaces equal.
int Order(bool aFirst) { return aFirst ? -1 : 1; }

// The conditioned space first; 0 when both or neither are.
int ConditionFirst(const SESpace* a, const SESpace* b) {
  // The comparators call this before looking at size. A 0 means that condition does not decide and
  // that volume or area has to.
  const bool ca = a->IsConditioned(), cb = b->IsConditioned();
  if (ca == cb)
    return 0;
  return ca ? -1 : 1;
}

// "%g" keeps six significant digits: 40.555556 is written as 40.5556. The difference of 0.00005 is
// below kParamTolerance, so IsEqualOfAcParamer still finds a saved and reloaded limit equal.
std::string Real(double v) { return StrFormat("%g", v); }

// A missing element leaves the field as it was, while an element that is present but empty empties
// it.
void FindText(CMarkup& xml, const char* tag, std::string& field) {
  if (xml.FindElem(tag))
    field = xml.GetData();
}
// A number element read whole. One that is not one number of its kind ("abc", "1,5", "nan") is
// named with the system's label on the command line and leaves its field as it was, so that no
// figure is made from leading digits or a 0.
template <class V>
void FindNumber(CMarkup& xml, const std::string& label, const char* tag, bool whole, V& field) {
  // A missing element is no error: the field keeps its value and nothing is printed.
  if (!xml.FindElem(tag))
    return;
  std::string why;
  const std::string text = xml.GetData();
  // Whole numbers go through the integer reader, so that a text such as "2.5" is not cut to 2 for
  // a type or a flag. Widening the int to double loses nothing, and both kinds then share the code
  // below.
  const std::optional<double> v = whole ? [&]() -> std::optional<double> {
    const std::optional<int> n = ReadFieldInt(tag, text, &why);
    return n ? std::optional<double>(*n) : std::nullopt;
  }() : ReadFieldNumber(tag, text, &why);
  if (!v) {
    adsout << StrFormat("\n 空调系统“%s”的%s，保留原值。", label, why);
    return;
  }
  // For a flag any non-zero number means true. The other fields are cast without a range check, so
  // a type code that no constant covers can get in here; the keyword methods answer null for it.
  if constexpr (std::is_same_v<V, bool>)
    field = *v != 0;
  else
    field = static_cast<V>(*v);
}

} // namespace

SEAcSystem::SEAcSystem() = default;

// The SEObject part starts fresh and takes nothing from the other system. Everything else goes
// through the assignment, so a new field has to be handled there or in SetAcParamer.
SEAcSystem::SEAcSystem(const SEAcSystem& other) : SEObject() { *this = other; }

SEAcSystem& SEAcSystem::operator=(const SEAcSystem& other) {
  // Without this test a self-assignment would reset the very list that it is about to copy from.
  if (this == &other)
    return *this;
  Label = other.Label;
  SetAcParamer(other);
  // The list takes the addresses of the same spaces, so both systems then refer to the same
  // SESpace objects and a change to a space shows in both.
  m_spaces.Reset();
  for (int i = 0; i < other.m_spaces.Length(); ++i)
    m_spaces.Append(&other.m_spaces[i]);
  return *this;
}

SEAcSystem::~SEAcSystem() = default;

// Copies every parameter but neither the label nor the spaces, so one system can take over
// another's settings and keep its identity. IsEqualOfAcParamer, SaveTo and LoadFrom handle the
// same fields, and a new parameter belongs in all four.
void SEAcSystem::SetAcParamer(const SEAcSystem& other) {
  if (this == &other)
    return;
  SysType = other.SysType;
  UseEER = other.UseEER;
  CoolingEER = other.CoolingEER;
  HeatingEER = other.HeatingEER;
  HeatSource = other.HeatSource;
  SupplyTLimit = other.SupplyTLimit;
  MaxSupplyT = other.MaxSupplyT;
  MinSupplyT = other.MinSupplyT;
  AcType = other.AcType;
  Note = other.Note;
  AirEquip = other.AirEquip;
  ACSch = other.ACSch;
  ACSchWEH = other.ACSchWEH;
  SummerWinterHoliday = other.SummerWinterHoliday;
  Eta = other.Eta;
  Zeta = other.Zeta;
  EtaType = other.EtaType;
}

// Label and spaces are left out, so two systems with different names can be equal. Values count
// even when their switch is off: with UseEER false on both sides, differing CoolingEER values
// still make the systems unequal.
bool SEAcSystem::IsEqualOfAcParamer(const SEAcSystem& other) const {
  return SysType == other.SysType && UseEER == other.UseEER && Near(CoolingEER, other.CoolingEER) &&
         Near(HeatingEER, other.HeatingEER) && HeatSource == other.HeatSource && SupplyTLimit == other.SupplyTLimit &&
         Near(MaxSupplyT, other.MaxSupplyT) && Near(MinSupplyT, other.MinSupplyT) && AcType == other.AcType &&
         Note == other.Note && ACSch == other.ACSch && ACSchWEH == other.ACSchWEH &&
         SummerWinterHoliday == other.SummerWinterHoliday && Near(Eta, other.Eta) && Near(Zeta, other.Zeta) &&
         EtaType == other.EtaType && SameEquipment(AirEquip, other.AirEquip);
}

// Must order labels exactly as CompareByLabel does, otherwise a list sorted with this one could
// not be searched by label with the other.
int SEAcSystem::Compare(const SEAcSystem* a, const SEAcSystem* b) { return Cp936Compare(a->Label, b->Label); }

// The key has to point to a std::string; a pointer to plain characters would be misread by the
// cast.
int SEAcSystem::CompareByLabel(const SEAcSystem* system, const void* key) {
  return Cp936Compare(system->Label, *static_cast<const std::string*>(key));
}

// ---- Initialisation ----

void SEAcSystem::Init(const CCurEnvSetting& env) {
  // Only system type, the EER switch, heat source and supply-air limits are set. Label, spaces,
  // schedules, heat recovery and equipment stay as they are.
  InitSysType(env);
  InitEER();
  InitHeatSource(env);
  InitSupplyTLimit(env);
}

void SEAcSystem::InitSysType(const CCurEnvSetting& env) {
  // Later rules override earlier ones: first the fan coil default, then the residential room unit,
  // then the sum-system setting, and last the type the standard prescribes. A negative value from
  // the standard means that it prescribes none.
  SysType = kTwoPipeFanCoil;
  if (env.GetProjectType() == CCurEnvSetting::PT_RESIDENTIAL)
    SysType = kUnitaryRoomAc;
  if (veskSet.IsDOE_SUM_SYSTEM())
    SysType = kFourPipeFanCoil;
  const int forced = CVesStdSetting::g_stdSet.SpecifiedSystemType();
  if (forced >= 0)
    SysType = forced;
}

// Only the switch is cleared; the CoolingEER and HeatingEER values remain.
void SEAcSystem::InitEER() { UseEER = false; }

// The source follows from the project type and the sum-system setting, not from SysType. A type
// prescribed by the standard therefore does not change it; GetHeatSourceStr settles the types that
// fix their own source.
void SEAcSystem::InitHeatSource(const CCurEnvSetting& env) {
  HeatSource = kHotWater;
  if (env.GetProjectType() == CCurEnvSetting::PT_RESIDENTIAL && !veskSet.IsDOE_SUM_SYSTEM())
    HeatSource = kHeatPump;
}

void SEAcSystem::InitSupplyTLimit(const CCurEnvSetting& env) {
  // When neither case below applies, the limit is off and MaxSupplyT and MinSupplyT keep their
  // former values.
  SupplyTLimit = false;
  if (env.GetProjectType() == CCurEnvSetting::PT_PUBLIC) {
    SupplyTLimit = true;
    const bool delta8 = veskSet.GetSupplyAirDeltaT8();
    MaxSupplyT = delta8 ? kMaxSupplyT8 : kMaxSupplyT;
    MinSupplyT = delta8 ? kMinSupplyT8 : kMinSupplyT;
  }
  // Tested last on purpose: for a public building under this product kind, the sibling's pair
  // replaces the one just set.
  if (archSet.GetProductKind() == kSiblingProduct) {
    SupplyTLimit = true;
    MaxSupplyT = kMaxSupplyTSibling;
    MinSupplyT = kMinSupplyTSibling;
  }
}

// ---- DOE-2 keywords ----

const char* SEAcSystem::GetSysTypeStr() const {
  // Ideal systems override the stored type here and the stored source in GetHeatSourceStr, so the
  // two keywords always agree: TPFC with HOT-WATER.
  if (IdealSystemsInForce())
    return "TPFC";
  switch (SysType) {
  case kTwoPipeFanCoil:
  case kRadiatorAndRoomAc:
  case kRadiator:
  case kAirHandlingUnit:
    return "TPFC";
  case kUnitaryRoomAc:
  case kMultiSplit:
    return "RESYS";
  case kFourPipeFanCoil:
    return "FPFC";
  case kSummation:
    return "SUM";
  default:
    // Reached for a type code outside the list, which a loaded file or the standard's prescribed
    // type can bring. Callers must check for null before using the text.
    return nullptr;
  }
}

const char* SEAcSystem::GetHeatSourceStr() const {
  if (IdealSystemsInForce())
    return "HOT-WATER";
  // These two types heat by heat pump whatever HeatSource holds, so the stored field may say hot
  // water and still not be used.
  if (SysType == kUnitaryRoomAc || SysType == kMultiSplit)
    return "HEAT-PUMP";
  switch (HeatSource) {
  case kHeatPump:
    return "HEAT-PUMP";
  case kHotWater:
    return "HOT-WATER";
  default:
    return nullptr;
  }
}

// ---- Heat recovery ----

double SEAcSystem::CalEta() const { return EtaType != kNoRecovery ? Eta : 0.0; }
// The same value as CalEta, so it is 0 when the system has no recovery even if Eta still holds a
// number.
double SEAcSystem::CalEtaX() const { return CalEta(); }
// Sensible heat recovery contributes nothing here, which makes CalRecRatioQ exactly 1 for it.
double SEAcSystem::CalEtaQ() const { return EtaType == kSensibleHeatRecovery ? 0.0 : CalEta(); }
// The part that is left after recovery: with Eta 0.6 and Zeta 0.9 it is 1 − 0.54 = 0.46. Without
// recovery it is 1, whatever Zeta is.
double SEAcSystem::CalRecRatio() const { return 1.0 - CalEta() * Zeta; }
double SEAcSystem::CalRecRatioX() const { return 1.0 - CalEtaX() * Zeta; }
double SEAcSystem::CalRecRatioQ() const { return 1.0 - CalEtaQ() * Zeta; }

// ---- Days off and schedules ----

bool SEAcSystem::IsHasSchoolRoom() const {
  if (CurrentProjectIsResidential())
    return false;
  // One school room among the spaces is enough, and spaces without a room type are passed over.
  for (int i = 0; i < m_spaces.Length(); ++i) {
    const CPrRoomType* type = m_spaces[i].GetRoomType();
    if (type && type->IsSchoolBldgType())
      return true;
  }
  return false;
}

bool SEAcSystem::IsIncSummerWinterHoliday() const {
  if (CurrentProjectIsResidential())
    return false;
  // A school room brings the vacations in even when the system's own flag is off. In a residential
  // project the flag has no effect, because the test above returns first.
  return IsHasSchoolRoom() || SummerWinterHoliday;
}

std::string SEAcSystem::GetACSch() const {
  // The system's own text wins, then the room type of the first space, then the default. Only the
  // first space is asked, so with mixed room types the result depends on the order SortSpaces
  // leaves.
  if (!ACSch.empty())
    return ACSch;
  std::string text;
  if (m_spaces.Length() > 0 && m_spaces[0].GetWorkSet())
    if (const CPrRoomType* type = m_spaces[0].GetRoomType())
      text = type->GetACSch(0);
  return text.empty() ? kDefaultWorkDay : text;
}

// The counterpart of GetACSch for days off, with the same order of sources. Its default sums to 0
// hours where the working-day default sums to 24.
std::string SEAcSystem::GetACSchWEH() const {
  if (!ACSchWEH.empty())
    return ACSchWEH;
  std::string text;
  if (m_spaces.Length() > 0 && m_spaces[0].GetWorkSet())
    if (const CPrRoomType* type = m_spaces[0].GetRoomType())
      text = type->GetACSchWEH(0);
  return text.empty() ? kDefaultOtherDay : text;
}

long long SEAcSystem::SumSchedule(const std::string& text) {
  // Read as every reader of day texts reads them; each value counts as its whole part.
  long long sum = 0;
  // Each item comes with its repeat count: "24*1" arrives as count 24 and value 1 and adds 24.
  const bool read = CScheduleMgr::ForEachDayItem(text.c_str(), std::numeric_limits<int>::max(),
                                                 [&](size_t count, std::string_view item) {
                                                   double value = 0;
                                                   // The range is tested before the cast to int because
                                                   // converting a double outside int's range is
                                                   // undefined. The cast drops the fraction, so 0.5
                                                   // adds nothing.
                                                   if (!ParseDouble(item, value) || !std::isfinite(value) ||
                                                       std::fabs(value) > std::numeric_limits<int>::max())
                                                     return false;
                                                   sum += static_cast<long long>(count) * static_cast<int>(value);
                                                   return true;
                                                 });
  // A text that cannot be read through gives 0; the sum of the items before the bad one is
  // dropped.
  return read ? sum : 0;
}

void SEAcSystem::CountReferenceYearDays(bool vacations, int& workDays, int& otherDays) {
  workDays = otherDays = 0;
  // The vacation periods come from the settings, not from the system, and matter only when
  // `vacations` is set.
  const ACPeriodSetting periods = CVesStdSetting::GetVacationPeriodFromIni();
  int dayIndex = 0; // 0 is Monday, January 1
  for (int m = 1; m <= 12; ++m) {
    for (int d = 1; d <= kDaysInMonth[m - 1]; ++d, ++dayIndex) {
      const int md = m * 100 + d;
      const int weekday = dayIndex % 7; // 5 Saturday, 6 Sunday
      // Off are weekends, January 1 and the first seven days of February, May and October. Any
      // seven days in a row hold five weekdays, so this makes 104 + 1 + 15 = 120 days off and 245
      // working days before vacations.
      bool off = weekday >= 5 || md == 101 || (d <= 7 && (m == 2 || m == 5 || m == 10));
      // Vacation dates are looked at only for days still counted as working, so a weekend within a
      // vacation is not counted twice.
      if (!off && vacations)
        off = InPeriod(md, periods.m_p1) || InPeriod(md, periods.m_p2);
      // Each day raises exactly one counter, so the two always add up to 365.
      ++(off ? otherDays : workDays);
    }
  }
}

double SEAcSystem::CalAirEquipEnergy() const {
  int work = 0, other = 0;
  CountReferenceYearDays(IsIncSummerWinterHoliday(), work, other);
  // With both default schedules and no vacations this is 0·120 + 24·245 = 5880 hours.
  const long long hours = SumSchedule(GetACSchWEH()) * other + SumSchedule(GetACSch()) * work;
  // A schedule of absurd runs cannot make more hours than an int holds.
  const long long limit = std::numeric_limits<int>::max();
  return AirEquip.GetEnergy(static_cast<int>(std::clamp(hours, -limit, limit)));
}

// ---- Ratios ----

bool SEAcSystem::CalWinRatio(Vesk::OrientType o, double& ratio, double& winArea, double& envelopArea) const {
  // Areas are summed over the spaces first and divided once, so large spaces weigh more: 10 of 20
  // m² and 0 of 60 m² give 10/80 = 0.125, not the mean 0.25.
  winArea = envelopArea = 0.0;
  for (int i = 0; i < m_spaces.Length(); ++i) {
    envelopArea += m_spaces[i].CalEnvelopArea(o);
    winArea += m_spaces[i].CalWinArea(o);
  }
  // Without envelope area in this direction the ratio is 0 and the answer false, which tells it
  // apart from a real facade without windows. Both area sums are still handed out.
  if (envelopArea <= kMinArea) {
    ratio = 0.0;
    return false;
  }
  ratio = winArea / envelopArea;
  return true;
}

bool SEAcSystem::CalOpenRatio2Ground(double& openArea, double& floorArea, double& ratio) const {
  openArea = floorArea = 0.0;
  for (int i = 0; i < m_spaces.Length(); ++i) {
    SESpace& space = m_spaces[i];
    floorArea += space.GetUseAreaM2();
    DStack<SEWall>& walls = space.GetWalls();
    for (int k = 0; k < walls.Length(); ++k) {
      // Only exterior and gable walls count towards the openable area, while the floor area of
      // every space counts, including spaces without such a wall.
      const int type = walls[k]->GetEnclosureType2();
      if (type == kExtWall || type == kGableWall)
        openArea += walls[k]->GetOpenableArea(true);
    }
  }
  // Unlike CalWinRatio this answers true even with no floor area; a caller that needs to know has
  // to look at floorArea.
  ratio = floorArea <= kMinArea ? 0.0 : openArea / floorArea;
  return true;
}

// ---- Spaces ----

void SEAcSystem::ClearSpaces() { m_spaces.Reset(); }

bool SEAcSystem::AddSpace(const SESpace* space) {
  // The spaces belong to the running command's model, which the list may relabel.
  auto* s = const_cast<SESpace*>(space);
  // A space is listed at most once, since a second entry would count its areas twice in the
  // ratios. The answer is true whether or not it was there already.
  if (m_spaces.FindIndex(s) < 0)
    m_spaces.Append(s);
  return true;
}

bool SEAcSystem::RemoveSpace(const SESpace* space) {
  // False means that the space was not in this system and nothing changed.
  const int i = m_spaces.FindIndex(space);
  if (i < 0)
    return false;
  m_spaces.Remove(i);
  return true;
}

// The index refers to the present order of the list and no longer holds after sorting, adding or
// removing. After a sort that puts conditioned spaces first it is 0 or -1.
int SEAcSystem::FirstConditionedSpace() const {
  for (int i = 0; i < m_spaces.Length(); ++i)
    if (m_spaces[i].IsConditioned())
      return i;
  return -1;
}

int SEAcSystem::Modify1ConditionedZone() {
  if (m_spaces.Length() == 0)
    return -1;
  // The comparison is strict, so the first of equally small spaces wins: areas 20, 12 and 12 give
  // index 1.
  int smallest = 0;
  for (int i = 1; i < m_spaces.Length(); ++i)
    if (m_spaces[i]->GetUseAreaM2() < m_spaces[smallest]->GetUseAreaM2())
      smallest = i;
  m_spaces[smallest]->SetUsage("");
  return smallest;
}

int SEAcSystem::CompareSpace(const SESpace* a, const SESpace* b) { return SEBuilding::CompareSpaceCode(a, b); }

int SEAcSystem::CmpConditionVolumeD(const SESpace* a, const SESpace* b) {
  // Size decides only between two spaces of the same condition: a conditioned space of 50 m³ comes
  // before an unconditioned one of 200 m³.
  if (const int c = ConditionFirst(a, b))
    return c;
  return CmpVolumeD(a, b);
}
int SEAcSystem::CmpConditionVolumeA(const SESpace* a, const SESpace* b) {
  if (const int c = ConditionFirst(a, b))
    return c;
  return CmpVolumeA(a, b);
}
int SEAcSystem::CmpConditionAreaD(const SESpace* a, const SESpace* b) {
  if (const int c = ConditionFirst(a, b))
    return c;
  return CmpAreaD(a, b);
}
int SEAcSystem::CmpConditionAreaA(const SESpace* a, const SESpace* b) {
  if (const int c = ConditionFirst(a, b))
    return c;
  return CmpAreaA(a, b);
}
// The D comparators put the larger value first and the A comparators the smaller: for 80 and 50 m³
// this one gives -1 and CmpVolumeA gives 1.
int SEAcSystem::CmpVolumeD(const SESpace* a, const SESpace* b) { return Order(a->GetVolume() > b->GetVolume()); }
int SEAcSystem::CmpVolumeA(const SESpace* a, const SESpace* b) { return Order(a->GetVolume() < b->GetVolume()); }
int SEAcSystem::CmpAreaD(const SESpace* a, const SESpace* b) { return Order(a->GetUseAreaM2() > b->GetUseAreaM2()); }
int SEAcSystem::CmpAreaA(const SESpace* a, const SESpace* b) { return Order(a->GetUseAreaM2() < b->GetUseAreaM2()); }

void SEAcSystem::SortSpaces() {
  using Cmp = int (*)(const SESpace*, const SESpace*);
  // The standard's "系统房间排序" values 0 to 8.
  static constexpr Cmp kByStandard[] = {CompareSpace,       CmpConditionVolumeD, CmpConditionVolumeA,
                                        CmpConditionAreaD,  CmpConditionAreaA,   CmpVolumeD,
                                        CmpVolumeA,         CmpAreaD,            CmpAreaA};
  // This order applies when the setting is 1, and also when the standard's value lies outside the
  // table.
  Cmp cmp = CmpConditionVolumeD;
  const int sw = veskSet.GetSpcSort();
  if (sw == 0) {
    cmp = CompareSpace;
  } else if (sw != 1) {
    // The standard is asked only when the setting is neither 0 nor 1. Its value is an index into
    // the table, so the entries must keep their places: 3 selects CmpConditionAreaD, and 9 leaves
    // the default.
    const int order = CVesStdSetting::g_stdSet.GetSysRoomOrder();
    if (order >= 0 && order < static_cast<int>(std::size(kByStandard)))
      cmp = kByStandard[order];
  }
  m_spaces.QuickSort(cmp);
}

void SEAcSystem::SaveSpacesToDwg() const {
  // A mirror object leaves the drawing untouched.
  if (IsMirror())
    return;
  // Automatic update is switched off while the labels are written and put back after the loop.
  // Inside the loop, failures use continue rather than return so that the restoring step is always
  // reached.
  SDocData* doc = GetCurDocData();
  const int saved = doc ? doc->m_iAutoUpdate : 0;
  if (doc)
    doc->m_iAutoUpdate = 0;
  for (int i = 0; i < m_spaces.Length(); ++i) {
    const SESpace& space = m_spaces[i];
    if (space.IsEmptyHandle())
      continue;
    const SEStorey* storey = space.GetStorey();
    const std::string file = storey ? storey->GetFileName() : std::string();
    AcDbDatabase* db = nullptr;
    // A handle is unique only within its own database, so it must be looked up in the drawing of
    // the space's storey. Without a file name that is the working database; if the named file is
    // not open, db stays null and the space is skipped.
    if (file.empty()) {
      db = acdbWorkingDatabase();
    } else if (AcApDocument* open = FindOpenStoreyDocument(file)) {
      db = open->database();
    }
    AcDbObjectId id;
    // The false argument asks for existing objects only, so a handle that the drawing does not
    // know is skipped rather than given a new id.
    if (!db || db->getAcDbObjectId(id, false, AcDbHandle(space.GetHandle().c_str())) != Acad::eOk)
      continue;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk || !entity)
      continue;
    // A room that has the label already is left as it is.
    if (TDbSpace::cast(entity) && CPrRoom::GetAcSys(entity) != Label)
      CPrRoom::SetAcSys(entity, Label);
    // Every entity opened above has to be closed, also one that is no room or already has the
    // label; left open, it would block later opens.
    entity->close();
  }
  if (doc)
    doc->m_iAutoUpdate = saved;
}

// ---- XML ----

void SEAcSystem::SaveTo(CMarkup& xml) const {
  // LoadFrom looks for the elements in this same order, so a new one should be put at the same
  // place in both methods.
  xml.AddElem("Label", Label);
  xml.AddElem("EtaType", EtaType);
  xml.AddElem("Eta", Real(Eta));
  xml.AddElem("Zeta", Real(Zeta));
  xml.AddElem("AcType", AcType);
  xml.AddElem("SysType", SysType);
  xml.AddElem("UseEER", UseEER ? 1 : 0);
  xml.AddElem("CoolingEER", Real(CoolingEER));
  xml.AddElem("HeatingEER", Real(HeatingEER));
  xml.AddElem("HeatSource", HeatSource);
  xml.AddElem("SupplyTLimit", SupplyTLimit ? 1 : 0);
  xml.AddElem("MaxSupplyT", Real(MaxSupplyT));
  xml.AddElem("MinSupplyT", Real(MinSupplyT));
  xml.AddElem("Note", Note);
  xml.AddElem("ACSch", ACSch);
  xml.AddElem("ACSchWEH", ACSchWEH);
  xml.AddElem("SummerWinterHoliday", SummerWinterHoliday ? 1 : 0);
  // The equipment lists write their own elements after the system's fields, and LoadFrom likewise
  // reads them last.
  AirEquip.SaveTo(xml);
}

void SEAcSystem::LoadFrom(CMarkup& xml) {
  // The label is read first because FindNumber names the system by it in its messages. Elements
  // that are missing leave their fields alone, so a new system keeps its defaults for them.
  FindText(xml, "Label", Label);
  FindNumber(xml, Label, "EtaType", true, EtaType);
  FindNumber(xml, Label, "Eta", false, Eta);
  FindNumber(xml, Label, "Zeta", false, Zeta);
  FindNumber(xml, Label, "AcType", true, AcType);
  FindNumber(xml, Label, "SysType", true, SysType);
  FindNumber(xml, Label, "UseEER", true, UseEER);
  FindNumber(xml, Label, "CoolingEER", false, CoolingEER);
  FindNumber(xml, Label, "HeatingEER", false, HeatingEER);
  FindNumber(xml, Label, "HeatSource", true, HeatSource);
  FindNumber(xml, Label, "SupplyTLimit", true, SupplyTLimit);
  FindNumber(xml, Label, "MaxSupplyT", false, MaxSupplyT);
  FindNumber(xml, Label, "MinSupplyT", false, MinSupplyT);
  FindText(xml, "Note", Note);
  FindText(xml, "ACSch", ACSch);
  FindText(xml, "ACSchWEH", ACSchWEH);
  FindNumber(xml, Label, "SummerWinterHoliday", true, SummerWinterHoliday);
  AirEquip.LoadFrom(xml);
}

// CPrRoomTypeSpaceValues.cpp - the room type values kept on each space entity: one table of keys,
// kinds and defaults behind the named accessors, the design temperatures and humidities of the room
// xrecord, and the transfer between a room type and a space.
#include "records/CPrRoomType.h"

#include "records/CPrRoom.h"
#include "records/CRoomXrecData.h"
#include "records/StairSpace.h"

#include "base/NumberText.h"
#include "base/Text.h"
#include "records/CPrBase.h"
#include "base/StrFormat.h"
#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include <iterator>

namespace {

// Room settings live on a drawing entity as keyed values, and a whole room type can be copied onto
// such an entity or filled from it. EValue picks a row of kValues, the Read and Write helpers take
// key, kind and default from that row, and the macros near the middle turn the rows into the
// public Get and Set pairs. Kinds that have labels are stored as label text but handed out as
// numbers. The design temperatures and humidities go through CRoomXrecData instead, where the
// record is read, changed and put back as a whole. SetLoadDataTo, SetDataTo and GetDataFrom use
// both routes. Several defaults follow the current work set's project type, so a value that was
// never stored can read differently once that type changes.
enum class EKind { Real, Int, Flag, Text, Sport, LightType, Point, Reclaim };

// The numbers are indexes into kValues, so a new value needs its row at the same position, and
// kValueCount has to stay last because it sizes the table. Entities hold the text keys and not
// these numbers, so moving an enumerator together with its row leaves stored data readable.
enum EValue {
  kEquipQ,
  kEquipHeatUnit,
  kIsWithCover,
  kEquipStartTime,
  kEquipEndTime,
  kEquipSchID,
  kPeopleNum,
  kPersonUnit,
  kMassCo,
  kSportLevel,
  kPeopleEnterTime,
  kPeopleExitTime,
  kPeopleSchID,
  kLightHeat,
  kLightHeatUnit,
  kLightType,
  kLightOnTime,
  kLightOffTime,
  kLightSchID,
  kFreshAirFlow,
  kFreshAirFlowUnit,
  kFreshAirPointType,
  kFreshAirPointTemp,
  kFreshAirPointDamp,
  kFreshAirHeatReclaimType,
  kFreshAirHeatReclaimPointTemp,
  kFreshAirHeatReclaimPointDamp,
  kExcludeAirFlow,
  kEntirelyHeatExchangeRatio,
  kObviousHeatExchangeRatio,
  kDampExchangeRatio,
  kWinFreshAirPointType,
  kWinFreshAirPointTemp,
  kWinFreshAirPointDamp,
  kDampLoadPs,
  kOtherWetLoadUnit,
  kCoolLoadPs,
  kOtherColdLoadUnit,
  kHeatLoadPs,
  kOtherHeatLoadUnit,
  kInterModiCo,
  kLightModiCo,
  kOtherModiCo,
  kAirChange,
  kPercent,
  kApartTranHeat,
  kLightPowerPerArea,
  kIlluminace,
  kEffOfLight,
  kNumOfLightInducedHole,
  kPhotovoltaicPowerGeneration,
  kValueCount
};

// One value of a space: its key, kind, default (a fixed number, or the project type's default) and
// whether a space without floor reads 0.
struct SSpaceValue {
  EValue id; // the row's index
  const char* key;
  EKind kind;
  double fixed;
  double (*byProject)(const AcDbEntity*);
  bool noFloorRule;
};


// Adapters of the integer defaults to the table's form.
double DefaultEquipStart(const AcDbEntity* e) { return CPrRoomType::GetDefaultEquipStartTime(e); }
// The start and end adapters also serve the people and light rows: kPeopleExitTime and
// kLightOffTime both take this end hour. A change to the equipment hours therefore moves the
// default hours of all three groups.
double DefaultEquipEnd(const AcDbEntity* e) { return CPrRoomType::GetDefaultEquipEndTime(e); }
double DefaultSport(const AcDbEntity* e) { return CPrRoomType::GetDefaultSportLevel(e); }

// The photovoltaic value has a key of its own: sharing the light-guide count's key made each of the
// two values overwrite the other.
constexpr SSpaceValue kValues[kValueCount] = {
    {kEquipQ, "VESK_ROOM_EL", EKind::Real, 0.0, &CPrRoomType::GetDefaultEquipQ, true},
    {kEquipHeatUnit, "VESK_ROOM_EL_UNIT", EKind::Int, -1, nullptr, false},
    {kIsWithCover, "VESK_ROOM_ECOVER", EKind::Flag, 1, nullptr, false},
    {kEquipStartTime, "VESK_ROOM_ESTART", EKind::Int, 0.0, &DefaultEquipStart, false},
    {kEquipEndTime, "VESK_ROOM_EEND", EKind::Int, 0.0, &DefaultEquipEnd, false},
    {kEquipSchID, "VESK_ROOM_E_SCH", EKind::Text, 0.0, nullptr, false},
    {kPeopleNum, "VESK_ROOM_PN", EKind::Real, 0.0, &CPrRoomType::GetDefaultPeopleNum, true},
    {kPersonUnit, "VESK_ROOM_PN_UNIT", EKind::Int, -1, nullptr, false},
    {kMassCo, "VESK_ROOM_MASS", EKind::Real, 1.0, nullptr, false},
    {kSportLevel, "VESK_ROOM_SPORT", EKind::Sport, 0.0, &DefaultSport, false},
    {kPeopleEnterTime, "VESK_ROOM_PENTRY", EKind::Int, 0.0, &DefaultEquipStart, false},
    {kPeopleExitTime, "VESK_ROOM_PEXIT", EKind::Int, 0.0, &DefaultEquipEnd, false},
    {kPeopleSchID, "VESK_ROOM_P_SCH", EKind::Text, 0.0, nullptr, false},
    {kLightHeat, "VESK_ROOM_LL", EKind::Real, 0.0, &CPrRoomType::GetDefaultLightHeat, true},
    {kLightHeatUnit, "VESK_ROOM_LL_UNIT", EKind::Int, -1, nullptr, false},
    {kLightType, "VESK_ROOM_LTYPE", EKind::LightType, 1, nullptr, false},
    {kLightOnTime, "VESK_ROOM_LON", EKind::Int, 0.0, &DefaultEquipStart, false},
    {kLightOffTime, "VESK_ROOM_LOFF", EKind::Int, 0.0, &DefaultEquipEnd, false},
    {kLightSchID, "VESK_ROOM_L_SCH", EKind::Text, 0.0, nullptr, false},
    {kFreshAirFlow, "VESK_ROOM_FRESH_AIR_FLOW", EKind::Real, 0.0, &CPrRoomType::GetDefaultFreshAirFlow, false},
    {kFreshAirFlowUnit, "VESK_ROOM_FRESH_AIR_FLOW_UNIT", EKind::Int, -1, nullptr, false},
    {kFreshAirPointType, "VESK_ROOM_FRESH_AIR_POINT_TYPE", EKind::Point, 0, nullptr, false},
    {kFreshAirPointTemp, "VESK_ROOM_FRESH_AIR_POINT_TEMP", EKind::Real, 25.0, nullptr, false},
    {kFreshAirPointDamp, "VESK_ROOM_FRESH_AIR_POINT_DAMP", EKind::Real, 90.0, nullptr, false},
    {kFreshAirHeatReclaimType, "VESK_ROOM_FRESH_AIR_HEAT_RECLAINM_TYPE", EKind::Reclaim, 0, nullptr, false},
    {kFreshAirHeatReclaimPointTemp, "VESK_ROOM_FRESH_AIR_HEAT_RECLAIM_POINT_TEMP", EKind::Real, 30.0, nullptr, false},
    {kFreshAirHeatReclaimPointDamp, "VESK_ROOM_FRESH_AIR_HEAT_RECLAIM_POINT_DAMP", EKind::Real, 80.0, nullptr, false},
    {kExcludeAirFlow, "VESK_EXCLUDE_AIRFLOW", EKind::Real, 0.0, nullptr, false},
    {kEntirelyHeatExchangeRatio, "VESK_ENTIRELY_HEAT_RECLAIM_RATIO", EKind::Real, 0.0, nullptr, false},
    {kObviousHeatExchangeRatio, "VESK_OBVIOUS_HEAT_RECLAIM_RATIO", EKind::Real, 0.0, nullptr, false},
    {kDampExchangeRatio, "VESK_DAMP_EXCHANGE_RATIO", EKind::Real, 0.0, nullptr, false},
    {kWinFreshAirPointType, "VESK_ROOM_WIN_FRESH_AIR_POINT_TYPE", EKind::Point, 0, nullptr, false},
    {kWinFreshAirPointTemp, "VESK_ROOM_WIN_FRESH_AIR_POINT_TEMP", EKind::Real, 18.0, nullptr, false},
    {kWinFreshAirPointDamp, "VESK_ROOM_WIN_FRESH_AIR_POINT_DAMP", EKind::Real, 80.0, nullptr, false},
    {kDampLoadPs, "VESK_ROOM_DLP", EKind::Real, 0.0, nullptr, false},
    {kOtherWetLoadUnit, "VESK_ROOM_DLP_UNIT", EKind::Int, -1, nullptr, false},
    {kCoolLoadPs, "VESK_ROOM_LLP", EKind::Real, 0.0, nullptr, false},
    {kOtherColdLoadUnit, "VESK_ROOM_LLP_UNIT", EKind::Int, -1, nullptr, false},
    {kHeatLoadPs, "VESK_ROOM_HLP", EKind::Real, 0.0, nullptr, false},
    {kOtherHeatLoadUnit, "VESK_ROOM_HLP_UNIT", EKind::Int, -1, nullptr, false},
    {kInterModiCo, "VESK_ROOM_INTER_MODI_CO", EKind::Real, 1.0, nullptr, false},
    {kLightModiCo, "VESK_ROOM_LIGHT_MODI_CO", EKind::Real, 1.0, nullptr, false},
    {kOtherModiCo, "VESK_ROOM_OTHER_MODI_CO", EKind::Real, 1.0, nullptr, false},
    {kAirChange, "_VESK_ROOM_AIR_CHANGE", EKind::Real, 0.5, nullptr, false},
    {kPercent, "_VESK_ROOM_PERCENT", EKind::Real, 0.0, nullptr, false},
    {kApartTranHeat, "_VESK_ROOM_APART_TRAN_HEAT", EKind::Real, 10.0, nullptr, false},
    {kLightPowerPerArea, "VESK_ROOM_LIGHT_POWER_PER_AREA", EKind::Real, 0.0, nullptr, false},
    {kIlluminace, "VESK_ROOM_ILLUMINACE", EKind::Real, 0.0, nullptr, false},
    {kEffOfLight, "VESK_ROOM_EFF_OF_LIGHT", EKind::Real, 0.0, nullptr, false},
    {kNumOfLightInducedHole, "VESK_ROOM_NUM_OF_LIGHT_INDUCED_HOLE", EKind::Int, 0, nullptr, false},
    {kPhotovoltaicPowerGeneration, "VESK_ROOM_PHOTOVOLTAIC_POWER", EKind::Real, 1.0, nullptr, false},
};

// Runs at compile time for the assertion below. It catches a missing row as well as a swapped one:
// with one row too few, the last of the 51 entries is zero-filled, its id is 0 where 50 is
// expected, and the build stops.
constexpr bool RowsInOrder() {
  for (int i = 0; i < kValueCount; ++i)
    if (kValues[i].id != i)
      return false;
  return true;
}
static_assert(RowsInOrder(), "each value's row lies at its index");

// The label texts of the label kinds, indexed from the kind's first number.
const char* const kSportLabels[] = {"静坐", "极轻劳动", "轻劳动", "中等劳动", "重劳动"};
// A label's position gives its number, and its text is what the entity stores. Rewording a label
// makes spaces that hold the old text fall back to the default, and reordering the labels changes
// the number that stored texts read as.
const char* const kLightLabels[] = {"明装荧光灯", "暗装荧光灯或明装白炽灯"};
// Counted from 0, unlike the sport and light labels: the third text here reads as 2, while the
// third sport label reads as 3.
const char* const kPointLabels[] = {"处理到室内状态点", "处理到室内等焓状态", "处理到自定义状态点"};
const char* const kReclaimLabels[] = {"不考虑热回收过程", "指定热回收状态点", "指定热回收率"};

// A label's number is first plus its index. Sport has first 1 and count 5, so its valid numbers
// are 1 to 5; Point has first 0 and count 3, so 0 to 2.
struct SLabels {
  const char* const* texts;
  int count;
  int first;
};
// Null texts are the sign that a kind is stored as a plain number; ReadInt and WriteInt both
// branch on it. A new label kind needs a case here, or its values would be read and written as
// bare integers.
SLabels LabelsOf(EKind kind) {
  switch (kind) {
  case EKind::Sport: return {kSportLabels, static_cast<int>(std::size(kSportLabels)), 1};
  case EKind::LightType: return {kLightLabels, static_cast<int>(std::size(kLightLabels)), 1};
  case EKind::Point: return {kPointLabels, static_cast<int>(std::size(kPointLabels)), 0};
  case EKind::Reclaim: return {kReclaimLabels, static_cast<int>(std::size(kReclaimLabels)), 0};
  default: return {nullptr, 0, 0};
  }
}

// A project function takes precedence over the fixed number, so the 0.0 in the rows that name a
// function is never used. The number is worked out at each call and not kept, which lets it follow
// the current project type.
double DefaultOf(const AcDbEntity* entity, const SSpaceValue& v) {
  return v.byProject ? v.byProject(entity) : v.fixed;
}

// The stored text of the value's key; false when the key is absent.
bool StoredText(const AcDbEntity* entity, EValue id, std::string& text) {
  return entity != nullptr && CPrBase::GetRefValue(entity, kValues[id].key, text);
}

// Applies only to the rows flagged for it: equipment, people and light. A null entity does not
// count as having no floor, so it goes on to the ordinary default.
bool NoFloor(const AcDbEntity* entity, EValue id) {
  return kValues[id].noFloorRule && entity != nullptr && CPrRoom::IsNotEmptyGround(entity) == 0;
}

double ReadReal(const AcDbEntity* entity, EValue id) {
  // This test comes before the stored text is looked at, so a space without floor reads 0 even
  // when a value is stored under the key. The value itself is left in place.
  if (NoFloor(entity, id))
    return 0.0;
  // A stored empty text is 0 as it has always been; one that is no number is not taken (named on
  // the command line) and the default stands, as for a value never stored.
  std::string text;
  if (!StoredText(entity, id, text))
    return DefaultOf(entity, kValues[id]);
  // Blank and absent differ here: for kAirChange an absent key gives the default 0.5, a stored
  // blank gives 0, and a text that is no number gives 0.5 again.
  if (Trim(text).empty())
    return 0.0;
  return CPrBase::StoredNumber(kValues[id].key, text, false).value_or(DefaultOf(entity, kValues[id]));
}

// Two routes: kinds without labels are parsed as numbers, kinds with labels are matched against
// their texts.
int ReadInt(const AcDbEntity* entity, EValue id) {
  const SSpaceValue& v = kValues[id];
  std::string text;
  const bool stored = StoredText(entity, id, text);
  const SLabels labels = LabelsOf(v.kind);
  if (labels.texts == nullptr) {
    // A stored blank is 0 and not the default. For a unit row, whose default is -1, this means
    // that a blank reads 0 while a missing key reads -1.
    if (stored && Trim(text).empty())
      return 0;
    const std::optional<double> n = stored ? CPrBase::StoredNumber(v.key, text, true) : std::nullopt;
    return n ? static_cast<int>(*n) : static_cast<int>(DefaultOf(entity, v));
  }
  // The match is exact, without trimming, and yields first plus the index: "轻劳动" is at index 2 of
  // the sport labels, so it reads 1 + 2 = 3. A bare number stored under a label key, such as "2",
  // matches nothing and gives the default.
  if (stored)
    for (int i = 0; i < labels.count; ++i)
      if (text == labels.texts[i])
        return labels.first + i;
  // Absent or unknown: the kind's fallback (the default sport level, light type 1, or 0).
  return static_cast<int>(DefaultOf(entity, v));
}

// The row's fixed number is the starting value of the flag, and a null entity gets it back
// unchanged; for kIsWithCover that is 1, so true. Only the fixed number is consulted, so a project
// function in a flag row would have no effect.
bool ReadFlag(const AcDbEntity* entity, EValue id) {
  bool on = kValues[id].fixed != 0.0;
  if (entity != nullptr)
    CPrBase::GetRefValue(entity, kValues[id].key, on);
  return on;
}

// The result of StoredText is ignored, so callers cannot tell a missing key from an empty text.
// The defaults in the table play no part for text rows.
std::string ReadText(const AcDbEntity* entity, EValue id) {
  std::string text;
  StoredText(entity, id, text);
  return text;
}

// Writes without asking about the floor, so setting EquipQ on a space without floor stores the
// number although GetEquipQ goes on returning 0. None of the Write helpers checks for a null
// entity; the caller has to pass a real one.
void WriteReal(AcDbEntity* entity, EValue id, double value) { CPrBase::SetRefValue(entity, kValues[id].key, value); }

void WriteInt(AcDbEntity* entity, EValue id, int value) {
  const SLabels labels = LabelsOf(kValues[id].kind);
  if (labels.texts == nullptr) {
    CPrBase::SetRefValue(entity, kValues[id].key, value);
    return;
  }
  // Turns the number back into a label index: sport level 3 gives 3 - 1 = 2, "轻劳动". A number
  // outside the labels becomes an empty text, which ReadInt matches to no label, so sport level 0
  // later reads as the project default.
  const int i = value - labels.first;
  CPrBase::SetRefValue(entity, kValues[id].key, i >= 0 && i < labels.count ? labels.texts[i] : "");
}

void WriteFlag(AcDbEntity* entity, EValue id, bool on) { CPrBase::SetRefValue(entity, kValues[id].key, on); }
void WriteText(AcDbEntity* entity, EValue id, const std::string& text) {
  CPrBase::SetRefValue(entity, kValues[id].key, text);
}

// With no current work set the answer is false, so the non-public defaults apply.
bool IsPublicProject() {
  const TWorkSet* ws = GetCurWorkSetPtr();
  return ws != nullptr && ws->m_curEnvSetting.GetProjectType() == CCurEnvSetting::PT_PUBLIC;
}

// A design value of the room xrecord: its text as a number, else the default.
double XrecValue(const AcDbEntity* entity, std::string CRoomXrecData::*text, double (*dflt)(const AcDbEntity*)) {
  CRoomXrecData xrec;
  // Three cases lead to the default: no record could be read, the field is empty, or its text is
  // no number. An empty text thus gives the default here, whereas ReadReal turns a stored blank
  // into 0.
  if (xrec.GetFrom(entity) && !(xrec.*text).empty())
    if (const std::optional<double> v = CPrBase::StoredNumber("OSTREVA_ROOM_XREC", xrec.*text, false))
      return *v;
  return dflt(entity);
}

void SetXrecValue(AcDbEntity* entity, std::string CRoomXrecData::*text, double value) {
  CRoomXrecData xrec;
  // The existing record is read first because SetTo puts back the whole record; without this step
  // the other fields would be replaced by those of a fresh object. The result is ignored so that
  // an entity without a record can still be given a value.
  xrec.GetFrom(entity);
  // The fixed format keeps six decimals, so 26 is kept as "26.000000" and finer digits are rounded
  // off.
  xrec.*text = StrFormat("%f", value);
  xrec.SetTo(entity);
}

} // namespace

// Name is pasted straight after Get and Set, which is how _Win_FreshAirPointTemp becomes
// Get_Win_FreshAirPointTemp. The macro decides which reader runs and does not look at the row's
// kind, so the two must agree: an INT_VALUE over kAirChange would cut its default 0.5 down to 0.
#define REAL_VALUE(Name, id)                                                                                           \
  double CPrRoomType::Get##Name(const AcDbEntity* e) { return ReadReal(e, id); }                                     \
  void CPrRoomType::Set##Name(AcDbEntity* e, double v) { WriteReal(e, id, v); }
// Serves the plain integer rows and the four label kinds alike, since ReadInt and WriteInt sort
// them out by LabelsOf.
#define INT_VALUE(Name, id)                                                                                            \
  int CPrRoomType::Get##Name(const AcDbEntity* e) { return ReadInt(e, id); }                                         \
  void CPrRoomType::Set##Name(AcDbEntity* e, int v) { WriteInt(e, id, v); }
#define FLAG_VALUE(Name, id)                                                                                           \
  bool CPrRoomType::Get##Name(const AcDbEntity* e) { return ReadFlag(e, id); }                                       \
  void CPrRoomType::Set##Name(AcDbEntity* e, bool v) { WriteFlag(e, id, v); }
#define TEXT_VALUE(Name, id)                                                                                           \
  std::string CPrRoomType::Get##Name(const AcDbEntity* e) { return ReadText(e, id); }                                \
  void CPrRoomType::Set##Name(AcDbEntity* e, const std::string& v) { WriteText(e, id, v); }

// The order of these lines does not matter, as each one names its own id. A new value needs an
// enumerator, a row in kValues, a line here and the matching pair of declarations in CPrRoomType.
REAL_VALUE(EquipQ, kEquipQ)
INT_VALUE(EquipHeatUnit, kEquipHeatUnit)
FLAG_VALUE(IsWithCover, kIsWithCover)
INT_VALUE(EquipStartTime, kEquipStartTime)
INT_VALUE(EquipEndTime, kEquipEndTime)
TEXT_VALUE(EquipSchID, kEquipSchID)
REAL_VALUE(PeopleNum, kPeopleNum)
INT_VALUE(PersonUnit, kPersonUnit)
REAL_VALUE(MassCo, kMassCo)
INT_VALUE(SportLevel, kSportLevel)
INT_VALUE(PeopleEnterTime, kPeopleEnterTime)
INT_VALUE(PeopleExitTime, kPeopleExitTime)
TEXT_VALUE(PeopleSchID, kPeopleSchID)
REAL_VALUE(LightHeat, kLightHeat)
INT_VALUE(LightHeatUnit, kLightHeatUnit)
INT_VALUE(LightType, kLightType)
INT_VALUE(LightOnTime, kLightOnTime)
INT_VALUE(LightOffTime, kLightOffTime)
TEXT_VALUE(LightSchID, kLightSchID)
REAL_VALUE(FreshAirFlow, kFreshAirFlow)
INT_VALUE(FreshAirFlowUnit, kFreshAirFlowUnit)
INT_VALUE(FreshAirPointType, kFreshAirPointType)
REAL_VALUE(FreshAirPointTemp, kFreshAirPointTemp)
REAL_VALUE(FreshAirPointDamp, kFreshAirPointDamp)
INT_VALUE(FreshAirHeatReclaimType, kFreshAirHeatReclaimType)
REAL_VALUE(FreshAirHeatReclaimPointTemp, kFreshAirHeatReclaimPointTemp)
REAL_VALUE(FreshAirHeatReclaimPointDamp, kFreshAirHeatReclaimPointDamp)
REAL_VALUE(ExcludeAirFlow, kExcludeAirFlow)
REAL_VALUE(EntirelyHeatExchangeRatio, kEntirelyHeatExchangeRatio)
REAL_VALUE(ObviousHeatExchangeRatio, kObviousHeatExchangeRatio)
REAL_VALUE(DampExchangeRatio, kDampExchangeRatio)
INT_VALUE(_Win_FreshAirPointType, kWinFreshAirPointType)
REAL_VALUE(_Win_FreshAirPointTemp, kWinFreshAirPointTemp)
REAL_VALUE(_Win_FreshAirPointDamp, kWinFreshAirPointDamp)
REAL_VALUE(DampLoadPs, kDampLoadPs)
INT_VALUE(OtherWetLoadUnit, kOtherWetLoadUnit)
REAL_VALUE(CoolLoadPs, kCoolLoadPs)
INT_VALUE(OtherColdLoadUnit, kOtherColdLoadUnit)
REAL_VALUE(HeatLoadPs, kHeatLoadPs)
INT_VALUE(OtherHeatLoadUnit, kOtherHeatLoadUnit)
REAL_VALUE(InterModiCo, kInterModiCo)
REAL_VALUE(LightModiCo, kLightModiCo)
REAL_VALUE(OtherModiCo, kOtherModiCo)
REAL_VALUE(AirChange, kAirChange)
REAL_VALUE(Percent, kPercent)
REAL_VALUE(ApartTranHeat, kApartTranHeat)
REAL_VALUE(LightPowerPerArea, kLightPowerPerArea)
REAL_VALUE(Illuminace, kIlluminace)
REAL_VALUE(EffOfLight, kEffOfLight)
INT_VALUE(NumOfLightInducedHole, kNumOfLightInducedHole)
REAL_VALUE(PhotovoltaicPowerGeneration, kPhotovoltaicPowerGeneration)

#undef REAL_VALUE
#undef INT_VALUE
#undef FLAG_VALUE
#undef TEXT_VALUE

std::string CPrRoomType::GetSportLevel(int level) {
  // Gives the label for a level, the reverse of the search in ReadInt: 1 is "静坐" and 5 is "重劳动".
  // Levels such as 0 or 6 give an empty text instead of reading past the array.
  return level >= 1 && level <= static_cast<int>(std::size(kSportLabels)) ? kSportLabels[level - 1] : "";
}

// ---- Design temperatures and humidities ----

double CPrRoomType::GetSummerTemp(const AcDbEntity* e) {
  // The default is handed over as a function, so the project type is looked up only when the
  // record gives no usable number. The three other design values work the same way.
  return XrecValue(e, &CRoomXrecData::m_sSummerTemp, &GetDefaultSummerTemp);
}
void CPrRoomType::SetSummerTemp(AcDbEntity* e, double v) { SetXrecValue(e, &CRoomXrecData::m_sSummerTemp, v); }
double CPrRoomType::GetWinterTemp(const AcDbEntity* e) {
  return XrecValue(e, &CRoomXrecData::m_sWinterTemp, &GetDefaultWinterTemp);
}
void CPrRoomType::SetWinterTemp(AcDbEntity* e, double v) { SetXrecValue(e, &CRoomXrecData::m_sWinterTemp, v); }
double CPrRoomType::GetSummerDamp(const AcDbEntity* e) {
  return XrecValue(e, &CRoomXrecData::m_sSummerDamp, &GetDefaultSummerDamp);
}
void CPrRoomType::SetSummerDamp(AcDbEntity* e, double v) { SetXrecValue(e, &CRoomXrecData::m_sSummerDamp, v); }
double CPrRoomType::GetWinterDamp(const AcDbEntity* e) {
  return XrecValue(e, &CRoomXrecData::m_sWinterDamp, &GetDefaultWinterDamp);
}
void CPrRoomType::SetWinterDamp(AcDbEntity* e, double v) { SetXrecValue(e, &CRoomXrecData::m_sWinterDamp, v); }

// ---- Defaults by project type: public building, residential ----

double CPrRoomType::GetDefaultSummerTemp(const AcDbEntity*) { return 26.0; }
double CPrRoomType::GetDefaultWinterTemp(const AcDbEntity*) { return IsPublicProject() ? 20.0 : 18.0; }
double CPrRoomType::GetDefaultSummerDamp(const AcDbEntity*) { return IsPublicProject() ? 60.0 : 45.0; }
double CPrRoomType::GetDefaultWinterDamp(const AcDbEntity*) { return IsPublicProject() ? 40.0 : 65.0; }
// Outside a public project this is 0, and so are the people, light and fresh air defaults; a space
// that never had those keys stored then reads 0 for all four.
double CPrRoomType::GetDefaultEquipQ(const AcDbEntity*) { return IsPublicProject() ? 20.0 : 0.0; }
int CPrRoomType::GetDefaultEquipStartTime(const AcDbEntity*) { return IsPublicProject() ? 7 : 8; }
int CPrRoomType::GetDefaultEquipEndTime(const AcDbEntity*) { return IsPublicProject() ? 19 : 18; }
double CPrRoomType::GetDefaultPeopleNum(const AcDbEntity*) { return IsPublicProject() ? 4.0 : 0.0; }
double CPrRoomType::GetDefaultLightHeat(const AcDbEntity*) { return IsPublicProject() ? 11.0 : 0.0; }
double CPrRoomType::GetDefaultFreshAirFlow(const AcDbEntity*) { return IsPublicProject() ? 30.0 : 0.0; }
// These are label numbers counted from 1, so the defaults mean "静坐" for a public project and "轻劳动"
// otherwise. ReadInt returns them as they are, without a label lookup, so they must stay within 1
// to 5.
int CPrRoomType::GetDefaultSportLevel(const AcDbEntity*) { return IsPublicProject() ? 1 : 3; }

// ---- Enabling predicates ----

int CPrRoomType::EnableFreshAirPointTemp(const AcDbEntity* e) {
  // The type is read through its accessor, so an absent or unknown label counts as 0 in these
  // tests.
  return CPrRoom::IsNormalSpace(e) && GetFreshAirPointType(e) == PT_CUSTOM ? 1 : 0;
}
// Wider than the temperature test: a type that is neither PT_INDOOR nor PT_CUSTOM enables the
// humidity but not the temperature, and PT_CUSTOM enables both. The winter pair below follows the
// same rule.
int CPrRoomType::EnableFreshAirPointDamp(const AcDbEntity* e) {
  return CPrRoom::IsNormalSpace(e) && GetFreshAirPointType(e) != PT_INDOOR ? 1 : 0;
}
int CPrRoomType::Enable_Win_FreshAirPointTemp(const AcDbEntity* e) {
  return CPrRoom::IsNormalSpace(e) && Get_Win_FreshAirPointType(e) == PT_CUSTOM ? 1 : 0;
}
int CPrRoomType::Enable_Win_FreshAirPointDamp(const AcDbEntity* e) {
  return CPrRoom::IsNormalSpace(e) && Get_Win_FreshAirPointType(e) != PT_INDOOR ? 1 : 0;
}
int CPrRoomType::EnableFreshAirHeatReclaimPointTemp(const AcDbEntity* e) {
  return CPrRoom::IsNormalSpace(e) && GetFreshAirHeatReclaimType(e) == HR_POINT ? 1 : 0;
}
int CPrRoomType::EnableFreshAirHeatReclaimPointDamp(const AcDbEntity* e) {
  return CPrRoom::IsNormalSpace(e) && GetFreshAirHeatReclaimType(e) == HR_POINT ? 1 : 0;
}
// Depends on HR_RATIO where the two reclaim point tests need HR_POINT, so the exhaust flow is not
// enabled together with the reclaim point.
int CPrRoomType::EnableExcludeAirFlow(const AcDbEntity* e) {
  return CPrRoom::IsNormalSpace(e) && GetFreshAirHeatReclaimType(e) == HR_RATIO ? 1 : 0;
}

// ---- Room type and space ----

void CPrRoomType::SetLoadDataTo(AcDbEntity* entity) const {
  CRoomXrecData xrec;
  // Read first for two reasons: the usage name tested below comes from the space's own record and
  // not from this room type, and SetTo writes the whole record back.
  xrec.GetFrom(entity);
  // The fields are set directly so that one read and one SetTo cover the four texts and both
  // flags; SetSummerTemp and its siblings would each read and write the record again.
  xrec.m_sSummerTemp = StrFormat("%f", SummerT);
  xrec.m_sWinterTemp = StrFormat("%f", WinterT);
  xrec.m_sSummerDamp = StrFormat("%f", SummerFa);
  xrec.m_sWinterDamp = StrFormat("%f", WinterFa);
  const std::string usage = xrec.GetUsingName();
  // The usage names are compared as exact texts. A name that fits none of the branches, with even
  // one character different, ends in the last one and gets both cooling and heating.
  if (usage == "空房间" || usage == "封闭阳台") {
    xrec.m_bIsAC = 0;
    xrec.m_bIsHeating = 0;
  } else if (IsStairSpaceType(usage)) {
    xrec.m_bIsAC = 0;
    const CCurEnvSetting* env = GetCurEnvSettingPtr();
    // Heating in a stair space follows the project setting, and a missing environment setting
    // counts as not heated.
    xrec.m_bIsHeating = env != nullptr && env->GetBitInf(CCurEnvSetting::BI_STAIRWELL_HEATED) ? 1 : 0;
  } else if (usage == "厨房" || usage == "卫生间") {
    xrec.m_bIsAC = 0; // kitchens and bathrooms keep their heating
  } else {
    xrec.m_bIsAC = 1;
    xrec.m_bIsHeating = 1;
  }
  xrec.SetTo(entity);
  // From here on the values go under their own keys and not into the record, so they do not depend
  // on the SetTo above.
  SetEquipHeatUnit(entity, EquipUnit);
  SetEquipQ(entity, Equip);
  SetPersonUnit(entity, PersonUnit);
  SetPeopleNum(entity, People);
  SetMassCo(entity, MassCo);
  SetSportLevel(entity, LabLev);
  SetLightHeatUnit(entity, LightUnit);
  SetLightHeat(entity, Light);
  SetFreshAirFlowUnit(entity, FAFUnit);
  SetFreshAirFlow(entity, FreshAirFlow);
}

// Stores every value it covers explicitly, even one equal to the default, so the space no longer
// follows the project type for it afterwards. Values without a line here, such as the winter fresh
// air point or the air change, stay as the space has them.
void CPrRoomType::SetDataTo(AcDbEntity* entity) const {
  SetLoadDataTo(entity);
  SetIsWithCover(entity, EquipWC != 0);
  SetEquipStartTime(entity, EquipST);
  SetEquipEndTime(entity, EquipET);
  SetEquipSchID(entity, EquipDaySch);
  SetPeopleEnterTime(entity, PersonST);
  SetPeopleExitTime(entity, PersonET);
  SetPeopleSchID(entity, BodyDaySch);
  SetLightType(entity, LightType);
  SetLightOnTime(entity, iLightStartTime);
  SetLightOffTime(entity, iLightEndTime);
  SetLightSchID(entity, LightDaySch);
  // The enumerator goes through WriteInt and is kept as a label: the number 2 is stored as
  // "处理到自定义状态点". The reclaim type below is handled the same way.
  SetFreshAirPointType(entity, ePointType);
  SetFreshAirPointTemp(entity, dFreshAirPointTemp);
  SetFreshAirPointDamp(entity, dFreshAirPointDamp);
  SetFreshAirHeatReclaimType(entity, eHeatReclaimType);
  SetFreshAirHeatReclaimPointTemp(entity, dReclaimPointTemp);
  SetFreshAirHeatReclaimPointDamp(entity, dReclaimPointDamp);
  SetExcludeAirFlow(entity, dExcludeAirFlow);
  SetEntirelyHeatExchangeRatio(entity, dEntirelyHeatExchangeRatio);
  SetObviousHeatExchangeRatio(entity, dObviousHeatExchangeRatio);
  SetDampExchangeRatio(entity, dDampExchangeRatio);
  SetOtherWetLoadUnit(entity, OWetUnit);
  SetDampLoadPs(entity, OWet);
  SetOtherColdLoadUnit(entity, OColdUnit);
  SetCoolLoadPs(entity, OCold);
  SetOtherHeatLoadUnit(entity, OHeatUnit);
  SetHeatLoadPs(entity, OHeat);
  SetInterModiCo(entity, InterModiCo);
  SetLightModiCo(entity, LightModiCo);
  SetOtherModiCo(entity, OtherModiCo);
  // Must stay after SetLoadDataTo, which sets the record's cooling and heating flags from the
  // usage name. Coming last, the room type's own Cooling and Heating are handed over after that
  // choice and not before it.
  CPrRoom::SetIsAC(entity, Cooling != 0);
  CPrRoom::SetIsHeating(entity, Heating != 0);
}

void CPrRoomType::GetDataFrom(const AcDbEntity* entity) {
  CRoomXrecData xrec;
  // When there is no record the four design members keep what this object already held. They are
  // not set to the project defaults, unlike the results of GetSummerTemp and the other static
  // getters.
  if (xrec.GetFrom(entity)) {
    xrec.GetSummerTemp(SummerT);
    xrec.GetWinterTemp(WinterT);
    xrec.GetSummerDamp(SummerFa);
    xrec.GetWinterDamp(WinterFa);
  }
  // The accessors apply their usual rules, so a missing key arrives as its default, and Equip,
  // People and Light arrive as 0 from a space without floor. Passing the object on to another
  // space with SetDataTo stores those numbers there as real values.
  Equip = GetEquipQ(entity);
  EquipWC = GetIsWithCover(entity) ? 1 : 0;
  EquipST = GetEquipStartTime(entity);
  EquipET = GetEquipEndTime(entity);
  EquipDaySch = GetEquipSchID(entity);
  People = GetPeopleNum(entity);
  MassCo = GetMassCo(entity);
  LabLev = GetSportLevel(entity);
  PersonST = GetPeopleEnterTime(entity);
  PersonET = GetPeopleExitTime(entity);
  BodyDaySch = GetPeopleSchID(entity);
  Light = GetLightHeat(entity);
  LightType = GetLightType(entity);
  iLightStartTime = GetLightOnTime(entity);
  iLightEndTime = GetLightOffTime(entity);
  LightDaySch = GetLightSchID(entity);
  FreshAirFlow = GetFreshAirFlow(entity);
  // The cast stays in range because ReadInt can return only 0 to 2 for this kind: a matched
  // label's index, or the default 0. The same holds for the reclaim type.
  ePointType = static_cast<PointType>(GetFreshAirPointType(entity));
  dFreshAirPointTemp = GetFreshAirPointTemp(entity);
  dFreshAirPointDamp = GetFreshAirPointDamp(entity);
  eHeatReclaimType = static_cast<HeatReclaimType>(GetFreshAirHeatReclaimType(entity));
  dReclaimPointTemp = GetFreshAirHeatReclaimPointTemp(entity);
  dReclaimPointDamp = GetFreshAirHeatReclaimPointDamp(entity);
  dExcludeAirFlow = GetExcludeAirFlow(entity);
  dEntirelyHeatExchangeRatio = GetEntirelyHeatExchangeRatio(entity);
  dObviousHeatExchangeRatio = GetObviousHeatExchangeRatio(entity);
  dDampExchangeRatio = GetDampExchangeRatio(entity);
  OWet = GetDampLoadPs(entity);
  OCold = GetCoolLoadPs(entity);
  OHeat = GetHeatLoadPs(entity);
  InterModiCo = GetInterModiCo(entity);
  LightModiCo = GetLightModiCo(entity);
  OtherModiCo = GetOtherModiCo(entity);
  // The flags are held as 0 or 1 here, and SetDataTo turns them back by testing for non-zero.
  Cooling = CPrRoom::GetIsAC(entity) ? 1 : 0;
  Heating = CPrRoom::GetIsHeating(entity) ? 1 : 0;
}

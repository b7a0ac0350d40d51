// CPrRoomTypeStore.cpp - the two stored forms of a room type: its XML elements (working set,
// room-type files) and its archive record (version 6).
//
// One table lists every field with its XML element, its place in the archive and the archive
// version that introduced it; both forms walk it.
#include "records/CPrRoomType.h"

#include "base/CArchive.h"
#include "base/CFileException.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/CMarkup.h"
#include "records/RoomTypeNumber.h"

#include <algorithm>
#include <array>
#include <optional>
#include <variant>

namespace {
using T = tagPrRoomType;
using Member = std::variant<int T::*, double T::*, std::string T::*, T::UnitType T::*, T::PointType T::*,
                            T::HeatReclaimType T::*>;

struct SField {
  const char* xml; // element name
  int archive;     // place in the archive after the version
  int from;        // lowest archive version that holds it
  Member member;
  // The range a real number has when read from a room type file (integers must be whole).
  RoomTypeRange range = RoomTypeRange::kAny;
};

// In XML order. The cold-load unit (OColdUnit) is stored as "OHeatUnit" and the heat-load unit
// (OHeatUnit) as "OColdUnit": the stored files pair them so.
const SField kFields[] = {
    {"IsCustom", 3, 1, &T::IsCustom},
    {"IsCopyFixed", 75, 6, &T::IsCopyFixed},
    {"Name", 1, 1, &T::Name},
    {"CopySourceName", 76, 6, &T::CopySourceName},
    {"BldgType", 2, 1, &T::BldgType},
    {"dTemperature", 4, 1, &T::dTemperature, RoomTypeRange::kTemperature},
    {"eZoneType", 5, 1, &T::eZoneType},
    {"dFurnFraction", 6, 1, &T::dFurnFraction, RoomTypeRange::kFraction},
    {"eFurnType", 7, 1, &T::eFurnType},
    {"dFurnWeight", 8, 1, &T::dFurnWeight, RoomTypeRange::kNotNegative},
    {"dFloorWeight", 9, 1, &T::dFloorWeight, RoomTypeRange::kNotNegative},
    {"SummerT", 10, 1, &T::SummerT, RoomTypeRange::kTemperature},
    {"WinterT", 11, 1, &T::WinterT, RoomTypeRange::kTemperature},
    {"SummerFa", 12, 1, &T::SummerFa, RoomTypeRange::kPercent},
    {"WinterFa", 13, 1, &T::WinterFa, RoomTypeRange::kPercent},
    {"sRestDay", 14, 1, &T::sRestDay},
    {"sACSch", 15, 1, &T::sACSch},
    {"sPersonSch", 16, 1, &T::sPersonSch},
    {"sLightSch", 17, 1, &T::sLightSch},
    {"sEquipSch", 18, 1, &T::sEquipSch},
    {"sWorkHighTSch", 20, 1, &T::sWorkHighTSch},
    {"sWorkLowTSch", 21, 1, &T::sWorkLowTSch},
    {"sRestHighTSch", 22, 1, &T::sRestHighTSch},
    {"sRestLowTSch", 23, 1, &T::sRestLowTSch},
    {"csACSch", 19, 1, &T::csACSch},
    {"csHighTSchName", 24, 1, &T::csHighTSchName},
    {"csLowTSchName", 25, 1, &T::csLowTSchName},
    {"EquipUnit", 26, 1, &T::EquipUnit},
    {"Equip", 27, 1, &T::Equip, RoomTypeRange::kNotNegative},
    {"EquipWC", 28, 1, &T::EquipWC},
    {"EquipST", 29, 1, &T::EquipST},
    {"EquipET", 30, 1, &T::EquipET},
    {"EquipDaySch", 32, 4, &T::EquipDaySch},
    {"csEquipSchName", 31, 1, &T::csEquipSchName},
    {"PersonUnit", 33, 1, &T::PersonUnit},
    {"People", 34, 1, &T::People, RoomTypeRange::kNotNegative},
    {"MassCo", 35, 1, &T::MassCo, RoomTypeRange::kNotNegative},
    {"LabLev", 36, 1, &T::LabLev},
    {"dPerSensHG", 37, 1, &T::dPerSensHG, RoomTypeRange::kNotNegative},
    {"dPerLatHG", 38, 1, &T::dPerLatHG, RoomTypeRange::kNotNegative},
    {"bDoe2UseToltalHG", 39, 2, &T::bDoe2UseToltalHG},
    {"PersonST", 40, 1, &T::PersonST},
    {"PersonET", 41, 1, &T::PersonET},
    {"BodyDaySch", 43, 4, &T::BodyDaySch},
    {"csBodySchName", 42, 1, &T::csBodySchName},
    {"LightUnit", 44, 1, &T::LightUnit},
    {"Light", 45, 1, &T::Light, RoomTypeRange::kNotNegative},
    {"eLightType", 46, 1, &T::eLightType},
    {"LightType", 47, 1, &T::LightType},
    {"iLightStartTime", 48, 1, &T::iLightStartTime},
    {"iLightEndTime", 49, 1, &T::iLightEndTime},
    {"LightDaySch", 51, 4, &T::LightDaySch},
    {"csLightSchName", 50, 1, &T::csLightSchName},
    {"FAFUnit", 52, 1, &T::FAFUnit},
    {"FreshAirFlow", 53, 1, &T::FreshAirFlow, RoomTypeRange::kNotNegative},
    {"ePointType", 54, 1, &T::ePointType},
    {"dFreshAirPointTemp", 55, 1, &T::dFreshAirPointTemp, RoomTypeRange::kTemperature},
    {"dFreshAirPointDamp", 56, 1, &T::dFreshAirPointDamp, RoomTypeRange::kPercent},
    {"eHeatReclaimType", 57, 1, &T::eHeatReclaimType},
    {"dReclaimPointTemp", 58, 1, &T::dReclaimPointTemp, RoomTypeRange::kTemperature},
    {"dReclaimPointDamp", 59, 1, &T::dReclaimPointDamp, RoomTypeRange::kPercent},
    {"dExcludeAirFlow", 60, 1, &T::dExcludeAirFlow, RoomTypeRange::kNotNegative},
    {"dEntirelyHeatExchangeRatio", 61, 1, &T::dEntirelyHeatExchangeRatio, RoomTypeRange::kPercent},
    {"dObviousHeatExchangeRatio", 62, 1, &T::dObviousHeatExchangeRatio, RoomTypeRange::kPercent},
    {"dDampExchangeRatio", 63, 1, &T::dDampExchangeRatio, RoomTypeRange::kPercent},
    {"OWetUnit", 64, 1, &T::OWetUnit},
    {"OWet", 65, 1, &T::OWet},
    {"OHeatUnit", 66, 1, &T::OColdUnit},
    {"OCold", 67, 1, &T::OCold},
    {"OColdUnit", 68, 1, &T::OHeatUnit},
    {"OHeat", 69, 1, &T::OHeat},
    {"InterModiCo", 70, 1, &T::InterModiCo},
    {"LightModiCo", 71, 1, &T::LightModiCo},
    {"OtherModiCo", 72, 1, &T::OtherModiCo},
    {"Cooling", 73, 5, &T::Cooling},
    {"Heating", 74, 5, &T::Heating},
};
constexpr size_t kFieldCount = std::size(kFields);
static_assert(kFieldCount == 76);

// The fields in archive order.
const std::array<const SField*, kFieldCount>& ArchiveOrder() {
  static const std::array<const SField*, kFieldCount> order = [] {
    std::array<const SField*, kFieldCount> o{};
    for (const SField& f : kFields)
      o[static_cast<size_t>(f.archive - 1)] = &f;
    return o;
  }();
  return order;
}

// A value paired with the unit its element leaves implied when the unit element is missing.
struct SImpliedUnit {
  const char* value;
  const char* unit;
  T::UnitType T::*field;
  T::UnitType implied;
};
const SImpliedUnit kImpliedUnits[] = {
    {"Equip", "EquipUnit", &T::EquipUnit, T::UT_PER_AREA},
    {"People", "PersonUnit", &T::PersonUnit, T::UT_PER_PERSON},
    {"Light", "LightUnit", &T::LightUnit, T::UT_PER_AREA},
    {"FreshAirFlow", "FAFUnit", &T::FAFUnit, T::UT_PER_PERSON},
};

std::string FormatOf(const T& rt, const Member& m) {
  return std::visit(
      [&rt](auto p) -> std::string {
        using V = std::remove_cvref_t<decltype(rt.*p)>;
        if constexpr (std::is_same_v<V, std::string>)
          return rt.*p;
        else if constexpr (std::is_same_v<V, double>)
          return StrFormat("%g", rt.*p);
        else
          return StrFormat("%d", static_cast<int>(rt.*p));
      },
      m);
}

// Reads an unchecked value (the working set's own records): a number is read whole, and a text that
// is not one leaves the record's value as it was -- never its leading digits or 0.
void ParseInto(T& rt, const Member& m, const std::string& text) {
  std::visit(
      [&rt, &text](auto p) {
        using V = std::remove_cvref_t<decltype(rt.*p)>;
        if constexpr (std::is_same_v<V, std::string>) {
          rt.*p = text;
        } else if constexpr (std::is_same_v<V, double>) {
          if (const std::optional<double> v = ParseFiniteDouble(text))
            rt.*p = *v;
        } else if (int n = 0; ParseWholeInt(text, n)) {
          rt.*p = static_cast<V>(n);
        }
      },
      m);
}

// Reads a checked value (a room type file): the reason when the text is no number of the field's
// range, else empty with the value stored.
std::string ParseChecked(T& rt, const SField& f, const std::string& text) {
  return std::visit(
      [&rt, &f, &text](auto p) -> std::string {
        using V = std::remove_cvref_t<decltype(rt.*p)>;
        if constexpr (std::is_same_v<V, std::string>) {
          rt.*p = text;
          return {};
        } else {
          const RoomTypeRange range = std::is_same_v<V, double> ? f.range : RoomTypeRange::kInteger;
          double v = 0.0;
          std::string why = CheckRoomTypeNumber(text, range, v);
          if (!why.empty())
            return why;
          if constexpr (std::is_same_v<V, double>)
            rt.*p = v;
          else
            rt.*p = static_cast<V>(static_cast<int>(v));
          return why;
        }
      },
      f.member);
}

bool IsText(const Member& m) { return std::holds_alternative<std::string T::*>(m); }

// The fields a space file may leave empty, by element.
struct SEmptyField {
  const char* xml;
  CPrRoomType::SpaceField field;
};
const SEmptyField kEmptyFields[] = {
    {"WinterT", CPrRoomType::kFieldWinterTemp},
    {"SummerT", CPrRoomType::kFieldSummerTemp},
    {"Light", CPrRoomType::kFieldLight},
    {"Equip", CPrRoomType::kFieldEquip},
};

void StoreField(CArchive& ar, const T& rt, const Member& m) {
  std::visit(
      [&](auto p) {
        using V = std::remove_cvref_t<decltype(rt.*p)>;
        if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, double>)
          ar << rt.*p;
        else
          ar << static_cast<int>(rt.*p);
      },
      m);
}

void LoadField(CArchive& ar, T& rt, const Member& m) {
  std::visit(
      [&](auto p) {
        using V = std::remove_cvref_t<decltype(rt.*p)>;
        if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, double>) {
          ar >> rt.*p;
        } else {
          int v = 0;
          ar >> v;
          rt.*p = static_cast<V>(v);
        }
      },
      m);
}
} // namespace

void CPrRoomType::SaveTo(CMarkup& xml) const {
  for (const SField& f : kFields)
    xml.AddElem(f.xml, FormatOf(*this, f.member));
  if (!m_pImp)
    return;
  xml.AddElem("imp");
  xml.IntoElem();
  if (m_pImp->design.IsNeedSave()) {
    xml.AddElem("design");
    xml.IntoElem();
    m_pImp->design.SaveTo(xml);
    xml.OutOfElem();
  }
  xml.AddElem("schs");
  xml.IntoElem();
  m_pImp->schedule.SaveTo(xml);
  xml.OutOfElem();
  xml.OutOfElem();
}

bool CPrRoomType::LoadFrom(CMarkup& xml, std::string* reason) {
  std::vector<std::string> unitsFound;
  for (const SField& f : kFields) {
    const std::string_view name(f.xml);
    // Without their elements the two flags follow the zone kind.
    if (name == "Cooling")
      Cooling = eZoneType == 0 ? 1 : 0;
    else if (name == "Heating")
      Heating = eZoneType == 0 ? 1 : 0;
    if (!xml.FindElem(f.xml))
      continue;
    const std::string text = xml.GetData();
    if (name == "BldgType") {
      SetBldgType(text); // a custom type takes its preset before the schedules that follow
      continue;
    }
    if (!reason) {
      ParseInto(*this, f.member, text);
    } else if (!IsText(f.member) && Trim(text).empty()) {
      // An empty number is no value: the record keeps its own, and a field the energy runs need
      // is marked empty (shown "－", named by the runs), never read as 0.
      for (const SEmptyField& e : kEmptyFields)
        if (name == e.xml)
          m_emptyFields |= e.field;
      continue;
    } else if (const std::string why = ParseChecked(*this, f, text); !why.empty()) {
      *reason = StrFormat("%s“%s”%s", f.xml, text, why);
      return false;
    } else {
      for (const SEmptyField& e : kEmptyFields)
        if (name == e.xml)
          m_emptyFields &= ~static_cast<unsigned>(e.field);
    }
    for (const SImpliedUnit& u : kImpliedUnits) {
      if (name == u.unit)
        unitsFound.emplace_back(u.unit);
      else if (name == u.value && std::find(unitsFound.begin(), unitsFound.end(), u.unit) == unitsFound.end())
        this->*u.field = u.implied;
    }
  }
  if (!m_pImp || !xml.FindElem("imp"))
    return true;
  xml.IntoElem();
  // A search that fails leaves the position, so "schs" is looked for after "design" or from the
  // start of "imp".
  if (xml.FindElem("design")) {
    xml.IntoElem();
    const bool read = m_pImp->design.LoadFrom(xml, reason);
    xml.OutOfElem();
    if (!read) {
      xml.OutOfElem();
      return false;
    }
  } else {
    m_pImp->design.Reset();
  }
  if (xml.FindElem("schs")) {
    xml.IntoElem();
    m_pImp->schedule.LoadFrom(xml);
    xml.OutOfElem();
  } else {
    m_pImp->schedule.Reset();
  }
  xml.OutOfElem();
  return true;
}

void CPrRoomType::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    const int version = g_iVersion;
    ar << version;
    for (const SField* f : ArchiveOrder())
      if (f->from <= version)
        StoreField(ar, *this, f->member);
    return;
  }
  int version = 0;
  ar >> version;
  if (version < 1 || version > 6)
    throw CFileException(CFileException::none, -1);
  // BldgType is read as a plain text: an archived type keeps its stored schedules.
  for (const SField* f : ArchiveOrder())
    if (f->from <= version)
      LoadField(ar, *this, f->member);
}

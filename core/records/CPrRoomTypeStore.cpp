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
#include "draftkernel/CMarkup.h"

#include <algorithm>
#include <array>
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
};

// In XML order. The cold-load unit (OColdUnit) is stored as "OHeatUnit" and the heat-load unit
// (OHeatUnit) as "OColdUnit": the stored files pair them so.
const SField kFields[] = {
    {"IsCustom", 3, 1, &T::IsCustom},
    {"IsCopyFixed", 75, 6, &T::IsCopyFixed},
    {"Name", 1, 1, &T::Name},
    {"CopySourceName", 76, 6, &T::CopySourceName},
    {"BldgType", 2, 1, &T::BldgType},
    {"dTemperature", 4, 1, &T::dTemperature},
    {"eZoneType", 5, 1, &T::eZoneType},
    {"dFurnFraction", 6, 1, &T::dFurnFraction},
    {"eFurnType", 7, 1, &T::eFurnType},
    {"dFurnWeight", 8, 1, &T::dFurnWeight},
    {"dFloorWeight", 9, 1, &T::dFloorWeight},
    {"SummerT", 10, 1, &T::SummerT},
    {"WinterT", 11, 1, &T::WinterT},
    {"SummerFa", 12, 1, &T::SummerFa},
    {"WinterFa", 13, 1, &T::WinterFa},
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
    {"Equip", 27, 1, &T::Equip},
    {"EquipWC", 28, 1, &T::EquipWC},
    {"EquipST", 29, 1, &T::EquipST},
    {"EquipET", 30, 1, &T::EquipET},
    {"EquipDaySch", 32, 4, &T::EquipDaySch},
    {"csEquipSchName", 31, 1, &T::csEquipSchName},
    {"PersonUnit", 33, 1, &T::PersonUnit},
    {"People", 34, 1, &T::People},
    {"MassCo", 35, 1, &T::MassCo},
    {"LabLev", 36, 1, &T::LabLev},
    {"dPerSensHG", 37, 1, &T::dPerSensHG},
    {"dPerLatHG", 38, 1, &T::dPerLatHG},
    {"bDoe2UseToltalHG", 39, 2, &T::bDoe2UseToltalHG},
    {"PersonST", 40, 1, &T::PersonST},
    {"PersonET", 41, 1, &T::PersonET},
    {"BodyDaySch", 43, 4, &T::BodyDaySch},
    {"csBodySchName", 42, 1, &T::csBodySchName},
    {"LightUnit", 44, 1, &T::LightUnit},
    {"Light", 45, 1, &T::Light},
    {"eLightType", 46, 1, &T::eLightType},
    {"LightType", 47, 1, &T::LightType},
    {"iLightStartTime", 48, 1, &T::iLightStartTime},
    {"iLightEndTime", 49, 1, &T::iLightEndTime},
    {"LightDaySch", 51, 4, &T::LightDaySch},
    {"csLightSchName", 50, 1, &T::csLightSchName},
    {"FAFUnit", 52, 1, &T::FAFUnit},
    {"FreshAirFlow", 53, 1, &T::FreshAirFlow},
    {"ePointType", 54, 1, &T::ePointType},
    {"dFreshAirPointTemp", 55, 1, &T::dFreshAirPointTemp},
    {"dFreshAirPointDamp", 56, 1, &T::dFreshAirPointDamp},
    {"eHeatReclaimType", 57, 1, &T::eHeatReclaimType},
    {"dReclaimPointTemp", 58, 1, &T::dReclaimPointTemp},
    {"dReclaimPointDamp", 59, 1, &T::dReclaimPointDamp},
    {"dExcludeAirFlow", 60, 1, &T::dExcludeAirFlow},
    {"dEntirelyHeatExchangeRatio", 61, 1, &T::dEntirelyHeatExchangeRatio},
    {"dObviousHeatExchangeRatio", 62, 1, &T::dObviousHeatExchangeRatio},
    {"dDampExchangeRatio", 63, 1, &T::dDampExchangeRatio},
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

void ParseInto(T& rt, const Member& m, const std::string& text) {
  std::visit(
      [&rt, &text](auto p) {
        using V = std::remove_cvref_t<decltype(rt.*p)>;
        if constexpr (std::is_same_v<V, std::string>)
          rt.*p = text;
        else if constexpr (std::is_same_v<V, double>)
          rt.*p = AtofC(text);
        else
          rt.*p = static_cast<V>(AtoiC(text));
      },
      m);
}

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

void CPrRoomType::LoadFrom(CMarkup& xml) {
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
    ParseInto(*this, f.member, text);
    for (const SImpliedUnit& u : kImpliedUnits) {
      if (name == u.unit)
        unitsFound.emplace_back(u.unit);
      else if (name == u.value && std::find(unitsFound.begin(), unitsFound.end(), u.unit) == unitsFound.end())
        this->*u.field = u.implied;
    }
  }
  if (!m_pImp || !xml.FindElem("imp"))
    return;
  xml.IntoElem();
  // A search that fails leaves the position, so "schs" is looked for after "design" or from the
  // start of "imp".
  if (xml.FindElem("design")) {
    xml.IntoElem();
    m_pImp->design.LoadFrom(xml);
    xml.OutOfElem();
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

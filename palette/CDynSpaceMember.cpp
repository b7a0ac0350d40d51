// CDynSpaceMember.cpp - the space members and their rules.
#include "palette/CDynSpaceMember.h"

#include "app/CurWorkSet.h"
#include "library/RoomUsageMap.h"
#include "model/CWorkSetAcSystems.h"
#include "model/SEAcSystemList.h"
#include "records/CPrBalcony.h"
#include "records/CPrRoom.h"
#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "records/QelPrBase.h"
#include "records/QelPrRoom.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "draftkernel/TDbBalcony.h"
#include "draftkernel/TDbFloorFrame.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/XStringList.h"

#include "base/StrFormat.h"

#include "cad/AcDbEntity.h"

#include <cstdlib>

namespace {

// Turns a member number into a property object that shows and edits one attribute of a room,
// balcony or floor frame. DynMakeSpaceMember picks a class or a row of kSwitches, and MakeSpace
// builds the object and fills the caller's parts. From then on IsEnabled decides by object id,
// while GetValue and SetValue go from the entity to its record; a null entity reads as an empty
// VARIANT. The choice lists are not cached: they are rebuilt from the current working set on each
// call, so an index has a meaning only while that working set and its lists stay the same.
bool NormalSpace(AcDbObjectId id) { return CPrRoom::IsNormalSpace(id) != 0; }
// ---- Member 65: the room function ----

constexpr const char* kDefaultPrefix = "[默认]";

// The names of choices 1 and up, by the project type of the working set.
std::vector<std::string> RoomFunctionNames(TWorkSet* ws) {
  // Element 0 of the result is choice 1, so callers shift by one. A public project without a room
  // type list gives an empty vector, which leaves just the default choice.
  std::vector<std::string> names;
  if (ws->m_curEnvSetting.GetProjectType() == CCurEnvSetting::PT_PUBLIC) {
    CRoomTypeList* list = CWorkSetRoomTypes::Of(ws);
    if (!list)
      return names;
    CRoomTypeList usable(0);
    list->GetUsableRoomTypes(ws, usable);
    // The names are copied into strings because the filtered list is local and ends with this
    // block.
    for (int i = 0; i < usable.Length(); ++i)
      names.push_back(usable.At(i)->GetName());
    return names;
  }
  XStringList dwelling;
  LoadUsageMap(); // loaded on first use
  GetDwellingRoomTypes(dwelling);
  // With three dwelling types and another project type the result is three empty strings: GetCount
  // gives 4, and choices 1 to 3 have neither a name nor data.
  const bool residential = ws->m_curEnvSetting.GetProjectType() == CCurEnvSetting::PT_RESIDENTIAL;
  // Another project type: as many choices as the dwelling list, without names.
  for (int i = 0; i < dwelling.Length(); ++i)
    names.push_back(residential ? std::string(dwelling[i]) : std::string());
  return names;
}

// Choice 0 is labelled with the default prefix, but its data is the bare type name, so the prefix
// does not get into the room's record. The later choices use one text for both label and data.
class CRoomFunctionMember final : public CDynProperty, public CDynPropCatThermal, public CDynPropValues {
public:
  std::string GetDisplayName() const override { return "房间功能"; }
  std::string GetDescription() const override { return "引用的房间功能"; }
  bool IsEnabled(AcDbObjectId id) const override { return NormalSpace(id); }
  VARTYPE GetValueType() const override { return VT_BSTR; }
  VARIANT GetValue(const AcDbEntity* entity) const override {
    return entity ? VariantText(CPrRoom::GetUsing(entity)) : VARIANT();
  }
  void SetValue(AcDbEntity* entity, const VARIANT& value) override {
    const std::string name = DynTextOfValue(value);
    // An empty text names no function (choice 0 without a working set): the usage is kept.
    if (name.empty())
      return;
    // The name is stored before the type is looked up. A name the list does not hold therefore
    // stays on the room, but no type data is copied with it.
    CPrRoom::SetUsing(entity, name);
    CRoomTypeList* list = CWorkSetRoomTypes::Of(GetCurWorkSet());
    if (const CPrRoomType* type = list ? list->GetRoomType(name.c_str()) : nullptr)
      type->SetDataTo(entity);
  }
  // Without a working set only choice 0 is offered.
  LONG GetCount() const override {
    TWorkSet* ws = GetCurWorkSet();
    // The extra one is the default choice: five names give 6, with valid indexes 0 to 5.
    return ws ? static_cast<LONG>(RoomFunctionNames(ws).size()) + 1 : 1;
  }
  std::string GetValueName(LONG index) const override {
    if (index == 0)
      return kDefaultPrefix + DefaultType();
    return ChoiceName(index);
  }
  VARIANT GetValueData(LONG index) const override {
    return VariantText(index == 0 ? DefaultType() : ChoiceName(index));
  }

private:
  static std::string DefaultType() {
    TWorkSet* ws = GetCurWorkSet();
    // Empty without a working set, which leaves choice 0 labelled with the prefix alone.
    return ws ? ws->GetDefaultSpaceTypeForOpm() : std::string();
  }
  static std::string ChoiceName(LONG index) {
    TWorkSet* ws = GetCurWorkSet();
    // The lower bound must be tested before the cast below, since an index under 1 would wrap to a
    // huge unsigned position.
    if (!ws || index < 1)
      return std::string();
    const std::vector<std::string> names = RoomFunctionNames(ws);
    const size_t i = static_cast<size_t>(index - 1);
    // With three names, index 3 reads position 2, the last one, and index 4 gives an empty text.
    return i < names.size() ? names[i] : std::string();
  }
};

// ---- Member 53: the air-conditioning system ----

class CAcSystemMember final : public CDynProperty, public CDynPropCatThermal, public CDynPropValues {
public:
  std::string GetDisplayName() const override { return "空调系统"; }
  std::string GetDescription() const override { return "房间所属空调系统"; }
  bool IsEnabled(AcDbObjectId id) const override { return NormalSpace(id) && !DynClosedBalconyUse(id); }
  VARTYPE GetValueType() const override { return VT_BSTR; }
  VARIANT GetValue(const AcDbEntity* entity) const override {
    return entity ? VariantText(CPrRoom::GetAcSys(entity)) : VARIANT();
  }
  void SetValue(AcDbEntity* entity, const VARIANT& value) override {
    // The text is passed on without comparing it with the system list, so an empty text or an
    // unlisted name reaches the record setter too.
    CPrRoom::SetAcSys(entity, DynTextOfValue(value));
  }
  LONG GetCount() const override {
    // There is no default entry here: index 0 is the first system, and without a list the count is
    // 0.
    const SEAcSystemList* list = CWorkSetAcSystems::Of(GetCurWorkSet());
    return list ? static_cast<LONG>(list->Length()) : 0;
  }
  std::string GetValueName(LONG index) const override {
    const SEAcSystemList* list = CWorkSetAcSystems::Of(GetCurWorkSet());
    if (!list || index < 0 || index >= list->Length())
      return std::string();
    return (*list)[static_cast<int>(index)].Label;
  }
  // The label doubles as the data, so the record refers to a system by its label and not by its
  // position.
  VARIANT GetValueData(LONG index) const override { return VariantText(GetValueName(index)); }
};

// ---- Member 81: the summer design temperature ----

class CSummerTempMember final : public CDynProperty, public CDynPropCatThermal {
public:
  std::string GetDisplayName() const override { return "夏季设计室温"; }
  std::string GetDescription() const override { return "指定夏季空调设计室温(℃)"; }
  bool IsEnabled(AcDbObjectId id) const override {
    if (!NormalSpace(id))
      return false;
    TWorkSet* ws = GetCurWorkSet();
    // Without a working set the standard cannot be asked and the property stays enabled. With one,
    // the standard's name must contain the quoted text.
    return !ws || ws->GetStdName().find("江苏居建") != std::string::npos;
  }
  VARTYPE GetValueType() const override { return VT_BSTR; }
  VARIANT GetValue(const AcDbEntity* entity) const override {
    // Shown as text with two decimals: 26 becomes "26.00".
    return entity ? VariantText(StrFormatC("%.2f", CPrRoomType::GetSummerTemp(entity))) : VARIANT();
  }
  void SetValue(AcDbEntity* entity, const VARIANT& value) override {
    CPrRoomType::SetSummerTemp(entity, DynNumberOfText(GetDisplayName(), value));
  }
};

// ---- Yes/no switches ----

class CYesNoBase : public CDynProperty, public CDynPropCatThermal, public CDynPropValues {
public:
  VARTYPE GetValueType() const override { return VT_I8; }
  LONG GetCount() const override { return 2; }
  std::string GetValueName(LONG index) const override {
    return index == 0 ? "否" : index == 1 ? "是" : std::string();
  }
  // The index is itself the stored flag, 0 for no and 1 for yes, so the order of the names above
  // must not change.
  VARIANT GetValueData(LONG index) const override { return VariantI4(index); }
};

using Enabled = bool (*)(AcDbObjectId);
using SpaceIntGetter = long (*)(const AcDbEntity*);
using SpaceIntSetter = void (*)(AcDbEntity*, long);

// One row describes a whole switch. The callbacks are plain function pointers, so a lambda used in
// a row cannot capture anything.
struct SSwitch {
  int number;
  const char* name;
  const char* description;
  Enabled enabled;
  SpaceIntGetter get;
  SpaceIntSetter set;
};

// Rows 75 and 77 wrap their accessors in lambdas to convert between int and long; rows 76 and 80
// bind the record functions directly. Those two also ask the standard settings before looking at
// the space, so they can be disabled for an otherwise normal room. A new row needs no new class,
// but its number must not be one the switch in DynMakeSpaceMember already handles, as that is
// tried first.
constexpr SSwitch kSwitches[] = {
    {75, "挑空楼板绝热", "可选：是|否", NormalSpace,
     [](const AcDbEntity* e) -> long { return CPrRoom::GetExtFloorIsInsulate(e); },
     [](AcDbEntity* e, long v) { CPrRoom::SetExtFloorIsInsulate(e, static_cast<int>(v)); }},
    {76, "是否与室外空气连通", "可选：是|否",
     [](AcDbObjectId id) { return CVesStdSetting::g_stdSet.IfShowOpeningGrdTopFlr() && NormalSpace(id); },
     CPrRoom::GetIfOpeningRoomFlag, CPrRoom::SetIfOpeningRoomFlag},
    {77, "输出全年负荷", "DOE2计算，输出全年负荷到.out文件，可选：是|否", NormalSpace,
     [](const AcDbEntity* e) -> long { return CPrRoom::GetHourlyReport(e); },
     [](AcDbEntity* e, long v) { CPrRoom::SetHourlyReport(e, static_cast<int>(v)); }},
    {80, "人工检查开间窗墙比", "可选：是|否",
     [](AcDbObjectId id) { return CVesStdSetting::g_stdSet.HasOtherExtFlag2(2) && NormalSpace(id); },
     CPrRoom::GetIgnoreWinRatioChk, CPrRoom::SetIgnoreWinRatioChk},
};

class CSwitchMember final : public CYesNoBase {
public:
  explicit CSwitchMember(const SSwitch& s) : m_switch(s) {}
  std::string GetDisplayName() const override { return m_switch.name; }
  std::string GetDescription() const override { return m_switch.description; }
  bool IsEnabled(AcDbObjectId id) const override { return m_switch.enabled(id); }
  VARIANT GetValue(const AcDbEntity* entity) const override {
    return entity ? VariantI4(static_cast<LONG>(m_switch.get(entity))) : VARIANT();
  }
  // The integer goes to the setter as converted; it is not limited to 0 and 1 here.
  void SetValue(AcDbEntity* entity, const VARIANT& value) override { m_switch.set(entity, DynIntOfValue(value)); }

private:
  // A reference, not a copy: the row must outlive the member, which holds for the static table.
  const SSwitch& m_switch;
};

// ---- Member 17: the recessed balcony ----

bool EnclosedDraftBalcony(AcDbObjectId id) {
  CDynOpenedEntity ent(id, false);
  // An id that does not open, or opens as something other than a balcony, counts as not enclosed.
  const TDbBalcony* balcony = ent ? TDbBalcony::cast(ent.Get()) : nullptr;
  return balcony && balcony->GetStyle().IsFlagBitSet(TDbBalcony::SBalconyStyle::kEnclosed);
}

// One switch over two stores: a drawn balcony keeps an integer in its CPrBalcony record, a space a
// boolean in its room record. GetValue and SetValue must branch on the same cast, or a value would
// be written to one store and read from the other.
class CRecessedBalconyMember final : public CYesNoBase {
public:
  std::string GetDisplayName() const override { return "凹阳台"; }
  std::string GetDescription() const override { return "是否是凹阳台"; }
  bool IsEnabled(AcDbObjectId id) const override {
    // The standard has the first say; without this flag neither balconies nor spaces offer the
    // switch.
    if (!CVesStdSetting::g_stdSet.HasOtherFlag(2))
      return false;
    // Anything that is not a space is judged by its balcony style alone. A space must pass all
    // three tests below, including the closed-balcony use.
    if (!CPrRoom::IsSpaceObj(id))
      return EnclosedDraftBalcony(id);
    return CPrRoom::IsNotEmptyGround(id) && NormalSpace(id) && DynClosedBalconyUse(id);
  }
  VARIANT GetValue(const AcDbEntity* entity) const override {
    if (!entity)
      return VARIANT();
    if (TDbBalcony::cast(entity)) {
      CPrBalcony rec;
      rec.GetDataFrom(entity);
      // The stored integer is returned as it is, while the room branch below reduces its flag to 1
      // or 0.
      return VariantI4(rec.m_iAOFlag);
    }
    return VariantI4(ReadRecord<QelPrRoom, tagPrRoom>(entity).m_bAOBalcFlag ? 1 : 0);
  }
  void SetValue(AcDbEntity* entity, const VARIANT& value) override {
    if (TDbBalcony::cast(entity)) {
      const LONG flag = DynIntOfValue(value);
      CPrBalcony rec;
      // The record is loaded before the flag is changed so that its other fields are written back
      // with their present values.
      rec.GetDataFrom(entity);
      rec.m_iAOFlag = static_cast<int>(flag);
      rec.SetDataTo(entity);
      return;
    }
    // Converted before the record is touched, so a conversion that throws leaves it as it was.
    const bool flag = DynBoolOfValue(value);
    ChangeRecord<QelPrRoom, tagPrRoom>(entity, [&](tagPrRoom& rec) { rec.m_bAOBalcFlag = flag; });
  }
};

// ---- Members 71 and 72: the bay areas ----

bool BayRule(AcDbObjectId id) {
  // The standards whose window-to-wall ratios are taken per bay: kinds 5 to 8 (JGJ134-2010, JGJ26-2010,
  // JGJ75-2012, JGJ26-2018).
  const int type = CVesStdSetting::g_stdSet.GetParentStd();
  // The range test relies on these standards having consecutive enumerators; a new one placed
  // between them would be taken in as well.
  if (type < CVesStdSetting::PS_JGJ134_2010 || type > CVesStdSetting::PS_JGJ26_2018)
    return false;
  CDynOpenedEntity ent(id, false);
  if (!ent)
    return false;
  // A space qualifies by its kind, 0 only. Any other object must be a floor frame.
  if (const TDbSpace* space = TDbSpace::cast(ent.Get()))
    return space->GetKind() == 0;
  return TDbFloorFrame::cast(ent.Get()) != nullptr;
}

class CBayAreaMember final : public CDynProperty, public CDynPropCatThermal {
public:
  explicit CBayAreaMember(bool southNorth) : m_southNorth(southNorth) {}
  std::string GetDisplayName() const override { return m_southNorth ? "南北开间面积(m2)" : "东西开间面积(m2)"; }
  std::string GetDescription() const override { return GetDisplayName(); }
  bool IsEnabled(AcDbObjectId id) const override { return BayRule(id); }
  VARTYPE GetValueType() const override { return VT_BSTR; }
  VARIANT GetValue(const AcDbEntity* entity) const override {
    if (!entity)
      return VARIANT();
    // Text with three decimals: 12.5 becomes "12.500".
    return VariantText(StrFormatC("%.3f", m_southNorth ? CPrRoom::GetSNSpcArea(entity) : CPrRoom::GetEWSpcArea(entity)));
  }
  void SetValue(AcDbEntity* entity, const VARIANT& value) override {
    const double area = DynNumberOfText(GetDisplayName(), value);
    if (m_southNorth)
      CPrRoom::SetSNSpcArea(entity, area);
    else
      CPrRoom::SetEWSpcArea(entity, area);
  }

private:
  // True for the south-north area (member 71), false for the east-west one (member 72). It selects
  // the caption and both accessors together.
  bool m_southNorth;
};

template <class T, class... A> std::unique_ptr<CDynProperty> MakeSpace(SDynPropParts& parts, A&&... args) {
  // The parts are taken while the static type is still the concrete class; the returned base
  // pointer no longer shows its category and choice interfaces.
  auto p = std::make_unique<T>(std::forward<A>(args)...);
  parts = DynPartsOf(*p);
  return p;
}

} // namespace

// For an unknown number the result is null and the caller's parts keep their earlier content.
std::unique_ptr<CDynProperty> DynMakeSpaceMember(int number, SDynPropParts& parts) {
  switch (number) {
  case 65: return MakeSpace<CRoomFunctionMember>(parts);
  case 53: return MakeSpace<CAcSystemMember>(parts);
  case 81: return MakeSpace<CSummerTempMember>(parts);
  case 17: return MakeSpace<CRecessedBalconyMember>(parts);
  case 71: return MakeSpace<CBayAreaMember>(parts, true);
  case 72: return MakeSpace<CBayAreaMember>(parts, false);
  default: break;
  }
  // The loop must bind by reference, because CSwitchMember keeps a reference to the row; a copied
  // loop variable would be gone once this function returns.
  for (const SSwitch& s : kSwitches)
    if (s.number == number)
      return MakeSpace<CSwitchMember>(parts, s);
  return nullptr;
}

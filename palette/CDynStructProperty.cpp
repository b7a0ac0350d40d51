// CDynStructProperty.cpp - the construction-reference family and its members.
#include "palette/CDynStructProperty.h"

#include "app/CurWorkSet.h"
#include "foundation/EnclosureDftStruct.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "records/CPrBalcony.h"
#include "records/CPrColumn.h"
#include "records/CPrDormer.h"
#include "records/CPrOpening.h"
#include "records/CPrRoof.h"
#include "records/CPrRoom.h"
#include "records/CPrThermoObject.h"
#include "records/CPrWall.h"
#include "records/QelPrBase.h"
#include "records/QelPrRoom.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "draftkernel/TDbBalcony.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbWall.h"

#include "cad/AcDbEntity.h"

#include <cstdlib>

// ---- The family ----

std::string CDynStructProperty::GetGroupName() const {
  // A fixed group wins and the selection is not read. In the table only member 3 has an empty
  // group and goes on to the lookup below.
  if (!m_group.empty())
    return m_group;
  AcDbObjectIdArray ids;
  DynReadSelection(*this, ids);
  std::string name;
  // On failure the name is dropped, whatever the call may have put in it. The empty text then
  // stops the library lookups in StructAt and GetCount.
  if (!CPrThermoObject::GetStructGroupName(ids, name))
    return std::string();
  return name;
}

namespace {

TStructLib* CurStructLib() {
  // The pointer leads into the working set, which owns the library. It is fetched anew for each
  // query and must not be kept when the current set may change.
  TWorkSet* ws = GetCurWorkSet();
  return ws ? &ws->m_structLib : nullptr;
}

// The construction at a 0-based position of the group; null without one.
TMatStruct* StructAt(long position, const std::string& group) {
  TStructLib* lib = CurStructLib();
  // Negative positions are stopped here, so callers can pass index - 1 without checking first. The
  // upper end is left to IndexStruct.
  if (!lib || group.empty() || position < 0)
    return nullptr;
  if (!lib->GetStructGroup(group))
    return nullptr;
  return lib->IndexStruct(position, group.c_str());
}

} // namespace

std::string CDynStructProperty::GetDefaultText() const {
  std::string text = "[默认]";
  // The default choice names the construction at position 0, so reordering the group changes this
  // label without any record changing.
  if (TMatStruct* first = StructAt(0, GetGroupName()))
    text += first->GetName();
  return text;
}

LONG CDynStructProperty::GetCount() const {
  // Read once into a local, because for a member without its own group each call reads the
  // selection again.
  const std::string group = GetGroupName();
  TStructLib* lib = CurStructLib();
  if (group.empty() || !lib)
    return 0;
  TItemGroup* g = lib->GetStructGroup(group);
  if (!g)
    return 0;
  // One more than the constructions, for the default choice: four leaves give 5, with indexes 0 to
  // 4.
  return static_cast<LONG>(g->GetLeafNum()) + 1;
}

std::string CDynStructProperty::GetValueName(LONG index) const {
  // A virtual call, through which members 56 to 58 replace the default label with an empty one.
  if (index == 0)
    return GetDefaultText();
  // Choice 1 is position 0 of the group. An index outside the group finds no construction and
  // gives an empty name.
  TMatStruct* st = StructAt(index - 1, GetGroupName());
  return st ? st->GetName() : std::string();
}

VARIANT CDynStructProperty::GetValueData(LONG index) const {
  // The default choice carries -1, which the records use for having no construction of their own.
  if (index < 1)
    return VariantI4(-1);
  TMatStruct* st = StructAt(index - 1, GetGroupName());
  if (!st)
    return VariantI4(-1);
  // The data is the construction's own number, not its place in the list, so the stored value does
  // not depend on the order. A number that cannot be read gives -1, the same data as the default
  // choice.
  const std::optional<long> id = st->ReadId();
  return VariantI4(id ? static_cast<LONG>(*id) : -1);
}

VARIANT CDynStructProperty::GetValue(const AcDbEntity* entity) const {
  return VariantI4(static_cast<LONG>(GetStructId(entity)));
}

void CDynStructProperty::SetValue(AcDbEntity* entity, const VARIANT& value) {
  LONG number = 0;
  // A 32-bit integer is taken directly. Other types are converted into a temporary, as the
  // caller's value is const; the text "12", for instance, becomes 12.
  if (value.vt == VT_I4) {
    number = value.lVal;
  } else {
    CComVariant converted;
    const HRESULT hr = VariantChangeType(&converted, &value, 0, VT_I4);
    if (FAILED(hr))
      throw CDynPropError{hr};
    number = converted.lVal;
  }
  // The number is not compared with the group's constructions, so 0, negative numbers and numbers
  // of other groups reach the member's setter as well.
  SetStructId(entity, number);
}

// ---- The members ----

namespace {

// ---- Predicates of the catalogue ----

bool OrdinaryGroundSpace(AcDbObjectId id) { return CPrRoom::IsNotEmptyGround(id) && CPrRoom::IsNormalSpace(id); }

bool ThermalBridgeMode() { return DynThermalBridgeMode(); }

// The small threshold treats a distance of practically zero as no perimeter zone. Member 7 is then
// disabled, and member 8 drops the "non-perimeter" part of its caption.
bool PerimeterZone() { return CVesStdSetting::g_stdSet.GetPerimeterDist() > 0.00001; }

bool ClosedDraftBalcony(AcDbObjectId id) {
  CDynOpenedEntity ent(id, false);
  const TDbBalcony* balcony = ent ? TDbBalcony::cast(ent.Get()) : nullptr;
  // False also for an id that does not open or is not a balcony, so members 64, 84 and 85 stay
  // disabled there.
  return balcony && balcony->GetStyle().IsFlagBitSet(TDbBalcony::SBalconyStyle::kEnclosed);
}

bool FireBarrierRule(AcDbObjectId id) {
  {
    // The inner block ends the life of the opened entity before the working set is asked.
    CDynOpenedEntity ent(id, false);
    const TDbWall* wall = ent ? TDbWall::cast(ent.Get()) : nullptr;
    // Only a wall of another catalogue is turned away. Columns and other objects pass on to the
    // setting below, which is why the wall, column, girder and slab members can share this rule.
    if (wall && wall->GetCatalog() != TDbWall::kExterior)
      return false;
  }
  TWorkSet* ws = GetCurWorkSet();
  // Without a working set the fire-barrier members are disabled.
  return ws && ws->IsCalAntiFire();
}

// ---- Record values read and written whole ----

template <class Rec, class Field> long ReadWhole(const AcDbEntity* e, Field field) {
  // The field is a pointer to member, so one template serves each number of CPrColumn and
  // CPrBalcony that the table names.
  Rec rec;
  rec.GetDataFrom(e);
  return rec.*field;
}

// The whole record is read, one field replaced and the whole written back. Without the read the
// other fields would be overwritten with those of a fresh record.
template <class Rec, class Field> void WriteWhole(AcDbEntity* e, Field field, long number) {
  Rec rec;
  rec.GetDataFrom(e);
  rec.*field = number;
  rec.SetDataTo(e);
}

// The room record from the store in force (the per-key one or the room object).
long ReadRoom(const AcDbEntity* e, long tagPrRoom::*field) { return ReadRecord<QelPrRoom, tagPrRoom>(e).*field; }

void WriteRoom(AcDbEntity* e, long tagPrRoom::*field, long number) {
  ChangeRecord<QelPrRoom, tagPrRoom>(e, [&](tagPrRoom& rec) { rec.*field = number; });
}

using StructGetter = long (*)(const AcDbEntity*);
using StructSetter = void (*)(AcDbEntity*, long);
using Enabled = bool (*)(AcDbObjectId);

// One row per member. An empty group means the group is derived from the selection, and the
// accessors are plain function pointers, so lambdas in a row cannot capture.
struct SMember {
  int number;
  const char* name;
  const char* description;
  const char* group;
  bool fireBarrier; // category "防火分仓带", else "热工"
  Enabled enabled;  // null: see the class
  StructGetter get;
  StructSetter set;
};

// These six adapters give the dormer functions the signature of the table: the setters narrow the
// number to int, the getters return it as long.
long DormerRoof(const AcDbEntity* e) { return CPrDormer::GetRoofStructId(e); }
void SetDormerRoof(AcDbEntity* e, long n) { CPrDormer::SetRoofStructId(e, static_cast<int>(n)); }
long DormerWall(const AcDbEntity* e) { return CPrDormer::GetWallStructId(e); }
void SetDormerWall(AcDbEntity* e, long n) { CPrDormer::SetWallStructId(e, static_cast<int>(n)); }
long DormerWin(const AcDbEntity* e) { return CPrDormer::GetWinStructId(e); }
void SetDormerWin(AcDbEntity* e, long n) { CPrDormer::SetWinStructId(e, static_cast<int>(n)); }

// Girder: the record's number, and on a wall the girder switch and sizes.
void SetGirder(AcDbEntity* e, long n) {
  // The number is stored first and for any entity; what follows only brings a wall's drawn girder
  // into line with it.
  CPrWall::SetGirderStructID1(e, n);
  TDbWall* wall = TDbWall::cast(e);
  if (!wall)
    return;
  // 0 and -1 alike switch the girder off. Its height and widths are left alone, so they are there
  // when it is switched on again.
  if (n <= 0) {
    if (wall->assertWriteEnabled())
      wall->SetGirder(false);
    return;
  }
  // Without write access the sizes and the switch stay as they are, though the number has already
  // been stored.
  if (!wall->assertWriteEnabled())
    return;
  double height = wall->GetGirderHeight();
  // The height in the record is used only when the wall has no girder and no height of its own.
  // With a wall height of 0 and 400 in the record the girder gets 400; a girder that is already on
  // keeps its height.
  if (!wall->HasGirder() && height < 0.0001)
    height = CPrWall::GetGirderHeight1(e);
  wall->SetGirderHeight(height);
  // Side 0 is left and side 1 right. Only a missing width is filled in, 50 beyond the wall's own
  // width on that side: a left width of 120 gives 170.
  for (int side = 0; side < 2; ++side)
    if (wall->GetGirderWidth(side) < 0.0001)
      wall->SetGirderWidth(side, (side == 0 ? wall->GetLeftWidth() : wall->GetRightWidth()) + 50.0);
  // The wall now shows the girder the construction describes.
  wall->SetGirder(true);
}

// Lintel: on an opening only while its own lintel switch is on.
long GetLintel(const AcDbEntity* e) {
  // Take a stored number of 12. An object that is not an opening shows 12, an opening with its
  // lintel on shows 12, and one with the lintel off shows -1 although the record still holds 12.
  const long n = CPrOpening::GetLintelStructID(e);
  const TDbOpening* opening = TDbOpening::cast(e);
  if (!opening)
    return n;
  if (!opening->HasLintel())
    return -1;
  // A lintel that is on without a number of its own shows the default construction for the quoted
  // name. It is only shown: the getter writes nothing back.
  return n > 0 ? n : GetEnclosureDftStructId("热桥梁");
}

void SetLintel(AcDbEntity* e, long n) {
  // The number is stored before the opening's switch is set, and stays stored if write access is
  // refused below.
  CPrOpening::SetLinteStructID(e, n);
  TDbOpening* opening = TDbOpening::cast(e);
  // The switch follows the sign of the number. Height and extension are passed back unchanged
  // because the call sets all three together.
  if (opening && opening->assertWriteEnabled())
    opening->SetLintel(n > 0, opening->GetLintelHeight(), opening->GetLintelExtension());
}

// The table drives the construction members: number, captions, group, category, rule and
// accessors. Its rows must stay in static storage, since each member built keeps a reference to
// its row. The first row with a matching number is used, so a repeated number would hide the later
// row. Member 13 is never enabled by its rule, and a null rule is resolved in
// TStructMember::IsEnabled.
const SMember kMembers[] = {
    {3, "构造", "引用的构造", "", false, nullptr, CPrThermoObject::GetStructID, CPrThermoObject::SetStructID},
    {4, "楼板构造", "引用的楼板构造，非挑空楼板", "楼板", false,
     [](AcDbObjectId id) { return OrdinaryGroundSpace(id) && !CPrRoom::IsClosedBalc(id); }, CPrRoom::GetFloorStructID,
     CPrRoom::SetFloorStructID},
    {5, "与非控温楼板构造", "引用的控温与非控温空间楼板构造，非挑空楼板", "控温与非控温空间楼板", false,
     [](AcDbObjectId id) { return OrdinaryGroundSpace(id) && !DynClosedBalconyUse(id); }, CPrRoom::GetUnHtFloorStructID,
     CPrRoom::SetUnHtFloorStructID},
    {6, "挑空楼板构造", "引用的挑空楼板构造", "挑空楼板", false,
     [](AcDbObjectId id) { return OrdinaryGroundSpace(id) && !DynClosedBalconyUse(id); }, CPrRoom::GetExFloorStructID,
     CPrRoom::SetExFloorStructID},
    {7, "周边地面构造", "引用的周边地面构造", "周边地面", false,
     [](AcDbObjectId id) { return OrdinaryGroundSpace(id) && !DynClosedBalconyUse(id) && PerimeterZone(); },
     CPrRoom::GetExGroundStructID, CPrRoom::SetExGroundStructID},
    {8, "非周边地面构造", "引用的非周边地面构造", "非周边地面", false,
     [](AcDbObjectId id) { return OrdinaryGroundSpace(id) && !DynClosedBalconyUse(id); }, CPrRoom::GetInsideGroundStructID,
     CPrRoom::SetInsideGroundStructID},
    // The room's roof construction: built, registered on no class.
    {9, "屋顶构造", "引用的屋顶构造", "屋顶", false, nullptr, CPrRoom::GetRoofStructID, CPrRoom::SetRoofStructID},
    {10, "屋顶构造", "引用的屋顶构造", "屋顶", false, [](AcDbObjectId) { return true; }, DormerRoof, SetDormerRoof},
    {11, "外墙构造", "引用的外墙构造", "外墙", false, [](AcDbObjectId) { return true; }, DormerWall, SetDormerWall},
    {12, "外窗构造", "引用的外窗构造", "外窗", false, [](AcDbObjectId) { return true; }, DormerWin, SetDormerWin},
    {13, "周边构造", "周边屋顶引用的构造", "周边屋顶", false, [](AcDbObjectId) { return false; },
     CPrRoof::GetSideRoofStructID, CPrRoof::SetSideRoofStructID},
    {14, "与室外连通的地下室顶板构造", "与室外连通的地下室顶板构造，非挑空楼板", "与室外连通的地下室顶板", false,
     [](AcDbObjectId id) {
       // The standard's setting is tested first, so the space is not examined when the standard
       // does not show this member.
       return CVesStdSetting::g_stdSet.IfShowOpeningGrdTopFlr() && OrdinaryGroundSpace(id) && !DynClosedBalconyUse(id);
     },
     CPrRoom::GetOpeningGrdTopFlrStructID, CPrRoom::SetOpeningGrdTopFlrStructID},
    {56, "梁构造", "指定梁的构造号，没有梁则为空", "热桥梁", false,
     [](AcDbObjectId id) { return !DynRqOrBridgeMethod() && CPrThermoObject::IsWall(id) != 0; },
     CPrWall::GetGirderStructID1, SetGirder},
    {57, "板构造", "指定板的构造号，没有板则为空", "热桥板", false,
     [](AcDbObjectId id) { return !DynRqOrBridgeMethod() && CPrThermoObject::IsWall(id) != 0; },
     CPrWall::GetGirderStructID2, CPrWall::SetGirderStructID2},
    {58, "过梁构造", "指定过梁的构造号，没有过梁则为空", "热桥梁", false,
     [](AcDbObjectId id) { return !DynRqOrBridgeMethod() && CPrThermoObject::IsEnclosure(id) != 0; }, GetLintel,
     SetLintel},
    {59, "墙构造", "指定外墙防火分仓带的构造号，没有防火分仓则为空", "外墙分仓带", true, FireBarrierRule,
     CPrWall::GetAntiFireStructID, CPrWall::SetAntiFireStructID},
    {60, "柱构造", "指定柱防火分仓带的构造号，没有防火分仓则为空", "梁柱分仓带", true, FireBarrierRule,
     [](const AcDbEntity* e) { return ReadWhole<CPrColumn>(e, &CPrColumn::m_lAntiFireStructID); },
     [](AcDbEntity* e, long n) { WriteWhole<CPrColumn>(e, &CPrColumn::m_lAntiFireStructID, n); }},
    {61, "梁构造", "指定梁防火分仓带的构造号，没有防火分仓则为空", "梁柱分仓带", true, FireBarrierRule,
     CPrWall::GetGirderAntiFireStructID1, CPrWall::SetGirderAntiFireStructID1},
    {62, "板构造", "指定板的防火分仓带构造号，没有防火分仓则为空", "梁柱分仓带", true, FireBarrierRule,
     CPrWall::GetGirderAntiFireStructID2, CPrWall::SetGirderAntiFireStructID2},
    {63, "栏板构造", "栏板构造", "栏板", false, [](AcDbObjectId) { return DynStdBalconySwitch(); },
     [](const AcDbEntity* e) { return ReadWhole<CPrBalcony>(e, &CPrBalcony::m_lStructID); },
     [](AcDbEntity* e, long n) { WriteWhole<CPrBalcony>(e, &CPrBalcony::m_lStructID, n); }},
    {64, "窗构造", "阳台窗构造", "阳台外窗", false,
     [](AcDbObjectId id) { return DynStdBalconySwitch() && ClosedDraftBalcony(id); },
     [](const AcDbEntity* e) { return ReadWhole<CPrBalcony>(e, &CPrBalcony::m_lWinStructID); },
     [](AcDbEntity* e, long n) { WriteWhole<CPrBalcony>(e, &CPrBalcony::m_lWinStructID, n); }},
    {83, "阳台楼板构造", "阳台楼板构造", "中间层阳台底板", false,
     [](AcDbObjectId id) {
       bool space = false;
       {
         // The entity is opened only to learn its type, and the block ends its life before the id
         // is used again below.
         CDynOpenedEntity ent(id, false);
         space = ent && TDbSpace::cast(ent.Get()) != nullptr;
       }
       // A space must be a closed balcony. Anything else is enabled, which includes an id that
       // could not be opened, since the flag then stays false.
       return space ? CPrRoom::IsClosedBalc(id) != 0 : true;
     },
     [](const AcDbEntity* e) { return ReadWhole<CPrBalcony>(e, &CPrBalcony::m_lFloorStructID); },
     [](AcDbEntity* e, long n) { WriteWhole<CPrBalcony>(e, &CPrBalcony::m_lFloorStructID, n); }},
    {84, "接触室外顶板构造", "接触室外顶板构造", "接触室外顶板", false,
     [](AcDbObjectId id) { return DynStdBalconySwitch() && ClosedDraftBalcony(id); },
     [](const AcDbEntity* e) { return ReadWhole<CPrBalcony>(e, &CPrBalcony::m_lTopTopRoofStructID); },
     [](AcDbEntity* e, long n) { WriteWhole<CPrBalcony>(e, &CPrBalcony::m_lTopTopRoofStructID, n); }},
    {85, "接触室外底板构造", "接触室外底板构造", "接触室外底板", false,
     [](AcDbObjectId id) { return DynStdBalconySwitch() && ClosedDraftBalcony(id); },
     [](const AcDbEntity* e) { return ReadWhole<CPrBalcony>(e, &CPrBalcony::m_lOneBottomFloorStructID); },
     [](AcDbEntity* e, long n) { WriteWhole<CPrBalcony>(e, &CPrBalcony::m_lOneBottomFloorStructID, n); }},
    {86, "接触室外顶板构造", "接触室外顶板构造", "接触室外顶板", false,
     [](AcDbObjectId id) { return OrdinaryGroundSpace(id) && DynStdBalconySwitch() && DynClosedBalconyUse(id); },
     [](const AcDbEntity* e) { return ReadRoom(e, &tagPrRoom::m_lTopTopRoofStructID); },
     [](AcDbEntity* e, long n) { WriteRoom(e, &tagPrRoom::m_lTopTopRoofStructID, n); }},
    {87, "接触室外底板构造", "接触室外底板构造", "接触室外底板", false,
     [](AcDbObjectId id) { return OrdinaryGroundSpace(id) && DynStdBalconySwitch() && DynClosedBalconyUse(id); },
     [](const AcDbEntity* e) { return ReadRoom(e, &tagPrRoom::m_lOneFloorBottomStructID); },
     [](AcDbEntity* e, long n) { WriteRoom(e, &tagPrRoom::m_lOneFloorBottomStructID, n); }},
};

// Member 3 is enabled on enclosures; in thermal-bridge mode not for the bridge groups.
bool Member3Enabled(const CDynStructProperty& self, AcDbObjectId id) {
  // The group is looked up only in thermal-bridge mode. As member 3 has no group of its own, the
  // answer depends on the whole selection and not just on the object asked about.
  if (ThermalBridgeMode()) {
    const std::string g = self.GetGroupName();
    if (g == "梁柱" || g == "热桥梁" || g == "热桥板")
      return false;
  }
  return CPrThermoObject::IsEnclosure(id) != 0;
}

// The category is a base class and so fixed at compile time, while everything else comes from the
// table row. That is why one template with two instantiations covers the catalogue.
template <class Cat> class TStructMember final : public CDynStructProperty, public Cat {
public:
  TStructMember(const SMember& m, std::string group) : CDynStructProperty(std::move(group)), m_member(m) {}

  std::string GetDisplayName() const override {
    // Only the caption changes with the perimeter setting. The member reads and writes the same
    // number either way, so a stored construction survives a change of the setting.
    if (m_member.number == 8)
      return PerimeterZone() ? "非周边地面构造" : "地面构造";
    return m_member.name;
  }
  std::string GetDescription() const override { return m_member.description; }
  bool IsEnabled(AcDbObjectId id) const override {
    // Member 3 needs the member object to ask for its group, which a rule taking only an id cannot
    // do.
    if (m_member.number == 3)
      return Member3Enabled(*this, id);
    // Of the other rows only number 9 has no rule, and it counts as enabled.
    return m_member.enabled ? m_member.enabled(id) : true;
  }
  std::string GetDefaultText() const override {
    // For girder, slab and lintel an empty value means the part is absent, so choice 0 must not
    // name the group's first construction as a default.
    if (m_member.number >= 56 && m_member.number <= 58)
      return std::string();
    return CDynStructProperty::GetDefaultText();
  }
  long GetStructId(const AcDbEntity* entity) const override { return m_member.get(entity); }
  void SetStructId(AcDbEntity* entity, long number) override { m_member.set(entity, number); }

private:
  // Refers to the row in kMembers, which lives as long as the program.
  const SMember& m_member;
};

} // namespace

std::unique_ptr<CDynStructProperty> DynMakeStructMember(int number, bool antiFireBarRoof) {
  for (const SMember& m : kMembers) {
    if (m.number != number)
      continue;
    // A copy, because member 13 may replace it while the table stays constant.
    std::string group = m.group;
    // Only the list of choices changes with this flag; member 13 keeps the same accessors. For
    // other numbers the flag has no effect.
    if (number == 13 && antiFireBarRoof)
      group = "屋顶防火隔离带";
    // The run-time flag is turned into a type here, as the category cannot be changed once the
    // object exists.
    if (m.fireBarrier)
      return std::make_unique<TStructMember<CDynPropCatFireBarrier>>(m, group);
    return std::make_unique<TStructMember<CDynPropCatThermal>>(m, group);
  }
  return nullptr;
}

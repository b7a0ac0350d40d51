// CDynBridgeMember.cpp - the bridge-type members, their library access and enabled rules.
#include "palette/CDynBridgeMember.h"

#include "foundation/SVeskUtil.h"
#include "library/CNewLinearThermalLib.h"
#include "records/CPrColumn.h"
#include "records/CPrOpening.h"
#include "records/CPrThermoObject.h"
#include "records/CPrWall.h"
#include "settings/CVesStdSetting.h"

#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbWall.h"

#include "cad/AcDbEntity.h"

// Classifies column junctions and builds the thermal-bridge properties from one constant table.
// DynMakeBridgeMember looks a number up in kBridges and gives the matching row to a CBridgeMember,
// which takes its name, record accessors, library group and enabled test from that row. Values
// pass through the row's get and set, while the choices come from GroupNames, which reloads the
// library on every call. The enabled tests end in BridgeMode; the column rows first check the
// standard's switch and DynColumnClass.
int DynColumnClass(AcDbObjectId id) {
  std::vector<AcDbObjectId> walls;
  {
    // The wall ids are copied out so that the column's opened entity ends with this scope, before
    // the walls are opened below.
    CDynOpenedEntity ent(id, false);
    const TDbColumn* column = ent ? TDbColumn::cast(ent.Get()) : nullptr;
    if (!column)
      return 0;
    walls = column->GetWallIds();
  }
  const size_t n = walls.size();
  if (n <= 1)
    return 0;
  bool exterior = false;
  bool interior = false;
  for (AcDbObjectId wallId : walls) {
    CDynOpenedEntity ent(wallId, false);
    // A wall that does not open or is of another class sets neither flag.
    if (const TDbWall* wall = ent ? TDbWall::cast(ent.Get()) : nullptr) {
      if (wall->GetCatalog() == TDbWall::kExterior)
        exterior = true;
      else
        interior = true;
    }
    // With both flags set, further walls cannot change the answer.
    if (exterior && interior)
      break;
  }
  if (n == 2 && exterior && !interior)
    return 2;
  // Mixed walls need at least three ids: one exterior and two interior walls give 3, while one of
  // each gives 0, as do three exterior ones.
  if (n > 2 && exterior && interior)
    return 3;
  return 0;
}

namespace {

// The library's error mode set to quiet for one access and put back however the access ends.
class CQuietLibrary {
public:
  // The mode found is saved rather than assumed, so nested guards unwind correctly.
  CQuietLibrary() : m_saved(g_iNewLTLibErrMode) { g_iNewLTLibErrMode = 1; }
  ~CQuietLibrary() { g_iNewLTLibErrMode = m_saved; }
  CQuietLibrary(const CQuietLibrary&) = delete;
  CQuietLibrary& operator=(const CQuietLibrary&) = delete;

private:
  int m_saved;
};

// The names of the group's entries after a fresh reload; `found` false when the library lacks it.
std::vector<std::string> GroupNames(int type, bool& found) {
  // Declared before the reload so that reload and lookup both run in quiet mode.
  CQuietLibrary quiet;
  CNewLinearThermalLib& lib = CNewLinearThermalLib::g_NewLTLib;
  lib.ReLoad();
  std::vector<std::string> names;
  // Looked up after ReLoad, so the pointer is not one obtained from the earlier contents.
  const CNewLinearThermalGroup* group = lib.FindGroup(type);
  // A missing group and an empty one both return no names; GetValueName needs this flag to tell
  // them apart.
  found = group != nullptr;
  if (group) {
    const auto& items = group->GetItems();
    for (int i = 0; i < items.Length(); ++i)
      names.push_back(items[i].GetIndexName());
  }
  return names;
}

bool BridgeMode(AcDbObjectId id) { return DynThermalBridgeMode() && CPrThermoObject::IsEnclosure(id) != 0; }

// Refuses only walls whose catalog is not exterior. An object that does not open or is no wall
// goes on to BridgeMode, which decides by id.
bool WallRule(AcDbObjectId id) {
  {
    CDynOpenedEntity ent(id, false);
    const TDbWall* wall = ent ? TDbWall::cast(ent.Get()) : nullptr;
    if (wall && wall->GetCatalog() != TDbWall::kExterior)
      return false;
  }
  return BridgeMode(id);
}

// The opening kind of a window (SVeskUtil::GetOpeningKind).
constexpr int kWindowKind = 2;

// Unlike WallRule, an object that does not open is refused here.
bool WindowBottomRule(AcDbObjectId id) {
  {
    CDynOpenedEntity ent(id, false);
    if (!ent || SVeskUtil::GetOpeningKind(ent.Get()) != kWindowKind)
      return false;
  }
  return BridgeMode(id);
}

// The standard's switch for the column junctions.
bool StdColumnJunctions() { return CVesStdSetting::g_stdSet.HasInnerFlag(16); }

using Getter = std::string (*)(const AcDbEntity*);
using Setter = void (*)(AcDbEntity*, const std::string&);
using Enabled = bool (*)(AcDbObjectId);

struct SBridge {
  int number;
  const char* name;
  // Key for FindGroup, independent of the row order: member 91 uses group 5, member 94 group 3.
  int groupType;
  Getter get;
  Setter set;
  Enabled enabled;
};

// Constant-initialised: the module's holder reads it while the module's statics are made.
constexpr SBridge kBridges[] = {
    {88, "屋顶热桥", 0, CPrWall::GetLTRoof, CPrWall::SetLTRoof, WallRule},
    {89, "梁板热桥", 1, CPrWall::GetLTFloor, CPrWall::SetLTFloor, WallRule},
    {90, "挑空楼板热桥", 2, CPrWall::GetLTOuterFloor, CPrWall::SetLTOuterFloor, WallRule},
    {91, "左右口热桥", 5, CPrOpening::GetLTSideType,
     [](AcDbEntity* e, const std::string& t) { CPrOpening::SetLTSideType(e, t.c_str()); }, BridgeMode},
    {92, "上口热桥", 6, CPrOpening::GetLTUpType,
     [](AcDbEntity* e, const std::string& t) { CPrOpening::SetLTUpType(e, t.c_str()); }, BridgeMode},
    {93, "下口热桥", 7, CPrOpening::GetLTDownType,
     [](AcDbEntity* e, const std::string& t) { CPrOpening::SetLTDownType(e, t.c_str()); }, WindowBottomRule},
    {94, "墙角热桥", 3, CPrColumn::GetLTCornerType, CPrColumn::SetLTCornerType,
     [](AcDbObjectId id) { return StdColumnJunctions() && DynColumnClass(id) == 2 && BridgeMode(id); }},
    {95, "内墙热桥", 4, CPrColumn::GetLTTeeType, CPrColumn::SetLTTeeType,
     [](AcDbObjectId id) { return StdColumnJunctions() && DynColumnClass(id) == 3 && BridgeMode(id); }},
};

// The list shown is the group's names shifted by one, with entry 0 standing for the default.
class CBridgeMember final : public CDynBridgeProperty, public CDynPropCatThermal, public CDynPropValues {
public:
  explicit CBridgeMember(const SBridge& b) : m_bridge(b) {}

  std::string GetDisplayName() const override { return m_bridge.name; }
  std::string GetDescription() const override { return m_bridge.name; }
  bool IsEnabled(AcDbObjectId id) const override { return m_bridge.enabled(id); }
  VARTYPE GetValueType() const override { return VT_BSTR; }
  VARIANT GetValue(const AcDbEntity* entity) const override {
    if (!entity)
      return VARIANT();
    return VariantText(m_bridge.get(entity));
  }
  void SetValue(AcDbEntity* entity, const VARIANT& value) override {
    const std::string text = DynTextOfValue(value);
    m_bridge.set(entity, text);
  }

  std::string GetDefaultText() const override {
    bool found = false;
    const std::vector<std::string> names = GroupNames(m_bridge.groupType, found);
    // A first entry "A" gives "[默认]A"; without names the text is empty.
    return names.empty() ? std::string() : "[默认]" + names.front();
  }
  LONG GetCount() const override {
    bool found = false;
    // The extra one is the default entry, so a missing or empty group still counts 1.
    return static_cast<LONG>(GroupNames(m_bridge.groupType, found).size()) + 1;
  }
  std::string GetValueName(LONG index) const override {
    bool found = false;
    const std::vector<std::string> names = GroupNames(m_bridge.groupType, found);
    if (!found)
      return std::string();
    if (index <= 0)
      return GetDefaultText();
    // Index 1 is names[0]; with three names, index 3 is the last and 4 gives an empty text.
    const size_t i = static_cast<size_t>(index - 1);
    return i < names.size() ? names[i] : std::string();
  }
  VARIANT GetValueData(LONG index) const override {
    // Entry 0 carries empty text as its data, so the "[默认]" label is for display and is not what
    // the entry supplies for storing.
    return VariantText(index >= 1 ? GetValueName(index) : std::string());
  }

private:
  // Refers to a row of kBridges, which has static storage and so outlives the member.
  const SBridge& m_bridge;
};

} // namespace

std::unique_ptr<CDynProperty> DynMakeBridgeMember(int number, SDynPropParts& parts) {
  for (const SBridge& b : kBridges) {
    if (b.number != number)
      continue;
    auto p = std::make_unique<CBridgeMember>(b);
    // The parts point into the heap object, so they stay valid when the unique_ptr is moved to the
    // caller.
    parts = DynPartsOf(*p);
    return p;
  }
  return nullptr;
}

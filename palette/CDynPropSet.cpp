// CDynPropSet.cpp - the registry, the holder of the 95 property objects and the registration table.
#include "palette/CDynPropSet.h"

#include "palette/CDynAttributeMember.h"
#include "palette/CDynBridgeMember.h"
#include "palette/CDynPropAdapter.h"
#include "palette/CDynShadingMember.h"
#include "palette/CDynSpaceMember.h"
#include "palette/CDynStructProperty.h"
#include "palette/CDynThermoProperty.h"

#include "app/CurWorkSet.h"
#include "settings/TWorkSet.h"

#include "draftkernel/QelExtrudeRoof.h"
#include "draftkernel/QelLouver.h"
#include "draftkernel/TDbBalcony.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbCurtainWall.h"
#include "draftkernel/TDbDormer.h"
#include "draftkernel/TDbFloorFrame.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbSlab.h"
#include "draftkernel/TDbSlopeRoof.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbStdRoof.h"
#include "draftkernel/TDbWall.h"

#include "cad/AcDbCircle.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "cad/AcDbPolyline.h"

// ---- CDynPropRegistry ----

CDynPropRegistry::~CDynPropRegistry() { RemoveAll(); }

namespace {

// The property manager of a class, referenced; null without the host's palette.
IPropertyManager* ManagerOf(AcRxClass* cls) {
  // A missing factory or extension gives null, which Add treats as a failure and RemoveAll
  // tolerates.
  OPMPropertyExtensionFactory* factory = OPMFindFactory();
  if (!factory)
    return nullptr;
  OPMPropertyExtension* ext = factory->CreateOPMObjectProtocol(cls, 0);
  return ext ? ext->GetPropertyManager() : nullptr;
}

} // namespace

// Takes over the caller's reference: on success the table keeps it until RemoveAll, on failure it
// is released here, so the caller must not release the adapter itself.
bool CDynPropRegistry::Add(AcRxClass* cls, IUnknown* adapter) {
  if (!adapter)
    return false;
  // A null class gives a null manager and so takes the same failure path.
  auto manager = ComPtr<IPropertyManager>::Adopt(cls ? ManagerOf(cls) : nullptr);
  if (!manager || FAILED(manager->AddProperty(adapter))) {
    adapter->Release();
    return false;
  }
  // Recorded only after the host accepted it; DynQueryTips relies on the table to find the
  // registered adapters.
  m_table[cls].push_back(adapter);
  return true;
}

void CDynPropRegistry::RemoveAll() {
  for (auto& [cls, adapters] : m_table) {
    auto manager = ComPtr<IPropertyManager>::Adopt(ManagerOf(cls));
    for (IUnknown* adapter : adapters) {
      if (manager)
        manager->RemoveProperty(adapter); // a failing removal is skipped
      // The table's reference is dropped even when no manager is available any more.
      adapter->Release();
    }
    adapters.clear();
  }
  // Emptying the table makes a repeated call harmless, for instance from the destructor after
  // DynRemoveAll.
  m_table.clear();
}

// Counts adapters, not properties: a member registered for three classes counts three times.
size_t CDynPropRegistry::Count() const {
  size_t n = 0;
  for (const auto& [cls, adapters] : m_table)
    n += adapters.size();
  return n;
}

// ---- CDynPropSet ----

CDynPropSet::CDynPropSet() {
  TWorkSet* ws = GetCurWorkSet();
  // Without a current work set the flag is false.
  const bool antiFireBarRoof = ws && ws->IfUseAntiFireBar(1);
  for (int n = 1; n <= kMemberCount; ++n) {
    SDynPropParts parts;
    std::unique_ptr<CDynProperty> member;
    // The factories are asked in turn and the first that knows the number wins. This one does not
    // fill the parts, so they are assembled here; the others fill them themselves.
    if (std::unique_ptr<CDynStructProperty> st = DynMakeStructMember(n, antiFireBarRoof)) {
      parts.property = st.get();
      parts.values = st.get();
      // The member's category part (thermal or fire-barrier) is its final class's.
      parts.category = dynamic_cast<CDynPropCategory*>(st.get());
      member = std::move(st);
    } else if (!(member = DynMakeThermoMember(n, parts)) && !(member = DynMakeBridgeMember(n, parts)) &&
               !(member = DynMakeShadingMember(n, parts)) && !(member = DynMakeAttributeMember(n, parts))) {
      member = DynMakeSpaceMember(n, parts);
    }
    // Stored under the member number itself, so the valid numbers run from 1 to kMemberCount.
    m_parts[static_cast<size_t>(n)] = parts;
    m_members[static_cast<size_t>(n)] = std::move(member);
  }
}

CDynPropSet::~CDynPropSet() {
  // The adapters point at the property objects without owning them, so they are withdrawn from the
  // host and released before the members are destroyed, last one first.
  RemoveAll();
  for (int n = kMemberCount; n >= 1; --n)
    m_members[static_cast<size_t>(n)].reset();
}

namespace {

// Both ends are included: Range(30, 52) gives 23 numbers; a start above the end gives none.
std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i)
    v.push_back(i);
  return v;
}

// Keeps the order of the lists and does not drop duplicates, so a number given twice would be
// registered twice.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> v;
  for (const auto& p : parts)
    v.insert(v.end(), p.begin(), p.end());
  return v;
}

// Lets a row hold a function instead of a class pointer, so the class descriptor is asked for when
// the row is used, not when the table is built.
template <class T> AcRxClass* DescOf() { return T::desc(); }

} // namespace

// Built on the first call and shared afterwards. Each number is a member number for Member(n), and
// its place in the row sets the order of registration and of the tip lines.
const std::vector<CDynPropSet::SClassRow>& CDynPropSet::RegistrationTable() {
  static const std::vector<SClassRow> table = {
      {DescOf<TDbWall>, {3, 59, 18, 19, 20, 21, 22, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,
                         45, 46, 47, 48, 49, 50, 51, 52, 54, 78, 56, 61, 68, 57, 62, 69, 70, 29, 88, 89, 90}},
      {DescOf<TDbCurtainWall>, Join({{3, 59, 18, 20, 21}, Range(30, 52), {56, 61, 68, 57, 62, 69}})},
      {DescOf<TDbOpening>, Join({{3, 18, 19, 20, 21, 22}, Range(30, 52), {55, 58, 66, 67, 91, 92, 93, 79}})},
      {DescOf<TDbCornerWin>, Join({{3, 18, 20, 21}, Range(30, 52), {58, 66, 67, 79}})},
      {DescOf<TDbColumn>, {3, 60, 18, 19, 22, 94, 95}},
      {DescOf<AcDbCircle>, {3, 18, 20, 21}},
      {DescOf<AcDbPolyline>, {3, 73, 18, 20, 21}},
      {DescOf<QelLouver>, {3, 74, 18, 20, 21}},
      {DescOf<TDbStdRoof>, {3, 18, 19, 22, 1, 13}},
      {DescOf<TDbSlopeRoof>, {3, 18, 19, 22, 1, 13}},
      {DescOf<QelExtrudeRoof>, {3, 18, 19, 22, 1, 13}},
      {DescOf<TDbSlab>, Join({{3, 18, 19, 22}, Range(30, 52), {1, 82, 2, 56, 68, 57, 69, 13}})},
      {DescOf<AcDbPolyFaceMesh>, Join({{3, 18, 19, 21, 22}, Range(30, 52), {54, 1, 82, 2, 56, 68, 57, 69, 13}})},
      {DescOf<TDbSpace>, {17, 86, 87, 4, 83, 6, 5, 14, 7, 8, 53, 65, 75, 76, 80, 77, 81, 71, 72}},
      {DescOf<TDbDormer>, {10, 23, 24, 11, 25, 26, 12, 27, 28}},
      {DescOf<TDbFloorFrame>, {71, 72}},
      {DescOf<TDbBalcony>, {17, 63, 15, 64, 16, 84, 85, 83}},
  };
  return table;
}

int CDynPropSet::Register() {
  int added = 0;
  for (const SClassRow& row : RegistrationTable()) {
    AcRxClass* cls = row.cls();
    // Every entry gets a new adapter, but adapters of the same number share one property object
    // across classes. A sink connected through one of them is therefore the sink of the others
    // too, which is why the tip query saves sinks by member.
    for (int n : row.members)
      if (Add(cls, DynCreateAdapter(Member(n))))
        ++added;
  }
  return added;
}

namespace {
// The module's holder: made with the module's static objects when it is loaded, destroyed when it is
// unloaded.
CDynPropSet g_dynPropSet;
} // namespace

CDynPropSet& DynPropSet() { return g_dynPropSet; }

void DynRegisterAll(CDynPropSet& set) {
  // Clearing first keeps a repeated registration from adding a second adapter for the same class
  // and member.
  set.RemoveAll();
  set.Register();
}

void DynRemoveAll(CDynPropSet& set) { set.RemoveAll(); }

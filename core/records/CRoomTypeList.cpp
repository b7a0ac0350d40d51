// CRoomTypeList.cpp - the room type list: look-ups, selections, changes, overrides, names and its
// stored forms.
#include "records/CRoomTypeList.h"

#include "base/CArchive.h"
#include "base/Cp936.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/CMarkup.h"
#include "library/RoomUsageMap.h"
#include "records/CGetRoomTypes.h"
#include "records/CPrRoomTypeRefWithName.h"
#include "records/CPrRoomTypeSchWithName.h"
#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include <memory>

namespace {
const char* Str(const char* s) { return s ? s : ""; }
bool IsFixed(const CPrRoomType* rt) { return rt->IsCustom == 0 && rt->IsCopyFixed == 0; }
bool IsCustomOrCopy(const CPrRoomType* rt) { return rt->IsCustom != 0 || rt->IsCopyFixed != 0; }
// Project types of the project settings.
constexpr int kResidentialProject = 1;
constexpr int kPublicProject = 2;
} // namespace

CRoomTypeList::CRoomTypeList(int own) : XSet<CPrRoomType>(&CPrRoomType::Compare, own) {}

CRoomTypeList::CRoomTypeList(const CRoomTypeList& other) : XSet<CPrRoomType>(&CPrRoomType::Compare, 1) {
  *this = other;
}

CRoomTypeList& CRoomTypeList::operator=(const CRoomTypeList& other) {
  if (this == &other)
    return *this;
  Reset();
  for (int i = 0; i < other.Length(); ++i) {
    auto copy = std::make_unique<CPrRoomType>(*other.At(i));
    if (Append(copy.get()))
      copy.release(); // a refused duplicate is deleted
  }
  return *this;
}

CRoomTypeList::~CRoomTypeList() = default;

template <class Pred> CPrRoomType* CRoomTypeList::FindIf(Pred match) const {
  for (int i = 0; i < Length(); ++i) {
    CPrRoomType* rt = At(i);
    if (match(rt))
      return rt;
  }
  return nullptr;
}

template <class Pred> void CRoomTypeList::RemoveIf(Pred drop) {
  for (int i = Length() - 1; i >= 0; --i)
    if (drop(At(i)))
      Remove(i);
}

// ---- Lookups ----
CPrRoomType* CRoomTypeList::GetFixedRoomType(const char* name) {
  return FindIf([name](const CPrRoomType* rt) { return CPrRoomType::CompareFixedByName(rt, Str(name)) == 0; });
}
const CPrRoomType* CRoomTypeList::GetFixedRoomType(const char* name) const {
  return const_cast<CRoomTypeList*>(this)->GetFixedRoomType(name);
}
CPrRoomType* CRoomTypeList::GetCustomRoomType(const char* name) {
  return FindIf([name](const CPrRoomType* rt) { return CPrRoomType::CompareCustomByName(rt, Str(name)) == 0; });
}
CPrRoomType* CRoomTypeList::GetCopyOfFixedRoomType(const char* name) {
  return FindIf(
      [name](const CPrRoomType* rt) { return CPrRoomType::CompareCopyOfFixedByName(rt, Str(name)) == 0; });
}
const CPrRoomType* CRoomTypeList::GetCopyOfFixedRoomType(const char* name) const {
  return const_cast<CRoomTypeList*>(this)->GetCopyOfFixedRoomType(name);
}
CPrRoomType* CRoomTypeList::IsExistRoomType(const char* name) {
  if (CPrRoomType* rt = GetCopyOfFixedRoomType(name))
    return rt;
  if (CPrRoomType* rt = GetCustomRoomType(name))
    return rt;
  return FindIf([name](const CPrRoomType* rt) { return rt->Name == Str(name); });
}
const CPrRoomType* CRoomTypeList::IsExistRoomType(const char* name) const {
  return const_cast<CRoomTypeList*>(this)->IsExistRoomType(name);
}

CPrRoomType* CRoomTypeList::GetRoomType(const char* name) {
  if (CPrRoomType* rt = GetCopyOfFixedRoomType(name))
    return rt;
  if (CPrRoomType* rt = GetCustomRoomType(name))
    return rt;
  if (const TWorkSet* workSet = GetCurWorkSetPtr()) {
    LoadUsageMap();
    std::string spaceType = GetSpaceType(Replaced(Str(name), CPrRoomType::kDefaultMark, ""));
    if (spaceType.empty())
      spaceType = workSet->GetDefaultSpaceType();
    const std::string prefixed = workSet->AddPrefixSpaceType(spaceType);
    if (CPrRoomType* rt = GetCopyOfFixedRoomType(prefixed.c_str()))
      return rt;
    if (CPrRoomType* rt = GetFixedRoomType(prefixed.c_str()))
      return rt;
  }
  return FindIf([name](const CPrRoomType* rt) { return rt->Name == Str(name); });
}
const CPrRoomType* CRoomTypeList::GetRoomType(const char* name) const {
  return const_cast<CRoomTypeList*>(this)->GetRoomType(name);
}

CPrRoomType* CRoomTypeList::GetRTByNameLen(const char* name) const {
  const std::string_view prefix(Str(name));
  return FindIf([prefix](const CPrRoomType* rt) { return std::string_view(rt->GetName()).starts_with(prefix); });
}

CPrRoomType* CRoomTypeList::FindDOE2RoomType(const CPrRoomType* roomType) {
  return roomType ? FindIf([roomType](const CPrRoomType* rt) { return rt->DOE2EqualTo(*roomType); }) : nullptr;
}

// ---- Selections ----
void CRoomTypeList::GetUsableRoomTypes(TWorkSet* workSet, CRoomTypeList& out) {
  if (out.GetDelFlag() || !workSet)
    return;
  const int project = workSet->m_curEnvSetting.GetProjectType();
  for (int i = 0; i < Length(); ++i) {
    CPrRoomType* rt = At(i);
    if (rt->IsCustom == 0 && rt->IsCopyFixed != 0)
      continue; // copies of fixed types are offered through their fixed type
    if (rt->IsPublicBldgType() ? project == kResidentialProject : project == kPublicProject)
      continue;
    out.Append(rt);
  }
  out.Sort();
}

void CRoomTypeList::GetCustomRoomTypes(CRoomTypeList& out) {
  if (out.GetDelFlag())
    return;
  for (int i = 0; i < Length(); ++i)
    if (IsCustomOrCopy(At(i)))
      out.Append(At(i));
}

void CRoomTypeList::GetAutoAddedRoomTypes(CRoomTypeList& out) {
  if (out.GetDelFlag())
    return;
  for (int i = 0; i < Length(); ++i)
    if (At(i)->Name.find(kNoGainPrefix) != std::string::npos)
      out.Append(At(i));
}

// ---- Changing the list ----
void CRoomTypeList::MergeRoomTypes(CRoomTypeList& other) {
  const int otherOwns = other.GetDelFlag();
  for (int i = 0; i < other.Length(); ++i) {
    CPrRoomType* rt = other.At(i);
    if (!Append(rt) && otherOwns)
      delete rt; // refused as a duplicate
  }
  other.SetDelFlag(0);
  other.Reset();
}

void CRoomTypeList::ClearFixedTypes() { RemoveIf(IsFixed); }

void CRoomTypeList::ClearCustomTypes() { RemoveIf(IsCustomOrCopy); }

int CRoomTypeList::LoadFixedTypes(TWorkSet* /*workSet*/) {
  XList<CPrRoomTypeRefWithName> refs(1);
  XList<CPrRoomTypeSchWithName> schs(1);
  GetRef(refs);
  GetRef(schs);
  ClearFixedTypes();
  if (g_FixedTypes.Length() == 0)
    ::LoadFixedTypes();
  SetFixedRoomTypeFreshAir();
  int count = 0;
  for (int i = 0; i < g_FixedTypes.Length(); ++i) {
    auto copy = std::make_unique<CPrRoomType>(*g_FixedTypes.At(i));
    MoveTo(0); // in front of the first: the copies end in the reverse order of g_FixedTypes
    if (Insert(copy.get())) {
      copy.release();
      ++count;
    }
  }
  ApplyRef(refs);
  ApplyRef(schs);
  return count;
}

CPrRoomType* CRoomTypeList::CopyFixedRoomType(const char* name) {
  TWorkSet* workSet = GetCurWorkSetPtr();
  if (!workSet)
    return nullptr;
  // A public project offers the fixed types by their own names; a residential one offers use names
  // that the working set turns into its fixed types.
  const CPrRoomType* base = workSet->m_curEnvSetting.GetProjectType() == kPublicProject
                                ? GetFixedRoomType(name)
                                : g_GetRoomTypes.GetFixedRoomTypeByUseName(name);
  if (!base)
    return nullptr;
  auto copy = std::make_unique<CPrRoomType>(*base);
  copy->IsCopyFixed = 1;
  copy->Name = Replaced(Str(name), CPrRoomType::kDefaultMark, "") + CPrRoomType::kCopyMarker;
  copy->CopySourceName = base->Name;
  if (!Append(copy.get()))
    return nullptr; // refused: the copy is deleted
  return copy.release();
}

// ---- Overrides ----
void CRoomTypeList::GetRef(XList<CPrRoomTypeRefWithName>& refs) const {
  refs.Reset();
  for (int i = 0; i < Length(); ++i) {
    const CPrRoomType* rt = At(i);
    if (rt->IsCustom == 0 && rt->GetDesign().IsNeedSave())
      refs.Append(new CPrRoomTypeRefWithName(*rt));
  }
}

void CRoomTypeList::GetRef(XList<CPrRoomTypeSchWithName>& schs) const {
  schs.Reset();
  for (int i = 0; i < Length(); ++i)
    if (At(i)->IsCustom == 0)
      schs.Append(new CPrRoomTypeSchWithName(*At(i)));
}

void CRoomTypeList::ApplyRef(const XList<CPrRoomTypeRefWithName>& refs) {
  for (int r = 0; r < refs.Length(); ++r) {
    const CPrRoomTypeRefWithName& ref = refs[r];
    CPrRoomType* rt = FindIf([&ref](const CPrRoomType* t) { return t->IsCustom == 0 && t->Name == ref.Name; });
    if (rt)
      rt->GetDesign() = static_cast<const CPrRoomTypeDesign&>(ref);
  }
}

void CRoomTypeList::ApplyRef(const XList<CPrRoomTypeSchWithName>& schs) {
  for (int r = 0; r < schs.Length(); ++r) {
    const CPrRoomTypeSchWithName& sch = schs[r];
    CPrRoomType* rt = FindIf([&sch](const CPrRoomType* t) { return t->IsCustom == 0 && t->Name == sch.Name; });
    if (rt)
      rt->GetSchedule() = static_cast<const CPrRoomTypeSch&>(sch);
  }
}

// ---- Names ----
std::string CRoomTypeList::getUniqueName(const char* base) {
  const std::string stem = base && *base ? base : kDefaultBaseName;
  for (int n = 0;; ++n) {
    std::string candidate = StrFormat("%s%d", stem, n);
    if (!GetRoomType(candidate.c_str()))
      return candidate;
  }
}

std::string CRoomTypeList::GetRTNameForNF(const std::string& name) { return kNoGainPrefix + name; }

std::string CRoomTypeList::GetUniqueRTNameForNF(const std::string& name) {
  if (GetRoomType(GetRTNameForNF(name).c_str()))
    return name;
  // Names are cut to 16 bytes of code page 936 where they are shown: a free name must differ from
  // every shown name within that cut.
  constexpr size_t kShownBytes = 16;
  std::string suffix;
  for (int n = 0;; ++n) {
    suffix = n == 0 ? std::string() : StrFormat("%d", n);
    const std::string candidate = kNoGainPrefix + suffix + name;
    const std::string cut = Cp936Truncate(candidate, kShownBytes);
    const CPrRoomType* clash = GetRTByNameLen(cut.c_str());
    if (!clash || clash->Name == candidate)
      break;
  }
  return suffix + name;
}

// ---- Persistence ----
bool CRoomTypeList::LoadFrom(CMarkup& xml) {
  CRoomTypeList read(1);
  if (!read.XSet<CPrRoomType>::LoadFrom(xml, "RmType"))
    return false; // the custom types and copies stay as they were
  ClearCustomTypes();
  MergeRoomTypes(read);
  return true;
}

void CRoomTypeList::SaveTo(CMarkup& xml) const {
  CRoomTypeList custom(0);
  for (int i = 0; i < Length(); ++i)
    if (IsCustomOrCopy(At(i)))
      custom.DList<CPrRoomType>::Append(At(i));
  custom.XSet<CPrRoomType>::SaveTo(xml, "RmType");
}

void CRoomTypeList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<int>(Length());
    for (int i = 0; i < Length(); ++i)
      At(i)->Serialize(ar);
    return;
  }
  int count = 0;
  ar >> count;
  if (count < 0)
    ar.CheckCount(~0ull); // a negative count is a damaged archive
  ar.CheckCount(static_cast<uint64_t>(count), 4);
  CRoomTypeList read(1);
  for (int i = 0; i < count; ++i) {
    auto rt = std::make_unique<CPrRoomType>();
    rt->Serialize(ar);
    if (read.Append(rt.get()))
      rt.release();
  }
  Reset();
  MergeRoomTypes(read);
}

// CPrExtShadeDataList.cpp - the shading library: starting records, look-ups, unique names and
// its stored forms.
#include "records/CPrExtShadeDataList.h"

#include "base/CArchive.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"

#include <cmath>
#include <memory>

namespace {
constexpr const char* kDefaultBase = "外遮阳";
constexpr const char* kUserInputBase = "UIP";
// The smallest archive form of a record: version byte, empty name, kind, movable flag, six and
// four doubles, two ints, two doubles and two empty texts.
constexpr uint64_t kMinRecordBytes = 1 + 1 + 4 + 4 + 6 * 8 + 4 + 4 * 8 + 4 + 2 * 8 + 2;
} // namespace

CPrExtShadeDataList::CPrExtShadeDataList() : XSet<CPrExtShadeData>(&CPrExtShadeData::Compare, 1) {}

CPrExtShadeDataList::CPrExtShadeDataList(const CPrExtShadeDataList& other) : CPrExtShadeDataList() { *this = other; }

CPrExtShadeDataList& CPrExtShadeDataList::operator=(const CPrExtShadeDataList& other) {
  if (this == &other)
    return *this;
  Reset();
  for (int i = 0; i < other.Length(); ++i) {
    auto copy = std::make_unique<CPrExtShadeData>(*other.At(i));
    if (Append(copy.get())) // a copy refused as a duplicate is deleted
      copy.release();
  }
  return *this;
}

void CPrExtShadeDataList::Init() {
  Reset();
  Append(new CPrExtShadeData());
  Append(new CPrExtShadeData(SEExtShading::kSlab, "平板遮阳0"));
  Append(new CPrExtShadeData(SEExtShading::kShutter, "百叶遮阳0"));
  Append(new CPrExtShadeData(SEExtShading::kUserInput, "自定义遮阳0"));
}

CPrExtShadeData* CPrExtShadeDataList::GetExtShadeData(const std::string& name) {
  for (int i = 0; i < Length(); ++i)
    if (CPrExtShadeData::CompareByName(At(i), name) == 0)
      return At(i);
  return nullptr;
}

const CPrExtShadeData* CPrExtShadeDataList::GetExtShadeData(const std::string& name) const {
  return const_cast<CPrExtShadeDataList*>(this)->GetExtShadeData(name);
}

CPrExtShadeData* CPrExtShadeDataList::FindExtShadeData(double summerSC, double winterSC) {
  for (int i = 0; i < Length(); ++i) {
    CPrExtShadeData* rec = At(i);
    if (rec->Type != SEExtShading::kUserInput)
      continue;
    const SUserInputShading& user = rec->GetUserInputShading();
    if (std::fabs(user.GetSummerSC() - summerSC) < kScTolerance && std::fabs(user.GetWinterSC() - winterSC) < kScTolerance)
      return rec;
  }
  return nullptr;
}

CPrExtShadeData* CPrExtShadeDataList::GetExtShadeData(double summerSC, double winterSC) {
  if (CPrExtShadeData* found = FindExtShadeData(summerSC, winterSC))
    return found;
  SEUserInputShading user;
  user.SetSummerSC(summerSC);
  user.SetWinterSC(winterSC);
  auto rec = std::make_unique<CPrExtShadeData>(SEExtShading::kUserInput, getUniqueName(kUserInputBase));
  static_cast<SUserInputShading&>(rec->GetUserInputShading()) = user;
  CPrExtShadeData* added = rec.get();
  if (!Append(rec.get()))
    return nullptr; // cannot happen: the name is new
  rec.release();
  return added;
}

std::string CPrExtShadeDataList::getUniqueName(const std::string& given) const {
  std::string base = given.empty() ? std::string(kDefaultBase) : given;
  const size_t underscore = base.rfind('_');
  if (underscore != std::string::npos && underscore > 0)
    base.erase(underscore);
  for (int n = 0;; ++n) {
    std::string name = StrFormat("%s_%d", base, n);
    if (GetExtShadeData(name) == nullptr)
      return name;
  }
}

bool CPrExtShadeDataList::LoadFrom(CMarkup& xml) {
  if (!XSet<CPrExtShadeData>::LoadFrom(xml, kTag) || Length() == 0) {
    Init();
    return false;
  }
  return true;
}

void CPrExtShadeDataList::SaveTo(CMarkup& xml) const { XSet<CPrExtShadeData>::SaveTo(xml, kTag); }

void CPrExtShadeDataList::Serialize(CArchive& ar) {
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
  ar.CheckCount(static_cast<uint64_t>(count), kMinRecordBytes);
  CPrExtShadeDataList read;
  for (int i = 0; i < count; ++i) {
    auto rec = std::make_unique<CPrExtShadeData>();
    rec->Serialize(ar);
    if (read.Append(rec.get()))
      rec.release();
  }
  *this = std::move(read);
}

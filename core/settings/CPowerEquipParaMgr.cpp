// CPowerEquipParaMgr.cpp - the power-equipment records of one equipment type, a set keyed by name.
#include "settings/CPowerEquipParaMgr.h"

#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"

#include <memory>

namespace {

struct TypeNames {
  const char* chs;
  const char* en;
};

// Types 0 to 6 (CPowerEquipPara::TEquipType).
constexpr TypeNames kTypeNames[] = {
    {"曳引式电梯", "TraTypeEle"},
    {"液压式电梯", "HydrLift"},
    {"自动扶梯", "Escalator"},
    {"水泵", "Pump"},
    {"风机", "Fan"},
    {"风机盘管", "FanCoil"},
    {"其它设备", "OtherAirSystem"},
};
constexpr int kTypeCount = static_cast<int>(std::size(kTypeNames));

const TypeNames* NamesOf(CPowerEquipPara::TEquipType type) {
  return type >= 0 && type < kTypeCount ? &kTypeNames[type] : nullptr;
}

} // namespace

CPowerEquipParaMgr::CPowerEquipParaMgr(TEquipType type) : CPowerEquipParaMgr(GetNameChs(type), GetNameEn(type)) {}

CPowerEquipParaMgr::CPowerEquipParaMgr(const std::string& nameChs, const std::string& nameEn)
    : XSet<CPowerEquipPara>(&CPowerEquipPara::Compare, 1), NameChs(nameChs), NameEn(nameEn) {}

CPowerEquipParaMgr::CPowerEquipParaMgr(const CPowerEquipParaMgr& other)
    : CPowerEquipParaMgr(other.NameChs, other.NameEn) {
  *this = other;
}

CPowerEquipParaMgr& CPowerEquipParaMgr::operator=(const CPowerEquipParaMgr& other) {
  if (this == &other)
    return *this;
  NameChs = other.NameChs;
  NameEn = other.NameEn;
  Reset();
  for (int i = 0; i < other.m_count; ++i) {
    const CPowerEquipPara* item = other.Walk(i)->data;
    DList<CPowerEquipPara>::Append(item ? new CPowerEquipPara(*item) : nullptr);
  }
  return *this;
}

std::string CPowerEquipParaMgr::GetNameChs(TEquipType type) {
  const TypeNames* names = NamesOf(type);
  return names ? names->chs : "";
}

std::string CPowerEquipParaMgr::GetNameEn(TEquipType type) {
  const TypeNames* names = NamesOf(type);
  return names ? names->en : "";
}

CPowerEquipParaMgr::TEquipType CPowerEquipParaMgr::GetEquipType() const {
  for (int t = 0; t < kTypeCount; ++t)
    if (NameEn == kTypeNames[t].en)
      return static_cast<TEquipType>(t);
  return CPowerEquipPara::OtherAirSystem;
}

std::string CPowerEquipParaMgr::GetNewName() const {
  // A set of n records leaves one of 1..n+1 free.
  for (int n = 1;; ++n) {
    std::string name = StrFormat("%s%d", NameChs, n);
    if (!FindByName(name))
      return name;
  }
}

CPowerEquipPara* CPowerEquipParaMgr::FindByName(const std::string& name) const {
  for (int i = 0; i < m_count; ++i) {
    CPowerEquipPara* item = Walk(i)->data;
    if (item && CPowerEquipPara::CompareByName(item, &name) == 0)
      return item;
  }
  return nullptr;
}

double CPowerEquipParaMgr::GetEnergy(bool withSaving) const {
  double sum = 0;
  for (int i = 0; i < m_count; ++i)
    if (const CPowerEquipPara* item = Walk(i)->data)
      sum += item->GetEnergy(withSaving);
  return sum;
}

double CPowerEquipParaMgr::GetEnergy(int hours) const {
  double sum = 0;
  for (int i = 0; i < m_count; ++i)
    if (const CPowerEquipPara* item = Walk(i)->data)
      sum += item->GetEnergy(hours);
  return sum;
}

void CPowerEquipParaMgr::SaveTo(CMarkup& xml) const {
  if (!xml.AddElem(NameEn + "Mgr"))
    return;
  xml.SetAttrib("NameChs", NameChs);
  xml.SetAttrib("NameEn", NameEn);
  xml.IntoElem();
  XSet<CPowerEquipPara>::SaveTo(xml, NameEn);
  xml.OutOfElem();
}

bool CPowerEquipParaMgr::LoadFrom(CMarkup& xml) {
  if (!xml.FindElem(NameEn + "Mgr"))
    return false;
  NameChs = xml.GetAttrib("NameChs");
  // The records are read under the tag the attribute names (the set's own name when there is none),
  // but the set keeps the English name its element was found by: a set renamed by the attribute
  // would be written under an element that the next read does not look for, and its records lost.
  std::string tag = xml.GetAttrib("NameEn");
  if (tag.empty())
    tag = NameEn;
  xml.IntoElem();
  const bool found = XSet<CPowerEquipPara>::LoadFrom(xml, tag);
  xml.OutOfElem();
  return found;
}

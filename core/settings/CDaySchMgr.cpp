// CDaySchMgr.cpp - the day schedules of a working set, a set keyed by schedule id.
#include "settings/CDaySchMgr.h"

#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"

CDaySchMgr::CDaySchMgr() : XSet<CDaySch>(&CDaySch::Compare, 1) {}

CDaySchMgr::CDaySchMgr(const CDaySchMgr& other) : CDaySchMgr() { *this = other; }

CDaySchMgr& CDaySchMgr::operator=(const CDaySchMgr& other) {
  if (this == &other)
    return *this;
  CMarkup xml;
  other.SaveTo(xml);
  xml.ResetPos();
  LoadFrom(xml);
  return *this;
}

CDaySch* CDaySchMgr::FindBy(const std::string& key, KeyCompare compare) const {
  for (int i = 0; i < m_count; ++i) {
    CDaySch* sch = Walk(i)->data;
    if (sch && compare(sch, &key) == 0)
      return sch;
  }
  return nullptr;
}

std::string CDaySchMgr::FirstFree(const char* format, KeyCompare compare) const {
  // A set of n members leaves one of 1..n+1 free.
  for (int n = 1;; ++n) {
    std::string text = StrFormat(format, n);
    if (!FindBy(text, compare))
      return text;
  }
}

CDaySch* CDaySchMgr::FindByID(const std::string& id) const { return FindBy(id, &CDaySch::CompareByID); }

CDaySch* CDaySchMgr::FindByName(const std::string& name) const { return FindBy(name, &CDaySch::CompareByName); }

std::string CDaySchMgr::GetNewName() const { return FirstFree("时间表%d", &CDaySch::CompareByName); }

std::string CDaySchMgr::GetNewID() const { return FirstFree("%d", &CDaySch::CompareByID); }

void CDaySchMgr::SaveTo(CMarkup& xml) const { XSet<CDaySch>::SaveTo(xml, kTag); }

bool CDaySchMgr::LoadFrom(CMarkup& xml) { return XSet<CDaySch>::LoadFrom(xml, kTag); }

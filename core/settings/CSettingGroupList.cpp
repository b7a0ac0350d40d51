// CSettingGroupList.cpp - the setting groups of one project and the registry of group makers.
#include "settings/CSettingGroupList.h"

#include "draftkernel/CMarkup.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

std::vector<CSettingGroupList::FunNew> CSettingGroupList::m_arInitNew;
CSettingGroupList::ForEachOpenFn CSettingGroupList::s_pfnForEachOpen = nullptr;

CSettingGroupList::CSettingGroupList() { InstantiateFactories(); }

void CSettingGroupList::InstantiateFactories() {
  for (FunNew factory : m_arInitNew)
    if (CSettingGroup* group = factory(this); group && !AddSettingGroup(group))
      delete group;
}

CSettingGroup* CSettingGroupList::GetSettingGroup(const char* key) {
  if (!key)
    return nullptr;
  if (m_groups.Length() == 0)
    InstantiateFactories();
  for (int i = 0; i < m_groups.Length(); ++i)
    if (Group(i).GetKey() == key)
      return &Group(i);
  return nullptr;
}

const CSettingGroup* CSettingGroupList::GetSettingGroup(const char* key) const {
  return const_cast<CSettingGroupList*>(this)->GetSettingGroup(key);
}

bool CSettingGroupList::HasSettingGroup(const char* key) const {
  if (!key)
    return false;
  for (int i = 0; i < m_groups.Length(); ++i)
    if (Group(i).GetKey() == key)
      return true;
  return false;
}

CSettingGroupProxy* CSettingGroupList::TakeProxy(const std::string& key) {
  CSettingGroupProxy* proxy = m_proxies.FindByKey(key.c_str());
  if (proxy) {
    m_proxies.SetDelFlag(0);
    m_proxies.Remove(proxy);
    m_proxies.SetDelFlag(1);
  }
  return proxy;
}

bool CSettingGroupList::AddSettingGroup(CSettingGroup* group) {
  if (!group)
    return false;
  const std::string key = group->GetKey();
  if (HasSettingGroup(key.c_str()))
    return false;
  group->SetOwner(this);
  if (std::unique_ptr<CSettingGroupProxy> proxy{TakeProxy(key)}) {
    CMarkup doc(proxy->m_sXml);
    if (doc.FindElem(key)) {
      doc.IntoElem();
      group->LoadFrom(doc);
      doc.OutOfElem();
    }
  }
  m_groups.Append(group);
  return true;
}

bool CSettingGroupList::DelSettingGroup(const char* key) {
  if (!key)
    return false;
  for (int i = 0; i < m_groups.Length();) {
    CSettingGroup& group = Group(i);
    if (group.GetKey() != key) {
      ++i;
      continue;
    }
    if (!m_proxies.FindByKey(key)) {
      CMarkup doc;
      doc.AddElem(key);
      doc.IntoElem();
      group.SaveTo(doc);
      doc.OutOfElem();
      m_proxies.Append(new CSettingGroupProxy(key, doc.GetDoc()));
    }
    m_groups.Remove(&group); // the list owns the group: deleted
  }
  return true;
}

void CSettingGroupList::Reset() {
  for (int i = 0; i < m_groups.Length(); ++i)
    Group(i).Reset();
}

bool CSettingGroupList::SaveTo(CMarkup& xml) {
  xml.AddElem("SettingGroups");
  xml.IntoElem();
  for (int i = 0; i < m_groups.Length(); ++i) {
    CSettingGroup& group = Group(i);
    xml.AddElem(group.GetKey());
    xml.IntoElem();
    group.SaveTo(xml);
    xml.OutOfElem();
  }
  for (int i = 0; i < m_proxies.Length(); ++i)
    xml.AddSubDoc(std::as_const(m_proxies)[i].m_sXml);
  xml.OutOfElem();
  return true;
}

bool CSettingGroupList::LoadFrom(CMarkup& xml) {
  m_proxies.Reset();
  std::set<std::string> seen;
  // A document without "SettingGroups" is read as if it held an empty one; the document itself is
  // left as it is, so that the elements after it are still found.
  const bool found = xml.FindElem("SettingGroups");
  if (found) {
    xml.IntoElem();
    while (xml.FindElem()) {
      const std::string key = xml.GetTagName();
      const std::string sub = xml.GetSubDoc();
      xml.IntoElem();
      if (CSettingGroup* group = GetSettingGroup(key.c_str())) {
        seen.insert(key);
        group->LoadFrom(xml);
      } else if (CSettingGroupProxy* proxy = m_proxies.FindByKey(key.c_str())) {
        proxy->m_sXml = sub;
      } else {
        m_proxies.Append(new CSettingGroupProxy(key, sub));
      }
      xml.OutOfElem();
    }
  }
  for (int i = 0; i < m_groups.Length(); ++i) {
    CSettingGroup& group = Group(i);
    const std::string key = group.GetKey();
    if (seen.count(key))
      continue;
    CMarkup empty;
    empty.AddElem(key);
    empty.IntoElem();
    group.LoadFrom(empty);
  }
  if (found)
    xml.OutOfElem();
  return true;
}

int CSettingGroupList::FindFunNew(FunNew factory) {
  auto it = std::find(m_arInitNew.begin(), m_arInitNew.end(), factory);
  return it == m_arInitNew.end() ? -1 : static_cast<int>(it - m_arInitNew.begin());
}

bool CSettingGroupList::AddFunNew(FunNew factory) {
  if (!factory || FindFunNew(factory) >= 0)
    return false;
  if (std::unique_ptr<CSettingGroup> probe{factory(nullptr)}) {
    const std::string key = probe->GetKey();
    if (s_pfnForEachOpen)
      s_pfnForEachOpen([&](CSettingGroupList& list) {
        if (list.HasSettingGroup(key.c_str()))
          return;
        if (CSettingGroup* group = factory(&list); group && !list.AddSettingGroup(group))
          delete group;
      });
  }
  m_arInitNew.push_back(factory);
  return true;
}

bool CSettingGroupList::RemoveFunNew(FunNew factory) {
  const int index = FindFunNew(factory);
  if (index < 0)
    return false;
  if (std::unique_ptr<CSettingGroup> probe{factory(nullptr)}) {
    const std::string key = probe->GetKey();
    if (s_pfnForEachOpen)
      s_pfnForEachOpen([&](CSettingGroupList& list) { list.DelSettingGroup(key.c_str()); });
  }
  m_arInitNew.erase(m_arInitNew.begin() + index);
  return true;
}

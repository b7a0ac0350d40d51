// CSettingGroupList.h - the setting groups of one project, with the registry of group makers.
//
// Further code registers a factory (AddFunNew); every project then gets a group from it, also the
// projects already open. Groups whose factory is not registered survive every load and save as
// proxies (their stored XML, written back unchanged after the groups).
#pragma once

#include "foundation/DList.h"
#include "settings/CSettingGroup.h"
#include "settings/CSettingGroupProxyList.h"

#include <functional>
#include <vector>

class CCurEnvSetting;
class CMarkup;

class CSettingGroupList {
public:
  // Makes a new group for the list; called with null to learn the group's key from a probe.
  using FunNew = CSettingGroup* (*)(CSettingGroupList* list);
  // Calls the function with the setting-group list of every open project (installed by the
  // working sets; none: no project is open).
  using ForEachOpenFn = void (*)(const std::function<void(CSettingGroupList&)>& f);

  // Holds a group from every registered factory, in registration order.
  CSettingGroupList();
  CSettingGroupList(const CSettingGroupList&) = delete;
  CSettingGroupList& operator=(const CSettingGroupList&) = delete;
  virtual ~CSettingGroupList() = default;

  // The first group of the key (exact); null for a null key or when none. An empty list first
  // instantiates every registered factory.
  CSettingGroup* GetSettingGroup(const char* key);
  const CSettingGroup* GetSettingGroup(const char* key) const;
  bool HasSettingGroup(const char* key) const;
  // Takes the group (owned from then on) unless it is null or its key is present; a proxy of the
  // key is loaded into it and dropped.
  bool AddSettingGroup(CSettingGroup* group);
  // Deletes every group of the key, keeping its content as a proxy. True also when none matched.
  bool DelSettingGroup(const char* key);
  void Reset();
  // Writes "SettingGroups": one element per group, then every proxy unchanged.
  bool SaveTo(CMarkup& xml);
  // Reads "SettingGroups" (from the current position); unknown elements become proxies, groups
  // without an element load their defaults.
  bool LoadFrom(CMarkup& xml);

  void SetOwner(CCurEnvSetting* owner) { m_pOwner = owner; }
  CCurEnvSetting* GetOwner() const { return m_pOwner; }
  int GetGroupCount() const { return m_groups.Length(); }
  const CSettingGroupProxyList& GetProxies() const { return m_proxies; }

  static bool AddFunNew(FunNew factory);
  static bool RemoveFunNew(FunNew factory);
  static int FindFunNew(FunNew factory);

  static std::vector<FunNew> m_arInitNew;
  static ForEachOpenFn s_pfnForEachOpen;

private:
  void InstantiateFactories();
  CSettingGroup& Group(int i) const { return static_cast<const DList<CSettingGroup>&>(m_groups)[i]; }
  CSettingGroupProxy* TakeProxy(const std::string& key);

  DList<CSettingGroup> m_groups{1};
  CCurEnvSetting* m_pOwner = nullptr;
  CSettingGroupProxyList m_proxies;
};

// GetStructDatByKey.cpp - construction group keys: the girder-and-column predicate, the used
// constructions of a group and the filter of items by group.
#include "rules/items/GetStructDatByKey.h"

#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"

#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"

#include <vector>

bool IsGirderColKey(std::string_view key) {
  for (std::string_view k : {"梁柱", "梁", "柱", "柱子", "长柱子"})
    if (key == k)
      return true;
  return false;
}

void LeaveItemsByStructKey(const char* key, SCalMeanValue& items) {
  TWorkSet* ws = GetCurWorkSetPtr();
  std::vector<SCalItem*> strangers;
  for (int i = 0; i < items.Length(); ++i) {
    SCalItem* item = items[i];
    if (item && !(ws && ws->m_structLib.GetStruct(item->m_iStructId, key)))
      strangers.push_back(item);
  }
  for (SCalItem* item : strangers)
    items.Remove(item);
}

int GetUsedStruct(TItemGroup& group, DStack<TMatStruct>& used, SEBuilding* building) {
  if (!building)
    return 0;
  std::vector<TMatStruct*> members;
  for (TTreeItem** p = group.GetFirst(); p; p = group.GetNext(p))
    if (auto* st = dynamic_cast<TMatStruct*>(*p))
      members.push_back(st);
  if (!members.empty() && group.GetName().find("地面") != std::string::npos) {
    used.Append(members.front());
  } else {
    for (TMatStruct* st : members)
      if (building->GetStructIdUsed(AtoiC(st->GetIdText())))
        used.Append(st);
  }
  return used.Length() > 0 ? 1 : 0;
}

int GetUsedStruct(const char* key, DStack<TMatStruct>& used, SEBuilding* building) {
  TWorkSet* ws = GetCurWorkSetPtr();
  TItemGroup* group = ws && key ? ws->m_structLib.GetStructGroup(key) : nullptr;
  return group ? GetUsedStruct(*group, used, building) : 0;
}

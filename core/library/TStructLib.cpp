// TStructLib.cpp - the root of a construction library.
#include "library/TStructLib.h"

#include "library/TMatStruct.h"

TItemGroup* TStructLib::GetStructGroup(const std::string& name) {
  for (MoveToFirst(); !IsOut(); MoveToNext()) {
    TTreeItem* child = GetCurData();
    if (child && child->IsParent() && child->GetName() == name)
      return dynamic_cast<TItemGroup*>(child);
  }
  return nullptr;
}

bool CopyItmGrpToGrp(TStructLib& source, const std::string& group, TStructLib& target) {
  TItemGroup* from = source.GetStructGroup(group);
  if (!from)
    return false;
  if (target.GetStructGroup(group))
    return true;
  auto* to = new TItemGroup(group);
  to->SetParent(&target); // so that the copies keep their group path when the library is saved
  target.AddTail(to);
  for (TTreeItem** p = from->GetFirst(); p; p = from->GetNext(p)) {
    auto* st = dynamic_cast<TMatStruct*>(*p);
    if (!st)
      continue;
    auto* copy = new TMatStruct;
    copy->CopyFrom(*st, true);
    copy->SetParent(to); // not the source's group, which may not outlive the copy
    to->AddTail(copy);
  }
  return true;
}

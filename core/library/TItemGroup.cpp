// TItemGroup.cpp - a group of a library tree: lookups, insertion along paths, deletion, ids and the
// linking of construction layers to materials.
#include "library/TItemGroup.h"

#include "base/AdsOut.h"
#include "base/CArchive.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "library/CMapId2Mat.h"
#include "library/TLibItem.h"
#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Item kind tags of a library archive.
constexpr int kMaterialTag = 0;
constexpr int kStructTag = 1;
constexpr int kGroupTag = 2;

// The id text of a leaf, or null for a leaf without one.
const std::string* IdTextOf(const TTreeItem* item) {
  if (auto* m = dynamic_cast<const TMaterial*>(item))
    return &m->GetId();
  if (auto* s = dynamic_cast<const TMatStruct*>(item))
    return &s->GetIdText();
  return nullptr;
}

void SetIdTextOf(TTreeItem* item, const std::string& id) {
  if (auto* m = dynamic_cast<TMaterial*>(item))
    m->SetId(id);
  else if (auto* s = dynamic_cast<TMatStruct*>(item))
    s->SetIdText(id);
}

TItemGroup* AsGroup(TTreeItem* item) { return item && item->IsParent() ? dynamic_cast<TItemGroup*>(item) : nullptr; }

} // namespace

TItemGroup::TItemGroup(const TItemGroup& other) : TTreeItem(other), PDList<TTreeItem>(other) { ReparentChildren(); }

TItemGroup& TItemGroup::operator=(const TItemGroup& other) {
  if (this != &other) {
    TTreeItem::operator=(other);
    DeepCopy(other);
    ReparentChildren();
  }
  return *this;
}

void TItemGroup::ReparentChildren() {
  for (TTreeItem** p = GetFirst(); p; p = GetNext(p))
    if (*p)
      (*p)->SetParent(this);
}

void TItemGroup::operator>>(CArchive& ar) const {
  ar << kGroupTag << m_name << static_cast<int>(GetLength());
  for (TTreeItem* const* p = GetFirst(); p; p = GetNext(p)) {
    if (*p)
      **p >> ar;
    else
      ar << kGroupTag << std::string() << 0; // an empty slot is kept as an empty group
  }
}

void TItemGroup::operator<<(CArchive& ar) {
  int count = 0;
  ar >> m_name >> count;
  if (count < 0)
    throw CArchiveException(CArchiveException::badIndex, {}, StrFormat("library group with %d items", count));
  ar.CheckCount(static_cast<uint64_t>(count), 4);
  for (int i = 0; i < count; ++i) {
    int tag = -1;
    ar >> tag;
    std::unique_ptr<TTreeItem> item;
    switch (tag) {
    case kMaterialTag:
      item = std::make_unique<TMaterial>();
      break;
    case kStructTag:
      item = std::make_unique<TMatStruct>();
      break;
    case kGroupTag:
      item = std::make_unique<TItemGroup>();
      break;
    default:
      throw CArchiveException(CArchiveException::badClass, {}, StrFormat("unknown library item kind %d", tag));
    }
    *item << ar;
    // Set at once, so that a tree read from an archive keeps its group paths when it is written
    // to a table, whether or not its holder re-links it.
    item->SetParent(this);
    AddTail(item.release());
  }
}

TTreeItem* TItemGroup::FindChild(const std::string& name) const {
  for (TTreeItem* const* p = GetFirst(); p; p = GetNext(p))
    if (*p && (*p)->GetName() == name)
      return *p;
  return nullptr;
}

std::string TItemGroup::GetNextName(const std::string& name) const {
  for (int i = 1;; ++i) {
    std::string candidate = StrFormat("%s(%d)", name, i);
    if (!FindChild(candidate))
      return candidate;
  }
}

bool TItemGroup::Append(TTreeItem* item, const TPath& path, bool rename) {
  if (!item)
    return false;
  std::string head;
  if (path.GetHead(head)) {
    TTreeItem* child = FindChild(head);
    TItemGroup* target = AsGroup(child);
    if (!child || (!target && rename)) {
      target = new TItemGroup(child ? GetNextName(head) : head);
      target->SetParent(this);
      AddTail(target);
    } else if (!target) {
      return false;
    }
    return target->Append(item, path.GetTail(), rename);
  }
  if (FindChild(item->GetName())) {
    if (!rename)
      return false;
    item->SetName(GetNextName(item->GetName()));
  }
  item->SetParent(this);
  AddTail(item);
  return true;
}

bool TItemGroup::AppendStruct(TMatStruct* st, const TPath& path, TMatLib& matLib, TMatLib* srcMatLib) {
  if (!st)
    return false;
  TMultiMat& layers = st->GetLayers();
  for (TMatLayer* p = layers.GetFirst(); p; p = layers.GetNext(p)) {
    if (!p->GetMaterial()) {
      std::string name;
      st->GetPathName2(name);
      adsout << StrFormat(" 构造(ID=%s)有材料未找到!\n", st->GetIdText());
      adsout << StrFormat("  构造名：%s\n", name);
      return false;
    }
  }
  for (TMatLayer* p = layers.GetFirst(); p; p = layers.GetNext(p)) {
    if (TMaterial* same = matLib.FindEqualMat(p->GetMaterial())) {
      p->SetMatId(same->GetId());
      p->SetMaterial(same, false);
      continue;
    }
    TPath matPath;
    if (srcMatLib)
      srcMatLib->GetItemPath(p->GetMatId(), matPath);
    TMaterial* copy = p->GetMaterial()->clone();
    copy->SetId(StrFormat("%d", matLib.FindNextId()));
    p->SetMatId(copy->GetId());
    p->SetMaterial(copy, false);
    matLib.Append(copy, matPath, true);
  }
  return Append(st, path, true);
}

TTreeItem* TItemGroup::Search(const std::function<bool(TTreeItem*)>& match) {
  for (MoveToFirst(); !IsOut(); MoveToNext()) {
    TTreeItem* child = GetCurData();
    if (!child)
      continue;
    if (TItemGroup* group = AsGroup(child)) {
      if (TTreeItem* found = group->Search(match))
        return found;
    } else if (match(child)) {
      return child;
    }
  }
  return nullptr;
}

void TItemGroup::VisitLeaves(const std::function<void(TTreeItem*, TItemGroup*)>& f) const {
  for (TTreeItem* const* p = GetFirst(); p; p = GetNext(p)) {
    if (!*p)
      continue;
    if (const TItemGroup* group = AsGroup(*p))
      group->VisitLeaves(f);
    else
      f(*p, const_cast<TItemGroup*>(this));
  }
}

TMaterial* TItemGroup::FindMatByID(const std::string& id) {
  return static_cast<TMaterial*>(Search([&](TTreeItem* item) {
    auto* m = dynamic_cast<TMaterial*>(item);
    return m && m->GetId() == id;
  }));
}

TMatStruct* TItemGroup::FindStructByID(const std::string& id) {
  return static_cast<TMatStruct*>(Search([&](TTreeItem* item) {
    auto* s = dynamic_cast<TMatStruct*>(item);
    return s && s->GetIdText() == id;
  }));
}

TTreeItem* TItemGroup::FindItemByName(const std::string& name) {
  return Search([&](TTreeItem* item) { return item->GetName() == name; });
}

TMaterial* TItemGroup::FindMatByName(const std::string& name) {
  return static_cast<TMaterial*>(
      Search([&](TTreeItem* item) { return dynamic_cast<TMaterial*>(item) && item->GetName() == name; }));
}

TMatStruct* TItemGroup::FindStructByName(const std::string& name) {
  return static_cast<TMatStruct*>(
      Search([&](TTreeItem* item) { return dynamic_cast<TMatStruct*>(item) && item->GetName() == name; }));
}

TMaterial* TItemGroup::FindEqualMat(const TMaterial* mat) {
  if (!mat)
    return nullptr;
  return static_cast<TMaterial*>(Search([&](TTreeItem* item) {
    auto* m = dynamic_cast<TMaterial*>(item);
    return m && m->Equal(*mat);
  }));
}

TMaterial* TItemGroup::FindMat(const TDataSource& source) {
  return static_cast<TMaterial*>(Search([&](TTreeItem* item) {
    auto* m = dynamic_cast<TMaterial*>(item);
    return m && *m == source;
  }));
}

TLibItem* TItemGroup::FindLib(unsigned id) {
  return static_cast<TLibItem*>(Search([&](TTreeItem* item) {
    auto* l = dynamic_cast<TLibItem*>(item);
    return l && l->GetId() == id;
  }));
}

const std::string* TItemGroup::GetLibFile(unsigned id) {
  TLibItem* item = FindLib(id);
  return item ? &item->GetFile() : nullptr;
}

bool TItemGroup::GetItemPath(const std::string& id, TPath& path) {
  TTreeItem* found = Search([&](TTreeItem* item) {
    const std::string* text = IdTextOf(item);
    return text && *text == id;
  });
  if (!found)
    return false;
  std::string text;
  found->GetPathName(text);
  path.SetText(text);
  return true;
}

TMaterial* TItemGroup::GetMinCondMat() {
  TMaterial* best = nullptr;
  VisitLeaves([&](TTreeItem* item, TItemGroup*) {
    auto* m = dynamic_cast<TMaterial*>(item);
    if (m && (!best || m->GetConductivity() < best->GetConductivity()))
      best = m;
  });
  return best;
}

bool TItemGroup::ForEachMat(const std::function<bool(TMaterial*)>& f) {
  return Search([&](TTreeItem* item) {
           auto* m = dynamic_cast<TMaterial*>(item);
           return m && f(m);
         }) != nullptr;
}

long TItemGroup::GetLeafNum() const {
  long n = 0;
  VisitLeaves([&](TTreeItem*, TItemGroup*) { ++n; });
  return n;
}

void TItemGroup::GetMatIdTable(Table<std::string>& table) const {
  VisitLeaves([&](TTreeItem* item, TItemGroup*) {
    const std::string* id = IdTextOf(item);
    table.AddTail(id ? *id : std::string());
  });
}

void TItemGroup::GetNameTable(Table<std::string>& table) const {
  VisitLeaves([&](TTreeItem* item, TItemGroup*) { table.AddTail(item->GetName()); });
}

TItemGroup* TItemGroup::GetCurCat() { return IsOut() ? nullptr : AsGroup(GetCurData()); }
TMaterial* TItemGroup::GetCurMat() { return IsOut() ? nullptr : dynamic_cast<TMaterial*>(GetCurData()); }
TLibItem* TItemGroup::GetCurLib() { return IsOut() ? nullptr : dynamic_cast<TLibItem*>(GetCurData()); }
TMatStruct* TItemGroup::GetCurStruct() { return IsOut() ? nullptr : dynamic_cast<TMatStruct*>(GetCurData()); }

int TItemGroup::DeleteItem(const std::string& name) {
  int deleted = 0;
  for (MoveToFirst(); !IsOut(); MoveToNext()) {
    TTreeItem* child = GetCurData();
    if (!child)
      continue;
    if (child->GetName() == name) {
      DelCur();
      ++deleted;
    } else if (TItemGroup* group = AsGroup(child)) {
      deleted += group->DeleteItem(name);
    }
  }
  return deleted;
}

namespace {

// Deletes the leaves of a group (and its sub-groups) for which `doomed` answers true.
int DeleteLeavesIf(TItemGroup& group, const std::function<bool(TTreeItem*)>& doomed) {
  int deleted = 0;
  for (group.MoveToFirst(); !group.IsOut(); group.MoveToNext()) {
    TTreeItem* child = group.GetCurData();
    if (!child)
      continue;
    if (TItemGroup* sub = AsGroup(child)) {
      deleted += DeleteLeavesIf(*sub, doomed);
    } else if (doomed(child)) {
      group.DelCur();
      ++deleted;
    }
  }
  return deleted;
}

} // namespace

int TItemGroup::DeleteItems(const std::vector<std::string>& keep) {
  return DeleteLeavesIf(*this, [&](TTreeItem* item) {
    std::string path;
    item->GetPathName2(path);
    return std::find(keep.begin(), keep.end(), path) == keep.end();
  });
}

int TItemGroup::PurgeStructsIf(const std::function<bool(int)>& isUsed) {
  return DeleteLeavesIf(*this, [&](TTreeItem* item) {
    // A construction whose id is not one whole number cannot be told unused: it is kept.
    auto* s = dynamic_cast<TMatStruct*>(item);
    const std::optional<long> id = s ? s->ReadId() : std::nullopt;
    return id && !isUsed(static_cast<int>(*id));
  });
}

int TItemGroup::PurgeMats(TStructLib& structs) {
  return DeleteLeavesIf(*this, [&](TTreeItem* item) {
    auto* m = dynamic_cast<TMaterial*>(item);
    // A material whose id is not one whole number cannot be told unused: it is kept.
    if (!m)
      return false;
    const std::optional<int> id = m->ReadId();
    return id && !structs.GetMatIdUsed(*id);
  });
}

int TItemGroup::FindNextId() const {
  std::vector<int> ids;
  std::deque<const TItemGroup*> queue{this};
  while (!queue.empty()) {
    const TItemGroup* group = queue.front();
    queue.pop_front();
    for (TTreeItem* const* p = group->GetFirst(); p; p = group->GetNext(p)) {
      if (!*p)
        continue;
      int n = 0;
      if (const TItemGroup* sub = AsGroup(*p))
        queue.push_back(sub);
      else if (const std::string* id = IdTextOf(*p); id && ParseWholeInt(*id, n))
        ids.push_back(n);
      else
        ids.push_back(0);
    }
  }
  const int largest = ids.empty() ? -1 : *std::max_element(ids.begin(), ids.end());
  if (largest < std::numeric_limits<int>::max())
    return largest + 1;
  // An id read from a file may be the largest integer (longer numbers saturate to it): no id lies
  // above it, so the smallest one that is not taken is the next free id.
  std::sort(ids.begin(), ids.end());
  int next = 0;
  for (int id : ids) {
    if (id == next)
      ++next;
    else if (id > next)
      break;
  }
  return next;
}

void TItemGroup::Relabel(long& counter) {
  VisitLeaves([&](TTreeItem* item, TItemGroup*) { SetIdTextOf(item, StrFormat("%ld", counter++)); });
}

void TItemGroup::AddMat2Map(CMapId2Mat& map) const {
  VisitLeaves([&](TTreeItem* item, TItemGroup*) {
    if (auto* m = dynamic_cast<TMaterial*>(item))
      map.Add(m->GetId(), m);
  });
}

void TItemGroup::FindMatPtrIn(TMatLib& lib, bool copy) {
  VisitLeaves([&](TTreeItem* item, TItemGroup* group) {
    if (auto* s = dynamic_cast<TMatStruct*>(item)) {
      s->SetParent(group);
      s->FindMatPtrIn(lib, copy);
    }
  });
}

void TItemGroup::FindMatPtrIn(const CMapId2Mat& map, bool copy) {
  VisitLeaves([&](TTreeItem* item, TItemGroup* group) {
    if (auto* s = dynamic_cast<TMatStruct*>(item)) {
      s->SetParent(group);
      s->FindMatPtrIn(map, copy);
    }
  });
}

void TItemGroup::MakeAdjustEqualTo1(TMatLib& lib) {
  VisitLeaves([&](TTreeItem* item, TItemGroup*) {
    if (auto* s = dynamic_cast<TMatStruct*>(item))
      s->MakeAdjustEqualTo1(lib);
  });
}

bool TItemGroup::GetMatIdUsed(int matId) const { return GetMatIdUsedBy(matId, nullptr); }

bool TItemGroup::GetMatIdUsedBy(int matId, const std::function<bool(int)>& structUsed) const {
  bool used = false;
  VisitLeaves([&](TTreeItem* item, TItemGroup*) {
    auto* s = dynamic_cast<TMatStruct*>(item);
    if (!used && s && s->GetMatIdUsed(matId) && (!structUsed || structUsed(static_cast<int>(s->GetId()))))
      used = true;
  });
  return used;
}

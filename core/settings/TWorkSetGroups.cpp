// TWorkSetGroups.cpp - the working set's library operations: the group upkeep that brings a
// construction library to the current group names and the groups the suite expects, the 2006 group
// names the files carry, linking layers to materials, merging another working set in, and the
// constructions' extra data.
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"
#include "library/CMapId2Mat.h"
#include "library/TMaterial.h"
#include "settings/CStructDatEx.h"

#include <map>
#include <memory>

namespace {

TItemGroup* AsGroup(TTreeItem* item) { return item && item->IsParent() ? dynamic_cast<TItemGroup*>(item) : nullptr; }

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Adds a new empty top-level group at the end of the library.
TItemGroup* AppendTopGroup(TStructLib& lib, const std::string& name) {
  auto* group = new TItemGroup(name);
  group->SetParent(&lib);
  lib.AddTail(group);
  return group;
}

} // namespace

// ---- Linking ----

void TWorkSet::UpdateParentName(TItemGroup& group, const char* name) {
  const std::string text = name ? name : "";
  for (TTreeItem** p = group.GetFirst(); p; p = group.GetNext(p)) {
    if (TItemGroup* sub = AsGroup(*p))
      UpdateParentName(*sub, name);
    else if (auto* st = dynamic_cast<TMatStruct*>(*p))
      st->SetUsageName(text);
  }
}

void TWorkSet::UpdateParentName() {
  for (TTreeItem** p = m_structLib.GetFirst(); p; p = m_structLib.GetNext(p))
    if (TItemGroup* group = AsGroup(*p))
      UpdateParentName(*group, group->GetName().c_str());
}

void TWorkSet::SetupMaterialPt() {
  UpdateParentName();
  CMapId2Mat map;
  m_matLib.AddMat2Map(map);
  m_structLib.FindMatPtrIn(map, false);
}

// ---- Group upkeep ----

void TWorkSet::GiveGroupName(const char* newName, const char* oldName) {
  if (m_structLib.GetStructGroup(newName))
    return;
  if (TItemGroup* group = m_structLib.GetStructGroup(oldName))
    group->SetName(newName);
}

bool TWorkSet::CopyGroup(const char* src, const char* dst, bool express) {
  TItemGroup* from = m_structLib.GetStructGroup(src);
  if (!from || m_structLib.GetStructGroup(dst))
    return false;
  TItemGroup* to = AppendTopGroup(m_structLib, dst);
  int index = 0;
  for (TTreeItem** p = from->GetFirst(); p; p = from->GetNext(p)) {
    auto* st = dynamic_cast<TMatStruct*>(*p);
    if (!st || st->IsParent())
      continue;
    ++index;
    auto copy = std::make_unique<TMatStruct>();
    copy->CopyFrom(*st, true);
    copy->SetId(m_structLib.FindNextId());
    if (StartsWith(copy->GetName(), src))
      copy->SetName(std::string(dst) + "构造" + IndexToStr(index));
    if (express)
      g_BalcFixup.idMap[std::string(dst) + st->GetIdText()] = copy->GetIdText();
    copy->SetParent(to);
    to->AddTail(copy.release());
  }
  return true;
}

void TWorkSet::ModiGroupName(const char* oldName, const char* newName) {
  if (m_structLib.GetStructGroup(newName))
    return;
  TItemGroup* group = m_structLib.GetStructGroup(oldName);
  if (!group)
    return;
  group->SetName(newName);
  TTreeItem** first = group->GetFirst();
  if (!first || !*first)
    return;
  const std::string name = (*first)->GetName();
  if (name == oldName || name == std::string(oldName) + "构造一")
    (*first)->SetName(std::string(newName) + "构造一");
}

void TWorkSet::DealWithBalcGrp() {
  ModiGroupName("顶层阳台顶板", "接触室外顶板");
  ModiGroupName("首层阳台底板", "接触室外底板");
}

void TWorkSet::DelAntiFireStruct() {
  m_structLib.DeleteItem("外墙分仓带");
  m_structLib.DeleteItem("梁柱分仓带");
}

void TWorkSet::DealWithAntiFire() {
  if (m_iThermalMethod != 0 || m_iCalAntiFire == 0)
    DelAntiFireStruct();
  else
    AddDefaultAntiFireStruct();
}

void TWorkSet::UpdWorkset() {
  GiveGroupName("外窗", "窗");
  CopyGroup("外窗", "内窗", false);
  CopyGroup("外窗", "阳台外窗", false);
  GiveGroupName("外门", "门");
  CopyGroup("户墙", "分户墙", false);
  CopyGroup("内墙", "控温与非控温空间隔墙", false);
  CopyGroup("楼板", "控温与非控温空间楼板", false);
  CopyGroup("楼板", "与室外连通的地下室顶板", false);
  for (const char* door : {"内门", "户门", "挑空楼板"})
    if (AppendGroupIfNeed(door))
      AddDefaultDoorStruct(door);
  if (AppendGroupIfNeed("梁柱"))
    AddDefaultGirderStruct();
  if (InsertGroupIfNeed("封闭阳台门", 6))
    AddDefaultCBDoorStruct();
  for (const char* bay : {"凸窗侧板", "凸窗顶板", "凸窗底板"})
    if (AppendGroupIfNeed(bay))
      AddDefaultBayStruct(bay);
  DealWithBalcGrp();
  for (const char* board : {"接触室外顶板", "接触室外底板", "栏板"})
    if (AppendGroupIfNeed(board))
      AddDefaultBayStruct(board);
  GiveGroupName("非周边地面", "地面");
  CopyGroup("非周边地面", "周边地面", false);
  DealWithAntiFire();
  AddDefaultAntiFireBarStruct();
  if (InsertGroupIfNeed("地下墙", 3))
    AddDefaultUndergroundWallStruct();
  if (m_structLib.GetStructGroup("屋顶")) {
    // The cursor stands on the group just found.
    TTreeItem* roof = m_structLib.FetchCur();
    m_structLib.InsertHead(roof);
  }
  CopyGroup("屋顶", "周边屋顶", false);
  if (!m_structLib.GetStructGroup("阳台隔墙") && !g_BalcFixup.fromDefaults)
    g_BalcFixup.partition = true;
  CopyGroup("外墙", "阳台隔墙", true);
  CopyGroup("内墙", "非控温隔墙", false);
  CopyGroup("梁柱", "热桥梁", true);
  CopyGroup("梁柱", "热桥板", true);
  CopyGroup("楼板", "中间层阳台底板", false);
  CopyGroup("外窗", "幕墙", true);
  CopyGroup("外窗", "天窗", true);
  CopyGroup("外窗", "阳台隔窗", true);
  CopyGroup("外门", "开敞阳台外门", true);
  for (TTreeItem** p = m_structLib.GetFirst(); p; p = m_structLib.GetNext(p)) {
    TItemGroup* group = AsGroup(*p);
    if (!group || group->GetName().find("门") == std::string::npos)
      continue;
    for (TTreeItem** q = group->GetFirst(); q; q = group->GetNext(q))
      if (auto* st = dynamic_cast<TMatStruct*>(*q)) {
        st->GetLayers().Clear();
        st->GetLayers2().Clear();
      }
  }
}

void TWorkSet::ModifyWorksetFor06() {
  GiveGroupName("窗", "外窗");
  GiveGroupName("地面", "非周边地面");
}

// ---- Merging ----

namespace {

// Moves the items of a source library into `matLib` / `structLib` (Merge below), each under the
// path of groups it had below the source's root; `m_ids` maps the ids of source materials to the
// ids they have here.
class MergeWalk {
public:
  MergeWalk(TMatLib& matLib, TStructLib& structLib) : m_matLib(matLib), m_structLib(structLib) {}

  void MergeMats(TItemGroup& source, const std::string& prefix) {
    for (source.MoveToFirst(); !source.IsOut();) {
      TTreeItem* item = source.GetCurData();
      if (TItemGroup* sub = AsGroup(item)) {
        MergeMats(*sub, prefix + sub->GetName() + "\\");
        source.MoveToNext();
        continue;
      }
      auto* mat = dynamic_cast<TMaterial*>(item);
      if (!mat) {
        source.MoveToNext();
        continue;
      }
      const std::string oldId = mat->GetId();
      const int next = m_matLib.FindNextId();
      TMaterial* same = m_matLib.FindEqualMat(mat);
      // The same material's id as the library holds it (never re-read as a number), else a new one.
      const std::string id = same ? same->GetId() : StrFormat("%d", next);
      m_ids[oldId] = id;
      mat->SetId(id);
      if (same) {
        source.MoveToNext();
        continue;
      }
      const TPath path(prefix + mat->GetName());
      TTreeItem* taken = source.FetchCur(); // the cursor moves to the previous slot
      source.MoveToNext();
      if (!m_matLib.Append(taken, path, true))
        delete taken;
    }
  }

  void MergeStructs(TItemGroup& source, const std::string& prefix) {
    for (source.MoveToFirst(); !source.IsOut();) {
      TTreeItem* item = source.GetCurData();
      if (TItemGroup* sub = AsGroup(item)) {
        MergeStructs(*sub, prefix + sub->GetName() + "\\");
        source.MoveToNext();
        continue;
      }
      auto* st = dynamic_cast<TMatStruct*>(item);
      if (!st) {
        source.MoveToNext();
        continue;
      }
      TMultiMat& layers = st->GetLayers();
      for (TMatLayer* l = layers.GetFirst(); l; l = layers.GetNext(l)) {
        auto found = m_ids.find(l->GetMatId());
        if (found != m_ids.end()) {
          l->SetMatId(found->second);
        } else {
          // Any id of this library would link an unrelated material: the layer names none.
          adsout << StrFormat("\n构造(ID=%s)的材料(ID=%s)未找到!", st->GetIdText(), l->GetMatId());
          l->SetMaterial(nullptr, false);
          l->SetMatId(std::string());
        }
      }
      st->SetId(m_structLib.FindNextId());
      const TPath path(prefix + st->GetName());
      TTreeItem* taken = source.FetchCur();
      source.MoveToNext();
      if (!m_structLib.Append(taken, path, true))
        delete taken;
    }
  }

private:
  TMatLib& m_matLib;
  TStructLib& m_structLib;
  std::map<std::string, std::string> m_ids;
};

} // namespace

void TWorkSet::Merge(TWorkSet& other) {
  MergeWalk walk(m_matLib, m_structLib);
  walk.MergeMats(other.m_matLib, "");
  walk.MergeStructs(other.m_structLib, "");
  SetupMaterialPt();
  m_curEnvSetting.GetDefaultEnclosureAr().GetFromStructLib(&m_structLib);
}

// ---- Construction extra data ----

void TWorkSet::SaveSturctEx(CMarkup& xml) const { SaveSturctEx(const_cast<TStructLib&>(m_structLib), xml); }

void TWorkSet::SaveSturctEx(TStructLib& lib, CMarkup& xml) {
  XList<CStructDatEx> list(0);
  lib.GetStructEx(list);
  xml.AddElem("StructDatExs");
  xml.SetAttrib("Length", list.Length());
  xml.IntoElem();
  for (int i = 0; i < list.Length(); ++i) {
    xml.AddElem("StructDatEx");
    list[i].SaveTo(xml);
  }
  xml.OutOfElem();
}

void TWorkSet::ReadStructExList(CMarkup& xml, XList<CStructDatEx>& list) {
  list.Reset();
  if (!xml.FindElem("StructDatExs"))
    return;
  xml.IntoElem();
  while (xml.FindElem("StructDatEx")) {
    auto* item = new CStructDatEx;
    list.Append(item);
    item->LoadFrom(xml);
  }
  xml.OutOfElem();
}

void TWorkSet::LoadStructEx(XList<CStructDatEx>& list) { m_structLib.SetStructEx(list); }

// TWorkSetDefaults.cpp - the default constructions that the group upkeep gives a group it adds:
// doors, the concrete girder, the bay-window and balcony boards, the fire-barrier bands, the
// underground wall and the balcony doors, and the average external wall.
//
// A group added here starts with a placeholder: one nameless construction with an empty id text.
// A builder fills that first construction in place; a first construction with an id counts as
// made, so no builder ever changes a construction that is already there. Materials are added by
// name only when the library has none of that name. The thermal values of the fire-band materials
// (水泥砂浆, 钢筋混凝土, 石灰砂浆) are those of GB 50176-93, as their remark says; the other
// materials are the program's own placeholders for concrete and the average wall.
#include "settings/TWorkSet.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "library/TMaterial.h"

#include <memory>

namespace {

constexpr const char* kGb50176Source = "来源：《民用建筑热工设计规范（GB50176-93）》";

// An existing item's id text read whole; -1 (the finders' "none") for one that is not one whole
// number, whose leading digits would name another item.
long IdOf(const std::string& text) {
  int id = 0;
  return ParseWholeInt(text, id) ? id : -1;
}

TMatStruct* FirstStruct(TItemGroup* group) {
  if (!group)
    return nullptr;
  TTreeItem** first = group->GetFirst();
  return first ? dynamic_cast<TMatStruct*>(*first) : nullptr;
}

// Texts of TMatStruct::Init: id, name, K, D, SC, make-up, picture, remark.
TMatStruct::Texts StructTexts(long id, const std::string& name, const std::string& makeUp) {
  return {StrFormat("%ld", id), name, "", "", "0", makeUp, "", ""};
}

} // namespace

long TWorkSet::EnsureMatIn(const char* name, const char* density, const char* cond, const char* heat, const char* s,
                           const char* mu, const char* hatch, const char* color, const char* remark) {
  if (auto* found = dynamic_cast<TMaterial*>(m_matLib.FindItemByName(name)))
    return IdOf(found->GetId());
  const int id = m_matLib.FindNextId();
  auto* mat = new TMaterial;
  mat->Init({StrFormat("%d", id), name, density, cond, heat, "", "", hatch, color, remark, s, mu});
  mat->SetParent(&m_matLib);
  m_matLib.AddTail(mat);
  return id;
}

long TWorkSet::EnsureMat_JBKLBWSJ() {
  return EnsureMatIn("聚苯颗粒保温砂浆", "230.0", "0.06", "900.0", "0.95", "0.0", "砂灰土", "0", "");
}

long TWorkSet::EnsureInlineMat(const char* name, const char* density, const char* cond, const char* heat,
                               const char* hatch) {
  if (auto* found = dynamic_cast<TMaterial*>(m_matLib.FindItemByName(name)))
    return IdOf(found->GetId());
  const long id = m_matLib.FindNextId();
  auto* mat = new TMaterial;
  // A heat storage coefficient of "0" makes Init compute it from ρ, λ and c.
  mat->Init({StrFormat("%ld", id), name, density, cond, heat, "0", "0", hatch, "2", "", "0", "0"});
  m_matLib.AddTail(mat);
  return id;
}

int TWorkSet::AppendGroupIfNeed(const char* name) { return InsertGroupIfNeed(name, -1); }

int TWorkSet::InsertGroupIfNeed(const char* name, long position) {
  if (m_structLib.GetStructGroup(name))
    return 0;
  auto* group = new TItemGroup(name);
  group->SetParent(&m_structLib);
  auto* placeholder = new TMatStruct;
  placeholder->SetIdText(std::string());
  placeholder->SetSC(0);
  placeholder->SetParent(group);
  group->AddTail(placeholder);
  // A position past the end (or none) appends.
  if (position < 0 || position >= m_structLib.GetLength())
    m_structLib.AddTail(group);
  else
    m_structLib.Insert(position, group);
  return 1;
}

long TWorkSet::AddDefaultDoorStruct(const char* group) {
  TMatStruct* st = FirstStruct(m_structLib.GetStructGroup(group));
  if (!st)
    return -1;
  if (!st->GetIdText().empty())
    return IdOf(st->GetIdText());
  const long id = m_structLib.FindNextId();
  st->Init({StrFormat("%ld", id), group, "3.0", "2.0", "0", "", "", ""});
  return id;
}

long TWorkSet::AddDefaultGirderStruct() {
  TMatStruct* st = FirstStruct(m_structLib.GetStructGroup("梁柱"));
  if (!st)
    return -1;
  if (!st->GetIdText().empty())
    return IdOf(st->GetIdText());
  const long mat = EnsureInlineMat("钢筋混凝土", "2500", "1.628", "837", "钢筋混凝土");
  const long id = m_structLib.FindNextId();
  st->Init(StructTexts(id, "混凝土梁柱", StrFormat("%ld*200*1.0", mat)));
  st->FindMatPtrIn(m_matLib, false);
  st->CalUValue();
  st->CalInertiaIndex();
  return id;
}

long TWorkSet::AddDefaultBayStruct(const char* group) {
  TMatStruct* st = FirstStruct(m_structLib.GetStructGroup(group ? group : ""));
  if (!st)
    return -1;
  if (!st->GetIdText().empty())
    return IdOf(st->GetIdText());
  const long mat = EnsureInlineMat("钢筋混凝土", "2500", "1.628", "837", "钢筋混凝土");
  const long id = m_structLib.FindNextId();
  st->Init(StructTexts(id, group ? group : "", StrFormat("%ld*50*1.0", mat)));
  st->FindMatPtrIn(m_matLib, false);
  st->CalUValue();
  st->CalInertiaIndex();
  return id;
}

long TWorkSet::AddDefaultUndergroundWallStruct() {
  TMatStruct* st = FirstStruct(m_structLib.GetStructGroup("地下墙"));
  if (!st)
    return -1;
  if (!st->GetIdText().empty())
    return IdOf(st->GetIdText());
  TMatStruct* wall = FirstStruct(m_structLib.GetStructGroup("外墙"));
  if (!wall)
    return -1;
  const long id = m_structLib.FindNextId();
  st->Init(StructTexts(id, wall->GetName() + "[地下墙]", wall->GetLayers().Format()));
  st->FindMatPtrIn(m_matLib, false);
  st->CalUValue();
  st->CalInertiaIndex();
  return id;
}

long TWorkSet::CopyDoorStruct(const char* group) {
  TMatStruct* st = FirstStruct(m_structLib.GetStructGroup(group));
  if (!st)
    return -1;
  if (!st->GetIdText().empty())
    return IdOf(st->GetIdText());
  TMatStruct* door = FirstStruct(m_structLib.GetStructGroup("户门"));
  if (!door)
    return -1;
  const long id = m_structLib.FindNextId();
  // The copy keeps the door's values as they stand: its layers are not linked and K and D are not
  // recomputed.
  st->Init({StrFormat("%ld", id), door->GetName(), StrFormat("%f", door->GetUValue(0)),
            StrFormat("%f", door->GetDValue()), StrFormat("%f", door->GetSC()), door->GetLayers().Format(),
            door->GetPicture(), door->GetRemark()});
  return id;
}

long TWorkSet::AddDefaultCBDoorStruct() { return CopyDoorStruct("封闭阳台门"); }

long TWorkSet::AddDefaultBDoorStruct() { return CopyDoorStruct("阳台门"); }

void TWorkSet::AddDefaultAntiFireStruct(const char* group, const char* name) {
  const long mortar = EnsureMatIn("水泥砂浆", "1800.0", "0.93", "1050.0", "11.37", "0.021", "砂灰土", "3", kGb50176Source);
  const long insul = EnsureMat_JBKLBWSJ();
  const long concrete =
      EnsureMatIn("钢筋混凝土", "2500.0", "1.74", "920.0", "17.2", "0.0158", "钢筋混凝土", "4", kGb50176Source);
  const long lime = EnsureMatIn("石灰砂浆", "1600.0", "0.81", "1050.0", "10.07", "0.0443", "砂灰土", "3", kGb50176Source);
  if (!AppendGroupIfNeed(group))
    return;
  TMatStruct* st = FirstStruct(m_structLib.GetStructGroup(group));
  if (!st || !st->GetIdText().empty())
    return;
  const long id = m_structLib.FindNextId();
  st->Init(StructTexts(id, name,
                       StrFormat("%ld*20*1.0,%ld*20*1.2,%ld*20*1.0,%ld*200*1.0,%ld*20*1.0", mortar, insul, mortar,
                                 concrete, lime)));
  st->FindMatPtrIn(m_matLib, false);
  st->CalUValue();
  st->CalInertiaIndex();
}

void TWorkSet::AddDefaultAntiFireBarStruct() {
  AddDefaultAntiFireStruct("屋顶防火隔离带", "屋顶防火隔离带构造一");
  AddDefaultAntiFireStruct("外墙防火隔离带", "外墙防火隔离带构造一");
  AddDefaultAntiFireStruct("热桥防火隔离带", "热桥防火隔离带构造一");
}

void TWorkSet::AddDefaultAntiFireStruct() {
  AddDefaultAntiFireStruct("外墙分仓带", "外墙分仓带构造一");
  AddDefaultAntiFireStruct("梁柱分仓带", "梁柱分仓带构造一");
}

long TWorkSet::AddAvgWallStruct() {
  const long dense = EnsureInlineMat("密度大", "3000", "2.0", "2000", "钢筋混凝土");
  const long insul = EnsureInlineMat("保温好", "30", "0.03", "2000", "隔热材料01");
  const long id = m_structLib.FindNextId();
  TItemGroup* walls = m_structLib.GetStructGroup("外墙");
  if (!walls)
    return -1;
  auto st = std::make_unique<TMatStruct>();
  st->Init(StructTexts(id, "默认平均外墙构造", StrFormat("%ld*20*1.0,%ld*20*1.0", dense, insul)));
  st->FindMatPtrIn(m_matLib, false);
  st->CalUValue();
  st->CalInertiaIndex();
  if (walls->Append(st.get(), TPath(), false)) {
    st.release();
    return id;
  }
  TMatStruct* present = walls->FindStructByName("默认平均外墙构造");
  return present ? IdOf(present->GetIdText()) : -1;
}

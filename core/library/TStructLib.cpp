// TStructLib.cpp - the root of a construction library and its two-level queries.
#include "library/TStructLib.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "settings/CStructDatEx.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include <cstdlib>
#include <memory>

namespace {

TMatStruct* AsStruct(TTreeItem* item) { return dynamic_cast<TMatStruct*>(item); }

// A construction's id as the finders answer it; one whose id is -1 or not one whole number is never
// the answer (its leading digits would name another construction).
bool Answerable(const TMatStruct& st) {
  const std::optional<long> id = st.ReadId();
  return id && *id != -1;
}

} // namespace

void TStructLib::Init() {
  static const char* const kGroups[] = {"外墙", "户墙", "内墙", "门", "窗", "楼板", "地面", "屋顶"};
  int id = 1;
  for (const char* name : kGroups) {
    auto* group = new TItemGroup(name);
    auto* st = new TMatStruct;
    st->SetIdText(StrFormat("%d", id++));
    st->SetSC(1.0);
    group->AddTail(st);
    AddTail(group);
  }
}

TItemGroup* TStructLib::GetStructGroup(const std::string& name) {
  for (MoveToFirst(); !IsOut(); MoveToNext()) {
    TTreeItem* child = GetCurData();
    if (child && child->IsParent() && child->GetName() == name)
      return dynamic_cast<TItemGroup*>(child);
  }
  return nullptr;
}

namespace {

// The first construction of `grp` that `match` accepts, the cursors left on it.
template <class Match> TMatStruct* FindIn(TItemGroup& grp, Match match) {
  for (grp.MoveToFirst(); !grp.IsOut(); grp.MoveToNext())
    if (TMatStruct* st = AsStruct(grp.GetCurData()); st && match(*st))
      return st;
  return nullptr;
}

} // namespace

template <class Match> static TMatStruct* FindStruct(TStructLib& lib, const char* group, Match match) {
  if (group) {
    TItemGroup* grp = lib.GetStructGroup(group);
    return grp ? FindIn(*grp, match) : nullptr;
  }
  for (lib.MoveToFirst(); !lib.IsOut(); lib.MoveToNext()) {
    auto* grp = dynamic_cast<TItemGroup*>(lib.GetCurData());
    if (!grp)
      continue;
    if (TMatStruct* st = FindIn(*grp, match))
      return st;
  }
  return nullptr;
}

TMatStruct* TStructLib::GetStruct(long id, const char* group) {
  const std::string text = StrFormat("%ld", id);
  return FindStruct(*this, group, [&](const TMatStruct& st) { return st.GetIdText() == text; });
}

TMatStruct* TStructLib::GetStruct(const std::string& name, const char* group) {
  return FindStruct(*this, group, [&](const TMatStruct& st) { return st.GetName() == name; });
}

TMatStruct* TStructLib::IndexStruct(long index, const char* group) {
  if (index < 0)
    return nullptr;
  long n = 0;
  return FindStruct(*this, group, [&](const TMatStruct&) { return n++ == index; });
}

TMatStruct* TStructLib::GetAppliedStruct(long id, const char* group) {
  if (TMatStruct* st = GetStruct(id, group))
    return st;
  if (!group)
    return nullptr;
  return IndexStruct(0, group);
}

void TStructLib::GetAllStructId(Table<std::string>& ids) {
  ForEachStruct([&](TMatStruct& st) { ids.AddTail(st.GetIdText()); });
}

// ---- Finding or making ----

template <class Match>
long TStructLib::FindOrMake(const char* group, bool create, Match match, void (*fill)(TMatStruct&, double, double),
                            double a, double b) {
  TItemGroup* grp = group ? GetStructGroup(group) : nullptr;
  if (!grp)
    return -1;
  for (TTreeItem** p = grp->GetFirst(); p; p = grp->GetNext(p)) {
    TMatStruct* st = AsStruct(*p);
    // A matching construction whose id is -1 or unreadable ends the search without an answer.
    if (st && match(*st)) {
      if (!Answerable(*st))
        break;
      return st->GetId();
    }
  }
  if (!create)
    return -1;
  const int id = FindNextId();
  auto* st = new TMatStruct(StrFormat("%s%d", group, id));
  st->SetUsageName(group);
  st->SetIdText(StrFormat("%d", id));
  fill(*st, a, b);
  st->SetParent(grp);
  grp->AddTail(st);
  return id;
}

long TStructLib::GetUValueStruct(double k, const char* group, bool create) {
  return FindOrMake(
      group, create, [&](const TMatStruct& st) { return st.EqualUValue(k); },
      [](TMatStruct& st, double kv, double) { st.SetUValue(kv); }, k, 0);
}

long TStructLib::GetWinStruct(double k, double sc, const char* group, bool create) {
  return FindOrMake(
      group, create, [&](TMatStruct& st) { return st.EqualWinPara(k, sc); },
      [](TMatStruct& st, double kv, double scv) {
        st.SetUValue(kv);
        st.SetSC(scv);
      },
      k, sc);
}

long TStructLib::FitNew(TItemGroup* grp, TMatStruct* base, const char* group, long, TMatLib* matLib, bool byR,
                        double kr, double d, double rho) {
  std::unique_ptr<TMatStruct> tmpl;
  if (base && CVesStdSetting::g_stdSet.AdjStrucByOld()) {
    tmpl = std::make_unique<TMatStruct>();
    tmpl->CopyFrom(*base, false);
    tmpl->AddInsulatingLayerFrom(matLib);
  } else {
    tmpl.reset(GetStructFromLib(group));
  }
  if (!tmpl) {
    if (byR)
      adsout << "\n Default SturctPtr is NULL!";
    return -1;
  }
  const int id = FindNextId();
  tmpl->SetIdText(StrFormat("%d", id));
  if (!(byR ? tmpl->SetRD(kr, d) : tmpl->SetKD(kr, d)))
    return -1;
  if (!byR && rho > 0)
    tmpl->SetRou(rho);
  TMatStruct* st = tmpl.get();
  if (!grp->AppendStruct(st, TPath(), *matLib, nullptr))
    return -1;
  tmpl.release(); // the group owns it now
  return id;
}

long TStructLib::GetUDValueStruct(double k, double d, double rho, const char* group, long baseId, bool create,
                                  TMatLib* matLib) {
  TItemGroup* grp = group ? GetStructGroup(group) : nullptr;
  if (!grp)
    return -1;
  TMatStruct* base = nullptr;
  for (TTreeItem** p = grp->GetFirst(); p; p = grp->GetNext(p)) {
    TMatStruct* st = AsStruct(*p);
    if (!st)
      continue;
    if (st->ReadId() == baseId)
      base = st;
    // A construction is first fitted to its own stored values; one that cannot be is passed over.
    if (!st->IsUnderGndStruct() && !st->SetKD(st->GetUValue(0), st->GetDValue()))
      continue;
    if (st->EqualUDValue(k, d, rho)) {
      if (!Answerable(*st))
        break;
      return st->GetId();
    }
  }
  if (!create || !matLib)
    return -1;
  return FitNew(grp, base, group, baseId, matLib, false, k, d, rho);
}

long TStructLib::GetRDValueStruct(double r, double d, const char* group, long baseId, bool create,
                                  TMatLib* matLib) {
  TItemGroup* grp = group ? GetStructGroup(group) : nullptr;
  if (!grp)
    return -1;
  TMatStruct* base = nullptr;
  for (TTreeItem** p = grp->GetFirst(); p; p = grp->GetNext(p)) {
    TMatStruct* st = AsStruct(*p);
    if (!st)
      continue;
    if (st->ReadId() == baseId)
      base = st;
    if (st->EqualRDValue(r, d)) {
      if (!Answerable(*st))
        break;
      return st->GetId();
    }
  }
  if (!create || !matLib)
    return -1;
  return FitNew(grp, base, group, baseId, matLib, true, r, d, 0);
}

TMatStruct* TStructLib::GetStructFromLib(const std::string& group) {
  // The reference constructions: "sys\\RefStructs.wsx", opened into a scratch working set that the
  // template outlives (TakeTemplate gives it its own materials).
  TWorkSet ref;
  if (!ref.OpenWsxFile(g_sAppRoot + "sys\\RefStructs.wsx")) {
    adsout << "\nOpenWsxFile Failed!";
    return nullptr;
  }
  return TakeTemplate(ref.m_structLib, group);
}

TMatStruct* TStructLib::TakeTemplate(TStructLib& refLib, const std::string& group) {
  TItemGroup* grp = refLib.GetStructGroup(group);
  if (!grp) {
    adsout << "\nGetStructGroup Failed!";
    return nullptr;
  }
  if (grp->GetLength() == 0) {
    adsout << "\n Group length equal to zero!";
    return nullptr;
  }
  TTreeItem* first = grp->FetchFirst();
  TMatStruct* st = AsStruct(first);
  if (!st) {
    delete first;
    return nullptr;
  }
  st->SetParent(nullptr);
  st->ObtainMats(); // the reference library goes away with its working set
  return st;
}

// ---- Setting values group by group ----

namespace {

template <class F> void ForEachIn(TStructLib& lib, const char* group, F f) {
  TItemGroup* grp = group ? lib.GetStructGroup(group) : nullptr;
  if (!grp)
    return;
  for (TTreeItem** p = grp->GetFirst(); p; p = grp->GetNext(p))
    if (TMatStruct* st = AsStruct(*p))
      f(*st);
}

} // namespace

void TStructLib::SetUDValueStruct(double k, double d, const char* group) {
  ForEachIn(*this, group, [&](TMatStruct& st) { st.SetKD(k, d); });
}

void TStructLib::SetWinStruct(double k, double sc, const char* group) {
  ForEachIn(*this, group, [&](TMatStruct& st) {
    st.SetUValue(k);
    st.SetSC(sc);
  });
}

void TStructLib::SetRouStruct(double rho, const char* group) {
  ForEachIn(*this, group, [&](TMatStruct& st) { st.SetRou(rho); });
}

// ---- Recomputing ----

namespace {

bool ExAuto(const TMatStruct& st) {
  return st.GetExData() && st.GetExData()->IsAutoCal();
}

} // namespace

void TStructLib::AutoCalKD() {
  ForEachStruct([](TMatStruct& st) {
    if (ExAuto(st)) {
      st.CalUValue();
      st.CalInertiaIndex();
    }
  });
}

bool TStructLib::HasStructure_AddR_ByRou() {
  bool found = false;
  ForEachStruct([&](TMatStruct& st) { found = found || st.ExRIsByRou(); });
  return found;
}

void TStructLib::EnsureNoStructure_AddR_ByRou() {
  ForEachStruct([](TMatStruct& st) {
    if (!st.ExRIsByRou())
      return;
    st.SetExData0();
    if (ExAuto(st)) {
      st.CalUValue();
      st.CalInertiaIndex();
    }
  });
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

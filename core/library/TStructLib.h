// TStructLib.h - the root of a construction library, with its queries on two levels: the groups
// (its direct children, one per usage of an envelope part) and their constructions.
//
// The queries look only at direct children of the root and of its groups; constructions in deeper
// sub-groups are found by the tree walks of TItemGroup instead.
#pragma once

#include "foundation/XList.h"
#include "foundation/Table.h"
#include "library/TMatLib.h"
#include "library/TMatStruct.h"

#include <string>

class TStructLib : public TMatLib {
public:
  // A new library holds the default content of Init.
  explicit TStructLib(std::string name = {}) : TMatLib(std::move(name)) { Init(); }
  TStructLib(const TStructLib&) = default;
  TStructLib& operator=(const TStructLib&) = default;
  TTreeItem* Clone() const override { return new TStructLib(*this); }

  // Appends the groups 外墙, 户墙, 内墙, 门, 窗, 楼板, 地面 and 屋顶, each with one nameless
  // construction of id "1" to "8" and SC 1.0. Appends to what the library holds.
  void Init();

  // ---- Finding (null group: all groups in order) ----
  // The first direct child group of that name, the library's cursor left on it; null when none.
  TItemGroup* GetStructGroup(const std::string& name);
  TMatStruct* GetStruct(long id, const char* group);
  TMatStruct* GetStruct(const std::string& name, const char* group);
  // The construction at a 0-based position of the group, or over all groups.
  TMatStruct* IndexStruct(long index, const char* group);
  // GetStruct(id, group), else the group's first construction; null without a group name.
  TMatStruct* GetAppliedStruct(long id, const char* group);
  void GetAllStructId(Table<std::string>& ids);

  // ---- Finding or making a construction with given values: its id, or -1 ----
  long GetUValueStruct(double k, const char* group, bool create);
  long GetWinStruct(double k, double sc, const char* group, bool create);
  // K (W/(m²·K)), D, ρ (ignored when not above 0), a base construction to derive a new one from.
  long GetUDValueStruct(double k, double d, double rho, const char* group, long baseId, bool create,
                        TMatLib* matLib);
  long GetRDValueStruct(double r, double d, const char* group, long baseId, bool create, TMatLib* matLib);
  // The template of the reference constructions for a group; the caller owns it. Null after a line
  // on the command line.
  TMatStruct* GetStructFromLib(const std::string& group);
  // Takes the first construction of the group out of `refLib` (the reference library opened by the
  // working set); null after "\nGetStructGroup Failed!" or "\n Group length equal to zero!".
  static TMatStruct* TakeTemplate(TStructLib& refLib, const std::string& group);

  // ---- Setting values on every construction of a group ----
  void SetUDValueStruct(double k, double d, const char* group);
  void SetUValueStruct(double k, const char* group) { SetUDValueStruct(k, 0, group); }
  void SetWinStruct(double k, double sc, const char* group);
  void SetRouStruct(double rho, const char* group);

  // ---- Recomputing and extra data (all constructions of all groups) ----
  void AutoCalKD();
  bool HasStructure_AddR_ByRou();
  void EnsureNoStructure_AddR_ByRou();
  // Empties `list`, makes it not owning and appends the extra data of every construction that has
  // some; the list then points at the constructions' own records.
  template <class Ex> void GetStructEx(XList<Ex>& list);
  // Gives the records of `list` to the constructions by id (Ex::FindById); records left over stay
  // in the list, which then owns them.
  template <class Ex> void SetStructEx(XList<Ex>& list);

  // Calls f(construction) on every construction of every group, in order.
  template <class F> void ForEachStruct(F f);

private:
  template <class Match> long FindOrMake(const char* group, bool create, Match match,
                                         void (*fill)(TMatStruct&, double, double), double a, double b);
  long FitNew(TItemGroup* grp, TMatStruct* base, const char* group, long, TMatLib* matLib, bool byR, double kr,
              double d, double rho);
};

// Copies the construction group `group` of `source` to the end of `target` (each construction
// copied with its own materials). True when copied, and true without copying when `target`
// already has such a group; false when `source` has none.
bool CopyItmGrpToGrp(TStructLib& source, const std::string& group, TStructLib& target);

template <class F> void TStructLib::ForEachStruct(F f) {
  for (TTreeItem** g = GetFirst(); g; g = GetNext(g)) {
    auto* grp = dynamic_cast<TItemGroup*>(*g);
    if (!grp)
      continue;
    for (TTreeItem** p = grp->GetFirst(); p; p = grp->GetNext(p))
      if (auto* st = dynamic_cast<TMatStruct*>(*p))
        f(*st);
  }
}

template <class Ex> void TStructLib::GetStructEx(XList<Ex>& list) {
  list.Reset();
  list.SetDelFlag(0);
  ForEachStruct([&](TMatStruct& st) {
    if (st.GetExData())
      list.Append(static_cast<Ex*>(st.GetExData()));
  });
}

template <class Ex> void TStructLib::SetStructEx(XList<Ex>& list) {
  list.SetDelFlag(0);
  ForEachStruct([&](TMatStruct& st) {
    long id = st.GetId();
    Ex* rec = list.FindNode(&id, &Ex::FindById);
    if (rec) {
      st.SetExData(static_cast<CStructDatEx*>(rec));
      if (rec->IsAutoCal()) {
        st.CalUValue();
        st.CalInertiaIndex();
      }
      while (list.Remove(rec)) {
      }
    } else if (st.GetUsageName() == "与室外连通的地下室顶板") {
      st.SetExData(static_cast<CStructDatEx*>(new Ex(id, 1)));
      st.CalUValue();
      st.CalInertiaIndex();
    }
  });
  if (list.Length() > 0)
    list.SetDelFlag(1);
}

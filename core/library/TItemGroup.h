// TItemGroup.h - a group of a library tree: the owning list of its children, groups and leaves.
//
// Walks are depth-first in child order. A successful search leaves the cursor of every group on
// the way on the child that leads to the found item (so GetCurMat and its siblings answer it when
// asked of the group that holds it); a failed search leaves every cursor past the end. The
// table-file members (reading and writing MATERIAL.DBF and STRUCTURE.DBF) are in
// TItemGroupTables.cpp.
#pragma once

#include "foundation/PDList.h"
#include "foundation/Table.h"
#include "library/TPath.h"
#include "library/TTreeItem.h"

#include <functional>
#include <string>
#include <vector>

class CMapId2Mat;
class TDataSource;
class TLibItem;
class TMatLib;
class TMatStruct;
class TMaterial;
class TStructLib;

class TItemGroup : public TTreeItem, public PDList<TTreeItem> {
public:
  explicit TItemGroup(std::string name = {}) : TTreeItem(std::move(name)) {}
  // Copies name, parent and children (the copies of the children are held by the copy).
  TItemGroup(const TItemGroup& other);
  TItemGroup& operator=(const TItemGroup& other);
  ~TItemGroup() override = default;

  bool IsParent() const override { return true; }
  // Archive record: kind tag 2, name, child count, each child's own record (which starts with its
  // tag: 0 material, 1 construction, 2 group). Loading reads name, count and children (each child's
  // parent set to its group); an unknown tag throws CArchiveException.
  void operator>>(CArchive& ar) const override;
  void operator<<(CArchive& ar) override;
  TTreeItem* Clone() const override { return new TItemGroup(*this); }

  // Names compare as for every tree item (the list's own comparisons are not used on groups).
  using TTreeItem::operator==;
  using TTreeItem::operator!=;
  using TTreeItem::operator<;
  using TTreeItem::operator>;

  // Inserts the item along the path (Algorithms in TItemGroup.cpp); with `rename` false a name
  // clash refuses it (false, the item stays the caller's), with `rename` true the newcomer gets the
  // next free name. The group owns an item it accepts.
  virtual bool Append(TTreeItem* item, const TPath& path, bool rename);
  // Inserts a construction from another library, first making sure every material of its layers
  // is in `matLib` (found equal, or copied in under a new id along its path in `srcMatLib`).
  // Refused (false, nothing changed, the construction named on the command line) when a layer has
  // no material: its id would otherwise name an unrelated material of `matLib`.
  bool AppendStruct(TMatStruct* st, const TPath& path, TMatLib& matLib, TMatLib* srcMatLib = nullptr);

  // Lookups: the first match in walk order, or null.
  TMaterial* FindMatByID(const std::string& id);
  TMatStruct* FindStructByID(const std::string& id);
  TTreeItem* FindItemByName(const std::string& name);
  TMaterial* FindMatByName(const std::string& name);
  TMatStruct* FindStructByName(const std::string& name);
  TMaterial* FindEqualMat(const TMaterial* mat);
  TMaterial* FindMat(const TDataSource& source);
  TLibItem* FindLib(unsigned id);
  const std::string* GetLibFile(unsigned id);
  bool GetItemPath(const std::string& id, TPath& path);
  // The leaf of smallest conductivity (the first of equal ones); null without leaves.
  TMaterial* GetMinCondMat();
  // Calls `f` on every material in walk order until it answers true (then true).
  bool ForEachMat(const std::function<bool(TMaterial*)>& f);

  long GetLeafNum() const;
  void GetMatIdTable(Table<std::string>& table) const;
  void GetNameTable(Table<std::string>& table) const;
  TItemGroup* GetCurCat();
  TMaterial* GetCurMat();
  TLibItem* GetCurLib();
  TMatStruct* GetCurStruct();

  // "%s(%d)" with 1, 2, ...: the first that no direct child bears.
  std::string GetNextName(const std::string& name) const;

  // Deletes every item (leaf or group) named `name`; a deleted group is not searched.
  int DeleteItem(const std::string& name);
  // Deletes every leaf whose GetPathName2 is not in `keep`; groups stay.
  int DeleteItems(const std::vector<std::string>& keep);
  // Deletes every construction whose id (as an integer) `isUsed` rejects.
  int PurgeStructsIf(const std::function<bool(int)>& isUsed);
  // Deletes every construction that the building does not use (SEBuilding::GetStructIdUsed).
  // A building that can list its used ids at once is walked once, not once per construction.
  template <class Building> int PurgeStructs(const Building& building) {
    if constexpr (requires { building.GetStructIdsUsed(); }) {
      const auto used = building.GetStructIdsUsed();
      return PurgeStructsIf([&](int id) { return used.count(id) > 0; });
    } else {
      return PurgeStructsIf([&](int id) { return building.GetStructIdUsed(id); });
    }
  }
  // Deletes every material that no construction of `structs` uses.
  int PurgeMats(TStructLib& structs);

  // One more than the largest leaf id (breadth-first; ids read from their leading digits); 0
  // without leaves. When the largest id is the largest integer, the smallest id from 0 not taken.
  int FindNextId() const;
  // Gives every leaf in walk order the id "%d" of the counter, then increments it.
  void Relabel(long& counter);

  void AddMat2Map(CMapId2Mat& map) const;
  // Sets every construction's parent to its group and links its layers.
  void FindMatPtrIn(TMatLib& lib, bool copy);
  void FindMatPtrIn(const CMapId2Mat& map, bool copy);
  void MakeAdjustEqualTo1(TMatLib& lib);
  bool GetMatIdUsed(int matId) const;
  // With a building: only constructions the building uses count (null: all).
  bool GetMatIdUsedBy(int matId, const std::function<bool(int)>& structUsed) const;
  template <class Building> bool GetMatIdUsed(int matId, const Building* building) const {
    if (!building)
      return GetMatIdUsed(matId);
    if constexpr (requires { building->GetStructIdsUsed(); }) {
      const auto used = building->GetStructIdsUsed();
      return GetMatIdUsedBy(matId, [&](int id) { return used.count(id) > 0; });
    } else {
      return GetMatIdUsedBy(matId, [&](int id) { return building->GetStructIdUsed(id); });
    }
  }

  // Table files (TItemGroupTables.cpp).
  bool OpenMatLib(const std::string& path, bool clear, int libIndex);
  bool MakeMatLib(const std::vector<std::string>& paths);
  bool OpenStructLib(const std::string& path, TMatLib* matLib);
  void OpenOldLib(const std::string& structPath, const std::string& layerPath, const std::string& groupName,
                  TMatLib* matLib);
  bool Save(const std::string& path, bool material);

  // Helper of the walks: every leaf in walk order, without touching cursors.
  void VisitLeaves(const std::function<void(TTreeItem*, TItemGroup*)>& f) const;

protected:
  // Depth-first search leaving the cursors as described above.
  TTreeItem* Search(const std::function<bool(TTreeItem*)>& match);
  TTreeItem* FindChild(const std::string& name) const;
  void ReparentChildren();
};

// TTreeItem.h - an item of a library tree: a named leaf (material, construction) or a group.
//
// Every item has a name and, once inserted, the group that holds it (not owned). Paths below the
// root join the names of the groups on the way and the item's own name with backslashes.
#pragma once

#include <string>

class CArchive;

class TTreeItem {
public:
  explicit TTreeItem(std::string name = {}) : m_name(std::move(name)) {}
  TTreeItem(const TTreeItem&) = default;
  TTreeItem& operator=(const TTreeItem&) = default;
  virtual ~TTreeItem() = default;

  // False for a leaf, true for a group.
  virtual bool IsParent() const { return false; }
  // Stores the item into an archive (the base stores its name).
  virtual void operator>>(CArchive& ar) const;
  // Loads the item from an archive (the base loads its name).
  virtual void operator<<(CArchive& ar);
  // A new copy of the item (the owning item lists copy their items through it).
  virtual TTreeItem* Clone() const { return new TTreeItem(*this); }

  const std::string& GetName() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  void SetParent(TTreeItem* parent) { m_parent = parent; }
  TTreeItem* GetParent() const { return m_parent; }
  bool IsRoot() const { return m_parent == nullptr; }

  // Comparisons of the names (exact, case-sensitive).
  bool operator==(const TTreeItem& other) const { return m_name == other.m_name; }
  bool operator!=(const TTreeItem& other) const { return m_name != other.m_name; }
  bool operator<(const TTreeItem& other) const { return m_name < other.m_name; }
  bool operator>(const TTreeItem& other) const { return m_name > other.m_name; }

  // The path below the root: the item's own name when its parent is the root, else the parent's
  // path, "\" and the name. Asked only of items that have a parent.
  void GetPathName(std::string& path) const;
  // The path including the root's name ("材料库\砖\粘土砖").
  void GetPathName2(std::string& path) const;

protected:
  std::string m_name;
  TTreeItem* m_parent = nullptr;
};

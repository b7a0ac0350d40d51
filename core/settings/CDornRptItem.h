// CDornRptItem.h - which groups and items of the energy-consumption report are written: a tree of
// named nodes with an export flag each, held by the working set and never stored in a file.
#pragma once

#include "foundation/DList.h"

#include <string>

// A named node with its export flag and a second flag carried along (copied, not read here).
class CDornRptNode {
public:
  CDornRptNode() = default;
  CDornRptNode(const CDornRptNode&) = default;
  CDornRptNode& operator=(const CDornRptNode&) = default;
  virtual ~CDornRptNode() = default;

  std::string m_sName;
  int m_iExport = 1; // non-zero: the node is written to the report
  int m_iSecond = 1;
};

class CDornRptItem : public CDornRptNode {
public:
  CDornRptItem() = default;
  // The parent is not kept: Append sets it.
  CDornRptItem(const char* name, CDornRptItem* parent, int second, int exportFlag, int mode);
  // Name, flags, text and mode; the children are copied deep, each copy's parent the new node.
  CDornRptItem(const CDornRptItem& other);
  CDornRptItem& operator=(const CDornRptItem& other);
  ~CDornRptItem() override = default;

  // Parent null, text empty, children freed; name, flags and mode stay.
  void Reset();
  // Takes the child over and makes this node its parent; null is ignored.
  void Append(CDornRptItem* child);

  // The first node in depth-first order from this one whose parent is named `group` and which is
  // itself named `name` (ASCII letters of either case alike); this node counts only when it has a
  // parent. Null when none.
  CDornRptItem* FindItem(const char* group, const char* name) const;
  // Whether the report writes that item of that group (asked on the root): label mode drops the
  // envelope items its calculation goal does not need; then the node's flag decides, an unknown
  // node being written, except that in envelope-only mode an unknown envelope item is not.
  int IsExport(const char* group, const char* name) const;
  // "\n" and the name of every node below this one whose export flag is set, depth first.
  void Out() const;

  CDornRptItem* GetParent() const { return m_pParent; }
  const DList<CDornRptItem>& GetChildren() const { return m_children; }
  const std::string& GetText() const { return m_sText; }
  void SetText(const std::string& text) { m_sText = text; }
  int GetMode() const { return m_iMode; }
  void SetMode(int mode) { m_iMode = mode; }

private:
  CDornRptItem* m_pParent = nullptr;
  DList<CDornRptItem> m_children{1};
  std::string m_sText;
  int m_iMode = 0; // non-zero: only the envelope group is filtered
};

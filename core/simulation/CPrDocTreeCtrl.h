// CPrDocTreeCtrl.h - one simulation input document as a tree: its groups, classes and objects,
// where objects are added, copied, deleted, renamed and selected (several objects of one branch
// at once, for the property grid beside it).
//
// The data of every item is its CPrDocNode, which the document owns. The document root, group
// and class nodes are only ever selected alone; objects only with objects of the same branch.
#pragma once

#include "foundation/DStack.h"
#include "simulation/CMultiSelTree.h"
#include "ui/CImageList.h"

class CPrDoc;
class CPrDocNode;

// Commands of the context menu.
constexpr UINT ID_PRTREE_DELETE = 12345;
constexpr UINT ID_PRTREE_COPYADD = 12346;
constexpr UINT ID_PRTREE_ADD = 12347;

class CPrDocTreeCtrl : public CMultiSelTree {
public:
  CPrDocTreeCtrl();
  ~CPrDocTreeCtrl() override;

  static const CRuntimeClass classCPrDocTreeCtrl;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCPrDocTreeCtrl; }

  int CanSelectedAtOneTime(HTREEITEM hFirst, HTREEITEM hItem) override;
  int CanDeselectItem(HTREEITEM hItem) override;

  // Reads the icons, then fills the tree from the document (the root item).
  void InitTree(CPrDoc& doc);
  // The four icons from CPrDoc::g_sPath ("建筑.ico", "折叠的文件夹.ico", "展开的文件夹.ico",
  // "子项.ico"); a file that does not load leaves its kind without image (index -1).
  void InitImage();
  const CImageList& GetNodeImages() const { return m_imageList; }
  int GetBuildingImage() const { return m_iImgBuilding; }
  int GetFolderClosedImage() const { return m_iImgFolderClosed; }
  int GetFolderOpenImage() const { return m_iImgFolderOpen; }
  int GetSubItemImage() const { return m_iImgSubItem; }
  int GetImageIndex(const CPrDocNode& node) const;
  HTREEITEM InsertObjectNode(CPrDocNode& node, HTREEITEM hParent);
  CPrDocNode* GetItemDocNode(HTREEITEM hItem) const;
  // The nodes of the selected items in display order; the stack must not own them.
  void GetSelectedNodes(DStack<CPrDocNode>& nodes) const;

  // Whether the parent checks the selected objects before the selection changes (all trees).
  static int IsCheck() { return g_bCheck; }
  static int SetCheck(int bCheck);

  bool CanDeleteItem(HTREEITEM hItem) const;
  bool Delete1Item(HTREEITEM hItem);
  void OnDeleteItems();
  void OnCopyAndAppendItem();
  void OnNewItem();
  HTREEITEM CopyAnddAppend1Item(HTREEITEM hItem);
  HTREEITEM NewSubItem(const char* className);
  HTREEITEM FindItemByClassChsName(const char* name, HTREEITEM hStart) const;
  bool OnEditItemLabel();
  void OnItemsMenu();

  static constexpr const char* kBadNameMessage =
      "名称不合法，可能是以下错误：\n  1.与现有的某个名称的前16个字符重名\n  2.包含以下字符:[](),=或空格\n  3.与保留的名称重名";

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT OnEndlabeledit(HTREEITEM hItem, const char* text);
  void OnMenuCommand(UINT nID);
  void PostSelChanged();

  CImageList m_imageList;
  int m_iImgBuilding = -1;
  int m_iImgFolderClosed = -1;
  int m_iImgFolderOpen = -1;
  int m_iImgSubItem = -1;

  static int g_bCheck;
};

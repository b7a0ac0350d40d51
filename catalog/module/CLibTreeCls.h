// CLibTreeCls.h - the tree of library folders in the library dialogs.
//
// Lists the library folders below the library root in the order of the library categories
// ("LibConfig.ini"), folders in no category after them; marks folders that hold no library (or
// whose filter hides them for the project) and drops sub-folder chains without any library; shows
// the libraries of the public folder where its "AdConfig.ini" places them, highlighted as it says;
// and can remove from "LibConfig.ini" the listed libraries whose folders are gone (prune).
//
// Each item's data is the full path of its library file (folder + "\MATERIAL.DBF" in mode 1,
// "\STRUCTURE.DBF" in mode 0), or the folder + "\NULL" when it shows no library; image 1 (selected
// 2) for a library, 0 otherwise. The path is an owned text (GetItemPath reads it); FreeItemData
// frees them, and so does the destructor for what is left.
#pragma once

#include "module/LibFolders.h"

#include "browsers/CTreeCtrlEx.h"

#include "ui/CImageList.h"

#include <string>
#include <vector>

class CLibTreeCls : public COprLibIniCls, public CTreeCtrlEx {
public:
  // The highlight colour before "AdConfig.ini" names one: pure red.
  static constexpr COLORREF kDefaultHighlight = 255;

  CLibTreeCls() = default;
  ~CLibTreeCls() override;

  // Builds the image list (folder, library, selected library, then four groups of three) and
  // gives it to the tree.
  void InitImages();
  CImageList& GetImages() { return m_images; }

  // Adds the library folders of the entries `pattern` ("<root>\*.*") below `parent`; mode 1
  // material libraries, 0 construction libraries; with `prune`, listed libraries whose folders
  // were not met are removed from their categories (first prune fill of a tree only).
  void FillLibTree(const std::string& pattern, HTREEITEM parent, int mode, bool prune);
  // Adds the public folder's libraries below the items "AdConfig.ini" names for them.
  void AddPublicLibs(int mode);
  // Adds a newly created library last below "用户" (made when missing), shows and selects it.
  void AddNewLib(const std::string& name, int mode);
  // Selects the first item, searched from the first root item, whose text is `name` (ASCII case
  // ignored); false when there is none.
  bool SelectLib(const std::string& name);
  // The item, the siblings after it with their sub-trees, then its own sub-tree: the first whose
  // text is `text` (ASCII case ignored); null when none.
  HTREEITEM FindItem(HTREEITEM item, const std::string& text) const;
  // Frees the path texts from `item` and its following siblings with their sub-trees (TVI_ROOT:
  // the whole tree).
  void FreeItemData(HTREEITEM item);
  void LoadHighlight(const std::string& file);
  bool IsHighlighted(const std::string& name) const;
  COLORREF GetHighlightColor() const { return m_highlightColor; }
  bool GetHighlightBold() const { return m_highlightBold; }

  // Inserts an item with its path (owned by the tree) and the images that follow from it.
  HTREEITEM InsertLibItem(const std::string& text, const std::string& path, bool isLib, HTREEITEM parent,
                          HTREEITEM after = TVI_LAST);
  // The path text of an item; empty when it has none.
  std::string GetItemPath(HTREEITEM item) const;

  // The file of a library folder in `mode`.
  static const char* LibFileName(int mode);

private:
  void AddLibSubFolders(const std::string& folder, HTREEITEM parent, int mode, bool prune, bool filtered);
  void PruneCategories();
  void AddPublicLib(const std::string& name, const std::string& parentText, const std::string& publicPath, int mode);
  void MarkSeen(int category, int position);
  bool SelectFrom(HTREEITEM item, const std::string& name);
  void DeleteLibItem(HTREEITEM item);

  std::vector<std::vector<int>> m_presence;
  CImageList m_images;
  std::vector<std::string> m_highlights;
  COLORREF m_highlightColor = kDefaultHighlight;
  bool m_highlightBold = false;
};

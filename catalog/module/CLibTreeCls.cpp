// CLibTreeCls.cpp - the tree of library folders.
#include "module/CLibTreeCls.h"

#include "foundation/StrArr.h"
#include "library/IniKeyAccess.h"
#include "settings/CVesStdSetting.h"

#include "draftkernel/XIniAccess.h"

#include "ui/CUiResources.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FindFiles.h"
#include "base/NumberText.h"
#include "base/PrivateProfile.h"
#include "base/Text.h"

#include <optional>

namespace {

// The sub-folders of a folder that may hold libraries; a folder that cannot be listed is told once
// (and `listed` cleared when given).
std::vector<std::string> LibSubFolders(const std::string& folder, bool* listed = nullptr) {
  std::vector<std::string> names;
  if (listed)
    *listed = true;
  // A failed listing returns an empty vector, just as an empty folder does; `listed` is how a
  // caller tells the two apart.
  if (!FindFolders(folder, names)) {
    adsout << "\n无法列出文件夹：" << folder;
    if (listed)
      *listed = false;
    return {};
  }
  std::vector<std::string> kept;
  for (std::string& n : names)
    if (!IsSkippedLibFolder(n))
      kept.push_back(std::move(n));
  return kept;
}

// The tree's icons, 16 x 16 each: a folder without library, a library, a selected library, then
// four groups of three in the colours of the categories (default, user, vendor, regional).
CUiBitmap TreeIcons() {
  // The icons lie side by side in one strip of 240 x 16 pixels, which InitImages has cut into
  // 16-pixel images. White is the mask colour, so pixels that are not painted stay transparent.
  constexpr int kSize = 16;
  constexpr int kCount = 15;
  const COLORREF mask = RGB(255, 255, 255);
  CUiBitmap b;
  b.width = kSize * kCount;
  b.height = kSize;
  b.pixels.assign(static_cast<size_t>(b.width * b.height), mask);
  const COLORREF groups[4] = {RGB(40, 90, 200), RGB(30, 150, 60), RGB(200, 120, 20), RGB(150, 40, 160)};
  for (int icon = 0; icon < kCount; ++icon) {
    COLORREF fill = RGB(230, 190, 60); // a folder
    if (icon == 1)
      fill = RGB(40, 90, 200);
    else if (icon == 2)
      fill = RGB(20, 50, 140);
    else if (icon >= 3)
      fill = groups[(icon - 3) / 3];
    // The first icon of each group has the wide folder shape, the other two the narrower book
    // shape. Icon 7, for example, takes groups[(7 - 3) / 3] = groups[1] and is a book.
    const bool book = icon != 0 && icon != 3 && icon != 6 && icon != 9 && icon != 12;
    for (int y = 2; y < 14; ++y)
      for (int x = book ? 3 : 1; x < (book ? 13 : 15); ++x) {
        const bool edge = y == 2 || y == 13 || x == (book ? 3 : 1) || x == (book ? 12 : 14);
        // Row offset, then icon offset, then column: y = 2, icon = 2, x = 3 gives 2 * 240 + 2 * 16
        // + 3 = 515.
        b.pixels[static_cast<size_t>(y * b.width + icon * kSize + x)] = edge ? RGB(0, 0, 0) : fill;
      }
  }
  return b;
}

} // namespace

CLibTreeCls::~CLibTreeCls() {
  // The path texts must be freed first, while the tree can still be walked; the items hold plain
  // pointers that nothing else deletes.
  FreeItemData(TVI_ROOT);
  m_presence.clear();
  m_highlights.clear();
  m_images.DeleteImageList();
}

// Any mode other than 1 counts as the construction library.
const char* CLibTreeCls::LibFileName(int mode) { return mode == 1 ? kMatLibFile : kStructLibFile; }

void CLibTreeCls::InitImages() {
  // A repeated call keeps the existing image list and just attaches it to the tree again.
  if (!m_images.GetSafeHandle())
    m_images.Create(TreeIcons(), 16, 1, RGB(255, 255, 255));
  SetImageList(&m_images, TVSIL_NORMAL);
}

HTREEITEM CLibTreeCls::InsertLibItem(const std::string& text, const std::string& path, bool isLib, HTREEITEM parent,
                                     HTREEITEM after) {
  HTREEITEM item = InsertItem(text, isLib ? 1 : 0, isLib ? 2 : 0, parent, after);
  // The text is allocated after the insertion succeeded, so a failed insertion leaks nothing.
  if (item)
    SetItemData(item, reinterpret_cast<std::uintptr_t>(new std::string(path)));
  return item;
}

std::string CLibTreeCls::GetItemPath(HTREEITEM item) const {
  const auto* path = reinterpret_cast<const std::string*>(GetItemData(item));
  return path ? *path : std::string();
}

void CLibTreeCls::DeleteLibItem(HTREEITEM item) {
  // FreeItemData also walks the following siblings of the item it gets. It is therefore given the
  // first child, and this item's own text is freed separately; passing the item itself would free
  // the paths of siblings that stay in the tree.
  if (HTREEITEM child = GetChildItem(item))
    FreeItemData(child);
  delete reinterpret_cast<std::string*>(GetItemData(item));
  SetItemData(item, 0);
  DeleteItem(item);
}

// Negative numbers, as left by a failed category lookup, are ignored. A position beyond the known
// lists enlarges the table, and PruneCategories then skips what no longer matches in size.
void CLibTreeCls::MarkSeen(int category, int position) {
  if (category < 0 || position < 0)
    return;
  if (static_cast<int>(m_presence.size()) <= category)
    m_presence.resize(static_cast<size_t>(category) + 1);
  std::vector<int>& seen = m_presence[static_cast<size_t>(category)];
  if (static_cast<int>(seen.size()) <= position)
    seen.resize(static_cast<size_t>(position) + 1, 0);
  seen[static_cast<size_t>(position)] = 1;
}

void CLibTreeCls::FillLibTree(const std::string& pattern, HTREEITEM parent, int mode, bool prune) {
  LoadLibCategories(false);
  // One row of zeros per category, appended to m_presence. Row c stands for category c only if the
  // table was empty before; after a second prune fill the sizes differ and PruneCategories returns
  // without changing anything.
  if (prune)
    for (const std::vector<std::string>& list : g_LibCategoryLists)
      m_presence.emplace_back(list.size(), 0);
  // Splits the pattern at its last separator: "D:\Lib\*.*" gives the folder "D:\Lib" and the name
  // pattern "*.*".
  const size_t cut = pattern.find_last_of("\\/");
  const std::string folder = cut == std::string::npos ? std::string() : pattern.substr(0, cut);
  std::string names = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
  if (names == "*.*")
    names = "*"; // as a Windows search takes it: every name, with or without a dot
  // The public folder is left out here because AddPublicLibs places its libraries below other
  // items.
  const std::string publicFolder = GetPublicLibFolder();
  bool listed = true;
  for (const std::string& name : LibSubFolders(folder, &listed)) {
    if (!MatchFileName(names, name) || name == publicFolder)
      continue;
    int category = -1, position = -1;
    const bool known = FindLibInCategories(name, category, position);
    const std::string sub = folder + "\\" + name;
    const std::string file = sub + "\\" + LibFileName(mode);
    const bool isLib = LibPathExists(file) && IsLibVisible(sub);
    HTREEITEM after = TVI_LAST;
    // Keeps the category order among the children. The walk stops at the first child that is in no
    // category or stands later, and the new item goes after the last one passed. With children at
    // (0,0), (0,2) and (1,0), a folder at (0,1) lands after (0,0). TVI_FIRST remains when the
    // first child already stands later; folders in no category go last.
    if (GetChildItem(parent) && known) {
      after = TVI_FIRST;
      for (HTREEITEM child = GetChildItem(parent); child; child = GetNextSiblingItem(child)) {
        int c = -1, p = -1;
        if (!FindLibInCategories(GetItemText(child), c, p) || c > category || (c == category && p > position))
          break;
        after = child;
      }
    }
    HTREEITEM item = InsertLibItem(name, isLib ? file : sub + "\\NULL", isLib, parent, after);
    // Being met is enough, whether or not the folder shows a library, so a hidden library keeps
    // its place in the category list.
    if (prune && known)
      MarkSeen(category, position);
    AddLibSubFolders(sub, item, mode, prune, true);
  }
  // A root that could not be listed says nothing about which libraries are gone.
  if (prune && listed)
    PruneCategories();
}

void CLibTreeCls::AddLibSubFolders(const std::string& folder, HTREEITEM parent, int mode, bool prune, bool filtered) {
  for (const std::string& name : LibSubFolders(folder)) {
    const std::string sub = folder + "\\" + name;
    const std::string file = sub + "\\" + LibFileName(mode);
    // Without `filtered`, as for public libraries, the visibility setting is not asked.
    const bool isLib = LibPathExists(file) && (!filtered || IsLibVisible(sub));
    HTREEITEM item = InsertLibItem(name, isLib ? file : sub + "\\NULL", isLib, parent);
    int category = -1, position = -1;
    if (filtered && prune && FindLibInCategories(name, category, position))
      MarkSeen(category, position);
    AddLibSubFolders(sub, item, mode, prune, filtered);
    // Tested after the recursion, when empty sub-folders are already gone, so a chain A\B\C
    // without libraries disappears from C upwards. MarkSeen ran before, so a dropped folder still
    // counts as met.
    if (!isLib && !GetChildItem(item))
      DeleteLibItem(item);
  }
}

void CLibTreeCls::PruneCategories() {
  // The marks are matched to the lists by index alone, so nothing is removed when the numbers of
  // categories disagree.
  if (g_LibCategoryLists.size() != m_presence.size() || g_LibCategoryNames.size() != m_presence.size())
    return;
  for (size_t c = 0; c < m_presence.size() && c < g_LibCategoryLists.size(); ++c) {
    // A copy is edited, and the global list stays as it is until SetLibCategory gets the result.
    std::vector<std::string> list = g_LibCategoryLists[c];
    if (m_presence[c].size() != list.size())
      continue;
    bool removed = false;
    // Going backwards keeps the indexes still to be visited valid after an erase: marks 1, 0, 0, 1
    // remove entry 2, then entry 1, and leave the first and the last.
    for (size_t i = list.size(); i-- > 0;)
      if (m_presence[c][i] == 0) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
      }
    if (removed) {
      const std::string name = g_LibCategoryNames[c];
      SetLibCategory(list, name);
    }
  }
}

void CLibTreeCls::AddPublicLibs(int mode) {
  const std::string publicName = GetPublicLibFolder();
  const std::string publicPath = GetLibRoot() + publicName;
  std::vector<std::string> folders;
  // The check comes first so that a missing public folder is not reported as one that cannot be
  // listed.
  if (DirExists(ResolvePath(publicPath)))
    folders = LibSubFolders(publicPath);
  const std::string ad = publicPath + "\\AdConfig.ini";
  if (m_highlights.empty())
    LoadHighlight(ad);

  std::vector<std::string> order;
  std::string count;
  // The count read whole: one that is no whole number is named and the folders keep their own order.
  int n = 0;
  if (ReadFromIni(ad.c_str(), "显示顺序", "项数", count)) {
    std::string refusal;
    if (const std::optional<int> read = ReadFieldInt("显示顺序 项数", count, &refusal))
      n = *read;
    else
      adsout << "\n" << ad << "：" << refusal;
  }
  // Entries are numbered from 1 and each may hold several names separated by commas. A missing
  // entry is skipped, and a count of 0 leaves the order to the folders found.
  for (int i = 1; i <= n; ++i) {
    std::string value;
    if (ReadFromIni(ad.c_str(), "显示顺序", ("顺序" + std::to_string(i)).c_str(), value))
      for (const std::string& name : Split(value, ","))
        order.push_back(name);
  }
  for (const std::string& name : folders)
    if (!StrInStrArr(order, name, false))
      order.push_back(name);

  for (const std::string& raw : order) {
    const std::string name = TrimRight(raw);
    if (name.empty())
      continue;
    // The value lists the parent items by name, separated by commas, so one library can appear in
    // several places. Without a key the empty default applies and the library is not shown.
    const std::string places = GetPrivateProfileStringA("库显示", name, "", ResolvePath(ad), 1024);
    for (const std::string& piece : Split(places, ",")) {
      const std::string parentText = TrimRight(piece);
      if (!parentText.empty())
        AddPublicLib(name, parentText, publicPath, mode);
    }
  }
}

void CLibTreeCls::AddPublicLib(const std::string& name, const std::string& parentText, const std::string& publicPath,
                               int mode) {
  // The parent must already be in the tree, so FillLibTree has to run before. A public library
  // inserted earlier can serve as parent too, which makes the display order matter. An unknown
  // parent leaves the library out.
  HTREEITEM parent = FindItem(GetRootItem(), parentText);
  if (!parent)
    return;
  const std::string folder = publicPath + "\\" + name;
  const std::string file = folder + "\\" + LibFileName(mode);
  const bool isLib = LibPathExists(file);
  HTREEITEM item = InsertLibItem(name, isLib ? file : folder + "\\NULL", isLib, parent);
  if (IsHighlighted(name)) {
    SetItemColor(item, m_highlightColor);
    if (m_highlightBold)
      SetItemBold(item, true);
  }
  AddLibSubFolders(folder, item, mode, false, false);
  // This also drops a name that the display order lists but that has no folder on disk.
  if (!isLib && !GetChildItem(item))
    DeleteLibItem(item);
}

void CLibTreeCls::LoadHighlight(const std::string& file) {
  // The names are cleared, but colour and bold keep their former values when the file or a key is
  // missing or the bold setting cannot be read.
  m_highlights.clear();
  XIniAccess ini(file);
  if (!ini.IsFileValid() || ini.GetSection("高亮设置") != XIniAccess::kFound)
    return;
  for (int i = 0; i < ini.GetDescCount(); ++i) {
    const XIniDesc* desc = ini.GetDesc(i);
    if (desc->GetKey() == "颜色")
      m_highlightColor = CVesStdSetting::RGBStr2RGBClr(desc->GetValue());
    else if (desc->GetKey() == "加粗") {
      if (const std::optional<int> v = desc->ReadSettingInt(file))
        m_highlightBold = *v != 0;
    }
    else if (desc->GetKey() == "高亮项")
      m_highlights = Split(desc->GetValue(), ",");
  }
}

bool CLibTreeCls::IsHighlighted(const std::string& name) const {
  // The comparison is exact, including case, unlike the name search in FindItem.
  for (const std::string& h : m_highlights)
    if (h == name)
      return true;
  return false;
}

HTREEITEM CLibTreeCls::FindItem(HTREEITEM item, const std::string& text) const {
  if (!item)
    return nullptr;
  if (EqualsNoCase(GetItemText(item), text))
    return item;
  // Later siblings and their sub-trees come before the item's own children. If A and B each have a
  // child X, a search from A returns the X below B, whereas SelectFrom would pick the one below A.
  if (HTREEITEM found = FindItem(GetNextSiblingItem(item), text))
    return found;
  return FindItem(GetChildItem(item), text);
}

bool CLibTreeCls::SelectFrom(HTREEITEM item, const std::string& name) {
  for (; item; item = GetNextSiblingItem(item)) {
    if (EqualsNoCase(GetItemText(item), name)) {
      // The ancestors are expanded from the parent up to the root so that the selected item can be
      // seen.
      if (HTREEITEM up = GetParentItem(item))
        for (HTREEITEM p = up; p; p = GetParentItem(p))
          Expand(p, TVE_EXPAND);
      SelectItem(item);
      return true;
    }
    if (SelectFrom(GetChildItem(item), name))
      return true;
  }
  return false;
}

bool CLibTreeCls::SelectLib(const std::string& name) { return SelectFrom(GetRootItem(), name); }

void CLibTreeCls::FreeItemData(HTREEITEM item) {
  // TVI_ROOT is a marker and not an item with data, so the walk starts at the first root item.
  if (item == TVI_ROOT)
    item = GetRootItem();
  for (; item; item = GetNextSiblingItem(item)) {
    delete reinterpret_cast<std::string*>(GetItemData(item));
    // Clearing the data makes a second pass harmless: the destructor may walk items freed before,
    // and deleting null does nothing.
    SetItemData(item, 0);
    if (HTREEITEM child = GetChildItem(item))
      FreeItemData(child);
  }
}

void CLibTreeCls::AddNewLib(const std::string& name, int mode) {
  HTREEITEM root = GetRootItem();
  // A tree without a root item or without anything below it is taken as not filled, and nothing is
  // added.
  if (!root || !GetChildItem(root))
    return;
  HTREEITEM user = nullptr;
  for (HTREEITEM child = GetChildItem(root); child; child = GetNextSiblingItem(child))
    if (EqualsNoCase(GetItemText(child), "用户")) {
      user = child;
      break;
    }
  const std::string libRoot = GetLibRoot();
  const std::string file = LibFileName(mode);
  if (!user) {
    const std::string userFile = libRoot + "用户\\" + file;
    const bool isLib = LibPathExists(userFile);
    user = InsertLibItem("用户", isLib ? userFile : libRoot + "用户" + "\\NULL", isLib, root);
  }
  const std::string libFile = libRoot + "用户\\" + name + "\\" + file;
  // The disk decides the icon and path, so the library file has to exist before this call;
  // otherwise the item gets the "NULL" path and the plain folder image.
  const bool isLib = LibPathExists(libFile);
  HTREEITEM item =
      InsertLibItem(name, isLib ? libFile : libRoot + "用户\\" + name + "\\" + "NULL", isLib, user);
  Expand(user, TVE_EXPAND);
  SelectItem(item);
}

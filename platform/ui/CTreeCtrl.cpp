// CTreeCtrl.cpp - the item tree, states, selection, checks and label edits.
#include "ui/CTreeCtrl.h"

#include "base/Cp936.h"
#include "base/NumberText.h"
#include "ui/CDC.h"
#include "ui/CImageList.h"
#include "ui/KeyState.h"
#include "ui/UiActionArgs.h"

#include <algorithm>
#include <functional>

struct CTreeItem {
  std::string text;
  std::uintptr_t data = 0;
  int image = 0;
  int selectedImage = 0;
  UINT state = 0;
  CTreeItem* parent = nullptr;
  std::vector<std::unique_ptr<CTreeItem>> children;
};

namespace {

UINT StateImage(const CTreeItem* i) { return (i->state & TVIS_STATEIMAGEMASK) >> 12; }
void SetStateImage(CTreeItem* i, UINT n) { i->state = (i->state & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(n); }

} // namespace

CTreeCtrl::CTreeCtrl() : m_root(std::make_unique<CTreeItem>()) {}
CTreeCtrl::~CTreeCtrl() = default;

HTREEITEM CTreeCtrl::Real(HTREEITEM parent) const {
  return (parent == TVI_ROOT || parent == nullptr) ? m_root.get() : parent;
}

std::vector<std::unique_ptr<CTreeItem>>& CTreeCtrl::ChildList(HTREEITEM parent) const { return Real(parent)->children; }

bool CTreeCtrl::Contains(HTREEITEM item) const {
  return item && m_all.count(item) > 0;
}

HTREEITEM CTreeCtrl::InsertItem(std::string_view text, HTREEITEM parent, HTREEITEM after) {
  return InsertItem(text, 0, 0, parent, after);
}

HTREEITEM CTreeCtrl::InsertItem(std::string_view text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after) {
  if (parent != TVI_ROOT && parent != nullptr && !Contains(parent))
    return nullptr;
  auto item = std::make_unique<CTreeItem>();
  item->text = std::string(text);
  item->image = image;
  item->selectedImage = selectedImage;
  item->parent = Real(parent);
  auto& list = ChildList(parent);
  auto pos = list.end();
  if (after == TVI_FIRST) {
    pos = list.begin();
  } else if (after == TVI_SORT) {
    pos = std::find_if(list.begin(), list.end(), [&](const auto& c) { return Cp936Compare(c->text, text) > 0; });
  } else if (after != TVI_LAST && after != nullptr) {
    pos = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == after; });
    if (pos != list.end())
      ++pos;
  }
  HTREEITEM h = item.get();
  list.insert(pos, std::move(item));
  m_all.insert(h);
  return h;
}

bool CTreeCtrl::DeleteItem(HTREEITEM item) {
  if (item == TVI_ROOT)
    return DeleteAllItems();
  if (!Contains(item))
    return false;
  for (HTREEITEM s = m_selected; s; s = s->parent == m_root.get() ? nullptr : s->parent)
    if (s == item)
      m_selected = nullptr;
  std::function<void(const CTreeItem*)> forget = [&](const CTreeItem* n) {
    m_all.erase(n);
    for (const auto& c : n->children)
      forget(c.get());
  };
  forget(item);
  if (m_editing && !Contains(m_editing))
    m_editing = nullptr;
  auto& list = item->parent->children;
  std::erase_if(list, [&](const auto& c) { return c.get() == item; });
  return true;
}

bool CTreeCtrl::DeleteAllItems() {
  m_root->children.clear();
  m_all.clear();
  m_selected = nullptr;
  m_editing = nullptr;
  m_scrollX = m_scrollY = 0;
  return true;
}

unsigned CTreeCtrl::GetCount() const { return static_cast<unsigned>(m_all.size()); }

HTREEITEM CTreeCtrl::GetRootItem() const { return m_root->children.empty() ? nullptr : m_root->children.front().get(); }

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
  if (item != TVI_ROOT && item != nullptr && !Contains(item))
    return nullptr;
  const auto& list = ChildList(item);
  return list.empty() ? nullptr : list.front().get();
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
  if (!Contains(item))
    return nullptr;
  const auto& list = item->parent->children;
  for (std::size_t i = 0; i + 1 < list.size(); ++i)
    if (list[i].get() == item)
      return list[i + 1].get();
  return nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const {
  if (!Contains(item))
    return nullptr;
  const auto& list = item->parent->children;
  for (std::size_t i = 1; i < list.size(); ++i)
    if (list[i].get() == item)
      return list[i - 1].get();
  return nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
  if (!Contains(item) || item->parent == m_root.get())
    return nullptr;
  return item->parent;
}

bool CTreeCtrl::ItemHasChildren(HTREEITEM item) const { return Contains(item) && !item->children.empty(); }

std::string CTreeCtrl::GetItemText(HTREEITEM item) const { return Contains(item) ? item->text : std::string(); }

bool CTreeCtrl::SetItemText(HTREEITEM item, std::string_view text) {
  if (!Contains(item))
    return false;
  item->text = std::string(text);
  return true;
}

std::uintptr_t CTreeCtrl::GetItemData(HTREEITEM item) const { return Contains(item) ? item->data : 0; }

bool CTreeCtrl::SetItemData(HTREEITEM item, std::uintptr_t data) {
  if (!Contains(item))
    return false;
  item->data = data;
  return true;
}

bool CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
  if (!Contains(item))
    return false;
  image = item->image;
  selectedImage = item->selectedImage;
  return true;
}

bool CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
  if (!Contains(item))
    return false;
  item->image = image;
  item->selectedImage = selectedImage;
  return true;
}

bool CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask) {
  if (!Contains(item))
    return false;
  item->state = (item->state & ~mask) | (state & mask);
  return true;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
  if (!Contains(item))
    return 0;
  return item->state & mask;
}

bool CTreeCtrl::SetCheck(HTREEITEM item, bool check) {
  if (!Contains(item))
    return false;
  SetStateImage(item, check ? 2 : 1);
  return true;
}

bool CTreeCtrl::GetCheck(HTREEITEM item) const { return Contains(item) && StateImage(item) == 2; }

bool CTreeCtrl::Expand(HTREEITEM item, UINT code) {
  if (!Contains(item))
    return false;
  const bool was = (item->state & TVIS_EXPANDED) != 0;
  bool now = was;
  if (code == TVE_EXPAND)
    now = true;
  else if (code == TVE_COLLAPSE)
    now = false;
  else if (code == TVE_TOGGLE)
    now = !was;
  if (now == was)
    return true;
  NMTREEVIEW nm;
  nm.hdr.code = TVN_ITEMEXPANDING;
  nm.itemNew = item;
  nm.action = now ? TVE_EXPAND : TVE_COLLAPSE;
  if (NotifyParent(nm.hdr) != 0 || !Contains(item))
    return false;
  if (now)
    item->state |= TVIS_EXPANDED;
  else
    item->state &= ~TVIS_EXPANDED;
  nm.hdr.code = TVN_ITEMEXPANDED;
  NotifyParent(nm.hdr);
  LineScroll(true, SB_ENDSCROLL); // keeps the position within the rows now shown
  return true;
}

bool CTreeCtrl::SelectItem(HTREEITEM item) {
  if (item && !Contains(item))
    return false;
  if (item == m_selected)
    return true;
  NMTREEVIEW nm;
  nm.hdr.code = TVN_SELCHANGING;
  nm.itemOld = m_selected;
  nm.itemNew = item;
  if (NotifyParent(nm.hdr) != 0 || (item && !Contains(item)))
    return false;
  if (m_selected && !Contains(m_selected))
    m_selected = nullptr;
  if (m_selected)
    m_selected->state &= ~TVIS_SELECTED;
  m_selected = item;
  if (item)
    item->state |= TVIS_SELECTED;
  nm.hdr.code = TVN_SELCHANGED;
  nm.itemOld = nm.itemOld && Contains(nm.itemOld) ? nm.itemOld : nullptr;
  // The way down to a selected item is opened, as the control shows it.
  for (HTREEITEM p = item ? GetParentItem(item) : nullptr; p; p = GetParentItem(p))
    p->state |= TVIS_EXPANDED;
  NotifyParent(nm.hdr);
  return true;
}

bool CTreeCtrl::SortChildren(HTREEITEM item) {
  if (item != TVI_ROOT && item != nullptr && !Contains(item))
    return false;
  auto& list = ChildList(item);
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return Cp936Compare(a->text, b->text) < 0; });
  return true;
}

HTREEITEM CTreeCtrl::FindPath(std::string_view path) const {
  const CTreeItem* node = m_root.get();
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos)
      end = path.size();
    const std::string_view step = path.substr(start, end - start);
    const CTreeItem* next = nullptr;
    if (step.size() > 1 && step[0] == '#') {
      const std::string_view digits = step.substr(1);
      int n = 0;
      if (digits.find_first_not_of("0123456789") == std::string_view::npos && ParseInt(digits, n) &&
          static_cast<std::size_t>(n) < node->children.size())
        next = node->children[static_cast<std::size_t>(n)].get();
    } else {
      for (const auto& c : node->children)
        if (c->text == step) {
          next = c.get();
          break;
        }
    }
    if (!next)
      return nullptr;
    node = next;
    start = end + 1;
  }
  return node == m_root.get() ? nullptr : const_cast<HTREEITEM>(node);
}

std::string CTreeCtrl::GetItemPath(HTREEITEM item) const {
  std::string path;
  for (HTREEITEM p = Contains(item) ? item : nullptr; p && p != m_root.get(); p = p->parent)
    path = p->text + (path.empty() ? "" : "/" + path);
  return path;
}

void CTreeCtrl::UpdateAncestors(HTREEITEM item) {
  for (CTreeItem* p = item->parent; p && p != m_root.get(); p = p->parent) {
    bool all = true, none = true;
    for (const auto& c : p->children) {
      const UINT s = StateImage(c.get());
      all = all && s == 2;
      none = none && s != 2 && s != 3;
    }
    SetStateImage(p, all ? 2 : none ? 1 : 3);
  }
}

bool CTreeCtrl::UserCheck(HTREEITEM item, bool check) {
  if (!IsWindowEnabled() || !Contains(item))
    return false;
  SetCheck(item, check);
  if (m_threeState) {
    std::function<void(CTreeItem*)> down = [&](CTreeItem* n) {
      for (auto& c : n->children) {
        SetStateImage(c.get(), check ? 2 : 1);
        down(c.get());
      }
    };
    down(item);
    UpdateAncestors(item);
  }
  NMTREEVIEW nm;
  nm.hdr.code = TVN_CHECKCHANGED;
  nm.itemNew = item;
  NotifyParent(nm.hdr);
  return true;
}

bool CTreeCtrl::UserEditLabel(HTREEITEM item, std::string_view text) {
  if (!IsWindowEnabled() || !Contains(item))
    return false;
  NMTVDISPINFO begin;
  begin.hdr.code = TVN_BEGINLABELEDIT;
  begin.item = item;
  begin.pszText = item->text.c_str();
  if (NotifyParent(begin.hdr) != 0)
    return false;
  const std::string edited(text);
  NMTVDISPINFO end;
  end.hdr.code = TVN_ENDLABELEDIT;
  end.item = item;
  end.pszText = edited.c_str();
  if (NotifyParent(end.hdr) != 0 && Contains(item))
    item->text = edited;
  return true;
}

bool CTreeCtrl::DoUserAction(const CUiAction& action, std::string& error) {
  const std::string who = "tree " + std::to_string(GetDlgCtrlID());
  std::string path;
  UiArgText(action, 0, path);
  HTREEITEM item = FindPath(path);
  if (action.verb == "select" || action.verb == "dblclick" || action.verb == "check" || action.verb == "label" ||
      action.verb == "expand" || action.verb == "collapse") {
    if (!item) {
      error = who + " has no item \"" + path + "\"";
      return false;
    }
    if (!IsWindowEnabled()) {
      error = who + " is disabled";
      return false;
    }
  }
  if (action.verb == "select" || action.verb == "dblclick") {
    SelectItem(item);
    if (action.verb == "dblclick") {
      NMHDR hdr;
      hdr.code = NM_DBLCLK;
      NotifyParent(hdr);
    }
    return true;
  }
  if (action.verb == "check") {
    int state = 1;
    if (action.args.size() > 1 && !UiArgInt(action, 1, state)) {
      error = "check: state must be 0 or 1";
      return false;
    }
    return UserCheck(item, state != 0);
  }
  if (action.verb == "label") {
    if (!UserEditLabel(item, UiRestText(action, 1))) {
      error = who + ": label of \"" + path + "\" cannot be edited";
      return false;
    }
    return true;
  }
  if (action.verb == "expand" || action.verb == "collapse")
    return Expand(item, action.verb == "expand" ? TVE_EXPAND : TVE_COLLAPSE);
  return CWnd::DoUserAction(action, error);
}

std::string CTreeCtrl::Describe() const {
  std::string s = "tree " + std::to_string(GetDlgCtrlID());
  std::function<void(const CTreeItem*, int)> walk = [&](const CTreeItem* n, int depth) {
    for (const auto& c : n->children) {
      s += "\n    " + std::string(static_cast<std::size_t>(depth) * 2, ' ') + (c.get() == m_selected ? "> " : "- ") + c->text;
      if (StateImage(c.get()))
        s += " [" + std::to_string(StateImage(c.get()) - 1) + "]";
      walk(c.get(), depth + 1);
    }
  };
  walk(m_root.get(), 0);
  return s;
}

// ---- layout, hit tests and input

CImageList* CTreeCtrl::SetImageList(CImageList* list, int kind) {
  CImageList*& slot = kind == TVSIL_STATE ? m_stateImages : m_normalImages;
  CImageList* old = slot;
  slot = list;
  Invalidate();
  return old;
}

CImageList* CTreeCtrl::GetImageList(int kind) const { return kind == TVSIL_STATE ? m_stateImages : m_normalImages; }

std::vector<HTREEITEM> CTreeCtrl::GetVisibleItems() const {
  std::vector<HTREEITEM> shown;
  std::function<void(const CTreeItem*)> walk = [&](const CTreeItem* n) {
    for (const auto& c : n->children) {
      shown.push_back(c.get());
      if (c->state & TVIS_EXPANDED)
        walk(c.get());
    }
  };
  walk(m_root.get());
  return shown;
}

void CTreeCtrl::ItemColumns(HTREEITEM item, int level, int& state, int& image, int& label) const {
  state = level * kIndent;
  int stateWidth = 0;
  if (m_stateImages && m_stateImages->GetSafeHandle())
    stateWidth = m_stateImages->GetImageSize().cx;
  else if (StateImage(item))
    stateWidth = 16;
  image = state + stateWidth;
  const int imageWidth = m_normalImages && m_normalImages->GetSafeHandle() ? m_normalImages->GetImageSize().cx : 0;
  label = image + imageWidth;
}

bool CTreeCtrl::GetItemRect(HTREEITEM item, CRect* rect, bool textOnly) const {
  if (!rect || !Contains(item))
    return false;
  const std::vector<HTREEITEM> shown = GetVisibleItems();
  const auto it = std::find(shown.begin(), shown.end(), item);
  if (it == shown.end())
    return false;
  const int top = (static_cast<int>(it - shown.begin()) - m_scrollY) * kItemHeight;
  if (!textOnly) {
    CRect client;
    GetClientRect(&client);
    *rect = CRect(0, top, client.Width(), top + kItemHeight);
    return true;
  }
  int level = 0;
  for (const CTreeItem* p = item->parent; p && p != m_root.get(); p = p->parent)
    ++level;
  int state = 0, image = 0, label = 0;
  ItemColumns(item, level, state, image, label);
  *rect = CRect(label - m_scrollX, top, label - m_scrollX + TextExtent(item->text).cx + 4, top + kItemHeight);
  return true;
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
  UINT where = TVHT_NOWHERE;
  HTREEITEM hit = nullptr;
  const std::vector<HTREEITEM> shown = GetVisibleItems();
  point.x += m_scrollX;
  if (point.y < 0) {
    where = TVHT_ABOVE;
  } else if (point.y / kItemHeight + m_scrollY < static_cast<int>(shown.size())) {
    hit = shown[static_cast<std::size_t>(point.y / kItemHeight + m_scrollY)];
    int level = 0;
    for (const CTreeItem* p = hit->parent; p && p != m_root.get(); p = p->parent)
      ++level;
    int state = 0, image = 0, label = 0;
    ItemColumns(hit, level, state, image, label);
    const int labelEnd = label + TextExtent(hit->text).cx + 4;
    if (point.x < state)
      where = level > 0 && !hit->children.empty() && point.x >= state - kIndent ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
    else if (point.x < image)
      where = StateImage(hit) ? TVHT_ONITEMSTATEICON : TVHT_ONITEMINDENT;
    else if (point.x < label)
      where = TVHT_ONITEMICON;
    else if (point.x < labelEnd)
      where = TVHT_ONITEMLABEL;
    else
      where = TVHT_ONITEMRIGHT;
  }
  if (flags)
    *flags = where;
  return hit;
}

LRESULT CTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    SetFocus();
    UINT where = 0;
    HTREEITEM item = HitTest(PointOfLParam(lParam), &where);
    if (item && where == TVHT_ONITEMBUTTON)
      Expand(item, TVE_TOGGLE);
    else if (item && (where & TVHT_ONITEM))
      SelectItem(item);
    NMHDR hdr;
    hdr.code = NM_CLICK;
    const LRESULT answer = NotifyParent(hdr);
    if (answer == 0 && item && Contains(item) && (where & TVHT_ONITEMSTATEICON) &&
        (StateImage(item) == 1 || StateImage(item) == 2))
      UserCheck(item, StateImage(item) == 1);
    return 0;
  }
  if (message == WM_VSCROLL || message == WM_HSCROLL) {
    LineScroll(message == WM_VSCROLL, LOWORD(wParam));
    return 0;
  }
  if (message == WM_KEYDOWN) {
    if (wParam == VK_SPACE && m_selected && (StateImage(m_selected) == 1 || StateImage(m_selected) == 2)) {
      UserCheck(m_selected, StateImage(m_selected) == 1);
    } else if ((wParam == VK_UP || wParam == VK_DOWN) && GetKeyState(VK_CONTROL) < 0) {
      LineScroll(true, wParam == VK_UP ? SB_LINEUP : SB_LINEDOWN); // Ctrl scrolls, the caret stays
    } else if (wParam == VK_UP || wParam == VK_DOWN) {
      const std::vector<HTREEITEM> shown = GetVisibleItems();
      auto it = std::find(shown.begin(), shown.end(), m_selected);
      if (it == shown.end() && !shown.empty())
        SelectItem(shown.front());
      else if (wParam == VK_UP && it != shown.begin())
        SelectItem(*(it - 1));
      else if (wParam == VK_DOWN && it != shown.end() && it + 1 != shown.end())
        SelectItem(*(it + 1));
    }
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM item) const {
  if (!Contains(item))
    return nullptr;
  if ((item->state & TVIS_EXPANDED) && !item->children.empty())
    return item->children.front().get();
  for (HTREEITEM n = item; n && n != m_root.get(); n = n->parent) {
    const auto& list = n->parent->children;
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
      if (list[i].get() == n)
        return list[i + 1].get();
  }
  return nullptr;
}

HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM item) const {
  if (!Contains(item))
    return nullptr;
  HTREEITEM prev = GetPrevSiblingItem(item);
  if (!prev)
    return GetParentItem(item);
  while ((prev->state & TVIS_EXPANDED) && !prev->children.empty())
    prev = prev->children.back().get();
  return prev;
}

void CTreeCtrl::LineScroll(bool vertical, UINT code) {
  CRect client;
  GetClientRect(&client);
  if (vertical) {
    const int rows = static_cast<int>(GetVisibleItems().size());
    const int fit = client.Height() / kItemHeight;
    const int most = std::max(0, rows - fit);
    if (code == SB_LINEUP)
      --m_scrollY;
    else if (code == SB_LINEDOWN)
      ++m_scrollY;
    m_scrollY = std::clamp(m_scrollY, 0, most);
  } else {
    int width = 0;
    for (HTREEITEM h : GetVisibleItems()) {
      CRect r;
      if (GetItemRect(h, &r, true))
        width = std::max(width, r.right + m_scrollX);
    }
    const int most = std::max(0, width - client.Width());
    if (code == SB_LINELEFT)
      m_scrollX -= kIndent;
    else if (code == SB_LINERIGHT)
      m_scrollX += kIndent;
    m_scrollX = std::clamp(m_scrollX, 0, most);
  }
  Invalidate();
}

bool CTreeCtrl::EditLabel(HTREEITEM item) {
  if (!IsWindowEnabled() || !Contains(item))
    return false;
  if (m_editing)
    EndEditLabelNow(true);
  NMTVDISPINFO begin;
  begin.hdr.code = TVN_BEGINLABELEDIT;
  begin.item = item;
  begin.pszText = item->text.c_str();
  if (NotifyParent(begin.hdr) != 0 || !Contains(item))
    return false;
  m_editing = item;
  return true;
}

bool CTreeCtrl::EndEditLabelNow(bool cancel, std::string_view text) {
  HTREEITEM item = m_editing;
  m_editing = nullptr;
  if (!Contains(item))
    return false;
  const std::string edited(text);
  NMTVDISPINFO end;
  end.hdr.code = TVN_ENDLABELEDIT;
  end.item = item;
  end.pszText = cancel ? nullptr : edited.c_str();
  const bool accepted = NotifyParent(end.hdr) != 0;
  if (accepted && !cancel && Contains(item))
    item->text = edited;
  return accepted && !cancel;
}

// CPrDocTreeCtrl.cpp - filling the tree from the document, the selection rules, the commands and
// renaming.
#include "simulation/CPrDocTreeCtrl.h"

#include "simulation/CPrDoc.h"
#include "simulation/CPrDocNode.h"
#include "simulation/CPrObject.h"
#include "simulation/CPrObjectClass.h"
#include "ui/CMenu.h"
#include "ui/InputMessages.h"
#include "ui/MessageBoxService.h"

#include <cstring>

// Shows a document's node tree in a tree control and lets the user add, copy, delete and rename
// its objects. Each item's data is a plain pointer to a CPrDocNode owned by the document, so items
// and nodes have to be added and removed together. The commands therefore change the document
// first and the items after it. Keys, the popup menu and notifications reach the same command
// methods through WindowProc and OnChildNotify, and the parent window learns of a changed
// selection through a posted message.
const CRuntimeClass CPrDocTreeCtrl::classCPrDocTreeCtrl = {"CPrDocTreeCtrl", 0xFFFF, nullptr,
                                                           &CMultiSelTree::classCMultiSelTree};

// Shared by all controls of this class, not kept per window.
int CPrDocTreeCtrl::g_bCheck = 1;

// Limits a multiple selection to siblings. OnDeleteItems builds on this when it takes the parent
// of the first selected item as the parent of them all.
CPrDocTreeCtrl::CPrDocTreeCtrl() { m_bOnlySelectSibling = 1; }
CPrDocTreeCtrl::~CPrDocTreeCtrl() = default;

int CPrDocTreeCtrl::SetCheck(int bCheck) {
  // The old value is returned so that a caller can switch the flag for a while and then restore
  // it, as OnNewItem does.
  const int old = g_bCheck;
  g_bCheck = bCheck;
  return old;
}

int CPrDocTreeCtrl::CanSelectedAtOneTime(HTREEITEM hFirst, HTREEITEM hItem) {
  const CPrDocNode* first = GetItemDocNode(hFirst);
  const CPrDocNode* item = GetItemDocNode(hItem);
  // An item without a node puts no limit on the selection.
  if (!first || !item)
    return 1;
  if (first->IsObject() && item->IsObject())
    return m_bOnlySelectSibling ? IsSiblingItems(hFirst, hItem) : 1;
  // As soon as one of the two is a group, a class or the root, they cannot be selected together.
  return 0;
}

int CPrDocTreeCtrl::CanDeselectItem(HTREEITEM hItem) {
  (void)hItem;
  return 1;
}

void CPrDocTreeCtrl::InitTree(CPrDoc& doc) {
  // The images come first because inserting an item stores its image index. Earlier items are not
  // removed here, so the tree is expected to be empty.
  InitImage();
  InsertObjectNode(doc, TVI_ROOT);
}

void CPrDocTreeCtrl::InitImage() {
  m_imageList.DeleteImageList();
  m_imageList.Create(16, 16, ILC_COLOR32, 0, 4);
  const struct {
    const char* file;
    int* index;
  } icons[] = {{"建筑.ico", &m_iImgBuilding},
               {"折叠的文件夹.ico", &m_iImgFolderClosed},
               {"展开的文件夹.ico", &m_iImgFolderOpen},
               {"子项.ico", &m_iImgSubItem}};
  for (const auto& icon : icons) {
    // The path is plainly joined, so g_sPath must end with its separator: "sys\" and "子项.ico" give
    // "sys\子项.ico".
    const int at = m_imageList.AddIconFile(CPrDoc::g_sPath + icon.file);
    // When an icon cannot be added, its index keeps the value it had.
    if (at >= 0)
      *icon.index = at;
  }
  SetImageList(&m_imageList, TVSIL_NORMAL);
}

int CPrDocTreeCtrl::GetImageIndex(const CPrDocNode& node) const {
  // Having no parent marks the root. It is tested first so that it gets the building icon even if
  // its type is Group.
  if (!node.GetParent())
    return m_iImgBuilding;
  if (node.IsGroup() || node.IsClass())
    return node.IsExpand() ? m_iImgFolderOpen : m_iImgFolderClosed;
  if (node.IsObject())
    return m_iImgSubItem;
  return -1;
}

HTREEITEM CPrDocTreeCtrl::InsertObjectNode(CPrDocNode& node, HTREEITEM hParent) {
  const int image = GetImageIndex(node);
  const HTREEITEM h = InsertItem(node.GetShowName(), image, image, hParent, TVI_LAST);
  if (!h)
    return nullptr;
  // The data must be set before the item is focused, since the selection rules find the node
  // through it.
  SetItemData(h, reinterpret_cast<std::uintptr_t>(&node));
  for (int i = 0; i < node.GetChildCount(); ++i)
    if (CPrDocNode* child = node.GetChild(i))
      InsertObjectNode(*child, h);
  // With nothing selected yet, the first object inserted gets the focus. When a whole tree is
  // filled, that is the first object in depth-first order.
  if (node.IsObject() && !GetFirstSelectedItem())
    FocusItem(h);
  // Expanding asks nothing here: the node's flag is what the tree shows.
  CTreeCtrl::SetItemState(h, node.IsExpand() ? TVIS_EXPANDED : 0, TVIS_EXPANDED);
  return h;
}

CPrDocNode* CPrDocTreeCtrl::GetItemDocNode(HTREEITEM hItem) const {
  // These handles are markers for insert positions, not real items, and carry no data.
  if (!hItem || hItem == TVI_ROOT || hItem == TVI_FIRST || hItem == TVI_LAST || hItem == TVI_SORT)
    return nullptr;
  return reinterpret_cast<CPrDocNode*>(GetItemData(hItem));
}

void CPrDocTreeCtrl::GetSelectedNodes(DStack<CPrDocNode>& nodes) const {
  nodes.Reset();
  for (HTREEITEM h = GetFirstSelectedItem(); h; h = GetNextSelectedItem(h))
    if (CPrDocNode* node = GetItemDocNode(h))
      nodes.Append(node);
}

bool CPrDocTreeCtrl::CanDeleteItem(HTREEITEM hItem) const {
  const CPrDocNode* node = GetItemDocNode(hItem);
  // CanModify is not part of this answer; Delete1Item and OnItemsMenu test it separately.
  return node && node->IsObject() && node->GetObject()->CanDelete();
}

bool CPrDocTreeCtrl::Delete1Item(HTREEITEM hItem) {
  CPrDocNode* node = GetItemDocNode(hItem);
  if (!node || !node->IsObject() || !node->CanModify() || !node->GetObject()->CanDelete())
    return false;
  // The document side goes first. If the object refuses, the item stays and still matches its
  // node.
  if (!node->GetObject()->Delete())
    return false;
  return DeleteItem(hItem);
}

void CPrDocTreeCtrl::PostSelChanged() {
  if (CWnd* parent = GetParent())
    parent->PostMessage(WM_TREESEL_CHANGED, 0, 0);
}

void CPrDocTreeCtrl::OnDeleteItems() {
  std::vector<HTREEITEM> list;
  GetSelectedList(list);
  if (list.empty())
    return;
  // Fetched before deleting, because the item's handle is no longer valid afterwards.
  const HTREEITEM parent = GetParentItem(list.front());
  for (HTREEITEM h : list)
    if (!Delete1Item(h))
      break;
  // If the selection is now empty, it moves to the parent's first remaining child, or to the
  // parent itself when no child is left.
  if (!GetFirstSelectedItem() && parent) {
    const HTREEITEM child = GetChildItem(parent);
    AddSelectItem(child ? child : parent);
  }
  PostSelChanged();
}

HTREEITEM CPrDocTreeCtrl::CopyAnddAppend1Item(HTREEITEM hItem) {
  CPrDocNode* node = GetItemDocNode(hItem);
  const HTREEITEM hParent = GetParentItem(hItem);
  CPrDocNode* parent = GetItemDocNode(hParent);
  // The parent must be a class node, so an object hanging directly below a group or the root is
  // not copied.
  if (!node || !node->IsObject() || !parent || !parent->CanAddObjectNode())
    return nullptr;
  auto* copy = new CPrObject(*node->GetObject(), nullptr);
  CPrDocNode* made = parent->AppendObjectNode(copy); // takes the copy over
  if (!made || made->GetObject() != copy)
    return nullptr; // a same-named sibling's node: the copy is gone, that node is in the tree already
  return InsertObjectNode(*made, hParent);
}

void CPrDocTreeCtrl::OnCopyAndAppendItem() {
  std::vector<HTREEITEM> list;
  GetSelectedList(list);
  std::vector<HTREEITEM> made;
  for (HTREEITEM h : list) {
    const HTREEITEM copy = CopyAnddAppend1Item(h);
    // Copies made before a failure stay in the tree and are still selected below.
    if (!copy)
      break;
    made.push_back(copy);
  }
  // The selection moves from the sources to their copies. The sources were listed beforehand, so
  // inserting items could not disturb the loop.
  SelectAll(0);
  SelectItems(made);
  PostSelChanged();
}

void CPrDocTreeCtrl::OnNewItem() {
  const HTREEITEM caret = GetSelectedItem();
  CPrDocNode* node = GetItemDocNode(caret);
  if (!node || !node->CanAddObjectNode())
    return;
  // The flag is shared, so it must be restored on the way out. The early return lies above this
  // line, and the steps below all run on to the restoring call.
  const int check = SetCheck(0);
  SelectAll(0);
  if (const CPrObject* obj = node->AppendObjectNode())
    if (CPrDocNode* made = obj->GetNode())
      if (const HTREEITEM h = InsertObjectNode(*made, caret))
        SetItemState(h, TVIS_SELECTED, TVIS_SELECTED);
  PostSelChanged();
  SetCheck(check);
}

HTREEITEM CPrDocTreeCtrl::NewSubItem(const char* className) {
  // The argument is compared with the class's GetChsName(), not its GetName(). Unlike OnNewItem,
  // this method posts no selection message.
  const HTREEITEM hClass = FindItemByClassChsName(className, GetRootItem());
  CPrDocNode* node = GetItemDocNode(hClass);
  const CPrObject* obj = node && node->CanAddObjectNode() ? node->AppendObjectNode() : nullptr;
  CPrDocNode* made = obj ? obj->GetNode() : nullptr;
  return made ? InsertObjectNode(*made, hClass) : nullptr;
}

HTREEITEM CPrDocTreeCtrl::FindItemByClassChsName(const char* name, HTREEITEM hStart) const {
  if (!hStart || !name)
    return nullptr;
  const CPrDocNode* node = GetItemDocNode(hStart);
  if (node && node->IsClass() && node->GetClass()->GetChsName() == name)
    return hStart;
  // The search also goes below items that have no node or do not match, and the first hit in
  // depth-first order wins.
  for (HTREEITEM c = GetChildItem(hStart); c; c = GetNextSiblingItem(c))
    if (const HTREEITEM found = FindItemByClassChsName(name, c))
      return found;
  return nullptr;
}

bool CPrDocTreeCtrl::OnEditItemLabel() {
  const HTREEITEM caret = GetSelectedItem();
  const CPrDocNode* node = GetItemDocNode(caret);
  // Groups and the root pass this test, but TVN_BEGINLABELEDIT then cancels the edit for items
  // that hold no object.
  if (!caret || (node && !node->CanModify()))
    return false;
  return EditLabel(caret);
}

void CPrDocTreeCtrl::OnItemsMenu() {
  const HTREEITEM first = GetFirstSelectedItem();
  const CPrDocNode* node = GetItemDocNode(first);
  if (!first || !node)
    return;
  const bool modify = node->CanModify();
  CMenu menu;
  menu.CreatePopupMenu();
  if (node->IsObject() && CanDeleteItem(first) && modify)
    menu.AppendMenu(MF_STRING, ID_PRTREE_DELETE, "删除(&D)");
  if (node->IsObject() && !node->GetObject()->IsUnique() && modify)
    menu.AppendMenu(MF_STRING, ID_PRTREE_COPYADD, "复制添加(&C)");
  if (node->IsClass() && modify)
    menu.AppendMenu(MF_STRING, ID_PRTREE_ADD, "添加(&A)");
  // Nothing applies to a group, for example, so no empty popup is shown.
  if (menu.GetMenuItemCount() == 0)
    return;
  CRect label;
  if (!GetItemRect(first, &label, true))
    return;
  CPoint at(label.right, label.top);
  // TrackPopupMenu expects screen coordinates. The chosen command comes back to this window as
  // WM_COMMAND.
  ClientToScreen(&at);
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CPrDocTreeCtrl::OnMenuCommand(UINT nID) {
  switch (nID) {
  case ID_PRTREE_DELETE:
    OnDeleteItems();
    break;
  case ID_PRTREE_COPYADD:
    OnCopyAndAppendItem();
    break;
  case ID_PRTREE_ADD:
    OnNewItem();
    break;
  default:
    break;
  }
}

LRESULT CPrDocTreeCtrl::OnEndlabeledit(HTREEITEM hItem, const char* text) {
  CPrDocNode* node = GetItemDocNode(hItem);
  if (!node || !node->IsObject()) {
    AfxMessageBox(kBadNameMessage, MB_OK);
    return 0;
  }
  // The control passes a null text when the edit was cancelled, so the old label stays and no
  // message appears.
  if (!text || !*text)
    return 0;
  CPrObject& object = *node->GetObject();
  const std::string current = object.GetUniqueName();
  // An unchanged name is accepted without running the checks below.
  if (current == text)
    return 1;
  // Every new text must be a valid name, even one equal to the current in its unique form.
  if (object.IsValidUniqueName(text) &&
      (CPrObject::IsEqualUniqueName(text, current) || object.IsUniqueObjectName(text))) {
    // The name is valid here and is either another spelling of the object's own name or unused.
    // Returning 1 makes the control keep the new label, so object and label change together.
    object.SetUniqueName(text);
    return 1;
  }
  AfxMessageBox(kBadNameMessage, MB_OK);
  return 0;
}

LRESULT CPrDocTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CONTEXTMENU) {
    OnItemsMenu();
    return 0;
  }
  if (message == WM_KEYDOWN) {
    if (wParam == VK_DELETE)
      OnDeleteItems();
    else if (wParam == VK_F2)
      OnEditItemLabel();
    // Delete and F2 are passed on to the base class as well, after their command has run.
    return CMultiSelTree::WindowProc(message, wParam, lParam);
  }
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(wParam);
    // Both ends are included, which makes 51 ids. One that OnMenuCommand does not know is still
    // consumed here.
    if (id >= 12345 && id <= 12395) {
      OnMenuCommand(id);
      return 0;
    }
  }
  return CMultiSelTree::WindowProc(message, wParam, lParam);
}

bool CPrDocTreeCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_NOTIFY && lParam) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->hwndFrom == this) {
      switch (hdr->code) {
      case TVN_ITEMEXPANDED: {
        const auto* nm = reinterpret_cast<const NMTREEVIEW*>(lParam);
        if (CPrDocNode* node = GetItemDocNode(nm->itemNew)) {
          // The state is kept in the node, so SaveTo writes it as "Expand" and GetImageIndex picks
          // the open or closed folder from it.
          node->SetExpand(nm->action == TVE_EXPAND);
          const int image = GetImageIndex(*node);
          SetItemImage(nm->itemNew, image, image);
        }
        *result = 0;
        return true;
      }
      case TVN_BEGINLABELEDIT: {
        const auto* di = reinterpret_cast<const NMTVDISPINFO*>(lParam);
        // Here a nonzero result cancels the edit, the reverse of TVN_ENDLABELEDIT, where nonzero
        // accepts the text.
        const CPrDocNode* node = GetItemDocNode(di->item);
        *result = node && node->IsObject() ? 0 : 1;
        return true;
      }
      case TVN_ENDLABELEDIT: {
        const auto* di = reinterpret_cast<const NMTVDISPINFO*>(lParam);
        *result = OnEndlabeledit(di->item, di->pszText);
        return true;
      }
      case NM_RCLICK: {
          CPoint cursor;
          GetCursorPos(&cursor);
          ScreenToClient(&cursor);
          // The clicked item is focused first because OnItemsMenu works on the first selected
          // item. A click on empty space leaves the selection as it is.
          if (const HTREEITEM h = HitTest(cursor))
            FocusItem(h);
          OnItemsMenu();
          *result = 0;
          return true;
        }
      default:
        break;
      }
    }
  }
  return CMultiSelTree::OnChildNotify(message, wParam, lParam, result);
}

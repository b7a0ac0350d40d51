// CDriveSysDlg.cpp - the power-equipment editor: tree, record pages, new, copy, delete and rename.
#include "systems/CDriveSysDlg.h"

#include "model/SEAcSystem.h"
#include "settings/CDornParaOther.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CMenu.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"

#include "base/Text.h"

namespace {

// Edits power-equipment records through a tree of sets and a sheet of record pages. Each tree item
// carries a cell that leads to a set or a record; the selected record is copied to the page for
// its type, and the page is copied back when the selection changes, before a copy is made and in
// StoreAll. m_pCurRecord must therefore be null or point to a living record. CAirSysDlg reuses all
// this for the sets of an air system; its caption is a string that must be registered before it is
// loaded.
std::string AirSysCaption() {
  EnsureDrvSysTemplates();
  CAcModuleResourceOverride resources;
  return CUiResources::LoadString(32772);
}

} // namespace

CDriveSysDlg::CDriveSysDlg(CDornParaOther* paraOther, bool elevatorsOnly)
    : CPropertyPage(IDD), m_pParaOther(paraOther), m_bElevatorOnly(elevatorsOnly), m_sheet(elevatorsOnly) {
  EnsureDrvSysTemplates();
}

CDriveSysDlg::CDriveSysDlg(UINT templateId, const std::string& caption)
    : CPropertyPage(templateId, caption), m_sheet(false) {
  EnsureDrvSysTemplates();
}

std::vector<CPowerEquipParaMgr*> CDriveSysDlg::Sets() {
  std::vector<CPowerEquipParaMgr*> sets;
  if (!m_pParaOther)
    return sets;
  // The pointers lead into the parameter object itself, so edits change it directly and it must
  // outlive their use. The order here is that of the tree's top items.
  sets = {&m_pParaOther->TraTypeEle, &m_pParaOther->HydrLift, &m_pParaOther->Escalator};
  if (!m_bElevatorOnly) {
    sets.push_back(&m_pParaOther->Pump);
    sets.push_back(&m_pParaOther->Fan);
  }
  return sets;
}

void CDriveSysDlg::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TREE, m_tree);
}

bool CDriveSysDlg::OnInitDialog() {
  CAcModuleResourceOverride resources;
  CPropertyPage::OnInitDialog();
  CDrvRecordSheet& sheet = RecordSheet();
  // The sheet takes the place of the hidden static, 7 dialog units up and left of it.
  CRect place;
  if (CWnd* frame = GetDlgItem(IDC_SHEET_PLACE))
    frame->GetWindowRect(&place);
  sheet.Create(this);
  const int shift = DialogUnitsToPixels(7);
  CRect rect;
  sheet.GetWindowRect(&rect);
  sheet.MoveWindow(CRect(place.left - shift, place.top - shift, place.left - shift + rect.Width(),
                         place.top - shift + rect.Height()));
  // With the tabs hidden the user cannot switch pages; SelectItem picks the page by the record's
  // type.
  sheet.GetTabControl()->ShowWindow(SW_HIDE);
  // Each page once, so that their windows exist, the empty page last.
  for (int i = sheet.EmptyPage() - 1; i >= 0; --i)
    sheet.SetActivePage(i);
  sheet.SetActivePage(sheet.EmptyPage());
  // The bitmap, 36 pixels wide, is cut every 18 into images 0 and 1, which FillTree gives to
  // records and sets.
  if (m_images.Create(131, 18, 1, RGB(255, 255, 255)))
    m_tree.SetImageList(&m_images, TVSIL_NORMAL);
  // Comes after the sheet is ready, because filling the tree can select an item, and SelectItem
  // needs the sheet and its pages.
  FillTree();
  m_toolTip.Create(this);
  m_toolTip.Activate(true);
  m_toolTip.AddTool(&m_tree, "可在选中项的右键弹出菜单中执行相关操作");
  return true;
}

LRESULT CDriveSysDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The page's messages pass through the tip control first.
  if (m_toolTip.IsWindow())
    m_toolTip.RelayEvent(message);
  return CPropertyPage::WindowProc(message, wParam, lParam);
}

void CDriveSysDlg::FillTree() {
  // Cleared first, so that a selection change during the deletion cannot write the page into a
  // record of the old tree. The cells go after the items that point to them.
  m_pCurRecord = nullptr;
  m_tree.DeleteAllItems();
  m_tree.ClearCells();
  for (CPowerEquipParaMgr* set : Sets()) {
    HTREEITEM setItem = m_tree.InsertItem(set->NameChs, 1, 1, TVI_ROOT, TVI_LAST);
    // The first argument tells the kind of cell, 0 for a set and 1 for a record. The item holds a
    // bare pointer, so the cell must last as long as the item.
    m_tree.SetItemData(setItem, reinterpret_cast<std::uintptr_t>(m_tree.NewCell(0, set)));
    for (int i = 0; i < set->Length(); ++i) {
      CPowerEquipPara* record = (*set)[i];
      HTREEITEM item = m_tree.InsertItem(record->Name, 0, 0, setItem, TVI_LAST);
      m_tree.SetItemData(item, reinterpret_cast<std::uintptr_t>(m_tree.NewCell(1, record)));
    }
  }
  for (HTREEITEM item = m_tree.GetRootItem(); item; item = m_tree.GetNextSiblingItem(item))
    m_tree.Expand(item, TVE_EXPAND);
}

// Writes the active page back into the selected record. This relies on SelectItem changing
// m_pCurRecord and the active page together, so it must be called before either moves on to
// another record.
void CDriveSysDlg::StoreCurrentRecord() {
  if (!m_pCurRecord)
    return;
  CBaseDrvParaPage* page = dynamic_cast<CBaseDrvParaPage*>(RecordSheet().GetActivePage());
  if (!page)
    return;
  page->UpdateData(true);
  const std::string name = m_pCurRecord->Name; // the page never changes the name
  *m_pCurRecord = page->m_para;
  m_pCurRecord->Name = name;
}

// Shows a record on the page for its type; a set, an empty item or a type without a page gets the
// empty page and no current record. The caller must have stored the previous record, since the
// page's copy is overwritten here.
void CDriveSysDlg::SelectItem(HTREEITEM item) {
  CDrvRecordSheet& sheet = RecordSheet();
  const SDrvItemData* cell = m_tree.Cell(item);
  CPowerEquipPara* record = cell ? cell->Record() : nullptr;
  const int page = record ? sheet.PageOfType(record->eEquipType) : -1;
  if (record && page >= 0) {
    m_pCurRecord = record;
    sheet.SetActivePage(page);
    if (CBaseDrvParaPage* p = sheet.RecordPage(page)) {
      p->m_para = *record;
      p->UpdateData(false);
    }
  } else {
    m_pCurRecord = nullptr;
    sheet.SetActivePage(sheet.EmptyPage());
  }
  // A new record can be made from a set or from one of its records, because SetItemOf climbs to
  // the set; renaming and deleting need a record that is shown.
  if (CWnd* w = GetDlgItem(IDC_NEW))
    w->EnableWindow(cell != nullptr);
  for (int id : {IDC_RENAME, IDC_DELETE})
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(m_pCurRecord != nullptr);
}

void CDriveSysDlg::StoreAll() {
  CDrvRecordSheet& sheet = RecordSheet();
  for (int i = 0; i < sheet.GetPageCount(); ++i)
    if (CPropertyPage* page = sheet.GetPage(i); page && page->IsWindow())
      page->UpdateData(true);
  if (sheet.IsWindow())
    sheet.UpdateData(true);
  // Only the active page's copy reaches a record; the updates above merely bring the other pages'
  // copies in line with their controls.
  StoreCurrentRecord();
}

HTREEITEM CDriveSysDlg::SetItemOf(HTREEITEM item) const {
  const SDrvItemData* cell = m_tree.Cell(item);
  if (!cell)
    return nullptr;
  // Sets are top items with their records directly below, so one step up is enough.
  return cell->isRecord ? m_tree.GetParentItem(item) : item;
}

// Takes over `record`: the set keeps it if Append succeeds, otherwise it is deleted here and the
// tree stays as it was.
void CDriveSysDlg::AddRecordItem(CPowerEquipParaMgr* set, HTREEITEM setItem, CPowerEquipPara* record) {
  if (!set->Append(record)) {
    delete record;
    return;
  }
  HTREEITEM item = m_tree.InsertItem(record->Name, 0, 0, setItem, TVI_LAST);
  m_tree.SetItemData(item, reinterpret_cast<std::uintptr_t>(m_tree.NewCell(1, record)));
  m_tree.Expand(setItem, TVE_EXPAND);
  // Last, once the item has its cell: the selection change stores the record shown so far and then
  // looks up the new one through that cell.
  m_tree.SelectItem(item);
}

void CDriveSysDlg::OnNewRecord() {
  HTREEITEM setItem = SetItemOf(m_tree.GetSelectedItem());
  const SDrvItemData* cell = m_tree.Cell(setItem);
  CPowerEquipParaMgr* set = cell ? cell->Set() : nullptr;
  if (!set)
    return;
  auto* record = new CPowerEquipPara(set->GetEquipType());
  record->Name = set->GetNewName();
  AddRecordItem(set, setItem, record);
}

void CDriveSysDlg::OnCopyRecord() {
  HTREEITEM item = m_tree.GetSelectedItem();
  const SDrvItemData* cell = m_tree.Cell(item);
  if (!cell || !cell->isRecord)
    return;
  HTREEITEM setItem = m_tree.GetParentItem(item);
  CPowerEquipParaMgr* set = m_tree.Cell(setItem) ? m_tree.Cell(setItem)->Set() : nullptr;
  if (!set)
    return;
  StoreCurrentRecord(); // the copy takes what the page shows
  auto* record = new CPowerEquipPara(*cell->Record());
  // The copy takes every value but the name, because names serve to tell the records of a set
  // apart and OnEndRename refuses a duplicate.
  record->Name = set->GetNewName();
  AddRecordItem(set, setItem, record);
}

void CDriveSysDlg::OnDeleteRecord() {
  HTREEITEM item = m_tree.GetSelectedItem();
  const SDrvItemData* cell = m_tree.Cell(item);
  if (!cell || !cell->isRecord)
    return;
  CPowerEquipPara* record = cell->Record();
  HTREEITEM setItem = m_tree.GetParentItem(item);
  CPowerEquipParaMgr* set = m_tree.Cell(setItem) ? m_tree.Cell(setItem)->Set() : nullptr;
  if (MessageBox("确实要删除 " + record->Name + " 吗？", "提示：", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // Forgotten before the record goes: deleting the item can move the selection, and the handler
  // would then store the page into a removed record.
  m_pCurRecord = nullptr;
  if (set)
    set->Remove(record);
  // Detaches the cell, whose record has just been removed, before the deletion can send messages
  // about this item.
  m_tree.SetItemData(item, 0);
  m_tree.DeleteItem(item);
}

// True refuses the edit; OnNotify passes it to the tree as 1.
bool CDriveSysDlg::OnBeginRename(HTREEITEM item) {
  const SDrvItemData* cell = m_tree.Cell(item);
  if (!cell || !cell->isRecord)
    return true; // a set's label stays as it is
  m_sOldLabel = m_tree.GetItemText(item);
  return false;
}

void CDriveSysDlg::OnEndRename(HTREEITEM item, const char* text) {
  // The tree sends a null text when the edit was cancelled.
  if (!text)
    return;
  const std::string name = text;
  // A change in the case of ASCII letters alone counts as none: "pump1" typed as "Pump1" leaves
  // the old name.
  if (AsciiLower(name) == AsciiLower(m_sOldLabel))
    return;
  const SDrvItemData* cell = m_tree.Cell(item);
  const SDrvItemData* parent = m_tree.Cell(m_tree.GetParentItem(item));
  if (parent && parent->Set() && parent->Set()->FindByName(name)) {
    MessageBox("名称重复了，请选用其他名称！", "警告：", MB_ICONEXCLAMATION);
    return;
  }
  if (cell && cell->isRecord) {
    // Record and label are both set here, because OnNotify answers 0 and the tree then drops the
    // typed text.
    cell->Record()->Name = name;
    m_tree.SetItemText(item, name);
  }
}

void CDriveSysDlg::ShowTreeMenu(HTREEITEM item) {
  // The menu's commands act on the selected item, so the one clicked is selected first; a click
  // beside the items keeps the present selection.
  if (item)
    m_tree.SelectItem(item);
  const SDrvItemData* cell = m_tree.Cell(m_tree.GetSelectedItem());
  if (!cell)
    return;
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, ID_MENU_NEW, "新建动力设备");
  if (cell->isRecord) {
    menu.AppendMenu(MF_STRING, ID_MENU_COPY, "复制动力设备");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_MENU_DELETE, "删除动力设备");
  }
  CPoint at;
  GetCursorPos(&at);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

bool CDriveSysDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
  case IDC_NEW:
  case ID_MENU_NEW:
    OnNewRecord();
    return true;
  case IDC_DELETE:
  case ID_MENU_DELETE:
    OnDeleteRecord();
    return true;
  case ID_MENU_COPY:
    OnCopyRecord();
    return true;
  case IDC_RENAME:
    // The label's own edit starts here; headless, the label is edited through the tree.
    return true;
  default:
    return CPropertyPage::OnCommand(wParam, lParam);
  }
}

bool CDriveSysDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (!hdr || static_cast<int>(hdr->idFrom) != IDC_TREE)
    return CPropertyPage::OnNotify(wParam, lParam, result);
  switch (hdr->code) {
  case TVN_SELCHANGED: {
    const auto* tv = reinterpret_cast<const NMTREEVIEW*>(lParam);
    // The order matters: the old record is stored while its page is still active, then SelectItem
    // replaces both.
    StoreCurrentRecord();
    SelectItem(tv->itemNew);
    *result = 0;
    return true;
  }
  case TVN_BEGINLABELEDIT: {
    const auto* info = reinterpret_cast<const NMTVDISPINFO*>(lParam);
    *result = OnBeginRename(info->item) ? 1 : 0;
    return true;
  }
  case TVN_ENDLABELEDIT: {
    const auto* info = reinterpret_cast<const NMTVDISPINFO*>(lParam);
    OnEndRename(info->item, info->pszText);
    *result = 0; // the tree never takes the text itself
    return true;
  }
  case NM_RCLICK: {
    CPoint at;
    GetCursorPos(&at);
    // HitTest expects coordinates of the tree's client area, while the cursor position is given
    // for the screen.
    m_tree.ScreenToClient(&at);
    UINT flags = 0;
    HTREEITEM hit = m_tree.HitTest(at, &flags);
    ShowTreeMenu(hit && (flags & TVHT_ONITEM) ? hit : nullptr);
    *result = 0;
    return true;
  }
  default:
    return CPropertyPage::OnNotify(wParam, lParam, result);
  }
}

// The dialog's own controls win over the sheet's when both have the id; before the sheet has a
// window, only the dialog is searched.
CWnd* CDriveSysDlg::FindActionTarget(int id) {
  if (CWnd* own = GetDlgItem(id))
    return own;
  CDrvRecordSheet& sheet = RecordSheet();
  return sheet.IsWindow() ? sheet.FindActionTarget(id) : nullptr;
}

// ---- CAirSysDlg

CAirSysDlg::CAirSysDlg() : CDriveSysDlg(IDD, AirSysCaption()) {}

std::vector<CPowerEquipParaMgr*> CAirSysDlg::Sets() {
  if (!m_pSystem)
    return {};
  return {&m_pSystem->AirEquip.Fans, &m_pSystem->AirEquip.FanCoils, &m_pSystem->AirEquip.Others};
}

void CAirSysDlg::FillTree() {
  // Without a system the tree is left untouched, not emptied.
  if (!m_pSystem)
    return;
  CDriveSysDlg::FillTree();
  // The first top item is a set, so this shows the empty page but lets a new record be added at
  // once.
  if (HTREEITEM first = m_tree.GetRootItem())
    m_tree.SelectItem(first);
}

void CAirSysDlg::SelectItem(HTREEITEM item) {
  // While the owner closes, pages and buttons stay as they are; OnNotify has stored the current
  // record before it gets here.
  if (m_bOwnerClosing)
    return;
  CDriveSysDlg::SelectItem(item);
}

// CStructGridEx.cpp - groups in and out of the working set, new rows with their ids and names, the
// guards on a group's last construction, the context menu, the import from the construction
// library with its material merge, and the thermal bridge link.
#include "project/CStructGridEx.h"

#include "grids/TypedCellNumber.h"
#include "module/LayerCatalogModule.h"
#include "project/SheetMessages.h"
#include "project/TWorkMatGrid.h"

#include "library/IniKeyAccess.h"
#include "library/TMatLayer.h"
#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"
#include "settings/CHeatConJudge.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "ui/CDC.h"
#include "ui/CMenu.h"

#include <optional>
#include <string_view>

namespace {

// Common base of the construction grids: it moves whole groups between the working set's library
// and a tree of rows, and leaves the cells of one construction to the virtual WriteStructToRow and
// ReadRowToStruct. New rows get an id from the sheet through the page, or from the grid itself
// when nobody answers. Importing a construction also merges its materials into the project
// library, which must be in step with the material grid before and after. Recalculation is
// requested by messages to the page and works on the current row, so the order of selecting and
// sending matters. The naming switch is shared by all grids.
bool g_structNaming = true; // the naming switch of new constructions, on at start

// InitNewRow tries these in order, so the first free numeral wins.
const char* const kNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

// Every occurrence of `what` removed from `text`.
std::string RemoveAll(std::string text, const std::string& what) {
  // An empty search text is found at every position and erasing it removes nothing, so the loop
  // below would not end.
  if (what.empty())
    return text;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
  return text;
}

bool IsBridgeGroup(const std::string& key) { return key == "梁柱" || key == "热桥梁" || key == "热桥板"; }

} // namespace

CStructGridEx::CStructGridEx(TWorkSet* ws) : TLibGrid(1, true), m_ws(ws) {}

CStructGridEx::~CStructGridEx() = default;

// ---- naming switch

bool CStructGridEx::IsNamingOn() { return g_structNaming; }
void CStructGridEx::SetNamingOn(bool on) { g_structNaming = on; }

void CStructGridEx::ReadNamingSwitch() {
  std::string value;
  // On only for a whole 1; a value that is no whole number leaves the switch as it is.
  if (QelReadFromIni("vesk.ini", "构造库材料库设置", "构造命名", value))
    if (const std::optional<int> on = ReadFieldInt("构造命名", value))
      g_structNaming = *on == 1;
}

// ---- rows

bool CStructGridEx::IsRootRowOf(const CSGridRow& row) const {
  // A row that is no tree row, or has no parent, counts as top level.
  const CSGridTreeRow* t = const_cast<CSGridRow&>(row).AsTreeRow();
  return !t || !t->GetParentRow();
}

// The top-level test keeps a group that has lost all its children recognisable as a group;
// IsCategory covers the subgroups.
bool CStructGridEx::IsGroupRow(const CSGridRow& row) const { return IsRootRowOf(row) || IsCategory(row); }

// Rows can be dropped on constructions but not on group headings.
bool CStructGridEx::CanMoveTo(int index) const {
  const CSGridRow* row = GetRowPtr(index);
  return row && IsStructRow(*row);
}

// The key comes from the topmost category, so a construction in a subgroup belongs to the same
// standard group as its siblings above. The alias shown on screen is translated because code
// compares keys.
std::string CStructGridEx::GroupKeyOf(const CSGridRow& row) const {
  return CVesStdSetting::g_stdSet.StructGrpAlias2Key(TopCategoryName(row));
}

void CStructGridEx::FillRow(TMatStruct& st, CSGridRow& row, TWorkSet* ws) {
  (void)ws;
  WriteStructToRow(st, row);
}

// Derived grids call this first, so that the usage name is set before they format the texts.
void CStructGridEx::WriteStructToRow(TMatStruct& st, CSGridRow& row) {
  if (IsStructRow(row))
    st.SetUsageName(GroupKeyOf(row));
}

void CStructGridEx::ReadRow(TMatStruct& st, const CSGridRow& row, TWorkSet* ws) {
  (void)ws;
  ReadRowToStruct(st, row);
}

// The base has no cells of its own to read; derived grids fill st and call this for the chain.
void CStructGridEx::ReadRowToStruct(TMatStruct& st, const CSGridRow& row) { (void)st, (void)row; }

bool CStructGridEx::GetLayersText(int index, std::string& text) const {
  const CSGridRow* row = GetRowPtr(index);
  if (!row || IsGroupRow(*row))
    return false;
  text = row->GetText(m_layersCol);
  return true;
}

void CStructGridEx::SetLayersText(const std::string& text) {
  if (CSGridRow* row = GetSelectedRowPtr(); row && IsStructRow(*row))
    row->SetText(m_layersCol, text);
}

void CStructGridEx::SetRowId(int index, int id) {
  CSGridRow* row = GetRowPtr(index);
  // An index without a row falls back to the selected row.
  if (!row)
    row = GetSelectedRowPtr();
  if (row)
    row->SetText(m_idCol, StrFormat("%d", id));
}

// Splits the comma-separated layers text and drops blank items: "a,,b" gives two layers, an empty
// text none.
void CStructGridEx::ParseLayers(const std::string& text, std::vector<TMatLayer>& layers) {
  layers.clear();
  size_t start = 0;
  // The test includes size() because a trailing comma puts start exactly at the end; substr then
  // yields an empty item and the loop stops.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!Trim(item).empty())
      layers.emplace_back(item, false);
    if (comma == std::string::npos)
      break;
    start = comma + 1;
  }
}

bool CStructGridEx::FindProjectMaterial(const std::string& id, TMaterial& mat) const {
  // An id that is not one whole number names no material: not found, never the row of its leading
  // digits.
  const std::optional<int> wanted = ReadIdCell(id);
  if (!m_matGrid || !wanted)
    return false;
  for (int r = 0; r < m_matGrid->GetRowCount(); ++r) {
    const CSGridRow& row = *m_matGrid->GetRowPtr(r);
    // wanted holds a number at this point, so a row whose id cannot be read does not match.
    if (!IsCategory(row) && ReadIdCell(row.GetText(TMatGrid::kId)) == wanted) {
      m_matGrid->ReadMaterialRow(mat, row);
      return true;
    }
  }
  return false;
}

// Reads the current row, or else the selected one, and links its layers to a copy of the material
// grid in lib. lib belongs to the caller because the layers refer to its materials afterwards; it
// must outlive the use of st.
bool CStructGridEx::ReadCurrentStruct(TMatStruct& st, TMatLib& lib) {
  CSGridRow* row = GetCurrentRow();
  if (!row)
    row = GetSelectedRowPtr();
  if (!row || IsGroupRow(*row))
    return false;
  ReadRowToStruct(st, *row);
  st.SetUsageName(GroupKeyOf(*row));
  if (m_matGrid)
    m_matGrid->StoreToGroup(lib);
  st.FindMatPtrIn(lib, false);
  return true;
}

// The message is sent, not posted, so the recalculation is finished when this returns.
// ImportFromLibrary relies on that before it announces the new values.
void CStructGridEx::RecalcIfAuto(int index) {
  if (index < 0)
    index = GetSelectedItem();
  if (IsAutoCalc(index))
    NotifyPage(WM_RECALC_STRUCT);
}

LRESULT CStructGridEx::NotifyPage(UINT message, WPARAM wParam, LPARAM lParam) const {
  CWnd* page = GetParent();
  // 0 also stands for "no page"; InitNewRow takes it as a sign to assign the id itself.
  return page ? page->SendMessage(message, wParam, lParam) : 0;
}

LRESULT CStructGridEx::NotifySheet(UINT message, WPARAM wParam, LPARAM lParam) const {
  CWnd* page = GetParent();
  CWnd* sheet = page ? page->GetParent() : nullptr;
  return sheet ? sheet->SendMessage(message, wParam, lParam) : 0;
}

// ---- loading and storing

void CStructGridEx::LoadGroupRow(TWorkSet& ws, TItemGroup& group, CSGridRow& row) {
  // Walks the library tree depth first: subgroups become rows with children of their own,
  // constructions are filled through the virtual FillRow. Null items are skipped before a row is
  // made for them.
  for (long i = 0; i < group.GetLength(); ++i) {
    TTreeItem* item = group.GetAt(i);
    if (!item)
      continue;
    CSGridTreeRow* child = AppendChildRow(&row);
    if (!child)
      break;
    if (auto* sub = dynamic_cast<TItemGroup*>(item)) {
      child->SetText(m_nameCol, sub->GetName());
      LoadGroupRow(ws, *sub, *child);
    } else if (auto* st = dynamic_cast<TMatStruct*>(item)) {
      FillRow(*st, *child, &ws);
    }
  }
}

void CStructGridEx::LoadGroups(TWorkSet& ws, const std::vector<std::string>& keys) {
  DeleteAll();
  // While this is set OnInsertRow does nothing, so loaded rows keep their stored ids and names
  // instead of being set up as new constructions.
  m_loading = true;
  for (const std::string& key : keys) {
    TItemGroup* group = ws.m_structLib.GetStructGroup(key);
    // A key without a group in this library gets no row at all.
    if (!group)
      continue;
    CSGridRow* row = AppendRow();
    row->SetText(m_nameCol, CVesStdSetting::g_stdSet.StructGrpKey2Alias(key));
    LoadGroupRow(ws, *group, *row);
    if (CSGridTreeRow* t = row->AsTreeRow())
      t->UnFold();
  }
  m_loading = false;
  Refresh();
}

// Reverse of LoadGroupRow: each child row becomes a new library item. The recursion fills a
// subgroup before it is attached to its parent.
void CStructGridEx::StoreGroupRow(TWorkSet& ws, const CSGridRow& row, TItemGroup& group) {
  const CSGridTreeRow* t = const_cast<CSGridRow&>(row).AsTreeRow();
  for (int i = 0; t && i < t->GetChildNum(); ++i) {
    const CSGridTreeRow& child = *t->GetChildRow(i);
    TTreeItem* item = nullptr;
    if (child.IsParentRow()) {
      auto* sub = new TItemGroup(child.GetText(m_nameCol));
      StoreGroupRow(ws, child, *sub);
      item = sub;
    } else {
      auto* st = new TMatStruct;
      st->SetUsageName(group.GetName());
      ReadRow(*st, child, &ws);
      item = st;
    }
    item->SetParent(&group);
    group.AddTail(item);
  }
}

// Appends to the construction library and removes nothing from it, so the caller has to clear the
// old groups first or they would be there twice.
void CStructGridEx::StoreGroups(TWorkSet& ws) {
  for (int i = 0; i < GetRootCount(); ++i) {
    const CSGridRow& row = *GetRootRow(i);
    TTreeItem* item = nullptr;
    const CSGridTreeRow* t = const_cast<CSGridRow&>(row).AsTreeRow();
    // A top-level row without children is still stored as a group, so an emptied group survives
    // saving and loading.
    if (t && !t->GetParentRow() && (t->IsParentRow() || IsGroupRow(row))) {
      // The displayed alias is turned back into the key, the reverse of LoadGroups.
      auto* group = new TItemGroup(CVesStdSetting::g_stdSet.StructGrpAlias2Key(row.GetText(m_nameCol)));
      StoreGroupRow(ws, row, *group);
      item = group;
    } else {
      auto* st = new TMatStruct;
      ReadRow(*st, row, &ws);
      item = st;
    }
    item->SetParent(&ws.m_structLib);
    ws.m_structLib.AddTail(item);
  }
}

// ---- new rows

void CStructGridEx::OnInsertRow(CSGridRow& row) {
  if (m_loading)
    return;
  TLibGrid::OnInsertRow(row);
}

void CStructGridEx::InitNewRow(CSGridRow& row) {
  // The id: unique over the sheet; a grid without sheet keeps it unique within itself.
  const int index = IndexOf(&row);
  // A copied row still carries the id of its source, for example 12; a blank row carries none and
  // passes 0. The sheet receives this number along with the row's index.
  const int carried = ReadIdCell(row.GetText(m_idCol)).value_or(0); // none: a new id
  row.SetText(m_idCol, StrFormat("%d", carried));
  // On a non-zero answer the id is expected in the row already; otherwise the base assigns one.
  // Either way it is read from the cell again below.
  if (NotifyPage(WM_NEW_STRUCT_ID, static_cast<WPARAM>(index), static_cast<LPARAM>(carried)) == 0)
    TLibGrid::InitNewRow(row);
  const std::string id = row.GetText(m_idCol);

  std::string name;
  // The plain name is built from the id, so this must come after the id is settled: id 12 gives
  // "新构造12".
  if (!g_structNaming || UsesPlainNewName()) {
    name = StrFormat("新构造%s", id);
  } else {
    const CSGridTreeRow* t = row.AsTreeRow();
    const CSGridTreeRow* parent = t ? t->GetParentRow() : nullptr;
    const std::string prefix = parent ? parent->GetText(m_nameCol) + "构造" : std::string();
    std::vector<std::string> taken;
    // With the prefix removed "外墙构造一" leaves "一", which can be compared with the numerals. The new
    // row is itself among these children.
    for (int i = 0; parent && i < parent->GetChildNum(); ++i)
      taken.push_back(RemoveAll(parent->GetChildRow(i)->GetText(m_nameCol), prefix));
    name = prefix + "十";
    // With 一 and 三 taken under "外墙", the new name is "外墙构造二". The preset 十 stays if no numeral is
    // free.
    for (const char* numeral : kNumerals) {
      bool used = false;
      for (const std::string& s : taken)
        used = used || EqualsNoCase(s, numeral);
      if (!used) {
        name = prefix + numeral;
        break;
      }
    }
  }
  row.SetText(m_nameCol, name);
}

// Adds a blank or copied construction below the selected one; on a group row it does nothing. The
// sheet is told before the selection moves, and the new row is looked up again by pointer for the
// selection.
void CStructGridEx::NewAfterSelected(bool copy) {
  CSGridRow* selected = GetSelectedRowPtr();
  if (!selected || IsGroupRow(*selected))
    return;
  const int i = IndexOf(selected);
  CSGridRow* made = copy ? InsertCopyAfter(selected) : InsertRowAfter(selected);
  if (!made)
    return; // a copy got its new id and name from InitNewRow like any new row
  NotifySheet(WM_STRUCTS_CHANGED);
  OnChildRowAppended(i + 1);
  SelectRow(IndexOf(made));
}

// The ids are those used by ShowContextMenu. Those without a case here, such as 2 and 4, go on to
// TLibGrid.
bool CStructGridEx::DoGridCommand(int id) {
  switch (id) {
  case 1:
    NewAfterSelected(false);
    return true;
  case 13:
    NewAfterSelected(true);
    return true;
  case 17:
  case 18: {
    CSGridRow* selected = GetSelectedRowPtr();
    if (!selected)
      return true;
    CSGridRow* made = nullptr;
    // 17 belongs to a construction and adds a sibling, 18 to a group and adds a child. An id that
    // does not fit the selected row makes nothing.
    if (id == 17 && IsStructRow(*selected))
      made = InsertRowAfter(selected);
    else if (id == 18 && IsGroupRow(*selected))
      made = AppendChildRow(selected);
    if (!made)
      return true;
    // The import recalculates and notifies for the selected row, so the new row must be selected
    // before it starts.
    SelectRow(IndexOf(made));
    SetCurrentCell(IndexOf(made), m_nameCol);
    // With naming on, the generated name is kept and only the contents come from the library.
    ImportFromLibrary(*made, g_structNaming && !UsesPlainNewName());
    return true;
  }
  case 12000:
    NotifyPage(WM_STRUCT_ADJUST_K);
    return true;
  case 1000:
    NotifyPage(WM_STRUCT_ADJUST_KD);
    return true;
  case 101:
    NotifyPage(WM_LINK_BRIDGES);
    return true;
  default:
    return TLibGrid::DoGridCommand(id);
  }
}

// ---- guards

bool CStructGridEx::IsLastOfGroup() const {
  // Looks at the direct parent, so the last construction of a subgroup is protected like that of a
  // whole group.
  CSGridRow* selected = GetSelectedRowPtr();
  if (!selected || IsGroupRow(*selected))
    return false;
  const CSGridTreeRow* t = selected->AsTreeRow();
  const CSGridTreeRow* parent = t ? t->GetParentRow() : nullptr;
  return parent && parent->GetChildNum() == 1;
}

// Every group keeps at least one construction, so its last one can be neither deleted nor, through
// OnBeginMoveRow, moved away.
bool CStructGridEx::OnBeginDeleteRow() {
  if (GetSelCount() == 0 || IsLastOfGroup())
    return false;
  return TLibGrid::OnBeginDeleteRow();
}

bool CStructGridEx::OnBeginMoveRow(int row) {
  (void)row;
  return GetSelCount() > 0 && !IsLastOfGroup();
}

int CStructGridEx::OnMovingRow(int target) { return CanMoveTo(target) ? 1 : 0; }

int CStructGridEx::OnMoveRow(int target) { return TLibGrid::OnMoveRow(target) && CanMoveTo(target) ? 1 : 0; }

void CStructGridEx::OnEndDeleteRow() {
  TLibGrid::OnEndDeleteRow();
  // Sent after the base has finished, so the sheet sees the rows without the deleted ones.
  NotifySheet(WM_STRUCTS_CHANGED);
}

void CStructGridEx::OnRowSelectChange() {
  TLibGrid::OnRowSelectChange();
  // The second argument is 0 for a plain selection and 1 after an import, which lets the page tell
  // them apart.
  NotifyPage(WM_STRUCT_SELECTED, 0);
}

bool CStructGridEx::OnBeforeEdit(CSGridCell& cell) {
  // Group names are translated back to keys when storing, so they must not be typed over.
  if (IsGroupRow(*cell.GetRow()))
    return false;
  return TLibGrid::OnBeforeEdit(cell);
}

void CStructGridEx::OnBeforeRefresh(CSGridCell& cell) {
  TLibGrid::OnBeforeRefresh(cell);
  if (IsGroupRow(*cell.GetRow()))
    if (CDC* dc = GetPaintDC())
      dc->SetBkColor(RGB(255, 255, 220));
}

void CStructGridEx::ShowContextMenu(int x, int y) {
  CSGridRow* row = GetSelectedRowPtr();
  if (!row)
    return;
  CMenu menu;
  menu.CreatePopupMenu();
  if (IsGroupRow(*row)) {
    menu.AppendMenu(MF_STRING, 18, "从构造库中导入");
    menu.AppendMenu(MF_STRING, 2, "新建构造");
  } else {
    menu.AppendMenu(MF_STRING, 17, "从构造库中导入");
    menu.AppendMenu(MF_STRING, 1, "新建构造");
    menu.AppendMenu(MF_STRING, 13, "复制构造");
    // Greyed by the same test that makes OnBeginDeleteRow refuse.
    menu.AppendMenu(IsLastOfGroup() ? MF_STRING | MF_GRAYED : MF_STRING, 4, "删除构造");
    if (m_thickAdjust) {
      menu.AppendMenu(MF_STRING, 1000, "由KD值调整材料厚度");
      menu.AppendMenu(MF_STRING, 12000, "由K值调整材料厚度");
    }
    // Linking starts from an outer wall, so the command is offered only in that group.
    if (GroupKeyOf(*row) == "外墙") {
      menu.AppendMenu(MF_SEPARATOR);
      menu.AppendMenu(MF_STRING, 101, "联动热桥");
    }
  }
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, this);
  menu.DestroyMenu();
}

bool CStructGridEx::OnCellButtonTip(CSGridCell& cell, std::string& tip) {
  if (TLibGrid::OnCellButtonTip(cell, tip))
    return true;
  if (cell.GetColIndex() != m_nameCol)
    return false;
  tip = "导入构造";
  return true;
}

bool CStructGridEx::OnCellButtonDown(CSGridCell& cell, std::string& text) {
  CSGridRow& row = *cell.GetRow();
  if (cell.GetColIndex() == m_nameCol && IsStructRow(row)) {
    // The import overwrites the name cell. The old name is put back there and the wanted one is
    // returned in text, so the change of name reaches the caller as the cell's new text.
    const std::string before = row.GetText(m_nameCol);
    if (ImportFromLibrary(row, false)) {
      // With the naming switch off, or in a door grid, the row takes the construction's name.
      text = !g_structNaming || UsesPlainNewName() ? row.GetText(m_nameCol) : before;
      row.SetText(m_nameCol, before);
      return true;
    }
  }
  return TLibGrid::OnCellButtonDown(cell, text);
}

// ---- import from the construction library

bool CStructGridEx::ImportFromLibrary(CSGridRow& row, bool keepName) {
  // Replaces the row's construction with one chosen from the library and returns false, with
  // nothing changed, when the choice is cancelled. The row keeps its id; the materials are merged
  // before the row is written, because the layers text must already name project ids.
  TMatStruct st;
  if (!SelectStructFromLib(st, this, 1))
    return false;
  const std::string name = row.GetText(m_nameCol);
  // Unsaved material edits go into the library first. The search for equal materials then sees
  // them, and the reload of the grid further down does not discard them.
  if (m_matGrid && m_ws)
    m_matGrid->StoreToGroup(m_ws->m_matLib);
  const std::string key = GroupKeyOf(row);
  // "外窗" and "幕墙" match and skip the material merge. "凸窗侧板" contains 窗 but also 板, so it counts as
  // an opaque construction with real layers.
  const bool windowGroup = (key.find("窗") != std::string::npos || key.find("幕墙") != std::string::npos) &&
                           key.find("板") == std::string::npos;
  if (!windowGroup && m_ws) {
    TMultiMat& layers = st.GetLayers();
    for (TMatLayer* layer = layers.GetFirst(); layer; layer = layers.GetNext(layer)) {
      TMaterial* mat = layer->GetMaterial();
      if (!mat)
        continue;
      // An equal project material is reused and only the layer's id changes, so importing the same
      // construction twice adds no second set of materials.
      if (TMaterial* equal = m_ws->m_matLib.FindEqualMat(mat)) {
        layer->SetMatId(equal->GetId());
        continue;
      }
      // The project gets its own copy. It is added before the next layer is handled, so the next
      // call of FindNextId takes it into account.
      TMaterial* copy = mat->clone();
      copy->SetId(StrFormat("%d", m_ws->m_matLib.FindNextId()));
      // The new material goes into the library's last category, or at the top without one.
      TItemGroup* home = &m_ws->m_matLib;
      for (long i = m_ws->m_matLib.GetLength() - 1; i >= 0; --i)
        if (auto* g = dynamic_cast<TItemGroup*>(m_ws->m_matLib.GetAt(i))) {
          home = g;
          break;
        }
      copy->SetParent(home);
      home->AddTail(copy);
      layer->SetMatId(copy->GetId());
    }
    // The grid must show the added materials too, since FindProjectMaterial and the next
    // StoreToGroup work from its rows.
    if (m_matGrid)
      m_matGrid->ReloadFromGroup(m_ws->m_matLib, 0, {});
  }
  // Writing the construction also writes its library id; the project id is saved here and put back
  // so that it stays unique in the sheet.
  const std::string id = row.GetText(m_idCol);
  WriteStructToRow(st, row);
  row.SetText(m_idCol, id);
  RecalcIfAuto(-1);
  Invalidate();
  NotifyPage(WM_STRUCT_SELECTED, 1);
  if (keepName)
    row.SetText(m_nameCol, name);
  // A negative index means that this grid has no transmittance column.
  if (m_transCol >= 0) {
    const std::string marker = "可见光透射比=";
    const size_t at = st.GetRemark().find(marker);
    // The remark is free text: the number after the marker ends where the words after it start
    // ("可见光透射比=0.62，中空"). Only a transmittance is taken: a remark whose marker is followed by
    // no number, or by one outside 0 to 1, leaves the cell as it is (it was 0).
    const NumberPrefix<double> read =
        at != std::string::npos ? ScanDouble(std::string_view(st.GetRemark()).substr(at + marker.size())) : NumberPrefix<double>();
    // 0.62 is accepted and written as "0.62"; 62, as in a percentage, lies above 1 and is ignored.
    if (read.length > 0 && !read.outOfRange && read.value > 0 && read.value <= 1) {
      row.SetText(m_transCol, StrFormat("%g", read.value));
      Invalidate();
    }
  }
  return true;
}

// ---- thermal bridges

bool CStructGridEx::LinkBridges(int wallRow) {
  // Copies the wall's first insulating layer over the first insulating layer of each construction
  // in the next bridge group below. It returns false when the row has no layers text or no bridge
  // group follows; a wall without an insulating layer returns true and changes nothing.
  std::string wallText;
  if (!GetLayersText(wallRow, wallText))
    return false;
  // The first bridge group after the wall.
  CSGridTreeRow* group = nullptr;
  for (int r = wallRow + 1; r < GetRowCount() && !group; ++r) {
    CSGridRow* row = GetRowPtr(r);
    if (IsGroupRow(*row) && IsBridgeGroup(CVesStdSetting::g_stdSet.StructGrpAlias2Key(row->GetText(m_nameCol))))
      group = row->AsTreeRow();
  }
  if (!group)
    return false;
  group->UnFold();
  const CHeatConJudge& judge = CVesStdSetting::g_stdSet.GetHeatConJudge();
  // Judges one layer item by its project material; an id unknown to the project counts as not
  // insulating. mat is declared before layer, so it outlives the layer that points to it.
  auto insulating = [&](const std::string& item) {
    TMaterial mat;
    TMatLayer layer(item, false);
    if (!FindProjectMaterial(layer.GetMatId(), mat))
      return false;
    layer.SetMaterial(&mat, false);
    return judge.IsHeatInsMatLay(&layer);
  };
  // Unlike ParseLayers this keeps blank items, so joining the pieces again gives back the other
  // layers exactly: "a,,b" splits into three items.
  auto split = [](const std::string& text) {
    std::vector<std::string> items;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
      items.push_back(text.substr(start, comma - start));
    items.push_back(text.substr(start));
    return items;
  };
  std::string wallItem;
  for (const std::string& item : split(wallText))
    if (!Trim(item).empty() && insulating(item)) {
      wallItem = item;
      break;
    }
  if (wallItem.empty())
    return true;
  for (int i = 0; i < group->GetChildNum(); ++i) {
    CSGridTreeRow* bridge = group->GetChildRow(i);
    // Subgroup rows have no layers of their own, and their children are not visited.
    if (bridge->IsParentRow())
      continue;
    std::vector<std::string> items = split(bridge->GetText(m_layersCol));
    bool replaced = false;
    // Only the first insulating layer is exchanged: with b and d insulating, "a,b,c,d" becomes
    // "a,W,c,d" for a wall layer W. The whole item is taken over, with its thickness and other
    // fields.
    for (std::string& item : items)
      if (!replaced && !Trim(item).empty() && insulating(item)) {
        item = wallItem;
        replaced = true;
      }
    // A bridge without an insulating layer is left alone; none is added to it.
    if (!replaced)
      continue;
    std::string joined;
    for (size_t k = 0; k < items.size(); ++k)
      joined += (k ? "," : "") + items[k];
    bridge->SetText(m_layersCol, joined);
    const int index = IndexOf(bridge);
    // The page recalculates the current row, so the bridge is selected for the call and the wall
    // afterwards. This works because NotifyPage waits for the result; a posted message would find
    // the wall selected again.
    if (IsAutoCalc(index)) {
      SelectRow(index);
      SetCurrentCell(index, m_nameCol);
      NotifyPage(WM_RECALC_STRUCT);
      SelectRow(wallRow);
      SetCurrentCell(wallRow, m_nameCol);
    }
  }
  SetModified(1);
  Invalidate();
  return true;
}

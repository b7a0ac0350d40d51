// TLibGrid.cpp - rows to and from library groups, ids, the command table, the context menu and
// the search of the library tree grid.
#include "grids/TLibGrid.h"

#include "grids/CDlgSeekMaterial.h"
#include "grids/TypedCellNumber.h"

#include "app/TextHelpers.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "ui/CDC.h"
#include "ui/CMenu.h"
#include "ui/MessageBoxService.h"

#include <algorithm>
#include <deque>
#include <functional>

namespace {

// The module-wide remembered search texts of find kinds 1 to 3, and the library names.
std::string g_findTexts[3];
// Indexed by TMaterial::GetLibIndex in FillMaterialRow, so the order of the paths given to
// SetLibNames matters.
std::vector<std::string> g_libNames;

// Unfolds every ancestor of `row` so that it is shown.
void UnfoldTo(CSGridRow& row) {
  // The row's own fold state is not touched, and a row that is not a tree row has no ancestors to
  // unfold.
  CSGridTreeRow* t = row.AsTreeRow();
  for (CSGridTreeRow* p = t ? t->GetParentRow() : nullptr; p; p = p->GetParentRow())
    if (p->IsFold())
      p->UnFold();
}

} // namespace

TLibGrid::TLibGrid(int tree, bool projectGrid) : CSGrid(tree, 100), m_projectGrid(projectGrid) {}

TLibGrid::~TLibGrid() = default;

// Goes by parts of the name: "外窗" is a window category, while "幕墙板" is not, because "板" rules it
// out.
bool TLibGrid::IsWindowCategory(const std::string& name) {
  return (name.find("窗") != std::string::npos || name.find("幕墙") != std::string::npos) &&
         name.find("板") == std::string::npos;
}

// Climbs to the root row and returns its name; a row that is not a tree row answers with its own.
// The cast is there only because AsTreeRow is not const.
std::string TLibGrid::TopCategoryName(const CSGridRow& row) {
  const CSGridTreeRow* t = const_cast<CSGridRow&>(row).AsTreeRow();
  if (!t)
    return row.GetText(0);
  while (t->GetParentRow())
    t = t->GetParentRow();
  return t->GetText(0);
}

// Having children is what makes a row a category. An item row turns into one with its first child,
// and a category that loses its last child counts as an item row and needs an id.
bool TLibGrid::IsCategory(const CSGridRow& row) {
  const CSGridTreeRow* t = const_cast<CSGridRow&>(row).AsTreeRow();
  return t && t->IsParentRow();
}

// ---- module-wide lists

void TLibGrid::SetLibNames(const std::vector<std::string>& paths) {
  g_libNames.clear();
  for (const std::string& path : paths) {
    std::string name = path;
    // Takes the name of the folder that holds the file: "D:\libs\wall\a.dat" and "wall\a.dat" both
    // give "wall". A path without a backslash is kept whole.
    if (const size_t last = path.rfind('\\'); last != std::string::npos) {
      const std::string folder = path.substr(0, last);
      const size_t prev = folder.rfind('\\');
      name = prev == std::string::npos ? folder : folder.substr(prev + 1);
    }
    g_libNames.push_back(name);
  }
}

const std::vector<std::string>& TLibGrid::GetLibNames() { return g_libNames; }

// Kinds outside 1 to 3 have no memory: reading gives an empty text and SetFindText ignores them,
// so F3 then opens the dialog each time.
std::string TLibGrid::GetFindText(int kind) { return kind >= 1 && kind <= 3 ? g_findTexts[kind - 1] : std::string(); }

void TLibGrid::SetFindText(int kind, const std::string& text) {
  if (kind >= 1 && kind <= 3)
    g_findTexts[kind - 1] = text;
}

// A path that is empty or names no existing file changes nothing. The folder keeps its final
// backslash: "lib\a.dat" gives "lib\".
bool TLibGrid::SetLibPath(const std::string& path) {
  if (path.empty() || !FileExists(ResolvePath(path)))
    return false;
  m_libPath = path;
  const size_t last = path.rfind('\\');
  m_libFolder = last == std::string::npos ? std::string() : path.substr(0, last + 1);
  return true;
}

CSGridRow* TLibGrid::GetSingleSelectedRow(const CSGrid& grid) {
  return grid.GetSelCount() == 1 ? grid.GetSelectedRowPtr() : nullptr;
}

// ---- rows and groups

void TLibGrid::ReloadFromGroup(TItemGroup& group, int flag, const std::string& label) {
  DeleteAll();
  FillFromGroup(group, flag, label);
}

void TLibGrid::FillFromGroup(TItemGroup& group, int flag, const std::string& label) {
  (void)flag;
  // The old value is put back at the end rather than false, so a fill started inside another one
  // does not end the outer one's filling state.
  const bool filling = m_filling;
  m_filling = true; // rows made from the library keep its ids: no fresh ids, no defaults
  // OnInsertRow returns early while filling and does not count the new rows, so the tally must be
  // counted again afterwards.
  if (m_tally)
    m_tally->stale = true;
  const bool materials = IsMaterialGrid();
  for (long i = 0; i < group.GetLength(); ++i) {
    TTreeItem* item = group.GetAt(i);
    if (!item)
      continue;
    CSGridRow* row = AppendRow();
    if (auto* sub = dynamic_cast<TItemGroup*>(item))
      FillGroupRow(*sub, *row, materials, label);
    else if (auto* mat = dynamic_cast<TMaterial*>(item); mat && materials)
      FillMaterialRow(*mat, *row, label);
    else if (auto* st = dynamic_cast<TMatStruct*>(item); st && !materials)
      FillStructRow(*st, *row);
  }
  m_filling = filling;
  Refresh();
}

void TLibGrid::FillGroupRow(TItemGroup& group, CSGridRow& row, bool materials, const std::string& label) {
  const bool filling = m_filling;
  m_filling = true;
  row.SetText(0, group.GetName());
  for (long i = 0; i < group.GetLength(); ++i) {
    TTreeItem* item = group.GetAt(i);
    if (!item)
      continue;
    CSGridTreeRow* child = AppendChildRow(&row);
    // Without a child row there is nowhere to put this item or the ones after it, so the loop
    // ends.
    if (!child)
      break;
    if (auto* sub = dynamic_cast<TItemGroup*>(item))
      FillGroupRow(*sub, *child, materials, label);
    else if (auto* mat = dynamic_cast<TMaterial*>(item); mat && materials)
      FillMaterialRow(*mat, *child, label);
    else if (auto* st = dynamic_cast<TMatStruct*>(item); st && !materials)
      FillStructRow(*st, *child);
  }
  m_filling = filling;
}

// Rebuilds the group from nothing. A root row with children becomes a sub-group; one without
// becomes a material or a construction, depending on the kind of grid, even if it was a category
// before its children went.
int TLibGrid::StoreToGroup(TItemGroup& group) {
  group.Clear();
  const bool materials = IsMaterialGrid();
  for (int i = 0; i < GetRootCount(); ++i) {
    const CSGridRow& row = *GetRootRow(i);
    TTreeItem* item = nullptr;
    if (IsCategory(row)) {
      auto* sub = new TItemGroup;
      ReadGroupRow(*sub, row, materials);
      item = sub;
    } else if (materials) {
      auto* mat = new TMaterial;
      ReadMaterialRow(*mat, row);
      item = mat;
    } else {
      auto* st = new TMatStruct;
      ReadStructRow(*st, row);
      item = st;
    }
    // The new item is linked both ways: it knows its group, and the group's list holds it. Nothing
    // here deletes it afterwards.
    item->SetParent(&group);
    group.AddTail(item);
  }
  return 1;
}

// Mirrors FillGroupRow by calling itself for each child that has children of its own. A row that
// is not a tree row gives a group with a name and no items.
void TLibGrid::ReadGroupRow(TItemGroup& group, const CSGridRow& row, bool materials) const {
  group.SetName(row.GetText(0));
  const CSGridTreeRow* t = const_cast<CSGridRow&>(row).AsTreeRow();
  for (int i = 0; t && i < t->GetChildNum(); ++i) {
    const CSGridTreeRow& child = *t->GetChildRow(i);
    TTreeItem* item = nullptr;
    if (child.IsParentRow()) {
      auto* sub = new TItemGroup;
      ReadGroupRow(*sub, child, materials);
      item = sub;
    } else if (materials) {
      auto* mat = new TMaterial;
      ReadMaterialRow(*mat, child);
      item = mat;
    } else {
      auto* st = new TMatStruct;
      ReadStructRow(*st, child);
      item = st;
    }
    item->SetParent(&group);
    group.AddTail(item);
  }
}

void TLibGrid::FillMaterialRow(const TMaterial& mat, CSGridRow& row, const std::string& label) {
  TMaterial::Texts t;
  mat.Format(t, false);
  std::string lib = label;
  // A label given by the caller wins; otherwise the material's library index picks the name. An
  // index outside the list leaves the column empty.
  if (lib.empty() && mat.GetLibIndex() >= 0 && mat.GetLibIndex() < static_cast<int>(g_libNames.size()))
    lib = g_libNames[static_cast<size_t>(mat.GetLibIndex())];
  // The text order differs from the column order: column 0 takes t[1] and column 1, the id, takes
  // t[0]. Columns 2 (library) and 7 (heat storage, calculated to 3 decimals) are for display, and
  // ReadMaterialRow skips them. A change here must be matched there.
  const std::string cols[12] = {t[1], t[0], lib,  t[2], t[3], t[4],
                                t[10], DoubleToStr(mat.CalcHeatStoreCoef(), 3, false), t[11], t[7], t[8], t[9]};
  for (int c = 0; c < 12; ++c)
    row.SetText(c, cols[c]);
  // The record of origin travels with the row, so that a store gives it back to the material.
  row.SetRowData(mat.GetDataSource() ? new TLibRowData(*mat.GetDataSource()) : nullptr);
}

void TLibGrid::ReadMaterialRow(TMaterial& mat, const CSGridRow& row) const {
  if (const auto* data = dynamic_cast<const TLibRowData*>(row.GetRowData())) {
    mat.SetDataSource(new TDataSource(data->GetSource())); // the material takes the copy over
  } else {
    mat.SetDataSource(nullptr);
  }
  // The inverse of the column list in FillMaterialRow: t[10] comes from column 6 and t[11] from
  // column 8. Texts 5 and 6 have no column in the grid and go back empty.
  TMaterial::Texts t = {row.GetText(1), row.GetText(0),  row.GetText(3),  row.GetText(4),
                        row.GetText(5), std::string(),   std::string(),   row.GetText(9),
                        row.GetText(10), row.GetText(11), row.GetText(6), row.GetText(8)};
  mat.Init(t);
}

void TLibGrid::FillStructRow(TMatStruct& st, CSGridRow& row) {
  const CSGridTreeRow* t = row.AsTreeRow();
  const bool child = t && t->GetParentRow();
  std::string top;
  if (child) {
    top = TopCategoryName(row);
    // This changes the construction itself, and it happens before Format and CalcK are called on
    // it.
    st.SetUsageName(top);
  }
  TMatStruct::Texts s;
  st.Format(s, false);
  row.SetText(0, s[1]);
  row.SetText(1, s[0]);
  row.SetText(2, s[2]);
  // Column 3 is filled only for a row below a non-window category; top-level rows and windows get
  // no value there.
  if (child && !IsWindowCategory(top)) {
    // Under a top category named with "地面" or "地下墙" the value comes from OnlyGetUValue; elsewhere
    // CalcK calculates it.
    const bool ground = top.find("地面") != std::string::npos || top.find("地下墙") != std::string::npos;
    row.SetText(3, StrFormat("%.3f", ground ? st.OnlyGetUValue() : st.CalcK()));
  }
  row.SetText(4, s[3]);
  row.SetText(5, s[4]);
  row.SetText(6, s[5]);
  row.SetText(7, s[6]);
  row.SetText(8, s[7]);
}

// Column 3 is left out because FillStructRow derives it; the other columns go back in the order
// they came from.
void TLibGrid::ReadStructRow(TMatStruct& st, const CSGridRow& row) const {
  TMatStruct::Texts t = {row.GetText(1), row.GetText(0), row.GetText(2), row.GetText(4),
                         row.GetText(5), row.GetText(6), row.GetText(7), row.GetText(8)};
  st.Init(t);
}

// ---- ids

void TLibGrid::VisitItemRows(const std::function<void(const CSGridRow&)>& f) const {
  // Walks level by level with a queue and calls `f` for rows without children only. The rows of
  // GetRowPaste are walked too, so an id held there counts as used.
  std::deque<const CSGridRow*> queue;
  for (int i = 0; i < GetRootCount(); ++i)
    queue.push_back(GetRootRow(i));
  for (const auto& r : GetRowPaste())
    queue.push_back(r.get());
  while (!queue.empty()) {
    const CSGridRow* r = queue.front();
    queue.pop_front();
    const CSGridTreeRow* t = const_cast<CSGridRow*>(r)->AsTreeRow();
    if (t && t->IsParentRow()) {
      for (int i = 0; i < t->GetChildNum(); ++i)
        queue.push_back(t->GetChildRow(i));
    } else {
      f(*r);
    }
  }
}

// The row keeps its id when no other item row holds it; else (and for 0) one above the highest id.
int TLibGrid::NewItemId(int current) const {
  // The row itself is among those counted, so only `same` above 1 means a clash. With ids 1, 2, 5,
  // 5, a current 5 gives 6, a current 2 stays 2, and a current 0 gives 6.
  int highest = 0;
  int same = 0;
  if (m_tally) {
    const IdTally& tally = CurrentTally();
    // The map is sorted by id, so its last key is the highest one in use.
    if (!tally.counts.empty())
      highest = std::max(highest, tally.counts.rbegin()->first);
    const auto it = tally.counts.find(current);
    same = it != tally.counts.end() ? it->second : 0;
  } else {
    VisitItemRows([&](const CSGridRow& r) {
      const int id = ReadIdCell(r.GetText(1)).value_or(0); // no id: as an empty cell
      highest = std::max(highest, id);
      if (id == current)
        ++same;
    });
  }
  const int id = same > 1 || current == 0 ? highest + 1 : current;
  // Whatever was chosen above, the result is at least m_idFloor + 1.
  return std::max(id, m_idFloor + 1);
}

// An id that is not in the counts shows that the tally is out of step with the grid, so it is
// marked for a recount instead of being corrected.
void TLibGrid::IdTally::Remove(int id) {
  const auto it = counts.find(id);
  if (it == counts.end()) {
    stale = true;
    return;
  }
  // An id is erased once no row holds it, because NewItemId takes the last key as the highest id
  // in use.
  if (--it->second == 0)
    counts.erase(it);
}

// Recounts only when marked stale, so many changes in a row cost one walk at the next use. Needs
// m_tally to be set; cells without a readable id count as 0.
TLibGrid::IdTally& TLibGrid::CurrentTally() const {
  if (m_tally->stale) {
    m_tally->counts.clear();
    VisitItemRows([&](const CSGridRow& r) { m_tally->Add(ReadIdCell(r.GetText(1)).value_or(0)); });
    m_tally->stale = false;
  }
  return *m_tally;
}

// While one of these lives, NewItemId can use running counts instead of walking the grid for every
// new row. A nested one finds the tally already there, shares it, and leaves its removal to the
// outermost.
TLibGrid::BulkAdd::BulkAdd(TLibGrid& grid) : m_grid(grid), m_owner(!grid.m_tally) {
  if (m_owner)
    m_grid.m_tally = std::make_unique<IdTally>();
}

TLibGrid::BulkAdd::~BulkAdd() {
  if (m_owner)
    m_grid.m_tally.reset();
}

bool TLibGrid::IsItemIdFree(const std::string& id) const {
  // An empty text and "0" stand for no id, so neither can be taken.
  if (id.empty() || id == "0")
    return false;
  bool used = false;
  VisitItemRows([&](const CSGridRow& r) { used = used || r.GetText(1) == id; });
  return !used;
}

void TLibGrid::InitNewRow(CSGridRow& row) {
  const int old = ReadIdCell(row.GetText(1)).value_or(0);
  // Must run before the new text is set, since NewItemId expects to find this row under its old
  // id.
  const int id = NewItemId(old);
  row.SetText(1, StrFormat("%d", id));
  // Moves the row from its old id to the new one in the counts. A stale tally is left alone, as it
  // will be counted afresh.
  if (m_tally && !m_tally->stale) {
    m_tally->Remove(old);
    m_tally->Add(id);
  }
}

bool TLibGrid::OnModified(CSGridCell& cell, const std::string& newText) {
  // Has to come first: IsItemIdFree also sees this row, so confirming its own unchanged id would
  // otherwise be refused as already used.
  if (newText == cell.GetText())
    return false;
  // An id is a whole number: "12a" was the id 12 to every reader of the library.
  if (cell.GetColIndex() == 1 && !ReadTypedCellInt(*this, cell, newText))
    return false;
  if (cell.GetColIndex() == 1 && !IsItemIdFree(newText)) {
    MessageBox(StrFormat("编号 %s 已经被使用,请选择其它编号!", newText), {}, MB_OK);
    return false;
  }
  return true;
}

// ---- inserts, deletes and moves

void TLibGrid::OnInsertRow(CSGridRow& row) {
  // Rows being loaded from a library keep their ids and do not mark the grid as modified.
  if (m_filling)
    return;
  m_modified = 1;
  CSGridTreeRow* t = row.AsTreeRow();
  if (t && t->IsParentRow()) {
    // A subtree is in the grid whole before its rows get their ids: the tally of a bulk add is
    // counted again for each of them rather than followed.
    for (int i = 0; i < t->GetChildNum(); ++i) {
      if (m_tally)
        m_tally->stale = true;
      OnInsertRow(*t->GetChildRow(i));
    }
    return;
  }
  // The row is counted with the id it arrived with before InitNewRow runs, so a copied row with id
  // 5 beside the original 5 shows up as two and gets a new id.
  if (m_tally && !m_tally->stale) {
    // A row whose first child this is was an item row until now.
    if (CSGridTreeRow* parent = t ? t->GetParentRow() : nullptr; parent && parent->GetChildNum() == 1)
      m_tally->Remove(ReadIdCell(parent->GetText(1)).value_or(0));
    m_tally->Add(ReadIdCell(row.GetText(1)).value_or(0));
  }
  InitNewRow(row);
}

bool TLibGrid::OnBeginDeleteRow() {
  // Done before the deletion, while the selected rows can still name their parents;
  // CheckTouchedParents uses the record afterwards.
  RecordTouchedParents();
  return true;
}

void TLibGrid::RecordTouchedParents() {
  std::vector<CSGridRow*> rows;
  GetSelectedRows(rows);
  for (CSGridRow* r : rows) {
    CSGridTreeRow* t = r->AsTreeRow();
    CSGridTreeRow* parent = t ? t->GetParentRow() : nullptr;
    // A parent that is selected too is left out, and each parent is recorded once however many of
    // its children are selected.
    if (parent && !IsSelected(parent) && m_touchedParents.Find(parent) < 0)
      m_touchedParents.AddTail(parent);
  }
}

void TLibGrid::CheckTouchedParents() {
  // A touched parent may itself have gone with a deleted ancestor: only rows still in the grid count.
  std::vector<const CSGridRow*> alive;
  std::function<void(const CSGridRow&)> walk = [&](const CSGridRow& r) {
    alive.push_back(&r);
    if (const CSGridTreeRow* t = const_cast<CSGridRow&>(r).AsTreeRow())
      for (int i = 0; i < t->GetChildNum(); ++i)
        walk(*t->GetChildRow(i));
  };
  for (int i = 0; i < GetRootCount(); ++i)
    walk(*GetRootRow(i));
  for (long i = 0; i < m_touchedParents.GetLength(); ++i) {
    CSGridTreeRow* p = m_touchedParents.GetAt(i);
    // The search must stay to the left of IsParentRow: a recorded pointer may belong to a deleted
    // row, and only one found among the live rows may be followed. A parent left without children
    // is now an item row and gets an id.
    if (std::find(alive.begin(), alive.end(), p) != alive.end() && !p->IsParentRow())
      InitNewRow(*p);
  }
  m_touchedParents.Clear();
  m_modified = 1;
}

bool TLibGrid::OnDeleteRow(CSGridRow& row) {
  if (!CSGrid::OnDeleteRow(row))
    return false;
  CSGridRow* selected = GetSelectedRowPtr();
  // The question names the first selected row, not `row`, and No is its default button. A non-zero
  // m_noDelConfirm skips it.
  if (selected && m_noDelConfirm == 0 &&
      MessageBox("真的要删除 " + selected->GetText(0) + " 吗？", "请确认", MB_YESNO | MB_DEFBUTTON2) == IDNO)
    return false;
  return true;
}

int TLibGrid::OnMoveRow(int target) {
  if (!CSGrid::OnMovingRow(target))
    return 0;
  // A move can take a category's last child just as a delete can, so the parents are recorded here
  // too.
  RecordTouchedParents();
  return 1;
}

// A category has only its name in column 0, so its other cells cannot be edited; item rows can be
// edited in all columns.
bool TLibGrid::OnBeforeEdit(CSGridCell& cell) { return !IsCategory(*cell.GetRow()) || cell.GetColIndex() == 0; }

// ---- drawing

void TLibGrid::OnBeforeRefresh(CSGridCell& cell) {
  if (cell.GetColIndex() == 0 && !IsCategory(*cell.GetRow()) && GetPaintDC())
    GetPaintDC()->SetTextColor(RGB(0, 70, 150));
}

int TLibGrid::OnRefresh(CSGridCell& cell) {
  if (!IsCategory(*cell.GetRow()))
    return 1;
  if (cell.GetColIndex() == 0)
    return 1;
  // The other cells of a category show no text.
  if (CDC* dc = GetPaintDC())
    dc->FillSolidRect(cell.GetRect(), dc->GetBkColor());
  return 0;
}

// ---- commands, keys and the context menu

namespace {

// The commands that add, copy or delete rows (17 and 18 are the derived grids' rows taken from a
// library): a read-only grid (a library the user may not edit) refuses them, as its context menu
// does not offer them.
bool ChangesRows(int id) {
  switch (id) {
  case 1:
  case 2:
  case 3:
  case 4:
  case 5:
  case 6:
  case 13:
  case 16:
  case 17:
  case 18:
    return true;
  default:
    return false;
  }
}

} // namespace

bool TLibGrid::OnCommand(WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  const int id = static_cast<int>(LOWORD(wParam));
  if (id < 1 || id > 10000)
    return false;
  // Returning true uses the command up, so a refused one is not offered to any other handler.
  if (IsReadOnly() && ChangesRows(id))
    return true;
  // The result is ignored: any id from 1 to 10000 counts as handled, even one the table does not
  // know.
  DoGridCommand(id);
  return true;
}

bool TLibGrid::DoGridCommand(int id) {
  switch (id) {
  case 1:
    InsertRowAfter();
    return true;
  case 2: {
    CSGridRow* selected = GetSelectedRowPtr();
    // Must be worked out before the child is added, since the new child turns an item row into a
    // category. OnChildRowAppended is called only if the row was a category already.
    const bool category = selected && IsCategory(*selected);
    if (CSGridTreeRow* child = AppendChildRow(selected)) {
      (void)child;
      if (category)
        OnChildRowAppended(IndexOf(selected->AsTreeRow()->GetLastChildRow()));
    }
    return true;
  }
  case 3:
    // With nothing selected, the last row stands in, or its parent when it is a child, so that the
    // new category follows that parent instead of landing among its children.
    if (GetSelCount() == 0 && GetRowCount() > 0) {
      CSGridRow* last = GetRowPtr(GetRowCount() - 1);
      CSGridTreeRow* t = last->AsTreeRow();
      if (t && t->GetParentRow())
        last = t->GetParentRow();
      // The row must be shown before it is selected by its index.
      UnfoldTo(*last);
      SelectRow(IndexOf(last));
    }
    DoInsertTreeAfter();
    return true;
  case 4:
    DoDelete();
    return true;
  case 5:
    DoAppendRow();
    return true;
  case 6:
    AppendTree();
    return true;
  case 7:
    SelectAll();
    return true;
  case 8:
    SaveLib();
    return true;
  case 9:
    RestoreLib();
    return true;
  case 11:
    OnCommand11();
    return true;
  case 13:
    InsertCopyAfter();
    return true;
  case 14:
    FindAll();
    return true;
  case 15:
    // A project grid accepts the command but opens nothing.
    if (!m_projectGrid)
      OpenLib(m_libPath);
    return true;
  case 16:
    DoCopySubtree();
    return true;
  case 101:
    OnCommand101();
    return true;
  case 102:
    StepSearchWithDialog();
    return true;
  default:
    return false;
  }
}

LRESULT TLibGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    SetFocus();
    const CPoint p = PointOfLParam(lParam);
    int row = -1, col = -1;
    // A click outside the cells clears the selection and ends here; the base class does not see
    // it.
    if (!PtToCell(p.x, p.y, row, col)) {
      UnSelect();
      return 0;
    }
  }
  return CSGrid::WindowProc(message, wParam, lParam);
}

void TLibGrid::OnDblClick(CSGridCell* cell) {
  CSGrid::OnDblClick(cell);
  CSGridRow* selected = GetSelectedRowPtr();
  CSGridTreeRow* t = selected ? selected->AsTreeRow() : nullptr;
  if (!IsTreeGrid() || !t || !t->IsParentRow())
    return;
  // Opens or closes the whole subtree at once, not just the row's direct children.
  if (t->IsFold())
    t->UnFoldAll();
  else
    t->FoldAll();
}

bool TLibGrid::PreTranslateMessage(MSG* msg) {
  // While a cell is being edited, these keys are left to the editor. Delete is taken here only
  // when m_reserved is non-zero.
  if (msg && msg->message == WM_KEYDOWN && !IsEditing()) {
    const UINT key = static_cast<UINT>(msg->wParam);
    if ((key == 'F' && IsCtrlDown()) || key == VK_F3 || key == VK_UP || key == VK_DOWN ||
        (key == VK_DELETE && m_reserved != 0)) {
      OnPressKey(key, 1);
      return true;
    }
  }
  return CSGrid::PreTranslateMessage(msg);
}

int TLibGrid::OnPressKey(UINT key, int repeat) {
  if (key == 'F' && IsCtrlDown())
    StepSearchWithDialog();
  else if (key == VK_F3)
    FindNextRemembered();
  // The base class gets the key even after a search was run for it.
  CSGrid::OnPressKey(key, repeat);
  return 1;
}

void TLibGrid::OnRClickRow(int row, int col, CPoint at) {
  // The base handler goes first, because ShowContextMenu chooses its entries from the current
  // selection.
  CSGrid::OnRClickRow(row, col, at);
  if (m_contextMenuOn)
    ShowContextMenu(at.x, at.y);
}

void TLibGrid::ShowContextMenu(int x, int y) {
  CMenu menu;
  menu.CreatePopupMenu();
  // Entries that change rows need exactly one selected row and a writable grid; the two searches
  // are offered regardless. The ids are those of DoGridCommand and come back through OnCommand.
  if (CSGridRow* row = GetSingleSelectedRow(*this); row && !IsReadOnly()) {
    menu.AppendMenu(MF_STRING, 1, "新建行");
    menu.AppendMenu(MF_STRING, 3, "新建类别");
    if (IsCategory(*row)) {
      if (!row->IsDelUnable()) {
        menu.AppendMenu(MF_STRING, 16, "复制类别");
        menu.AppendMenu(MF_STRING, 4, "删除类别");
      }
    } else if (!row->IsDelUnable()) {
      menu.AppendMenu(MF_STRING, 13, "复制行");
      menu.AppendMenu(MF_STRING, 4, "删除行");
    }
  }
  menu.AppendMenu(MF_STRING, 14, "查找(全部)");
  menu.AppendMenu(MF_STRING, 102, "查找(单步)  [Ctrl+F]");
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, this);
  menu.DestroyMenu();
}

// ---- search

void TLibGrid::StepSearchWithDialog() {
  CDlgSeekMaterial dlg(this);
  dlg.m_sText = GetFindText(m_findKind);
  dlg.m_sHint = "[Ctrl+F]查找  [F3]查找下一个";
  if (dlg.DoModal() != IDOK)
    return;
  // Remembered on OK only, so cancelling keeps the earlier text for F3.
  SetFindText(m_findKind, dlg.m_sText);
  FindNext(dlg.m_sText, 0);
}

void TLibGrid::FindNextRemembered() {
  const std::string text = GetFindText(m_findKind);
  if (text.empty())
    StepSearchWithDialog();
  else
    FindNext(text, 0);
}

// Searches the descendants depth first, folded ones included, but not `row` itself. It looks for a
// case-sensitive part of the text, and the first hit is unfolded, selected and ends the search.
bool TLibGrid::FindInSubtree(CSGridTreeRow& row, const std::string& text, int col) {
  for (int i = 0; i < row.GetChildNum(); ++i) {
    CSGridTreeRow& child = *row.GetChildRow(i);
    if (child.GetText(col).find(text) != std::string::npos) {
      UnfoldTo(child);
      UnSelect();
      SelectRow(IndexOf(&child));
      return true;
    }
    if (FindInSubtree(child, text, col))
      return true;
  }
  return false;
}

void TLibGrid::FindNext(const std::string& text, int col) {
  int start = GetSelectedItem();
  if (start < 0 || start >= GetRowCount())
    start = -1;
  for (;;) {
    if (GetRowCount() == 0)
      return; // nothing to search, nothing to search again
    // The selected row's descendants come next in order and may be folded away, so they are
    // searched before the rows below it.
    if (start >= 0 && IsTreeGrid())
      if (CSGridTreeRow* t = GetTreeRow(start); t && FindInSubtree(*t, text, col))
        return;
    const int count = GetRowCount();
    // With 10 rows and row 4 selected, rows 5 to 9 follow. With the last row selected, the search
    // carries on from row 0 without asking.
    const int first = start + 1 >= count ? 0 : start + 1;
    for (int i = first; i < count; ++i) {
      CSGridRow* r = GetRowPtr(i);
      if (r->GetText(col).find(text) != std::string::npos) {
        UnSelect();
        SelectRow(i);
        return;
      }
      if (CSGridTreeRow* t = r->AsTreeRow(); t && IsTreeGrid() && FindInSubtree(*t, text, col))
        return;
    }
    // No further hit. No is the default: a script without an answer ends the search.
    if (MessageBox("搜索完毕，是否重新搜索", {}, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
      return;
    // With the selection cleared and start at -1, the next round covers the grid from row 0.
    UnSelect();
    start = -1;
  }
}

void TLibGrid::FindAll() {
  CDlgSeekMaterial dlg(this);
  dlg.m_sText = GetFindText(m_findKind);
  if (dlg.DoModal() != IDOK)
    return;
  SetFindText(m_findKind, dlg.m_sText);
  FindAndSelect(dlg.m_sText, 0);
  // Success is judged by the selection that FindAndSelect leaves; no selected row means no hit.
  if (GetSelCount() == 0)
    MessageBox("没找到！", "提示：", MB_OK | MB_ICONEXCLAMATION);
}

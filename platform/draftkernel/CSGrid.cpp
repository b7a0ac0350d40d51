// CSGrid.cpp - rows, selection, editing, tree operations and user actions of the grid.
#include "draftkernel/CSGrid.h"

#include "base/Text.h"
#include "draftkernel/CSCellButtonEdit.h"
#include "draftkernel/CSCellCombo.h"
#include "draftkernel/CSCellEdit.h"
#include "ui/CDC.h"
#include "ui/UiActionArgs.h"

#include <algorithm>
#include <functional>

IMPLEMENT_DYNAMIC(CSGrid, CWnd)

CSGrid::CSGrid(int tree, long capacity) : m_tree(tree != 0) { m_roots.reserve(static_cast<std::size_t>(std::max(0L, capacity))); }

CSGrid::~CSGrid() = default;

bool CSGrid::Create(CWnd* parent, int id, unsigned style) {
  if (IsWindow())
    return false;
  if (CWnd* placeholder = parent ? parent->GetDlgItem(id) : nullptr)
    Attach(*placeholder);
  else if (!CreateChild(parent, id, CRect(0, 0, 400, 200)))
    return false;
  if (style)
    ModifyStyle(~(WS_VISIBLE | WS_DISABLED), style & ~(WS_VISIBLE | WS_DISABLED));
  return true;
}

// ---- columns

int CSGrid::AppendColumn(std::string_view name, int width) { return InsertColumn(GetColumnCount(), name, width); }

int CSGrid::InsertColumn(int index, std::string_view name, int width) {
  if (index < 0 || index > GetColumnCount())
    index = GetColumnCount();
  EndEdit(false);
  m_cols.insert(m_cols.begin() + index, std::make_unique<CSGridCol>(this, name, width));
  std::function<void(CSGridRow&)> add = [&](CSGridRow& r) {
    r.InsertColumn(index);
    if (CSGridTreeRow* t = r.AsTreeRow())
      for (auto& c : t->m_children)
        add(*c);
  };
  for (auto& r : m_roots)
    add(*r);
  for (auto& r : m_paste)
    add(*r);
  if (m_curCol >= index)
    ++m_curCol;
  return index;
}

bool CSGrid::DeleteColumn(int index) {
  if (index < 0 || index >= GetColumnCount())
    return false;
  EndEdit(false);
  m_cols.erase(m_cols.begin() + index);
  std::function<void(CSGridRow&)> del = [&](CSGridRow& r) {
    r.DeleteColumn(index);
    if (CSGridTreeRow* t = r.AsTreeRow())
      for (auto& c : t->m_children)
        del(*c);
  };
  for (auto& r : m_roots)
    del(*r);
  for (auto& r : m_paste)
    del(*r);
  if (m_curCol == index)
    m_curCol = -1;
  else if (m_curCol > index)
    --m_curCol;
  return true;
}

CSGridCol* CSGrid::GetCol(int index) const {
  return index >= 0 && index < GetColumnCount() ? m_cols[static_cast<std::size_t>(index)].get() : nullptr;
}

bool CSGrid::SetColWidth(int index, int width) {
  CSGridCol* c = GetCol(index);
  if (!c)
    return false;
  c->SetWidth(width);
  return true;
}

// ---- rows

std::unique_ptr<CSGridRow> CSGrid::MakeRow(CSGridTreeRow* parent) const {
  if (m_tree)
    return std::make_unique<CSGridTreeRow>(const_cast<CSGrid*>(this), GetColumnCount(), parent);
  return std::make_unique<CSGridRow>(const_cast<CSGrid*>(this), GetColumnCount());
}

const std::vector<CSGridRow*>& CSGrid::Shown() const {
  if (m_dirty) {
    m_shown.clear();
    std::function<void(CSGridRow*)> walk = [&](CSGridRow* r) {
      m_shown.push_back(r);
      if (CSGridTreeRow* t = r->AsTreeRow(); t && !t->IsFold())
        for (auto& c : t->m_children)
          walk(c.get());
    };
    for (auto& r : m_roots)
      walk(r.get());
    m_dirty = false;
  }
  return m_shown;
}

CSGridRow* CSGrid::AppendRow() {
  m_roots.push_back(MakeRow(nullptr));
  CSGridRow* row = m_roots.back().get();
  if (!m_dirty)
    m_shown.push_back(row); // a new last top-level row is shown last: no need to lay out again
  OnInsertRow(*row);
  return row;
}

CSGridTreeRow* CSGrid::AppendChildRow(CSGridRow* parent) {
  CSGridTreeRow* p = parent ? parent->AsTreeRow() : nullptr;
  if (!p || p->GetGrid() != this)
    return nullptr;
  CSGridTreeRow* row = p->AppendChild();
  OnInsertRow(*row);
  return row;
}

bool CSGrid::Locate(const CSGridRow* row, std::vector<std::unique_ptr<CSGridRow>>** roots,
                    std::vector<std::unique_ptr<CSGridTreeRow>>** children, std::size_t& at) {
  *roots = nullptr;
  *children = nullptr;
  if (!row)
    return false;
  for (std::size_t i = 0; i < m_roots.size(); ++i)
    if (m_roots[i].get() == row) {
      *roots = &m_roots;
      at = i;
      return true;
    }
  std::function<bool(CSGridRow&)> find = [&](CSGridRow& r) {
    CSGridTreeRow* t = r.AsTreeRow();
    if (!t)
      return false;
    for (std::size_t i = 0; i < t->m_children.size(); ++i) {
      if (t->m_children[i].get() == row) {
        *children = &t->m_children;
        at = i;
        return true;
      }
      if (find(*t->m_children[i]))
        return true;
    }
    return false;
  };
  for (auto& r : m_roots)
    if (find(*r))
      return true;
  return false;
}

CSGridRow* CSGrid::PlaceAfter(CSGridRow* after, std::unique_ptr<CSGridRow> row) {
  std::vector<std::unique_ptr<CSGridRow>>* roots = nullptr;
  std::vector<std::unique_ptr<CSGridTreeRow>>* children = nullptr;
  std::size_t at = 0;
  CSGridRow* raw = row.get();
  if (!Locate(after, &roots, &children, at)) {
    m_roots.push_back(std::move(row));
  } else if (roots) {
    roots->insert(roots->begin() + static_cast<std::ptrdiff_t>(at + 1), std::move(row));
  } else {
    CSGridTreeRow* t = static_cast<CSGridTreeRow*>(row.release());
    t->m_parent = after->AsTreeRow()->m_parent;
    children->insert(children->begin() + static_cast<std::ptrdiff_t>(at + 1), std::unique_ptr<CSGridTreeRow>(t));
  }
  RowsChanged();
  return raw;
}

CSGridRow* CSGrid::InsertRowAfter(CSGridRow* after) {
  if (!after)
    after = GetSelectedRowPtr() ? GetSelectedRowPtr() : m_current;
  if (!after && GetRowCount() > 0)
    after = GetRowPtr(GetRowCount() - 1);
  CSGridRow* row = PlaceAfter(after, MakeRow(nullptr));
  OnInsertRow(*row);
  SelectRow(IndexOf(row));
  return row;
}

std::unique_ptr<CSGridRow> CSGrid::DeepCopy(const CSGridRow& row, CSGridTreeRow* parent) const {
  std::unique_ptr<CSGridRow> copy = MakeRow(parent);
  copy->CopyCellsFrom(row);
  const CSGridTreeRow* from = const_cast<CSGridRow&>(row).AsTreeRow();
  CSGridTreeRow* to = copy->AsTreeRow();
  if (from && to) {
    to->m_fold = from->m_fold;
    for (const auto& c : from->m_children) {
      std::unique_ptr<CSGridRow> child = DeepCopy(*c, to);
      to->m_children.emplace_back(static_cast<CSGridTreeRow*>(child.release()));
    }
  }
  return copy;
}

CSGridRow* CSGrid::InsertCopyAfter(CSGridRow* row) {
  if (!row)
    row = GetSelectedRowPtr() ? GetSelectedRowPtr() : m_current;
  if (!row || row->GetGrid() != this || IndexOf(row) < 0)
    return nullptr;
  CSGridTreeRow* parent = row->AsTreeRow() ? row->AsTreeRow()->GetParentRow() : nullptr;
  CSGridRow* copy = PlaceAfter(row, DeepCopy(*row, parent));
  OnInsertRow(*copy);
  SelectRow(IndexOf(copy));
  return copy;
}

void CSGrid::Forget(CSGridRow* row) {
  // The row and its subtree leave the selection, the current cell and the editor.
  std::function<void(CSGridRow*)> drop = [&](CSGridRow* r) {
    std::erase(m_selected, r);
    if (m_current == r) {
      m_current = nullptr;
      m_curCol = -1;
    }
    if (m_editor && m_editor->GetCell() && m_editor->GetCell()->GetRow() == r)
      m_editor.reset();
    if (CSGridTreeRow* t = r->AsTreeRow())
      for (auto& c : t->m_children)
        drop(c.get());
  };
  drop(row);
}

bool CSGrid::DeleteRow(CSGridRow* row) {
  std::vector<std::unique_ptr<CSGridRow>>* roots = nullptr;
  std::vector<std::unique_ptr<CSGridTreeRow>>* children = nullptr;
  std::size_t at = 0;
  if (!Locate(row, &roots, &children, at) || !OnDeleteRow(*row))
    return false;
  const bool wasSelected = IsSelected(row);
  Forget(row);
  if (roots)
    roots->erase(roots->begin() + static_cast<std::ptrdiff_t>(at));
  else
    children->erase(children->begin() + static_cast<std::ptrdiff_t>(at));
  RowsChanged();
  if (wasSelected)
    OnRowSelectChange();
  return true;
}

int CSGrid::DeleteSelectedRows() {
  if (m_selected.empty() || !OnBeginDeleteRow())
    return 0;
  const std::vector<CSGridRow*> rows = m_selected;
  int n = 0;
  for (CSGridRow* r : rows) {
    std::vector<std::unique_ptr<CSGridRow>>* roots = nullptr;
    std::vector<std::unique_ptr<CSGridTreeRow>>* children = nullptr;
    std::size_t at = 0;
    if (Locate(r, &roots, &children, at)) // an ancestor deleted before took it already
      n += DeleteRow(r) ? 1 : 0;
  }
  OnEndDeleteRow();
  return n;
}

void CSGrid::DeleteAll() {
  m_editor.reset();
  const bool hadSelection = !m_selected.empty();
  m_selected.clear();
  m_current = nullptr;
  m_curCol = -1;
  m_cursor = -1;
  m_roots.clear();
  RowsChanged();
  if (hadSelection)
    OnRowSelectChange();
}

int CSGrid::DoDelete() {
  std::vector<CSGridRow*> keep;
  for (CSGridRow* r : m_selected)
    if (r->IsDelUnable())
      keep.push_back(r);
  if (!keep.empty()) {
    for (CSGridRow* r : keep)
      std::erase(m_selected, r);
    OnRowSelectChange();
  }
  return DeleteSelectedRows();
}

CSGridRow* CSGrid::DoAppendRow() {
  CSGridRow* row = AppendRow();
  SelectRow(IndexOf(row));
  return row;
}

CSGridTreeRow* CSGrid::AppendTree() {
  if (!m_tree)
    return nullptr;
  m_roots.push_back(MakeRow(nullptr));
  CSGridTreeRow* tree = m_roots.back()->AsTreeRow();
  tree->SetText(0, "新类别");
  tree->AppendChild();
  RowsChanged();
  OnInsertRow(*tree);
  SelectRow(IndexOf(tree));
  return tree;
}

CSGridTreeRow* CSGrid::DoInsertTreeAfter() {
  if (!m_tree)
    return nullptr;
  CSGridRow* after = GetSelectedRowPtr() ? GetSelectedRowPtr() : m_current;
  if (!after)
    return AppendTree();
  CSGridTreeRow* parent = after->AsTreeRow()->GetParentRow();
  CSGridTreeRow* tree = PlaceAfter(after, MakeRow(parent))->AsTreeRow();
  tree->SetText(0, "新类别");
  tree->AppendChild();
  RowsChanged();
  OnInsertRow(*tree);
  SelectRow(IndexOf(tree));
  return tree;
}

CSGridRow* CSGrid::DoCopySubtree() {
  CSGridRow* row = GetSelectedRowPtr();
  return row ? InsertCopyAfter(row) : nullptr;
}

int CSGrid::OnMovingRow(int target) {
  CSGridRow* to = GetRowPtr(target);
  if (!to || m_selected.empty())
    return 0;
  for (CSGridRow* r : m_selected) {
    if (r == to)
      return 0;
    for (CSGridTreeRow* p = to->AsTreeRow() ? to->AsTreeRow()->GetParentRow() : nullptr; p; p = p->GetParentRow())
      if (p == r)
        return 0; // not into its own subtree
  }
  return 1;
}

bool CSGrid::MoveSelectedRows(int target) {
  if (m_selected.empty() || !OnBeginMoveRow(IndexOf(m_selected.front())))
    return false;
  bool moved = false;
  if (OnMoveRow(target)) {
    CSGridRow* after = GetRowPtr(target);
    // A selected row below another selected row moves with it.
    std::vector<CSGridRow*> rows;
    for (CSGridRow* r : m_selected) {
      bool inner = false;
      for (CSGridTreeRow* p = r->AsTreeRow() ? r->AsTreeRow()->GetParentRow() : nullptr; p && !inner; p = p->GetParentRow())
        inner = IsSelected(p);
      if (!inner)
        rows.push_back(r);
    }
    for (CSGridRow* r : rows) {
      std::vector<std::unique_ptr<CSGridRow>>* roots = nullptr;
      std::vector<std::unique_ptr<CSGridTreeRow>>* children = nullptr;
      std::size_t at = 0;
      if (!Locate(r, &roots, &children, at))
        continue;
      std::unique_ptr<CSGridRow> owned;
      if (roots) {
        owned = std::move((*roots)[at]);
        roots->erase(roots->begin() + static_cast<std::ptrdiff_t>(at));
      } else {
        owned.reset((*children)[at].release());
        children->erase(children->begin() + static_cast<std::ptrdiff_t>(at));
      }
      if (CSGridTreeRow* t = owned->AsTreeRow())
        t->m_parent = after->AsTreeRow() ? after->AsTreeRow()->GetParentRow() : nullptr;
      after = PlaceAfter(after, std::move(owned));
      moved = true;
    }
    RowsChanged();
  }
  OnEndMoveRow();
  if (moved)
    OnDataChanged();
  return moved;
}

int CSGrid::GetRowCount() const { return static_cast<int>(Shown().size()); }

CSGridRow* CSGrid::GetRowPtr(int index) const {
  const auto& shown = Shown();
  return index >= 0 && index < static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(index)] : nullptr;
}

CSGridTreeRow* CSGrid::GetTreeRow(int index) const {
  CSGridRow* r = GetRowPtr(index);
  return r ? r->AsTreeRow() : nullptr;
}

CSGridRow* CSGrid::GetRootRow(int index) const {
  return index >= 0 && index < GetRootCount() ? m_roots[static_cast<std::size_t>(index)].get() : nullptr;
}

CSGridCell* CSGrid::GetCell(int row, int col) const {
  CSGridRow* r = GetRowPtr(row);
  return r ? r->GetCell(col) : nullptr;
}

std::string CSGrid::GetCellText(int row, int col) const {
  const CSGridCell* c = GetCell(row, col);
  return c ? c->GetText() : std::string();
}

bool CSGrid::SetCellText(int row, int col, std::string_view text) {
  CSGridCell* c = GetCell(row, col);
  if (!c)
    return false;
  c->SetText(text);
  return true;
}

int CSGrid::IndexOf(const CSGridRow* row) const {
  if (!row)
    return -1;
  const auto& shown = Shown();
  const auto it = std::find(shown.begin(), shown.end(), row);
  return it == shown.end() ? -1 : static_cast<int>(it - shown.begin());
}

// ---- current cell and selection

bool CSGrid::SetCurrentCell(int row, int col) {
  CSGridRow* r = GetRowPtr(row);
  if (!r || col < -1 || col >= GetColumnCount())
    return false;
  m_current = r;
  m_curCol = col;
  m_cursor = row;
  return true;
}

int CSGrid::GetSelectedItem() const { return IndexOf(GetSelectedRowPtr()); }

int CSGrid::GetSelectedRows(std::vector<CSGridRow*>& rows) const {
  rows = m_selected;
  return static_cast<int>(rows.size());
}

bool CSGrid::IsSelected(const CSGridRow* row) const {
  return std::find(m_selected.begin(), m_selected.end(), row) != m_selected.end();
}

bool CSGrid::SelectRow(int index, bool add) {
  CSGridRow* r = GetRowPtr(index);
  if (!r)
    return false;
  const std::vector<CSGridRow*> before = m_selected;
  if (!add)
    m_selected.clear();
  if (!IsSelected(r))
    m_selected.push_back(r);
  m_current = r;
  m_cursor = index;
  if (m_selected != before)
    OnRowSelectChange();
  return true;
}

void CSGrid::SelectAll() {
  const std::vector<CSGridRow*> before = m_selected;
  m_selected = Shown();
  if (m_selected != before)
    OnRowSelectChange();
}

void CSGrid::UnSelect() {
  if (m_selected.empty())
    return;
  m_selected.clear();
  OnRowSelectChange();
}

bool CSGrid::MoveTo(int index) {
  m_cursor = index;
  if (CSGridRow* r = GetRowPtr(index)) {
    m_current = r;
    return true;
  }
  return false;
}

bool CSGrid::PtToCell(int x, int y, int& row, int& col) const {
  if (y < kHeaderHeight || x < 0)
    return false;
  const int r = (y - kHeaderHeight) / GetRowPitch();
  if (r >= GetRowCount())
    return false;
  for (int c = 0; c < GetColumnCount(); ++c) {
    const CSGridCol* column = GetCol(c);
    if (x >= column->GetLeft() && x < column->GetRight()) {
      row = r;
      col = c;
      return true;
    }
  }
  return false;
}

// ---- editing

bool CSGrid::CanEdit(const CSGridCell& cell) const {
  const CSGridCol* col = GetCol(cell.GetColIndex());
  return IsWindowEnabled() && !m_readOnly && col && !col->IsReadOnly() && !cell.IsReadOnly() && !cell.GetRow()->IsReadOnly();
}

bool CSGrid::BeginEdit(int row, int col) {
  CSGridCell* cell = GetCell(row, col);
  if (!cell)
    return false;
  EndEdit(true);
  if (!CanEdit(*cell) || !OnBeforeEdit(*cell))
    return false;
  const CSGridCol* column = GetCol(col);
  std::unique_ptr<CSCellCtrl> editor(OnGetEditCtrl(*cell));
  if (!editor) {
    if (column->IsCombo())
      editor = std::make_unique<CSCellCombo>(column->IsComboEdit());
    else if (column->HasRightButton())
      editor = std::make_unique<CSCellButtonEdit>();
    else if (column->HasCheckButton())
      editor = std::make_unique<CSCellCtrl>();
    else
      editor = std::make_unique<CSCellEdit>();
  }
  editor->BeginEdit(*cell);
  m_editor = std::move(editor);
  SetCurrentCell(row, col);
  CSCellCtrl* placed = m_editor.get();
  if (!placed->Create(cell->GetRect()) && m_editor.get() == placed) {
    EndEdit(false); // an editor that cannot show itself edits nothing
    return false;
  }
  return m_editor.get() == placed;
}

bool CSGrid::HasFocus(const CWnd* wnd) const {
  for (const CWnd* w = wnd; w; w = w->GetParent())
    if (w == this)
      return true;
  return false;
}

bool CSGrid::EndEdit(bool accept) {
  if (!m_editor)
    return false;
  std::unique_ptr<CSCellCtrl> editor = std::move(m_editor);
  CSGridCell* cell = editor->GetCell();
  const bool modified = editor->IsModified() != 0;
  std::string text;
  if (modified)
    editor->GetNewText(text);
  // The editor's window goes now; the editor itself at the next editing step, since this may run
  // inside one of its own message handlers (losing the focus ends the edit).
  if (CWnd* w = editor->GetWnd(); w && w->IsWindow())
    w->DestroyWindow();
  m_retired.push_back(std::move(editor));
  PostMessage(kMsgFreeEditors); // a grid that is no window keeps them until it goes

  if (!accept || !cell || !modified || text == cell->GetText())
    return false;
  if (!OnModified(*cell, text))
    return false;
  cell->SetText(text);
  OnDataChanged();
  Invalidate();
  return true;
}

// A cell of a row already among several selected rows is edited with the selection kept (a choice
// made there may go to all of them); any other row becomes the only one selected.
void CSGrid::KeepOrSelectRow(int row) {
  if (!IsSelected(GetRowPtr(row)))
    SelectRow(row);
}

bool CSGrid::EditCell(int row, int col, const std::string& text, std::string* error) {
  std::string why;
  if (!GetCell(row, col))
    why = "no cell " + std::to_string(row) + "," + std::to_string(col);
  else if (KeepOrSelectRow(row), SetCurrentCell(row, col), !BeginEdit(row, col))
    why = "cell " + std::to_string(row) + "," + std::to_string(col) + " cannot be edited";
  else if (!m_editor->Input(text, why))
    EndEdit(false);
  else {
    EndEdit(true);
    return true;
  }
  if (error)
    *error = why;
  return false;
}

bool CSGrid::PressCellButton(int row, int col) {
  CSGridCell* cell = GetCell(row, col);
  const CSGridCol* column = GetCol(col);
  if (!cell || !column || !column->HasRightButton() || !IsWindowEnabled())
    return false;
  EndEdit(true);
  KeepOrSelectRow(row); // a button of one of several selected rows may act on all of them
  SetCurrentCell(row, col);
  std::string text = cell->GetText();
  if (!OnCellButtonDown(*cell, text) || text == cell->GetText() || !OnModified(*cell, text))
    return false;
  cell->SetText(text);
  OnDataChanged();
  Invalidate();
  return true;
}

// ---- tree

void CSGrid::FoldAll() {
  for (auto& r : m_roots)
    if (CSGridTreeRow* t = r->AsTreeRow())
      t->FoldAll();
  RowsChanged();
}

void CSGrid::UnFoldAll() {
  for (auto& r : m_roots)
    if (CSGridTreeRow* t = r->AsTreeRow())
      t->UnFoldAll();
  RowsChanged();
}

CSGridTreeRow* CSGrid::CreateTreeItem(std::string_view position, std::string_view name) {
  if (!m_tree)
    return nullptr;
  CSGridTreeRow* parent = nullptr;
  std::size_t start = 0;
  while (start < position.size()) {
    std::size_t end = position.find('\\', start);
    if (end == std::string_view::npos)
      end = position.size();
    const std::string_view step = position.substr(start, end - start);
    start = end + 1;
    if (step.empty())
      continue;
    CSGridTreeRow* found = nullptr;
    if (!parent) {
      for (auto& r : m_roots)
        if (r->GetText(0) == step && r->AsTreeRow() && (r->AsTreeRow()->IsParentRow() || !found))
          found = r->AsTreeRow();
    } else {
      for (int i = 0; i < parent->GetChildNum(); ++i)
        if (CSGridTreeRow* c = parent->GetChildRow(i); c->GetText(0) == step && (c->IsParentRow() || !found))
          found = c;
    }
    if (!found) {
      found = parent ? AppendChildRow(parent) : AppendRow()->AsTreeRow();
      found->SetText(0, step);
    }
    parent = found;
  }
  CSGridTreeRow* row = parent ? AppendChildRow(parent) : AppendRow()->AsTreeRow();
  row->SetText(0, name);
  return row;
}

int CSGrid::FindAndSel(std::string_view text, int col) {
  CSGridRow* hit = nullptr;
  std::function<bool(CSGridRow&)> find = [&](CSGridRow& r) {
    for (int c = 0; c < r.GetCellCount(); ++c)
      if ((col < 0 || c == col) && r.GetText(c) == text) {
        hit = &r;
        return true;
      }
    if (CSGridTreeRow* t = r.AsTreeRow())
      for (auto& ch : t->m_children)
        if (find(*ch))
          return true;
    return false;
  };
  for (auto& r : m_roots)
    if (find(*r))
      break;
  if (!hit)
    return -1;
  m_current = hit;
  ShowActive();
  SelectRow(IndexOf(hit));
  return IndexOf(hit);
}

int CSGrid::FindAndSelect(std::string_view text, int col) {
  std::vector<CSGridRow*> hits;
  std::function<void(CSGridRow&)> find = [&](CSGridRow& r) {
    if (!text.empty() && r.GetText(col).find(text) != std::string::npos)
      hits.push_back(&r);
    if (CSGridTreeRow* t = r.AsTreeRow())
      for (auto& ch : t->m_children)
        find(*ch);
  };
  for (auto& r : m_roots)
    find(*r);
  for (CSGridRow* r : hits)
    for (CSGridTreeRow* p = r->AsTreeRow() ? r->AsTreeRow()->GetParentRow() : nullptr; p; p = p->GetParentRow())
      p->m_fold = false;
  RowsChanged();
  const std::vector<CSGridRow*> before = m_selected;
  m_selected = hits;
  if (!hits.empty()) {
    m_current = hits.front();
    m_cursor = IndexOf(m_current);
  }
  if (m_selected != before)
    OnRowSelectChange();
  return static_cast<int>(hits.size());
}

int CSGrid::OnPressKey(UINT key, int repeat) {
  (void)repeat;
  if (key == VK_UP || key == VK_DOWN) {
    const int next = GetCurIndex() + (key == VK_UP ? -1 : 1);
    if (GetRowPtr(next))
      SelectRow(next);
  }
  return 1;
}

bool CSGrid::PressKey(UINT key, bool ctrl) {
  if (IsEditing())
    return false;
  m_ctrlDown = ctrl;
  OnPressKey(key, 1);
  m_ctrlDown = false;
  return true;
}

// ---- paste buffer

int CSGrid::CopySelected() {
  m_paste.clear();
  for (CSGridRow* r : m_selected)
    m_paste.push_back(DeepCopy(*r, nullptr));
  return static_cast<int>(m_paste.size());
}

CSGridRow* CSGrid::PasteAfter(CSGridRow* after) {
  if (!after)
    after = GetSelectedRowPtr() ? GetSelectedRowPtr() : m_current;
  CSGridRow* last = nullptr;
  for (const auto& r : m_paste) {
    CSGridTreeRow* parent = after && after->AsTreeRow() ? after->AsTreeRow()->GetParentRow() : nullptr;
    last = PlaceAfter(after, DeepCopy(*r, parent));
    OnInsertRow(*last);
    after = last;
  }
  return last;
}

void CSGrid::SetRowHeights(int textHeight, int spacing) {
  m_rowTextHeight = std::max(1, textHeight);
  m_rowSpacing = std::max(0, spacing);
  Invalidate();
}

void CSGrid::ShowActive(int show) {
  m_activeShown = show != 0;
  if (!show || !m_current || !m_current->AsTreeRow())
    return;
  for (CSGridTreeRow* p = m_current->AsTreeRow()->GetParentRow(); p; p = p->GetParentRow())
    p->m_fold = false;
  RowsChanged();
}

void CSGrid::Refresh() {
  OnBeforeRefresh();
  RowsChanged();
  Shown();
  OnRefresh();
  Invalidate();
}

LRESULT CSGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMsgFreeEditors) {
    m_retired.clear();
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CSGrid::OnPaint() {
  CPaintDC dc(this);
  m_paintDC = &dc;
  for (int r = 0; r < GetRowCount(); ++r) {
    CSGridRow* row = GetRowPtr(r);
    for (int c = 0; c < GetColumnCount() && c < row->GetCellCount(); ++c) {
      CSGridCell* cell = row->GetCell(c);
      dc.SetTextColor(GetTextColor(*cell));
      dc.SetBkColor(GetBackColor(*cell));
      if (OnRefresh(*cell) == 0)
        continue;
      OnBeforeRefresh(*cell);
      const CRect rect = cell->GetRect();
      dc.FillSolidRect(rect, dc.GetBkColor());
      dc.DrawText(cell->GetText(), rect, GetCol(c)->GetTextAlign() | DT_VCENTER | DT_SINGLELINE);
    }
  }
  m_paintDC = nullptr;
}

COLORREF CSGrid::GetTextColor(const CSGridCell& cell) const {
  if (cell.GetOwnTextColor() != kNoColor)
    return cell.GetOwnTextColor();
  const CSGridCol* col = GetCol(cell.GetColIndex());
  return col && col->GetTextColor() != kNoColor ? col->GetTextColor() : RGB(0, 0, 0);
}

COLORREF CSGrid::GetBackColor(const CSGridCell& cell) const {
  if (cell.GetOwnBackColor() != kNoColor)
    return cell.GetOwnBackColor();
  const CSGridCol* col = GetCol(cell.GetColIndex());
  return col && col->GetBackColor() != kNoColor ? col->GetBackColor() : RGB(255, 255, 255);
}

// ---- user actions

bool CSGrid::DoUserAction(const CUiAction& action, std::string& error) {
  const std::string who = "grid " + std::to_string(GetDlgCtrlID());
  if (!IsWindowEnabled() || !IsWindowVisible()) {
    error = who + " is disabled or hidden";
    return false;
  }
  const std::string& v = action.verb;
  int row = -1, col = -1;
  const bool haveRow = UiArgInt(action, 0, row);
  const bool haveCol = UiArgInt(action, 1, col);
  auto needCell = [&]() {
    if (haveRow && haveCol && GetCell(row, col))
      return true;
    error = who + ": no cell \"" + action.text + "\" (row and column from 0)";
    return false;
  };
  auto needRow = [&]() {
    if (haveRow && GetRowPtr(row))
      return true;
    error = who + ": no row \"" + action.text + "\"";
    return false;
  };
  if (v == "cell" || v == "dblclick") {
    if (!needCell())
      return false;
    EndEdit(true);
    SelectRow(row);
    SetCurrentCell(row, col);
    if (v == "dblclick")
      OnDblClick(GetCell(row, col));
    return true;
  }
  if (v == "edit") {
    if (!needCell())
      return false;
    return EditCell(row, col, UiRestText(action, 2), &error);
  }
  if (v == "cellbutton") {
    if (!needCell())
      return false;
    if (!GetCol(col)->HasRightButton()) {
      error = who + ": column " + std::to_string(col) + " has no button";
      return false;
    }
    PressCellButton(row, col);
    return true;
  }
  if (v == "select") {
    if (action.args.empty() || !needRow())
      return false;
    for (std::size_t i = 0; i < action.args.size(); ++i) {
      int r = -1;
      if (!UiArgInt(action, i, r) || !GetRowPtr(r)) {
        error = who + ": no row \"" + action.args[i] + "\"";
        return false;
      }
      SelectRow(r, i > 0);
    }
    return true;
  }
  if (v == "fold" || v == "unfold") {
    if (!needRow())
      return false;
    CSGridTreeRow* t = GetTreeRow(row);
    if (!t || !t->IsParentRow()) {
      error = who + ": row " + std::to_string(row) + " has no children";
      return false;
    }
    if (v == "fold")
      t->Fold();
    else
      t->UnFold();
    return true;
  }
  if (v == "insert") {
    CSGridRow* after = nullptr;
    if (!action.args.empty()) {
      if (!needRow())
        return false;
      after = GetRowPtr(row);
    }
    InsertRowAfter(after);
    return true;
  }
  if (v == "delete") {
    if (!action.args.empty()) {
      if (!needRow())
        return false;
      SelectRow(row);
    }
    DeleteSelectedRows();
    return true;
  }
  if (v == "head") {
    if (!haveRow || !AssertValidCol(row)) {
      error = who + ": no column \"" + action.text + "\"";
      return false;
    }
    EndEdit(true);
    OnHeadClick(row);
    return true;
  }
  if (v == "rclick") {
    if (!needCell())
      return false;
    EndEdit(true);
    KeepOrSelectRow(row);
    SetCurrentCell(row, col);
    const CRect rect = GetCell(row, col)->GetRect();
    CPoint at((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    ClientToScreen(&at);
    OnRClickRow(row, col, at);
    return true;
  }
  if (v == "move") {
    int target = -1;
    if (!needRow())
      return false;
    if (!UiArgInt(action, 1, target) || !GetRowPtr(target)) {
      error = who + ": move wants a row and a target row";
      return false;
    }
    EndEdit(true);
    if (!IsSelected(GetRowPtr(row)))
      SelectRow(row);
    MoveSelectedRows(target);
    return true;
  }
  if (v == "key") {
    std::string key;
    UiArgText(action, 0, key);
    key = AsciiLower(key);
    static const char* arrows[] = {"left", "up", "right", "down"};
    if (key == "ctrl+f" || key == "f3") {
      if (!PressKey(key == "f3" ? VK_F3 : 'F', key != "f3")) {
        error = who + ": a cell is being edited";
        return false;
      }
    } else if (key == "return")
      OnKeyReturn();
    else if (key == "delete") {
      if (!OnKeyDelete())
        DeleteSelectedRows();
    } else {
      int dir = -1;
      for (int i = 0; i < 4; ++i)
        if (key == arrows[i])
          dir = i;
      if (dir < 0) {
        error = who + ": unknown key \"" + key + "\" (return, delete, left, up, right, down, ctrl+f, f3)";
        return false;
      }
      if (!OnKeyArrow(dir) && (dir == 1 || dir == 3)) {
        const int next = GetCurIndex() + (dir == 1 ? -1 : 1);
        if (GetRowPtr(next))
          SelectRow(next);
      }
    }
    return true;
  }
  return CWnd::DoUserAction(action, error);
}

std::string CSGrid::Describe() const {
  std::string s = "grid " + std::to_string(GetDlgCtrlID()) + " (";
  for (int c = 0; c < GetColumnCount(); ++c)
    s += (c ? " | " : "") + GetCol(c)->GetName();
  s += ")";
  for (int r = 0; r < GetRowCount(); ++r) {
    CSGridRow* row = GetRowPtr(r);
    s += "\n    " + std::to_string(r) + (IsSelected(row) ? "*" : " ");
    if (CSGridTreeRow* t = row->AsTreeRow())
      s += std::string(static_cast<std::size_t>(t->GetLevel()) * 2, ' ') + (t->IsParentRow() ? (t->IsFold() ? "+ " : "- ") : "  ");
    for (int c = 0; c < row->GetCellCount(); ++c)
      s += (c ? " | " : "") + row->GetText(c);
  }
  return s;
}

// CSGrid.h - the grid control: columns, rows or tree rows of cells, selection, editing and hooks.
//
// Rows are addressed by their index among the rows shown: top-level rows in order, each followed
// by its children while it is unfolded. A tree grid (constructed with a non-zero first argument)
// makes tree rows that can carry children; a plain grid makes flat rows. The selection is a set of
// rows kept in the order they were selected; the current cell is where the user last clicked.
//
// Editing a cell: BeginEdit asks OnBeforeEdit, then takes the editor from OnGetEditCtrl or makes
// the column's kind (edit box, combo, button edit), shows the cell's text in it and places it over
// the cell (CSCellCtrl::Create); EndEdit takes the editor's text when it is modified and hands it to
// OnModified, which may refuse it, and then sets it and calls OnDataChanged. EndEdit destroys the
// editor's window at once and deletes the editor once the posted messages are delivered (or with
// the grid): an editor may end its own edit from one of its message handlers. The hooks are the
// virtual On... members; derived grids override them. A script drives the grid with the verbs of
// docs/dialog-actions.md (cell, edit, cellbutton, select, fold, unfold, insert, delete, key,
// rclick, move).
//
// A row is as high as its two parts together: the text height and the spacing (16 + 4 pixels
// unless SetRowHeights changes them). Painting (WM_PAINT) fills each cell shown with its background
// colour and writes its text in its text colour: the device context gets GetTextColor and
// GetBackColor of the cell, OnRefresh (cell) may draw the cell itself, else OnBeforeRefresh (cell)
// may change the colours (GetPaintDC).
#pragma once

#include "base/CObject.h"
#include "draftkernel/CSCellCtrl.h"
#include "draftkernel/CSGridCol.h"
#include "draftkernel/CSGridRow.h"
#include "draftkernel/CSGridTreeRow.h"
#include "ui/CWnd.h"

#include <memory>
#include <vector>

class CComboBox;
class CDC;

class CSGrid : public CWnd {
  DECLARE_DYNAMIC(CSGrid)

  void KeepOrSelectRow(int row);

public:
  static constexpr int kRowHeight = 20;    // pixels: the default text height and spacing together
  static constexpr int kHeaderHeight = 22; // pixels

  // `tree`: non-zero makes a tree grid. `capacity`: rows expected (a hint).
  explicit CSGrid(int tree = 0, long capacity = 100);
  ~CSGrid() override;

  // Places the grid in `parent` as control `id` (taking over a template placeholder of that id).
  // A non-zero `style` becomes the grid's style (its visible and disabled bits stay as the state).
  bool Create(CWnd* parent, int id, unsigned style = 0);

  // Columns.
  int AppendColumn(std::string_view name, int width);
  int InsertColumn(int index, std::string_view name, int width);
  bool DeleteColumn(int index);
  int GetColumnCount() const { return static_cast<int>(m_cols.size()); }
  CSGridCol* GetCol(int index) const;
  bool SetColWidth(int index, int width);
  // The first `count` columns do not scroll and cannot be moved.
  void SetColPosFix(int count) { m_fixedCols = count; }
  int GetColPosFix() const { return m_fixedCols; }
  void SetAutoFillRight(bool on) { m_autoFill = on; }
  bool IsAutoFillRight() const { return m_autoFill; }
  void SetTreeLine(bool on) { m_treeLine = on; }
  bool HasTreeLine() const { return m_treeLine; }
  void SetReadOnly(bool readOnly = true) { m_readOnly = readOnly; }
  bool IsReadOnly() const { return m_readOnly; }
  bool IsTreeGrid() const { return m_tree; }
  // The two parts of a row's height (pixels): text height and spacing.
  void SetRowHeights(int textHeight, int spacing);
  int GetRowTextHeight() const { return m_rowTextHeight; }
  int GetRowSpacing() const { return m_rowSpacing; }
  int GetRowHeight() const { return m_rowTextHeight + m_rowSpacing; }
  // Width of the lines between rows (pixels, 0 unless set: rows lie edge to edge and the lines are
  // drawn on their edges). A row starts one row pitch, row height plus line width, below the last.
  void SetGridLineWidth(int width) { m_gridLineWidth = width < 0 ? 0 : width; }
  int GetGridLineWidth() const { return m_gridLineWidth; }
  int GetRowPitch() const { return GetRowHeight() + m_gridLineWidth; }
  // Texts that derived grids draw themselves are left-aligned instead of centred.
  void SetLeftAlign(bool on) { m_leftAlign = on; }
  bool IsLeftAlign() const { return m_leftAlign; }
  // A window the grid keeps beside its cells (a corner or header window, not owned); null when
  // none. Cell rectangles handed to tool tips are moved right and down by its size.
  void SetAuxWnd(CWnd* wnd) { m_auxWnd = wnd; }
  CWnd* GetAuxWnd() const { return m_auxWnd; }

  // Rows. Each insertion calls OnInsertRow with the new row.
  CSGridRow* AppendRow();
  // A child at the end of `parent`'s children (tree grids only; null otherwise).
  CSGridTreeRow* AppendChildRow(CSGridRow* parent);
  // A row after `after` (same parent); null `after`: after the first selected row, else the
  // current row, else at the end. The new row becomes current and selected.
  CSGridRow* InsertRowAfter(CSGridRow* after = nullptr);
  // A copy of `row` (texts, colours, states and its subtree; not the row data) after it.
  CSGridRow* InsertCopyAfter(CSGridRow* row = nullptr);
  // Deletes the row and its subtree when OnDeleteRow agrees.
  bool DeleteRow(CSGridRow* row);
  // OnBeginDeleteRow, then each selected row OnDeleteRow agrees to, then OnEndDeleteRow; returns
  // how many rows were deleted.
  int DeleteSelectedRows();
  void DeleteAll();
  // What the user's commands do. DoDelete: deletes the selected rows but those that may not be
  // deleted (IsDelUnable). DoAppendRow: a new last top-level row, selected. AppendTree: a new last
  // top-level category ("新类别") with one new child row. DoInsertTreeAfter: such a category after
  // the selected row, at its level. DoCopySubtree: a copy of the selected row with its subtree,
  // after it. Each new row goes through OnInsertRow; a new category (made with its child) goes
  // through it once, as the category.
  int DoDelete();
  CSGridRow* DoAppendRow();
  CSGridTreeRow* AppendTree();
  CSGridTreeRow* DoInsertTreeAfter();
  CSGridRow* DoCopySubtree();
  // Moves the selected rows, each with its subtree, after `target` (at its level), keeping their
  // order: OnBeginMoveRow (first selected row), OnMoveRow (target; 0 vetoes), the move, then
  // OnEndMoveRow whenever OnBeginMoveRow agreed. False when nothing moved.
  bool MoveSelectedRows(int target);

  int GetRowCount() const;
  CSGridRow* GetRowPtr(int index) const;
  CSGridRow* GetRow(int index) const { return GetRowPtr(index); }
  CSGridTreeRow* GetTreeRow(int index) const;
  int GetRootCount() const { return static_cast<int>(m_roots.size()); }
  CSGridRow* GetRootRow(int index) const;
  CSGridCell* GetCell(int row, int col) const;
  std::string GetCellText(int row, int col) const;
  bool SetCellText(int row, int col, std::string_view text);
  // Index of a row among the rows shown; -1 when folded away or not in this grid.
  int IndexOf(const CSGridRow* row) const;
  // Whether `row` is a row shown and `col` a column.
  bool AssertValidRow(int row) const { return row >= 0 && row < GetRowCount(); }
  bool AssertValidCol(int col) const { return col >= 0 && col < GetColumnCount(); }

  // The current cell and the selection.
  CSGridRow* GetCurrentRow() const { return m_current; }
  int GetCurIndex() const { return IndexOf(m_current); }
  int GetCurCol() const { return m_curCol; }
  bool SetCurrentCell(int row, int col);
  int GetSelectedItem() const;
  bool SetSelectedItem(int index) { return SelectRow(index, false); }
  CSGridRow* GetSelectedRowPtr() const { return m_selected.empty() ? nullptr : m_selected.front(); }
  // The selected rows in selection order; returns their count.
  int GetSelectedRows(std::vector<CSGridRow*>& rows) const;
  int GetSelCount() const { return static_cast<int>(m_selected.size()); }
  bool IsSelected(const CSGridRow* row) const;
  // Selects row `index` (alone, or added to the selection); calls OnRowSelectChange on a change.
  bool SelectRow(int index, bool add = false);
  void SelectAll();
  void UnSelect();

  // A cursor over the rows shown (it moves the current row).
  void MoveFirst() { MoveTo(0); }
  void MoveNext() { MoveTo(m_cursor + 1); }
  bool MoveTo(int index);
  bool IsEOF() const { return m_cursor < 0 || m_cursor >= GetRowCount(); }
  int GetCursor() const { return m_cursor; }
  // The cell at a point of the grid (pixels); false on the header or outside the cells.
  bool PtToCell(int x, int y, int& row, int& col) const;

  // Editing.
  bool BeginEdit(int row, int col);
  bool IsEditing() const { return m_editor != nullptr; }
  CSCellCtrl* GetEditCtrl() const { return m_editor.get(); }
  // Ends editing; with `accept`, the text goes through OnModified. True when the cell took it.
  bool EndEdit(bool accept = true);
  // What the user does to a cell: choose it (a row among several selected keeps the selection),
  // start editing, give the input, end editing.
  bool EditCell(int row, int col, const std::string& text, std::string* error = nullptr);
  // Presses the cell's button (columns with a right button); true when the cell changed.
  bool PressCellButton(int row, int col);

  // Tree operations.
  void FoldAll();
  void UnFoldAll();
  // Finds or makes the categories of `position` ("a\b"), then appends a row named `name` in
  // column 0 under them and returns it. Tree grids only.
  CSGridTreeRow* CreateTreeItem(std::string_view position, std::string_view name);
  // Selects the first row (in tree order, unfolding to it) with a cell equal to `text` (any
  // column, or `col`); returns its index, -1 when none.
  int FindAndSel(std::string_view text, int col = -1);
  // Selects every row (in tree order, unfolding to each) whose text in column `col` contains
  // `text`; returns how many. An empty text selects none.
  int FindAndSelect(std::string_view text, int col = 0);

  // The paste buffer: copies of rows taken by CopySelected.
  int CopySelected();
  const std::vector<std::unique_ptr<CSGridRow>>& GetRowPaste() const { return m_paste; }
  CSGridRow* PasteAfter(CSGridRow* after = nullptr);

  bool HasFocus() const { return HasFocus(GetFocus()); }
  // Whether `wnd` is part of the grid: the grid or a window inside it (its cell editor).
  bool HasFocus(const CWnd* wnd) const;
  // Switches the display of the active cell on (nonzero: the way to the current row is also
  // unfolded so that it is shown) or off.
  void ShowActive(int show = 1);
  bool IsActiveShown() const { return m_activeShown; }
  // OnBeforeRefresh, then the rows shown are laid out again, then OnRefresh.
  void Refresh();
  void RowsChanged() { m_dirty = true; }

  // Colours a cell is drawn with (and exports use): the cell's, else the column's, else black on
  // white. Derived grids colour by content here.
  virtual COLORREF GetTextColor(const CSGridCell& cell) const;
  virtual COLORREF GetBackColor(const CSGridCell& cell) const;

  // The grid's option word: bits a deriving grid sets at construction for the library's drawing
  // and mouse handling. This headless grid keeps them for whoever asks; none changes its behaviour.
  unsigned GetGridOption() const { return m_gridOption; }
  void SetGridOption(unsigned option) { m_gridOption = option; }
  // Style flags of the library's grid (2048 set at construction), set or cleared; kept likewise.
  void SetStyleFlag(unsigned flag, int on) { m_styleFlags = on ? (m_styleFlags | flag) : (m_styleFlags & ~flag); }
  bool HasStyleFlag(unsigned flag) const { return (m_styleFlags & flag) == flag; }
  // 1: the grid shows no column head; 0: it shows one (the default).
  void SetHeaderCtrl(int noHeader) { m_noHeader = noHeader != 0; }
  bool HasHeaderCtrl() const { return !m_noHeader; }

  // Hooks.
  virtual bool OnModified(CSGridCell& cell, const std::string& newText) { (void)cell, (void)newText; return true; }
  // The hook EndEdit calls: it may rewrite the text the cell takes. The base asks the one above.
  virtual bool OnModified(CSGridCell& cell, std::string& newText) {
    return OnModified(cell, static_cast<const std::string&>(newText));
  }
  virtual bool OnBeforeEdit(CSGridCell& cell) { (void)cell; return true; }
  virtual CSCellCtrl* OnGetEditCtrl(CSGridCell& cell) { (void)cell; return nullptr; }
  virtual void OnCellComboString(CSGridCell& cell, CComboBox& combo) { (void)cell, (void)combo; }
  virtual void OnCellComboSelChange(CSGridCell& cell, CComboBox& combo) { (void)cell, (void)combo; }
  virtual bool OnCellButtonDown(CSGridCell& cell, std::string& text) { (void)cell, (void)text; return false; }
  // The tool tip of the cell at (row, col); false: none.
  virtual bool OnCellTip(int row, int col, std::string& tip) const { (void)row, (void)col, (void)tip; return false; }
  virtual bool OnCellButtonTip(CSGridCell& cell, std::string& tip) { (void)cell, (void)tip; return false; }
  virtual bool OnRowTip(CSGridRow& row, std::string& tip) { (void)row, (void)tip; return false; }
  virtual void OnRowSelectChange() {}
  virtual void OnBeforeRefresh() {}
  // One cell is about to be painted with GetPaintDC(), which holds its colours already.
  virtual void OnBeforeRefresh(CSGridCell& cell) { (void)cell; }
  // The device context of the paint in progress; null outside painting.
  CDC* GetPaintDC() const { return m_paintDC; }
  virtual void OnRefresh() {}
  // One cell is to be painted, its colours set in GetPaintDC(): 1 lets the grid fill and write it as
  // usual (OnBeforeRefresh first); 0 means the hook drew it, or it is not drawn by itself.
  virtual int OnRefresh(CSGridCell& cell) { (void)cell; return 1; }
  virtual void OnDataChanged() {}
  virtual void OnDblClick(CSGridCell* cell) { (void)cell; }
  virtual void OnInsertRow(CSGridRow& row) { (void)row; }
  virtual bool OnBeginDeleteRow() { return true; }
  virtual bool OnDeleteRow(CSGridRow& row) { (void)row; return true; }
  virtual void OnEndDeleteRow() {}
  // Keys: true when the hook handled the key.
  virtual bool OnKeyReturn() { return false; }
  virtual bool OnKeyArrow(int direction) { (void)direction; return false; } // 0 left, 1 up, 2 right, 3 down
  virtual bool OnKeyDelete() { return false; }
  virtual void OnHeadClick(int col) { (void)col; }
  // Whether a column or a row may be dragged to another place (this grid offers no dragging).
  virtual bool OnBeginMoveCol(int col) { (void)col; return true; }
  virtual bool OnBeginMoveRow(int row) { (void)row; return true; }
  // Whether the selected rows may go after row `target`: not onto or into one of themselves.
  virtual int OnMovingRow(int target);
  // The move's veto: the base asks OnMovingRow.
  virtual int OnMoveRow(int target) { return OnMovingRow(target); }
  virtual void OnEndMoveRow() {}
  // The right button on a cell (`at` in screen coordinates); the row is selected first.
  virtual void OnRClickRow(int row, int col, CPoint at) { (void)row, (void)col, (void)at; }
  // A grid hot key pressed while no cell is edited (IsCtrlDown tells the Ctrl state at that
  // moment): the base moves the selection on Up and Down; returns 1 when handled.
  virtual int OnPressKey(UINT key, int repeat);
  // Hands a key to OnPressKey as the key-down translation does, with the Ctrl state given; false
  // while a cell is edited (the key is the editor's).
  bool PressKey(UINT key, bool ctrl);
  bool IsCtrlDown() const { return m_ctrlDown; }

  bool DoUserAction(const CUiAction& action, std::string& error) override;
  std::string Describe() const override;

  // The private message the grid posts itself to delete the editors whose edit ended.
  static constexpr UINT kMsgFreeEditors = WM_USER + 0x3FF0;

protected:
  void OnPaint() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  std::unique_ptr<CSGridRow> MakeRow(CSGridTreeRow* parent) const;
  const std::vector<CSGridRow*>& Shown() const;
  // The list that owns `row` and its place in it.
  bool Locate(const CSGridRow* row, std::vector<std::unique_ptr<CSGridRow>>** roots,
              std::vector<std::unique_ptr<CSGridTreeRow>>** children, std::size_t& at);
  void Forget(CSGridRow* row);
  std::unique_ptr<CSGridRow> DeepCopy(const CSGridRow& row, CSGridTreeRow* parent) const;
  CSGridRow* PlaceAfter(CSGridRow* after, std::unique_ptr<CSGridRow> row);
  bool CanEdit(const CSGridCell& cell) const;

  bool m_tree;
  bool m_readOnly = false;
  bool m_autoFill = false;
  bool m_treeLine = false;
  int m_fixedCols = 0;
  std::vector<std::unique_ptr<CSGridCol>> m_cols;
  std::vector<std::unique_ptr<CSGridRow>> m_roots;
  std::vector<std::unique_ptr<CSGridRow>> m_paste;
  mutable std::vector<CSGridRow*> m_shown;
  mutable bool m_dirty = true;
  std::vector<CSGridRow*> m_selected;
  CSGridRow* m_current = nullptr;
  int m_curCol = -1;
  int m_cursor = -1;
  int m_rowTextHeight = 16;
  int m_rowSpacing = 4;
  int m_gridLineWidth = 0;
  unsigned m_gridOption = 0;
  unsigned m_styleFlags = 2048;
  bool m_noHeader = false;
  bool m_ctrlDown = false;
  bool m_leftAlign = false;
  bool m_activeShown = true;
  CWnd* m_auxWnd = nullptr;
  CDC* m_paintDC = nullptr;
  std::unique_ptr<CSCellCtrl> m_editor;
  // Editors whose edit ended, deleted once the messages of the moment are handled (see EndEdit).
  std::vector<std::unique_ptr<CSCellCtrl>> m_retired;
};

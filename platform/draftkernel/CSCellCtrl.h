// CSCellCtrl.h - the editor a grid places over a cell while it is edited.
//
// The grid asks its OnGetEditCtrl hook for one when editing starts (or makes the column's kind),
// shows the cell's text in it (BeginEdit) and places its window over the cell (Create, with the
// cell's rectangle). While the cell is edited the grid owns the editor. When editing ends the grid
// takes IsModified and GetNewText, destroys the editor's window and deletes the editor later, at
// its next editing step or with the grid, so that an editor whose own message handler ends the
// edit (losing the focus) is never deleted under that handler. The four end tests tell whether an
// arrow key in that direction leaves the editor for the neighbouring cell.
#pragma once

#include "ui/UiDefs.h"

#include <string>

class CSGridCell;
class CWnd;

class CSCellCtrl {
public:
  CSCellCtrl() = default;
  // An editor made for `cell` (the grid's hook makes it so); BeginEdit may still name the cell.
  explicit CSCellCtrl(CSGridCell* cell) : m_cell(cell) {}
  virtual ~CSCellCtrl() = default;
  CSCellCtrl(const CSCellCtrl&) = delete;
  CSCellCtrl& operator=(const CSCellCtrl&) = delete;

  // The control window of the editor, null when it has none.
  virtual CWnd* GetWnd() { return nullptr; }
  // Places the editor's window over the cell: a visible child of the cell's grid at `rect` (the
  // cell's rectangle). True when the editor has no window or it was made.
  virtual bool Create(const CRect& rect);
  // Whether the editor holds a change (typed text, a new choice).
  virtual int IsModified() const { return m_modified; }
  virtual void SetModified(int modified) { m_modified = modified; }
  // The text editing ends with, and setting the text the editor shows.
  virtual void GetNewText(std::string& text) const { text = m_text; }
  virtual void SetNewText(const std::string& text) { m_text = text; }
  // Whether an arrow key to the left, right, up or down leaves the editor (nonzero) or stays inside
  // it. The base editor holds no caret: every arrow leaves.
  virtual int IsLeftEnd() { return 1; }
  virtual int IsRightEnd() { return 1; }
  virtual int IsUpEnd() { return 1; }
  virtual int IsDownEnd() { return 1; }
  // Whether `focus` (the window taking the keyboard focus) belongs to the editor: its window or a
  // window inside it.
  bool IsMyFocus(const CWnd* focus);

  // Editing of `cell` starts: the editor shows the cell's text, unmodified.
  virtual void BeginEdit(CSGridCell& cell);
  // The user's input (typed text, or an item chosen); false with the reason refuses it. Taken
  // input marks the editor modified.
  virtual bool Input(const std::string& text, std::string& error);

  std::string GetEditText() const {
    std::string text;
    GetNewText(text);
    return text;
  }
  void SetEditText(const std::string& text) { SetNewText(text); }
  CSGridCell* GetCell() const { return m_cell; }

protected:
  CSGridCell* m_cell = nullptr;
  std::string m_text;
  int m_modified = 0;
};

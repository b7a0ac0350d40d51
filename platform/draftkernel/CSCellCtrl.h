// CSCellCtrl.h - the editor a grid places over a cell while it is edited.
//
// The grid asks its OnGetEditCtrl hook for one when editing starts (or makes the column's kind),
// owns it while the cell is edited and deletes it when editing ends. The editor shows the cell's
// text, takes the user's input and hands back the text editing ends with.
#pragma once

#include <string>

class CSGridCell;
class CWnd;

class CSCellCtrl {
public:
  virtual ~CSCellCtrl() = default;

  // Editing of `cell` starts: the editor shows the cell's text.
  virtual void BeginEdit(CSGridCell& cell);
  // The user's input (typed text, or an item chosen); false with the reason refuses it.
  virtual bool Input(const std::string& text, std::string& error);
  // The text editing ends with.
  virtual std::string GetEditText() const { return m_text; }
  virtual void SetEditText(const std::string& text) { m_text = text; }
  // The control window of the editor, null when it has none.
  virtual CWnd* GetWindow() { return nullptr; }

  CSGridCell* GetCell() const { return m_cell; }

protected:
  CSGridCell* m_cell = nullptr;
  std::string m_text;
};

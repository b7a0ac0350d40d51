// XXCellEditEx.h - the in-place cell editor that the suite's grids open on a cell: an edit box with
// a button that filters typed characters as a number of a given precision (edit type 1) or takes
// free text (any other type), optionally read-only.
//
// A grid makes one in its OnGetEditCtrl hook and owns it from then on; deleting it through the cell
// control, the edit box or the numeric logic deletes the whole editor. Other modules construct it
// directly, so the class is exported whole.
#pragma once

#include "foundation/CNumLogic.h"

#include "draftkernel/CSCellButtonEdit.h"

class CSGridCell;

class XXCellEditEx : public CSCellButtonEdit, public CNumLogic {
public:
  enum EditType { kText = 0, kNumber = 1 };

  // `precision`: the number of decimals of a number; `readOnly` non-zero: no typing.
  XXCellEditEx(CSGridCell& cell, int editType, int precision, int readOnly);
  ~XXCellEditEx() override;

  int GetEditType() const { return m_editType; }
  int IsReadOnly() const { return m_readOnly; }
  // Places the edit box over the cell as usual, then applies the read-only flag (the creation step).
  bool Create(const CRect& rect) override;
  // A typed character: through the numeric filter for type 1, else as the edit box takes it.
  void OnChar(unsigned nChar, unsigned nRepCnt, unsigned nFlags);
  // Script input: typed keystroke by keystroke, so that the filter sees each one.
  bool Input(const std::string& text, std::string& error) override;

protected:
  int OnCreate();
  void OnBaseChar(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
  void GetWindowText(std::string& text) const override;
  void SetWindowText(const std::string& text) override;
  void SetSel(long first, long last) override;
  void PeekMessage() override;

private:
  int m_editType;
  int m_readOnly;
};

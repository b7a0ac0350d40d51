// XXCellEdit.h - the in-cell number editor of the library grids: an edit box over a grid cell that
// takes, with edit type 1, only a number of the given precision (CNumLogic's filter); any other
// type takes every character. The grid makes it in OnGetEditCtrl and owns it.
#pragma once

#include "foundation/CNumLogic.h"

#include "draftkernel/CSCellEdit.h"

class CSGridCell;

class XXCellEdit : public CSCellEdit, public CNumLogic {
public:
  XXCellEdit(CSGridCell& cell, int editType, int precision);
  ~XXCellEdit() override;

  int GetEditType() const { return m_editType; }
  // A typed character: through the numeric filter for type 1, else as the edit box takes it.
  void OnChar(unsigned nChar, unsigned nRepCnt, unsigned nFlags);
  // Script input: typed keystroke by keystroke, so that the filter sees each one.
  bool Input(const std::string& text, std::string& error) override;

protected:
  void OnBaseChar(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
  void GetWindowText(std::string& text) const override;
  void SetWindowText(const std::string& text) override;
  void SetSel(long first, long last) override;
  void PeekMessage() override;

private:
  int m_editType;
};

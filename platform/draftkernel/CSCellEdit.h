// CSCellEdit.h - a cell editor with an edit box.
//
// Arrow keys leave it only at the ends of its text: left with the caret at the start, right with it
// at the end; up and down always leave.
#pragma once

#include "draftkernel/CSCellCtrl.h"
#include "ui/CEdit.h"

class CSCellEdit : public CSCellCtrl {
public:
  using CSCellCtrl::CSCellCtrl;

  void GetNewText(std::string& text) const override { text = m_edit.GetText(); }
  void SetNewText(const std::string& text) override { m_edit.SetWindowText(text); }
  CWnd* GetWnd() override { return &m_edit; }
  CEdit& GetEdit() { return m_edit; }
  int IsLeftEnd() override;
  int IsRightEnd() override;

protected:
  CEdit m_edit;
};

// CSCellEdit.h - a cell editor with an edit box.
#pragma once

#include "draftkernel/CSCellCtrl.h"
#include "ui/CEdit.h"

class CSCellEdit : public CSCellCtrl {
public:
  std::string GetEditText() const override { return m_edit.GetText(); }
  void SetEditText(const std::string& text) override { m_edit.SetWindowText(text); }
  CWnd* GetWindow() override { return &m_edit; }
  CEdit& GetEdit() { return m_edit; }

protected:
  CEdit m_edit;
};

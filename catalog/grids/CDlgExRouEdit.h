// CDlgExRouEdit.h - the solar absorptance of a construction's outer surface: whether the project
// default applies, the value and its description, with the picker of typical values. It opens
// beside the grid cell it edits (m_cellRect, screen coordinates).
#pragma once

#include "ui/CDialog.h"

#include <string>

class TMatStruct;

class CDlgExRouEdit : public CDialog {
public:
  enum { IDD = 12020, IDC_DEFAULT = 12020, IDC_VALUE = 12021, IDC_DESC = 12029, IDC_PICK = 12030 };
  explicit CDlgExRouEdit(CWnd* parent = nullptr);

  // From and to the construction's extra data (nothing without extra data).
  void LoadFromStruct(const TMatStruct& st);
  void StoreToStruct(TMatStruct& st) const;

  int m_bUseDefault = 1;
  std::string m_sDesc;
  double m_dRou = 0.0;
  CRect m_cellRect;

  // Where the dialog goes for a cell rectangle `cell` and a window rectangle `wnd` (both on a
  // screen of `screenW` x `screenH`): beside the cell, below its top, kept on the screen's side
  // away from the cell's centre.
  static CRect PlaceBeside(const CRect& cell, CRect wnd, int screenW, int screenH);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool PreTranslateMessage(MSG* msg) override;

private:
  void EnableByDefault();
  void OnPick();
};

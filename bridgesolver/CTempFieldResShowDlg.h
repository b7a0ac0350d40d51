// CTempFieldResShowDlg.h - one result window's dialog: the field view over its whole client area.
#pragma once

#include "CTempFieldPreviewCtrl.h"

#include "ui/CDialog.h"

class CTempFieldResShowDlg : public CDialog {
public:
  enum { IDD = 3012 };
  static constexpr int IDC_PREVIEW = 3161;

  explicit CTempFieldResShowDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
  ~CTempFieldResShowDlg() override;

  // Creates the dialog modeless as a child of `parent`, under the module's resources.
  bool Create(UINT templateId, CWnd* parent);
  bool OnInitDialog() override;
  // Escape does not close the dialog.
  bool PreTranslateMessage(MSG* msg) override;

  // Puts `result` in the view, which takes over its blocks, with the colour scale of g_dMax and
  // g_dMin: both views frame the grid from its first to its last node, view 1 and then view 0 are
  // fitted, and the view is redrawn.
  void ShowResult(TempFieldResult& result);
  // Both views frame the grid of the view's record again (fitted view 1, then view 0).
  void FrameGrid();

  CTempFieldPreviewCtrl m_ctrl;

protected:
  void OnSize(UINT type, int cx, int cy) override;
};

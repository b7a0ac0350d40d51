// CWinKSCMainDlg.h - the window reference dialog: a window construction's K, shading coefficient,
// glazing ratio, glass layers and visible transmittance taken from the typical-window page or the
// co-extruded window page. It edits one composition (not owned) and opens beside the grid cell it
// was called from.
#pragma once

#include "project/CWinKSC1Dlg.h"
#include "project/CWinKSC2Dlg.h"

#include "ui/CAdUiTab.h"
#include "ui/CAdUiTabMainDialog.h"

class CWinKSCMainDlg : public CAdUiTabMainDialog {
public:
  static constexpr UINT IDD = 1058;
  static constexpr int IDC_TAB = 1200, IDC_HELP_BTN = 1201, IDC_CALC = 1202;

  // Both pages read `trans` here; the caller may then preset the averages and ratios of the pages.
  CWinKSCMainDlg(CWnd* parent, CWinStructTrans* trans);

  // Where the dialog goes for the anchor `cell` and the window rectangle `wnd` on a screen of
  // `screenW` x `screenH`: 16 pixels right of the anchor's left edge (its right edge 16 pixels right
  // of the anchor's right edge when the anchor lies in the right half), its top 48 pixels below the
  // anchor's top (its bottom 16 pixels below the anchor's bottom in the lower half).
  static CRect PlaceBeside(const CRect& cell, const CRect& wnd, int screenW, int screenH);

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // "计 算": the active page recomputes.
  void OnCalc();
  // "帮 助": the reference text of window K.
  void OnHelpButton();

  CRect m_anchor; // the grid cell, screen coordinates
  CAdUiTab m_tab;
  CWinKSC1Dlg m_page1;
  CWinKSC2Dlg m_page2;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  CWinStructTrans* m_pTrans;
};

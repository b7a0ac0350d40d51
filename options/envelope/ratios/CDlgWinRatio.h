// CDlgWinRatio.h - the page "平均窗墙比" of the window-to-wall ratio dialog: window area, wall area
// (openings included) and their ratio for the four facades, all facades together and the roof.
//
// Areas come from the building model in m²; the wall area is taken with the bay-window slab mode
// the applied standard asks for.
#pragma once

#include "ui/CListCtrl.h"
#include "ui/CModelessDialog.h"

#include <string>

class SEBuilding;

class CDlgWinRatio : public CModelessDialog {
public:
  static constexpr UINT IDD = 6094;
  static constexpr int IDC_LIST = 1001;
  static constexpr int IDC_NOTE = 1002;
  static constexpr int IDC_STD = 1003;
  // The six rows: label and orientation (Vesk::OrientType; -1 all facades, 4 the roof).
  static constexpr int kRowCount = 6;

  // `building` is read only and not owned.
  explicit CDlgWinRatio(SEBuilding* building, CWnd* parent = nullptr);

  bool OnInitDialog() override;
  // Refills the list from the building.
  void RefreshData();
  // Places the list and the two lines in the page's client area.
  void Layout();

  static const char* RowLabel(int row);
  static int RowOrient(int row);
  // The three figures of an orientation: window area, wall area (m²) and their ratio (0 when the
  // wall area is not above 1e-6 m²).
  static void Figures(const SEBuilding& building, int orient, double& window, double& wall, double& ratio);

  CListCtrl& List() { return m_list; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnSize(UINT type, int cx, int cy) override;

private:
  SEBuilding* m_pBuilding;
  CListCtrl m_list;
};

void EnsureWinRatioPageTemplate();

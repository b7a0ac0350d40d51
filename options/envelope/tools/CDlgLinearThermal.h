// CDlgLinearThermal.h - "线性热桥设置": the project's linear thermal bridges, one per position
// (wall to roof, wall corner ...), each a form of the applied standard's bridge library, with Ψ read
// at the insulation thickness D (thickness mode) or by the insulation type with the main-section K
// (insulation-type mode, the standard's "线性热桥计算方法" 1). A form left empty is a custom bridge
// whose Ψ the user types.
//
// The dialog works on a copy: the opener takes the set back on OK. Ψ in W/(m·K), D in mm.
#pragma once

#include "tools/CImageCtrl.h"

#include "library/CLinearThermalLib.h"
#include "library/CLinearThermalSet.h"

#include "draftkernel/CSGrid.h"

#include "ui/CComboBox.h"
#include "ui/CDialog.h"

#include <string>
#include <vector>

class CDlgLinearThermal;
class CVesStdSetting;

// Position, form (chosen through its cell button, never typed) and, in the thickness mode, Ψ.
class CGridLinearTh : public CSGrid {
public:
  explicit CGridLinearTh(CDlgLinearThermal& dlg) : CSGrid(0, 100), m_dlg(dlg) {}

protected:
  bool OnKeyReturn() override;
  bool OnKeyArrow(int direction) override;
  CSCellCtrl* OnGetEditCtrl(CSGridCell& cell) override;
  bool OnCellButtonDown(CSGridCell& cell, std::string& text) override;
  bool OnModified(CSGridCell& cell, std::string& newText) override;
  bool OnCellButtonTip(CSGridCell& cell, std::string& tip) override;
  void OnRowSelectChange() override;
  bool OnBeforeEdit(CSGridCell& cell) override;
  // A read-only Ψ is drawn on the button face.
  COLORREF GetBackColor(const CSGridCell& cell) const override;

private:
  // Whether moving to `row` in column `col` is allowed.
  bool MayEnter(int row, int col) const;

  CDlgLinearThermal& m_dlg;
  std::string m_sKept;
};

class CDlgLinearThermal : public CDialog {
public:
  static constexpr UINT IDD = 10022;
  static constexpr int IDC_HEAT_TYPE = 10139, IDC_THICK = 10043, IDC_PICTURE = 10122, IDC_GRID = 10159;
  static constexpr int kPositions = 13;
  static constexpr int kColPosition = 0, kColForm = 1, kColPsi = 2;

  explicit CDlgLinearThermal(CWnd* parent = nullptr);
  int DoModal() override;

  // Set by the opener before DoModal.
  const CVesStdSetting* m_pStd = nullptr;
  // The project's calculation method: 5 names the positions by the node table.
  int m_iCalMethod = 2;
  // The set edited; the opener copies it in before and out after OK.
  CLinearThermalSet m_set;

  bool IsThicknessMode() const;
  CGridLinearTh& Grid() { return m_grid; }
  CImageCtrl& Picture() { return m_picture; }
  const std::vector<std::string>& Forms(int position) const { return m_forms[static_cast<size_t>(position)]; }
  const std::string& PicturePath() const { return m_sPicPath; }
  // The bridge of a grid row (the set's record of its position and insulation type); null when none.
  CLinearThermal* RowBridge(int row) const;
  // True when the position offers no form, or only a custom one.
  bool HasNoForms(int position) const { return Forms(position).empty(); }
  bool OnlyCustom(int position) const;

  // The form choice of a row: the picture dialog, then the choice applied.
  void SelectForm(int row);
  // A form written into the row's cell (empty: custom), applied to the set.
  void SetRowForm(int row, const std::string& form);
  // The row's form applied to the set, the set rebuilt and the grid texts refreshed.
  void ApplyForm();
  // The set rebuilt from the standard and kept as its insulation type's set.
  void StoreWorkingSet();
  void UpdatePicture();
  // Ψ typed for a custom bridge.
  void SetRowPsi(int row, double psi);

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void RebuildFormLists();
  void FillBridgeRows(bool rebuild);
  void OnHeatTypeChange();
  void OnThickChange();
  std::string PositionName(int type) const;

  CComboBox m_cbHeatType;
  int m_iHeatTypeIndex = 0;
  CLinearThermalLib m_lib;
  std::string m_sPicPath;
  CImageCtrl m_picture;
  CGridLinearTh m_grid;
  CLinearThermalSet m_typeSets[3];
  std::string m_sThick;
  std::vector<std::string> m_forms[kPositions];
  std::vector<std::string> m_pictures[kPositions];
  bool m_bFilling = false;
};

// Shows the dialog for `set` under the module's resources with `standard`; OK copies the edited set
// back, Cancel leaves it.
void ShowDlgLinearThermal(CWnd* parent, CVesStdSetting& standard, CLinearThermalSet& set);

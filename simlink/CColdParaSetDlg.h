// CColdParaSetDlg.h - the cooling plant of the design building (dialog "冷源机房", command LYJF):
// chillers, cooling-water and chilled-water pumps and the part-load table, edited in four grids and
// written to the current working set's energy-consumption options on OK only.
#pragma once

#include "draftkernel/CSGrid.h"
#include "ui/CDialog.h"

class CDornChillUnit;
class CDornColdLoadPara;
class CDornColdPump;

// Messages of the grids to the dialog: recompute the part-load capacities, then refresh; refresh.
constexpr UINT WM_COLD_RECALC = 0x464;
constexpr UINT WM_COLD_REFRESH = 0x465;

// Shows a refusal of a grid in a message box without caption; false, for OnModified to return.
bool RefuseCell(const char* message);

// The chillers, then one empty row for a new one.
class CChillUnitGrid : public CSGrid {
public:
  void InitColumns();
  void AddUnit(const CDornChillUnit& unit);
  void AddEmptyRow();
  // Every non-empty type is an air-cooled one (an empty grid counts as air-cooled).
  bool AllAirCooled() const;
  // The sum of capacity × number over the rows but the last.
  double TotalCapacity() const;

  void OnCellComboString(CSGridCell& cell, CComboBox& combo) override;
  void OnCellComboSelChange(CSGridCell& cell, CComboBox& combo) override;
  using CSGrid::OnModified;
  bool OnModified(CSGridCell& cell, std::string& newText) override;
  void OnRClickRow(int row, int col, CPoint at) override;
  bool OnKeyDelete() override;

private:
  void SetRow(int row, const CDornChillUnit& unit);
  void DeleteCurrent();
};

// Pumps of one kind, then one empty row; a new row takes the grid's head and shaft power.
class CPumpGrid : public CSGrid {
public:
  CPumpGrid(double head, double shaftPower) : m_dHead(head), m_dShaftPower(shaftPower) {}
  void InitColumns();
  void AddPump(const CDornColdPump& pump);
  void AddEmptyRow();

  void OnCellComboString(CSGridCell& cell, CComboBox& combo) override;
  using CSGrid::OnModified;
  bool OnModified(CSGridCell& cell, std::string& newText) override;
  void OnRClickRow(int row, int col, CPoint at) override;
  bool OnKeyDelete() override;

private:
  void SetRow(int row, const CDornColdPump& pump);
  double m_dHead;
  double m_dShaftPower;
};

// The part-load rows (no extra row); the load rate and the capacity are not edited.
class CLoadParaGrid : public CSGrid {
public:
  static constexpr COLORREF kReadOnlyBack = RGB(235, 235, 225);
  void InitColumns();
  void AddRow(const CDornColdLoadPara& row);
  // With exactly four rows, the capacities at 25, 50, 75 and 100 % of `total`.
  void SetCapacities(double total);

  bool OnBeforeEdit(CSGridCell& cell) override;
  void OnBeforeRefresh(CSGridCell& cell) override;
  using CSGrid::OnModified;
  bool OnModified(CSGridCell& cell, std::string& newText) override;
};

class CColdParaSetDlg : public CDialog {
public:
  static constexpr UINT IDD = 217;
  enum {
    IDC_NO_CENT_COOL = 1001, IDC_EHR_LABEL = 1002, IDC_EHR = 1003, IDC_COOL_PUMP_GROUP = 1005,
    IDC_COOL_PUMP = 1006, IDC_CHILL_GRID = 1010, IDC_COOL_PUMP_GRID = 1011, IDC_FREEZE_PUMP_GRID = 1012,
    IDC_LOAD_GRID = 1013,
  };

  explicit CColdParaSetDlg(CWnd* parent = nullptr);
  int DoModal() override;

  CChillUnitGrid m_chillGrid;
  CPumpGrid m_coolPumpGrid;
  CPumpGrid m_freezePumpGrid;
  CLoadParaGrid m_loadGrid;
  bool m_bNoCentCool = false;
  bool m_bCoolPump = true;
  std::string m_strEhr;
  bool m_bTotalEnergyMode = false;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void RefreshLayout();
  void TotalEnergyLayout();
  void Show(int id, bool show);
};

// LYJF.
void CmdLyjf();

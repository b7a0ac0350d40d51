// CHeatParaSetDlg.h - the heating plant (dialog "热源参数", command RYJF): the heat source with its
// boilers, municipal heat or heat-pump units, the local fuel, the reference building's EHR, the
// heating water pumps and the two part-load tables, edited on a copy of the working set's heating
// parameters that OK copies back.
#pragma once

#include "settings/CDornHeatPara.h"

#include "draftkernel/CSGrid.h"
#include "ui/CDialog.h"

class CDornHeatWaterPump;
namespace plantgrid {
class CellNumbers;
}

// Messages of the grids to the dialog: recompute the heat-pump part-load capacities, and the
// boiler part-load heat.
constexpr UINT WM_HEAT_PUMP_RECALC = 0x720;
constexpr UINT WM_BOILER_RECALC = 0x784;

// The heat source's rows; its columns follow the heat-source index (0 boilers, 1 municipal heat,
// 2 heat-pump units with an empty last row, 3 none).
class CHeatTypeGrid : public CSGrid {
public:
  // Rebuilds the columns for the index and fills them from the provider.
  void Fill(int index, const CDornHeatProvider& provider);
  // Stores the rows into the provider under the grid's index (index 3 stores nothing); a cell that
  // is not one number is named in `numbers` (the caller then keeps the provider it had).
  void StoreTo(CDornHeatProvider& provider, plantgrid::CellNumbers& numbers) const;
  // The sum of capacity × number over the rows, for boilers and heat-pump units; else 0. NaN when a
  // filled row's capacity or number is not one number.
  double TotalCapacity() const;
  int GetIndex() const { return m_iIndex; }

  using CSGrid::OnModified;
  bool OnModified(CSGridCell& cell, std::string& newText) override;
  void OnRClickRow(int row, int col, CPoint at) override;
  bool OnKeyDelete() override;

private:
  void SetUnitRow(int row, const class CDornHeatPumpUnit& unit);
  void DeleteCurrent();
  int m_iIndex = -1;
};

// The heating water pumps, then an empty row.
class CWaterPumpGrid : public CSGrid {
public:
  void InitColumns();
  void Fill(const DList<CDornHeatWaterPump>& pumps);
  void StoreTo(DList<CDornHeatWaterPump>& pumps, plantgrid::CellNumbers& numbers) const;

  void OnCellComboString(CSGridCell& cell, CComboBox& combo) override;
  using CSGrid::OnModified;
  bool OnModified(CSGridCell& cell, std::string& newText) override;
  void OnRClickRow(int row, int col, CPoint at) override;
  bool OnKeyDelete() override;

private:
  void SetRow(int row, const CDornHeatWaterPump& pump);
};

// The same grid for the heat-pump units' pumps.
class CWaterPumpUnitGrid : public CWaterPumpGrid {};

// The heat-pump units' part-load rows.
class CHeatLoadParaGrid : public CSGrid {
public:
  void InitColumns();
  void Fill(const DList<CDornHeatLoadPara>& rows);
  void StoreTo(DList<CDornHeatLoadPara>& rows, plantgrid::CellNumbers& numbers) const;
  bool OnBeforeEdit(CSGridCell& cell) override;
  void OnBeforeRefresh(CSGridCell& cell) override;
  using CSGrid::OnModified;
  bool OnModified(CSGridCell& cell, std::string& newText) override;
};

// The boilers' water-pump part-load rows.
class CWaterPumpParaGrid : public CSGrid {
public:
  void InitColumns();
  void Fill(const DList<CDornWaterPumpLoadPara>& rows);
  void StoreTo(DList<CDornWaterPumpLoadPara>& rows, plantgrid::CellNumbers& numbers) const;
  bool OnBeforeEdit(CSGridCell& cell) override;
  using CSGrid::OnModified;
  bool OnModified(CSGridCell& cell, std::string& newText) override;
};

class CHeatParaSetDlg : public CDialog {
public:
  static constexpr UINT IDD = 218;
  enum {
    IDC_FUEL_LABEL = 1001, IDC_FUEL = 1002, IDC_EHR_LABEL = 1003, IDC_REF_EHR = 1004, IDC_PUMP_EHR = 1005,
    IDC_BOILERS = 1007, IDC_MUNICIPAL = 1008, IDC_HEAT_PUMPS = 1009, IDC_NO_CENT_HEAT = 1010,
    IDC_PUMP_GROUP = 1011, IDC_LOAD_GROUP = 1012, IDC_HEAT_GRID = 1020, IDC_PUMP_GRID = 1021,
    IDC_UNIT_PUMP_GRID = 1022, IDC_HEAT_LOAD_GRID = 1023, IDC_PUMP_LOAD_GRID = 1024,
  };

  explicit CHeatParaSetDlg(CWnd* parent = nullptr);
  int DoModal() override;

  CDornHeatPara m_para; // the copy edited
  CHeatTypeGrid m_heatGrid;
  CWaterPumpGrid m_pumpGrid;
  CWaterPumpUnitGrid m_unitPumpGrid;
  CHeatLoadParaGrid m_heatLoadGrid;
  CWaterPumpParaGrid m_pumpLoadGrid;
  int m_iHeatSource = 0;
  int m_iFuel = 0;
  std::string m_strRefEhr;
  std::string m_strPumpEhr;
  bool m_bTotalEnergyMode = false;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Every typed number read whole: one that is not keeps the dialog open, named, and nothing stored.
  void OnOK() override;

private:
  void Layout();
  void TotalEnergyLayout();
  void SwitchHeatSource();
  void Show(int id, bool show);
  void Enable(int id, bool on);
};

// RYJF.
void CmdRyjf();

// CDlgLayerUsge.h - the dialog "图层用途": every layer of the current drawing with the face usage
// its plain faces take (roof, skylight, door, shading, wall, curtain wall, window, overhanging floor
// or none), edited in a grid and written to the layers on OK.
#pragma once

#include "cad/AcDbObjectId.h"

#include "draftkernel/CSGrid.h"
#include "draftkernel/CSRowData.h"

#include "ui/CDialog.h"

#include <string>

// One layer of the grid; kept by its row.
class CLayerIdPtr : public CSRowData {
public:
  AcDbObjectId id;
  std::string name; // the layer's name; "0" when it cannot be read or is empty
  bool isOff = false;
  int usage = -1; // CPrThermoObject::TFaceUsage
};

class CLayerUsageGrid : public CSGrid {
public:
  static constexpr int kNameCol = 0;
  static constexpr int kStateCol = 1;
  static constexpr int kUsageCol = 2;

  CLayerUsageGrid();
  // Appends the row of a layer; the grid keeps `layer`.
  void AddLayer(CLayerIdPtr* layer);
  // The layer of row `index`; null for no row.
  CLayerIdPtr* Layer(int index) const;

  void OnCellComboString(CSGridCell& cell, CComboBox& combo) override;
  bool OnModified(CSGridCell& cell, const std::string& newText) override;
  // Sorts by the column's text (ASCII letters without regard to case), descending on the first
  // click and alternating after.
  void OnHeadClick(int col) override;
  bool OnBeginMoveCol(int col) override {
    (void)col;
    return false;
  }

private:
  bool m_ascending = true; // direction of the last sort; the first click turns it to descending
};

class CDlgLayerUsge : public CDialog {
public:
  static constexpr UINT IDD = 10021;
  static constexpr int IDC_GRID = 10113;

  explicit CDlgLayerUsge(CWnd* parent = nullptr);
  int DoModal() override;
  CLayerUsageGrid& Grid() { return m_grid; }

protected:
  bool OnInitDialog() override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void Fill();

  CLayerUsageGrid m_grid;
  CSize m_clientSize; // for resizing: the grid and the buttons follow the dialog
};

// The command "TCYT".
void CmdLayerUsage();

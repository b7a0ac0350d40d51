// CGrdKDlg.h - the ground K command "DMKZ" and its window.
//
// Under the look-up method of JGJ 26-2010 (Appendix C) the K of a ground floor is read from tables
// by the thermal resistance R of its insulation layer (m²·K/W), the floor kind (perimeter or
// non-perimeter ground), the construction (1, or 2 when the inside/outside distance exceeds the
// standard's limit) and the climate: the heating-period mean outdoor temperature (°C) or the
// severe-cold sub-zone. The command shows, for every room the user picks, its two ground
// constructions, their insulation R and the K the tables give (CGetGrdK). A K the tables cannot
// give (no table for the kind, no row, no heating-period temperature) shows "－", and one line on
// the command line names what is missing: a K of 0 would read as looked up.
//
// The window (template 1046) stays open beside the drawing while the command prompts; script lines
// "in 1046 ..." reach it at the prompt. Closing it ends the picking at the next answer.
#pragma once

#include "draftkernel/CSGrid.h"
#include "ui/CModelessDialog.h"

#include <optional>
#include <string>

class TMatStruct;

class CGrdKDlg : public CModelessDialog {
public:
  static constexpr UINT IDD = 1046;
  static constexpr int IDC_VALUE = 313;
  static constexpr int IDC_GRID = 315;
  static constexpr int IDC_LABEL = 319;

  // Loads the ground K tables (CGetGrdK::gs_GrdK) and sets the top label and value.
  explicit CGrdKDlg(CWnd* parent = nullptr);

  // The grid with its four row labels and nothing else.
  void FillEmptyGrdKTable();
  // The grid for a room: perimeter construction in column 1, non-perimeter in column 2. Returns the
  // line naming what the tables could not give, empty when every K was found.
  std::string FillGrdKTable(const TMatStruct* perimeter, const TMatStruct* inner);

  bool OnInitDialog() override;

  std::string m_sValue;
  std::string m_sLabel;
  double m_dAvgTemp = 0.0;
  int m_iZone = 1;
  CSGrid m_grid;

protected:
  void DoDataExchange(CDataExchange* pDX) override;

private:
  bool m_bHasAvgTemp = false; // the project has a heating-period mean temperature
};

// The distance flag of the ground tables: 1 when the project's inside/outside distance is strictly
// greater than the standard's limit (construction 2), else 0.
int GrdKDistanceFlag();

// The handler of "DMKZ".
void CmdGrdK();

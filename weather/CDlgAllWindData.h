// CDlgAllWindData.h - the dialog "所有风向统计数据": the 16 wind directions with their frequency and
// mean speed, most frequent first, in a read-only grid; OK takes the direction of the selected row.
#pragma once

#include "weather/WindStatistics.h"

#include "draftkernel/CSGrid.h"
#include "ui/CDialog.h"

#include <string>
#include <vector>

class CDlgAllWindData : public CDialog {
public:
  static constexpr UINT IDD = 153;
  static constexpr int IDC_GRID = 1202;

  // `speeds` and `frequencies` (fractions) of the 16 directions in code order, their `names`, the
  // speed unit text ("m/s" or "knots") and the current direction's name.
  CDlgAllWindData(const double* speeds, const double* frequencies, const std::vector<std::string>& names,
                  std::string unit, std::string current, CWnd* parent = nullptr);
  int DoModal() override;

  // The name of the row selected when OK was pressed.
  const std::string& GetChosenName() const { return m_sChosen; }
  const CSGrid& GetGrid() const { return m_grid; }

protected:
  bool OnInitDialog() override;
  void OnOK() override;

private:
  double m_speed[kWindDirections];
  double m_frequency[kWindDirections];
  std::vector<std::string> m_names;
  std::string m_sUnit;
  std::string m_sCurrent;
  std::string m_sChosen;
  CSGrid m_grid;
};

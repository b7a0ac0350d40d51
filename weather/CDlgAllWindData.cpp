// CDlgAllWindData.cpp - the dialog "所有风向统计数据".
#include "weather/CDlgAllWindData.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"

#include "base/StrFormat.h"

#include <utility>

namespace {

// Lists the wind directions with frequency and mean speed and hands the chosen one back by name.
// The constructor copies the caller's arrays, so they need to live only through that call. DoModal
// registers the template before the base class opens the dialog, OnInitDialog fills the grid, and
// OnOK reads the name from the selected row's first cell.
void EnsureAllWindDataTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgAllWindData::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgAllWindData::IDD;
  t.caption = "所有风向统计数据";
  t.rect = DialogUnitsRect(0, 0, 150, 230);
  t.Add("custom", CDlgAllWindData::IDC_GRID, "", DialogUnitsRect(7, 7, 136, 190));
  t.Add("default", IDOK, "确定", DialogUnitsRect(20, 205, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(80, 205, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

CDlgAllWindData::CDlgAllWindData(const double* speeds, const double* frequencies,
                                 const std::vector<std::string>& names, std::string unit, std::string current,
                                 CWnd* parent)
    : CDialog(IDD, parent), m_names(names), m_sUnit(std::move(unit)), m_sCurrent(std::move(current)) {
  // Pads a short list with empty names, so that m_names[d] is valid for each direction below.
  m_names.resize(kWindDirections);
  for (int d = 0; d < kWindDirections; ++d) {
    m_speed[d] = speeds ? speeds[d] : 0;
    m_frequency[d] = frequencies ? frequencies[d] : 0;
  }
}

int CDlgAllWindData::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureAllWindDataTemplate();
  return CDialog::DoModal();
}

bool CDlgAllWindData::OnInitDialog() {
  CDialog::OnInitDialog();
  m_grid.Create(this, IDC_GRID);
  // Both sets of widths add up to 191; the longer unit text takes its space from the first two
  // columns.
  const bool knots = m_sUnit == "knots";
  m_grid.AppendColumn("风向", knots ? 48 : 52);
  m_grid.AppendColumn("风频(%)", knots ? 48 : 52);
  m_grid.AppendColumn(StrFormat("平均风速(%s)", m_sUnit.c_str()), knots ? 95 : 87);
  m_grid.SetReadOnly();
  SWindStats stats;
  for (int d = 0; d < kWindDirections; ++d)
    stats.frequency[d] = m_frequency[d];
  int selected = -1;
  int row = 0;
  // Rows follow frequency, not direction code, so the row is counted separately and `selected`
  // holds a row, never a code.
  for (int d : WindDirectionsByFrequency(stats)) {
    m_grid.AppendRow();
    m_grid.SetCellText(row, 0, m_names[d]);
    m_grid.SetCellText(row, 1, StrFormat("%.1f", m_frequency[d] * 100));
    m_grid.SetCellText(row, 2, StrFormat("%.1f", m_speed[d]));
    if (m_names[d] == m_sCurrent)
      selected = row;
    ++row;
  }
  if (selected >= 0)
    m_grid.SetSelectedItem(selected);
  return true;
}

void CDlgAllWindData::OnOK() {
  const int row = m_grid.GetSelectedItem();
  if (row >= 0)
    m_sChosen = m_grid.GetCellText(row, 0);
  CDialog::OnOK();
}

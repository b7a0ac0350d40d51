// SampleLayerPage.cpp - filling, checking and storing the layers and parts.
#include "SampleLayerPage.h"

#include "base/StrFormat.h"
#include "ui/DialogDataExchange.h"

#include <cstdlib>
#include <functional>

SampleLayerPage::SampleLayerPage(SampleProject& project) : CPropertyPage(IDD_SAMPLE_LAYERS), m_project(project) {}

void SampleLayerPage::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, IDC_PARTS, m_parts); }

bool SampleLayerPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_parts.SetThreeState();
  HTREEITEM walls = m_parts.InsertItem("墙体");
  m_parts.InsertItem("外墙", walls);
  m_parts.InsertItem("内墙", walls);
  m_parts.InsertItem("屋顶");
  for (const std::string& path : m_project.checkedParts)
    if (HTREEITEM item = m_parts.FindPath(path))
      m_parts.UserCheck(item, true);

  m_grid.Create(this, IDC_LAYERS);
  m_grid.AppendColumn("名称", 100);
  m_grid.AppendColumn("厚度(mm)", 60);
  m_grid.AppendColumn("材料", 80);
  m_grid.GetCol(2)->SetComboSel();
  m_grid.GetCol(2)->SetComboList({"混凝土", "砖", "保温板"});
  for (const SampleLayer& layer : m_project.layers) {
    CSGridRow* row = m_grid.AppendRow();
    row->SetText(0, layer.name);
    row->SetText(1, layer.thickness);
    row->SetText(2, layer.material);
  }
  return true;
}

bool SampleLayerPage::OnKillActive() {
  m_grid.EndEdit(true);
  for (int r = 0; r < m_grid.GetRowCount(); ++r) {
    const std::string text = m_grid.GetCellText(r, 1);
    char* end = nullptr;
    const double mm = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(mm > 0)) {
      AfxMessageBox(StrFormat("第%d行的厚度无效", r + 1), MB_ICONEXCLAMATION);
      m_grid.SetCurrentCell(r, 1);
      return false;
    }
  }
  return CPropertyPage::OnKillActive();
}

bool SampleLayerPage::OnApply() {
  m_project.layers.clear();
  for (int r = 0; r < m_grid.GetRowCount(); ++r)
    m_project.layers.push_back({m_grid.GetCellText(r, 0), m_grid.GetCellText(r, 1), m_grid.GetCellText(r, 2)});
  m_project.checkedParts.clear();
  std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
    for (; item; item = m_parts.GetNextSiblingItem(item)) {
      if (m_parts.GetCheck(item))
        m_project.checkedParts.push_back(m_parts.GetItemPath(item));
      walk(m_parts.GetChildItem(item));
    }
  };
  walk(m_parts.GetRootItem());
  return CPropertyPage::OnApply();
}

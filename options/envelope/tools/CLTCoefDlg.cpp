// CLTCoefDlg.cpp - the insulation type of the external walls, with or without the standard's table
// of linear thermal bridge correction coefficients.
#include "tools/CLTCoefDlg.h"

#include "library/CLinearThermalGroup.h"
#include "library/CLinearThermalItem.h"
#include "library/CLinearThermalType.h"
#include "app/TextHelpers.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include <string>
#include <utility>

namespace {

void EnsureLTCoefDlgTemplate(UINT id, bool withTable) {
  if (CUiResources::Find(VESK_MODULE_NAME, id))
    return;
  CDialogTemplate t;
  t.id = id;
  t.caption = "线性热桥修正系数";
  const int height = withTable ? 180 : 60;
  t.rect = DialogUnitsRect(0, 0, 220, height);
  t.Add("static", 10138, "保温类型:", DialogUnitsRect(7, 9, 40, 10));
  t.Add("combo", CLTCoefDlgBase::IDC_HEAT_TYPE, "", DialogUnitsRect(50, 7, 90, 80));
  if (withTable)
    t.Add("custom", CLTCoefDlg::IDC_TABLE, "", DialogUnitsRect(7, 26, 206, 128));
  t.Add("default", IDOK, "确 定", DialogUnitsRect(106, height - 21, 50, 14));
  t.Add("button", IDCANCEL, "取 消", DialogUnitsRect(163, height - 21, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

const CLinearThermalItem* FindByName(const CLinearThermalGroup& group, const char* name) {
  return group.FindItem(name);
}

} // namespace

// ---- shared

void CLTCoefDlgBase::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_HEAT_TYPE, m_cbHeatType);
  DDX_CBIndex(pDX, IDC_HEAT_TYPE, m_iHeatTypeIndex);
}

bool CLTCoefDlgBase::OnInitDialog() {
  CDialog::OnInitDialog();
  LoadAndFillCombo();
  return true;
}

void CLTCoefDlgBase::LoadAndFillCombo() {
  m_lib = CLinearThermalLib();
  m_lib.LoadFrom(CLinearThermalLib::kCorrectionCoefficients, m_pStd);
  m_cbHeatType.ResetContent();
  const DList<CLinearThermalGroup>& groups = std::as_const(m_lib).GetGroups();
  for (int i = 0; i < groups.Length(); ++i) {
    const int type = groups[i].GetType() - CLinearThermalType::kHeatTypeBase;
    if (type >= 0 && type < CLinearThermalType::HeatTypeCount)
      m_cbHeatType.AddString(CLinearThermalType::GetHeatTypeChsStr(type));
  }
  m_iHeatTypeIndex = m_cbHeatType.FindStringExact(-1, CLinearThermalType::GetHeatTypeChsStr(m_iHeatType));
  m_cbHeatType.SetCurSel(m_iHeatTypeIndex);
}

void CLTCoefDlgBase::OnOK() {
  if (!UpdateData(true))
    return;
  const int sel = m_cbHeatType.GetCurSel();
  // Nothing to choose from (no coefficient file, or a file without insulation groups): the type the
  // project had stays, rather than the type an empty name would give.
  if (sel >= 0)
    m_iHeatType = CLinearThermalType::GetHeatTypeFromChsStr(m_cbHeatType.GetLBText(sel));
  CDialog::OnOK();
}

// ---- with the table

int CLTCoefDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureLTCoefDlgTemplate(IDD, true);
  return CDialog::DoModal();
}

bool CLTCoefDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_grid.Create(this, IDC_TABLE);
  m_grid.AppendColumn("外墙传热系数限值", 130);
  m_grid.AppendColumn("普通窗", 60);
  m_grid.AppendColumn("凸窗", 60);
  m_grid.SetReadOnly(true);
  m_grid.SetAutoFillRight(true);
  LoadAndFillCombo();
  FillTable();
  UpdateData(false);
  return true;
}

void CLTCoefDlg::FillTable() {
  m_grid.DeleteAll();
  const int sel = m_cbHeatType.GetCurSel();
  if (sel < 0)
    return;
  const int heatType = CLinearThermalType::GetHeatTypeFromChsStr(m_cbHeatType.GetLBText(sel));
  const CLinearThermalGroup* group = m_lib.FindGroup(static_cast<CLinearThermalType::HeatType>(heatType));
  if (!group)
    return;
  const CLinearThermalItem* ordinary = FindByName(*group, "普通窗");
  const CLinearThermalItem* bay = FindByName(*group, "凸窗");
  if (!ordinary || !bay)
    return;
  const int count = ordinary->GetRows().Length();
  if (count <= 0 || count != bay->GetRows().Length())
    return;
  for (int i = 0; i < count; ++i) {
    const CLinearThermalData& o = ordinary->GetRows()[i];
    const CLinearThermalData& b = bay->GetRows()[i];
    const int row = m_grid.IndexOf(m_grid.AppendRow());
    m_grid.SetCellText(row, 0, DoubleToStr(o.GetThick(), 2, false));
    m_grid.SetCellText(row, 1, DoubleToStr(o.GetTran(), 1, false));
    m_grid.SetCellText(row, 2, DoubleToStr(b.GetTran(), 1, false));
  }
}

bool CLTCoefDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_HEAT_TYPE && HIWORD(wParam) == CBN_SELCHANGE) {
    UpdateData(true);
    FillTable();
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// ---- the choice only

int CLTCoef2Dlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureLTCoefDlgTemplate(IDD, false);
  return CDialog::DoModal();
}

bool CLTCoef2Dlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_HEAT_TYPE && HIWORD(wParam) == CBN_SELCHANGE) {
    UpdateData(true);
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}

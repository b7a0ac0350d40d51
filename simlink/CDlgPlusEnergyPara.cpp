// CDlgPlusEnergyPara.cpp - the energy-efficiency parameters of the design and reference buildings.
#include "simlink/CDlgPlusEnergyPara.h"

#include "settings/CDornOptions.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

// Edits heat source type, heat source efficiency and cold source coefficient for the design and
// the reference building side by side. The caller runs LoadFrom, DoModal and, after OK, StoreTo;
// DoDataExchange carries the six members between the form and the dialog.
void EnsurePlusEnergyParaTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgPlusEnergyPara::IDD))
    return;
  using D = CDlgPlusEnergyPara;
  CDialogTemplate t;
  t.id = D::IDD;
  t.caption = "能效参数设置";
  t.rect = DialogUnitsRect(0, 0, 383, 108);
  // Both columns are built by one loop and differ in title, ids and left edge: the combo box lies
  // at 106 in the first and at 294 in the second.
  const struct {
    const char* title;
    int hst, be, cop, x;
  } columns[] = {{"设计建筑", D::IDC_DES_HST, D::IDC_DES_BE, D::IDC_DES_CSCOP, 6},
                 {"参照建筑", D::IDC_REF_HST, D::IDC_REF_BE, D::IDC_REF_CSCOP, 194}};
  for (const auto& c : columns) {
    t.Add("frame", -1, c.title, DialogUnitsRect(c.x, 4, 182, 74));
    t.Add("static", -1, "热源类型", DialogUnitsRect(c.x + 6, 18, 90, 10));
    // The index is stored as HST: coal 0, gas 1, oil 2, heat pump 3. Keep the order.
    t.Add("combo", c.hst, "", DialogUnitsRect(c.x + 100, 16, 76, 80)).Items({"燃煤锅炉", "燃气锅炉", "燃油锅炉", "热泵"});
    t.Add("static", -1, "热源效率或综合性能系数", DialogUnitsRect(c.x + 6, 36, 90, 10));
    t.Add("edit", c.be, "", DialogUnitsRect(c.x + 100, 34, 76, 12));
    t.Add("static", -1, "冷源综合性能系数", DialogUnitsRect(c.x + 6, 54, 90, 10));
    t.Add("edit", c.cop, "", DialogUnitsRect(c.x + 100, 52, 76, 12));
  }
  t.Add("default", IDOK, "确定", DialogUnitsRect(266, 86, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(326, 86, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

CDlgPlusEnergyPara::CDlgPlusEnergyPara(CWnd* parent) : CDialog(IDD, parent) {}

int CDlgPlusEnergyPara::DoModal() {
  CAcModuleResourceOverride resources;
  EnsurePlusEnergyParaTemplate();
  return CDialog::DoModal();
}

// BE and CSCOP are the same option fields that CDlgDornParaPub edits, so a value set in one dialog
// appears in the other.
void CDlgPlusEnergyPara::LoadFrom(const CDornOptions& options) {
  m_iDesHST = options.SimuParaDesin.HST;
  m_dDesBE = options.SimuParaDesin.BE;
  m_dDesCSCOP = options.SimuParaDesin.CSCOP;
  m_iRefHST = options.SimuParaRef.HST;
  m_dRefBE = options.SimuParaRef.BE;
  m_dRefCSCOP = options.SimuParaRef.CSCOP;
}

// Writes these six fields only; the other parameters of both buildings stay as they are.
void CDlgPlusEnergyPara::StoreTo(CDornOptions& options) const {
  options.SimuParaDesin.HST = m_iDesHST;
  options.SimuParaDesin.BE = m_dDesBE;
  options.SimuParaDesin.CSCOP = m_dDesCSCOP;
  options.SimuParaRef.HST = m_iRefHST;
  options.SimuParaRef.BE = m_dRefBE;
  options.SimuParaRef.CSCOP = m_dRefCSCOP;
}

void CDlgPlusEnergyPara::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_DES_HST, m_iDesHST);
  DDX_Text(pDX, IDC_DES_BE, m_dDesBE);
  DDX_Text(pDX, IDC_DES_CSCOP, m_dDesCSCOP);
  DDX_CBIndex(pDX, IDC_REF_HST, m_iRefHST);
  DDX_Text(pDX, IDC_REF_BE, m_dRefBE);
  DDX_Text(pDX, IDC_REF_CSCOP, m_dRefCSCOP);
}

// CPageColdHeatSource.cpp - the source types, their values and labels, stored into the working set.
#include "systems/CPageColdHeatSource.h"

#include "app/CurWorkSet.h"
#include "settings/CDornSimuPara.h"
#include "settings/TWorkSet.h"

#include "ui/CComboBox.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

// Shows the heat and cold source settings of the design and the reference building side by side.
// The constructor copies them from the current working set into members, the exchange moves them
// between members and controls, and Store writes the members back, so the working set stays
// unchanged until Store. Choosing another source type runs UpdateLabels, which renames the value
// below it. The template built here is registered once and must exist before the page's window is
// created.
void EnsurePageColdHeatSourceTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CPageColdHeatSource::IDD))
    return;
  using P = CPageColdHeatSource;
  CDialogTemplate t;
  t.id = P::IDD;
  t.caption = "冷热源";
  t.rect = DialogUnitsRect(0, 0, 290, 190);
  int x = 7;
  // The first pass lays out the design column at x = 7, the second the reference column at 7 + 145
  // = 152, with the same controls under different ids.
  for (bool ref : {false, true}) {
    t.Add("frame", -1, ref ? "参照建筑" : "设计建筑", DialogUnitsRect(x, 7, 135, 170));
    t.Add("static", -1, "热源类型", DialogUnitsRect(x + 6, 22, 50, 10));
    t.Add("combo", ref ? P::IDC_HEAT_TYPE_REF : P::IDC_HEAT_TYPE, "", DialogUnitsRect(x + 60, 20, 68, 60));
    t.Add("static", ref ? P::IDC_HEAT_LABEL_REF : P::IDC_HEAT_LABEL, "", DialogUnitsRect(x + 6, 40, 120, 10));
    t.Add("edit", ref ? P::IDC_HEAT_VALUE_REF : P::IDC_HEAT_VALUE, "", DialogUnitsRect(x + 6, 52, 122, 12));
    t.Add("static", -1, "冷源类型", DialogUnitsRect(x + 6, 82, 50, 10));
    t.Add("combo", ref ? P::IDC_COLD_TYPE_REF : P::IDC_COLD_TYPE, "", DialogUnitsRect(x + 60, 80, 68, 60));
    t.Add("static", ref ? P::IDC_COLD_LABEL_REF : P::IDC_COLD_LABEL, "", DialogUnitsRect(x + 6, 100, 120, 10));
    t.Add("edit", ref ? P::IDC_COLD_VALUE_REF : P::IDC_COLD_VALUE, "", DialogUnitsRect(x + 6, 112, 122, 12));
    x += 145;
  }
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

CPageColdHeatSource::CPageColdHeatSource() : CPropertyPage(IDD) {
  EnsurePageColdHeatSourceTemplate();
  if (const TWorkSet* ws = GetCurWorkSet()) {
    const CDornSimuPara& d = ws->m_dornOptions.SimuParaDesin;
    const CDornSimuPara& r = ws->m_dornOptions.SimuParaRef;
    m_iHeatType = d.HST, m_dHeatValue = d.BE, m_iColdType = d.CST, m_dColdValue = d.CSCOP;
    m_iHeatTypeRef = r.HST, m_dHeatValueRef = r.BE, m_iColdTypeRef = r.CST, m_dColdValueRef = r.CSCOP;
  }
}

void CPageColdHeatSource::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_HEAT_TYPE, m_iHeatType);
  DDX_CBIndex(pDX, IDC_HEAT_TYPE_REF, m_iHeatTypeRef);
  DDX_CBIndex(pDX, IDC_COLD_TYPE, m_iColdType);
  DDX_CBIndex(pDX, IDC_COLD_TYPE_REF, m_iColdTypeRef);
  DDX_Text(pDX, IDC_HEAT_VALUE, m_dHeatValue);
  DDX_Text(pDX, IDC_HEAT_VALUE_REF, m_dHeatValueRef);
  DDX_Text(pDX, IDC_COLD_VALUE, m_dColdValue);
  DDX_Text(pDX, IDC_COLD_VALUE_REF, m_dColdValueRef);
  DDX_Text(pDX, IDC_HEAT_LABEL, m_sHeatLabel);
  DDX_Text(pDX, IDC_HEAT_LABEL_REF, m_sHeatLabelRef);
  DDX_Text(pDX, IDC_COLD_LABEL, m_sColdLabel);
  DDX_Text(pDX, IDC_COLD_LABEL_REF, m_sColdLabelRef);
}

bool CPageColdHeatSource::OnInitDialog() {
  for (int id : {IDC_HEAT_TYPE, IDC_HEAT_TYPE_REF})
    if (auto* box = dynamic_cast<CComboBox*>(GetDlgItem(id))) {
      // The item position is the stored type: 0 for 锅炉, 1 for 热泵. Reordering the items would
      // change what the values in HST mean.
      box->AddString("锅炉");
      box->AddString("热泵");
    }
  for (int id : {IDC_COLD_TYPE, IDC_COLD_TYPE_REF})
    if (auto* box = dynamic_cast<CComboBox*>(GetDlgItem(id))) {
      box->AddString("冷水机组");
      box->AddString("单元机组");
    }
  // Runs after the lists are filled, so that the type indexes find their items, and before
  // UpdateLabels, which reads the controls back into the members.
  CPropertyPage::OnInitDialog();
  UpdateLabels();
  return true;
}

void CPageColdHeatSource::UpdateLabels() {
  // UpdateData(false) below rewrites the controls, so numbers typed since the last exchange are
  // fetched first; without this they would fall back to the old members.
  UpdateData(true);
  m_sHeatLabel = CDornSimuPara::GetHeatRateName(m_iHeatType);
  m_sHeatLabelRef = CDornSimuPara::GetHeatRateName(m_iHeatTypeRef);
  m_sColdLabel = CDornSimuPara::GetColdRateName(m_iColdType);
  m_sColdLabelRef = CDornSimuPara::GetColdRateName(m_iColdTypeRef);
  UpdateData(false);
}

bool CPageColdHeatSource::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == CBN_SELCHANGE &&
      (id == IDC_HEAT_TYPE || id == IDC_COLD_TYPE || id == IDC_HEAT_TYPE_REF || id == IDC_COLD_TYPE_REF)) {
    UpdateLabels();
    return true;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// Does not read the controls: it stores the members as the last exchange left them. The working
// set is fetched anew, not kept from the constructor.
void CPageColdHeatSource::Store() {
  TWorkSet* ws = GetCurWorkSet();
  if (!ws)
    return;
  CDornSimuPara& d = ws->m_dornOptions.SimuParaDesin;
  CDornSimuPara& r = ws->m_dornOptions.SimuParaRef;
  d.HST = m_iHeatType, d.BE = m_dHeatValue, d.CST = m_iColdType, d.CSCOP = m_dColdValue;
  r.HST = m_iHeatTypeRef, r.BE = m_dHeatValueRef, r.CST = m_iColdTypeRef, r.CSCOP = m_dColdValueRef;
}

// COtherParaPage.cpp - the page that holds the grid of the other building parameters.
#include "project/COtherParaPage.h"

#include "settings/CVesStdSetting.h"

#include "draftkernel/CSGridCol.h"

#include "ui/CDC.h"
#include "ui/CUiResources.h"

namespace {

// Hosts the parameter grid as a tab page and passes the tab dialog's events on to it. The settings
// pointer is kept from construction and used for each fill, check and store. CheckApply must
// succeed before OnMainDialogOK, which stores the items without checking them again.
void EnsureOtherParaPageTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, COtherParaPage::IDD))
    return;
  CDialogTemplate t;
  t.id = COtherParaPage::IDD;
  t.caption = "其他设置";
  t.rect = DialogUnitsRect(0, 0, 300, 250);
  t.Add("static", COtherParaPage::IDC_PLACE, "", DialogUnitsRect(4, 4, 292, 242));
  t.controls.back().hidden = true;
  t.Add("custom", COtherParaPage::IDC_GRID, "", DialogUnitsRect(4, 4, 292, 242));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace


COtherParaPage::COtherParaPage(CCurEnvSetting* settings, CWnd* parent)
    : CAcUiTabChildDialog(IDD, parent), m_pSettings(settings) {
  EnsureOtherParaPageTemplate();
}

bool COtherParaPage::OnInitDialog() {
  CAcUiTabChildDialog::OnInitDialog();
  // The grid window is created first, then its column and fill options are set before Refresh adds
  // rows.
  m_grid.Create(this, IDC_GRID);
  m_grid.GetCol(0)->SetBackColor(GetSysColor(COLOR_BTNFACE));
  m_grid.SetAutoFillRight(true);
  m_grid.Refresh(CVesStdSetting::g_stdSet, m_pSettings);
  return true;
}

void COtherParaPage::Refresh(const CVesStdSetting& std) {
  // Before the window exists there is nothing to refill; OnInitDialog does the first fill.
  if (!IsWindow())
    return;
  m_grid.Refresh(std, m_pSettings);
}

bool COtherParaPage::CheckApply() { return m_grid.CanApply(m_pSettings); }

bool COtherParaPage::OnTabChanging() {
  // Keeps the edits in the items on a tab change; number texts are not checked until CheckApply.
  m_grid.CommitTexts();
  return true;
}

void COtherParaPage::OnMainDialogOK() { m_grid.Apply(m_pSettings); }

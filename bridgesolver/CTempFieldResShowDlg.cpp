// CTempFieldResShowDlg.cpp - the result window's dialog.
#include "CTempFieldResShowDlg.h"

#include "ColourScale.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"

namespace {

void EnsureTempFieldResShowDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CTempFieldResShowDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CTempFieldResShowDlg::IDD;
  t.caption = "";
  t.rect = DialogUnitsRect(0, 0, 300, 300);
  t.Add("static", CTempFieldResShowDlg::IDC_PREVIEW, "", DialogUnitsRect(0, 0, 300, 300));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

CTempFieldResShowDlg::~CTempFieldResShowDlg() {
  if (m_ctrl.IsWindow())
    m_ctrl.DestroyWindow();
}

bool CTempFieldResShowDlg::Create(UINT templateId, CWnd* parent) {
  CAcModuleResourceOverride resources;
  EnsureTempFieldResShowDlgTemplate();
  // A child of the result window, not a top-level dialog.
  SetChildDialog(true);
  return CDialog::Create(templateId, parent);
}

bool CTempFieldResShowDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect rect;
  if (CWnd* placeholder = GetDlgItem(IDC_PREVIEW)) {
    placeholder->GetWindowRect(&rect);
    placeholder->DestroyWindow();
  }
  m_ctrl.CreateChild(this, IDC_PREVIEW, rect);
  return true;
}

bool CTempFieldResShowDlg::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE)
    return false;
  return CDialog::PreTranslateMessage(msg);
}

void CTempFieldResShowDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (m_ctrl.IsWindow())
    m_ctrl.MoveWindow(0, 0, cx, cy);
}

void CTempFieldResShowDlg::FrameGrid() {
  const SurfaceGrid& g = m_ctrl.m_result.m_grid;
  if (g.xsize() < 1 || g.ysize() < 1 || m_ctrl.m_views.size() < 2)
    return;
  for (auto& v : m_ctrl.m_views) {
    v->m_extMin = AcGePoint3d(g.x(0), g.y(0), 0);
    v->m_extMax = AcGePoint3d(g.x(g.xsize() - 1), g.y(g.ysize() - 1), 0);
  }
  CRect rc;
  m_ctrl.GetClientRect(&rc);
  m_ctrl.m_nCurrentView = 1;
  m_ctrl.OnViewSize(rc.Width(), rc.Height());
  m_ctrl.m_nCurrentView = 0;
  m_ctrl.OnViewSize(rc.Width(), rc.Height());
}

void CTempFieldResShowDlg::ShowResult(TempFieldResult& result) {
  m_ctrl.m_result = result;
  m_ctrl.m_result.TakeBlocksFrom(result);
  m_ctrl.m_dUpperTemp = g_dMax;
  m_ctrl.m_dLowerTemp = g_dMin;
  FrameGrid();
  m_ctrl.Invalidate(true);
  m_ctrl.RefreshDisplay();
}

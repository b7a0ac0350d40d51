// COpenTypeDlg.cpp - the opening-type window: its template, the command MCLX, input modes, the
// orientation filter, the multi-row button, layout, confirmation and closing.
#include "openings/COpenTypeDlg.h"

#include "openings/CDlgMulRowEdit.h"

#include "app/CurWorkSet.h"
#include "settings/CCurEnvSetting.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/HostFrame.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "cad/EdCommandLine.h"

#include <new>

COpenTypeDlg* g_pOpenTypeDlg = nullptr;
int g_iOpenTypeInputMode = 1;

namespace {

constexpr const char* kCreateFailed = "\n创建对话框失败!\n";

} // namespace

void EnsureOpenTypeTemplates() {
  if (!CUiResources::Find(VESK_MODULE_NAME, COpenTypeDlg::IDD)) {
    CDialogTemplate t;
    t.id = COpenTypeDlg::IDD;
    t.caption = "门窗类型";
    t.rect = DialogUnitsRect(0, 0, 448, 183);
    t.Add("custom", COpenTypeDlg::IDC_GRID, "", DialogUnitsRect(7, 7, 434, 140));
    t.Add("frame", COpenTypeDlg::IDC_MODE_FRAME, "", DialogUnitsRect(7, 151, 160, 24));
    t.controls.back().hidden = true;
    t.Add("radio", COpenTypeDlg::IDC_BY_SIZE, "按开启尺寸输入", DialogUnitsRect(12, 159, 72, 10)).Group();
    t.Add("radio", COpenTypeDlg::IDC_BY_RATIO, "按开启比例输入", DialogUnitsRect(88, 159, 72, 10));
    t.Add("check", COpenTypeDlg::IDC_CURTAIN_VENT, "幕墙设有独立通风装置", DialogUnitsRect(172, 171, 100, 10));
    t.controls.back().hidden = true;
    t.Add("static", COpenTypeDlg::IDC_ORIENT_LABEL, "朝向", DialogUnitsRect(172, 160, 20, 10));
    t.Add("combo", COpenTypeDlg::IDC_ORIENT, "", DialogUnitsRect(194, 158, 50, 80)).Items({"全部", "东", "南", "西", "北"});
    t.Add("button", COpenTypeDlg::IDC_EXTRACT, "提取开启信息", DialogUnitsRect(256, 157, 58, 14));
    t.Add("button", COpenTypeDlg::IDC_MULTI_EDIT, "多行修改", DialogUnitsRect(318, 157, 40, 14));
    t.Add("default", IDOK, "确　定", DialogUnitsRect(362, 157, 38, 14));
    t.Add("button", IDCANCEL, "取　消", DialogUnitsRect(403, 157, 38, 14));
    CUiResources::Register(VESK_MODULE_NAME, t);
  }
  EnsureMulRowEditTemplate();
}

COpenTypeDlg::COpenTypeDlg(CWnd* parent) : CModelessDialog(IDD, parent) {
  m_iCurtainVent = GetCurEnvSetting().IsCurtainWallWithVentilation();
  m_iOrientFilter = 0;
  m_grid.LoadFromDrawing();
  m_sOpenedRows = m_grid.RowsState();
  m_iOpenedCurtainVent = m_iCurtainVent;
  g_iOpenTypeInputMode = 1;
}

COpenTypeDlg::~COpenTypeDlg() {
  if (g_pOpenTypeDlg == this)
    g_pOpenTypeDlg = nullptr;
}

void COpenTypeDlg::DoDataExchange(CDataExchange* pDX) {
  CModelessDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_BY_SIZE, g_iOpenTypeInputMode);
  DDX_Check(pDX, IDC_CURTAIN_VENT, m_iCurtainVent);
  DDX_CBIndex(pDX, IDC_ORIENT, m_iOrientFilter);
}

bool COpenTypeDlg::OnInitDialog() {
  CModelessDialog::OnInitDialog();
  m_grid.Create(this, IDC_GRID, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER);
  CRect client;
  GetClientRect(&client);
  m_cx = client.Width();
  m_cy = client.Height();
  ApplyInputMode();
  if (CWnd* multi = GetDlgItem(IDC_MULTI_EDIT))
    multi->EnableWindow(m_grid.GetSelCount() > 1);
  return true;
}

void COpenTypeDlg::ApplyInputMode() { m_grid.ApplyInputMode(g_iOpenTypeInputMode); }

bool COpenTypeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    switch (id) {
    case IDC_BY_RATIO:
      UpdateData(true);
      ApplyInputMode();
      return true;
    case IDC_BY_SIZE:
      if (!m_grid.GetWarnings().empty())
        MessageBox(m_grid.GetWarnings(), "警告：", MB_OK | MB_ICONEXCLAMATION);
      m_grid.ClearWarnings();
      UpdateData(true);
      ApplyInputMode();
      return true;
    case IDC_MULTI_EDIT:
      EditSelectedRows();
      return true;
    case IDC_EXTRACT:
      ExtractOpenInfo();
      return true;
    default:
      break;
    }
  }
  if (code == CBN_SELCHANGE && id == IDC_ORIENT) {
    UpdateData(true);
    m_grid.StoreRows();
    m_grid.FillRows(m_iOrientFilter - 1);
    return true;
  }
  return CModelessDialog::OnCommand(wParam, lParam);
}

LRESULT COpenTypeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == COpenTypeGrid::kMsgMultiSelect) {
    if (CWnd* multi = GetDlgItem(IDC_MULTI_EDIT))
      multi->EnableWindow(wParam != 0);
    return 0;
  }
  return CModelessDialog::WindowProc(message, wParam, lParam);
}

void COpenTypeDlg::EditSelectedRows() {
  CDlgMulRowEdit dlg(&m_grid, this);
  dlg.m_iInputMode = g_iOpenTypeInputMode;
  int result = IDCANCEL;
  {
    CAcModuleResourceOverride resources;
    EnsureOpenTypeTemplates();
    result = dlg.DoModal();
  }
  if (result != IDOK)
    return;
  std::vector<CSGridRow*> rows;
  m_grid.GetSelectedRows(rows);
  for (CSGridRow* row : rows) {
    if (g_iOpenTypeInputMode == 1)
      m_grid.SizeFromRatio(*row);
    else
      m_grid.RatioFromSize(*row);
  }
  m_grid.Invalidate();
}

void COpenTypeDlg::OnSize(UINT type, int cx, int cy) {
  CModelessDialog::OnSize(type, cx, cy);
  if (type == SIZE_MINIMIZED || !m_grid.IsWindow() || m_cx == 0)
    return;
  const int dx = cx - m_cx, dy = cy - m_cy;
  if (dx == 0 && dy == 0)
    return;
  CRect r;
  m_grid.GetWindowRect(&r);
  m_grid.MoveWindow(r.left, r.top, r.Width() + dx, r.Height() + dy);
  auto move = [&](int id, int byX, int byY) {
    if (CWnd* w = GetDlgItem(id)) {
      CRect c;
      w->GetWindowRect(&c);
      w->MoveWindow(c.left + byX, c.top + byY, c.Width(), c.Height());
    }
  };
  for (int id : {IDC_MULTI_EDIT, IDOK, IDCANCEL, IDC_EXTRACT})
    move(id, dx, dy);
  for (int id : {IDC_CURTAIN_VENT, IDC_BY_SIZE, IDC_BY_RATIO, IDC_MODE_FRAME, IDC_ORIENT_LABEL, IDC_ORIENT})
    move(id, 0, dy);
  m_cx = cx;
  m_cy = cy;
  Invalidate();
}

void COpenTypeDlg::OnOK() {
  UpdateData(true);
  if (m_iOrientFilter > 0) {
    // Rows hidden by the filter are committed too.
    m_grid.StoreRows();
    ShowWindow(SW_HIDE);
    m_grid.FillRows(-1);
  }
  // A table only looked at changes nothing stored: the commit would rewrite the working set's
  // types and the objects' constructions from what the table shows.
  if (m_grid.RowsState() != m_sOpenedRows)
    m_grid.CommitToWorkSet();
  if (m_iCurtainVent != m_iOpenedCurtainVent)
    GetCurEnvSetting().SetCurtainWallWithVentilation(m_iCurtainVent);
  DestroyOpenTypeDlg();
}

void COpenTypeDlg::OnCancel() { DestroyOpenTypeDlg(); }

void COpenTypeDlg::PostNcDestroy() {
  if (g_pOpenTypeDlg == this)
    g_pOpenTypeDlg = nullptr;
  if (m_deleteOnDestroy)
    delete this;
}

int DestroyOpenTypeDlg() {
  COpenTypeDlg* dlg = g_pOpenTypeDlg;
  if (!dlg)
    return 1;
  g_pOpenTypeDlg = nullptr;
  if (!dlg->IsWindow()) {
    delete dlg; // never made: nothing else deletes it
    return 1;
  }
  dlg->SetDeleteOnDestroy(true);
  return dlg->DestroyWindow() ? 1 : 0; // PostNcDestroy deletes it
}

void CmdOpenType() {
  if (COpenTypeDlg* open = g_pOpenTypeDlg) {
    if (open->IsIconic()) {
      open->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); // to the foreground
      open->Restore();
      open->ShowWindow(SW_SHOWNORMAL);
    } else {
      open->ShowWindow(SW_SHOW);
    }
    return;
  }
  CWnd* frame = acedGetAcadFrame();
  auto* dlg = new (std::nothrow) COpenTypeDlg(frame);
  if (!dlg) {
    adsout << kCreateFailed;
    EdSetCommandFailed();
    return;
  }
  g_pOpenTypeDlg = dlg;
  bool created = false;
  {
    CAcModuleResourceOverride resources;
    EnsureOpenTypeTemplates();
    created = dlg->Create(COpenTypeDlg::IDD, frame);
  }
  if (!created) {
    g_pOpenTypeDlg = nullptr;
    delete dlg;
    return;
  }
  dlg->SetDeleteOnDestroy(true);
  dlg->ShowWindow(SW_SHOW);
}

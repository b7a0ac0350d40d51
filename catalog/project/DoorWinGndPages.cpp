// DoorWinGndPages.cpp - groups and layout of the door, window and ground pages.
#include "project/DoorWinGndPages.h"

#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

void LayoutGridOnly(CStructPage& page, CStructGridEx* grid) {
  for (int id : {CStructPage::IDC_PREVIEW, CStructPage::IDC_LAYERS, CStructPage::IDC_CALC_TEXT, CStructPage::IDC_INSERT})
    if (CWnd* w = page.GetDlgItem(id))
      w->ShowWindow(SW_HIDE);
  if (page.LayerGrid().IsWindow())
    page.LayerGrid().ShowWindow(SW_HIDE);
  CRect r;
  page.GetClientRect(&r);
  r = CRect(r.left + 11, r.top + 11, r.right - 11, r.bottom - 11);
  if (grid && grid->IsWindow() && r.Width() > 0 && r.Height() > 0)
    grid->MoveWindow(r);
  // The grid alone fills the page as the sheet is resized.
  auto root = ETSLayoutMgr::MakePane(ETSLayoutMgr::Direction::Vertical);
  root->AddControl(grid, true, true, 100);
  page.SetRoot(&page, root);
}

std::vector<std::string> CDoorStructPage::Groups() { return {"外门", "开敞阳台外门", "封闭阳台门", "户门"}; }

CDoorStructPage::CDoorStructPage(TWorkSet* ws) : CStructPage(ws, Groups(), "门"), m_grid(ws) {
  m_grid.SetRouColumn(true);
  m_grid.SetupColumns();
  if (ws)
    LoadPage(*ws);
}

void CDoorStructPage::LoadPage(TWorkSet& ws) {
  CStructPage::LoadPage(ws);
  m_grid.AddDefaultStructs(ws, GetGroups());
}

void CDoorStructPage::LayoutPage() { LayoutGridOnly(*this, &m_grid); }

std::vector<std::string> CWinStructPage::Groups() { return {"外窗", "阳台外窗", "阳台隔窗", "天窗", "幕墙"}; }

CWinStructPage::CWinStructPage(TWorkSet* ws) : CStructPage(ws, Groups(), "窗"), m_grid(ws) {
  m_grid.SetupColumns();
  if (ws)
    LoadPage(*ws);
}

void CWinStructPage::StorePage(TWorkSet& ws) {
  ws.m_winStructTrans.Reset();
  CStructPage::StorePage(ws);
}

void CWinStructPage::LayoutPage() { LayoutGridOnly(*this, &m_grid); }

std::vector<std::string> CUnderGndStructPage::Groups() {
  std::vector<std::string> groups;
  if (CVesStdSetting::g_stdSet.GetPerimeterDist() > 0.00001)
    groups.push_back("周边地面");
  groups.push_back("非周边地面");
  groups.push_back("地下墙");
  return groups;
}

bool CUnderGndStructPage::UsesInnerVariant() { return CVesStdSetting::g_stdSet.HasOtherFlag(4); }

CUnderGndStructPage::CUnderGndStructPage(TWorkSet* ws)
    : CStructPage(ws, Groups(), "地下围护结构"), m_inner(UsesInnerVariant()), m_grid(ws), m_grid2(ws) {
  GetStructGrid()->SetupColumns();
  if (ws)
    LoadPage(*ws);
}

CStructGridEx* CUnderGndStructPage::GetStructGrid() {
  if (m_inner)
    return &m_grid2;
  return &m_grid;
}

void CUnderGndStructPage::LoadPage(TWorkSet& ws) { CStructPage::LoadPage(ws); }

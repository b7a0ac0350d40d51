// CDlgBdlInp.cpp - the document page: tree, property grid and help view.
#include "simlink/CDlgBdlInp.h"

#include "simulation/CExRowDatas.h"
#include "simulation/CMultiSelTree.h"
#include "simulation/CPrDoc.h"
#include "simulation/CPrDocNode.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"

#include "base/AppPaths.h"

#include <algorithm>
#include <cctype>

namespace {

// Runs a page where the tree picks document nodes, the grid edits them and the web view shows
// their help. A new tree selection reaches OnTreeSelChanged, which loads the grid and the help,
// while the grid's own requests arrive in WindowProc. Row help and the selection of a new object
// wait for timers, so they run after the requesting message has returned. Without a document the
// tree stays empty until SetDoc and RebuildTree are called.
void EnsureBdlInpTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgBdlInp::IDD))
    return;
  using D = CDlgBdlInp;
  CDialogTemplate t;
  t.id = D::IDD;
  t.caption = "BDL输入";
  t.rect = CRect(0, 0, 400, 400);
  t.Add("tree", D::IDC_TREE, "", CRect(4, 4, 100, 360));
  t.Add("web", D::IDC_WEB, "", CRect(204, 4, 396, 360));
  t.Add("default", IDOK, "确定", CRect(200, 368, 270, 392));
  t.Add("button", IDCANCEL, "取消", CRect(280, 368, 350, 392));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

// A control's rectangle in the page's client coordinates.
CRect ChildRect(const CWnd& w) {
  CRect r;
  w.GetWindowRect(&r);
  return r;
}

} // namespace

CDlgBdlInp::CDlgBdlInp(CWnd* parent) : CDialog(IDD, parent) {}

int CDlgBdlInp::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureBdlInpTemplate();
  return CDialog::DoModal();
}

bool CDlgBdlInp::CreatePage(CWnd* parent) {
  CAcModuleResourceOverride resources;
  EnsureBdlInpTemplate();
  return Create(IDD, parent);
}

void CDlgBdlInp::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TREE, m_tree);
  DDX_Control(pDX, IDC_WEB, m_web);
}

bool CDlgBdlInp::OnInitDialog() {
  // DDX_Control binds m_tree and m_web during the base call, so it must come before their
  // rectangles are read.
  CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  // OnSize works with differences, so the real client size replaces the 400 by 400 defaults.
  m_iLastWidth = client.Width();
  m_iLastHeight = client.Height();
  // The grid between the tree and the help view.
  const CRect tree = ChildRect(m_tree), web = ChildRect(m_web);
  // The template holds no grid; between its tree ending at 100 and its web view starting at 204,
  // the grid runs from 104 to 200.
  m_grid.CreateChild(this, IDC_GRID, CRect(tree.right + 4, tree.top, web.left - 4, tree.bottom));
  m_grid.ModifyStyle(0, WS_VISIBLE | WS_BORDER);
  if (m_pDoc)
    m_tree.InitTree(*m_pDoc);
  return true;
}

void CDlgBdlInp::RebuildTree() {
  if (!m_pDoc || !m_tree.IsWindow())
    return;
  // A selection still waiting names an item of the tree about to go.
  KillTimer(kTimerSelectItem);
  m_pendingItem = nullptr;
  DStack<CPrDocNode> none;
  // The grid lets go of its nodes before the tree items are deleted.
  m_grid.ChangeSelectItems(none);
  m_tree.DeleteAllItems();
  m_tree.InitTree(*m_pDoc);
}

// Shares a change of width: a quarter each to tree and grid, half to the help view. For dx = 80, q
// is 20: the tree grows by 20, the grid moves by 20 and grows by 20, the help view moves by 40 and
// grows by 40. The three take the change of height in full.
void CDlgBdlInp::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  // Minimizing leaves the stored size alone, so restoring is measured against the last real one.
  if (type == SIZE_MINIMIZED)
    return;
  const int dx = cx - m_iLastWidth, dy = cy - m_iLastHeight;
  const int q = dx / 4;
  if (m_tree.IsWindow()) {
    CRect r = ChildRect(m_tree);
    if (r.Width() > 0 && r.Height() > 0) {
      r.right += q;
      r.bottom += dy;
      m_tree.MoveWindow(r);
    }
  }
  if (m_grid.IsWindow()) {
    CRect r = ChildRect(m_grid);
    r.left += q;
    r.right += 2 * q;
    r.bottom += dy;
    m_grid.MoveWindow(r);
  }
  if (m_web.IsWindow()) {
    CRect r = ChildRect(m_web);
    r.left += 2 * q;
    r.right += dx;
    r.bottom += dy;
    m_web.MoveWindow(r);
  }
  for (int id : {IDOK, IDCANCEL})
    if (CWnd* button = GetDlgItem(id)) {
      CRect r = ChildRect(*button);
      r.OffsetRect(dx / 2, dy);
      button->MoveWindow(r);
    }
  m_iLastWidth = cx;
  m_iLastHeight = cy;
}

bool CDlgBdlInp::PreTranslateMessage(MSG* msg) {
  // A click outside tree and grid ends a running cell edit; the message still goes on to the base
  // class.
  if (msg && (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN) &&
      (msg->hwnd == this || msg->hwnd == &m_web) && m_grid.IsWindow())
    m_grid.EndEdit();
  return CDialog::PreTranslateMessage(msg);
}

bool CDlgBdlInp::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->hwndFrom == &m_tree && hdr->code == TVN_SELCHANGING && CPrDocTreeCtrl::IsCheck()) {
    DStack<CPrDocNode> nodes;
    // These are the nodes still selected, before the change happens. The first one that fails
    // makes the result 1, which tells the tree to keep its selection.
    m_tree.GetSelectedNodes(nodes);
    for (int i = 0; i < nodes.Length(); ++i) {
      std::string message;
      if (!m_grid.Check(nodes[i], message)) {
        if (m_bShowCheckMessage)
          AfxMessageBox(message);
        if (result)
          *result = 1;
        return true;
      }
    }
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

LRESULT CDlgBdlInp::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_TREESEL_CHANGED:
    OnTreeSelChanged();
    return 0;
  case WM_PROPGRID_ROWCHANGED:
    // Setting the same timer again restarts the delay, so quick moves through the rows load just
    // the last row's help.
    SetTimer(kTimerRowHelp, 10);
    return 0;
  case WM_PROPGRID_NEWOBJECT:
    return reinterpret_cast<LRESULT>(m_tree.NewSubItem(reinterpret_cast<const char*>(wParam)));
  case WM_PROPGRID_SELECTITEM:
    m_pendingItem = reinterpret_cast<HTREEITEM>(wParam);
    SetTimer(kTimerSelectItem, 100);
    return 0;
  default:
    return CDialog::WindowProc(message, wParam, lParam);
  }
}

void CDlgBdlInp::OnTimer(UINT id) {
  if (id == kTimerRowHelp) {
    KillTimer(id);
    const CSGridRow* row = m_grid.GetCurrentRow();
    const auto* data = row ? dynamic_cast<const CExRowDatas*>(row->GetRowData()) : nullptr;
    ShowHelp(data ? data->GetWeb() : std::string(), true);
    return;
  }
  if (id == kTimerSelectItem) {
    KillTimer(id);
    const HTREEITEM item = m_pendingItem;
    m_pendingItem = nullptr;
    if (!item)
      return;
    const int check = CPrDocTreeCtrl::IsCheck();
    // With the check off, OnNotify cannot refuse this selection; the earlier value comes back
    // right after it.
    CPrDocTreeCtrl::SetCheck(0);
    m_tree.SelectAllIgnore(0, item);
    m_tree.SelectItem(item);
    m_tree.AddSelectItem(item);
    CPrDocTreeCtrl::SetCheck(check);
    PostMessage(WM_TREESEL_CHANGED, 0, 0);
    return;
  }
  CDialog::OnTimer(id);
}

void CDlgBdlInp::OnTreeSelChanged() {
  DStack<CPrDocNode> nodes;
  m_tree.GetSelectedNodes(nodes);
  const std::string help = nodes.Length() > 0 ? nodes[0]->GetWeb() : std::string();
  m_grid.ChangeSelectItems(nodes);
  ShowHelp(help);
}

std::string CDlgBdlInp::HelpAddress(const std::string& help) {
  if (help.empty())
    return "about:blank";
  std::string text = help;
  // The cast to unsigned char matters because tolower is undefined for negative values, which
  // bytes of non-ASCII text can have.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool web = text.find("http://") != std::string::npos || text.find("https://") != std::string::npos;
  // With the help folder "/help/", "Bdl.chm::/A.htm" becomes "/help/bdl.chm::/a.htm". Just
  // "/help/bdl.chm" is then looked up on disk, "::/a.htm" is put back and the "mk:@MSITStore:"
  // prefix goes in front.
  if (!web && text.find(":\\") == std::string::npos && text.front() != '/')
    text = CPrDoc::g_sPath + text;
  const bool compiled = text.find(".chm::/") != std::string::npos;
  if (!web && !text.empty() && text.front() == '/') {
    // The help texts are written in lower case while the files keep their capitals: the file part
    // of the address is found on disk without regard to case (a page inside a compiled help file
    // keeps its name as written).
    const size_t inside = compiled ? text.find("::/") : std::string::npos;
    text = ResolvePath(text.substr(0, inside)) + (inside == std::string::npos ? std::string() : text.substr(inside));
  }
  if (compiled)
    text = "mk:@MSITStore:" + text;
  return text;
}

void CDlgBdlInp::ShowHelp(const std::string& help, bool keepOnEmpty) {
  // A grid row without help leaves the current page standing, while a tree selection without help
  // blanks it.
  if (help.empty() && keepOnEmpty)
    return;
  if (m_web.IsWindow())
    m_web.Navigate(HelpAddress(help));
}

// CQNFHDlg.cpp - the annual weather dialog.
#include "weather/CQNFHDlg.h"

#include "weather/CNoTimeWeaDataDlg.h"
#include "weather/WeatherChartFill.h"
#include "weather/WeatherCommand.h"
#include "weather/WeatherFmt.h"
#include "weather/WeatherHeader.h"
#include "weather/WeatherTree.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CFileDialog.h"
#include "ui/CMenu.h"
#include "ui/CMessageMap.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/DialogLayoutProperty.h"
#include "ui/HostFrame.h"
#include "ui/SystemMetrics.h"

#include <filesystem>
#include <memory>

namespace {

// Runs a modeless dialog over the weather year in g_yearPubLoad, where a tree selects what a table
// pane and a chart pane show. A selection goes through ShowNode, which gathers the tree, the grid,
// the chart and the current choices with Views and hands them to ShowWeatherNode. Unit switches
// and chart refreshes come back from the panes through callbacks set in OnInitDialog. Opening
// another file converts it, refills the year and the tree and shows the root. g_dialog owns the
// dialog, while g_pQNFHDlg is set before Create and cleared in OnDestroy.
std::unique_ptr<CQNFHDlg> g_dialog;
CQNFHDlg* g_pQNFHDlg = nullptr;

// The error code is taken and dropped so that a file that is missing or cannot be removed throws
// nothing; the destructor relies on this.
void RemoveFile(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

// A file of the converter's folder.
std::string ExchangeFile(const char* name) {
  // Keeps the converter's path up to and including its last slash of either kind and appends the
  // name: tools\BIN2TXT.EXE with WEATHER.FMT gives tools\WEATHER.FMT. A path without a slash
  // leaves the bare name for ResolvePath.
  const std::string converter = GetBin2TxtPath();
  const size_t slash = converter.find_last_of("\\/");
  return ResolvePath((slash == std::string::npos ? std::string() : converter.substr(0, slash + 1)) + name);
}

} // namespace

void CQNFHDlg::EnsureTemplate() {
  // A later call returns here and skips the pane templates too; each pane's CreatePane makes sure
  // of its own.
  if (CUiResources::Find(VESK_MODULE_NAME, IDD))
    return;
  CDialogTemplate t;
  t.id = IDD;
  t.caption = "全年负荷";
  t.rect = DialogUnitsRect(0, 0, 400, 260);
  t.Add("static", IDC_CAPTION, "", DialogUnitsRect(7, 8, 200, 10));
  t.Add("radio", IDC_TABLE_VIEW, "气象数据", DialogUnitsRect(216, 7, 50, 10)).Group();
  t.Add("radio", IDC_CHART_VIEW, "气象曲线", DialogUnitsRect(270, 7, 50, 10));
  t.Add("button", IDC_OPEN, "打开文件", DialogUnitsRect(340, 4, 53, 14));
  t.Add("tree", IDC_TREE, "", DialogUnitsRect(7, 22, 110, 231));
  t.Add("frame", IDC_GROUP, "数据显示", DialogUnitsRect(122, 22, 271, 231));
  t.Add("static", IDC_PANE_PLACE, "", DialogUnitsRect(126, 32, 263, 217));
  CUiResources::Register(VESK_MODULE_NAME, t);
  CQNFHShowRstDlg::EnsureTemplate();
  CQNFHShowChartDlg::EnsureTemplate();
}

CQNFHDlg::CQNFHDlg() : CSplitterDialog(IDD, nullptr) {
  CMessageMap& map = GetMessageMap();
  map.OnCommand(IDC_TABLE_VIEW, [this] { OnViewChoice(); });
  map.OnCommand(IDC_CHART_VIEW, [this] { OnViewChoice(); });
  map.OnCommand(IDC_OPEN, [this] { OnOpenFile(); });
  map.OnCommand(ID_MENU_PROPERTIES, [this] { ShowNonHourlyData(); });
  map.OnNotify(TVN_SELCHANGED, IDC_TREE, [this](NMHDR*, LRESULT*) { ShowNode(m_tree.GetSelectedItem()); });
  // The menu is owned by this dialog, so choosing its entry arrives as the command
  // ID_MENU_PROPERTIES bound above.
  map.OnMessage(WM_RBUTTONDOWN, [this](WPARAM, LPARAM l) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_MENU_PROPERTIES, "属性");
    CPoint at = PointOfLParam(l);
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, this);
    return LRESULT(0);
  });
  // Read before the window exists, because OnInitDialog builds the caption from m_header.
  ReadHeader();
}

CQNFHDlg::~CQNFHDlg() {
  // Must happen in this destructor: by the time a base destructor runs, the panes are gone and
  // this class's OnDestroy can no longer be reached.
  DestroyWindow();
  // Covers a dialog whose window was never created; after OnDestroy the files are already gone and
  // the second removal does nothing.
  RemoveExchangeFiles();
}

void CQNFHDlg::RemoveExchangeFiles() {
  for (const char* name : {"WEATHER.BIN", "WEATHER.FMT", "noTimeWeaDataFile.txt"})
    RemoveFile(ExchangeFile(name));
}

void CQNFHDlg::ReadHeader() {
  std::vector<std::string> lines;
  if (!ReadWeatherHeaderFile(ExchangeFile("noTimeWeaDataFile.txt"), lines)) {
    adsout << "\n非逐时气象数据文件读取失败\n";
    return;
  }
  // Cleared only after a successful read, so a failure leaves the earlier header in place. The
  // lines arrive in code page 936 and are kept as UTF-8.
  m_header.clear();
  for (const std::string& l : lines)
    m_header.push_back(Utf8FromCp936(l));
}

// Without a header line, or when WeatherCaption returns false, the caption shown so far stays.
void CQNFHDlg::SetCaption(const std::string& fileName) {
  std::string caption;
  if (!m_header.empty() && WeatherCaption(m_header[0], fileName, caption))
    SetDlgItemText(IDC_CAPTION, caption);
}

void CQNFHDlg::DoDataExchange(CDataExchange* pDX) {
  CSplitterDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TREE, m_tree);
}

bool CQNFHDlg::OnInitDialog() {
  CSplitterDialog::OnInitDialog();
  SetWindowText("全年气象数据输出");
  // This file names the weather file: the last non-empty line wins, without its carriage return
  // and cut to 99 bytes, so "a.bin", an empty line and "b.bin" give "b.bin". It is deleted once
  // read; when a new dialog finds none, m_fileName stays empty.
  const std::string nameFile = ExchangeFile("cuBinFileName.txt");
  std::string names;
  if (ReadFileBytes(nameFile, names)) {
    std::string last;
    size_t start = 0;
    while (start < names.size()) {
      size_t end = names.find('\n', start);
      if (end == std::string::npos)
        end = names.size();
      std::string line = names.substr(start, end - start);
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      if (!line.empty())
        last = line.substr(0, 99);
      start = end + 1;
    }
    m_fileName = Utf8FromCp936(last);
    RemoveFile(nameFile);
  }
  SetCaption(m_fileName);
  // The place control marks where both panes go. Its first rectangle is kept in m_paneRect as the
  // base from which OnSplitterMoved measures growth.
  CWnd* place = GetDlgItem(IDC_PANE_PLACE);
  if (place)
    place->GetWindowRect(&m_paneRect);
  m_tree.SetupImages();
  m_table.CreatePane(this);
  m_chartPane.CreatePane(this);
  // Set only after CreatePane: the chart pane's own initialisation already asks for a refresh,
  // which it skips while the callback is empty and the tree still unfilled. The callbacks hold
  // this, which is sound because the panes are members and do not outlive the dialog.
  m_table.SetOwner(&m_tree, [this](int mode) { return SwitchUnit(mode); }, [this] { DestroyWindow(); });
  m_chartPane.SetRefresh([this] { RefreshChart(); });
  m_table.MoveWindow(m_paneRect, false);
  m_chartPane.MoveWindow(m_paneRect, false);
  CheckRadioButton(IDC_TABLE_VIEW, IDC_CHART_VIEW, IDC_TABLE_VIEW);
  m_view = 0;
  m_table.ShowWindow(SW_SHOW);
  m_chartPane.ShowWindow(SW_HIDE);
  m_tips.Create(this);
  m_tips.Activate(true);
  m_tips.AddTool(GetDlgItem(IDC_TABLE_VIEW), "显示计算结果");
  m_tips.AddTool(GetDlgItem(IDC_CHART_VIEW), "显示负荷曲线");
  FillWeatherTree(m_tree, g_yearPubLoad);
  SetControlProperty(*this, IDC_TREE, kLayoutStretchY, 100);
  SetControlProperty(*this, IDC_PANE_PLACE, kLayoutStretchX | kLayoutStretchY, 100);
  SetControlProperty(*this, IDC_GROUP, kLayoutStretchX | kLayoutStretchY, 100);
  SetControlProperty(*this, IDC_TABLE_VIEW, kLayoutMoveX, 50);
  SetControlProperty(*this, IDC_CHART_VIEW, kLayoutMoveX, 50);
  // OnSplitterMoved places the radio buttons from these first rectangles, not from where they
  // stand at the time.
  if (CWnd* r = GetDlgItem(IDC_TABLE_VIEW))
    r->GetWindowRect(&m_radio1);
  if (CWnd* r = GetDlgItem(IDC_CHART_VIEW))
    r->GetWindowRect(&m_radio2);
  // The distances passed to AddPane come from the layout as created, so the rectangles are read
  // before LayoutAt arranges the panes.
  CRect client, tree, group;
  GetClientRect(&client);
  m_tree.GetWindowRect(&tree);
  CWnd* frame = GetDlgItem(IDC_GROUP);
  if (frame)
    frame->GetWindowRect(&group);
  AddPane({&m_tree, tree.Width() / 2, 100, tree.left, tree.top, false, client.bottom - tree.bottom, kLeft});
  if (place)
    AddPane({place, m_paneRect.Width() / 2, 100, client.right - m_paneRect.right, m_paneRect.top, false,
             client.bottom - m_paneRect.bottom, kRight});
  if (frame)
    AddPane({frame, group.Width() / 2, 100, client.right - group.right, group.top, false, client.bottom - group.bottom,
             kRight});
  SetBarMargins(tree.top, client.bottom - tree.bottom);
  LayoutAt(tree.right + kBarWidth / 2);
  // Comes last because the selection handler fills the table and the chart, which need the panes
  // and the filled tree.
  if (HTREEITEM root = m_tree.GetRootItem())
    m_tree.SelectItem(root);
  return true;
}

// Gathered anew for each use, so the quantity and fold level are those chosen at that moment.
SWeatherViews CQNFHDlg::Views() {
  return SWeatherViews{m_tree, m_table.Grid(), m_chartPane.Chart(), m_chartPane.DisplayList(), m_chartPane.Quantity(),
                       m_table.Level()};
}

void CQNFHDlg::ShowNode(HTREEITEM item) {
  // Views dereferences the chart, which exists only once the chart pane has been initialised, so a
  // selection arriving earlier or after closing must stop here.
  if (!item || !m_chartPane.IsWindow())
    return;
  SWeatherViews views = Views();
  ShowWeatherNode(views, item);
}

// Redraws the chart alone, from the selected node's record and in the grid's unit; the table is
// not touched. A selection without a record changes nothing.
void CQNFHDlg::RefreshChart() {
  HTREEITEM item = m_tree.GetSelectedItem();
  const SBaseLoad* record = WeatherTreeRecord(m_tree, item);
  if (!record)
    return;
  RefreshWeatherChart(m_chartPane.Chart(), m_chartPane.DisplayList(), record, m_chartPane.Quantity(),
                      m_table.Grid().GetUnit());
}

// Works from WEATHER.FMT, so that file has to stay in the converter's folder while the dialog is
// open; the dialog removes it only when it goes.
bool CQNFHDlg::SwitchUnit(int mode) {
  SWeatherViews views = Views();
  return SwitchWeatherUnit(views, ExchangeFile("WEATHER.FMT"), mode);
}

void CQNFHDlg::OnViewChoice() {
  m_view = GetCheckedRadioButton(IDC_TABLE_VIEW, IDC_CHART_VIEW) == IDC_CHART_VIEW ? 1 : 0;
  // The fold level is applied on the first choice of the table view only; m_tableRefreshed then
  // stays true and later choices just swap the panes.
  if (m_view == 0 && !m_tableRefreshed) {
    m_tableRefreshed = true;
    m_table.ApplyLevel();
  }
  m_table.ShowWindow(m_view == 0 ? SW_SHOW : SW_HIDE);
  m_chartPane.ShowWindow(m_view == 1 ? SW_SHOW : SW_HIDE);
}

void CQNFHDlg::OnOpenFile() {
  CFileDialog dlg(true, "*.bin", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "请选择气象数据bin文件(*.bin) |*.BIN||",
                  this);
  const int result = dlg.DoModal();
  if (result == IDCANCEL)
    return;
  if (result != IDOK) {
    adsout << "\nBIN文件选取有误!\n";
    return;
  }
  OpenWeatherFile(dlg.GetPathName());
}

void CQNFHDlg::OpenWeatherFile(const std::string& path) {
  const std::string converter = GetBin2TxtPath();
  if (!FileExists(ResolvePath(converter))) {
    adsout << "\n 未找到bin文件转换工具BIN2TXT.EXE";
    return;
  }
  std::string fmt;
  if (!ConvertBinFileToFmtFile(converter, path, fmt)) {
    adsout << "\n 未能读出气象数据文件" << std::filesystem::path(path).filename().string()
           << ": 转换工具BIN2TXT.EXE未由它生成WEATHER.FMT (文件不可读、不是气象数据bin文件, 或转换超时)";
    return;
  }
  // Caption and header change only with a year read from the new file.
  if (!FillYearWeather(fmt, m_table.Grid().GetUnit() == 0))
    return;
  // Has to precede SetCaption, which takes its text from the first header line.
  ReadHeader();
  m_fileName = std::filesystem::path(path).filename().string();
  SetCaption(m_fileName);
  FillWeatherTree(m_tree, g_yearPubLoad);
  if (HTREEITEM root = m_tree.GetRootItem()) {
    m_tree.SelectItem(root);
    // Called directly as well, so the new year appears whether or not selecting the root sends a
    // notification.
    ShowNode(root);
  }
}

void CQNFHDlg::ShowNonHourlyData() {
  CNoTimeWeaDataDlg dlg(m_header, m_table.Grid().GetUnit(), m_fileName, this);
  dlg.DoModal();
}

void CQNFHDlg::OnSplitterMoved() {
  CWnd* place = GetDlgItem(IDC_PANE_PLACE);
  if (!place || !m_table.IsWindow() || !m_chartPane.IsWindow())
    return;
  CRect r;
  place->GetWindowRect(&r);
  // Growth is counted from the first layout, not from the last move, because Resize adds it to the
  // sizes recorded then. A place first 500 wide and now 560 gives dx = 60, and asking again at 560
  // still gives 60, so repeated moves do not add up.
  const int dx = r.Width() - m_paneRect.Width(), dy = r.Height() - m_paneRect.Height();
  // Each pane is first put at the new corner in its original size; Resize then keeps that corner
  // and adds the growth.
  for (CDialog* pane : {static_cast<CDialog*>(&m_table), static_cast<CDialog*>(&m_chartPane)})
    pane->MoveWindow(CRect(r.left, r.top, r.left + m_paneRect.Width(), r.top + m_paneRect.Height()), false);
  m_table.Resize(dx, dy);
  m_chartPane.Resize(dx, dy);
  // Keeps the radio buttons in step with the middle of the pane: a left edge moved by -60 with a
  // width grown by 60 gives -60 + 30 = -30.
  const int shift = r.left - m_paneRect.left + dx / 2;
  for (auto [id, rect] : {std::pair{IDC_TABLE_VIEW, m_radio1}, std::pair{IDC_CHART_VIEW, m_radio2}})
    if (CWnd* radio = GetDlgItem(id); radio && rect.Width() > 0) {
      CRect now;
      radio->GetWindowRect(&now);
      radio->MoveWindow(CRect(rect.left + shift, now.top, rect.left + shift + rect.Width(), now.bottom), true);
    }
}

// Asks the pane in view first and this dialog last, so the pane wins where both use an id: 1051 is
// IDC_GRID in the table pane and IDC_PANE_PLACE here.
CWnd* CQNFHDlg::FindActionTarget(int id) {
  // The panes' controls are reached through this dialog; the pane place 1051 is the table.
  if (m_view == 0 && m_table.IsWindow())
    if (CWnd* w = m_table.FindActionTarget(id))
      return w;
  if (m_view == 1 && m_chartPane.IsWindow())
    if (CWnd* w = m_chartPane.FindActionTarget(id))
      return w;
  return CSplitterDialog::FindActionTarget(id);
}

void CQNFHDlg::OnDestroy() {
  CSplitterDialog::OnDestroy();
  m_table.DestroyWindow();
  m_chartPane.DestroyWindow();
  RemoveExchangeFiles();
  // From here GetWeatherDlg returns null, although g_dialog keeps the object until CloseWeatherDlg
  // frees it. The test leaves a pointer to another dialog alone.
  if (g_pQNFHDlg == this)
    g_pQNFHDlg = nullptr;
}

CQNFHDlg* GetWeatherDlg() { return g_pQNFHDlg; }

void CloseWeatherDlg() {
  if (g_dialog && g_dialog->IsWindow())
    g_dialog->DestroyWindow();
  g_dialog.reset();
  g_pQNFHDlg = nullptr;
}

bool ShowWeatherDlg() {
  CloseWeatherDlg();
  CAcModuleResourceOverride resources;
  CQNFHDlg::EnsureTemplate();
  auto dialog = std::make_unique<CQNFHDlg>();
  CWnd* frame = acedGetAcadFrame();
  // Set before Create so that GetWeatherDlg already answers while the dialog initialises. If
  // Create fails it is reset, since the local owner frees the dialog on return.
  g_pQNFHDlg = dialog.get();
  if (!dialog->Create(CQNFHDlg::IDD, frame)) {
    g_pQNFHDlg = nullptr;
    adsout << "\n创建对话框失败!\n";
    return false;
  }
  CRect r;
  dialog->GetWindowRect(&r);
  // Integer arithmetic: a width of 600 becomes 600 + 7800 / 30 = 860, and a height of 500 becomes
  // 600.
  const int w = r.Width() + r.Width() * 13 / 30, h = r.Height() + r.Height() / 5;
  // The whole screen stands in as the area to centre on when there is no frame.
  CRect host(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  if (frame)
    frame->GetWindowRect(&host);
  const int x = host.left + (host.Width() - w) / 2, y = host.top + (host.Height() - h) / 2;
  dialog->MoveWindow(CRect(x, y, x + w, y + h), true);
  dialog->ShowWindow(SW_SHOW);
  g_dialog = std::move(dialog);
  return true;
}

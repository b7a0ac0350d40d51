// CQNFHShowChartDlg.cpp - the chart pane of the annual weather dialog.
#include "weather/CQNFHShowChartDlg.h"

#include "weather/WeatherChartFill.h"
#include "weather/WeatherChartPicture.h"

#include "ui/CDataExchange.h"
#include "ui/CFileDialog.h"
#include "ui/CMessageMap.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

// Holds the chart, its two lists and its picture buttons as a child pane of another dialog. It
// fetches no weather data itself: a change in a list updates the chart type or m_quantity and then
// calls m_refresh, and the owner reads Chart, DisplayList and Quantity to refill the chart. The
// template must be registered before Create, which CreatePane sees to, and the chart object exists
// only from OnInitDialog on.
void CQNFHShowChartDlg::EnsureTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, IDD))
    return;
  CDialogTemplate t;
  t.id = IDD;
  t.rect = DialogUnitsRect(0, 0, 263, 217);
  t.Add("static", IDC_QUANTITY_LABEL, "显示内容：", DialogUnitsRect(4, 4, 40, 10));
  t.Add("combo", IDC_QUANTITY, "", DialogUnitsRect(44, 2, 64, 120));
  t.Add("static", -1, "显示类型：", DialogUnitsRect(114, 4, 40, 10));
  t.Add("combo", IDC_DISPLAY, "", DialogUnitsRect(154, 2, 50, 60));
  t.Add("button", IDC_SAVE, "曲线保存到BMP", DialogUnitsRect(4, 18, 70, 14));
  t.Add("button", IDC_CLIPBOARD, "生成图形到剪切板", DialogUnitsRect(80, 18, 80, 14));
  t.Add("static", IDC_CHART_PLACE, "", DialogUnitsRect(2, 36, 259, 179));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

CQNFHShowChartDlg::CQNFHShowChartDlg() : CDialog(IDD) {
  SetChildDialog(true);
  CMessageMap& map = GetMessageMap();
  map.OnCommand(IDC_DISPLAY, [this] { OnDisplayChange(); }, CBN_SELCHANGE);
  map.OnCommand(IDC_QUANTITY, [this] { OnQuantityChange(); }, CBN_SELCHANGE);
  map.OnCommand(IDC_CLIPBOARD, [this] { OnClipboard(); });
  map.OnCommand(IDC_SAVE, [this] { OnSave(); });
}

CQNFHShowChartDlg::~CQNFHShowChartDlg() {
  // The chart was created as a child of this pane, so it is freed while the pane's window still
  // exists.
  m_chart.reset();
  DestroyWindow();
}

bool CQNFHShowChartDlg::CreatePane(CWnd* parent) {
  EnsureTemplate();
  return Create(IDD, parent);
}

void CQNFHShowChartDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_QUANTITY, m_quantityList);
  DDX_Control(pDX, IDC_DISPLAY, m_display);
}

bool CQNFHShowChartDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect own;
  GetClientRect(&own);
  // This and m_chartRect keep the first layout; Resize calculates from them and never changes
  // them.
  m_viewRect = own;
  if (CWnd* place = GetDlgItem(IDC_CHART_PLACE))
    place->GetWindowRect(&m_chartRect);
  m_chart = std::make_unique<CGraphObject>();
  m_chart->Create(m_chartRect, this, IDC_CHART);
  m_chart->SetGraphSet(CGraphObject::kLine | CGraphObject::kBar);
  m_chart->CreateGraph(CGraphObject::kLine);
  m_display.AddString("折线图");
  m_display.AddString("柱状图");
  // Selects the bars although the graph was just created as lines; the OnDisplayChange call at the
  // end brings the chart into line with the list.
  m_display.SetCurSel(1);
  for (const char* name : kWeatherQuantityNames)
    m_quantityList.AddString(name);
  m_quantityList.SetCurSel(0);
  m_quantity = 0;
  m_tips.Create(this);
  m_tips.Activate(true);
  m_tips.AddTool(&m_quantityList, "图表曲线表示的内容");
  m_tips.AddTool(&m_display, "切换显示类型");
  m_tips.AddTool(GetDlgItem(IDC_SAVE), "曲线保存到BMP图形文件");
  m_tips.AddTool(GetDlgItem(IDC_CLIPBOARD), "生成图形到剪切板");
  OnDisplayChange();
  return true;
}

void CQNFHShowChartDlg::OnDisplayChange() {
  const int sel = m_display.GetCurSel();
  // Depends on the order in which the list was filled: 0 is lines, 1 is bars, and no selection
  // gives kNone.
  m_chart->SetGraphType(sel == 0 ? CGraphObject::kLine : sel == 1 ? CGraphObject::kBar : CGraphObject::kNone);
  m_chart->InvalidateRect(nullptr, true);
  m_quantity = m_quantityList.GetCurSel();
  // Still empty during OnInitDialog, as the owner sets it after CreatePane; calling an empty
  // std::function would throw.
  if (m_refresh)
    m_refresh();
}

void CQNFHShowChartDlg::OnQuantityChange() {
  m_quantity = m_quantityList.GetCurSel();
  if (m_refresh)
    m_refresh();
}

void CQNFHShowChartDlg::OnClipboard() {
  CopyChartPicture(*m_chart);
  MessageBox("已经生成图片到剪切板！", "提示：", MB_ICONINFORMATION);
}

void CQNFHShowChartDlg::OnSave() {
  // The copy comes before the file dialog, so it is made even when saving is cancelled.
  // SaveClipboardBitmap gets only the path, not the chart.
  CopyChartPicture(*m_chart);
  CFileDialog dlg(false, "bmp", "QXBMP", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "气象曲线图形文件(*.bmp)|*.bmp||", this);
  dlg.SetTitle("保存气象曲线图形文件");
  if (dlg.DoModal() != IDOK)
    return;
  SaveClipboardBitmap(dlg.GetPathName());
}

void CQNFHShowChartDlg::Resize(int dx, int dy) {
  // The annual weather dialog places the pane; it keeps its place and takes its new size.
  CRect at;
  GetWindowRect(&at);
  MoveWindow(CRect(at.left, at.top, at.left + m_viewRect.Width() + dx, at.top + m_viewRect.Height() + dy), true);
  // The corner stays and the far edges take the total growth: a chart first 500 wide becomes 560
  // with dx = 60, and a later call with dx = 20 gives 520, not 580.
  const CRect chart(m_chartRect.left, m_chartRect.top, m_chartRect.right + dx, m_chartRect.bottom + dy);
  if (m_chart) {
    m_chart->SetGraphSize(chart);
    m_chart->InvalidateRect(nullptr, true);
  }
}

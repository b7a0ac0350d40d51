// CWetCheckMainDlg.cpp - the internal condensation and damp check dialog, its limit choice and report.
#include "checktools/CWetCheckMainDlg.h"

#include "checktools/CBookmarkIndex.h"
#include "checktools/CHeatBridgeChildDlg.h"
#include "checktools/CSurfTempCheck.h"

#include "writer/CWordWriter.h"
#include "writer/OfficeErrorBox.h"

#include "app/CurWorkSet.h"
#include "foundation/CleanClipboard.h"
#include "library/TItemGroup.h"
#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "model/DewCheckDlgRegData.h"
#include "model/StdPredicates.h"
#include "rules/items/DewPointCalc.h"
#include "settings/CCurEnvSetting.h"
#include "settings/TWorkSet.h"

#include "CHeatInsulationRes.h"
#include "CQxcsItem.h"

#include "office/OfficeError.h"
#include "office/WordDocument.h"
#include "office/WordSelection.h"

#include "cad/AcAxDocLock.h"
#include "cad/AcDbDatabase.h"
#include "draftkernel/TDbConfig.h"
#include "draftkernel/CRegProperty.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CStatic.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace {

constexpr double kHalfPi = 1.57079632679489661923;
// Base name shared by the Word template and its bookmark index; FindWetReportFile appends ".dot"
// or ".xml".
constexpr const char* kReportName = "围护结构内部冷凝受潮验算";
// The groups are read in this order when OnInitDialog fills the construction list.
const char* const kStructGroups[] = {"外墙", "阳台隔墙", "屋顶"};

// Registers the templates of the main dialog, the figure page and the limit choice together. The
// main dialog's IDD stands for all three: once it is found nothing is added again, so a template
// added here must be registered in the same pass. The constructors of all three classes call this,
// whichever comes first.
void EnsureWetCheckMainDlgTemplates() {
  EnsureDewTablePageTemplate();
  if (CUiResources::Find(VESK_MODULE_NAME, CWetCheckMainDlg::IDD))
    return;
  using D = CWetCheckMainDlg;
  CDialogTemplate t;
  t.id = D::IDD;
  t.caption = "防潮验算";
  t.rect = DialogUnitsRect(0, 0, 440, 330);
  t.Add("static", -1, "构造", DialogUnitsRect(7, 9, 30, 8));
  t.Add("combo", D::IDC_STRUCT, "", DialogUnitsRect(40, 7, 200, 80));
  int y = 24;
  // Adds one label and edit row and moves y down by 15. Each `controls.back()` line concerns the
  // control added just before it, so the order of the statements matters. Six rows start at 24,
  // 39, 54, 69, 84 and 99; the last ends at 111, above the tab at 120. A hidden row still takes up
  // its 15 units.
  auto edit = [&](int id, const char* label, bool readOnly, bool hidden) {
    t.Add("static", -1, label, DialogUnitsRect(7, y + 2, 110, 8));
    t.controls.back().hidden = hidden;
    t.Add("edit", id, "", DialogUnitsRect(120, y, 60, 12));
    t.controls.back().disabled = readOnly;
    t.controls.back().hidden = hidden;
    y += 15;
  };
  edit(D::IDC_P, "冬季室外大气压力(Pa)", false, false);
  edit(D::IDC_TOUT, "te 室外计算温度(℃)", false, false);
  edit(D::IDC_TOUTAVG, "te 采暖期室外平均温度(℃)", false, true);
  edit(D::IDC_T, "ti 室内计算温度(℃)", false, false);
  edit(D::IDC_FA, "室内相对湿度 (%)", false, false);
  edit(D::IDC_FAOUT, "室外相对湿度 (%)", false, false);
  t.Add("static", -1, "实际增量 (%)", DialogUnitsRect(200, 26, 60, 8));
  t.Add("edit", D::IDC_INCREASE, "", DialogUnitsRect(262, 24, 40, 12));
  t.controls.back().disabled = true;
  t.Add("static", D::IDC_LIMIT_LABEL, "增量限值", DialogUnitsRect(200, 41, 40, 8));
  // Occupies the same rectangle as the limit edit added below and stays hidden. OnSelectLimit
  // gives both the same text, but Recalc reads only the edit's.
  t.Add("combo", D::IDC_LIMIT_SEL, "", DialogUnitsRect(262, 39, 40, 80));
  t.controls.back().hidden = true;
  t.Items({"2", "3", "4", "5", "6", "7", "15"});
  t.Add("edit", D::IDC_LIMIT, "", DialogUnitsRect(262, 39, 40, 12));
  t.Add("static", -1, "(%)", DialogUnitsRect(305, 41, 20, 8));
  t.Add("static", D::IDC_RESULT, "", DialogUnitsRect(200, 56, 100, 8));
  t.controls.back().hidden = true;
  t.Add("tab", D::IDC_TAB, "", DialogUnitsRect(7, 120, 426, 180));
  t.Add("button", D::IDC_EXCEL, "导出EXCEL", DialogUnitsRect(120, 308, 55, 14));
  t.Add("button", D::IDC_INSERT, "插入图中", DialogUnitsRect(180, 308, 55, 14));
  t.controls.back().hidden = true;
  t.Add("button", D::IDC_REPORT, "输出报告", DialogUnitsRect(240, 308, 55, 14));
  t.Add("button", D::IDC_CLOSE, "关 闭", DialogUnitsRect(300, 308, 55, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);

  CDialogTemplate f;
  f.id = CFigurePage::IDD;
  f.caption = "图形曲线";
  f.rect = DialogUnitsRect(0, 0, 420, 200);
  f.Add("static", CFigurePage::IDC_FIGURE, "", DialogUnitsRect(4, 4, 412, 192));
  CUiResources::Register(VESK_MODULE_NAME, f);

  CDialogTemplate s;
  s.id = CSelDeltWDlg::IDD;
  s.caption = "选择保温材料重量湿度的允许增量：";
  s.rect = DialogUnitsRect(0, 0, 340, 150);
  s.Add("listctrl", CSelDeltWDlg::IDC_LIST, "", DialogUnitsRect(7, 7, 326, 112));
  s.Add("default", IDOK, "确定", DialogUnitsRect(110, 128, 50, 14));
  s.Add("button", IDCANCEL, "取消", DialogUnitsRect(180, 128, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, s);
}

} // namespace

// GB 50176-93 table 6.1.2 (重量湿度允许增量).
const SAllowedDeltaW kAllowedDeltaW[7] = {
    {"多孔混凝土(泡沫混凝土、加气混凝土等)ρ。= 500~700kg/m3", 4},
    {"水泥膨胀珍珠岩和水泥膨胀蛭石等，ρ。= 300~500kg/m3", 6},
    {"沥青膨胀珍珠岩和沥青膨胀蛭石等，ρ。=300~400kg/m3", 7},
    {"水泥纤维板", 5},
    {"矿棉岩棉玻璃棉及其制品(板或毡)", 3},
    {"聚苯乙烯泡沫塑料", 15},
    {"矿渣和炉渣填料", 2},
};

// ---- CSelDeltWDlg -----------------------------------------------------------------------------------

CSelDeltWDlg::CSelDeltWDlg(CWnd* parent) : CDialog(IDD, parent) {
  EnsureWetCheckMainDlgTemplates();
  // Registered on the list's change notice, so the keyboard picks a row as well as the mouse does.
  GetMessageMap().OnNotify(LVN_ITEMCHANGED, IDC_LIST, [this](NMHDR*, LRESULT*) { OnItemChanged(); });
  GetMessageMap().OnNotify(NM_DBLCLK, IDC_LIST, [this](NMHDR*, LRESULT*) { OnOK(); });
}

void CSelDeltWDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST, m_list);
}

// Fills the list from kAllowedDeltaW. A row's position is its index in that table, and
// OnItemChanged depends on this, so the list must not be sorted or filtered without another way
// back to the entry.
bool CSelDeltWDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  m_list.InsertColumn(0, "保温材料名称", LVCFMT_LEFT, 350);
  m_list.InsertColumn(1, "重量湿度允许增量[Δω]", LVCFMT_LEFT, 150);
  for (int i = 0; i < 7; ++i) {
    m_list.InsertItem(i, kAllowedDeltaW[i].material);
    m_list.SetItemText(i, 1, StrFormat("%d", kAllowedDeltaW[i].deltaW));
  }
  return true;
}

// Keeps the allowance of the selected row: row 5, for example, sets m_nDeltW to 15. The notice
// also comes when a row loses its selection; GetNextItem then gives -1 and the value picked last
// stays.
void CSelDeltWDlg::OnItemChanged() {
  const int sel = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (sel >= 0 && sel < static_cast<int>(std::size(kAllowedDeltaW)))
    m_nDeltW = kAllowedDeltaW[sel].deltaW; // the row's own value, not its text read back
}

// ---- CFigurePage ----------------------------------------------------------------------------------------

CFigurePage::CFigurePage(CWnd* parent)
    : CAcUiTabChildDialog(IDD, parent), m_pDb(std::make_unique<AcDbDatabase>(true, true)) {
  EnsureWetCheckMainDlgTemplates();
  // The figure is given the address of the page's own list. The main dialog passes the same list
  // to the data page, so both pages work on one set of points.
  m_figure.SetFigurePoints(&m_points);
}

// Covers a page that goes away without OnDestroy having run. After OnDestroy the call does
// nothing, because m_bHolding is already false.
CFigurePage::~CFigurePage() {
  RestoreHeldMode();
  m_points.Reset();
}

void CFigurePage::DoDataExchange(CDataExchange* pDX) {
  CAcUiTabChildDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FIGURE, m_figure);
}

// Prepares the figure on the page's private database, then sets the current drawing's
// configuration to mode 1 for as long as the window lives. The mode found before is kept in
// m_nHeldMode for RestoreHeldMode.
bool CFigurePage::OnInitDialog() {
  CAcUiTabChildDialog::OnInitDialog();
  m_figure.Initialize(*m_pDb);
  m_figure.UpdateView();
  // Without this test a second initialisation would read back the 1 set here and keep it as the
  // mode to restore.
  if (!m_bHolding) {
    {
      // The inner block ends the life of this read access before the same record is requested for
      // writing. With no record, the default mode is the one to restore.
      const std::unique_ptr<TDbConfig> config = GetDwgGlobal(nullptr, 0);
      m_nHeldMode = config ? config->GetMode() : TDbConfig::kDefaultMode;
    }
    // The record is opened for writing with the drawing's document locked.
    if (std::unique_ptr<TDbConfig> config = GetDwgGlobal(nullptr, 1)) {
      config->SetMode(1);
      config->close();
    }
    m_bHolding = true;
  }
  return true;
}

void CFigurePage::OnDestroy() {
  // The mode goes back with the window, while its drawing is still open; the point list stays for
  // whoever reads the results and goes with the page.
  RestoreHeldMode();
  CAcUiTabChildDialog::OnDestroy();
}

// Puts back the mode kept by OnInitDialog. The flag is cleared before the record is opened, so the
// restore is tried once per hold, even if the record cannot be had.
void CFigurePage::RestoreHeldMode() {
  if (!m_bHolding)
    return;
  m_bHolding = false;
  if (std::unique_ptr<TDbConfig> config = GetDwgGlobal(nullptr, 1)) {
    config->SetMode(static_cast<std::int16_t>(m_nHeldMode));
    config->close();
  }
}

// Shows the named construction in the figure. Recalc calls this last, after the data page's table
// step, since the two pages share the point list. When GetStruct gives null, the layers and the
// angle stay as they were.
void CFigurePage::ShowStruct(const std::string& name) {
  m_sStruct = name;
  TWorkSet* ws = GetCurWorkSet();
  if (TMatStruct* st = ws ? ws->m_structLib.GetStruct(name, nullptr) : nullptr) {
    m_figure.SetMaterials(st->GetLayers(), name.c_str());
    // Roofs are drawn lying (view angle 0), other constructions standing (π/2).
    m_figure.SetRotation(SurfTGroupKey(*st).find("屋顶") != std::string::npos ? 0.0 : kHalfPi);
  }
  if (m_figure.GetDatabase() != nullptr)
    m_figure.UpdateView();
  // Taken after the update so that m_curves matches the view just built.
  m_curves = m_figure.GetCurves();
}

// ---- CWetCheckMainDlg ------------------------------------------------------------------------------------

CWetCheckMainDlg::CWetCheckMainDlg(CWnd* parent) : CAcUiTabMainDialog(IDD, parent) {
  EnsureWetCheckMainDlgTemplates();
  {
    // The stored pressure and the two outdoor temperatures are replaced in OnInitDialog by the
    // climate record's values. The stored indoor temperature and both humidities last unless
    // GetJLJCPara supplies others.
    const ArchReg::CRegProperty reg(DialogSettingsKey(kDewCheckMainDlgKey));
    reg.Read("m_sP", m_sP);
    reg.Read("m_sFa", m_sFa);
    reg.Read("m_sT", m_sT);
    reg.Read("m_sTOut", m_sTOut);
    reg.Read("m_sTOutAvg", m_sTOutAvg);
    reg.Read("m_sFaOut", m_sFaOut);
  }
  // Receives the stored texts, so it has to follow the registry read.
  InitTFaDataIfNeed(m_sT, m_sFa, m_sFaOut);
  // Both page objects exist from here on, and the dialog owns them; OnInitDialog only attaches
  // them to the tab.
  m_dataPage = std::make_unique<CHeatBridgeNonChildDlg>();
  m_figurePage = std::make_unique<CFigurePage>();
  for (int id : {IDC_P, IDC_FAOUT, IDC_FA, IDC_T, IDC_TOUT, IDC_TOUTAVG})
    GetMessageMap().OnCommand(id, [this] { OnParamChanged(); }, EN_CHANGE);
  GetMessageMap().OnCommand(IDC_STRUCT, [this] { OnParamChanged(); }, CBN_SELCHANGE);
  GetMessageMap().OnMessage(kMsgRecalc, [this](WPARAM, LPARAM) {
    Recalc();
    return LRESULT(0);
  });
  GetMessageMap().OnCommand(IDC_EXCEL, [this] { m_dataPage->m_grid.ExportToExcel(); });
  GetMessageMap().OnCommand(IDC_REPORT, [this] { OnReport(); });
  GetMessageMap().OnCommand(IDC_LIMIT_LABEL, [this] { OnSelectLimit(); });
  GetMessageMap().OnCommand(IDC_INSERT, [this] { OnInsertIntoDrawing(); });
  // A request from the data page takes the same path as the dialog's own button.
  GetMessageMap().OnMessage(CHeatBridgeNonChildDlg::kMsgInsert, [this](WPARAM, LPARAM) {
    OnInsertIntoDrawing();
    return LRESULT(0);
  });
  GetMessageMap().OnCommand(IDC_CLOSE, [this] { EndDialog(IDOK); });
}

// Stores the texts as the last UpdateData(true) left them, whichever way the dialog was closed.
CWetCheckMainDlg::~CWetCheckMainDlg() {
  ArchReg::CRegProperty reg(DialogSettingsKey(kDewCheckMainDlgKey));
  reg.Write("m_sP", m_sP);
  reg.Write("m_sFa", m_sFa);
  reg.Write("m_sT", m_sT);
  reg.Write("m_sTOut", m_sTOut);
  reg.Write("m_sTOutAvg", m_sTOutAvg);
  reg.Write("m_sFaOut", m_sFaOut);
}

void CWetCheckMainDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiTabMainDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_STRUCT, m_structCombo);
  DDX_Control(pDX, IDC_TAB, m_tab);
  DDX_Text(pDX, IDC_P, m_sP);
  DDX_Text(pDX, IDC_FA, m_sFa);
  DDX_Text(pDX, IDC_T, m_sT);
  DDX_Text(pDX, IDC_TOUT, m_sTOut);
  DDX_Text(pDX, IDC_TOUTAVG, m_sTOutAvg);
  DDX_Text(pDX, IDC_FAOUT, m_sFaOut);
  DDX_Text(pDX, IDC_INCREASE, m_sIncrease);
  DDX_Text(pDX, IDC_RESULT, m_sResult);
  DDX_CBString(pDX, IDC_LIMIT_SEL, m_sLimitSel);
  DDX_Text(pDX, IDC_LIMIT, m_sLimit);
}

// The order matters: the list is filled and a construction chosen, the pages are attached and
// share their points, the texts are set, and only then does the first calculation run.
bool CWetCheckMainDlg::OnInitDialog() {
  CAcUiTabMainDialog::OnInitDialog();
  m_structCombo.ResetContent();
  if (TWorkSet* ws = GetCurWorkSet())
    for (const char* name : kStructGroups) {
      TItemGroup* group = ws->m_structLib.GetStructGroup(name);
      if (!group)
        break;
      for (long i = 0; i < group->GetLength(); ++i)
        // A construction without a name cannot be chosen by name.
        if (const auto* st = dynamic_cast<const TMatStruct*>(group->GetAt(i)); st && !st->GetName().empty())
          m_structCombo.AddString(st->GetName());
    }
  if (m_structCombo.GetCount() > 0)
    m_structCombo.SetCurSel(0);
  // The host keeps the placement under this name (both condensation dialogs share it).
  SetDialogName("VESK:DewCheckDlg");
  SetAcadTabPointer(&m_tab);
  // Index 0 is the table page; OnTabChanged tests for this number.
  m_tab.AddTab(0, "数据表格", CHeatBridgeNonChildDlg::IDD, m_dataPage.get());
  m_tab.AddTab(1, "图形曲线", CFigurePage::IDD, m_figurePage.get());
  m_dataPage->SetFigurePoints(&m_figurePage->m_points);

  CQxcsItem& record = GetCurEnvSetting().GetQXCS();
  // For example, 1020.4 hPa becomes "102040".
  m_sP = StrFormat("%.0f", record.m_dValue[CQxcsItem::V6] * 100.0); // hPa -> Pa
  m_sTOut = StrFormat("%.2f", record.GetHeatTemp());
  // Without a heating-period average the text becomes "0.00"; the reset discards whatever the
  // failed call may have left in avg.
  double avg = 0.0;
  if (!record.GetHeatingPeriodAvgTemp(avg))
    avg = 0.0;
  m_sTOutAvg = StrFormat("%.2f", avg);
  std::string p, te, ti, faOut, fa;
  // Non-empty texts from here win over the climate record and the stored values; an empty one
  // leaves the field's text alone. All five arguments are strings, so a swapped pair would compile
  // and go unnoticed.
  GetJLJCPara(p, te, ti, faOut, fa);
  for (auto [from, to] : {std::pair{&p, &m_sP}, {&te, &m_sTOut}, {&ti, &m_sT}, {&faOut, &m_sFaOut}, {&fa, &m_sFa}})
    if (!from->empty())
      *to = *from;
  // Must come before Recalc, which begins by reading the controls back and would otherwise replace
  // these texts with the old contents of the fields.
  UpdateData(false);
  Recalc();
  // The template creates this button hidden.
  if (CWnd* w = GetDlgItem(IDC_INSERT))
    w->ShowWindow(SW_SHOW);
  // The label "增量限值" answers a click.
  if (auto* label = dynamic_cast<CStatic*>(GetDlgItem(IDC_LIMIT_LABEL)))
    label->SetNotify(true);
  // Sets the export button for the tab that is in front at the start.
  OnTabChanged();
  return true;
}

void CWetCheckMainDlg::OnParamChanged() { Recalc(); }

// The one path from the typed values to the table, the increase, the verdict and the figure. It
// serves every parameter change, the page's kMsgRecalc and WriteReport, which runs it with
// recording on to collect the report's values. Before the window exists there are no controls to
// read, so it returns.
void CWetCheckMainDlg::Recalc() {
  if (!GetSafeHwnd())
    return;
  UpdateData(true);
  const int sel = m_structCombo.GetCurSel();
  // With nothing selected, an empty name goes through the steps below.
  const std::string name = sel >= 0 ? m_structCombo.GetLBText(sel) : std::string();
  // Every typed number read whole: a refused one gives no table, no increase and no verdict, the
  // result naming the field and the text.
  FieldNumberReader read;
  // Humidities are typed in percent and used as fractions: 60 becomes 0.6.
  const double p = read.Number("冬季室外大气压力(Pa)", m_sP), te = read.Number("te 室外计算温度(℃)", m_sTOut),
               ti = read.Number("ti 室内计算温度(℃)", m_sT), fi = read.Number("室内相对湿度(%)", m_sFa) / 100.0,
               fe = read.Number("室外相对湿度(%)", m_sFaOut) / 100.0;
  std::string limitRefusal;
  // Read apart from the other fields, so a bad limit withholds only the verdict while the table
  // and the increase are still produced.
  const std::optional<int> limit = ReadFieldInt("增量限值", m_sLimit, &limitRefusal);
  if (read.Refused())
    m_dataPage->ClearTable();
  else
    m_dataPage->FillTable(name, ti, te, fi, fe);
  const SDampResult r = read.Refused() ? SDampResult{} : m_dataPage->CalcIncrement(name, p, ti, te, fi, fe);
  if (read.Refused()) {
    m_nIncrease = 0;
    // NaN rather than 0, so that the missing figure cannot pass for a calculated increase of zero;
    // comparisons such as < or <= with it are false.
    m_dIncrease = std::nan("");
    m_sIncrease = "－";
    m_sResult = read.Joined();
  } else if (!r.ok) {
    // No increase for this construction: neither the last one's figures nor a verdict stay.
    m_nIncrease = 0;
    m_dIncrease = std::nan("");
    m_sIncrease = "－";
    m_sResult = "未知结论";
  } else {
    // Two figures are kept: the integer shown in the field and the unrounded one used for the
    // verdict.
    m_nIncrease = r.recorded;
    m_dIncrease = r.dw;
    m_sIncrease = StrFormat("%d", r.recorded);
    if (!limit) {
      m_sResult = limitRefusal; // no limit read: no verdict
    } else {
      // The unrounded increase is compared: 12.9 % does not meet a limit of 12 %.
      const bool met = DampLimitMet(*limit, r.dw);
      m_sResult = met ? "满足" : "不满足";
      // Interactive recalculation leaves g_HIRes alone; the two entries are added only while a
      // report is being recorded. Without a readable limit this point is not reached, and the
      // table gets neither "ω" nor "OK".
      if (CHeatInsulationRes::m_bOn) {
        int limitValue = *limit;
        g_HIRes.AppendValue("ω", limitValue);
        double ok = met ? 1.0 : 0.0;
        g_HIRes.AppendValue("OK", ok);
      }
    }
  }
  // Outside the branches, so the figure follows the chosen construction even when a number was
  // refused.
  m_figurePage->ShowStruct(name);
  UpdateData(false);
}

// The base class handles the notice first, and the active tab is asked for after that.
bool CWetCheckMainDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const bool handled = CAcUiTabMainDialog::OnNotify(wParam, lParam, result);
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->code == TCN_SELCHANGE && hdr->hwndFrom == &m_tab)
    OnTabChanged();
  return handled;
}

// The export takes the data page's grid, so its button is enabled only while that page is in
// front.
void CWetCheckMainDlg::OnTabChanged() {
  if (CWnd* w = GetDlgItem(IDC_EXCEL))
    w->EnableWindow(m_tab.GetActiveTab() == 0);
}

bool CWetCheckMainDlg::StaticTextColor(int id, COLORREF& color) const {
  if (id == IDC_RESULT) {
    // Only the exact text "满足" is blue; "不满足", "未知结论" and the messages about refused fields are
    // all red.
    color = m_sResult == "满足" ? kBlue : kRed;
    return true;
  }
  if (id == IDC_LIMIT_LABEL) {
    color = kBlue;
    return true;
  }
  return false;
}

void CWetCheckMainDlg::OnSelectLimit() {
  CAcModuleResourceOverride resources;
  CSelDeltWDlg dlg(this);
  // A dialog closed with OK but without a positive allowance changes nothing.
  if (dlg.DoModal() == IDOK && dlg.m_nDeltW > 0) {
    // Fetches what is typed in the other fields first; the UpdateData(false) below writes every
    // field and would otherwise put older texts back.
    UpdateData(true);
    m_sLimitSel = StrFormat("%d", dlg.m_nDeltW);
    m_sLimit = m_sLimitSel;
    UpdateData(false);
  }
}

// Hides the dialog while the data page places its table in the drawing. The inner block releases
// the document lock before the dialog is shown again.
void CWetCheckMainDlg::OnInsertIntoDrawing() {
  UpdateData(true);
  const int sel = m_structCombo.GetCurSel();
  const std::string name = sel >= 0 ? m_structCombo.GetLBText(sel) : std::string();
  ShowWindow(SW_HIDE);
  {
    AcAxDocLock lock;
    m_dataPage->InsertIntoDrawing(name);
  }
  ShowWindow(SW_SHOW);
}

void CWetCheckMainDlg::EnableButtons(bool enable) {
  for (int id : {IDC_EXCEL, IDC_REPORT, IDC_INSERT, IDC_CLOSE})
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(enable);
}

// Looks under the program root first, then in the standard's sub-folder, and returns an empty
// string if neither has the file. For ".dot" a file with an added "x" counts as found too, but the
// returned path still ends in ".dot".
std::string FindWetReportFile(const std::string& extension) {
  const std::string file = std::string(kReportName) + extension;
  const std::string path = ResolvePath(g_sAppRoot + "sys\\std\\" + file);
  if (FileExists(path) || (extension == ".dot" && FileExists(path + "x")))
    return path;
  std::string sub;
  CareOtherFileStdSubPath(sub, file.c_str(), 0);
  if (!sub.empty()) {
    const std::string resolved = ResolvePath(sub);
    if (FileExists(resolved) || (extension == ".dot" && FileExists(resolved + "x")))
      return resolved;
  }
  return {};
}

void CWetCheckMainDlg::OnReport() {
  // Keeps a second report, an export or closing from being started by these buttons while Word is
  // at work.
  EnableButtons(false);
  WriteReport();
  EnableButtons(true);
  // EnableButtons(true) has also enabled the export button; this turns it off again when the curve
  // page is in front.
  OnTabChanged();
  // The report's table travels through the clipboard, see the Copy in WriteReport.
  CleanClipboard();
}

// Works with two documents from one template. `second` is scratch: the recorded table is written
// into it, and its "DataTab" range is copied to the end of `report`, the one the user keeps. The
// writer acts on one document at a time, so each SetDocument decides where the following calls
// land.
void CWetCheckMainDlg::WriteReport() {
  CBookmarkIndex index;
  // Checked before Word is started, so a missing index ends here with no document to clean up.
  const std::string indexPath = FindWetReportFile(".xml");
  if (indexPath.empty() || !index.Load(indexPath)) {
    AfxMessageBox("找不到书签索引文件!");
    return;
  }
  // When no template is found the usual path is tried all the same, and the failure ends in the
  // message below.
  std::string tmpl = FindWetReportFile(".dot");
  if (tmpl.empty())
    tmpl = ResolvePath(g_sAppRoot + "sys\\std\\" + kReportName + ".dot");
  CWordWriter writer;
  bool opened = false;
  try {
    opened = writer.Open(tmpl);
  } catch (const office::OfficeError&) {
  }
  if (!opened) {
    AfxMessageBox("启动Word失败或找不到模板!");
    return;
  }
  TWorkSet* ws = GetCurWorkSet();
  try {
    // The kept document loses the template's own table text; the filled table is pasted at its end
    // instead.
    writer.SetBookmarkText("DataTab", "");
    writer.GoToStoryEnd();
    // The second document becomes the writer's; the report is the one it hands back.
    std::shared_ptr<office::Document> report = writer.NewFromTemplate(tmpl);
    std::shared_ptr<office::Document> second = writer.GetDocument();
    writer.SetDocument(report);
    {
      CHIRecording recording;
      // Repeats the calculation with recording on, which fills g_HIRes with the values shown in
      // the dialog.
      Recalc();
      CHeatInsulationRes::m_bOn = false;
      writer.GoToStoryEnd();
      // The insertion point belongs to `report` and must be taken before the writer is switched to
      // the other document.
      const long at = writer.GetSelectionStart();
      // A copy, because g_HIRes is emptied when `recording` goes out of scope.
      const CHeatInsulationRes table = g_HIRes;
      writer.SetDocument(second);
      // Block 1 selects the numbered form of the table, not the plain single-construction one.
      WriteSurfTTable(writer, index, table, ws ? &ws->m_structLib : nullptr, 1);
      if (writer.GoToBookmark("DataTab")) {
        second->GetSelection().Copy();
        writer.SetDocument(report);
        // Equal start and end make an empty selection, so the paste inserts and overwrites
        // nothing.
        writer.SelectRange(at, at);
        writer.PasteIntoDocument();
      } else {
        writer.SetDocument(report);
      }
    }
    // Closed only after the paste, when nothing more is needed from it.
    CloseWordDocument(second.get());
    writer.SetDocument(report);
    // A failure to set the default folder is shown but does not cost the user the finished report.
    try {
      if (ws)
        writer.SetDefaultFilePath(ws->GetFilePath());
    } catch (const std::exception& e) {
      ShowOfficeErrorBox(e);
    }
    // Reached only when writing went through; the handlers below end Word instead.
    writer.SetVisible(true);
  } catch (const office::OfficeError& e) {
    ShowOfficeErrorBox(e);
    // Quit may fail as well after an Office error; its own handler keeps that from leaving this
    // one.
    try {
      writer.Quit();
    } catch (const std::exception&) {
    }
  } catch (const std::exception&) {
    AfxMessageBox("输出过程出现异常");
    try {
      writer.Quit();
    } catch (const std::exception&) {
    }
  }
}

// The lock and the resource override are declared before the dialog and so outlive it: the figure
// page may restore the drawing's mode as late as its destructor, and that write needs the locked
// document.
void CmdFCYS() {
  AcAxDocLock lock;
  CAcModuleResourceOverride resources;
  CWetCheckMainDlg dlg;
  dlg.DoModal();
}

// CCalTXXSDlg.cpp - the building data dialog, its spreadsheet export and the command "SJTQ".
#include "tools/CCalTXXSDlg.h"

#include "tools/PlaceTables.h"

#include "app/CurWorkSet.h"
#include "library/CNewLinearThermalLib.h"
#include "model/CWorkSetAcSystems.h"
#include "model/SEBuilding.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "settings/SettingsContext.h"

#include "CExcelApp.h"
#include "CExcelBook.h"
#include "CExcelRange.h"
#include "CExcelSheet.h"
#include "office/ExcelApp.h"
#include "office/SheetRange.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CButton.h"
#include "ui/CEdit.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr uint32_t kTitleColour = 0xFF0000; // the spreadsheet's colour number
constexpr int kCentre = -4108;              // horizontal alignment: centred (the spreadsheet's xlHAlignCenter)
constexpr const char* kNumberFormat = "0.00_ ";

void EnsureCalTXXSDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CCalTXXSDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CCalTXXSDlg::IDD;
  t.caption = "建筑数据提取";
  t.rect = DialogUnitsRect(0, 0, 480, 300);
  t.Add("listctrl", CCalTXXSDlg::IDC_LIST, "", DialogUnitsRect(7, 7, 466, 150));
  t.Add("frame", 6087, "形体数据结果", DialogUnitsRect(7, 162, 466, 72));
  const struct {
    int check, label, edit;
    const char* checkText;
    const char* labelText;
  } rows[] = {
      {CCalTXXSDlg::IDC_AUTO_AREA, 6080, CCalTXXSDlg::IDC_AREA, "建筑面积", "建筑面积"},
      {CCalTXXSDlg::IDC_AUTO_HEIGHT, 6084, CCalTXXSDlg::IDC_HEIGHT, "地上高度", "地上高度"},
      {CCalTXXSDlg::IDC_AUTO_STOREYS, 6089, CCalTXXSDlg::IDC_STOREYS, "地上层数", "地上层数"},
  };
  int y = 176;
  for (const auto& r : rows) {
    t.Add("check", r.check, r.checkText, DialogUnitsRect(15, y, 50, 12));
    t.Add("static", r.label, r.labelText, DialogUnitsRect(70, y + 2, 40, 10));
    t.Add("edit", r.edit, "", DialogUnitsRect(112, y, 70, 14));
    y += 18;
  }
  t.Add("static", 6081, "地上体积", DialogUnitsRect(200, 178, 40, 10));
  t.Add("edit", CCalTXXSDlg::IDC_VOLUME, "", DialogUnitsRect(242, 176, 70, 14));
  t.Add("static", 6085, "外表面积", DialogUnitsRect(200, 196, 40, 10));
  t.Add("edit", CCalTXXSDlg::IDC_SURFACE, "", DialogUnitsRect(242, 194, 70, 14));
  t.Add("static", 6082, "体形系数", DialogUnitsRect(200, 214, 40, 10));
  t.Add("edit", CCalTXXSDlg::IDC_SHAPE, "", DialogUnitsRect(242, 212, 70, 14));
  t.Add("button", CCalTXXSDlg::IDC_RECOMPUTE, "<= 外表面积/地上体积", DialogUnitsRect(318, 212, 100, 14));
  t.Add("static", 1027, "说明：形体数据结果将用于后续的节能设计，请注意保存结果。", DialogUnitsRect(7, 238, 466, 10));
  t.Add("static", 10082, "注：1.周长、建筑面积、外侧面积、挑空楼板面积和屋顶面积均按建筑轮廓计算；",
        DialogUnitsRect(7, 250, 466, 10));
  t.Add("static", 10083, "    2.首层封闭阳台挑空面积计入“凸窗等附加面积”。", DialogUnitsRect(7, 262, 466, 10));
  t.Add("button", CCalTXXSDlg::IDC_EXCEL, "导出EXCEL", DialogUnitsRect(143, 279, 60, 14));
  t.Add("button", CCalTXXSDlg::IDC_INSERT, "插入图中", DialogUnitsRect(209, 279, 60, 14));
  t.Add("button", CCalTXXSDlg::IDC_CALCULATE, "计算", DialogUnitsRect(275, 279, 60, 14));
  t.Add("default", IDOK, "确定保存", DialogUnitsRect(341, 279, 60, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(407, 279, 60, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

// A figure the measurement may leave unknown: the volume of a model that tells none, and the shape
// factor over it. The project settings keep such a figure as 0, which every reader takes as not
// known; the edit shows it "－" rather than a 0 that reads as a measured volume, and an edit left
// "－" or empty keeps it unknown. A typed figure is read as any number.
constexpr double kNoFigure = 1e-6;
constexpr const char* kUnknownFigure = "－";

void DDX_FigureOrUnknown(CDataExchange* pDX, int controlId, double& value) {
  if (!pDX || pDX->Failed() || !pDX->PrepareEditCtrl(controlId))
    return;
  if (pDX->m_bSaveAndValidate) {
    const std::string text = Trim(pDX->GetControlText(controlId));
    if (text.empty() || text == kUnknownFigure) {
      value = 0;
      return;
    }
  } else if (!(std::fabs(value) > kNoFigure)) {
    pDX->SetControlText(controlId, kUnknownFigure);
    return;
  }
  DDX_Text(pDX, controlId, value);
}

// A figure in the text placed above the table: "－" when not known.
std::string FigureText(const char* format, double value) {
  return std::fabs(value) > kNoFigure ? StrFormatC(format, value) : std::string(kUnknownFigure);
}

double Rounded(const char* format, double value) {
  double out = value;
  ParseDouble(StrFormatC(format, value), out);
  return out;
}

// Characters (not bytes) of a UTF-8 text.
int CharCount(const std::string& text) {
  int n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80)
      ++n;
  return n;
}

// A cell value that stays text (a storey label such as "1" would otherwise read as a number).
office::CellValue TextValue(const std::string& text) {
  office::CellValue v;
  v.kind = office::CellValue::Text;
  v.text = text;
  return v;
}

char Column(int index) { return static_cast<char>('A' + index); }

// The project's new linear-bridge library says nothing while the dialog is open.
class CLTLibQuietScope {
public:
  CLTLibQuietScope() : m_old(g_iNewLTLibErrMode) { g_iNewLTLibErrMode = 1; }
  ~CLTLibQuietScope() { g_iNewLTLibErrMode = m_old; }
  CLTLibQuietScope(const CLTLibQuietScope&) = delete;
  CLTLibQuietScope& operator=(const CLTLibQuietScope&) = delete;

private:
  int m_old;
};

} // namespace

CCalTXXSDlg::CCalTXXSDlg(CWnd* parent) : CToolTipDialog(IDD, parent) {
  GetMessageMap().OnCommand(IDC_CALCULATE, [this] { Calculate(); });
  GetMessageMap().OnCommand(IDC_RECOMPUTE, [this] { OnRecompute(); });
  GetMessageMap().OnCommand(IDC_EXCEL, [this] { ExportToExcel(); });
  GetMessageMap().OnCommand(IDC_INSERT, [this] { OnInsert(); });
  for (int id : {IDC_AUTO_AREA, IDC_AUTO_HEIGHT, IDC_AUTO_STOREYS})
    GetMessageMap().OnCommand(id, [this] { OnSwitch(); });
}

int CCalTXXSDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureCalTXXSDlgTemplate();
  const CLTLibQuietScope quiet;
  return CToolTipDialog::DoModal();
}

void CCalTXXSDlg::DoDataExchange(CDataExchange* pDX) {
  CToolTipDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST, m_list);
  DDX_Text(pDX, IDC_AREA, m_area);
  DDX_Text(pDX, IDC_HEIGHT, m_height);
  DDX_Text(pDX, IDC_STOREYS, m_storeys);
  DDX_FigureOrUnknown(pDX, IDC_VOLUME, m_volume);
  DDX_Text(pDX, IDC_SURFACE, m_surface);
  DDX_FigureOrUnknown(pDX, IDC_SHAPE, m_shape);
  DDX_Check(pDX, IDC_AUTO_AREA, m_autoArea);
  DDX_Check(pDX, IDC_AUTO_HEIGHT, m_autoHeight);
  DDX_Check(pDX, IDC_AUTO_STOREYS, m_autoStoreys);
}

bool CCalTXXSDlg::OnInitDialog() {
  CToolTipDialog::OnInitDialog();
  for (int id : {IDC_AUTO_AREA, IDC_AUTO_HEIGHT, IDC_AUTO_STOREYS})
    AddToolTip(id, "勾选后自动计算");
  AddToolTip(IDOK, "将结果保存到工程设置中，以便后续输出");

  // The list stretches; the result block moves down; the buttons keep to the lower right corner.
  m_resize.Create(this, true, 100);
  m_resize.SetGripEnabled(true);
  m_resize.Add(IDC_LIST, 0, 0, 100, 100);
  for (int id : {6087, 1027, 10082, 10083})
    m_resize.Add(id, 0, 100, 100, 0);
  for (int id : {IDC_AUTO_AREA, IDC_AUTO_HEIGHT, IDC_AUTO_STOREYS, 6080, 6084, 6089, 6081, 6085, 6082, IDC_AREA,
                 IDC_HEIGHT, IDC_STOREYS, IDC_VOLUME, IDC_SURFACE, IDC_SHAPE, IDC_RECOMPUTE})
    m_resize.Add(id, 0, 100, 0, 0);
  for (int id : {IDC_EXCEL, IDC_INSERT, IDC_CALCULATE, IDOK, IDCANCEL})
    m_resize.Add(id, 100, 100, 0, 0);
  m_resize.SetMinimumTrackingSize();

  m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  InitColumns();

  const CCurEnvSetting& env = GetCurEnvSetting();
  m_stat = env.GetBuildingStatData();
  if (m_stat.buildingArea > 1e-6) {
    m_area = m_stat.buildingArea;
    m_surface = m_stat.extSurfArea;
    m_volume = m_stat.volume;
    m_shape = m_stat.shapeCoe;
  }
  m_height = env.GetHeight();
  m_storeys = env.GetNumStoreyAboveGround(nullptr);
  m_autoArea = env.IsAutoCalBldgArea() != 0;
  m_autoHeight = env.IsAutoCalHeightAboveGround() != 0;
  m_autoStoreys = env.IsAutoCalNumStoreyAboveGround() != 0;
  UpdateData(false);
  if (std::fabs(m_area * m_surface * m_volume * m_height) < 1e-6)
    Calculate();
  UpdateReadOnly();
  for (int id : {IDC_EXCEL, IDC_INSERT, IDOK})
    if (CWnd* w = GetDlgItem(id))
      w->ShowWindow(SW_SHOW);
  return true;
}

void CCalTXXSDlg::OnSize(UINT type, int cx, int cy) {
  CToolTipDialog::OnSize(type, cx, cy);
  if (m_resize.IsCreated())
    m_resize.Layout(cx, cy);
}

void CCalTXXSDlg::InitColumns() {
  CRect client;
  m_list.GetClientRect(&client);
  const int u = client.Width() / 9 - 1;
  const bool bay = BayAdditionsShown();
  m_list.InsertColumn(0, "楼层", LVCFMT_LEFT, static_cast<int>(u * 1.5 / 3));
  m_list.InsertColumn(1, "层高", LVCFMT_LEFT, static_cast<int>(u * 2.0 / 3));
  m_list.InsertColumn(2, "周长", LVCFMT_LEFT, static_cast<int>(u * 3.3 / 3));
  const int wide = static_cast<int>(u * 3.5 / 3);
  int c = 3;
  for (const char* title : {"建筑面积", "外侧面积", "挑空楼板面积", "屋顶面积"})
    m_list.InsertColumn(c++, title, LVCFMT_LEFT, wide);
  if (bay)
    m_list.InsertColumn(c++, "凸窗附加面积", LVCFMT_LEFT, wide);
  m_list.InsertColumn(c++, "地上体积", LVCFMT_LEFT, wide);
  if (bay)
    m_list.InsertColumn(c++, "凸窗附加体积", LVCFMT_LEFT, wide);
}

void CCalTXXSDlg::UpdateReadOnly() {
  const std::pair<int, bool> edits[] = {{IDC_AREA, m_autoArea}, {IDC_HEIGHT, m_autoHeight}, {IDC_STOREYS, m_autoStoreys}};
  for (const auto& [id, on] : edits)
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(id)))
      edit->SetReadOnly(on);
}

bool CCalTXXSDlg::Calculate() {
  CWnd* button = GetDlgItem(IDC_CALCULATE);
  if (button)
    button->EnableWindow(false);
  CStatModel model;
  if (!model.Build()) {
    if (button)
      button->EnableWindow(true);
    return false;
  }
  const SEBuilding& building = model.Building();
  BuildStoreyStatRows(building, m_rows);
  std::string why;
  if (!SumBuildingStat(building, m_stat, m_rows, &why) && !why.empty())
    adsout << "\n " << why;
  FillList();

  UpdateData(true);
  m_area = Rounded("%.3f", m_stat.buildingArea);
  m_surface = Rounded("%.3f", m_stat.extSurfArea);
  m_volume = Rounded("%.3f", m_stat.volume);
  m_shape = Rounded("%f", m_stat.shapeCoe);
  m_height = Rounded("%.3f", m_stat.heightAboveGround);
  m_storeys = building.CalNumStoreyAboveGround();
  UpdateData(false);
  if (button)
    button->EnableWindow(true);
  return true;
}

void CCalTXXSDlg::FillList() {
  m_list.DeleteAllItems();
  const bool bay = BayAdditionsShown();
  double sums[10] = {};
  bool volumeKnown = true, extFloorKnown = true, roofKnown = true;
  for (const StoreyStatRow& r : m_rows) {
    const bool above = r.number > 0;
    const int item = m_list.InsertItem(m_list.GetItemCount(), StrFormatC("%d", r.number));
    int c = 1;
    m_list.SetItemText(item, c++, StrFormatC("%.3f", r.height));
    m_list.SetItemText(item, c++, StrFormatC("%.2f", r.perimeter));
    m_list.SetItemText(item, c++, StrFormatC("%.2f", r.area));
    m_list.SetItemText(item, c++, StrFormatC("%.2f", r.sideArea));
    m_list.SetItemText(item, c++,
                       !above ? std::string("0") : r.extFloorKnown ? StrFormatC("%.2f", r.extFloorArea) : std::string("－"));
    m_list.SetItemText(item, c++, r.roofKnown ? StrFormatC("%.2f", r.roofArea) : std::string("－"));
    if (bay)
      m_list.SetItemText(item, c++, StrFormatC("%.2f", r.bayAddArea));
    m_list.SetItemText(item, c++, !above ? std::string("0") : r.volumeKnown ? StrFormatC("%.2f", r.volume) : std::string("－"));
    if (bay)
      m_list.SetItemText(item, c++, StrFormatC("%.2f", r.bayAddVolume));
    if (above) {
      sums[1] += r.height;
      sums[5] += r.extFloorArea;
      sums[6] += r.roofArea;
      sums[8] += r.volume;
      volumeKnown = volumeKnown && r.volumeKnown;
      extFloorKnown = extFloorKnown && r.extFloorKnown;
    }
    roofKnown = roofKnown && r.roofKnown;
    sums[3] += r.area;
    sums[4] += r.sideArea;
    sums[7] += r.bayAddArea;
    sums[9] += r.bayAddVolume;
  }
  const int item = m_list.InsertItem(m_list.GetItemCount(), "合计");
  int c = 1;
  m_list.SetItemText(item, c++, StrFormatC("%.2f", sums[1]));
  ++c; // nothing under the perimeter
  for (int k : {3, 4})
    m_list.SetItemText(item, c++, StrFormatC("%.2f", sums[k]));
  m_list.SetItemText(item, c++, extFloorKnown ? StrFormatC("%.2f", sums[5]) : std::string("－"));
  m_list.SetItemText(item, c++, roofKnown ? StrFormatC("%.2f", sums[6]) : std::string("－"));
  if (bay)
    m_list.SetItemText(item, c++, StrFormatC("%.2f", sums[7]));
  m_list.SetItemText(item, c++, volumeKnown ? StrFormatC("%.2f", sums[8]) : std::string("－"));
  if (bay)
    m_list.SetItemText(item, c++, StrFormatC("%.2f", sums[9]));
}

void CCalTXXSDlg::OnRecompute() {
  UpdateData(true);
  m_shape = std::fabs(m_volume) > 0.001 ? m_surface / m_volume : 0.0;
  m_shape = Rounded("%f", m_shape);
  UpdateData(false);
}

void CCalTXXSDlg::OnSwitch() {
  UpdateData(true);
  UpdateReadOnly();
}

void CCalTXXSDlg::OnInsert() {
  UpdateData(true);
  const std::string text = StrFormatC("建筑高度=%.2f; 建筑面积=%.2f; 外表面积=%.2f; 地上体积=", m_height, m_area, m_surface) +
                           FigureText("%.2f", m_volume) + "; 体形系数=" + FigureText("%.3f", m_shape) +
                           StrFormatC("; 地上层数=%d", m_storeys);
  ShowWindow(SW_HIDE);
  PlaceListAsTable(m_list, "-楼层数据表-", text.c_str());
  ShowWindow(SW_SHOW);
}

void CCalTXXSDlg::OnOK() {
  if (!UpdateData(true))
    return;
  m_stat.shapeCoe = m_shape;
  m_stat.buildingArea = m_area;
  m_stat.volume = m_volume;
  m_stat.extSurfArea = m_surface;
  CCurEnvSetting& env = GetCurEnvSetting();
  env.SetBuildingStatData(m_stat);
  env.SetHeight(m_height);
  env.SetArea(m_area);
  env.SetNumStoreyAboveGround(m_storeys);
  env.SetAutoCalBldgArea(m_autoArea ? 1 : 0);
  env.SetAutoCalHeightAboveGround(m_autoHeight ? 1 : 0);
  env.SetAutoCalNumStoreyAboveGround(m_autoStoreys ? 1 : 0);
  EndDialog(IDOK);
}

bool CCalTXXSDlg::ExportToExcel() {
  CExcelApp app;
  if (!app.Initialize())
    return false;
  if (TWorkSet* ws = GetCurWorkSetPtr())
    app.App()->SetDefaultFilePath(ws->GetFilePath());
  CExcelBook book = app.AddBook("");
  CExcelSheet sheet = book.GetSheet(1);
  auto cell = [&sheet](int row, int col) { return *sheet.GetCell(row, col).Range(); };

  const int cols = m_list.GetColumnCount();
  const int lines = m_list.GetItemCount() - 1; // storey lines; the last line is the sum
  const int t = lines + 2;
  for (int c = 0; c < cols; ++c) {
    office::SheetRange r = cell(1, c + 1);
    const std::string title = m_list.GetColumnHeading(c);
    r.SetValue(title);
    r.SetHorizontalAlignment(kCentre);
    r.SetFontColor(kTitleColour);
    r.SetBold(true);
    r.SetColumnWidth(CharCount(title) <= 4 ? 10 : 15);
  }
  cell(1, 1).SetRowHeight(20);
  for (int i = 0; i < lines; ++i)
    for (int c = 0; c < cols; ++c) {
      office::SheetRange r = cell(i + 2, c + 1);
      const std::string text = m_list.GetItemText(i, c);
      double number = 0;
      if (ParseDouble(text, number))
        r.SetNumber(number);
      else
        r.SetValue(TextValue(text));
      r.SetHorizontalAlignment(kCentre);
      if (c > 0)
        r.SetNumberFormat(kNumberFormat);
    }
  office::SheetRange total = cell(t, 1);
  total.SetValue(TextValue("合计"));
  total.SetHorizontalAlignment(kCentre);
  for (int c = 1; c < cols; ++c) {
    if (c == 2)
      continue; // the perimeter is not summed
    std::string formula = "=";
    for (int i = 0; i < lines; ++i) {
      if (c == 1 && m_list.GetItemText(i, 0).rfind('-', 0) == 0)
        continue; // storeys numbered below zero have no height above ground
      formula += StrFormatC("%c%d+", Column(c), i + 2);
    }
    if (formula.size() > 1)
      formula.pop_back();
    else
      formula += "0";
    office::SheetRange r = cell(t, c + 1);
    r.SetFormula(formula);
    r.SetHorizontalAlignment(kCentre);
    r.SetNumberFormat(kNumberFormat);
  }

  const bool surfBit = CVesStdSetting::g_stdSet.HasBldgSurfAreaFlag(kLeaveOutBayAdditions);
  const bool volBit = CVesStdSetting::g_stdSet.HasBldgVolFlag(kLeaveOutBayAdditions);
  const std::string surface = surfBit ? StrFormatC("=%c%d+%c%d+%c%d", 'E', t, 'F', t, 'G', t)
                                      : StrFormatC("=%c%d+%c%d+%c%d+%c%d", 'E', t, 'F', t, 'G', t, 'H', t);
  std::string volume;
  if (surfBit && volBit)
    volume = StrFormatC("=%c%d", 'H', t);
  else if (volBit)
    volume = StrFormatC("=%c%d", 'I', t);
  else
    volume = StrFormatC("=%c%d+%c%d", 'I', t, 'J', t);
  const std::pair<const char*, std::string> summary[] = {
      {"建筑面积", StrFormatC("=%c%d", 'D', t)},
      {"外表面积", surface},
      {"地上体积", volume},
      {"体形系数", StrFormatC("=%c%d/%c%d", 'B', t + 4, 'B', t + 6)},
  };
  int row = t + 2;
  for (const auto& [label, formula] : summary) {
    office::SheetRange a = cell(row, 1);
    a.SetValue(TextValue(label));
    a.SetHorizontalAlignment(kCentre);
    a.SetBold(true);
    a.SetFontColor(kTitleColour);
    office::SheetRange b = cell(row, 2);
    b.SetFormula(formula);
    b.SetHorizontalAlignment(kCentre);
    b.SetNumberFormat(kNumberFormat);
    row += 2;
  }
  return true;
}

void CmdBuildingStat() {
  // The figures build the model, which initialises the systems: not the project's business here.
  CStoredAcSystems stored;
  CCalTXXSDlg dlg;
  dlg.DoModal();
}

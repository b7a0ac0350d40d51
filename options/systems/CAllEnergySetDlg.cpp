// CAllEnergySetDlg.cpp - the whole-energy settings dialogs, their pages and the command RSDL.
#include "systems/CAllEnergySetDlg.h"

#include "project/ReferencePictures.h"

#include "app/CurWorkSet.h"
#include "settings/CDornSimuPara.h"
#include "settings/TWorkSet.h"

#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdLisp.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiAction.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

constexpr COLORREF kLinkBlue = RGB(0, 0, 255);

void Register(CDialogTemplate& t) { CUiResources::Register(VESK_MODULE_NAME, t); }

void EnsureTemplates() {
  if (CUiResources::Find(VESK_MODULE_NAME, CAllEnergySetDlg::IDD))
    return;
  {
    CDialogTemplate t;
    t.id = CAllEnergySetDlg::IDD;
    t.caption = "全能耗设置";
    t.rect = DialogUnitsRect(0, 0, 330, 260);
    t.Add("static", CAllEnergySetDlg::IDC_PLACE, "", DialogUnitsRect(14, 14, 300, 210));
    t.controls.back().hidden = true;
    t.Add("default", IDOK, "确 定", DialogUnitsRect(140, 238, 50, 14));
    t.Add("button", IDCANCEL, "取 消", DialogUnitsRect(200, 238, 50, 14));
    t.Add("button", CAllEnergySetDlg::IDC_APPLY, "应用", DialogUnitsRect(260, 238, 50, 14));
    Register(t);
  }
  {
    using P = CPageColdHeatSource;
    CDialogTemplate t;
    t.id = P::IDD;
    t.caption = "冷热源";
    t.rect = DialogUnitsRect(0, 0, 290, 190);
    int x = 7;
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
    Register(t);
  }
  {
    using P = CPageLightOfRoom;
    CDialogTemplate t;
    t.id = P::IDD;
    t.caption = "照明参数";
    t.rect = DialogUnitsRect(0, 0, 290, 190);
    t.Add("static", -1, "光诱导孔", DialogUnitsRect(7, 12, 60, 10));
    t.Add("edit", P::IDC_LIH, "", DialogUnitsRect(70, 10, 60, 12));
    t.Add("static", -1, "个", DialogUnitsRect(134, 12, 20, 10));
    t.Add("static", -1, "光伏发电量", DialogUnitsRect(7, 30, 60, 10));
    t.Add("edit", P::IDC_PV, "", DialogUnitsRect(70, 28, 60, 12));
    t.Add("static", -1, "kWh", DialogUnitsRect(134, 30, 20, 10));
    t.Add("link", P::IDC_ZONE_LINK, "光气候区", DialogUnitsRect(7, 48, 60, 10));
    t.controls.back().hidden = true;
    t.Add("combo", P::IDC_ZONE, "", DialogUnitsRect(70, 46, 60, 60));
    t.controls.back().hidden = true;
    Register(t);
  }
  {
    using P = CHeatWaterSysDlg;
    CDialogTemplate t;
    t.id = P::IDD;
    t.caption = "热水系统";
    t.rect = DialogUnitsRect(0, 0, 290, 190);
    struct Row {
      int link, edit;
      const char* text;
    };
    const Row rows[] = {{P::IDC_LINK_RATION, P::IDC_RATION, "热水用水定额(L)"},
                        {-1, P::IDC_AREA_PER_PERSON, "用水人员密度(㎡/人)"},
                        {P::IDC_LINK_INITIAL, P::IDC_INITIAL_TEMP, "用水初始温度(℃)"},
                        {P::IDC_LINK_GRADE, P::IDC_GRADE, "电热水器能效等级"},
                        {P::IDC_LINK_SOLAR_RATIO, P::IDC_SOLAR_RATIO, "太阳能热水保证率"},
                        {P::IDC_LINK_SOLAR_CONVERSION, P::IDC_SOLAR_CONVERSION, "太阳能产品转换率"},
                        {P::IDC_LINK_GROUND, P::IDC_GROUND_TEMP, "地下水温度(℃)"}};
    int y = 10;
    for (const Row& r : rows) {
      t.Add(r.link > 0 ? "link" : "static", r.link, r.text, DialogUnitsRect(7, y + 2, 90, 10));
      t.Add(r.edit == P::IDC_GRADE ? "combo" : "edit", r.edit, "", DialogUnitsRect(100, y, 60, r.edit == P::IDC_GRADE ? 80 : 12));
      y += 18;
    }
    t.Add("check", P::IDC_USE_SOLAR, "使用太阳能", DialogUnitsRect(170, 82, 80, 12));
    t.Add("check", P::IDC_GROUND_SOURCE, "有地热源", DialogUnitsRect(170, 118, 80, 12));
    Register(t);
  }
}

} // namespace

// ---- Cold and heat sources

CPageColdHeatSource::CPageColdHeatSource() : CPropertyPage(IDD) {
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
      box->AddString("锅炉");
      box->AddString("热泵");
    }
  for (int id : {IDC_COLD_TYPE, IDC_COLD_TYPE_REF})
    if (auto* box = dynamic_cast<CComboBox*>(GetDlgItem(id))) {
      box->AddString("冷水机组");
      box->AddString("单元机组");
    }
  CPropertyPage::OnInitDialog();
  UpdateLabels();
  return true;
}

void CPageColdHeatSource::UpdateLabels() {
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

void CPageColdHeatSource::Store() {
  TWorkSet* ws = GetCurWorkSet();
  if (!ws)
    return;
  CDornSimuPara& d = ws->m_dornOptions.SimuParaDesin;
  CDornSimuPara& r = ws->m_dornOptions.SimuParaRef;
  d.HST = m_iHeatType, d.BE = m_dHeatValue, d.CST = m_iColdType, d.CSCOP = m_dColdValue;
  r.HST = m_iHeatTypeRef, r.BE = m_dHeatValueRef, r.CST = m_iColdTypeRef, r.CSCOP = m_dColdValueRef;
}

// ---- Lighting

CPageLightOfRoom::CPageLightOfRoom(CDornParaOther* record) : CPropertyPage(IDD), m_pRecord(record) { Load(); }

void CPageLightOfRoom::Load() {
  m_iZone = m_pRecord->DayLightRegion - 1;
  m_iNumOfLIH = m_pRecord->NumOfLIH;
  m_fPhotPowerGen = m_pRecord->PhotPowerGen;
}

void CPageLightOfRoom::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ZONE_LINK, m_zoneLink);
  DDX_CBIndex(pDX, IDC_ZONE, m_iZone);
  DDX_Text(pDX, IDC_LIH, m_iNumOfLIH);
  DDX_Text(pDX, IDC_PV, m_fPhotPowerGen);
}

bool CPageLightOfRoom::OnInitDialog() {
  if (auto* box = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ZONE)))
    for (const char* zone : {"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ"})
      box->AddString(zone);
  CPropertyPage::OnInitDialog();
  m_zoneLink.SetTextColor(kLinkBlue).SetLink(true, true);
  m_toolTip.Create(this);
  m_toolTip.Activate(true);
  m_toolTip.AddTool(&m_zoneLink, "点击显示光气候区图");
  return true;
}

bool CPageLightOfRoom::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_ZONE_LINK && HIWORD(wParam) == STN_CLICKED) {
    ShowRefPicture("LIGHTRGN", "JPG", this);
    return true;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CPageLightOfRoom::Store() {
  m_pRecord->DayLightRegion = m_iZone + 1;
  m_pRecord->NumOfLIH = m_iNumOfLIH;
  m_pRecord->PhotPowerGen = m_fPhotPowerGen;
}

// ---- Hot water

namespace {

struct SLinkInfo {
  int id;
  const char* tip;
  std::string_view picture;
  const char* type;
};
const SLinkInfo kLinks[6] = {
    {CHeatWaterSysDlg::IDC_LINK_GRADE, "点击显示表2 电热水器能效等级", kRefPictureTab2, "JPG"},
    {CHeatWaterSysDlg::IDC_LINK_INITIAL, "点击显示表3 冷水计算温度", kRefPictureTab3, "GIF"},
    {CHeatWaterSysDlg::IDC_LINK_GROUND, "点击显示表3 冷水计算温度", kRefPictureTab3, "GIF"},
    {CHeatWaterSysDlg::IDC_LINK_RATION, "点击显示表4 热水用水定额", kRefPictureTab4, "GIF"},
    {CHeatWaterSysDlg::IDC_LINK_SOLAR_RATIO, "点击显示表5 太阳能产品转换率和热水保证率", kRefPictureTab5, "GIF"},
    {CHeatWaterSysDlg::IDC_LINK_SOLAR_CONVERSION, "点击显示表5 太阳能产品转换率和热水保证率", kRefPictureTab5, "GIF"},
};

} // namespace

CHeatWaterSysDlg::CHeatWaterSysDlg(CDornParaOther* record) : CPropertyPage(IDD), m_pRecord(record) { Load(); }

void CHeatWaterSysDlg::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  for (int i = 0; i < 6; ++i)
    DDX_Control(pDX, kLinks[i].id, m_links[i]);
  CDornParaOther& r = *m_pRecord;
  DDX_Text(pDX, IDC_RATION, r.nHeatWaterRation);
  DDX_Text(pDX, IDC_AREA_PER_PERSON, r.nAreaPerPerson);
  DDX_Text(pDX, IDC_INITIAL_TEMP, r.nInitialWaterTemp);
  DDX_Text(pDX, IDC_SOLAR_RATIO, r.nSolarEnergyAssuranceRatio);
  DDX_Text(pDX, IDC_SOLAR_CONVERSION, r.nConversionRateOfSoalrEnergy);
  DDX_Text(pDX, IDC_GROUND_TEMP, r.nInitialGourndWaterTemp);
  DDX_CBIndex(pDX, IDC_GRADE, m_iGrade);
  DDX_Check(pDX, IDC_USE_SOLAR, r.bUseSolarEnergy);
  DDX_Check(pDX, IDC_GROUND_SOURCE, r.bHasGroundHeatSource);
}

bool CHeatWaterSysDlg::OnInitDialog() {
  if (auto* box = dynamic_cast<CComboBox*>(GetDlgItem(IDC_GRADE)))
    for (const char* grade : {"1", "2", "3", "4", "5"})
      box->AddString(grade);
  CPropertyPage::OnInitDialog();
  m_toolTip.Create(this);
  m_toolTip.Activate(true);
  for (int i = 0; i < 6; ++i) {
    m_links[i].SetTextColor(kLinkBlue).SetLink(true, true);
    m_toolTip.AddTool(&m_links[i], kLinks[i].tip);
  }
  SolarRule();
  GroundRule();
  return true;
}

void CHeatWaterSysDlg::SolarRule() {
  const bool on = m_pRecord->bUseSolarEnergy != 0;
  for (int id : {IDC_SOLAR_RATIO, IDC_SOLAR_CONVERSION, IDC_LINK_SOLAR_RATIO, IDC_LINK_SOLAR_CONVERSION})
    if (CWnd* w = GetDlgItem(id)) {
      w->EnableWindow(on);
      w->Invalidate();
    }
}

void CHeatWaterSysDlg::GroundRule() {
  const bool on = m_pRecord->bHasGroundHeatSource != 0;
  for (int id : {IDC_GROUND_TEMP, IDC_LINK_GROUND})
    if (CWnd* w = GetDlgItem(id)) {
      w->EnableWindow(on);
      w->Invalidate();
    }
}

bool CHeatWaterSysDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (code == BN_CLICKED && (id == IDC_USE_SOLAR || id == IDC_GROUND_SOURCE)) {
    UpdateData(true);
    id == IDC_USE_SOLAR ? SolarRule() : GroundRule();
    return true;
  }
  if (code == STN_CLICKED)
    for (const SLinkInfo& link : kLinks)
      if (link.id == id) {
        ShowRefPicture(link.picture, link.type, this);
        return true;
      }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CHeatWaterSysDlg::Store() { m_pRecord->nHeatWaterElecEnergyCoLevel = m_iGrade + 1; }

// ---- Sheets


CAllEnergySetSheet::CAllEnergySetSheet() {
  EnsureTemplates();
  if (const TWorkSet* ws = GetCurWorkSet())
    m_record = ws->m_dornOptions.ParaOther;
  m_light.Load();
  m_hotWater.Load();
  AddPage(&m_coldHeat);
  AddPage(&m_light);
  AddPage(&m_hotWater);
  AddPage(&m_drive);
}

void CAllEnergySetSheet::ApplySettings() {
  if (!IsWindow())
    return;
  UpdateData(true);
  if (m_coldHeat.IsWindow() && m_coldHeat.UpdateData(true))
    m_coldHeat.Store();
  if (m_light.IsWindow() && m_light.UpdateData(true))
    m_light.Store();
  if (m_hotWater.IsWindow() && m_hotWater.UpdateData(true))
    m_hotWater.Store();
  if (m_drive.IsWindow() && m_drive.UpdateData(true))
    m_drive.StoreAll();
  if (TWorkSet* ws = GetCurWorkSet())
    ws->m_dornOptions.ParaOther = m_record;
}

CAllEnergySetSheet2::CAllEnergySetSheet2() {
  EnsureTemplates();
  if (const TWorkSet* ws = GetCurWorkSet())
    m_record = ws->m_dornOptions.HotWaterElevator;
  m_hotWater.Load();
  AddPage(&m_hotWater);
  AddPage(&m_lifts);
}

void CAllEnergySetSheet2::ApplySettings() {
  if (!IsWindow())
    return;
  UpdateData(true);
  if (m_hotWater.IsWindow() && m_hotWater.UpdateData(true))
    m_hotWater.Store();
  if (m_lifts.IsWindow() && m_lifts.UpdateData(true))
    m_lifts.StoreAll();
  if (TWorkSet* ws = GetCurWorkSet())
    ws->m_dornOptions.HotWaterElevator = m_record;
}

// ---- Dialogs

namespace {

// Places the sheet as a child at the placeholder, 7 pixels up and left, and makes the pages' windows.
void PlaceSheet(CDialog& dlg, CPropertySheet& sheet, std::initializer_list<int> pages) {
  sheet.Create(&dlg);
  CRect place;
  if (CWnd* frame = dlg.GetDlgItem(CAllEnergySetDlg::IDC_PLACE))
    frame->GetWindowRect(&place);
  CRect rect;
  sheet.GetWindowRect(&rect);
  sheet.MoveWindow(CRect(place.left - 7, place.top - 7, place.left - 7 + rect.Width(), place.top - 7 + rect.Height()));
  for (int page : pages)
    sheet.SetActivePage(page);
}

} // namespace

CAllEnergySetDlg::CAllEnergySetDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

int CAllEnergySetDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureTemplates();
  return CAcUiDialog::DoModal();
}

bool CAllEnergySetDlg::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  PlaceSheet(*this, m_sheet, {2, 1, 0});
  return true;
}

bool CAllEnergySetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_APPLY && HIWORD(wParam) == BN_CLICKED) {
    m_sheet.ApplySettings();
    return true;
  }
  return CAcUiDialog::OnCommand(wParam, lParam);
}

void CAllEnergySetDlg::OnOK() {
  m_sheet.ApplySettings();
  EndDialog(IDOK);
}

CWnd* CAllEnergySetDlg::FindActionTarget(int id) {
  if (CWnd* own = GetDlgItem(id); own && own != &m_sheet)
    return own;
  return m_sheet.FindActionTarget(id);
}

CAllEnergySetDlg2::CAllEnergySetDlg2(CWnd* parent) : CAcUiDialog(CAllEnergySetDlg::IDD, parent) {}

int CAllEnergySetDlg2::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureTemplates();
  return CAcUiDialog::DoModal();
}

bool CAllEnergySetDlg2::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  PlaceSheet(*this, m_sheet, {1, 0});
  return true;
}

bool CAllEnergySetDlg2::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == CAllEnergySetDlg::IDC_APPLY && HIWORD(wParam) == BN_CLICKED) {
    m_sheet.ApplySettings();
    return true;
  }
  return CAcUiDialog::OnCommand(wParam, lParam);
}

void CAllEnergySetDlg2::OnOK() {
  m_sheet.ApplySettings();
  EndDialog(IDOK);
}

CWnd* CAllEnergySetDlg2::FindActionTarget(int id) {
  if (CWnd* own = GetDlgItem(id); own && own != &m_sheet)
    return own;
  return m_sheet.FindActionTarget(id);
}

bool CAllEnergySetDlg::ApplyAction(const CUiAction& action, std::string& error) {
  if (action.verb == "page")
    return m_sheet.ApplyAction(action, error);
  return CAcUiDialog::ApplyAction(action, error);
}

bool CAllEnergySetDlg2::ApplyAction(const CUiAction& action, std::string& error) {
  if (action.verb == "page")
    return m_sheet.ApplyAction(action, error);
  return CAcUiDialog::ApplyAction(action, error);
}

void CmdHotWaterElevator() {
  CAcModuleResourceOverride resources;
  CAllEnergySetDlg2 dlg;
  dlg.DoModal();
}

bool IsLoadForYear() {
  resbuf* args = acutBuildList(RTSTR, "IsLoadForYear", 0);
  resbuf* result = nullptr;
  acedInvoke(args, &result);
  acutRelRb(args);
  bool yes = false;
  if (result) {
    if (result->restype == RTSHORT)
      yes = result->resval.rint != 0;
    else if (result->restype == RTLONG)
      yes = static_cast<short>(result->resval.rlong) != 0;
    acutRelRb(result);
  }
  return yes;
}

// CLightOfRoomPage.cpp - the whole-energy lighting page and the lighting table document.
#include "rooms/CLightOfRoomPage.h"

#include "project/ReferencePictures.h"

#include "app/TextHelpers.h"
#include "records/CPrRoomType.h"
#include "settings/CVesStdSetting.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CComboBox.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"

#include "base/AppPaths.h"
#include "base/NumberText.h"

#include <tuple>

namespace {

constexpr const char* kDensities[] = {"5", "6", "7", "8", "11", "12", "13", "15", "18", "19", "20", "30"}; // W/m²
constexpr const char* kIlluminances[] = {"50", "75", "100", "150", "200", "300", "500", "750"};             // lx
constexpr COLORREF kLinkBlue = RGB(0, 0, 255);
// The lighting standard type whose table is a document rather than a picture.
constexpr int kHtmlLightStd = 2;

// Registers a template only when the module does not have it yet, so calling this again changes
// nothing. Both the page constructor and CShowHtmDlg::DoModal call it, because the table dialog
// can be opened on its own.
void EnsureLightOfRoomPageTemplates() {
  using P = CLightOfRoomPage;
  if (!CUiResources::Find(VESK_MODULE_NAME, P::IDD)) {
    CDialogTemplate t;
    t.id = P::IDD;
    t.caption = "照明参数(全能耗)";
    t.rect = DialogUnitsRect(0, 0, 300, 170);
    t.Add("link", P::IDC_REF_LINK, "参照建筑照明功率密度", DialogUnitsRect(7, 10, 100, 10));
    t.Add("combo", P::IDC_REF_DENSITY, "", DialogUnitsRect(110, 8, 60, 80));
    t.Add("static", -1, "W/m2", DialogUnitsRect(174, 10, 30, 10));
    t.Add("static", P::IDC_DESIGN_LABEL, "设计建筑照明功率密度", DialogUnitsRect(7, 30, 100, 10));
    t.Add("combo", P::IDC_DESIGN_DENSITY, "", DialogUnitsRect(110, 28, 60, 80));
    t.Add("static", -1, "W/m2", DialogUnitsRect(174, 30, 30, 10));
    t.Add("check", P::IDC_SAME_AS_REF, "同参照建筑", DialogUnitsRect(210, 30, 70, 10));
    t.Add("group", -1, "设计建筑照明功率密度 参考计算公式", DialogUnitsRect(7, 50, 286, 60));
    t.Add("static", -1, "设计建筑照明功率密度 =", DialogUnitsRect(15, 74, 100, 10));
    t.Add("link", P::IDC_ILLUM_LINK, "设计建筑实际照度", DialogUnitsRect(120, 64, 90, 10));
    t.Add("line", -1, "", DialogUnitsRect(120, 76, 90, 1));
    t.Add("link", P::IDC_EFF_LINK, "设计建筑实际光效η", DialogUnitsRect(120, 82, 90, 10));
    // Both rows are built hidden, but their controls still exist, so DoDataExchange can carry
    // illuminance and efficacy through them. The hidden mark goes on controls.back() and therefore
    // has to follow its own Add directly.
    for (auto [id, unit, y] : {std::tuple{P::IDC_ILLUMINANCE, "lx", 120}, std::tuple{P::IDC_EFFICACY, "lm/W", 136}}) {
      t.Add(id == P::IDC_ILLUMINANCE ? "combo" : "edit", id, "", DialogUnitsRect(110, y, 60, 12));
      t.controls.back().hidden = true;
      t.Add("static", -1, unit, DialogUnitsRect(174, y + 2, 30, 10));
      t.controls.back().hidden = true;
    }
    t.Add("static", -1, "光诱导孔", DialogUnitsRect(7, 152, 40, 10));
    t.controls.back().hidden = true;
    t.Add("edit", P::IDC_LIH, "", DialogUnitsRect(50, 150, 40, 12));
    t.controls.back().hidden = true;
    t.Add("static", -1, "光伏发电量", DialogUnitsRect(100, 152, 40, 10));
    t.controls.back().hidden = true;
    t.Add("edit", P::IDC_PV, "", DialogUnitsRect(145, 150, 40, 12));
    t.controls.back().hidden = true;
    CUiResources::Register(VESK_MODULE_NAME, t);
  }
  if (!CUiResources::Find(VESK_MODULE_NAME, CShowHtmDlg::IDD)) {
    CDialogTemplate t;
    t.id = CShowHtmDlg::IDD;
    t.caption = "照明功率密度限值";
    t.rect = DialogUnitsRect(0, 0, 400, 300);
    t.Add("custom", CShowHtmDlg::IDC_BROWSER, "", DialogUnitsRect(0, 0, 400, 300));
    CUiResources::Register(VESK_MODULE_NAME, t);
  }
}

// Dropping trailing zeros gives 11.0 the text "11", which is the spelling used in kDensities, so a
// stored value can match a list entry.
std::string Decimals2(double v) { return DoubleToStr(v, 2, true); }

} // namespace

CLightOfRoomPage::CLightOfRoomPage() : ETSLayoutPropertyPage(IDD) { EnsureLightOfRoomPageTemplates(); }

bool CLightOfRoomPage::RefDensityEditable() const { return m_pRoomType && m_pRoomType->IsCustom == 1; }

// Fills the members only; Show moves them on to the controls. The tick is derived rather than
// stored: a room type without a design lighting value counts as equal to the reference.
void CLightOfRoomPage::SetData(const CPrRoomType& type) {
  m_sRefDensity = Decimals2(type.Light);
  m_sDesignDensity = Decimals2(type.GetLightQ(true));
  m_sIlluminance = Decimals2(type.GetIlluminace());
  m_fEfficacy = type.GetEffOfLight();
  m_bSameAsRef = !type.HasLightQDesign();
}

// All texts are parsed before the first assignment, so a refusal leaves the room type untouched.
// Efficacy is not parsed here because DoDataExchange has already turned it into a float.
bool CLightOfRoomPage::GetData(CPrRoomType& type, std::string* refusal) const {
  FieldNumberReader numbers;
  const double ref = numbers.Number("参照建筑照明功率密度", m_sRefDensity);
  // With the tick set the design text is not read at all, so leftover text in the disabled box
  // cannot cause a refusal. The 0.0 is only a filler: the branch below clears the design value
  // instead of storing it.
  const double design = m_bSameAsRef ? 0.0 : numbers.Number("设计建筑照明功率密度", m_sDesignDensity);
  const double illuminance = numbers.Number("设计建筑实际照度", m_sIlluminance);
  if (numbers.Refused()) {
    if (refusal)
      *refusal = numbers.Joined("\n");
    return false;
  }
  // The value is narrowed to float: 18.6 becomes about 18.6000004, which shows as 18.6 again at 2
  // decimals.
  type.Light = static_cast<float>(ref);
  if (m_bSameAsRef)
    type.ClearLightQDesign();
  else
    type.SetLightQDesign(static_cast<float>(design));
  type.SetIlluminace(static_cast<float>(illuminance));
  type.SetEffOfLight(m_fEfficacy);
  return true;
}

// Before the dialog exists only the members are set. OnInitDialog loads them again from
// m_pRoomType, so the early call does no harm.
void CLightOfRoomPage::Show(const CPrRoomType& type) {
  SetData(type);
  if (m_bInit) {
    UpdateData(false);
    UpdateEnabling();
  }
}

// Without initialised controls there is nothing to read back, and the members as SetData or the
// caller left them are stored.
bool CLightOfRoomPage::Store(CPrRoomType& type) {
  if (m_bInit)
    UpdateData(true);
  std::string refusal;
  if (GetData(type, &refusal))
    return true;
  AfxMessageBox(refusal + "\n请输入数值。");
  return false;
}

void CLightOfRoomPage::DoDataExchange(CDataExchange* pDX) {
  ETSLayoutPropertyPage::DoDataExchange(pDX);
  // These three bindings must have run before OnInitDialog colours the labels and attaches
  // tooltips to them.
  DDX_Control(pDX, IDC_EFF_LINK, m_effLink);
  DDX_Control(pDX, IDC_ILLUM_LINK, m_illumLink);
  DDX_Control(pDX, IDC_REF_LINK, m_refLink);
  DDX_CBString(pDX, IDC_REF_DENSITY, m_sRefDensity);
  DDX_CBString(pDX, IDC_DESIGN_DENSITY, m_sDesignDensity);
  DDX_CBString(pDX, IDC_ILLUMINANCE, m_sIlluminance);
  DDX_Text(pDX, IDC_EFFICACY, m_fEfficacy);
  DDX_Text(pDX, IDC_LIH, m_iLightInducingHoles);
  DDX_Text(pDX, IDC_PV, m_fPhotovoltaic);
  DDX_Check(pDX, IDC_SAME_AS_REF, m_bSameAsRef);
}

bool CLightOfRoomPage::OnInitDialog() {
  // The lists are filled before the base OnInitDialog, whose data exchange then places the member
  // texts in combos that already have their entries.
  for (int id : {IDC_REF_DENSITY, IDC_DESIGN_DENSITY})
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(id)))
      for (const char* d : kDensities)
        combo->AddString(d);
  if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ILLUMINANCE)))
    for (const char* lx : kIlluminances)
      combo->AddString(lx);
  // From here on Show and Store exchange data with the controls; before this they work on the
  // members alone.
  m_bInit = true;
  if (m_pRoomType)
    SetData(*m_pRoomType);
  ETSLayoutPropertyPage::OnInitDialog(); // links bound, members shown
  for (CLabel* link : {&m_effLink, &m_illumLink, &m_refLink})
    link->SetTextColor(kLinkBlue);
  m_toolTip.Create(this);
  m_toolTip.AddTool(&m_refLink, "点击显示表6.1.1-表6.1.6");
  m_toolTip.AddTool(&m_illumLink, "点击显示表6.1.1-表6.1.6");
  m_toolTip.AddTool(&m_effLink, "点击显示表1 自镇流荧光灯能效等级");
  UpdateEnabling();
  return true;
}

// Decides from the members, not from the controls, so after a click UpdateData(true) has to run
// first.
void CLightOfRoomPage::UpdateEnabling() {
  if (CWnd* w = GetDlgItem(IDC_REF_DENSITY))
    w->EnableWindow(RefDensityEditable());
  if (CWnd* w = GetDlgItem(IDC_DESIGN_DENSITY))
    w->EnableWindow(!m_bSameAsRef);
}

// Ticking copies the reference text over the design text: with reference 11 and design 9 the
// design box turns to 11 and is disabled. Unticking enables the box again but leaves 11 in it,
// since the 9 is not kept.
void CLightOfRoomPage::OnSameAsRef() {
  UpdateData(true);
  if (m_bSameAsRef)
    m_sDesignDensity = m_sRefDensity;
  UpdateData(false);
  UpdateEnabling();
}

void CLightOfRoomPage::OnTableLink(int id) {
  // The efficacy link opens a picture under every standard. The two other links share one table,
  // which is an HTML document for type kHtmlLightStd and a picture otherwise.
  if (id != IDC_EFF_LINK && CVesStdSetting::g_stdSet.GetLightStdType() == kHtmlLightStd) {
    CShowHtmDlg dlg(this);
    dlg.DoModal();
    return;
  }
  ShowRefPicture(id == IDC_EFF_LINK ? "LIGHTTAB1" : "TAB611_616", "GIF", this);
}

bool CLightOfRoomPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id == IDC_SAME_AS_REF && HIWORD(wParam) == BN_CLICKED) {
    OnSameAsRef();
    return true;
  }
  if ((id == IDC_EFF_LINK || id == IDC_ILLUM_LINK || id == IDC_REF_LINK) && HIWORD(wParam) == STN_CLICKED) {
    OnTableLink(id);
    return true;
  }
  return ETSLayoutPropertyPage::OnCommand(wParam, lParam);
}

CShowHtmDlg::CShowHtmDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

int CShowHtmDlg::DoModal() {
  // The override lasts until this function returns, so it also covers the template lookup made
  // while the base class runs the dialog.
  CAcModuleResourceOverride resources;
  EnsureLightOfRoomPageTemplates();
  return CAcUiDialog::DoModal();
}

void CShowHtmDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_BROWSER, m_browser);
}

bool CShowHtmDlg::OnInitDialog() {
  // The base call comes first because its data exchange binds m_browser to the placeholder
  // control, and Navigate needs the bound control.
  CAcUiDialog::OnInitDialog();
  // The table is installation data; a missing file leaves the browser's failed navigation.
  m_browser.Navigate(ResolvePath(g_sAppRoot + kDocument));
  return true;
}

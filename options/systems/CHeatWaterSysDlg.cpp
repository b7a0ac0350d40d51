// CHeatWaterSysDlg.cpp - the hot-water values, the enable rules and the table pictures.
#include "systems/CHeatWaterSysDlg.h"

#include "project/ReferencePictures.h"

#include "ui/CComboBox.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

// Edits the hot-water fields of the record given to the constructor, which must outlive the page.
// UpdateData(true) writes the typed values straight into that record; only the grade waits in
// m_iGrade until Store. The two check boxes drive SolarRule and GroundRule, which read the record
// and so must run after an exchange. A click on a link label opens the reference picture that
// kLinks names for it.
constexpr COLORREF kLinkBlue = RGB(0, 0, 255);

void EnsureHeatWaterSysDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CHeatWaterSysDlg::IDD))
    return;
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
  // Rows step by 18 units, which puts the solar ratio at 10 + 4 * 18 = 82 and the ground
  // temperature at 10 + 6 * 18 = 118, level with the two check boxes added after the loop.
  // Inserting a row above them breaks that match.
  int y = 10;
  for (const Row& r : rows) {
    t.Add(r.link > 0 ? "link" : "static", r.link, r.text, DialogUnitsRect(7, y + 2, 90, 10));
    t.Add(r.edit == P::IDC_GRADE ? "combo" : "edit", r.edit, "", DialogUnitsRect(100, y, 60, r.edit == P::IDC_GRADE ? 80 : 12));
    y += 18;
  }
  t.Add("check", P::IDC_USE_SOLAR, "使用太阳能", DialogUnitsRect(170, 82, 80, 12));
  t.Add("check", P::IDC_GROUND_SOURCE, "有地热源", DialogUnitsRect(170, 118, 80, 12));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

namespace {

struct SLinkInfo {
  int id;
  const char* tip;
  std::string_view picture;
  const char* type;
};
// The index here is also the index into m_links, for the control exchange and for the tooltips, so
// entries and labels must stay in step.
const SLinkInfo kLinks[6] = {
    {CHeatWaterSysDlg::IDC_LINK_GRADE, "点击显示表2 电热水器能效等级", kRefPictureTab2, "JPG"},
    {CHeatWaterSysDlg::IDC_LINK_INITIAL, "点击显示表3 冷水计算温度", kRefPictureTab3, "GIF"},
    {CHeatWaterSysDlg::IDC_LINK_GROUND, "点击显示表3 冷水计算温度", kRefPictureTab3, "GIF"},
    {CHeatWaterSysDlg::IDC_LINK_RATION, "点击显示表4 热水用水定额", kRefPictureTab4, "GIF"},
    {CHeatWaterSysDlg::IDC_LINK_SOLAR_RATIO, "点击显示表5 太阳能产品转换率和热水保证率", kRefPictureTab5, "GIF"},
    {CHeatWaterSysDlg::IDC_LINK_SOLAR_CONVERSION, "点击显示表5 太阳能产品转换率和热水保证率", kRefPictureTab5, "GIF"},
};

} // namespace

CHeatWaterSysDlg::CHeatWaterSysDlg(CDornParaOther* record) : CPropertyPage(IDD), m_pRecord(record) {
  EnsureHeatWaterSysDlgTemplate();
  Load();
}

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
  // The items go in before the base call, whose exchange selects the grade by index; an empty list
  // would have nothing to select.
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
    // The rules look at the record, so the new check state has to be exchanged into it first.
    UpdateData(true);
    id == IDC_USE_SOLAR ? SolarRule() : GroundRule();
    return true;
  }
  // STN_CLICKED has the same value as BN_CLICKED, 0, so the control id alone decides; an id not in
  // kLinks goes on to the base class.
  if (code == STN_CLICKED)
    for (const SLinkInfo& link : kLinks)
      if (link.id == id) {
        ShowRefPicture(link.picture, link.type, this);
        return true;
      }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// Uses the index left by the last exchange and does not read the combo itself: index 2 is stored
// as grade 3.
void CHeatWaterSysDlg::Store() { m_pRecord->nHeatWaterElecEnergyCoLevel = m_iGrade + 1; }

// CPageLightOfRoom.cpp - the lighting quantities and the light climate picture.
#include "systems/CPageLightOfRoom.h"

#include "project/ReferencePictures.h"

#include "ui/CComboBox.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

// Edits three lighting values on copies held in the page: Load takes them from the record, the
// exchange moves them to and from the controls, and Store puts them back. The record stays
// unchanged until Store, which relies on an earlier exchange to have fetched the controls. A click
// on the zone link shows a picture.
constexpr COLORREF kLightLinkBlue = RGB(0, 0, 255);

void EnsurePageLightOfRoomTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CPageLightOfRoom::IDD))
    return;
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
  // The flag applies to the control added last, so link and combo each need their own. The hidden
  // combo still takes part in the exchange.
  t.controls.back().hidden = true;
  t.Add("combo", P::IDC_ZONE, "", DialogUnitsRect(70, 46, 60, 60));
  t.controls.back().hidden = true;
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

CPageLightOfRoom::CPageLightOfRoom(CDornParaOther* record) : CPropertyPage(IDD), m_pRecord(record) {
  EnsurePageLightOfRoomTemplate();
  Load();
}

void CPageLightOfRoom::Load() {
  // The combo counts from 0, the record from 1: zone 2 becomes index 1, and Store turns it back
  // into 2.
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
  // The items are needed although the combo is hidden: without them no index could be selected, an
  // exchange would read -1 and Store would write zone 0.
  if (auto* box = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ZONE)))
    for (const char* zone : {"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ"})
      box->AddString(zone);
  CPropertyPage::OnInitDialog();
  m_zoneLink.SetTextColor(kLightLinkBlue).SetLink(true, true);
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

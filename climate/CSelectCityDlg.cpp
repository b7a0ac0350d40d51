// CSelectCityDlg.cpp - the city picker: its template, the province and city lists and the summary.
#include "CSelectCityDlg.h"

#include "CQxcs.h"

#include "base/Cp936.h"
#include "base/StrFormat.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CEdit.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include <algorithm>
#include <vector>

namespace {

// The first record of the library; a slot emptied by a deletion is skipped, so that the dialog
// never opens with a city shown in the lists but no record behind it.
CQxcsItem* FirstRecord(const CQxcs& lib) {
  for (int i = 0; i < lib.GetItemCount(); ++i)
    if (CQxcsItem* item = lib.GetItem(i))
      return item;
  return nullptr;
}

} // namespace

void CSelectCityDlg::EnsureTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, IDD))
    return;
  CDialogTemplate t;
  t.id = IDD;
  t.caption = "地区";
  t.rect = DialogUnitsRect(0, 0, 204, 252);
  t.Add("frame", -1, "当前地区", DialogUnitsRect(7, 2, 190, 61));
  t.Add("static", 1085, "地区:", DialogUnitsRect(12, 17, 25, 9));
  t.Add("edit", IDC_CITY_NAME, "", DialogUnitsRect(39, 17, 150, 12));
  t.Add("static", 1086, "经度:", DialogUnitsRect(12, 32, 21, 9));
  t.Add("edit", IDC_LONGITUDE, "", DialogUnitsRect(39, 32, 44, 12));
  t.Add("static", 1087, "纬度:", DialogUnitsRect(90, 32, 21, 9));
  t.Add("edit", IDC_LATITUDE, "", DialogUnitsRect(118, 32, 43, 12));
  t.Add("static", 1092, "说明：", DialogUnitsRect(12, 48, 24, 9));
  t.Add("edit", IDC_NOTE, "", DialogUnitsRect(39, 48, 149, 12));
  t.Add("frame", -1, "地区选择", DialogUnitsRect(7, 65, 190, 163));
  t.Add("static", 1089, "省份", DialogUnitsRect(12, 78, 58, 9));
  t.Add("static", 1090, "地区(城市)", DialogUnitsRect(81, 79, 58, 9));
  t.Add("list", IDC_PROVINCE, "", DialogUnitsRect(12, 89, 64, 132));
  t.Add("list", IDC_CITY, "", DialogUnitsRect(79, 89, 118, 132));
  t.Add("default", IDOK, "确定", DialogUnitsRect(70, 231, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(130, 231, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

bool CSelectCityDlg::IsListed(const CQxcsItem* item) { return item && item->IsShow() > 0; }

CQxcsItem* SelectCity(const std::string& cityName) {
  CSelectCityDlg::EnsureTemplate();
  CAcModuleResourceOverride resources;
  CSelectCityDlg dlg;
  dlg.SetSelectedItem(GetWeaLib().GetItem(cityName));
  return dlg.DoModal() == IDOK ? dlg.GetSelectedItem() : nullptr;
}

CSelectCityDlg::CSelectCityDlg(CWnd* parent) : CDialog(IDD, parent) { EnsureTemplate(); }

int CSelectCityDlg::DoModal() {
  CAcModuleResourceOverride resources;
  return CDialog::DoModal();
}

void CSelectCityDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PROVINCE, m_lstProvince);
  DDX_Control(pDX, IDC_CITY, m_lstCity);
  DDX_Text(pDX, IDC_LATITUDE, m_strLatitude);
  DDX_Text(pDX, IDC_LONGITUDE, m_strLongitude);
  DDX_Text(pDX, IDC_CITY_NAME, m_strCityName);
  DDX_Text(pDX, IDC_NOTE, m_strNote);
}

bool CSelectCityDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int id : {IDC_CITY_NAME, IDC_LONGITUDE, IDC_LATITUDE, IDC_NOTE})
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(id)))
      edit->SetReadOnly(true);
  m_lstProvince.ResetContent();
  m_lstCity.ResetContent();

  CQxcs& lib = GetWeaLib();
  if (!m_pSelItem)
    m_pSelItem = FirstRecord(lib);

  std::vector<std::string> provinces;
  lib.GetProvinceList(provinces);
  std::stable_sort(provinces.begin(), provinces.end(), Cp936Less());
  const std::string province = m_pSelItem ? m_pSelItem->m_sProvince : std::string();
  const std::string city = m_pSelItem ? m_pSelItem->m_sCity : std::string();

  int provinceRow = -1;
  for (const std::string& p : provinces) {
    const int row = m_lstProvince.AddString(p);
    if (provinceRow < 0 && p == province)
      provinceRow = row;
  }
  if (!provinces.empty()) {
    provinceRow = std::max(provinceRow, 0);
    m_lstProvince.SetCurSel(provinceRow);
    std::vector<CQxcsItem*> cities;
    lib.GetCityList(m_lstProvince.GetText(provinceRow), cities);
    // The row of the selected record itself; else of the first listed city of its name (two rows
    // of one name stay apart); else row 0.
    int cityRow = -1, nameRow = -1, shown = 0;
    for (CQxcsItem* c : cities) {
      if (!IsListed(c))
        continue;
      m_lstCity.AddString(c->m_sCity);
      if (c == m_pSelItem)
        cityRow = shown;
      if (nameRow < 0 && c->m_sCity == city)
        nameRow = shown;
      ++shown;
    }
    if (!cities.empty())
      m_lstCity.SetCurSel(cityRow >= 0 ? cityRow : nameRow >= 0 ? nameRow : 0);
  }
  RefreshSummary();
  m_bInitializing = false;
  OnSelchangeCity();
  return true;
}

bool CSelectCityDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == LBN_SELCHANGE) {
    if (LOWORD(wParam) == IDC_PROVINCE) {
      OnSelchangeProvince();
      return true;
    }
    if (LOWORD(wParam) == IDC_CITY) {
      OnSelchangeCity();
      return true;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CSelectCityDlg::OnSelchangeProvince() {
  if (m_bInitializing)
    return;
  m_lstCity.ResetContent();
  const int row = m_lstProvince.GetCurSel();
  if (row < 0)
    return;
  std::vector<CQxcsItem*> cities;
  GetWeaLib().GetCityList(m_lstProvince.GetText(row), cities);
  CQxcsItem* firstShown = nullptr;
  for (CQxcsItem* c : cities) {
    if (!IsListed(c))
      continue;
    m_lstCity.AddString(c->m_sCity);
    if (!firstShown)
      firstShown = c;
  }
  if (cities.empty())
    return;
  m_lstCity.SetCurSel(0);
  m_pSelItem = firstShown ? firstShown : cities.front();
  RefreshSummary();
}

void CSelectCityDlg::OnSelchangeCity() {
  if (m_bInitializing || !m_pSelItem)
    return;
  std::vector<CQxcsItem*> cities;
  GetWeaLib().GetCityList(m_pSelItem->m_sProvince, cities);
  const int row = m_lstCity.GetCurSel();
  int shown = 0;
  for (CQxcsItem* c : cities) {
    if (!IsListed(c))
      continue;
    if (shown == row) {
      m_pSelItem = c;
      break;
    }
    ++shown;
  }
  RefreshSummary();
}

void CSelectCityDlg::RefreshSummary() {
  if (!m_pSelItem)
    return;
  m_strCityName = m_pSelItem->m_sCity;
  m_strLatitude = StrFormat("%.2f", *m_pSelItem->GetRefValue(0));  // "v3", °N
  m_strLongitude = StrFormat("%.2f", *m_pSelItem->GetRefValue(1)); // "v4", °E
  UpdateData(false);
}

// CSelectCityDlg.h - picking the city whose climate a project uses: provinces, the cities of the
// chosen province and a summary of the chosen city (name, longitude, latitude).
//
// The dialog's template is a resource of ClimateTables. Provinces are listed in code-page-936 byte
// order, cities in table order; only cities whose "Bshow" is above 0 are listed.
#pragma once

#include "CQxcsItem.h"

#include "ui/CDialog.h"
#include "ui/CListBox.h"

#include <string>

// Runs the picker opened on the city of that name (full "province-city" or bare city name; an
// unknown name opens on the first city of the weather library). The record chosen when OK was
// pressed, null on Cancel or for an empty library. The record belongs to the weather library.
CQxcsItem* SelectCity(const std::string& cityName);

class CSelectCityDlg : public CDialog {
public:
  static constexpr UINT IDD = 1043;
  static constexpr int IDC_PROVINCE = 1122;
  static constexpr int IDC_CITY = 1123;
  static constexpr int IDC_LONGITUDE = 1126;
  static constexpr int IDC_LATITUDE = 1127;
  static constexpr int IDC_NOTE = 1133;
  static constexpr int IDC_CITY_NAME = 1142;

  explicit CSelectCityDlg(CWnd* parent = nullptr);

  // Makes the module's template current while the dialog runs.
  int DoModal() override;
  bool OnInitDialog() override;

  // The record the dialog opens on (null: the first of the library) and, afterwards, the one chosen.
  void SetSelectedItem(CQxcsItem* item) { m_pSelItem = item; }
  CQxcsItem* GetSelectedItem() const { return m_pSelItem; }
  CListBox& GetProvinceList() { return m_lstProvince; }
  CListBox& GetCityList() { return m_lstCity; }
  const std::string& GetCityNameText() const { return m_strCityName; }
  const std::string& GetLatitudeText() const { return m_strLatitude; }
  const std::string& GetLongitudeText() const { return m_strLongitude; }

  // A city is listed when its "Bshow" is above 0.
  static bool IsListed(const CQxcsItem* item);
  // Registers template 1043 with ClimateTables' resources unless it is there.
  static void EnsureTemplate();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void OnSelchangeProvince();
  void OnSelchangeCity();
  void RefreshSummary();

  CListBox m_lstProvince;
  CListBox m_lstCity;
  std::string m_strLatitude;
  std::string m_strLongitude;
  std::string m_strCityName;
  std::string m_strNote; // shown empty
  CQxcsItem* m_pSelItem = nullptr; // belongs to the weather library
  bool m_bInitializing = true;
};

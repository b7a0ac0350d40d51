// CWeathParmDialog.h - the browser and editor of the city weather library.
//
// The cities stand in a tree by province. Any city's values can be looked at; cities added by
// users can be changed and deleted, new ones added; every change goes straight into the library's
// table. For a city of 贵州 the provincial solar radiation at its latitude can be opened.
#pragma once

#include "ui/CButton.h"
#include "ui/CComboBox.h"
#include "ui/CDialog.h"
#include "ui/CTreeCtrl.h"

#include <string>
#include <unordered_map>

class CQxcs;
class CQxcsItem;

class CWeathParmDialog : public CDialog {
public:
  enum {
    IDD = 133,
    IDC_TREE = 1024,
    IDC_PROVINCE = 1063,
    IDC_CITY = 1064,
    IDC_COLDEST = 1034,
    IDC_GRADE = 1111,
    IDC_ADD = 1049,
    IDC_MODIFY = 1050,
    IDC_RADIATION = 1051,
    IDC_DELETE = 1062,
  };
  static constexpr int kValueCount = 15;
  // The controls of the fifteen climate values and the record columns they show.
  static const int kValueIds[kValueCount];
  static const char* const kValueFields[kValueCount];

  explicit CWeathParmDialog(CWnd* parent = nullptr);

  CQxcs* m_pQxcs = nullptr;  // the library, not owned
  std::string m_sSelectCity; // full name ("province-city") of the city to select on opening

  // Exchanged values.
  std::string m_sProvince;
  std::string m_sCity;
  double m_dValues[kValueCount] = {};
  double m_dColdestAvg = 0.0;
  int m_iGrade = 4;

  CComboBox m_cbProvince;
  CButton m_btnModify, m_btnDelete, m_btnAdd;
  CTreeCtrl m_tree;

  HTREEITEM FindProvinceNode(const std::string& province) const;
  HTREEITEM FindCityNode(const std::string& fullName) const;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  void AddToTree(const CQxcsItem& item, int index);
  void OnSelChanged();
  void OnAdd();
  void OnModify();
  void OnDelete();
  void OnViewRadiation();
  // The record of a city node; null for a province or an empty slot.
  CQxcsItem* RecordOf(HTREEITEM node) const;
  void CopyFrom(CQxcsItem& item);
  void CopyTo(CQxcsItem& item);

  std::unordered_map<std::string, HTREEITEM> m_provinces;
  std::unordered_map<std::string, HTREEITEM> m_cities;
};

// Command QXCS: the dialog on the weather library with the project's city selected; the library
// is unloaded afterwards so that its next user reads the table afresh.
void RunWeatherParamCommand();

// CLightOfRoomPage.h - the page "照明参数(全能耗)" of the room type sheet for whole-energy projects:
// the reference and design lighting power densities (W/m²), with the design illuminance (lx) and
// luminous efficacy (lm/W) carried through hidden controls, and links to the standard's lighting
// tables. CShowHtmDlg shows the lighting power density table of one lighting standard type as an
// HTML document.
#pragma once

#include "ui/CAcUiDialog.h"
#include "ui/CLabel.h"
#include "ui/CToolTipCtrl.h"
#include "ui/CWebBrowser2.h"
#include "ui/ETSLayout.h"

#include <string>

class CPrRoomType;

class CLightOfRoomPage : public ETSLayoutPropertyPage {
public:
  static constexpr UINT IDD = 10047;
  static constexpr int IDC_EFF_LINK = 10223, IDC_ILLUM_LINK = 10211, IDC_REF_LINK = 10210;
  static constexpr int IDC_REF_DENSITY = 10208, IDC_DESIGN_DENSITY = 10213, IDC_DESIGN_LABEL = 10212;
  static constexpr int IDC_ILLUMINANCE = 10209, IDC_EFFICACY = 10043;
  static constexpr int IDC_LIH = 10046, IDC_PV = 10047;
  static constexpr int IDC_SAME_AS_REF = 10192;

  CLightOfRoomPage();

  void SetRoomType(CPrRoomType* type) { m_pRoomType = type; }
  // Loads the members from a room type (densities and illuminance with 2 decimals, trailing zeros
  // dropped; "同参照建筑" set when it has no design lighting value).
  virtual void SetData(const CPrRoomType& type);
  // Writes the members into a room type: Light, the design lighting value (cleared when
  // "同参照建筑" is set), illuminance and efficacy. A text that is not one number stores nothing:
  // false, and `refusal` (when given) names its field and text.
  virtual bool GetData(CPrRoomType& type, std::string* refusal = nullptr) const;
  // SetData, then the controls when the page is initialised.
  void Show(const CPrRoomType& type);
  // The controls into the members when the page is initialised, then GetData; a refusal is shown
  // in a box and false returned.
  bool Store(CPrRoomType& type);

  // Whether the reference density may be edited: user room types only.
  bool RefDensityEditable() const;

  std::string m_sRefDensity;
  std::string m_sDesignDensity;
  std::string m_sIlluminance;
  float m_fEfficacy = 0;
  int m_iLightInducingHoles = 0;
  float m_fPhotovoltaic = 0;
  bool m_bSameAsRef = false;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void UpdateEnabling();
  void OnSameAsRef();
  void OnTableLink(int id);

  CLabel m_effLink;
  CLabel m_illumLink;
  CLabel m_refLink;
  CToolTipCtrl m_toolTip;
  CPrRoomType* m_pRoomType = nullptr;
  bool m_bInit = false;
};

class CShowHtmDlg : public CAcUiDialog {
public:
  static constexpr UINT IDD = 12021;
  static constexpr int IDC_BROWSER = 12013;
  // The document shown, under the installation root.
  static constexpr const char* kDocument = "sys\\template\\html\\LightStd.mht";

  explicit CShowHtmDlg(CWnd* parent = nullptr);
  int DoModal() override;
  CWebBrowser2& Browser() { return m_browser; }

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

private:
  CWebBrowser2 m_browser;
};

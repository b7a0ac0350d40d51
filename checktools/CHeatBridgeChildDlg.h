// CHeatBridgeChildDlg.h - the pages of the condensation check dialog that describe the thermal
// bridge: five plane bridge forms (a) to (e), each computing its correction factor η from the bridge
// geometry by the tables of GB 50176-93 (appendix 2, table "热桥系数η"), and the external corner.
//
// The inner-surface temperature at a plane bridge is
//   θi = ti - [R'0 + η (R0 - R'0)] / (R0 R'0) · Ri · (ti - te)
// with R0 the resistance of the wall, R'0 that of the bridge part and Ri = 0.11 m²·K/W; the main
// dialog evaluates it with η as the page shows it (two decimals).
#pragma once

#include "ui/CAcUiTabChildDialog.h"

#include <string>

// Text of a value that cannot be computed (a zero thickness, a zero resistance).
inline constexpr const char* kNoValueText = "－";

// Table look-up by bisection among `n` ascending keys: a key within 0.001 of x gives its value as it
// stands; otherwise linear interpolation between the bracketing keys, extrapolation with the first
// or last pair outside the range. NaN for x not a number or n < 2.
double HeatBridgeLookup(const double* keys, const double* values, int n, double x);

// η of form 1 to 4 at α/δ (1.0 above 1.5), of form 5 at α/δ and δi/δ (the rows δi/δ = 0.5 and 0.25,
// interpolated between them and extrapolated outside); 0 for another form; NaN for ratios that are
// not numbers.
double HeatBridgeEta(int form, double alphaDelta, double deltaiDelta);

// A plane bridge form page (pages 5033, 5035 ... 5038 for forms 1 to 5). Its inputs live under the
// settings key "CHeatBridge<form>ChildDlg".
class CHeatBridgeAChildDlg : public CAcUiTabChildDialog {
public:
  static constexpr int IDC_ALPHA = 1120, IDC_RATIO = 1122, IDC_DELTA = 1121, IDC_DELTAI = 1123, IDC_RATIOI = 1101,
                       IDC_ETA = 1124, IDC_R0 = 1125, IDC_PICK = 1126;
  // Posted to the parent after every computation (the main dialog recalculates).
  static constexpr UINT kMsgComputed = WM_USER + 1000;
  static UINT TemplateId(int form);
  static std::string SettingsKey(int form);

  explicit CHeatBridgeAChildDlg(int form, CWnd* parent = nullptr);
  ~CHeatBridgeAChildDlg() override; // stores the inputs

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // Reads the controls, computes the ratios and η, shows them and posts kMsgComputed to the parent.
  void Compute();
  // "＞": R'0 = 1/U (surface resistances included) of a chosen bridge construction.
  void OnPickStruct();
  void SaveSettings() const;

  int Form() const { return m_iForm; }
  // η and R'0 as shown.
  const std::string& EtaText() const { return m_sEta; }
  const std::string& R0Text() const { return m_sR0; }
  // The refusals of the typed sizes at the last computation, each naming the field and the text
  // ("α(mm)“abc”不是数值"); "" when every one read whole.
  const std::string& Refusal() const { return m_sRefusal; }

  std::string m_sAlpha, m_sDelta, m_sDeltai, m_sR0; // stored inputs (mm, mm, mm, m²·K/W)
  std::string m_sRatio, m_sRatioI, m_sEta;           // shown results

private:
  int m_iForm;
  std::string m_sRefusal;
};

// The external-corner page (5039): ξ and Radmin written by the main dialog. Embedded (the compact
// mode of the main dialog) it shows only Radmin.
class CHeatBridgeCornerChildDlg : public CAcUiTabChildDialog {
public:
  static constexpr UINT IDD = 5039;
  static constexpr int IDC_COCO = 1130, IDC_RADMIN = 1131, IDC_PARAM_GROUP = 16006, IDC_COCO_LABEL = 16007,
                       IDC_PICTURE = 16015, IDC_PICTURE_EMBEDDED = 16016;
  static constexpr const char* kSettingsKey = "CHeatBridgeCornerChildDlg";

  explicit CHeatBridgeCornerChildDlg(CWnd* parent = nullptr);
  ~CHeatBridgeCornerChildDlg() override; // stores the texts

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void SaveSettings() const;

  std::string m_sCoCo, m_sRadmin;
  bool m_bEmbedded = false;
};

// Registers the page templates with the module's resources (once).
void EnsureHeatBridgePageTemplates();

// BridgeParams.h - the parameters of the thermal-bridge calculations and their dialogs.
//
// Every value here is module-wide: it starts at its default when the module loads, changes only
// through its dialog (the baseline ranges also once from the settings file) and is lost at unload.
// Two air-value sets exist and are independent: the run set of CBorderOfAirPara, shared by the
// temperature-field and the linear heat-transfer dialogs, and the set of CDlgBorderOfMatRect that
// only the air-boundary command and the rectangle-selection run use.
//
// Air values: surface heat-transfer coefficients in W/(m²·K), air temperatures in °C.
// Solve method index: 0 Jacobi iteration, 1 matrix inversion, 2 Gauss-Seidel iteration.
#pragma once

#include "ui/CModelessDialog.h"

#include <string>


// Control ids of the air values, the same in every dialog that shows a set.
constexpr int IDC_BS_IN_TEMP = 3061;
constexpr int IDC_BS_IN_COEF = 3062;
constexpr int IDC_BS_OUT_TEMP = 3063;
constexpr int IDC_BS_OUT_COEF = 3064;
constexpr int IDC_BS_SOLVE_TYPE = 3066;

// Defaults of both air sets.
constexpr double kDefaultInCoef = 8.7;
constexpr double kDefaultInTemp = 18.0;
constexpr double kDefaultOutCoef = 23.0;
constexpr double kDefaultOutTemp = -10.0;

// One air-value set as the rectangles' air sides take it: coefficients in W/(m²·K), temperatures
// in °C.
struct SAirValues {
  double inCoef = kDefaultInCoef;
  double inTemp = kDefaultInTemp;
  double outCoef = kDefaultOutCoef;
  double outTemp = kDefaultOutTemp;
};

// The run set: written into the rectangles before every temperature-field run and linear
// heat-transfer calculation, whose heat-flow balance uses its temperatures.
class CBorderOfAirPara {
public:
  virtual ~CBorderOfAirPara() = default;

  static double m_dInCoef;
  static double m_dInTemp;
  static double m_dOutCoef;
  static double m_dOutTemp;
  static SAirValues Values() { return {m_dInCoef, m_dInTemp, m_dOutCoef, m_dOutTemp}; }

protected:
  // Exchanges the four values with the controls 3061 to 3064.
  static void ExchangeAirValues(CDataExchange* pDX);
};

// "设置与空气接触的边界的参数": the air set of the air-boundary command (KQCS) and of the
// rectangle-selection run (JWDC1), shown modal. The values change only on OK.
class CDlgBorderOfMatRect : public CDialog {
public:
  enum { IDD = 3005 };

  explicit CDlgBorderOfMatRect(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
  int DoModal() override;

  static double m_dInCoef;
  static double m_dInTemp;
  static double m_dOutCoef;
  static double m_dOutTemp;
  static SAirValues Values() { return {m_dInCoef, m_dInTemp, m_dOutCoef, m_dOutTemp}; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// "解温度场计算参数": the temperature-field run.
class CDlgTempFieldCalcPara : public CModelessDialog, public CBorderOfAirPara {
public:
  enum { IDD = 3007 };
  static constexpr int IDC_GRAPHIC = 3067;
  static constexpr int IDC_PICTURE = 3068;
  static constexpr int IDC_MIN_TEMP = 3069;
  static constexpr int IDC_OUTPUT_GROUP = 3128; // frames the graphic and picture switches

  explicit CDlgTempFieldCalcPara(CWnd* parent = nullptr, UINT templateId = IDD);

  static int m_nSolveType;    // default 2
  static int m_bOutMinTemp;   // mark the minimum inner-surface temperature, default 1
  static int m_bOutGraphic;   // draw the field into the drawing, default 0
  static int m_bOutPicture;   // write the field as a picture file, default 1

  int DoModal() override;
  bool Create(UINT templateId = IDD, CWnd* parent = nullptr);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Shown modal, OK and Cancel end the modal loop; shown modeless they close the window.
  void OnOK() override;
  void OnCancel() override;
};

// "线性传热计算参数": the linear heat-transfer calculation.
class CDlgLinearHeatTranPara : public CModelessDialog, public CBorderOfAirPara {
public:
  enum { IDD = 3006 };
  static constexpr int IDC_OUT_FIELD = 3008;
  static constexpr int IDC_CALC_PSI = 3009;
  static constexpr int IDC_PARALLEL = 3074;

  explicit CDlgLinearHeatTranPara(CWnd* parent = nullptr);

  static int m_nSolveType;    // default 2, apart from the temperature-field dialog's
  static int m_bOutField;     // write the cell temperatures into the drawing, default 0
  static int m_bCalcPsi;      // compute the coefficient from the baselines, default 1

  int m_bParallel = 0;          // the section holds a parallel thermal bridge
  std::string m_sParallelType;  // its type, filled by the calculation

  int DoModal() override;
  bool Create(UINT templateId = IDD, CWnd* parent = nullptr);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;
};

// The drag of a baseline being drawn, as far as the baseline dialog reaches into it: the entity
// whose ranges follow the dialog (null while there is none).
class CBaselineDragRanges {
public:
  virtual ~CBaselineDragRanges() = default;
  // Sets the ranges of the entity being drawn; false when there is none.
  virtual bool SetRanges(double lower, double upper) = 0;
};

// "传热基线参数": the two ranges of a heat-transfer baseline (drawing units).
class CDlgBaselinePara : public CModelessDialog {
public:
  enum { IDD = 3009 };
  static constexpr int IDC_LOWER = 3072;
  static constexpr int IDC_UPPER = 3073;

  // The first construction after the module loads reads the ranges from the settings file.
  explicit CDlgBaselinePara(CWnd* parent = nullptr);

  static double m_dLowerRange; // default 300
  static double m_dUpperRange; // default 300

  CBaselineDragRanges* m_pDrag = nullptr;

  int DoModal() override;
  bool Create(UINT templateId = IDD, CWnd* parent = nullptr);
  // Reading the controls also gives the ranges to the baseline being drawn.
  bool UpdateData(bool saveAndValidate = true);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;
};

// The output scale of material rectangles from "sys\vesk.ini" [热桥模型] "PScale": the first such
// key in the section's order. False, with `scale` untouched, when the file, the section or the key
// is missing.
bool GetPScale(double& scale);
// Applies the section's keys in file order (compared exactly): "DownBorder" the lower range,
// "UpBorder" the upper range, "BaselineBorder" both; a later key overwrites an earlier one. Without
// the file or the section nothing changes. A value that is not a number reads 0.
void ReadBaselineBorders(double& lower, double& upper);

// Puts every value of this file back to its default, as at module load (and the baseline
// dialog's file reading to "not yet done"). Called at load and unload.
void ResetBridgeParams();

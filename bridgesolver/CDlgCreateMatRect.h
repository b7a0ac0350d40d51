// CDlgCreateMatRect.h - "矩形材料块参数" of the drawing of material rectangles (JCLK): thickness,
// side kinds, material and number of the next rectangle, shown modeless while the rectangles are
// drawn. Its values (all but the number) are kept in the settings store under the dialog's key
// after every rectangle placed, and read again when the dialog opens.
#pragma once

#include "ui/CModelessDialog.h"

#include <string>

class CJigCreateMatRect;
class TDbRect;

class CDlgCreateMatRect : public CModelessDialog {
public:
  enum { IDD = 3004 };
  static constexpr int IDC_NUMBER = 3015;
  static constexpr int IDC_CONDUCTIVITY = 3018;
  static constexpr int IDC_TOP = 3053;
  static constexpr int IDC_BOTTOM = 3054;
  static constexpr int IDC_LEFT = 3055;
  static constexpr int IDC_RIGHT = 3056;
  static constexpr int IDC_THICKNESS = 3057;
  static constexpr int IDC_MATID = 3059;
  static constexpr int IDC_PATTERN = 3060;
  static constexpr int IDC_FROM_LIBRARY = 3065;
  static constexpr int IDC_INFILTRATE = 3079;

  explicit CDlgCreateMatRect(CWnd* parent = nullptr);

  std::string m_sThickness = "100";
  int m_nLeft = 2;
  int m_nRight = 3;
  int m_nTop = 0;
  int m_nBottom = 1;
  std::string m_sMatId = "1";
  std::string m_sPattern;
  std::string m_sConductivity = "1";
  std::string m_sInfiltrate = "0";
  std::string m_sNumber = "0";
  std::string m_sHeatStore;
  std::string m_sDensity;
  std::string m_sSpecificHeat;
  std::string m_sComments;

  bool Create(UINT templateId = IDD, CWnd* parent = nullptr);
  // Shows `number` as the number of the next rectangle (with all other values).
  void SetNumber(int number);
  // Attaches the drag in progress (and reads the controls into it), or detaches it (null).
  void SetJig(CJigCreateMatRect* jig);
  // Reads (true) or shows (false) the values; reading with a drag attached passes the thickness
  // (not below 0) and the other values on to it.
  bool UpdateData(bool saveAndValidate = true);
  // Material, number and the kinds of the four sides (their air values stay) into the rectangle;
  // a number whose text is not one number is left as the rectangle has it.
  void ApplyTo(TDbRect& rect) const;
  // The thickness text read whole (0 while it is not one number: Refusal names it).
  double Thickness() const;
  // The lines naming each typed value (thickness, conductivity, vapour permeability, number) whose
  // text is not one number, "；"-joined; empty when all read.
  std::string Refusal() const;
  void SaveToRegistry();
  void LoadFromRegistry();

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

private:
  void OnFromLibrary();

  CJigCreateMatRect* m_pJig = nullptr;
};

// The command JCLK.
void CmdJCLK();

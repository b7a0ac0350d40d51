// CMatRectDlg.h - "矩形材料块参数": all values of one material rectangle, loaded from it, shown
// modally, and on OK written back with a record of what changed.
//
// Sizes and cell counts are in drawing units (mm) and cells; conductivity in W/(m·K), vapour
// permeability in g/(m·h·kPa). The side kinds are radio indexes: 0 "材料", 1 "绝热", 2 "室内",
// 3 "室外" (-1 none chosen). A change of width or height asks on the command line which side moves.
#pragma once

#include "CMatRectUpdatedFields.h"

#include "ui/CModelessDialog.h"

#include <string>

class TDbRect;

class CMatRectDlg : public CModelessDialog {
public:
  enum { IDD = 3003 };
  static constexpr int IDC_NUMBER = 3015;
  static constexpr int IDC_MATNAME = 3016;
  static constexpr int IDC_PATTERN = 3017;
  static constexpr int IDC_CONDUCTIVITY = 3018;
  static constexpr int IDC_SIZEX = 3019;
  static constexpr int IDC_SIZEY = 3020;
  static constexpr int IDC_TOP = 3021;    // radio group 3021-3024
  static constexpr int IDC_BOTTOM = 3027; // radio group 3027-3030
  static constexpr int IDC_LEFT = 3033;   // radio group 3033-3036
  static constexpr int IDC_RIGHT = 3039;  // radio group 3039-3042
  static constexpr int IDC_CELLSX = 3045;
  static constexpr int IDC_CELLSY = 3046;
  static constexpr int IDC_FROM_LIBRARY = 3065;
  static constexpr int IDC_HUMICONDUCT = 3079;

  explicit CMatRectDlg(CWnd* parent = nullptr);

  int DoModal() override;

  // Fills the fields from a rectangle (open for read); a rectangle whose material texts were never
  // written, and whose key names a library material, takes them from the library. Always true.
  bool InitFrom(const TDbRect* rect);
  // Writes the fields into a rectangle open for write and records what changed; a changed width
  // or height asks which side moves (the rectangle is put back to read access while asking).
  // Always true.
  bool ApplyTo(TDbRect* rect, CMatRectUpdatedFields& changes);
  // The library choice of the button "从库中选择".
  void OnFromLibrary();

  double m_dConductivity = 1.0;
  double m_dHumiConduct = 0.0;
  unsigned m_nBlockIndex = 0;
  std::string m_sMatName;
  std::string m_sHatchPattern;
  double m_dSizeX = 100.0;
  double m_dSizeY = 100.0;
  int m_nBottomKind = -1;
  int m_nLeftKind = -1;
  int m_nRightKind = -1;
  int m_nTopKind = -1;
  int m_nCellsX = 1;
  int m_nCellsY = 1;
  std::string m_sHeatStore;
  std::string m_sDensity;
  std::string m_sSpecificHeat;
  std::string m_sComments;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;
};

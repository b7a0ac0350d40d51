// CCalWinScDlg.h - "外遮阳计算": the external shading coefficient of one window or glass curtain
// wall with a flat plate or a louvre, by the applied standard's method (SEExtShading::CalShadeCoef,
// the mean of summer and winter). The window's size, facade and shading are read from the drawing;
// every value can be changed; nothing is written back.
//
// Lengths in metres (the drawing's lengths times the metres per drawing unit), azimuths in radians
// from east counter-clockwise against the project's north (shown in whole degrees). The louvre's
// values follow the standard's external-shading method: methods 0 and 2 take A, C, B+C and η*,
// every other method the slat width, the spacing and η* (η* in thousandths, shown as a ratio).
#pragma once

#include "records/SEExtShading.h"

#include "cad/AcDbObjectId.h"

#include "ui/CComboBox.h"
#include "ui/CDialog.h"

class AcDbEntity;

class CCalWinScDlg : public CDialog {
public:
  static constexpr UINT IDD = 10208;
  static constexpr int IDC_KIND = 10019, IDC_PICTURE = 10018, IDC_RESULT = 10015, IDC_GLASS = 10043;
  static constexpr int IDC_AZIMUTH = 222, IDC_HORIZONTAL = 10034, IDC_VERTICAL = 10035, IDC_PICK = 10033;
  // The parameter edits 10020 to 10025 with their labels 10026 to 10031, and the second η* row.
  static constexpr int IDC_EDIT1 = 10020, IDC_LABEL1 = 10026, IDC_ETA_LABEL = 10032, IDC_ETA = 10036;
  // The pictures of the layouts (not shipped): flat plate, louvre of method 1, louvre of methods 0
  // and 2.
  static constexpr int kPlatePicture = 10007, kSlatPicture = 10014, kLouvrePicture = 10006;
  // The second extension flag of the standard that keeps a window's recess from shading it.
  static constexpr int kNoRecessFlag = 8;

  explicit CCalWinScDlg(CWnd* parent = nullptr);
  int DoModal() override;

  // Takes the size, facade and shading of an opening or a wall (a glass curtain wall); false, and
  // nothing changed, for any other entity. The values are shown when the dialog opens or by
  // ShowValues.
  bool ReadEntity(AcDbObjectId id);
  bool ReadEntity(const AcDbEntity* entity);
  // The layout and the fields from the values, then the result.
  void ShowValues();
  // The values from the fields (a text that is not a number counts as 0), then the result.
  void TakeValues();
  // The coefficient of the values, shown with three decimals in 10015.
  double Compute();

  SEExtShading& Device() { return m_device; }
  double Width() const { return m_width; }
  double Height() const { return m_height; }
  double Azimuth() const { return m_azimuth; }
  SEExtShading::CalMethod Method() const { return m_method; }
  int Region() const { return m_region; }
  // The picture of the layout shown (one of the k...Picture ids).
  int Picture() const { return m_picture; }

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  // The standard's method takes A, C and B+C for the louvre (0 and 2), or the slat (any other).
  static bool TakesBladeValues();
  void Layout(bool louvre);
  void OnPick();

  SEExtShading m_device;
  double m_width = 1.8;  // m
  double m_height = 2.4; // m
  double m_azimuth = 0.0;
  SEExtShading::CalMethod m_method;
  int m_region;
  int m_picture = kPlatePicture;
  bool m_bShowing = false;
  CComboBox m_kind;
};

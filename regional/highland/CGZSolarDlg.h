// CGZSolarDlg.h - the viewer of the Guizhou solar radiation table at a city's latitude.
//
// Three radio buttons choose the category the grid shows: irradiance on walls and roofs, direct
// and diffuse radiation through standard glass.
#pragma once

#include "CGZSolarGrid.h"

#include "ui/CDialog.h"

#include <string>

class CGZSolarDlg : public CDialog {
public:
  enum {
    IDD = 5000,
    IDC_GRID = 5002,
    IDC_RADIO_TOL = 5003,
    IDC_RADIO_WINZ = 5004,
    IDC_RADIO_WINS = 5005,
    IDC_LATITUDE = 5006,
  };
  explicit CGZSolarDlg(CWnd* parent = nullptr);

  // Sets the grid's latitude (0 < φ < 90) and shows it ("%.2f"); false, nothing changed, outside.
  bool SetLatitude(double latitude);

  std::string m_sLatitude = "26.58"; // the latitude text the dialog opens with
  int m_iRadio = 0;                  // the category shown
  CGZSolarGrid m_grid;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
};

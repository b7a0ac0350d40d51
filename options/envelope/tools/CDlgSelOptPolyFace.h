// CDlgSelOptPolyFace.h - the options window "过滤选项" of the polyface mesh selection: which
// orientations (east, south, west, north, up, down) and which layers the kept meshes may have.
//
// The values persist per user under the dialog's settings key: read when the object is made,
// written when it goes (the command's end).
#pragma once

#include "ui/CDialog.h"

#include <string>

class CDlgSelOptPolyFace : public CDialog {
public:
  static constexpr UINT IDD = 12022;
  static constexpr int IDC_ORIENTATION = 10192;
  static constexpr int IDC_LAYER_FILTER = 10193;
  static constexpr int IDC_EAST = 10061;
  static constexpr int IDC_SOUTH = 10062;
  static constexpr int IDC_WEST = 10063;
  static constexpr int IDC_NORTH = 10064;
  static constexpr int IDC_UP = 10066;
  static constexpr int IDC_DOWN = 10067;
  static constexpr int IDC_LAYERS = 10043;

  explicit CDlgSelOptPolyFace(CWnd* parent = nullptr);
  ~CDlgSelOptPolyFace() override;

  // Reads the window into the members (when the window exists).
  void ReadDialog();
  // Shows the members in the window (when it exists).
  void ShowValues();
  // Whether an orientation class (0 east ... 5 down) is ticked.
  bool IsTicked(int orient) const;

  bool m_bOrientation = true;
  bool m_bEast = false;
  bool m_bSouth = false;
  bool m_bWest = false;
  bool m_bNorth = false;
  bool m_bUp = true;
  bool m_bDown = false;
  bool m_bLayer = true;
  std::string m_sLayers; // layer names separated by ","

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// Registers the window's template with ProjectOptions' resources (once).
void EnsureSelOptPolyFaceTemplate();

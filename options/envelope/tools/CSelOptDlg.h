// CSelOptDlg.h - the options window "过滤选项" of the selection of envelope elements: orientation
// by sectors or by azimuth, and filters by construction, main material and column length; and the
// tests that decide which walls, openings and columns a selection keeps.
//
// The window stays open beside the command-line prompts while the user picks (ModelessDlgGuard).
// Its values persist per user under the dialog's settings key: read when the object is made,
// written when it goes, also when the command was cancelled.
#pragma once

#include "ui/CModelessDialog.h"

#include <optional>
#include <string>

class AcDbEntity;
class TDbWall;
class TMatStruct;

class CSelOptDlg : public CModelessDialog {
public:
  static constexpr UINT IDD = 1097;
  static constexpr int IDC_SECTORS = 245;
  static constexpr int IDC_AZIMUTH_MODE = 246;
  static constexpr int IDC_EAST = 10061;
  static constexpr int IDC_SOUTH = 10062;
  static constexpr int IDC_WEST = 10063;
  static constexpr int IDC_NORTH = 10064;
  static constexpr int IDC_ALL = 10065;
  static constexpr int IDC_STRUCT_FILTER = 10105;
  static constexpr int IDC_STRUCT = 10074;
  static constexpr int IDC_MAT_FILTER = 10126;
  static constexpr int IDC_MAT = 10127;
  static constexpr int IDC_LEN_FILTER = 10128;
  static constexpr int IDC_MIN_LEN = 10043;
  static constexpr int IDC_MM = 10129;
  static constexpr int IDC_AZIMUTH = 222;
  static constexpr int IDC_DEGREES = 223;
  static constexpr int IDC_PICK_WALL = 248;

  // What is selected: 0 walls, 1 windows, 2 doors, 3 beams and columns.
  enum Kind { kWalls = 0, kWindows = 1, kDoors = 2, kColumns = 3 };

  // Defaults, then the remembered values.
  explicit CSelOptDlg(int kind = kWalls, CWnd* parent = nullptr);
  // Writes the values (the material index as "ColumnMat" for kind 3, else as "WallMat").
  ~CSelOptDlg() override;

  bool OnInitDialog() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Reads the window into the members (when the window exists).
  void ReadDialog();
  // Enables the controls by mode and filters.
  void UpdateEnabling();
  // Asks for an exterior wall and takes the azimuth of its outside as the azimuth text (degrees,
  // against the project's north), switching to the azimuth mode.
  void PickReferenceWall();

  // The orientation test of a drawing azimuth (radians, counter-clockwise from the drawing's x
  // axis), on the members as they stand. In the azimuth mode nothing passes while the azimuth text
  // is not one number.
  bool PassOrientation(double azimuth) const;
  // The azimuth text (degrees) read whole; nothing, and `refusal` (when given) naming the field and
  // the text ("方位角“30度”数值后有多余字符"), when it is not one number.
  std::optional<double> Azimuth(std::string* refusal = nullptr) const;
  // In the azimuth mode with an azimuth that is not one number: prints the refusal, marks the
  // command failed and gives true (the command then selects nothing).
  bool RefuseAzimuth() const;
  // Whether an orientation class (0 east, 1 south, 2 west, 3 north) is ticked.
  bool IsTicked(int orient) const;
  // Whether an element's construction number (-1 the kind's default construction) names the
  // construction chosen in the combo; true when none is chosen.
  bool ConstructionMatches(long structNumber) const;

  // The element tests.
  bool TestWall(const TDbWall* wall);
  bool TestOpening(const AcDbEntity* opening, double wallAzimuth);
  bool TestBalconyWall(const TDbWall* wall);
  bool TestColumnWall(const TDbWall* wall);
  // The side of the wall (0 first, 1 second) whose room is an enclosed balcony, or -1 when neither
  // or both are.
  static int BalconySide(const TDbWall* wall);

  // The construction group of a kind: "外墙", "外窗", "外门", "梁柱".
  static const char* StructGroupOf(int kind);
  // The material codes offered for a kind.
  static const std::vector<int>& MaterialCodes(int kind);
  // The material code selected (the index into MaterialCodes; the first code when out of range).
  int SelectedMaterial() const;

  int m_iOrientType = 0;   // 0 sectors, 1 azimuth
  bool m_bOriEast = false;
  bool m_bOriNorth = false;
  bool m_bOriSouth = false;
  bool m_bOriWest = false;
  bool m_bOriAll = true;
  bool m_bStructFilter = false;
  bool m_bMatFilter = false;
  int m_iMatIndex = 5;
  bool m_bLenFilter = false;
  double m_dMinLen = 1000.0; // mm
  std::string m_sAzimuth = "0"; // degrees
  int m_iKind = kWalls;
  int m_iWallMat = 5;
  int m_iColumnMat = 2;
  // The construction chosen in the combo (one of the current working set's); null for none.
  const TMatStruct* m_pStruct = nullptr;

protected:
  void DoDataExchange(CDataExchange* pDX) override;

private:
  bool PassFixedOrSector(const AcDbEntity* element, double azimuth, bool useStructFilter) const;
};

// Registers the window's template with ProjectOptions' resources (once).
void EnsureSelOptTemplate();

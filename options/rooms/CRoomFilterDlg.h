// CRoomFilterDlg.h - the room filter: the small window "房间选项" beside the drawing that says which
// of the spaces the user picks are kept (by usage, name, number, heating and floor area), and the
// command "XZFJ" that makes the kept spaces the drawing's pick-first selection.
//
// The window's state is remembered between runs under the dialog's settings key, except the
// number part, which is written but never read back: every run starts with it empty.
#pragma once

#include "ui/CModelessDialog.h"

#include <string>

class AcDbEntity;
class PickSet;

// What the filter looks at in one space.
struct SRoomFilterSpace {
  bool normal = true;   // an ordinary room (not a storey outline, a dwelling or a no-floor space)
  bool heated = false;
  std::string usage;    // stored usage; empty means the project's default usage
  std::string name;
  std::string number;
  double area = 0.0;    // floor area, m²
};

class CRoomFilterDlg : public CModelessDialog {
public:
  static constexpr UINT IDD = 207;
  static constexpr int IDC_FUNC = 250;
  static constexpr int IDC_NAME = 251;
  static constexpr int IDC_CODE = 252;
  static constexpr int IDC_NOT_HEATING = 260;
  static constexpr int IDC_MIN_AREA_ON = 10077;
  static constexpr int IDC_MAX_AREA_ON = 10078;
  static constexpr int IDC_MIN_AREA = 10043;
  static constexpr int IDC_MAX_AREA = 10044;
  // The usage entry that keeps every usage.
  static constexpr const char* kAllUsages = "全部";

  // Defaults, then the remembered state.
  explicit CRoomFilterDlg(CWnd* parent = nullptr);
  // Writes the state (the number part included).
  ~CRoomFilterDlg() override;

  bool OnInitDialog() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Reads the controls into the members (when the window exists).
  void ReadControls();

  // Whether a space is kept, on the members as they stand; `defaultUsage` stands for an empty
  // stored usage. Name and number parts are trimmed; area limits compare at 2 decimals, and a limit
  // whose box is set but whose text is empty applies nothing (a text that is not a number reads 0).
  bool Passes(const SRoomFilterSpace& space, const std::string& defaultUsage) const;
  // The same for a space entity of the drawing (false for anything else).
  bool Passes(const AcDbEntity* entity, const std::string& defaultUsage) const;
  // The line naming a ticked area bound whose text is not one number ("最大使用面积“1,5”数值后有多余
  // 字符"); empty when both read (an empty text is no bound).
  std::string AreaRefusal() const;

  int m_iFunc = 0;
  std::string m_sName;
  std::string m_sCode;
  bool m_bNotHeating = false;
  bool m_bMaxArea = false;
  bool m_bMinArea = false;
  std::string m_sMaxArea;
  std::string m_sMinArea;
  std::string m_sFunc = kAllUsages;

protected:
  void DoDataExchange(CDataExchange* pDX) override;

private:
  void UpdateAreaEdits();
};

// Lets the user pick spaces with the filter window shown and adds every kept space to `set`; true
// when `set` then holds at least one object. A cancelled pick adds nothing.
bool SelectFilteredRooms(PickSet& set);

// The handler of "XZFJ".
void CmdRoomFilter();

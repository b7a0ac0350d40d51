// CAcSystemsDlg.h - the air-conditioning systems of the project and the rooms each one serves:
// the commands "XTLX", "XTHF" and "XTFQ" open it on the model of the current drawing.
//
// The dialog edits a copy of the working set's system list; OK writes the copy back and the labels
// onto the room entities, Cancel leaves both as they were. Labels are at most 12 bytes in code page
// 936 and compared exactly (case counts); the default system has the empty label.
#pragma once

#include "systems/CSheetAcSystem.h"

#include "model/SEAcSystemList.h"

#include "cad/AcDbObjectId.h"
#include "ui/CListBox.h"

#include <string>
#include <vector>

class SEBuilding;

class CAcSystemsDlg : public ETSLayoutDialog {
public:
  static constexpr UINT IDD = 10006;
  static constexpr int IDC_LIST = 10014;
  static constexpr int IDC_ADD = 10016, IDC_DELETE = 10017, IDC_RENAME = 10018;
  static constexpr int IDC_REPICK = 10188, IDC_ADDPICK = 10189, IDC_APARTMENT = 10058, IDC_RESET = 10256;
  static constexpr int IDC_SHEET_PLACE = 10039;
  // The longest label, in bytes of code page 936.
  static constexpr size_t kMaxLabelBytes = 12;

  explicit CAcSystemsDlg(SEBuilding* building, CWnd* parent = nullptr);
  ~CAcSystemsDlg() override;
  // Under ProjectOptions' resources.
  int DoModal() override;

  void OnSelChange();
  void OnAddSystem();
  void OnRenameSystem();
  void OnDeleteSystem();
  void OnResetSystems();
  void OnPickRooms(bool replace);
  void OnHighlightRooms();
  void OnDivideByApartment();

  SEAcSystemList& Systems() { return systems; }
  SEAcSystem* CurrentSystem() const { return m_pCurSystem; }
  CSheetAcSystem& Sheet() { return m_sheet; }
  CListBox& List() { return m_list; }
  // Whether OK wrote the systems into the project: false after Cancel and after OK on systems and
  // rooms as the dialog opened with them.
  bool Stored() const { return m_bStored; }

  std::string m_sCurSel;
  int m_iCurSel = 0;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  // The system named m_sCurSel when the index is in range; null otherwise.
  SEAcSystem* LookUpCurrent();
  void FillList();
  void EnableButtons();
  void StorePages();
  // Asks a label with the input dialog; false on Cancel.
  bool AskLabel(std::string& label);
  // Hides the dialog for a pick or a highlight, stores the pages and clears the highlight.
  void BeginDrawingWork();
  void EndDrawingWork();
  // The systems with their parameters and the handles of their rooms, as one text.
  std::string Snapshot() const;

  SEBuilding* m_pBuilding;
  SEAcSystemList systems;
  SEAcSystem* m_pCurSystem = nullptr;
  bool closing = false;
  bool filling = false;
  bool m_bStored = false;
  std::string m_sAtOpen; // Snapshot() when the dialog opened
  std::vector<AcDbObjectId> m_highlighted;
  CListBox m_list;
  CSheetAcSystem m_sheet;
};

// The handler of "XTLX", "XTHF" and "XTFQ".
void CmdAcSystems();

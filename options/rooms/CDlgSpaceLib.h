// CDlgSpaceLib.h - the room type library "房间功能" of the command "FJLX": the room types usable in
// the project in a coloured list, the selected one edited in the room type sheet, user types added,
// renamed and deleted, exchanged through room type files, and written onto picked spaces.
//
// All edits go to the working set's list at once; Cancel copies back the list as it was when the
// dialog opened. System room types (IsCustom 0) can be reset to their built-in values but neither
// renamed nor deleted.
#pragma once

#include "rooms/CSheetRoomType.h"

#include "records/CRoomTypeList.h"

#include "CDropdownButton.h"

#include "ui/CListBox.h"
#include "ui/CToolTipCtrl.h"

#include <map>
#include <string>
#include <vector>

class CPrRoomType;

// A list box whose item data is the text colour of each entry (0: the window-text colour).
class CColorListBox : public CListBox {
public:
  int AddColorString(std::string_view text, COLORREF color);
  COLORREF GetItemColor(int index) const { return static_cast<COLORREF>(GetItemData(index)); }
  // Items compare as equal: the list keeps the order they were added in.
  int CompareItem(int, int) const { return 0; }
};

class CDlgSpaceLib : public ETSLayoutDialog {
public:
  static constexpr UINT IDD = 10011;
  static constexpr int IDC_LIST = 10045, IDC_ADD = 10016, IDC_DELETE = 10017, IDC_RENAME = 10018;
  static constexpr int IDC_APPLY = 10044, IDC_EXPORT = 10246, IDC_IMPORT = 10247, IDC_DEFAULT = 10188;
  static constexpr int IDC_SHEET_PLACE = 10039;
  static constexpr UINT IDM_APPLY = 10065;
  static constexpr UINT ID_APPLY_RENAME = 32771;
  // The characters two names may not share at their start.
  static constexpr int kPrefixChars = 16;

  // The entry colours: user or system type, not air-conditioned (zone type 1) or not.
  static COLORREF EntryColor(const CPrRoomType* type);

  CDlgSpaceLib(CRoomTypeList* list, CWnd* parent = nullptr);
  ~CDlgSpaceLib() override;
  int DoModal() override;

  // The names the list offers for the project type.
  std::vector<std::string> RoomTypeNames() const;
  void FillList();
  void OnSelChange();
  void OnAdd();
  void OnRename();
  void OnDelete();
  void OnTakeDefault();
  // The "取默认值" button's state, kept on every idle turn of the modal loop (WM_KICKIDLE).
  void UpdateDefaultButton();
  void OnApplyToRooms(bool rename);
  // Message 2048 of a sheet page: the edited values onto every room of the selected type.
  void ApplyToAllOfType();
  void OnExport();
  void OnImport();
  // Imports the files in turn (the Yes/No question for names in the list); files that are missing
  // or no room type files are skipped.
  void ImportFiles(const std::vector<std::string>& paths);
  // Appends the room types of the shared file; false when it was not read.
  bool MergeSharedFile();
  // The name proposed for an export: the drawing's name without ".dwg"/".dwx" + "(公建)"/"(居建)".
  std::string ExportName() const;

  CColorListBox& List() { return m_list; }
  CSheetRoomType& Sheet() { return m_sheet; }
  CPrRoomType* Current() const { return m_pCurrent; }

  std::string m_sCurSel;
  int m_iCurSel = 0;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

private:
  // The first failing check of a new name, with its message; empty when it passes.
  std::string CheckName(const std::string& name, const char* sameNameMessage) const;
  bool AskName(std::string& name);
  void UpdateButtons();

  CRoomTypeList* m_pList;
  CRoomTypeList m_backup;
  bool m_bUpdating = false;
  CPrRoomType* m_pCurrent = nullptr;
  // The copies of fixed types this dialog made to show them, by name, with their stored form as
  // made: OK keeps only those the user changed.
  std::map<std::string, std::string> m_madeCopies;
  CColorListBox m_list;
  CSheetRoomType m_sheet;
  CToolTipCtrl m_toolTip;
  int m_iProjectType = 0;
  CDropdownButton m_apply;
};

// The handler of "FJLX".
void CmdSpaceLib();

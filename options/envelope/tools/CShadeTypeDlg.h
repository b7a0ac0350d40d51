// CShadeTypeDlg.h - "外遮阳类型" of the command "ZYLX": the project's external shading types listed,
// the selected one edited in the shading type sheet, types added, deleted, renamed, imported from a
// project file and given to windows of the drawing.
//
// The dialog edits a copy of the list. OK stores the page shown, writes the copy back to the current
// working set and brings every window that names a type up to date (a window whose type is gone
// loses its shading); Cancel drops the copy. "赋给外窗" writes the type shown onto picked windows at
// once and then closes as OK does. The type with the empty name is the default without shading:
// it can be neither deleted nor renamed.
//
// In picker mode (the list of a file being imported from) the dialog works on a copy of that list,
// hides "导入", "…" and "赋给外窗", calls its OK button "选择", takes a double click in the list as OK
// and on OK writes the copy back to that list only. The selection ("m_sCurSel", "m_iCurSel") is kept
// per user under the settings key of the class, read when the dialog is made and written when it
// goes, whichever way it was closed.
#pragma once

#include "tools/CSheetShadeType.h"

#include "records/CPrExtShadeDataList.h"

#include "ui/CDialog.h"
#include "ui/CListBox.h"

#include <string>

class CShadeTypeDlg : public CDialog {
public:
  static constexpr UINT IDD = 10201;
  static constexpr int IDC_LIST = 10037, IDC_ADD = 10016, IDC_DELETE = 10017, IDC_RENAME = 10018;
  static constexpr int IDC_IMPORT = 10110, IDC_BROWSE = 10111, IDC_APPLY = 10044, IDC_NOTE = 10108;
  static constexpr int IDC_SHEET_PLACE = 10039;
  // The sheet stands this many pixels up and left of its place holder.
  static constexpr int kSheetShift = 7;
  // A picker opens this many pixels right of and below its parent.
  static constexpr int kPickerOffset = 10;
  static constexpr COLORREF kNoteColour = RGB(255, 0, 0);

  // Over the current working set's list.
  explicit CShadeTypeDlg(CWnd* parent = nullptr);
  // A picker over `outer` (not owned).
  CShadeTypeDlg(CPrExtShadeDataList* outer, CWnd* parent);
  ~CShadeTypeDlg() override;
  int DoModal() override;

  // The library file "导入" reads: the one last chosen with "…", at first the application's
  // "ShadeLib\默认外遮阳类型库.ws". Kept while the program runs.
  static std::string& LibraryPath();

  bool IsPicker() const { return m_bPicker; }
  CPrExtShadeDataList& List() { return m_list; }
  CSheetShadeType& Sheet() { return m_sheet; }
  CListBox& ListBox() { return m_listBox; }
  CPrExtShadeData* Shown() const { return m_pShown; }

  // The list box refilled in list order, m_iCurSel (or the last item) selected and shown.
  void FillList();
  void OnSelChange();
  void OnAdd();
  void OnDelete();
  void OnRename();
  // "导入" from `path`: a picker over the file's types, the chosen one appended (renamed when its
  // name is taken). False when nothing was added.
  bool ImportFrom(const std::string& path);
  void OnBrowse();
  void OnApply();

  std::string m_sCurSel;
  int m_iCurSel = 0;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  // Controls of the page shown come before the same ids on the pages hidden.
  CWnd* FindActionTarget(int id) override;
  std::string DescribeDialog() const override;

private:
  void UpdateButtons();
  void PlacePicker();
  // Every window of the drawing that names a type gets that type's data from `list`; one whose
  // type is not in the list loses its shading.
  static void RefreshWindows(const CPrExtShadeDataList& list);

  CPrExtShadeDataList m_list;
  CPrExtShadeDataList* m_pOuter = nullptr;
  bool m_bPicker = false;
  CPrExtShadeData* m_pShown = nullptr;
  bool m_bRefilling = false;
  CListBox m_listBox;
  CSheetShadeType m_sheet;
};

// The handler of "ZYLX".
void CmdShadeTypes();

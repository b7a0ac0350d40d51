// CMatLibDlg.h - "材料数据库": the material library browser. The library folders on the left above
// the notice panel, the materials of the chosen library as a material grid on the right under a
// toolbar. Modes: browse (0), pick (1: "选定" or a double click ends with OK) and renumber (2:
// "重排编号" gives the materials new ids, saved together with the construction library).
#pragma once

#include "browsers/CHyperEdit.h"
#include "browsers/MatLibFile.h"
#include "grids/TMatGrid.h"
#include "module/CLibTreeCls.h"
#include "update/StructLibUpdater.h"

#include "draftkernel/CDlgToolBar.h"
#include "draftkernel/CSplitCtrl.h"
#include "ui/CDialog.h"
#include "ui/CResizeCtrl.h"
#include "ui/CStatic.h"
#include "ui/CWebBrowser2.h"

#include <string>
#include <vector>

class TWorkSet;

class CMatLibDlg : public CDialog {
public:
  enum {
    IDD = 1014,
    IDC_TREE = 12003,
    IDC_BROWSER = 12013,
    IDC_TOOLBAR_PLACE = 1043,
    IDC_TOOLBAR = 12015,
    IDC_GRID = 1059,
    IDC_RENUMBER = 12005,
    IDC_UPDATE = 12006,
    IDC_LINKEDIT = 12009,
    IDC_HTML = 12011,
    IDC_VSPLIT = 10001,
    IDC_HSPLIT = 10002,
  };
  enum Mode { kBrowse = 0, kPick = 1, kRenumber = 2 };
  enum Command {
    ID_SELECT = 37000,
    ID_NEWLIB = 37001,
    ID_OPENLIB = 37002,
    ID_SAVE = 37003,
    ID_NEWMAT = 37004,
    ID_NEWCAT = 37006,
    ID_DELETE = 37007,
    ID_RESTORE = 37008,
    ID_SELECTALL = 37009,
    ID_IMPORT = 37010,
    ID_EXPORT = 37011,
    ID_EXCEL = 37014,
    ID_SWITCH = 37016,
  };

  CMatLibDlg(TWorkSet* ws, CWnd* parent = nullptr);
  ~CMatLibDlg() override;

  TMatGrid& Grid() { return m_grid; }
  CLibTreeCls& Tree() { return m_tree; }
  CDlgToolBar& ToolBar() { return m_toolBar; }
  CWebBrowser2& Browser() { return m_browser; }
  const std::string& GetNoticeText() const { return m_noticeText; }
  void SetMode(Mode mode) { m_mode = mode; }
  Mode GetMode() const { return m_mode; }
  void SetEditable(bool on) { m_bEditable = on; }
  bool IsEditable() const { return m_bEditable; }
  void SetOkAllowed(bool on) { m_bOkAllowed = on; }
  void SetCheckUpdates(bool on) { m_bCheckUpdates = on; }
  const IdChanges& GetIdChanges() const { return m_idChanges; }

  // Whether a command is enabled now (the toolbar's update handlers).
  bool IsCommandEnabled(UINT id) const;
  // The library tree anew, with the open library selected.
  void BuildLibraryTree();
  // Import from a material or project file; export the selected rows to a material file.
  void ImportFrom(const std::string& path);
  bool ExportTo(std::string path);
  // Renumbering from `start` (the button's work after the start number was asked).
  void Renumber(int start);
  // The renumbering save: the construction table with the new ids and the material table as a pair.
  bool SaveRenumbered();
  // Whether the last save of the library's edits (on leaving, or the renumbering's save of the
  // table pair) was refused: the command that showed the dialog then fails.
  bool SaveRefused() const { return m_bSaveRefused; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnOK() override;
  void OnTimer(UINT id) override;
  void OnClose() override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;
  bool ApplyAction(const CUiAction& action, std::string& error) override;

private:
  void UpdateToolBar();
  void OnTreeSelChanged();
  void OpenTreeLibrary(const std::string& path);
  void OpenFolderLibraries(HTREEITEM item);
  void ShowNotice(const std::string& folder);
  void OnCreateLib();
  void OnOpenLib();
  void OnSwitchDisplay();
  void OnImport();
  void OnExport();
  void OnRenumberButton();
  void OnUpdateButton();
  bool AskSave();
  // Stores the grid and writes g_MatLib (with the id changes in renumber mode); false when the
  // library was not written.
  bool SaveOnLeaving();
  // The question when the user closes the dialog; false keeps it open (a save that failed).
  bool AskBeforeClosing();
  std::string LibNameOf(const std::string& path) const;

  TMatGrid m_grid;
  CDlgToolBar m_toolBar;
  CLibTreeCls m_tree;
  CSplitCtrl m_vSplit;
  CSplitCtrl m_hSplit;
  int m_splitThickness = 2;
  CHyperEdit m_linkEdit;
  std::string m_noticeText;
  std::string m_noticeHtml;
  CStatic m_htmlStatic;
  CWebBrowser2 m_browser;
  IdChanges m_idChanges;
  bool m_bCheckUpdates = false;
  CLibUpdateCheck m_updateCheck; // the background check of library updates
  bool m_bAsking = false;
  bool m_bEditable = true;
  bool m_bOkAllowed = true;
  bool m_bUseModuleLib = true;
  CRect m_clientRect;
  CRect m_gridRect;
  bool m_bInitialised = false;
  bool m_bAskedOnClose = false;
  bool m_bSaveRefused = false;
  CResizeCtrl m_resize;
  TWorkSet* m_ws;
  Mode m_mode = kBrowse;
};

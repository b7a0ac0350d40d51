// CStructLibDlg.h - "构造库": the construction library browser. The library folders on the left
// above the notice panel; the constructions of the chosen library as a category tree grid on the
// right under a toolbar; below it the layers of the selected construction with its computed K and
// D, a drawn section of the layers ("系统示图") and the construction's own picture ("用户示图").
//
// Modes: browse (edit the libraries where allowed) and choose (nothing editable; "选定" or a
// double click on a construction ends the dialog with OK). The drawing's mode word is 1 while the
// dialog exists and gets its former value back when it closes.
#pragma once

#include "browsers/CHyperEdit.h"
#include "grids/TMultiMatGrid.h"
#include "grids/TStructGrid.h"
#include "module/CLibTreeCls.h"
#include "update/StructLibUpdater.h"

#include "app/CStructPreviewCtrl.h"
#include "library/TMatStruct.h"

#include "draftkernel/CDlgToolBar.h"
#include "draftkernel/CImageDC.h"
#include "draftkernel/CSplitCtrl.h"
#include "ui/CDialog.h"
#include "ui/CEdit.h"
#include "ui/CResizeCtrl.h"
#include "ui/CStatic.h"
#include "ui/CWebBrowser2.h"

#include <cstdint>
#include <memory>
#include <string>

class AcDbDatabase;
class CJudgeUsedMatLibCls;
class TWorkSet;

class CStructLibDlg : public CDialog {
public:
  enum {
    IDD = 1034,
    IDC_TREE = 12003,
    IDC_BROWSER = 12013,
    IDC_TOOLBAR_PLACE = 1037,
    IDC_TOOLBAR = 12015,
    IDC_GRID = 1059,
    IDC_LAYERS = 1006,
    IDC_SINGLE = 1118,
    IDC_DOUBLE = 1119,
    IDC_TRIPLE = 1120,
    IDC_CALC_LABEL = 1044,
    IDC_K_LABEL = 1040,
    IDC_D_LABEL = 1041,
    IDC_K = 1023,
    IDC_D = 1025,
    IDC_TAB = 1053,
    IDC_PREVIEW = 1034,
    IDC_INSERT = 12002,
    IDC_PICTURE = 1013,
    IDC_UPDATE = 12006,
    IDC_LINKEDIT = 12009,
    IDC_HTML = 12011,
    IDC_VSPLIT = 10001,
    IDC_HSPLIT = 10002,
    IDC_TREESPLIT = 10003,
  };
  enum Command {
    ID_SELECT = 33020,
    ID_NEWLIB = 33021,
    ID_OPENLIB = 33022,
    ID_SAVE = 33023,
    ID_NEWSTRUCT = 33024,
    ID_NEWCAT = 33026,
    ID_DELETE = 33027,
    ID_RESTORE = 33028,
    ID_SELECTALL = 33029,
    ID_IMPORT = 37012,
    ID_EXPORT = 37013,
    ID_EXCEL = 37015,
    ID_SWITCH = 37016,
  };
  // The layer grid's message: the layers of the shown construction changed.
  static constexpr UINT WM_LAYERS_OF_SHOWN = WM_LAYERS_CHANGED;

  // `chooseMode` non-zero: the dialog picks one construction for the caller.
  CStructLibDlg(TWorkSet* ws, CJudgeUsedMatLibCls* judge, CWnd* parent = nullptr, int chooseMode = 0);
  ~CStructLibDlg() override;

  TStructGrid& Grid() { return m_grid; }
  TMultiMatGrid& LayerGrid() { return m_layerGrid; }
  CLibTreeCls& Tree() { return m_tree; }
  CDlgToolBar& ToolBar() { return m_toolBar; }
  CWebBrowser2& Browser() { return m_browser; }
  CJudgeUsedMatLibCls* GetJudge() const { return m_judge; }
  const std::string& GetNoticeText() const { return m_noticeText; }
  bool IsChooseMode() const { return m_chooseMode != 0; }
  // Both grids editable or read-only, with their edit flags.
  void SetEditable(bool on);
  bool IsEditable() const { return m_bEditable; }
  void SetCheckUpdates(bool on) { m_bCheckUpdates = on; }

  // The construction shown below the grid, the path of its picture, the rotation its section is
  // drawn with (0: lying, pi/2: standing) and the row it came from (-1: none).
  const TMatStruct& GetShownStruct() const { return m_shown; }
  const std::string& GetPicturePath() const { return m_picturePath; }
  double GetPreviewRotation() const { return m_previewRotation; }
  int GetShownRow() const { return m_shownRow; }
  const CImageDC& GetUserPicture() const { return m_userPicture; }
  // The drawn section and the private drawing it draws into.
  const CStructPreviewCtrl& GetPreview() const { return m_preview; }
  AcDbDatabase* GetPreviewDatabase() const { return m_previewDb.get(); }
  // The drawing's mode word before the dialog set it to 1 (3 for a drawing without record).
  std::int16_t GetSavedDwgMode() const { return m_savedDwgMode; }

  // Whether a command is enabled now (the toolbar's update handlers).
  bool IsCommandEnabled(UINT id) const;
  // The library tree anew, with the open library selected.
  void BuildLibraryTree();
  // The construction grid's calls: the selected row (after its selection changed) or the first row
  // (after a library was opened) shown below the grid.
  void PreviewCurrentRow();
  void PreviewFirstRow();
  // The layer grid for other categories, the glass layer buttons (the one of `glassLayers` marked)
  // for window categories.
  void ShowLayerControls(bool windowCategory, int glassLayers);
  // The selected rows into a construction file (".stf" added when the path holds none); constructions
  // of a construction file added to the grid. False, with the reason shown, when nothing was done.
  bool ExportTo(std::string path);
  bool ImportFrom(const std::string& path);
  // "切换库显示": the other library display, the materials of every library loaded once, the tree
  // anew.
  void ReloadLibraries();
  // Whether the last save of the library's edits on leaving was refused (the edits are still
  // unsaved): the command that showed the dialog then fails.
  bool SaveRefused() const { return m_bSaveRefused; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnClose() override;
  void OnTimer(UINT id) override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  bool ApplyAction(const CUiAction& action, std::string& error) override;

private:
  void UpdateToolBar();
  void OnTreeSelChanged();
  void OpenTreeLibrary(const std::string& path);
  void ShowNotice(const std::string& folder);
  void OnCreateLib();
  void OnOpenLib();
  void OnImport();
  void OnExport();
  void OnUpdateButton();
  void OnGlassLayers(int layers);
  void OnTabChanged();
  void OnLayersChanged();
  // The row shown below the grid; `dataRow` false: a category.
  void PreviewRow(CSGridRow& row, bool dataRow);
  // Forgets the shown row, so that nothing is written back into a row of another library.
  void ForgetShownRow();
  void PaintUserPicture();
  // The save question of a modified grid, with the asking flag set; true when answered Yes.
  bool AskSave();
  // The question when the user closes the dialog; false keeps it open (a save that failed).
  bool AskBeforeClosing();
  void SetPreviewEnabled(bool on);
  // The shown construction drawn anew into the private drawing.
  void DrawPreview();
  // "插入图中": the drawn section placed by the user in the current drawing.
  void OnInsert();

  TStructGrid m_grid;
  CEdit m_kEdit;
  CEdit m_dEdit;
  CLibTreeCls m_tree;
  CSplitCtrl m_vSplit;
  CSplitCtrl m_hSplit;
  CSplitCtrl m_treeSplit;
  int m_splitThickness = 2;
  CHyperEdit m_linkEdit;
  std::string m_noticeText;
  std::string m_noticeHtml;
  CStatic m_htmlStatic;
  CWebBrowser2 m_browser;
  bool m_bInitialised = false;
  CResizeCtrl m_resize;
  CDlgToolBar m_toolBar;
  CImageDC m_userPicture;
  CImageDC m_userPicture2;
  // The section preview and the private drawing it draws into; whether it has drawn yet.
  std::unique_ptr<AcDbDatabase> m_previewDb;
  CStructPreviewCtrl m_preview;
  bool m_bPreviewDrawn = false;
  double m_previewRotation = 1.5707963267948966; // pi/2: standing
  int m_chooseMode;
  TMatStruct m_shown;
  std::string m_picturePath;
  bool m_bAsking = false;
  bool m_bAskedOnClose = false;
  bool m_bSaveRefused = false;
  std::int16_t m_savedDwgMode = 3;
  bool m_bModeRestored = false;
  TMultiMatGrid m_layerGrid;
  CJudgeUsedMatLibCls* m_judge;
  bool m_bCheckUpdates = false;
  CLibUpdateCheck m_updateCheck; // the background check of library updates
  int m_shownRow = -1;
  bool m_bEditable = true;
  bool m_bLibsLoaded;
  TWorkSet* m_ws;
  CRect m_clientRect;
};

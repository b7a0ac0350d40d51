// CMDITempField.h - "解温度场": the frame in which every temperature-field run becomes a result
// window, with the menu and tool bar to start runs, recalculate, switch the display mode, set the
// colour scale, read the linear heat transfer, save pictures and arrange the windows.
//
// Commands arrive as WM_COMMAND with the menu or tool bar id (one handler for both); the colour
// dialogs answer with their private messages. At most one frame exists (TheTempFieldFrame).
#pragma once

#include "TempFiledToolBar.h"

#include "ui/CMDIFrameWnd.h"
#include "ui/CStatusBar.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class AcDbDatabase;
class CTempFieldResShowDlg;
class TempFieldResult;

// One result window: an MDI child holding its result dialog over the whole client area.
class CMDITempFieldResShow : public CMDIChildWnd {
public:
  CMDITempFieldResShow();
  ~CMDITempFieldResShow() override;
  // Makes the result dialog as this window's child over its client area.
  bool CreateResultDialog();
  CTempFieldResShowDlg* m_pDlg = nullptr;

  bool PreTranslateMessage(MSG* msg) override;

protected:
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;
};

class CMDITempField : public CMDIFrameWnd {
public:
  static constexpr int kStatusBarId = 59393;
  static constexpr int kToolBarId = 59392;

  CMDITempField();
  ~CMDITempField() override;

  // Makes the frame window with its menu, status bar and tool bar.
  bool CreateTempFieldFrame();

  void OnNewField();
  void OnRecalculate();
  void OnSavePicture();
  void SetDisplayMode(int mode);
  void OnShowLinearHeatTransfer();
  void OnApplyToCurrent();
  void OnApplyToAll();
  void OnColorIntervals();
  void OnColorRuler();
  void OnTile();
  // Closes the result windows whose record belongs to drawing `db` (it is about to close).
  void CloseWindowsOf(const AcDbDatabase* db);

  // The result windows, the active one first; its dialog (null without an active window).
  std::vector<CMDITempFieldResShow*> ResultWindows() const;
  CTempFieldResShowDlg* ActiveDialog() const;
  // The state of a command of the menu or tool bar now.
  struct CommandUi {
    bool enabled = true;
    bool checked = false;
  };
  CommandUi CommandState(UINT id) const;
  void GetCommandState(UINT id, bool& enabled, bool& checked) const override;
  // Updates the tool bar's buttons.
  void UpdateToolBar();

  CStatusBar& StatusBar() { return m_statusBar; }
  TempFiledToolBar& ToolBar() { return m_toolBar; }
  bool IsBusy() const { return m_nBusy != 0; }
  bool AppliesToAll() const { return m_nApplyToAll != 0; }

  int m_nBusy = 0;
  int m_nApplyToAll = 0;

protected:
  void OnDestroy() override;
  void PostNcDestroy() override;

private:
  void SetIntervals(int n);
  void SetRuler(int height, int width, double maximum, double minimum);
  // Redraws a window's view with its own colour scale in g_dMax / g_dMin for the drawing.
  static void RedrawWithOwnScale(CTempFieldResShowDlg& dlg);
  std::optional<int> ActiveMode() const;

  TempFiledToolBar m_toolBar;
  CStatusBar m_statusBar;
  std::vector<std::unique_ptr<CMDITempFieldResShow>> m_windows;
  bool m_bDeleting = false;
};

// The frame; null until the first JWDC2 and after the frame was destroyed. A frame made with new
// frees itself when its window is destroyed.
CMDITempField*& TheTempFieldFrame();

// The command JWDC2.
void CmdJWDC2();

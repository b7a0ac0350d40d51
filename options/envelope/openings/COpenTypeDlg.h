// COpenTypeDlg.h - the window "门窗类型" of the command MCLX: the project's opening types, one row
// per label and glazing type of the drawing, edited beside the drawing and committed with OK.
//
// The window is modeless and there is one at most: MCLX shows it again (restored when it was
// minimised). The rows are collected once, when the window is made. "确　定" writes them into the
// working set and the drawing and closes it; "取　消", the close box and the unloading of the
// plug-in close it without writing.
#pragma once

#include "openings/COpenTypeGrid.h"

#include "ui/CModelessDialog.h"

class COpenTypeDlg : public CModelessDialog {
public:
  static constexpr UINT IDD = 201;
  static constexpr int IDC_GRID = 200;
  static constexpr int IDC_BY_SIZE = 10149;    // input mode 0
  static constexpr int IDC_BY_RATIO = 10052;   // input mode 1
  static constexpr int IDC_MODE_FRAME = 10150;
  static constexpr int IDC_MULTI_EDIT = 10070;
  static constexpr int IDC_CURTAIN_VENT = 10112;
  static constexpr int IDC_ORIENT_LABEL = 10251;
  static constexpr int IDC_ORIENT = 10250;
  static constexpr int IDC_EXTRACT = 10188;

  // Builds the table from the drawing and reads the project's curtain-wall ventilation setting;
  // the input mode becomes 1 (by ratio).
  explicit COpenTypeDlg(CWnd* parent = nullptr);
  ~COpenTypeDlg() override;

  bool OnInitDialog() override;
  // Shows all rows again when a filter is set, commits the rows, stores the ventilation setting
  // and closes the window.
  void OnOK() override;
  void OnCancel() override;

  // Column states of the module's input mode.
  void ApplyInputMode();
  // Reads door and window details drawn in the drawing into the openable sizes of their rows
  // (button "提取开启信息"); messages on the command line.
  void ExtractOpenInfo();
  // The multi-row dialog over the selected rows, then the rows recomputed by the input mode.
  void EditSelectedRows();

  COpenTypeGrid& Grid() { return m_grid; }

  int m_iCurtainVent = 0;   // check box 10112
  int m_iOrientFilter = 0;  // combo 10250: 0 all, 1 east, 2 south, 3 west, 4 north

  // The window deletes itself when it is destroyed (the one made by MCLX).
  void SetDeleteOnDestroy(bool on) { m_deleteOnDestroy = on; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;
  void PostNcDestroy() override;

private:
  COpenTypeGrid m_grid;
  int m_cx = 0, m_cy = 0; // client size at the last layout
  // The rows and the check box as the window opened: OK writes only when they changed.
  std::string m_sOpenedRows;
  int m_iOpenedCurtainVent = 0;
  bool m_deleteOnDestroy = false;
};

// The one open window (null when none) and the input mode of the module (1 by openable ratio,
// 0 by openable size).
extern COpenTypeDlg* g_pOpenTypeDlg;
extern int g_iOpenTypeInputMode;

// Closes and frees the open window: the result of its DestroyWindow, 1 when none was open.
int DestroyOpenTypeDlg();
// Registers the window's template with the plug-in's resources (once).
void EnsureOpenTypeTemplates();
// The handler of "MCLX".
void CmdOpenType();

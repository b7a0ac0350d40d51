// CTmpMatLibDlg.h - the library notice: a modeless question shown before a library browser opens
// where the system has browser patches that may crash the notice panels. "是" goes on to the
// browser (CTmpMatLib2Dlg: the material library, CTmpStructLib2Dlg: the construction library);
// "OK" and "否" close the notice.
//
// The module holds at most one notice (g_pLibNoticeDlg). Its object owns itself: the destruction of
// its window deletes it and clears the pointer.
#pragma once

#include "ui/CModelessDialog.h"

class CTmpMatLibDlg : public CModelessDialog {
public:
  enum { IDD = 225, IDC_TEXT = 1044, IDC_YES = 332 };
  // The message that goes on as "是" does (WM_USER + 1003).
  static constexpr UINT WM_NOTICE_YES = WM_USER + 1003;

  explicit CTmpMatLibDlg(CWnd* parent = nullptr);
  ~CTmpMatLibDlg() override;

  // What "是" opens; nothing here.
  virtual void OnNoticeYes() {}
  // Makes the window from template 225, owned by `owner`; false when it cannot be made.
  virtual bool CreateNotice(CWnd* owner);

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // Registers the template 225 with this module's resources (once).
  static void EnsureTemplate();

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

private:
  // OnNoticeYes, then the notice closes (and this object goes).
  void GoOn();
};

// Goes on to the material library browser (ShowMatLib).
class CTmpMatLib2Dlg : public CTmpMatLibDlg {
public:
  using CTmpMatLibDlg::CTmpMatLibDlg;
  void OnNoticeYes() override;
};

// Goes on to the construction library browser (ShowStructLib).
class CTmpStructLib2Dlg : public CTmpMatLibDlg {
public:
  using CTmpMatLibDlg::CTmpMatLibDlg;
  void OnNoticeYes() override;
};

// The open notice; null when none is open.
extern CTmpMatLibDlg* g_pLibNoticeDlg;

// Closes an earlier notice and opens one for the material or the construction library under the
// host's main window: 1, or 0 after "\n创建对话框失败!\n" on the command line with no notice left.
int ShowMatLibNotice();
int ShowStructLibNotice();
// Opens `dlg` (taken over) as the module's notice, as the two above do.
int ShowLibNotice(CTmpMatLibDlg* dlg);
// Destroys the open notice and clears the pointer: whether its window was destroyed; 1 when none
// was open.
int CloseLibNotice();

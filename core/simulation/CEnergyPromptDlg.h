// CEnergyPromptDlg.h - the modeless warning shown instead of the result window when browser patches
// that crash the embedded browser are installed; "是" goes on to the result window all the same.
//
// The object owns itself like the result window: its window's destruction deletes it and clears
// g_pEnergyPromptDlg (EnergyResultWindows.h).
#pragma once

#include "ui/CAcUiDialog.h"

#include <string>

class CEnergyPromptDlg : public CAcUiDialog {
public:
  static constexpr UINT IDD = 225;
  static constexpr int IDC_YES = 332;  // "是"
  static constexpr int IDC_TEXT = 333; // the warning
  // The message that goes on to the results, as "是" does (WM_USER + 1003).
  static constexpr UINT WM_SHOW_ENERGY_RESULT = WM_USER + 1003;

  CEnergyPromptDlg(std::string_view page, CWnd* parent);
  ~CEnergyPromptDlg() override;

  bool OnInitDialog() override;
  // "OK" (hidden) and "否" close the warning without the results.
  void OnOK() override;
  void OnCancel() override;

  const std::string& GetPage() const { return m_page; }

  // Registers the template 225 with this module's resources (once).
  static void EnsureTemplate();

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

private:
  // Opens the result window on the page, then closes (and deletes) this warning.
  void OnYes();

  std::string m_page;
};

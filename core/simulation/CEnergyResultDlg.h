// CEnergyResultDlg.h - the modeless window that shows the energy-efficiency result page.
//
// The window embeds a browser on the page file; it follows its size (the browser stretches, the
// close button keeps its place at the bottom) and owns itself: closing it by its button, Esc or the
// close box destroys the window, which deletes the object and clears g_pEnergyResultDlg
// (EnergyResultWindows.h).
#pragma once

#include "ui/CAcUiDialog.h"
#include "ui/CResizeCtrl.h"
#include "ui/CWebBrowser2.h"

#include <string>

class CEnergyResultDlg : public CAcUiDialog {
public:
  // Template of the energy-efficiency calculation ("能效计算") and of the saving-rate goals of the
  // label calculation ("节能率"); the browser control of both.
  static constexpr UINT IDD = 223;
  static constexpr UINT IDD_SAVING_RATE = 227;
  static constexpr int IDC_BROWSER = 327;

  CEnergyResultDlg(UINT templateId, std::string_view page, CWnd* parent);
  ~CEnergyResultDlg() override;

  bool OnInitDialog() override;
  // Both close the window (CloseEnergyResultDlg).
  void OnOK() override;
  void OnCancel() override;

  const std::string& GetPage() const { return m_page; }
  CWebBrowser2& GetBrowser() { return m_browser; }
  CResizeCtrl& GetResize() { return m_resize; }

  // Registers the templates 223 and 227 with this module's resources (once).
  static void EnsureTemplates();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnSize(UINT type, int cx, int cy) override;
  // The window is gone: the object deletes itself and clears g_pEnergyResultDlg.
  void PostNcDestroy() override;

private:
  CWebBrowser2 m_browser;
  CResizeCtrl m_resize;
  std::string m_page;
};

// CDlgHtml.h - the help page window: one topmost window of the module at the right third of the
// screen that shows a help or reference page.
#pragma once

#include "ui/CDialog.h"
#include "ui/CWebBrowser2.h"

#include <string>

class CDlgHtml : public CDialog {
public:
  enum { IDD = 12001, IDC_BROWSER = 12013 };
  explicit CDlgHtml(std::string url = {}, CWnd* parent = nullptr, std::string title = {});

  // Shows `url` with `title` ("帮助" when empty) in the existing window, topmost and shown.
  void ShowPage(const std::string& url, const std::string& title);
  const std::string& GetUrl() const { return m_strUrl; }

  CWebBrowser2 m_browser;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnSize(UINT type, int cx, int cy) override;

private:
  std::string m_strUrl;
  std::string m_strTitle;
};

// The module's help page window (made on first use; its window is created when a page is shown).
CDlgHtml& ModuleHelpPage();
// Shows `url` in the module's help page window, creating its window when there is none.
void ShowHelpPage(const std::string& url);
// Closes the module's help page window when it is open (the module's unload does this).
void CloseHelpPage();

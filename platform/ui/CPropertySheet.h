// CPropertySheet.h - a dialog of pages behind tabs, with OK, Cancel and Apply.
//
// Pages are made when first shown. Leaving a page (another tab, OK, Apply) runs its OnKillActive,
// which can keep the user on it. OK applies every page that was shown, in page order, then ends
// the sheet with IDOK; Cancel runs their OnCancel and ends with IDCANCEL. A script moves between
// pages with "page N" (from 0) or "select 12320 N" on the tab control; other actions go to the
// sheet's buttons or to the controls of the active page. PSM_SETCURSEL (posted or sent) shows a
// page by its index.
#pragma once

#include "ui/CPropertyPage.h"
#include "ui/CTabCtrl.h"
#include "ui/CButton.h"

#include <vector>

constexpr int AFX_IDC_TAB_CONTROL = 0x3020;

class CPropertySheet : public CDialog {
public:
  explicit CPropertySheet(std::string_view caption = {}, CWnd* parent = nullptr, UINT startPage = 0);
  ~CPropertySheet() override;

  void AddPage(CPropertyPage* page);
  void RemovePage(int index);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int index) const;
  CPropertyPage* GetActivePage() const { return GetPage(m_active); }
  int GetActiveIndex() const { return m_active; }
  int GetPageIndex(const CPropertyPage* page) const;
  // Shows page `index` after the active one agreed to be left; false when it did not or when the
  // index is out of range.
  bool SetActivePage(int index);
  bool SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
  CTabCtrl* GetTabControl() { return &m_tab; }
  void SetTitle(std::string_view caption) { SetWindowText(caption); m_caption = std::string(caption); }

  int DoModal() override;
  // Makes the sheet a child window of `parent` (a sheet inside a dialog or a page): its tab control
  // and its start page, no buttons, no loop of its own. False when the window exists already.
  bool Create(CWnd* parent);
  bool OnInitDialog() override;

  CWnd* FindActionTarget(int id) override;
  bool ApplyAction(const CUiAction& action, std::string& error) override;
  std::string DescribeDialog() const override;

protected:
  bool CreateModalWindow() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSheetOK();
  void OnSheetCancel();
  bool OnSheetApply();

private:
  bool ShowPage(int index);
  void DestroyPages();

  std::string m_caption;
  UINT m_startPage;
  std::vector<CPropertyPage*> m_pages;
  std::vector<bool> m_shown;
  int m_active = -1;
  CTabCtrl m_tab;
  CButton m_ok, m_cancel, m_apply;
};

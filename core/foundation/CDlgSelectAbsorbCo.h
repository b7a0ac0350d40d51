// CDlgSelectAbsorbCo.h - picking the solar absorption coefficient rho of an outer surface from the
// typical surfaces or the makers' reflective coatings of the coating table.
//
// Two tabs, each a borderless page with one list: "典型表面" (the rows without a maker) and
// "厂商涂料" (the makers' rows offered in the region asked for). On the coating tab the selected
// row's maker link is shown below the tab and a description button is laid on the row. The tab
// used last is shown first the next time, while the program runs.
#pragma once

#include "foundation/CRouRow.h"

#include "ui/CButton.h"
#include "ui/CDialog.h"
#include "ui/CHyperLink.h"
#include "ui/CListCtrl.h"
#include "ui/CStatic.h"
#include "ui/CTabCtrl.h"

#include <string>
#include <vector>

// Opens the picker. A coefficient text "rho,province-city" asks for the coatings of that province:
// the text becomes "rho" at once (also when the picker is cancelled). On OK with a row chosen, the
// text gets the row's rho ("%.2f") and `description` the row's three texts joined by "-"; true.
// Otherwise false, the description unchanged.
bool SelectAbsorbCo(std::string& rou, std::string& description, CWnd* parent = nullptr);
bool SelectAbsorbCo(std::string& rou, CWnd* parent = nullptr);

class CDlgSelectAbsorbCo;

// One tab's page: its list, the rows it shows and what was taken from it.
class CAbsorbCoPage : public CDialog {
public:
  CAbsorbCoPage(UINT templateId, int listId, bool coatings, CDlgSelectAbsorbCo& owner);

  // Fills the list from `rows` (columns, filter by `region` for coatings).
  void Fill(const std::vector<CRouRow>& rows, const std::string& region);
  // Stores the first selected row and the coefficient and description it gives (empty without one).
  void TakeSelection();
  CListCtrl& GetList() { return m_list; }
  const CRouRow* SelectedRow() const;
  int GetSelectedIndex() const { return m_selected; }
  const std::string& GetRou() const { return m_rou; }
  const std::string& GetDescription() const { return m_description; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnCancel() override;
  void OnOK() override {}

private:
  class CWheelList : public CListCtrl {
  public:
    explicit CWheelList(CAbsorbCoPage& page) : m_page(page) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    CAbsorbCoPage& m_page;
  };

  CDlgSelectAbsorbCo& m_owner;
  CWheelList m_list{*this};
  int m_listId;
  bool m_coatings;
  std::vector<CRouRow> m_rows; // the rows shown, in list order
  int m_selected = -1;
  std::string m_rou;
  std::string m_description;
};

class CDlgSelectAbsorbCo : public CDialog {
public:
  static constexpr UINT IDD = 213;
  static constexpr UINT IDD_TYPICAL = 221;
  static constexpr UINT IDD_COATING = 1045;
  static constexpr int IDC_TAB = 308;
  static constexpr int IDC_LIST_TYPICAL = 310;
  static constexpr int IDC_LIST_COATING = 312;
  static constexpr int IDC_DESCRIPTION = 15003;
  static constexpr int IDC_SOURCE_NOTE = 15000;
  static constexpr int IDC_LINK = 15001;

  // The tab shown last (0: typical surfaces, 1: coatings), kept while the program runs.
  static int s_lastTab;

  explicit CDlgSelectAbsorbCo(std::string region = {}, CWnd* parent = nullptr);
  int DoModal() override;
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  const std::string& GetRou() const { return m_rou; }
  const std::string& GetDescription() const { return m_description; }
  CAbsorbCoPage& GetPage(int tab) { return tab == 0 ? m_typical : m_coating; }
  CAbsorbCoPage& CurrentPage() { return GetPage(m_tab.GetCurSel() == 1 ? 1 : 0); }
  CButton& GetDescriptionButton() { return m_descButton; }
  CHyperLink& GetLink() { return m_link; }
  // The path the description button opens for the selected row of the current page; empty when
  // the row names no document or a name that would leave the folders.
  std::string DescriptionPath();
  // A maker's address as the link opens it: http and https addresses, and "www." ones with
  // "http://" in front; empty for any other scheme or a path.
  static std::string LinkAddress(const std::string& address);

  // Called by the pages.
  void UpdateLayout();
  void HideDescriptionButton();
  void TakeAndEnd();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  void ShowTab(int tab);
  void OnDescription();

  CTabCtrl m_tab;
  CButton m_descButton;
  CStatic m_sourceNote;
  CHyperLink m_link;
  CAbsorbCoPage m_typical;
  CAbsorbCoPage m_coating;
  std::string m_region;
  std::string m_rou;
  std::string m_description;
  bool m_noDataReported = false;
};

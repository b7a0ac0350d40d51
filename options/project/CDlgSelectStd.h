// CDlgSelectStd.h - the dialog "选择节能标准": the standards offered for the page's city and
// building type, with the selected one's description shown as a page.
#pragma once

#include "ui/CDialog.h"
#include "ui/CHyperLink.h"
#include "ui/CListBox.h"
#include "ui/CWebBrowser2.h"

#include <string>
#include <vector>

class CDlgSelectStd : public CDialog {
public:
  static constexpr UINT IDD = 10023;
  static constexpr int IDC_LIST = 10123;
  static constexpr int IDC_BROWSER = 10147;
  static constexpr int IDC_EDIT = 10043;
  static constexpr int IDC_LINK = 10148;

  explicit CDlgSelectStd(CWnd* parent = nullptr);
  int DoModal() override;

  // The page that a standard's description is shown from: the prepared page of the base name in
  // "sys\std\Desc\" (".mht", ".htm", ".html"), else the temporary page written from the lines of
  // the base name's ".dsc" file there, else of the one in "sys\std\", else of `desc` split at line
  // feeds. The base name is the standard name up to its last ".". Empty when the temporary page
  // cannot be written.
  std::string DescriptionPage(const std::string& stdName, const std::string& desc) const;
  const std::string& TempPage() const { return m_sTmpPage; }

  CHyperLink m_hyperLink;
  CListBox m_list;
  std::string m_sChosen; // in: the page's current standard; out: the chosen one
  std::string m_sEdit;   // the hidden edit's text; stays empty
  CWebBrowser2 m_browser;
  std::string m_sDesc;
  std::string m_sLinkURL;
  const std::vector<std::string>* m_pArrNames = nullptr; // the page's standard names and descriptions
  const std::vector<std::string>* m_pArrDescs = nullptr;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void ShowDescription();

  std::string m_sTmpPage; // the system's temporary folder + "tmpStdDesc.htm"
};

// The lines of a text file in code page 936 (a standard's ".dsc" description), without their line
// ends; false when it cannot be read.
bool ReadCp936Lines(const std::string& path, std::vector<std::string>& lines);

// CMatXZXSDlg.h - "修正系数": the material correction coefficients of the installation's
// "sys\材料修正系数.txt" in a list, from which the user picks one.
#pragma once

#include "ui/CDialog.h"
#include "ui/CListCtrl.h"

#include <string>
#include <vector>

class CMatXZXSDlg : public CDialog {
public:
  enum { IDD = 213, IDC_LIST = 1000 };
  struct Entry {
    std::string name;
    double coefficient = 0;
    std::string text3, text4;
  };
  explicit CMatXZXSDlg(CWnd* parent = nullptr);

  // After OK: the first selected row, -1 when none.
  int GetSelectedIndex() const { return m_selected; }
  const std::vector<Entry>& GetEntries() const { return m_entries; }

  CListCtrl m_list;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnOK() override;

private:
  std::vector<Entry> m_entries;
  int m_selected = -1;
};

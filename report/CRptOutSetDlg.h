// CRptOutSetDlg.h - the dialog "输出设置": which chapters of the compliance report (mode 1) or of the
// Guangdong calculation book (mode 2) are written, as a three-state tree over the current drawing's
// lists. Every change is stored into the list at once; the report reads the lists, not the tree.
#pragma once

#include "report/CRptOutSettings.h"

#include "CThreeStateTreeCtrl.h"

#include "ui/CDialog.h"

// The tree of the dialog: after every change by the user the state of each root item goes into the
// record the item carries.
class CRptOutTreeCtrl : public CThreeStateTreeCtrl {
public:
  void StoreStates();
  bool DoUserAction(const CUiAction& action, std::string& error) override;
  // The state hook of the tree, open to the dialog's "反 选".
  int AllowsState(HTREEITEM item, UINT state, UINT mask) { return OnSetItemState(item, state, mask); }

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CRptOutSetDlg : public CDialog {
public:
  static constexpr UINT IDD = 202;
  static constexpr int IDC_PRESCRIPTIVE = 201;
  static constexpr int IDC_PERFORMANCE = 203;
  static constexpr int IDC_TREE = 213;
  static constexpr int IDC_ALL = 214;
  static constexpr int IDC_NONE = 215;
  static constexpr int IDC_INVERT = 216;
  static constexpr int IDC_OUTPUT = 217;

  // 1 compliance report, 2 Guangdong book.
  explicit CRptOutSetDlg(int mode);
  // Shown with the plug-in's own resources; IDOK from "输 出".
  int DoModal() override;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  CRptOutItemList* CurrentList();
  void LoadTree();
  void SetAll(bool check);
  void Invert();

  int m_mode;
  int m_radio = 0;
  CRptOutTreeCtrl m_tree;
};

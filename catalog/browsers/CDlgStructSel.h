// CDlgStructSel.h - "选择导入的构造": the constructions of a library group in a tree with check
// boxes; OK gives the paths of the ticked items.
#pragma once

#include "CThreeStateTreeCtrl.h"

#include "ui/CDialog.h"

#include <string>
#include <vector>

class TItemGroup;

class CStructsSelTreeCtrl : public CThreeStateTreeCtrl {};

class CDlgStructSel : public CDialog {
public:
  enum { IDD = 1099, IDC_TREE = 1151, IDC_ALL = 12000, IDC_NONE = 12001 };
  explicit CDlgStructSel(CWnd* parent = nullptr);

  // The group shown (not owned; null: an empty tree).
  void SetItemGroup(TItemGroup* group) { m_group = group; }
  // After OK: the paths of the ticked items, as CThreeStateTreeCtrl::GetSelectPath(true) lists them.
  const std::vector<std::string>& GetSelectedPaths() const { return m_paths; }

  CStructsSelTreeCtrl m_tree;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void Fill(const TItemGroup& group, HTREEITEM parent);

  TItemGroup* m_group = nullptr;
  std::vector<std::string> m_paths;
};

// CDlgBdlInp.h - the document page (dialog 129 "BDL输入"): the tree of a simulation-input
// document, a property grid of the selected objects and the help page of what is selected.
//
// The owner sets the document before the page is created; the page edits that document in place.
#pragma once

#include "simulation/CPrDocTreeCtrl.h"
#include "simulation/CSPropertyGrid.h"

#include "ui/CDialog.h"
#include "ui/CWebBrowser2.h"

#include <string>

class CPrDoc;

class CDlgBdlInp : public CDialog {
public:
  static constexpr UINT IDD = 129;
  enum { IDC_TREE = 1000, IDC_GRID = 1001, IDC_WEB = 1016 };
  // Timers of the delayed help page and the delayed selection of a new object.
  enum { kTimerRowHelp = 1, kTimerSelectItem = 2 };

  explicit CDlgBdlInp(CWnd* parent = nullptr);
  int DoModal() override;
  // Creates the page as a modeless child of `parent` (a tab of the plant dialog).
  bool CreatePage(CWnd* parent);

  void SetDoc(CPrDoc* doc) { m_pDoc = doc; }
  CPrDoc* GetDoc() const { return m_pDoc; }
  // Fills the tree again from the document (after the document was replaced).
  void RebuildTree();

  // The address a help text is shown at: lower case, the help folder before a relative text, and
  // "mk:@MSITStore:" before a page inside a compiled help file; "about:blank" for an empty text.
  static std::string HelpAddress(const std::string& help);
  // Shows a help text; an empty one shows a blank page unless `keepOnEmpty`.
  void ShowHelp(const std::string& help, bool keepOnEmpty = false);

  CPrDocTreeCtrl m_tree;
  CSPropertyGrid m_grid;
  CWebBrowser2 m_web;
  // A failed check of the selected objects is shown in a message box (else the change is only
  // refused).
  bool m_bShowCheckMessage = true;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  bool PreTranslateMessage(MSG* msg) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnTimer(UINT id) override;

private:
  void OnTreeSelChanged();

  CPrDoc* m_pDoc = nullptr;
  int m_iLastWidth = 400;
  int m_iLastHeight = 400;
  HTREEITEM m_pendingItem = nullptr;
};

// EvalReportCommand.h - the command "BSBG": the energy-efficiency evaluation (label) documents. Its
// dialog "测评报告" chooses the calculation book (the compliance report run in its label form) or the
// blank evaluation report template, and the simplified mode of the book; the command rebuilds the
// working set's tree of evaluation report items from "dorn.ini" on the way.
#pragma once

#include "ui/CDialog.h"

class CEvalReportDlg : public CDialog {
public:
  static constexpr UINT IDD = 240;
  static constexpr int IDC_BOOK = 241;      // "能效计算书(&N)"
  static constexpr int IDC_TEMPLATE = 242;  // "测评报告模板(&T)"
  static constexpr int IDC_SIMPLE = 243;    // "简化模式"

  // Output kind from the remembered one, simplified mode from the working set's report items.
  CEvalReportDlg();
  // Shown with the plug-in's own resources.
  int DoModal() override;

  // Rebuilds the working set's report-item tree from "dorn.ini" [测评报告] 围护结构 (names joined by
  // ","): root -> "围护结构" -> one node per name, all exported. Nothing changes without the file,
  // the key, a name or a working set.
  static void BuildReportItems();

  int m_iOutput = 0; // 0 the calculation book, 1 the report template
  int m_iSimple = 0; // the simplified mode of the book

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void EnableSimple();
};

// The output kind chosen with OK last (0 at load): the choice the next dialog starts from.
extern int g_nEvalReportOutput;

// Opens a new document from the evaluation report template of the project ("-住宅" for residential
// projects, "-公建" otherwise) and leaves it to the user; nothing without a working set; a missing
// template is named on the command line. False when no document was opened.
bool OpenEvalReportTemplate();

void CmdBSBG();

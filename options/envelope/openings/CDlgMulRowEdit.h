// CDlgMulRowEdit.h - "门窗类型－多行编辑": one value of each column for all the selected rows of
// the opening-type table at once.
//
// Each box lists what the selected rows hold in its column and shows the common value when they
// agree. On OK every box left filled writes its text into all the selected rows, as typed (the
// table's own range checks do not run); an empty box leaves its column as it is. The window then
// recomputes the dependent columns by its input mode.
#pragma once

#include "openings/CStringSet2.h"

#include "ui/CComboBox.h"
#include "ui/CDialog.h"

class COpenTypeGrid;

class CDlgMulRowEdit : public CDialog {
public:
  static constexpr UINT IDD = 10017;
  static constexpr int IDC_GLASS_DIST = 10158;
  static constexpr int IDC_WIDTH = 10154;
  static constexpr int IDC_LENGTH = 10152;
  static constexpr int IDC_FRAME = 10151;
  static constexpr int IDC_STRUCT = 10074;
  static constexpr int IDC_GRADE = 10072;
  static constexpr int IDC_TYPE = 10073;
  static constexpr int IDC_RATIO = 10071;
  static constexpr int IDC_GAP = 10075;
  static constexpr int IDC_GAP_LABEL = 10076;
  static constexpr const char* kDefaultStruct = "[默认]";

  // Over the table's selected rows (the table is not owned).
  CDlgMulRowEdit(COpenTypeGrid* grid, CWnd* parent = nullptr);
  ~CDlgMulRowEdit() override;

  bool OnInitDialog() override;
  void OnOK() override;

  int m_iInputMode = 1; // the window's input mode: 1 by ratio, 0 by size

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  // The construction list from the type box (see OnInitDialog).
  void RebuildStructList();

  CComboBox m_cbGlassDist{true, true};
  CComboBox m_cbWidth{true, true};
  CComboBox m_cbLength{true, true};
  CComboBox m_cbFrame;
  CComboBox m_cbStruct;
  CComboBox m_cbGrade;
  CComboBox m_cbType;
  CComboBox m_cbRatio{true};
  CComboBox m_cbGap{true};
  COpenTypeGrid* m_pGrid;
  CStringSet2 m_structTexts; // the construction texts of the selected rows
};

// Registers the dialog's template with the plug-in's resources (once).
void EnsureMulRowEditTemplate();

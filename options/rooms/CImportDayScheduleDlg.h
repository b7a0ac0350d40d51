// CImportDayScheduleDlg.h - the open dialog of a day-schedule import, with a check box per schedule
// (template 10052) exchanged with the module-wide import flags g_bImportDaySch.
#pragma once

#include "ui/CFileDialog.h"

class CImportDayScheduleDlg : public CFileDialog {
public:
  static constexpr UINT IDD = 10052;
  // The boxes in file order; the air-conditioning one is hidden.
  static constexpr int kCheckIds[] = {10192, 10193, 10194, 10195, 10196, 10248};

  explicit CImportDayScheduleDlg(CWnd* parent = nullptr);
  // Runs the dialog; the boxes go back to the flags however it ends.
  int DoModal() override;
};

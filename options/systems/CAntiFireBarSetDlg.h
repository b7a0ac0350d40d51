// CAntiFireBarSetDlg.h - the dialog "防火隔离带设置": the widths of the fire-barrier bands in the
// external walls and in the roof, as texts (mm) that the caller reads back as numbers.
#pragma once

#include "ui/CDialog.h"

#include <string>

class CAntiFireBarSetDlg : public CDialog {
public:
  static constexpr UINT IDD = 10056;
  static constexpr int IDC_WALL_WIDTH = 10258;
  static constexpr int IDC_ROOF_WIDTH = 10259;
  static constexpr int IDC_WALL_LIB = 10260;
  static constexpr int IDC_ROOF_LIB = 10188;

  explicit CAntiFireBarSetDlg(CWnd* parent = nullptr);
  int DoModal() override;

  // Opens the project construction library at its fire-barrier group (LayerCatalog's LISP function
  // "DoWorkStructLibActivePage"; nothing happens while LayerCatalog is not loaded). Always true.
  static bool OpenFireBarrierLibrary();

  std::string roofBandWidth = "500";
  std::string wallBandWidth = "300";

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
};

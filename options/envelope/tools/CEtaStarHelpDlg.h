// CEtaStarHelpDlg.h - the help on η*, the transmittance of a shading baffle: a text dialog of the
// usual values, or, for the standards whose external-shading method is 1 or 2, a picture dialog of
// that method (its picture is not shipped: the dialog shows an empty frame).
#pragma once

#include "ui/CDialog.h"

class CEtaStarHelpDlg : public CDialog {
public:
  static constexpr UINT IDD_TEXT = 5043;
  static constexpr UINT IDD_METHOD1 = 10026;
  static constexpr UINT IDD_METHOD2 = 10057;

  // The dialog of an external-shading method: 1 and 2 their picture dialogs, any other the text.
  static UINT TemplateFor(int method);

  explicit CEtaStarHelpDlg(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}
  int DoModal() override;
};

// Shows the help of the applied standard's external-shading method, modal over `parent`.
void ShowEtaStarHelp(CWnd* parent);

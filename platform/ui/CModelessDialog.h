// CModelessDialog.h - the architecture library's modeless dialog, kept under the host's main window.
//
// Open modeless dialogs - of this class or any other dialog created modeless (CDialog::Create) -
// are listed (OpenDialogs) so that the host can route script actions to them while a command waits
// at a prompt: "in TEMPLATE ACTION" (see docs/dialog-actions.md) applies ACTION to the open modeless
// dialog with that template id. Feature bits are kept as given. Cancel closes the window
// (DestroyWindow), and so does OK once its data passed.
#pragma once

#include "ui/CDialog.h"

#include <vector>

class CModelessDialog : public CDialog {
public:
  explicit CModelessDialog(UINT templateId = 0, CWnd* parent = nullptr) : CDialog(templateId, parent) {}
  ~CModelessDialog() override;

  void SetFeature(int bits) { m_feature = bits; }
  int GetFeature() const { return m_feature; }
  // Creates the window (hosted under the main window); CDialog lists it.
  bool Create(UINT templateId = 0, CWnd* parent = nullptr);

  void OnOK() override;
  void OnCancel() override;

  static std::vector<CDialog*> OpenDialogs();
  static CDialog* FindOpen(UINT templateId);
  // The open modeless dialog a line "in TEMPLATE ..." names; null when the line is not of that form
  // or no such dialog is open.
  static CDialog* TargetOf(std::string_view line);
  // Applies a line "in TEMPLATE ACTION" to an open modeless dialog; false with the reason when the
  // line is not of that form, names no open dialog, or the action fails.
  static bool ApplyScriptLine(std::string_view line, std::string& error);

protected:
  void OnDestroy() override;

private:
  int m_feature = 0;
};

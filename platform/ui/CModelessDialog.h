// CModelessDialog.h - the architecture library's modeless dialog, kept under the host's main window.
//
// Open modeless dialogs - of this class or any other dialog created modeless (CDialog::Create) -
// are listed (OpenDialogs) so that the host can route script actions to them while a command waits
// at a prompt: "in TEMPLATE ACTION" (see docs/dialog-actions.md) applies ACTION to the open modeless
// dialog with that template id. Feature bits are kept as given. Cancel closes the window
// (DestroyWindow), and so does OK once its data passed. A modeless window can be minimised and
// restored.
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

  // The minimise box: the window stays open and visible, minimised, and is told so (WM_SIZE with
  // SIZE_MINIMIZED); Restore brings it back (WM_SIZE with SIZE_RESTORED and its size).
  void Minimize();
  void Restore();
  bool IsIconic() const { return m_iconic; }
  // The dialog's actions and "minimize" (docs/dialog-actions.md).
  bool ApplyAction(const CUiAction& action, std::string& error) override;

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
  bool m_iconic = false;
};

// CDialog.h - a dialog: a window made from a template, with data exchange and a modal loop.
//
// Creating the dialog (DoModal or Create) looks its template up in the module whose resources are
// current, sets the caption and makes the template's controls as children; DDX_Control later lets
// a control member take a template control's place. Then WM_INITDIALOG runs OnInitDialog, whose
// default loads the controls from the members (UpdateData(false)).
//
// DoModal runs the modal loop: it delivers posted messages, sends the dialog WM_KICKIDLE, then asks
// the current responder for the next user action and applies it; when the responder has none, it
// waits for the messages of work running on other threads (CWnd::BeginThreadWork), and when none
// runs, time passes: the next due timer fires (a dialog that closes itself from a timer needs no
// answer). A dialog with nothing left to do is cancelled as if Esc were pressed, and DoModal
// returns what EndDialog was given.
// IDOK runs OnOK (UpdateData(true), then EndDialog(IDOK) when it passed); IDCANCEL and WM_CLOSE run
// OnCancel (EndDialog(IDCANCEL)).
#pragma once

#include "ui/CDataExchange.h"
#include "ui/CDialogTemplate.h"
#include "ui/CWnd.h"
#include "ui/MessageBoxService.h"

#include <memory>
#include <vector>

class CDialog : public CWnd {
public:
  explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);
  ~CDialog() override;

  static const CRuntimeClass classCDialog;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCDialog; }

  virtual int DoModal();
  // Creates the dialog modeless (visible, no loop); false when it already exists. A top-level
  // modeless dialog is listed while its window lives (ModelessDialogs), so that a script can act on
  // it ("in TEMPLATE ACTION", CModelessDialog::ApplyScriptLine) whatever its base class.
  bool Create(UINT templateId = 0, CWnd* parent = nullptr);
  // The top-level modeless dialogs whose windows are alive, in the order they were created.
  static std::vector<CDialog*> ModelessDialogs();
  // The first of them made from template `templateId`; null when none is open.
  static CDialog* FindModeless(UINT templateId);
  void EndDialog(int result);
  // Moves values between controls and members; false when a check failed.
  bool UpdateData(bool saveAndValidate = true);

  virtual bool OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  UINT GetTemplateId() const { return m_templateId; }
  // The module whose template the dialog was made from ("" for the host's or none).
  const std::string& GetResourceModule() const { return m_module; }
  bool HasTemplate() const { return m_hasTemplate; }
  // The rectangle the dialog was created with (its template's).
  const CRect& GetInitialRect() const { return m_initialRect; }
  CWnd* GetParentWnd() const { return m_parentWnd; }
  bool IsModal() const { return m_modal; }
  bool IsEnded() const { return m_ended; }
  int GetModalResult() const { return m_result; }

  // Applies one user action: "ok", "cancel", "close", "wait N" act on the dialog; "focus ID" gives
  // the control the keyboard focus; every other verb goes to the control with the action's id.
  // False with the reason when it cannot be done.
  virtual bool ApplyAction(const CUiAction& action, std::string& error);
  // The control an action with this id goes to (a property sheet looks into its active page).
  virtual CWnd* FindActionTarget(int id);
  // The dialog and its controls, one line each, as the terminal shows them.
  virtual std::string DescribeDialog() const;

  // Most timers a modal loop fires in a row while nobody acts, before it gives up and cancels.
  static constexpr int kMaxIdleTimerFires = 10000;

protected:
  virtual void DoDataExchange(CDataExchange* pDX) { (void)pDX; }
  // Makes the window and its template controls; false when it already exists.
  bool CreateDialogWindow(CWnd* parent);
  // Makes the window for DoModal (a property sheet adds its tabs and buttons).
  virtual bool CreateModalWindow() { return CreateDialogWindow(nullptr); }
  // Runs the loop until EndDialog; used by DoModal and property sheets.
  void RunModalLoop();
  // Makes the dialog a child of its parent window (property pages, tab children).
  void SetChildDialog(bool child) { m_child = child; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnClose() override { OnCancel(); }

private:
  UINT m_templateId;
  CWnd* m_parentWnd;
  std::string m_module;
  bool m_hasTemplate = false;
  bool m_child = false;
  CRect m_initialRect;
  bool m_modal = false;
  bool m_ended = false;
  int m_result = 0;
  std::vector<std::unique_ptr<CWnd>> m_templateControls;
};

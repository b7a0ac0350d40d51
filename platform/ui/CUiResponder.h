// CUiResponder.h - who answers the dialogs, message boxes and file dialogs of a headless run.
//
// Nobody clicks: a modal loop asks the current responder for the next user action on its dialog
// (set a control's value, press a button, choose a grid cell, OK, Cancel); a message box asks for
// the button that closes it; a file or folder dialog asks for a path. The scripted responder
// (CUiScriptResponder) reads these answers as lines of a script - the host plugs its own script
// reader in through CUiLineSource - and the terminal responder prints what a dialog shows and
// reads the answers typed. With no responder, message boxes take their default button, file
// dialogs are cancelled and modal dialogs are cancelled as soon as they have nothing else to do.
#pragma once

#include "ui/CUiAction.h"
#include "ui/MessageBoxService.h"

#include <string>
#include <vector>

class CDialog;

// A file or folder dialog as shown, and the path chosen.
struct CFileDialogRequest {
  enum Kind { kOpen, kSave, kFolder };
  Kind kind = kOpen;
  std::string title;
  std::string filter;        // "图片文件(*.bmp)|*.bmp||"
  std::string defaultExt;    // without the dot
  std::string fileName;      // proposed name
  std::string initialFolder;
  bool overwritePrompt = false;
  bool fileMustExist = false;
  // Check boxes a derived dialog adds below the file list (its own template); the responder may
  // set them before it answers the path.
  struct Check {
    int id = 0;
    std::string text;
    bool checked = false;
    bool hidden = false;
  };
  std::vector<Check> checks;
  std::string path;          // the answer
};

class CUiResponder {
public:
  virtual ~CUiResponder() = default;

  // A modal dialog starts its loop (after OnInitDialog) and ends it.
  virtual void DialogShown(CDialog& dialog) { (void)dialog; }
  virtual void DialogClosed(CDialog& dialog, int result) { (void)dialog, (void)result; }
  // The next action on `dialog`; false when there is none now (the dialog then lets its timers
  // run, and is cancelled when it has none).
  virtual bool NextAction(CDialog& dialog, CUiAction& action) = 0;
  // An action could not be done (no such control, a disabled one, a bad value).
  virtual void ActionFailed(CDialog& dialog, const CUiAction& action, const std::string& error) {
    (void)dialog, (void)action, (void)error;
  }
  // The button that closes the box (0: none given - the box takes its default button). Sets
  // `dontShowAgain` when the answer ticks the box's "don't show again" check box.
  virtual int AnswerMessageBox(const MessageBoxCall& call, bool& dontShowAgain) = 0;
  // Fills request.path and returns true to confirm; false cancels.
  virtual bool AnswerFileDialog(CFileDialogRequest& request) = 0;

  static CUiResponder* Current();
  // Replaces the current responder (the caller keeps ownership) and returns the previous one.
  static CUiResponder* SetCurrent(CUiResponder* responder);
};

// Makes a responder current while it lives.
class CUiResponderScope {
public:
  explicit CUiResponderScope(CUiResponder* responder) : m_previous(CUiResponder::SetCurrent(responder)) {}
  ~CUiResponderScope() { CUiResponder::SetCurrent(m_previous); }
  CUiResponderScope(const CUiResponderScope&) = delete;
  CUiResponderScope& operator=(const CUiResponderScope&) = delete;

private:
  CUiResponder* m_previous;
};

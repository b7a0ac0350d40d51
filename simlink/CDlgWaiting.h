// CDlgWaiting.h - the small modal window shown while a DOE-2 program runs.
//
// It starts the program when it opens (a worker thread starts and waits for it; see
// TWaitExeWndBase) and closes by itself when the program ends: with OK when it exited with code 0,
// with Cancel otherwise. Closing it with Cancel while the program runs ends the program: the
// window's base owns the child, kills its process group and reaps it, and joins the worker before
// the window is gone. The program's output is not shown.
#pragma once

#include "ui/CDialog.h"
#include "ui/TWaitExeWndBase.h"

#include <string>
#include <vector>

class CDlgWaiting : public TWaitExeWndBase<CDialog> {
public:
  enum { IDD = 212, IDC_MESSAGE = 13000 };
  explicit CDlgWaiting(CWnd* parent = nullptr);
  ~CDlgWaiting() override;

  std::vector<std::string> m_command; // the program and its arguments (no shell)
  std::string m_folder;               // working folder; empty: the current one
  std::string m_strMessage = "...";   // shown in control 13000

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  void OnRunStart(CChildProcess* process) override;
  void OnRunEnd(int success) override;

private:
  // The running program as the start message gave it; valid until its end was handled.
  CChildProcess* m_pProcess = nullptr;
};

// Runs one program behind the waiting window with this module's resources; true exactly when it
// ran and ended with exit code 0.
bool RunDoe2Program(const std::vector<std::string>& command, const std::string& folder);

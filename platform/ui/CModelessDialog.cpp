// CModelessDialog.cpp - script actions on the open modeless dialogs.
#include "ui/CModelessDialog.h"

#include "ui/CUiScriptResponder.h"
#include "ui/UiActionArgs.h"

CModelessDialog::~CModelessDialog() = default;

bool CModelessDialog::Create(UINT templateId, CWnd* parent) { return CDialog::Create(templateId, parent); }

void CModelessDialog::OnOK() {
  if (UpdateData(true))
    DestroyWindow();
}

void CModelessDialog::OnCancel() { DestroyWindow(); }

void CModelessDialog::OnDestroy() {}

void CModelessDialog::Minimize() {
  if (m_iconic || !IsWindow())
    return;
  m_iconic = true;
  SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
}

void CModelessDialog::Restore() {
  if (!m_iconic || !IsWindow())
    return;
  m_iconic = false;
  CRect r;
  GetWindowRect(&r);
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.Width(), r.Height()));
}

bool CModelessDialog::ApplyAction(const CUiAction& action, std::string& error) {
  if (action.verb == "minimize") {
    Minimize();
    return true;
  }
  return CDialog::ApplyAction(action, error);
}

std::vector<CDialog*> CModelessDialog::OpenDialogs() { return CDialog::ModelessDialogs(); }

CDialog* CModelessDialog::FindOpen(UINT templateId) { return CDialog::FindModeless(templateId); }

CDialog* CModelessDialog::TargetOf(std::string_view line) {
  const std::vector<std::string> words = UiSplitWords(line);
  CUiAction probe;
  int id = 0;
  if (words.size() < 3 || words[0] != "in")
    return nullptr;
  probe.args = {words[1]};
  return UiArgInt(probe, 0, id) ? FindOpen(static_cast<UINT>(id)) : nullptr;
}

bool CModelessDialog::ApplyScriptLine(std::string_view line, std::string& error) {
  const std::vector<std::string> words = UiSplitWords(line);
  CUiAction probe;
  int id = 0;
  if (words.size() < 3 || words[0] != "in" || (probe.args = {words[1]}, !UiArgInt(probe, 0, id))) {
    error = "not a modeless dialog action: " + std::string(line);
    return false;
  }
  CDialog* dlg = FindOpen(static_cast<UINT>(id));
  if (!dlg) {
    error = "no modeless dialog " + words[1] + " is open";
    return false;
  }
  // The action is the text after "in TEMPLATE ".
  std::size_t at = line.find(words[1]) + words[1].size();
  while (at < line.size() && line[at] == ' ')
    ++at;
  CUiAction action;
  if (!CUiScriptResponder::ParseAction(line.substr(at), action)) {
    error = "not a dialog action: " + std::string(line.substr(at));
    return false;
  }
  const bool ok = dlg->ApplyAction(action, error);
  CWnd::PumpMessages();
  return ok;
}

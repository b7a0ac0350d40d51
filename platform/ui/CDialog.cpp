// CDialog.cpp - creation from templates, data exchange and the modal loop.
#include "ui/CDialog.h"

#include "base/AdsOut.h"

#include "ui/CButton.h"
#include "ui/CComboBox.h"
#include "ui/CDateTimeCtrl.h"
#include "ui/CEdit.h"
#include "ui/CHyperLink.h"
#include "ui/CListBox.h"
#include "ui/CListCtrl.h"
#include "ui/CMenu.h"
#include "ui/CProgressCtrl.h"
#include "ui/CSliderCtrl.h"
#include "ui/CSpinButtonCtrl.h"
#include "ui/CStatic.h"
#include "ui/CTabCtrl.h"
#include "ui/CTreeCtrl.h"
#include "ui/CUiResources.h"
#include "ui/CUiResponder.h"
#include "ui/CUiWebView.h"
#include "ui/UiActionArgs.h"

#include <algorithm>

namespace {

std::unique_ptr<CWnd> MakeControl(const CControlTemplate& t) {
  const std::string& k = t.kind;
  std::unique_ptr<CWnd> w;
  if (k == "button" || k == "default")
    w = std::make_unique<CButton>(CButton::kPush);
  else if (k == "check")
    w = std::make_unique<CButton>(CButton::kCheckBox);
  else if (k == "check3")
    w = std::make_unique<CButton>(CButton::kThreeState);
  else if (k == "radio") {
    auto b = std::make_unique<CButton>(CButton::kRadio);
    b->SetGroupStart(t.groupStart);
    w = std::move(b);
  } else if (k == "edit" || k == "editmulti")
    w = std::make_unique<CEdit>(k == "editmulti");
  else if (k == "combo" || k == "combodrop") {
    auto c = std::make_unique<CComboBox>(k == "combodrop");
    for (const std::string& item : t.items)
      c->AddString(item);
    w = std::move(c);
  } else if (k == "list" || k == "listmulti") {
    auto l = std::make_unique<CListBox>(k == "listmulti");
    for (const std::string& item : t.items)
      l->AddString(item);
    w = std::move(l);
  } else if (k == "listctrl")
    w = std::make_unique<CListCtrl>();
  else if (k == "tree")
    w = std::make_unique<CTreeCtrl>();
  else if (k == "tab")
    w = std::make_unique<CTabCtrl>();
  else if (k == "progress")
    w = std::make_unique<CProgressCtrl>();
  else if (k == "spin")
    w = std::make_unique<CSpinButtonCtrl>();
  else if (k == "slider")
    w = std::make_unique<CSliderCtrl>();
  else if (k == "datetime")
    w = std::make_unique<CDateTimeCtrl>();
  else if (k == "picture")
    w = std::make_unique<CStatic>(CStatic::kPicture);
  else if (k == "html")
    w = std::make_unique<CStatic>(CStatic::kHtml);
  else if (k == "link")
    w = std::make_unique<CHyperLink>();
  else if (k == "web")
    w = std::make_unique<CUiWebView>();
  else if (k == "static")
    w = std::make_unique<CStatic>();
  else
    w = std::make_unique<CWnd>(); // "frame", "custom" and unknown kinds hold only window state
  // The style bits that go with the kind.
  unsigned style = WS_CHILD;
  if (k == "check")
    style |= BS_AUTOCHECKBOX;
  else if (k == "check3")
    style |= BS_AUTO3STATE;
  else if (k == "frame")
    style |= BS_GROUPBOX;
  else if (k == "editmulti")
    style |= ES_MULTILINE | ES_AUTOVSCROLL;
  else if (k == "combodrop")
    style |= CBS_DROPDOWN;
  else if (k == "combo")
    style |= CBS_DROPDOWNLIST;
  w->ModifyStyle(0, style);
  return w;
}

} // namespace

const CRuntimeClass CDialog::classCDialog = {"CDialog", 0xFFFF, nullptr, &CWnd::classCWnd};

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parentWnd(parent) {}

namespace {

// Every dialog created modeless at the top level, until it is deleted (its window may be gone).
// Never destroyed: a dialog a plug-in keeps in static storage is deleted at exit, possibly after
// this file's own statics are gone.
std::vector<CDialog*>& ModelessList() {
  static auto* list = new std::vector<CDialog*>;
  return *list;
}

} // namespace

CDialog::~CDialog() {
  std::erase(ModelessList(), this);
  // Template controls are owned here; members bound to them are destroyed by their owner.
  if (IsWindow())
    DestroyWindow();
}

std::vector<CDialog*> CDialog::ModelessDialogs() {
  std::vector<CDialog*> open;
  for (CDialog* d : ModelessList())
    if (d->IsWindow() && !d->m_modal)
      open.push_back(d);
  return open;
}

CDialog* CDialog::FindModeless(UINT templateId) {
  for (CDialog* d : ModelessDialogs())
    if (d->GetTemplateId() == templateId)
      return d;
  return nullptr;
}

bool CDialog::CreateDialogWindow(CWnd* parent) {
  if (IsWindow())
    return false;
  if (parent)
    m_parentWnd = parent;
  m_module = CUiResources::CurrentModule();
  const CDialogTemplate* t = m_templateId ? CUiResources::Find(m_templateId) : nullptr;
  m_hasTemplate = t != nullptr;
  if (t && !CUiResources::Find(m_module, m_templateId))
    m_module.clear(); // found among the host's templates
  // A dialog is a top-level window, not a child of the window that owns it (pages are children).
  m_initialRect = t ? t->rect : CRect(0, 0, 400, 300);
  CreateChild(m_child ? m_parentWnd : nullptr, static_cast<int>(m_templateId), m_initialRect);
  m_templateControls.clear();
  if (t) {
    SetWindowText(t->caption);
    for (const CControlTemplate& c : t->controls) {
      std::unique_ptr<CWnd> w = MakeControl(c);
      w->CreateChild(this, c.id, c.rect, c.text);
      if (c.disabled)
        w->EnableWindow(false);
      if (c.hidden)
        w->ShowWindow(SW_HIDE);
      m_templateControls.push_back(std::move(w));
    }
  }
  m_ended = false;
  m_result = 0;
  return true;
}

bool CDialog::Create(UINT templateId, CWnd* parent) {
  if (templateId)
    m_templateId = templateId;
  if (!CreateDialogWindow(parent))
    return false;
  m_modal = false;
  if (!m_child && std::find(ModelessList().begin(), ModelessList().end(), this) == ModelessList().end())
    ModelessList().push_back(this);
  SendMessage(WM_INITDIALOG);
  return true;
}

int CDialog::DoModal() {
  if (!CreateModalWindow())
    return -1;
  m_modal = true;
  SendMessage(WM_INITDIALOG);
  CUiResponder* responder = CUiResponder::Current();
  if (!m_ended && responder)
    responder->DialogShown(*this);
  RunModalLoop();
  const int result = m_result;
  if (responder)
    responder->DialogClosed(*this, result);
  DestroyWindow();
  m_templateControls.clear();
  m_modal = false;
  return result;
}

void CDialog::RunModalLoop() {
  int idleFires = 0;
  while (!m_ended) {
    PumpMessages();
    if (m_ended)
      break;
    // The loop is idle: the dialog updates its controls before the next action.
    SendMessage(WM_KICKIDLE, 0, 0);
    if (m_ended)
      break;
    CUiResponder* responder = CUiResponder::Current();
    CUiAction action;
    if (responder && responder->NextAction(*this, action)) {
      idleFires = 0;
      std::string error;
      if (!ApplyAction(action, error))
        responder->ActionFailed(*this, action, error);
      continue;
    }
    // Nobody acts: messages from a worker thread, else time passes until the next timer.
    if (WaitForThreadMessages())
      continue;
    if (idleFires < kMaxIdleTimerFires && FireNextTimer()) {
      ++idleFires;
      continue;
    }
    OnCancel();
    if (!m_ended)
      EndDialog(IDCANCEL); // the dialog refused to be cancelled, but nobody is left to answer it
  }
}

void CDialog::EndDialog(int result) {
  m_result = result;
  m_ended = true;
  if (!m_modal && IsWindow())
    DestroyWindow();
}

bool CDialog::UpdateData(bool saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return !dx.Failed();
}

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::OnOK() {
  if (!UpdateData(true))
    return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    LRESULT result = 0;
    if (GetMessageMap().Dispatch(message, wParam, lParam, result))
      return result;
    return OnInitDialog() ? 1 : 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

bool CDialog::OnCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != BN_CLICKED)
    return false;
  if (LOWORD(wParam) == IDOK) {
    OnOK();
    return true;
  }
  if (LOWORD(wParam) == IDCANCEL) {
    OnCancel();
    return true;
  }
  return false;
}

// A control of the dialog, or of a dialog hosted inside it as a child control.
CWnd* CDialog::FindActionTarget(int id) {
  if (CWnd* c = GetDlgItem(id))
    return c;
  return FindDescendant(id);
}

bool CDialog::ApplyAction(const CUiAction& action, std::string& error) {
  const std::string& v = action.verb;
  int buttonId = 0;
  if (v == "ok")
    buttonId = IDOK;
  else if (v == "cancel")
    buttonId = IDCANCEL;
  else if (v == "press" && (action.id == IDOK || action.id == IDCANCEL) && !FindActionTarget(action.id))
    buttonId = action.id; // Enter and Esc work without the buttons
  if (buttonId) {
    if (CWnd* b = FindActionTarget(buttonId)) {
      if (!b->IsWindowEnabled()) {
        error = std::string(buttonId == IDOK ? "OK" : "Cancel") + " is disabled";
        return false;
      }
      // Enter and Esc reach the command of a hidden OK or Cancel button too, as the keyboard does.
      if (b->IsWindowVisible())
        return b->DoUserAction(CUiAction{"press", buttonId, {}, {}, action.line}, error);
    }
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(buttonId), BN_CLICKED), 0);
    return true;
  }
  if (v == "close") {
    SendMessage(WM_CLOSE);
    return true;
  }
  if (v == "show") {
    adsout << "\n" << DescribeDialog();
    return true;
  }
  if (v == "menu") {
    if (action.args.size() != 1) {
      error = "menu: a command id or an item's text wanted";
      return false;
    }
    CPopupMenuRecorder::QueueScriptAnswer(action.args[0]);
    return true;
  }
  if (v == "wait") {
    int ms = 0;
    if (!UiArgInt(action, 0, ms) || ms < 0) {
      error = "wait: milliseconds wanted";
      return false;
    }
    AdvanceTime(ms);
    return true;
  }
  CWnd* target = FindActionTarget(action.id);
  if (!target) {
    error = "dialog " + std::to_string(m_templateId) + " has no control " + std::to_string(action.id);
    return false;
  }
  if (v == "focus") {
    // What clicking into a control or tabbing to it does: the control that had the focus loses it.
    if (!target->IsWindowVisible() || !target->IsWindowEnabled()) {
      error = "control " + std::to_string(action.id) + " is hidden or disabled";
      return false;
    }
    target->SetFocus();
    return true;
  }
  return target->DoUserAction(action, error);
}

std::string CDialog::DescribeDialog() const {
  std::string s = "dialog " + std::to_string(m_templateId) + " \"" + GetText() + "\"";
  for (const CWnd* c : GetChildren())
    if (c->IsWindowVisible())
      s += "\n  " + c->Describe();
  return s;
}

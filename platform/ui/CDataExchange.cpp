// CDataExchange.cpp - controls of an exchange run and its failure.
#include "ui/CDataExchange.h"

#include "ui/CWnd.h"

CWnd* CDataExchange::PrepareCtrl(int controlId) {
  m_idLastControl = controlId;
  return m_pDlgWnd ? m_pDlgWnd->GetDlgItem(controlId) : nullptr;
}

void CDataExchange::Fail() { Fail(m_idLastControl); }

void CDataExchange::Fail(int controlId) {
  if (m_failed)
    return;
  m_failed = true;
  m_failedControl = controlId;
  if (m_pDlgWnd)
    if (CWnd* c = m_pDlgWnd->GetDlgItem(controlId))
      c->SetFocus();
}

std::string CDataExchange::GetControlText(int controlId) const {
  return m_pDlgWnd ? m_pDlgWnd->GetDlgItemText(controlId) : std::string();
}

void CDataExchange::SetControlText(int controlId, const std::string& text) {
  if (m_pDlgWnd)
    m_pDlgWnd->SetDlgItemText(controlId, text);
}

bool CDataExchange::IsControlUsable(int controlId) const {
  const CWnd* c = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(controlId) : nullptr;
  return c && c->IsWindowEnabled() && c->IsWindowVisible();
}

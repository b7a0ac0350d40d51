// CShadePage.cpp - showing and storing shading type records, the refresh when the focus leaves a
// field, and the η* help.
#include "tools/CShadePage.h"

#include "tools/CEtaStarHelpDlg.h"

#include "records/CPrExtShadeData.h"

#include "ui/CButton.h"
#include "ui/DialogDataExchange.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"

// Reads the numbers, checks and texts of a shading page and carries them between the page and a
// record. Store and Reshow both go through the derived page's StoreFields: Store writes the
// caller's record and reports a bad number, while Reshow silently writes a scratch record and
// hands it to Show. A StoreFields must read all its numbers and test Failed before it writes
// anything, because a failed read still returns a value.
double CShadeFieldReader::Number(int id) {
  double value = 0.0;
  // After the first failure the remaining numbers are not read, so one store gives at most one
  // message.
  if (m_failed)
    return value;
  if (!m_quiet) {
    DDX_Text(&m_dx, id, value);
    m_failed = m_dx.Failed();
  } else if (!ParseDouble(m_page->GetDlgItemText(id), value)) {
    m_failed = true;
  }
  return value;
}

bool CShadeFieldReader::Checked(int id) const { return m_page->IsDlgButtonChecked(id) == BST_CHECKED; }

std::string CShadeFieldReader::Text(int id) const { return m_page->GetDlgItemText(id); }

bool CShadePage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  ShowRecord();
  return true;
}

void CShadePage::ShowRecord() {
  if (m_pRecord && IsWindow())
    Show(*m_pRecord);
}

bool CShadePage::Store(CPrExtShadeData& record) {
  CShadeFieldReader in(this, false);
  if (!StoreFields(record, in))
    return false;
  // Set last, so that a refused store leaves the old kind.
  record.Type = static_cast<SEExtShading::ShadingType>(m_kind);
  return true;
}

void CShadePage::Reshow() {
  CPrExtShadeData scratch;
  CShadeFieldReader in(this, true);
  if (StoreFields(scratch, in))
    Show(scratch);
}

bool CShadePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_ETA_HELP && HIWORD(wParam) == BN_CLICKED) {
    ShowEtaStarHelp(this);
    return true;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CShadePage::SetNumber(int id, double value) { SetDlgItemText(id, StrFormat("%g", value)); }

void CShadePage::ShowRemarks(const CPrExtShadeData& record, int remarkId, int makerId) {
  SetDlgItemText(remarkId, record.UserInput.Desc);
  SetDlgItemText(makerId, record.UserInput.ManuInfo);
}

void CShadePage::StoreRemarks(CPrExtShadeData& record, const CShadeFieldReader& in, int remarkId, int makerId) {
  record.UserInput.Desc = in.Text(remarkId);
  record.UserInput.ManuInfo = in.Text(makerId);
}

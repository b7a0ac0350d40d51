// CSheetShadeType.cpp - the shading type pages and their lock.
#include "tools/CSheetShadeType.h"

#include "tools/ShadePageTemplates.h"

#include "records/CPrExtShadeData.h"
#include "settings/CVesStdSetting.h"

// Keeps the visible page of the sheet tied to the kind of the record shown. AddPages fixes the
// page order, and PageOfKind relies on it by using a kind as a page index. ShowRecord switches the
// page and then fills m_locked, which OnNotify consults to send the user back after a tab change.
// StoreShown reads the fields from whichever page is active.
CSheetShadeType::CSheetShadeType() = default;

int CSheetShadeType::PageOfKind(int kind) { return kind >= 0 && kind < kPageCount ? kind : 0; }

void CSheetShadeType::AddPages() {
  EnsureShadeTemplates();
  AddPage(&m_none);
  AddPage(&m_slab);
  if (UsesSlatPage(CVesStdSetting::g_stdSet.GetExtShadeCalcMethod()))
    AddPage(&m_shutter2);
  else
    AddPage(&m_shutter);
  AddPage(&m_input);
}

void CSheetShadeType::ShowRecord(CPrExtShadeData* record) {
  // OnNotify turns back a switch to a locked page, so the locks are lifted before SetActivePage
  // and set again at the end.
  m_locked.clear();
  for (int i = 0; i < GetPageCount(); ++i)
    if (CShadePage* page = ShadePage(i))
      page->SetRecord(record);
  if (record) {
    const int index = PageOfKind(record->Type);
    SetActivePage(index);
    if (CShadePage* page = ShadePage(index))
      page->ShowRecord();
  }
  for (int i = 0; i < GetPageCount(); ++i)
    m_locked.insert(i);
}

bool CSheetShadeType::StoreShown(CPrExtShadeData& record) {
  CShadePage* page = ShadePage(GetActiveIndex());
  return page ? page->Store(record) : true;
}

bool CSheetShadeType::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (!hdr || hdr->idFrom != AFX_IDC_TAB_CONTROL || hdr->code != TCN_SELCHANGE)
    return CPropertySheet::OnNotify(wParam, lParam, result);
  // The base handler may move the active index, so the old one is read first.
  const int before = GetActiveIndex();
  const bool handled = CPropertySheet::OnNotify(wParam, lParam, result);
  const int now = GetActiveIndex();
  if (now != before && IsLocked(now))
    PostMessage(PSM_SETCURSEL, static_cast<WPARAM>(before));
  return handled;
}

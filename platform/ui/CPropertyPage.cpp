// CPropertyPage.cpp - title and apply of a property page.
#include "ui/CPropertyPage.h"

#include "ui/CUiResources.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT templateId, std::string_view caption) : CDialog(templateId), m_caption(caption) {
  SetChildDialog(true);
}

std::string CPropertyPage::GetTitle() const {
  if (!m_caption.empty())
    return m_caption;
  if (IsWindow())
    return GetText();
  const CDialogTemplate* t = CUiResources::Find(GetTemplateId());
  return t ? t->caption : std::string();
}

bool CPropertyPage::OnApply() {
  OnOK();
  m_modified = false;
  return true;
}

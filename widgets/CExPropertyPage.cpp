// CExPropertyPage.cpp - the run-time class and the constructors of the property page base.
#include "CExPropertyPage.h"

#include "ui/CDialogBar.h"
#include "ui/CUiResources.h"

IMPLEMENT_DYNAMIC(CExPropertyPage, CPropertyPage)

namespace {

std::string Caption(UINT captionId) { return captionId ? CUiResources::LoadString(captionId) : std::string(); }

} // namespace

CExPropertyPage::CExPropertyPage() : CPropertyPage(0) {}

CExPropertyPage::CExPropertyPage(UINT templateId, UINT captionId) : CPropertyPage(templateId, Caption(captionId)) {}

CExPropertyPage::CExPropertyPage(std::string_view templateName, UINT captionId)
    : CPropertyPage(ResourceNameToId(templateName), Caption(captionId)) {}

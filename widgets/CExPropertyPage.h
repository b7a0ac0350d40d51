// CExPropertyPage.h - the suite's common base of property pages.
//
// The caption may be given by a string resource: caption id 0 leaves the template's caption.
#pragma once

#include "base/CObject.h"
#include "ui/CPropertyPage.h"

#include <string_view>

class CExPropertyPage : public CPropertyPage {
  DECLARE_DYNAMIC(CExPropertyPage)

public:
  CExPropertyPage();
  explicit CExPropertyPage(UINT templateId, UINT captionId = 0);
  // A template by resource name ("#N", see ui/CDialogBar.h); a name that is no number gives a page
  // without template.
  explicit CExPropertyPage(std::string_view templateName, UINT captionId = 0);

protected:
  void DoDataExchange(CDataExchange* pDX) override { CPropertyPage::DoDataExchange(pDX); }
};

// CPropertyPage.h - one page of a property sheet: a child dialog made when first shown.
#pragma once

#include "base/CObject.h"
#include "ui/CDialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)

public:
  explicit CPropertyPage(UINT templateId, std::string_view caption = {});

  // The tab title: the caption given, else the template's caption.
  std::string GetTitle() const;
  CPropertySheet* GetSheet() const { return m_sheet; }
  void SetModified(bool changed = true) { m_modified = changed; }
  bool IsModified() const { return m_modified; }

  // The page becomes active (true shows it) or is left (false keeps it: its data failed).
  virtual bool OnSetActive() { return true; }
  virtual bool OnKillActive() { return UpdateData(true); }
  // OK and Apply of the sheet: OnApply runs OnOK and clears the modified mark; false keeps the
  // sheet open on this page. Cancel runs OnCancel of every page that was shown.
  virtual bool OnApply();
  void OnOK() override {}
  void OnCancel() override {}

private:
  friend class CPropertySheet;
  CPropertySheet* m_sheet = nullptr;
  std::string m_caption;
  bool m_modified = false;
};

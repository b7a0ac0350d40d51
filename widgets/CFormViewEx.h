// CFormViewEx.h - the suite's common base of form views (views made from a template).
#pragma once

#include "base/CObject.h"
#include "ui/CFormView.h"

class CFormViewEx : public CFormView {
  DECLARE_DYNAMIC(CFormViewEx)

protected:
  explicit CFormViewEx(UINT templateId) : CFormView(templateId) {}
  void DoDataExchange(CDataExchange* pDX) override { CFormView::DoDataExchange(pDX); }
};

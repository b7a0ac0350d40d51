// CFormView.h - a view that shows a dialog template as a child of its frame window.
#pragma once

#include "base/CObject.h"
#include "ui/CDialog.h"

class CFormView : public CDialog {
  DECLARE_DYNAMIC(CFormView)

public:
  // Makes the view as child `id` of `parent` at `rect` and runs OnInitialUpdate; false when the
  // template is not found, there is no parent or the view already exists.
  virtual bool Create(CWnd* parent, UINT id, const CRect& rect);
  // The view's first update: the controls are loaded from the members.
  virtual void OnInitialUpdate() { UpdateData(false); }

protected:
  explicit CFormView(UINT templateId);
  bool OnInitDialog() override { return true; }
};

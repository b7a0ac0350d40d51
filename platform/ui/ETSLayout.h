// ETSLayout.h - the names of the dialog layout kit that some of the suite's dialogs derive from.
//
// The kit arranges controls in panes that grow with the window. Headless there is nothing to
// arrange: the classes are the dialog, page and sheet they stand for, and a dialog that derives from
// them keeps its own logic and its template's controls.
#pragma once

#include "ui/CDialog.h"
#include "ui/CPropertyPage.h"
#include "ui/CPropertySheet.h"

class ETSLayoutDialog : public CDialog {
public:
  using CDialog::CDialog;
};

class ETSLayoutPropertyPage : public CPropertyPage {
public:
  using CPropertyPage::CPropertyPage;
};

class ETSLayoutPropertySheet : public CPropertySheet {
public:
  using CPropertySheet::CPropertySheet;
};

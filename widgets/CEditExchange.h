// CEditExchange.h - what a dialog data exchange offers a routine that checks one edit control.
//
// A dialog implements it over its controls; routines such as DDV_RangeDouble move a value between a
// control and a variable through it without knowing the dialog.
#pragma once

#include <string>

class CEditExchange {
public:
  virtual ~CEditExchange() = default;

  // True when values go from the controls into the variables (saving); false when the controls
  // are filled from the variables (loading).
  virtual bool IsSaving() const = 0;
  virtual std::string GetControlText(int controlId) const = 0;
  virtual void SetControlText(int controlId, const std::string& text) = 0;
  // The user can see and change the control (visible and enabled).
  virtual bool IsControlUsable(int controlId) const = 0;
  // The exchange failed at this control: it gets the focus and the dialog stays open.
  virtual void Fail(int controlId) = 0;
};

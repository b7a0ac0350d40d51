// CDataExchangeEdit.h - a dialog's data exchange seen as the edit-control exchange of the range
// checks, and DDV_RangeDouble called with the exchange itself.
#pragma once

#include "CEditExchange.h"
#include "ui/CDataExchange.h"

class CDataExchangeEdit : public CEditExchange {
public:
  explicit CDataExchangeEdit(CDataExchange* pDX) : m_dx(pDX) {}

  bool IsSaving() const override { return m_dx->m_bSaveAndValidate; }
  std::string GetControlText(int controlId) const override { return m_dx->GetControlText(controlId); }
  void SetControlText(int controlId, const std::string& text) override { m_dx->SetControlText(controlId, text); }
  bool IsControlUsable(int controlId) const override { return m_dx->IsControlUsable(controlId); }
  void Fail(int controlId) override { m_dx->Fail(controlId); }

private:
  CDataExchange* m_dx;
};

// DDV_RangeDouble on a dialog's exchange: does nothing once the exchange has failed, or when the
// dialog has no such control; false when it failed here.
bool DDV_RangeDouble(CDataExchange* pDX, int controlId, double& value, const char* range);

// CDataExchangeEdit.cpp - the range check on a dialog's exchange.
#include "CDataExchangeEdit.h"

#include "DValidateValue.h"

bool DDV_RangeDouble(CDataExchange* pDX, int controlId, double& value, const char* range) {
  if (!pDX || pDX->Failed() || !pDX->PrepareEditCtrl(controlId))
    return !pDX || !pDX->Failed();
  CDataExchangeEdit dx(pDX);
  return DDV_RangeDouble(dx, controlId, value, range);
}

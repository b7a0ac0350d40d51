// CReCal.h - the recalculation dialog of a result window: the temperature-field run's parameter
// dialog shown modal without its output switches (a recalculation always makes the picture and
// never draws into the drawing).
#pragma once

#include "BridgeParams.h"

class CReCal : public CDlgTempFieldCalcPara {
public:
  explicit CReCal(CWnd* parent = nullptr) : CDlgTempFieldCalcPara(parent) {}

protected:
  bool OnInitDialog() override;
};

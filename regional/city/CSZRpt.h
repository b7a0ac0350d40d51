// CSZRpt.h - the city report object CityLedger installs for the compliance report's check dialog.
#pragma once

#include "rules/framework/CBaseSZRpt.h"

class CSZRpt : public CBaseSZRpt {
public:
  // What the command "SZBG" does.
  void Run() override;
};

// The module's one report object.
CSZRpt& GetSZRptObject();

// CBaseSZRpt.h - the city report object of the Shenzhen standard, as the report framework sees it.
//
// The plug-in that writes the Shenzhen calculation book installs one static object in g_pSZRptObj at
// its load (only when the slot is empty) and clears the slot at its unload; nobody frees it. The
// check dialog runs it directly; with the slot empty nothing happens.
#pragma once

class CBaseSZRpt {
public:
  virtual ~CBaseSZRpt();
  // Writes the Shenzhen report of the current drawing.
  virtual void Run() = 0;
};

// The installed city report object; null when none is installed.
extern CBaseSZRpt* g_pSZRptObj;

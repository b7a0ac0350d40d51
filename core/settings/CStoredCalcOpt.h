// CStoredCalcOpt.h - the label calculation options of the current working set kept as stored while a
// command sets them for its own run.
#pragma once

#include "settings/CDornCalcOpt.h"

class TWorkSet;

// A command that writes a label document sets the calculation options for the project's type and
// region (CDornCalcOpt::AutoInit, CDornCalcOpt::SetWorkSet), which also sets the working set's energy
// kind. Those settings serve the document only: unless Commit() was called, the destructor puts the
// options and the energy kind back, so that a cancelled or confirmed command leaves the working set as
// it was.
class CStoredCalcOpt {
public:
  CStoredCalcOpt();
  ~CStoredCalcOpt();
  CStoredCalcOpt(const CStoredCalcOpt&) = delete;
  CStoredCalcOpt& operator=(const CStoredCalcOpt&) = delete;

  // What the command leaves in the working set is the user's: kept.
  void Commit() { m_pWorkSet = nullptr; }

private:
  TWorkSet* m_pWorkSet = nullptr;
  CDornCalcOpt m_calcOpt;
  int m_enType = 0;
};

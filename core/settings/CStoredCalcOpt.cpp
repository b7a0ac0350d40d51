// CStoredCalcOpt.cpp - the label calculation options put back after a command.
#include "settings/CStoredCalcOpt.h"

#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

CStoredCalcOpt::CStoredCalcOpt() {
  TWorkSet* ws = GetCurWorkSetPtr();
  if (!ws)
    return;
  m_pWorkSet = ws;
  m_calcOpt = ws->m_dornOptions.CalcOpt;
  m_enType = ws->m_iEnType;
}

CStoredCalcOpt::~CStoredCalcOpt() {
  if (!m_pWorkSet)
    return;
  m_pWorkSet->m_dornOptions.CalcOpt = m_calcOpt;
  m_pWorkSet->m_iEnType = m_enType;
}

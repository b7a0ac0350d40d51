// CTempThermalMethod.cpp - the scope guard of the working set's thermal method.
#include "model/CTempThermalMethod.h"

#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

CTempThermalMethod::CTempThermalMethod(TWorkSet* ws, int method) : m_pWorkSet(ws) {
  if (!ws)
    return;
  const int current = ws->GetThermalMethod();
  // 2 按线性热桥计算, 5 温度场法线性热桥: the methods that add bridges one by one.
  if (current != 2 && current != 5)
    return;
  // 1: the project takes thermal bridges by a correction of the constructions.
  if (ws->m_curEnvSetting.GetConsiderRQ() == 1 || !CVesStdSetting::g_stdSet.HasHeatBridgeFlag(1))
    return;
  m_bActive = true;
  m_iSaved = current;
  ws->SetThermalMethod(method);
}

CTempThermalMethod::~CTempThermalMethod() {
  if (m_pWorkSet && m_bActive)
    m_pWorkSet->SetThermalMethod(m_iSaved);
}

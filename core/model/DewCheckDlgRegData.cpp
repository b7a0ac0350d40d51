// DewCheckDlgRegData.cpp - the condensation-check dialog's stored parameters.
#include "model/DewCheckDlgRegData.h"

#include "draftkernel/CRegProperty.h"

void InitTFaDataIfNeed(std::string& t, std::string& fa, std::string& faOut) {
  if (t.empty())
    t = "18";
  if (fa.empty())
    fa = "60";
  if (faOut.empty())
    faOut = "65";
}

int ReadRegData_DewCheckMainDlg(std::string& p, std::string& faOut, std::string& t, std::string& fa,
                                std::string& tOut) {
  const ArchReg::CRegProperty reg(DialogSettingsKey(kDewCheckMainDlgKey));
  reg.Read("m_sP", p);
  reg.Read("m_sFaOut", faOut);
  reg.Read("m_sT", t);
  reg.Read("m_sFa", fa);
  reg.Read("m_sTOut", tOut);
  InitTFaDataIfNeed(t, fa, faOut);
  return 1;
}

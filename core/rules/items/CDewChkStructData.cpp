// CDewChkStructData.cpp - the dew-point results of one construction.
#include "rules/items/CDewChkStructData.h"

#include "rules/items/DewPointCalc.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CRegProperty.h"

#include <limits>

// A temperature that is no number ("－", no figure) makes the difference NaN, never one from 0.
double SDewChkData::GetTLSubTSurIn() const {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  return ParseFiniteDouble(m_sTSurIn).value_or(nan) - ParseFiniteDouble(m_sTl).value_or(nan);
}

bool SDewChkData::HasVerdict() const { return IsDewVerdict(m_sConclusion); }

void CDewChkStructData::ReadDataFromReg(const ArchReg::CRegProperty& reg) {
  // The dialog keeps every value as a text, the identifier too.
  std::string id;
  if (reg.Read("m_sCurStruct", id))
    ParseInt(id, m_iStructId);
  reg.Read("m_sTl", m_sTl);
  reg.Read("m_sTSurIn", m_sTSurIn);
  reg.Read("m_sConclusion", m_sConclusion);
  reg.Read("m_sRZX", m_sRZX);
  reg.Read("m_sRZ", m_sRZ);
}

bool CDewChkStructData::WriteDataToReg(ArchReg::CRegProperty& reg) const {
  bool ok = reg.Write("m_sCurStruct", StrFormat("%d", m_iStructId));
  ok = reg.Write("m_sTl", m_sTl) && ok;
  ok = reg.Write("m_sTSurIn", m_sTSurIn) && ok;
  ok = reg.Write("m_sConclusion", m_sConclusion) && ok;
  ok = reg.Write("m_sRZX", m_sRZX) && ok;
  ok = reg.Write("m_sRZ", m_sRZ) && ok;
  return ok;
}

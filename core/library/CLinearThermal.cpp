// CLinearThermal.cpp - a chosen linear thermal bridge: its XML form and copies through it.
#include "library/CLinearThermal.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"

#include <cmath>

CLinearThermal::CLinearThermal(const CLinearThermal& other) { *this = other; }

CLinearThermal& CLinearThermal::operator=(const CLinearThermal& other) {
  if (this == &other)
    return *this;
  CMarkup xml;
  other.SaveTo(xml);
  LoadFrom(xml);
  m_bFromLibrary = other.m_bFromLibrary;
  return *this;
}

void CLinearThermal::LoadFrom(const CMarkup& xml) {
  m_iType = AtoiC(xml.GetAttrib("Type"));
  m_iCode = AtoiC(xml.GetAttrib("Code"));
  m_sIndex = xml.GetAttrib("Index");
  const double tran = AtofC(xml.GetAttrib("Tran"));
  m_dTran = std::isfinite(tran) ? tran : 0.0;
  m_bFromLibrary = false;
}

void CLinearThermal::SaveTo(CMarkup& xml) const {
  xml.AddElem("Item");
  xml.SetAttrib("Type", m_iType);
  xml.SetAttrib("Code", m_iCode);
  xml.SetAttrib("Index", m_sIndex);
  xml.SetAttrib("Tran", StrFormatC("%g", m_dTran));
}

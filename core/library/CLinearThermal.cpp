// CLinearThermal.cpp - a chosen linear thermal bridge: its XML form and copies through it.
#include "library/CLinearThermal.h"
#include "library/CLinearThermalData.h"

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
  // A number that is no number is named and reads as absent (0: no bridge), never its leading digits.
  m_iType = static_cast<int>(LinearThermalNumber(xml, "Type", 0.0, true).value_or(0.0));
  m_iCode = static_cast<int>(LinearThermalNumber(xml, "Code", 0.0, true).value_or(0.0));
  m_sIndex = xml.GetAttrib("Index");
  m_dTran = LinearThermalNumber(xml, "Tran", 0.0).value_or(0.0);
  m_bFromLibrary = false;
}

void CLinearThermal::SaveTo(CMarkup& xml) const {
  xml.AddElem("Item");
  xml.SetAttrib("Type", m_iType);
  xml.SetAttrib("Code", m_iCode);
  xml.SetAttrib("Index", m_sIndex);
  xml.SetAttrib("Tran", StrFormatC("%g", m_dTran));
}

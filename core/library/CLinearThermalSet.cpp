// CLinearThermalSet.cpp - the project's linear thermal bridges: XML form, look-ups, initialisation
// from the standard's library and the halving of shared bridges.
#include "library/CLinearThermalSet.h"
#include "library/CLinearThermalData.h"

#include "library/CLinearThermalLib.h"
#include "library/CLinearThermalType.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"

#include <cmath>

namespace {
constexpr const char* kElement = "LinearThermalSet";
// The set holds the bridge types 0 to 12; the cantilever (13) is not among them.
constexpr int kSetTypes = CLinearThermalType::WallTee + 1;
} // namespace

CLinearThermalSet::CLinearThermalSet(const CLinearThermalSet& other) { *this = other; }

CLinearThermalSet& CLinearThermalSet::operator=(const CLinearThermalSet& other) {
  if (this == &other)
    return *this;
  CMarkup xml;
  other.SaveTo(xml);
  xml.ResetPos();
  LoadFrom(xml);
  // The marks are no part of the XML form; they follow the records by position.
  for (int i = 0; i < m_items.Length() && i < other.m_items.Length(); ++i)
    m_items[i]->SetFromLibrary(other.m_items[i].IsFromLibrary());
  return *this;
}

void CLinearThermalSet::Reset() {
  m_items.Reset();
  m_dThick = kDefaultThick;
  m_iHeatType = 0;
}

bool CLinearThermalSet::LoadFrom(CMarkup& xml) {
  if (xml.GetTagName() != kElement && !xml.FindElem(kElement))
    return false;
  Reset();
  // Absent or not a number (named): the default thickness stays; an absent heat type is 0.
  m_dThick = LinearThermalNumber(xml, "Thick", m_dThick).value_or(m_dThick);
  m_iHeatType = static_cast<int>(LinearThermalNumber(xml, "HeatType", 0.0, true).value_or(0.0));
  xml.IntoElem();
  while (xml.FindElem("Item")) {
    auto* record = new CLinearThermal;
    record->LoadFrom(xml);
    m_items.Append(record);
  }
  xml.OutOfElem();
  return true;
}

void CLinearThermalSet::SaveTo(CMarkup& xml) const {
  xml.AddElem(kElement);
  xml.SetAttrib("Thick", StrFormatC("%g", m_dThick));
  xml.SetAttrib("HeatType", m_iHeatType);
  xml.IntoElem();
  for (int i = 0; i < m_items.Length(); ++i)
    m_items[i].SaveTo(xml);
  xml.OutOfElem();
}

CLinearThermal* CLinearThermalSet::GetLinearThermal(int type) const {
  for (int i = 0; i < m_items.Length(); ++i)
    if (m_items[i].GetType() == type)
      return &m_items[i];
  return nullptr;
}

CLinearThermal* CLinearThermalSet::GetLinearThermal(int type, int heatType) const {
  return heatType == m_iHeatType ? GetLinearThermal(type) : nullptr;
}

bool CLinearThermalSet::CopyLinearThermalTo(CLinearThermal& record) const {
  const CLinearThermal* mine = GetLinearThermal(record.GetType());
  if (!mine)
    return false;
  record = *mine;
  return true;
}

void CLinearThermalSet::AdjustDivideType() {
  for (int i = 0; i < m_items.Length(); ++i) {
    CLinearThermal& record = *m_items[i];
    if (record.IsFromLibrary() && CLinearThermalType(record.GetType()).IsDivideType())
      record.SetTran(record.GetTran() * 0.5);
    record.SetFromLibrary(false);
  }
}

bool CLinearThermalSet::InitFrom(const CVesStdSetting* standard, std::string* problem) {
  DList<CLinearThermal> old(1);
  old << m_items;
  CLinearThermalLib lib;
  if (!lib.LoadFrom(standard)) {
    if (problem)
      *problem = lib.GetError();
    return false;
  }
  for (int type = 0; type < kSetTypes; ++type) {
    auto* record = new CLinearThermal;
    record->SetType(type);
    record->SetCode(lib.GetCode());
    for (int i = 0; i < old.Length(); ++i) {
      const CLinearThermal& previous = *old[i];
      // The user's detail of this library, or a custom bridge (negative code) with its typed ψ.
      if (previous.GetType() == type && (previous.GetCode() == lib.GetCode() || previous.GetCode() < 0)) {
        *record = previous;
        break;
      }
    }
    if (lib.InitLinearThermal(*record, m_dThick, m_iHeatType))
      record->SetFromLibrary(true);
    m_items.Append(record);
  }
  if (problem)
    problem->clear();
  return true;
}

// CPrDefault.cpp - conditional defaults: their XML element and cache record.
#include "simulation/CPrDefault.h"

#include "simulation/SchemaArchive.h"

#include "draftkernel/CMarkup.h"

// Stores a default value with its list of conditions, as XML or as an archive record. Each
// CPrCondition handles its own texts, while the code here walks the child elements or keeps the
// record count in step with the list.
IMPLEMENT_SERIAL(CPrDefault, CObject, 1)

namespace {
// Version byte and two empty texts.
constexpr std::uint64_t kConditionRecordMinBytes = 3;
} // namespace

bool CPrDefault::LoadFrom(CMarkup& xml) {
  m_sValue = xml.GetAttrib("Value");
  m_conditions.clear();
  // Rewinds the child position so the search starts at the first child, wherever an earlier search
  // stopped.
  xml.ResetChildPos();
  if (xml.FindChildElem("Conditions")) {
    xml.IntoElem();
    while (xml.FindChildElem("Condition")) {
      xml.IntoElem();
      auto condition = std::make_unique<CPrCondition>();
      condition->LoadFrom(xml);
      m_conditions.push_back(std::move(condition));
      // Returns to the level of the Condition elements; otherwise the next search would look
      // inside this one.
      xml.OutOfElem();
    }
    xml.OutOfElem();
  }
  return true;
}

bool CPrDefault::SaveTo(CMarkup& xml) const {
  xml.SetAttrib("Value", m_sValue);
  // Written even for an empty list; LoadFrom also accepts an element without it.
  xml.AddChildElem("Conditions");
  xml.IntoElem();
  for (const auto& condition : m_conditions) {
    xml.AddChildElem("Condition");
    xml.IntoElem();
    condition->SaveTo(xml);
    xml.OutOfElem();
  }
  xml.OutOfElem();
  return true;
}

void CPrDefault::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << m_sValue;
    WriteSchemaCount(ar, m_conditions.size());
    for (const auto& condition : m_conditions)
      condition->Serialize(ar);
  } else {
    ReadSchemaVersion(ar, g_iVersion, "CPrDefault");
    ar >> m_sValue;
    const std::uint32_t count = ReadSchemaCount(ar, kConditionRecordMinBytes);
    for (std::uint32_t i = 0; i < count; ++i) {
      // The storing branch calls Serialize directly on each condition, so the reader creates the
      // object itself before filling it.
      auto condition = std::make_unique<CPrCondition>();
      condition->Serialize(ar);
      m_conditions.push_back(std::move(condition));
    }
  }
}

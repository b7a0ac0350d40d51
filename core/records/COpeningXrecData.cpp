// COpeningXrecData.cpp - the eight texts of the opening xrecord.
#include "records/COpeningXrecData.h"

#include "records/TextXrecord.h"

#include "base/NumberText.h"
#include "base/Text.h"
#include "records/CPrBase.h"
#include "base/StrFormat.h"

namespace {
constexpr const char* kKey = "OSTREVA_OPENING_XREC";
}

COpeningXrecData::COpeningXrecData()
    : m_sGapCo("0.5"), m_sGapLen("0.0"), m_sHeatPressCo("0.6"), m_iShadingType(0), m_sLintelID("-1"),
      m_sSideSlabID("-1"), m_sTopSlabID("-1"), m_sBottomSlabID("-1") {}

long StoredStructId(const std::string& text, long current) {
  if (Trim(text).empty())
    return 0;
  const std::optional<double> v = CPrBase::StoredNumber(kKey, text, true);
  return v ? static_cast<long>(*v) : current;
}

bool COpeningXrecData::GetFrom(const AcDbEntity* entity) {
  const STextXrecord x = ReadTextXrecord(entity, kKey);
  std::string* const fields[] = {&m_sGapCo, &m_sGapLen, &m_sHeatPressCo, nullptr,
                                 &m_sLintelID, &m_sSideSlabID, &m_sTopSlabID, &m_sBottomSlabID};
  for (size_t i = 0; i < x.texts.size() && i < 8; ++i) {
    if (fields[i])
      *fields[i] = x.texts[i];
    else if (Trim(x.texts[i]).empty())
      m_iShadingType = 0;
    else if (const std::optional<double> v = CPrBase::StoredNumber(kKey, x.texts[i], true))
      m_iShadingType = static_cast<int>(*v); // a text that is no number is named and changes nothing
  }
  return !x.malformed;
}

bool COpeningXrecData::SetTo(AcDbEntity* entity) const {
  return WriteTextXrecord(entity, kKey,
                          {m_sGapCo, m_sGapLen, m_sHeatPressCo, StrFormat("%d", m_iShadingType), m_sLintelID,
                           m_sSideSlabID, m_sTopSlabID, m_sBottomSlabID});
}

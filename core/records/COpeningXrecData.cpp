// COpeningXrecData.cpp - the eight texts of the opening xrecord.
#include "records/COpeningXrecData.h"

#include "records/TextXrecord.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"

namespace {
constexpr const char* kKey = "OSTREVA_OPENING_XREC";
}

COpeningXrecData::COpeningXrecData()
    : m_sGapCo("0.5"), m_sGapLen("0.0"), m_sHeatPressCo("0.6"), m_iShadingType(0), m_sLintelID("-1"),
      m_sSideSlabID("-1"), m_sTopSlabID("-1"), m_sBottomSlabID("-1") {}

bool COpeningXrecData::GetFrom(const AcDbEntity* entity) {
  const STextXrecord x = ReadTextXrecord(entity, kKey);
  std::string* const fields[] = {&m_sGapCo, &m_sGapLen, &m_sHeatPressCo, nullptr,
                                 &m_sLintelID, &m_sSideSlabID, &m_sTopSlabID, &m_sBottomSlabID};
  for (size_t i = 0; i < x.texts.size() && i < 8; ++i) {
    if (fields[i])
      *fields[i] = x.texts[i];
    else
      m_iShadingType = AtoiC(x.texts[i]);
  }
  return !x.malformed;
}

bool COpeningXrecData::SetTo(AcDbEntity* entity) const {
  return WriteTextXrecord(entity, kKey,
                          {m_sGapCo, m_sGapLen, m_sHeatPressCo, StrFormat("%d", m_iShadingType), m_sLintelID,
                           m_sSideSlabID, m_sTopSlabID, m_sBottomSlabID});
}

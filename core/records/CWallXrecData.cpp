// CWallXrecData.cpp - the wall xrecord and the colour of a wall by its border kind.
#include "records/CWallXrecData.h"

#include "records/BorderTypeColor.h"
#include "records/CloseBalcData.h"
#include "records/TextXrecord.h"

#include "base/NumberText.h"
#include "base/Text.h"
#include "records/CPrBase.h"
#include "base/StrFormat.h"
#include "cad/AcDbEntity.h"

namespace {
constexpr const char* kWallKey = "OSTREAV_WALL_XREC";
constexpr const char* kNewFormMarker = "1";
constexpr long kUnderground = 4;
constexpr long kUnheatedBalcony = 5;
// The colour name of a wall partly below ground ("半地下墙"), used only for the colour.
constexpr int kHalfUndergroundColorKind = 104;
// A share above this counts as partly below ground.
constexpr double kUndergroundShareEps = 0.001;
} // namespace

bool CWallXrecData::GetFrom(const AcDbEntity* entity) {
  const STextXrecord x = ReadTextXrecord(entity, kWallKey);
  if (x.malformed)
    return false;
  if (!x.found)
    return true;
  // A text that is no number is named and leaves its field as it was; an empty one is 0 as ever.
  const auto stored = [&x](size_t i, bool whole) -> std::optional<double> {
    if (Trim(x.texts[i]).empty())
      return 0.0;
    return CPrBase::StoredNumber(kWallKey, x.texts[i], whole);
  };
  long kind = m_lBorderType;
  if (x.texts.size() > 0)
    kind = static_cast<long>(stored(0, true).value_or(static_cast<double>(kind)));
  if (x.texts.size() > 1)
    m_lGirderStructID1 = static_cast<long>(stored(1, true).value_or(static_cast<double>(m_lGirderStructID1)));
  if (x.texts.size() > 2 && kind != kUnderground) {
    const double share = stored(2, false).value_or(-1.0);
    if (share >= 0.0 && share <= 1.0)
      m_dUnderGroundAreaScale = share;
  }
  const bool newForm = x.texts.size() > 3;
  if (!newForm && kind == 0)
    kind = -1;
  m_lBorderType = kind;
  return true;
}

bool CWallXrecData::SetTo(AcDbEntity* entity) const {
  if (entity == nullptr)
    return false;
  int colorKind = static_cast<int>(m_lBorderType);
  if (m_lBorderType == -1 && m_dUnderGroundAreaScale > kUndergroundShareEps)
    colorKind = kHalfUndergroundColorKind;
  int color = entity->colorIndex();
  if (GetBorderTypeColor(colorKind, color))
    entity->setColorIndex(color, true);
  const double share = m_lBorderType == kUnderground ? 1.0 : m_dUnderGroundAreaScale;
  if (!WriteTextXrecord(entity, kWallKey,
                        {StrFormat("%d", static_cast<int>(m_lBorderType)),
                         StrFormat("%ld", m_lGirderStructID1), StrFormat("%f", share), kNewFormMarker}))
    return false;
  SetHaveCloseBalcData(entity, m_lBorderType == kUnheatedBalcony);
  return true;
}

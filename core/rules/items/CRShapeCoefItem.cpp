// CRShapeCoefItem.cpp - the shape-coefficient check item.
#include "rules/items/CRShapeCoefItem.h"

#include "rules/items/ItemRowText.h"

#include "model/SEBuilding.h"
#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/Text.h"
#include "draftkernel/Ftoa.h"

namespace {

// m²: a stored building area below this was never computed.
constexpr double kNoBuildingArea = 0.001;
// m³: a stored volume below this is none.
constexpr double kNoVolume = 1e-6;

// The project settings the building's figures come from: its working set's, else the current ones.
const CCurEnvSetting* EnvOf(const SEBuilding* building) {
  if (building && building->GetWorkSet())
    return &building->GetWorkSet()->m_curEnvSetting;
  return GetCurEnvSettingPtr();
}

} // namespace

bool CRShapeCoefItem::InitAttribsFromStatement() {
  bool ok = CReportItem::InitAttribsFromStatement();
  for (int i = 0; i < m_statements.Length(); ++i) {
    const CRVarable* v = m_statements[i].GetVarable();
    if (!v || !EqualsNoCase(v->GetName(), "ShapeShow"))
      continue;
    if (v->GetKind() == CROperand::kInt)
      m_bShow = v->GetInt() != 0;
    else
      ok = false;
  }
  return ok;
}

bool CRShapeCoefItem::HasStoredFigures(const SEBuilding* building) {
  const CCurEnvSetting* env = EnvOf(building);
  return env && env->GetBuildingArea(nullptr) >= kNoBuildingArea;
}

bool CRShapeCoefItem::HasNoStoredVolume(const SEBuilding* building) {
  const CCurEnvSetting* env = EnvOf(building);
  return env && env->GetBuildingExtSurfArea() > 0.0 && !(env->GetBuildingVolumn() > kNoVolume);
}

Vesk::CheckStatus CRShapeCoefItem::Validate(CRItemCheckList& rows, SEBuilding* building) {
  CRItemCheckList own;
  Vesk::CheckStatus status = CReportItem::Validate(own, building);
  if (status != Vesk::kCheckNotNeeded && own.Length() == 1) {
    // Both spellings of the coefficient occur in the standards' rule files.
    const CRItemAttrib* a = FindAttribByKey("体型系数");
    if (!a)
      a = FindAttribByKey("体形系数");
    const bool noArea = a && !HasStoredFigures(building);
    if (a && (noArea || HasNoStoredVolume(building))) {
      // The coefficient is the project's stored figure, which the building-data command computes
      // together with the building area and volume: without that area it was never computed, without
      // the volume it could not be, and its 0 must neither pass nor fail the check.
      CRItemCheck& row = own[0];
      row.m_sValue = kMissingFigure;
      row.m_sRequire = std::string(noArea ? kNoShapeCoefText : kNoVolumeText) + (row.m_sRequire.empty() ? "" : "；" + row.m_sRequire);
      status = Vesk::kCheckUnknown;
      row.m_status = status;
      row.m_sResult = ItemStatusText(*this, status);
    } else if (a) {
      a->GetValueStr(own[0].m_sValue);
      // A failing coefficient is written with the decimals that tell it from its limit (0.574
      // against 0.57, not 0.57).
      const CRItemAttrib* limit = FindAttribByKey("体形系数限值");
      if (!limit)
        limit = FindAttribByKey("体型系数限值");
      const bool failed = status == Vesk::kCheckFailed || status == Vesk::kCheckFailedTradeOff;
      if (failed && limit && limit->HasValue() && a->HasValue())
        own[0].m_sValue = ftoaAgainstLimit(a->m_dValue, limit->m_dValue, a->m_nPrec, true);
    }
  }
  rows << own;
  return status;
}

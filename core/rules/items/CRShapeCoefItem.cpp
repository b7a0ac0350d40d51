// CRShapeCoefItem.cpp - the shape-coefficient check item.
#include "rules/items/CRShapeCoefItem.h"

#include "rules/items/ItemRowText.h"

#include "model/SEBuilding.h"
#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "library/CompareFloat.h"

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

bool CRShapeCoefItem::HasNoStoredSurface(const SEBuilding* building) {
  const CCurEnvSetting* env = EnvOf(building);
  return env && !(env->GetBuildingExtSurfArea() > 0.0);
}

const char* CRShapeCoefItem::StoredShapeCoefMissing(const SEBuilding* building) {
  if (!HasStoredFigures(building))
    return kNoShapeCoefText;
  if (HasNoStoredVolume(building))
    return kNoVolumeText;
  if (HasNoStoredSurface(building))
    return kNoSurfaceText;
  return nullptr;
}

const char* CRShapeCoefItem::StoredFigureMissing(const SEBuilding* building, const std::string& key) {
  if (key == "体形系数" || key == "体型系数")
    return StoredShapeCoefMissing(building);
  const bool volume = key == "建筑体积";
  if (!volume && key != "外表面积")
    return nullptr;
  if (!HasStoredFigures(building))
    return volume ? kNoStoredVolumeText : kNoStoredSurfaceText;
  const CCurEnvSetting* env = EnvOf(building);
  if (volume)
    return env->GetBuildingVolumn() > kNoVolume ? nullptr : kVolumeNotWorkedOutText;
  return HasNoStoredSurface(building) ? kSurfaceNotWorkedOutText : nullptr;
}

bool CRShapeCoefItem::EvaluateAttrib(SEBuilding& building) {
  const bool ok = CReportItem::EvaluateAttrib(building);
  if (StoredShapeCoefMissing(&building))
    for (const char* key : {"体型系数", "体形系数"})
      if (CRItemAttrib* a = FindAttribByKey(key); a && a->m_state == CRItemAttrib::kComputed)
        a->m_state = CRItemAttrib::kMissing;
  return ok;
}

bool CRShapeCoefItem::GetJudgedFigure(const std::string& key, SJudgedFigure& figure) const {
  if (key != "体形系数" && key != "体型系数")
    return CReportItem::GetJudgedFigure(key, figure);
  const CRItemAttrib* a = FindAttribByKey(key.c_str());
  const CRItemAttrib* limit = FindAttribByKey("体形系数限值");
  if (!limit)
    limit = FindAttribByKey("体型系数限值");
  if (!a || a->m_state != CRItemAttrib::kComputed || !limit || !limit->HasValue() || IsTextLimit(*limit))
    return false;
  figure = {a->m_dValue, limit->m_dValue, a->m_nPrec, CompareFullValue(a->m_dValue, limit->m_dValue) > 0};
  return true;
}

Vesk::CheckStatus CRShapeCoefItem::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  CRItemCheckList own;
  Vesk::CheckStatus status = CReportItem::DoValidate(own, building);
  if (status != Vesk::kCheckNotNeeded && own.Length() == 1) {
    // Both spellings of the coefficient occur in the standards' rule files.
    const CRItemAttrib* a = FindAttribByKey("体型系数");
    if (!a)
      a = FindAttribByKey("体形系数");
    const char* missing = a ? StoredShapeCoefMissing(building) : nullptr;
    if (missing) {
      // The coefficient is the project's stored figure, which the building-data command computes
      // together with the building area, external surface and volume: without that area it was never
      // computed, without the volume or the surface it could not be, and its 0 must neither pass nor
      // fail the check.
      CRItemCheck& row = own[0];
      row.m_sValue = kMissingFigure;
      row.m_sRequire = std::string(missing) + (row.m_sRequire.empty() ? "" : "；" + row.m_sRequire);
      status = Vesk::kCheckUnknown;
      row.m_status = status;
      row.m_sResult = ItemStatusText(*this, status);
    } else if (a && !GetJudgedFigureText(a->m_sKey, -1, own[0].m_sValue)) {
      a->GetValueStr(own[0].m_sValue);
    }
  }
  rows << own;
  return status;
}

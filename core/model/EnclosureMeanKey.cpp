// EnclosureMeanKey.cpp - one enclosure mean of an attribute key: collection, thinning, mean.
#include "model/EnclosureMeanKey.h"

#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"

#include "library/TThermalParams.h"
#include "settings/CVesStdSetting.h"

namespace {
// Bit of the standard's flag word by which joints count only on heated boundaries.
constexpr int kJointsOnHeatedBoundary = 4096;
} // namespace

int CalEnclMeanKey(const SEBuilding& b, const SEnclMeanKey& row, double& value) {
  CModelModeGuard top(g_nCalUnHeatSpcTopFlrMode, row.topFloorMode >= 0 ? row.topFloorMode : g_nCalUnHeatSpcTopFlrMode);
  CModelModeGuard depart(g_nDepartWallMode, row.departMode >= 0 ? row.departMode : g_nDepartWallMode);
  // The resistances are read from the constructions while the mean is taken: the switch spans it.
  CModelModeGuard ins(g_iCalcInsAttrib, row.insulation ? 1 : g_iCalcInsAttrib);
  const bool boundary = row.boundary == SEnclMeanKey::kHeatedBoundary ||
                        (row.boundary == SEnclMeanKey::kJointFlag &&
                         CVesStdSetting::g_stdSet.HasOtherFlag(kJointsOnHeatedBoundary));
  SCalMeanValue acc;
  for (int type : row.types)
    if (type != 0)
      b.GetEnclosureK(acc, static_cast<Vesk::OrientType>(row.orient), type, boundary);
  switch (row.cut) {
  case SEnclMeanKey::kCutSameSystem:
    acc.RemoveSameSideSpcItems();
    break;
  case SEnclMeanKey::kCutUpToStorey:
    acc.RemoveItemByStorey(row.cutStorey);
    break;
  case SEnclMeanKey::kCutAboveStorey:
    acc.RemoveItemByStoreyLessEqual(row.cutStorey);
    break;
  case SEnclMeanKey::kCutNone:
    break;
  }
  if (acc.Length() == 0) {
    value = 0.0;
    return 0;
  }
  switch (row.mean) {
  case SEnclMeanKey::kMeanK:
    value = acc.CalMeanValue();
    break;
  case SEnclMeanKey::kMeanD:
    value = acc.CalMeanValueEx();
    break;
  case SEnclMeanKey::kMeanR:
    value = acc.CalMeanValueR();
    break;
  case SEnclMeanKey::kMeanNormalInsR:
    value = acc.CalNormalHeatInsMatR();
    break;
  }
  return 1;
}

const SEnclMeanKey* FindEnclMeanKey(const SEnclMeanKey* rows, std::size_t count, const std::string& key) {
  for (std::size_t i = 0; i < count; ++i)
    if (key == rows[i].key)
      return &rows[i];
  return nullptr;
}

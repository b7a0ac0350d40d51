// GirderColWall.cpp - walls drawn as beams or columns.
#include "records/GirderColWall.h"

#include "draftkernel/TDbWall.h"
#include "settings/CVesStdSetting.h"

namespace {
// The standard's thermal-bridge option word bit that counts concrete walls as beams and columns.
constexpr int kBeamColumnOption = 0x20;
}

bool IsGirderColWall(const TDbWall* wall) {
  return wall != nullptr && wall->GetUseType() == TDbWall::kConcrete &&
         CVesStdSetting::g_stdSet.HasHeatBridgeFlag(kBeamColumnOption);
}

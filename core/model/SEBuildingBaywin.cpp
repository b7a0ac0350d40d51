// SEBuildingBaywin.cpp - the building-wide bay-window conversion and the environment shading
// coefficients read again from the drawing.
#include "model/SEBuilding.h"

#include "model/CBldgScanner.h"
#include "model/CWinDepthShadeScanner.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"

#include "settings/CVesStdSetting.h"

namespace {

// Treatments of the standard under which small bays are made flat before the conversion.
constexpr int kFlattenFirst1 = 7;
constexpr int kFlattenFirst2 = 11;
// Second extension flag of the standard: the glass distance is kept apart from the slab device.
constexpr int kKeepGlassDistance = 8;

class CEnvScFromDbScanner : public CBldgScanner {
public:
  R OnWindowBegin(SEWindow& w) override {
    w.GetEnvShadeCoefFromDb();
    return CScanner::kContinue;
  }
};

} // namespace

void SEBuilding::ConvertBaywin() {
  m_bayMode = kBayConverting;
  const int mode = CVesStdSetting::g_stdSet.GetBayWinMode();
  if (mode == kFlattenFirst1 || mode == kFlattenFirst2)
    ConvertBaywin2Plat();
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].ConvertBaywin();
  m_bayMode = kBayConverted;
  SplitWallWithGrdRatio();
  if (!CVesStdSetting::g_stdSet.HasOtherExtFlag2(kKeepGlassDistance)) {
    CWinDepthShadeScanner depth;
    Scan(depth);
  }
  GetEnvSCFromDb();
  DropCachedList();
}

void SEBuilding::ConvertBaywin2Plat() {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].ConvertBaywin2Plat();
  DropCachedList();
}

void SEBuilding::GetEnvSCFromDb() {
  CEnvScFromDbScanner scanner;
  Scan(scanner);
  DropCachedList();
}

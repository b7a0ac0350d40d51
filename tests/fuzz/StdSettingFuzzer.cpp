// StdSettingFuzzer.cpp - standard files (.std, ini form): any file either is refused or reads over a
// fresh standard, whose values the corrections and look-ups can then use.
#include "FuzzSupport.h"

#include "settings/CVesStdSetting.h"
#include "settings/SStdBuildingInfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::Folder());
  return 0;
}

namespace {

// A building with every orientation's mean absorptance 0.7 and north along +Y.
struct Building : SStdBuildingInfo {
  double GetNorthAngle() const override { return 1.5707963267948966; }
  double GetMeanExWallAbsorbCo(int) const override { return 0.7; }
  double GetMeanExWallAbsorbCoNoModi(int) const override { return 0.7; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput(fuzz::Text(data, size), "sys/STD/fuzz.std");
  CVesStdSetting std;
  if (!std.LoadFromFile(path))
    return 0;
  std.GetAutoEnType();
  std.GetAuditItems();
  std.GetSealLevelStandardWin();
  std.GetSiteClimaticZone("北京-北京");
  std.StructGrpKey2Alias("外墙");
  std.BldUseTypeAlias2Key("办公");
  std.GetBldUseTypeNames();
  std.IsScEq1RoomUsing("卧室");
  const Building building;
  for (int orient = -1; orient < 9; ++orient) {
    std.SHRCModiWallK(building, 1.0, orient);
    std.SHRCModiExtWallR(building, 1.0, orient);
  }
  std.SHRCModiRoofK(building, 1.0);
  std.SHRCModiRoofR(building, 1.0);
  std.ModiExtWallDModi(building, 3.0);
  double absorb = 0.7;
  std.ModiSolAbsorbCoe(absorb);
  for (int i = 0; i < 4; ++i)
    std.GetBorder(i);
  return 0;
}

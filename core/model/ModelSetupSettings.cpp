// ModelSetupSettings.cpp - the set-up's process-wide values and their reading from "VESK.INI".
#include "model/ModelSetupSettings.h"

#include "model/SEBuilding.h"
#include "model/SEFloorSetting2.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/PrivateProfile.h"

#include <string>
#include <vector>

int g_bAutoMirrorSys = 1;
int g_bExtTopAndBot = 1;
XList<int> g_lstExpandStorey(1);
int g_iBalcSpaceCounter = 0;
int g_bMergeFaces = 0;
bool g_bReadingGbXml = false;

int g_iNoDbRegion = 1;
int g_iFloorCheck = 0;
int g_iCountLowStorey = 1;
int g_iAutoExpandStorey = 0;
int g_iAnsInOutFloor = 1;

namespace {

constexpr const char* kBasic = "基本设置";
constexpr const char* kDoe2 = "DOE2";

} // namespace

std::string FindVeskIni() {
  std::string path;
  return FindFile("VESK.INI", &path) ? path : std::string();
}

void ReadVeskIni(const std::string& path) {
  // Each setting read whole: a value that is no whole number keeps its default and is named.
  std::vector<std::string> refused;
  const auto read = [&](const char* section, const char* key, int defaultValue) {
    std::string why;
    const int v = GetPrivateProfileIntWhole(section, key, defaultValue, path, &why);
    if (!why.empty())
      refused.push_back(why);
    return v;
  };
  g_iNoDbRegion = read(kBasic, "NoDbRegion", 1);
  g_iFloorCheck = read(kBasic, "FloorCheck", 0);
  g_iCountLowStorey = read(kBasic, "CountLowStorey", 0);
  // Read as an unsigned number of millimetres, as the profile reader of the settings file gives it.
  g_dLowStoreyMaxH = static_cast<double>(static_cast<unsigned>(read(kBasic, "LowStoreyMaxH", 1000)));
  g_iAutoExpandStorey = read(kDoe2, "标准层自动全部展开", 0);
  g_iExFloorMinArea = read(kDoe2, "标准层展开最小挑空楼板面积", 10000);
  g_iRoofMinArea = read(kDoe2, "标准层展开最小屋顶面积", 10000);
  g_iAnsInOutFloor = read(kBasic, "AnsInOutFloor", 1);
  for (const std::string& why : refused)
    adsout << "\n " << path << "：" << why << "，按默认值读取。";
}

int ReadRoomFilterMode() {
  const std::string path = FindVeskIni();
  if (path.empty())
    return 0;
  return ReadProfileSettingInt("其他设置", "房间过滤方式", 0, path);
}

int ReadLoadGbXml(const std::string& path) {
  return ReadProfileSettingInt(kBasic, "LoadGbXml", 0, path);
}

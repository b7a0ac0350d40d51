// ModelSetupSettings.cpp - the set-up's process-wide values and their reading from "VESK.INI".
#include "model/ModelSetupSettings.h"

#include "model/SEBuilding.h"
#include "model/SEFloorSetting2.h"

#include "base/AppPaths.h"
#include "base/PrivateProfile.h"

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
  g_iNoDbRegion = GetPrivateProfileIntA(kBasic, "NoDbRegion", 1, path);
  g_iFloorCheck = GetPrivateProfileIntA(kBasic, "FloorCheck", 0, path);
  g_iCountLowStorey = GetPrivateProfileIntA(kBasic, "CountLowStorey", 0, path);
  // Read as an unsigned number of millimetres, as the profile reader of the settings file gives it.
  g_dLowStoreyMaxH = static_cast<double>(static_cast<unsigned>(GetPrivateProfileIntA(kBasic, "LowStoreyMaxH", 1000, path)));
  g_iAutoExpandStorey = GetPrivateProfileIntA(kDoe2, "标准层自动全部展开", 0, path);
  g_iExFloorMinArea = GetPrivateProfileIntA(kDoe2, "标准层展开最小挑空楼板面积", 10000, path);
  g_iRoofMinArea = GetPrivateProfileIntA(kDoe2, "标准层展开最小屋顶面积", 10000, path);
  g_iAnsInOutFloor = GetPrivateProfileIntA(kBasic, "AnsInOutFloor", 1, path);
}

int ReadRoomFilterMode() {
  const std::string path = FindVeskIni();
  return path.empty() ? 0 : GetPrivateProfileIntA("其他设置", "房间过滤方式", 0, path);
}

int ReadLoadGbXml(const std::string& path) { return GetPrivateProfileIntA(kBasic, "LoadGbXml", 0, path); }

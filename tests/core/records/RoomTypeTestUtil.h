// RoomTypeTestUtil.h - helpers of the room-type tests: a private installation with space files, a
// space library and a standard naming its room-function folder; the fixed room types emptied and
// the applied standard put back when a test ends.
#pragma once

#include "core/library/LibraryTestUtil.h"
#include "core/settings/SettingsTestUtil.h"

#include "base/StrFormat.h"
#include "library/RoomUsageMap.h"
#include "library/XSpaceLib.h"
#include "records/CRoomTypeList.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A space file whose only entries are a building type, an air-conditioning flag and a summer
// temperature that tells the files apart.
inline std::string SpaceFile(const char* bldgType, double summerT, const char* ac = "是") {
  return StrFormat("[基本概况]\n建筑类型=%s\n[能耗分析]\n是否空调=%s\n夏季温度=%g\n", bldgType, ac, summerT);
}

class RoomTypeInstall {
public:
  RoomTypeInstall() : m_std(CVesStdSetting::g_stdSet) {
    ResetFixedTypes();
    UnloadUsageMap(); // the usage map of this installation only
  }
  ~RoomTypeInstall() {
    ResetFixedTypes();
    UnloadUsageMap();
  }
  RoomTypeInstall(const RoomTypeInstall&) = delete;
  RoomTypeInstall& operator=(const RoomTypeInstall&) = delete;

  TempInstall& Root() { return m_root; }
  // The applied standard with its room-function folder.
  void UseSpaceFolder(const std::string& folder) {
    ASSERT_TRUE(m_root.Write("sys/STD/rt.std", "[能耗计算]\n房间功能目录=" + folder + "\n"));
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_root.Dir() + "/sys/STD/rt.std"));
    ASSERT_EQ(CVesStdSetting::g_stdSet.GetRoomFuncDir(), folder);
  }
  // Adds space files (name, text) to the space library "sys\SpaceLib.spb".
  void AddToLibrary(const std::vector<std::pair<std::string, std::string>>& items) {
    XSpaceLib lib(CPrRoomType::GetSpaceLibFile(), XASLibMan::kOpenReadWrite);
    ASSERT_FALSE(lib.fail());
    for (const auto& [name, text] : items) {
      ASSERT_TRUE(m_root.Write("pack/" + name + ".sp", text));
      ASSERT_TRUE(lib.Append(m_root.Dir() + "/pack/" + name + ".sp", name)) << lib.GetError();
    }
  }
  // A working set of a project folder inside the installation, made current.
  TWorkSet& WorkSet(int projectType) {
    m_ws.SetPath((m_root.Dir() + "/prj/").c_str());
    m_ws.m_curEnvSetting.SetProjectType(projectType);
    TestSettings().workSet = &m_ws;
    return m_ws;
  }

private:
  TempInstall m_root;
  ScopedValue<CVesStdSetting> m_std;
  TWorkSet m_ws;
};

// Writes the usage map "SYS\RoomType.dbf" of the installation with the rows given (columns
// "rk_type", "type_name", "bd_type", "show_name").
inline void InstallUsageMap(TempInstall& root, const std::vector<TableRow>& rows) {
  const std::string table = MakeTable({"rk_type", "type_name", "bd_type", "show_name"}, rows, {});
  ASSERT_FALSE(table.empty());
  std::filesystem::create_directories(root.Dir() + "/SYS");
  std::filesystem::copy_file(table, root.Dir() + "/SYS/RoomType.dbf", std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(table);
}

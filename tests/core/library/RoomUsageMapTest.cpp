// RoomUsageMapTest.cpp - the room usage map "SYS\RoomType.dbf" and its look-ups.
#include "library/RoomUsageMap.h"

#include "base/AppPaths.h"
#include "core/library/LibraryTestUtil.h"
#include "core/settings/SettingsTestUtil.h"
#include "draftkernel/XStringList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

std::vector<std::string> Texts(const XStringList& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.Length(); ++i)
    texts.push_back(list[i]);
  return texts;
}

// A private installation with the given usage table; the map is emptied before and after.
class UsageMapFixture : public ::testing::Test {
protected:
  void SetUp() override { UnloadUsageMap(); }
  void TearDown() override { UnloadUsageMap(); }

  void Install(const std::vector<TableRow>& rows, const std::vector<int>& deleted = {}) {
    const std::string table = MakeTable({"rk_type", "type_name", "bd_type", "show_name"}, rows, deleted);
    ASSERT_FALSE(table.empty());
    std::filesystem::create_directories(m_install.Dir() + "/SYS");
    std::filesystem::copy_file(table, m_install.Dir() + "/SYS/RoomType.dbf",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(table);
  }

  TempInstall m_install;
};

const std::vector<TableRow> kRows = {
    {{"rk_type", "卧室"}, {"type_name", "卧室"}, {"bd_type", "居住建筑"}, {"show_name", ""}},
    {{"rk_type", "办公"}, {"type_name", "办公室"}, {"bd_type", "公共建筑"}, {"show_name", "普通办公室"}},
    {{"rk_type", "储藏"}, {"type_name", "储藏间"}, {"bd_type", "居住建筑"}, {"show_name", "x"}},
    {{"rk_type", "走廊"}, {"type_name", "走廊"}, {"bd_type", "公共建筑"}, {"show_name", ""}},
    {{"rk_type", "旧会议"}, {"type_name", "会议室"}, {"bd_type", "公共建筑"}, {"show_name", "x"}},
};

} // namespace

TEST_F(UsageMapFixture, LookUpsByUsageAndDisplayName) {
  Install(kRows);
  EXPECT_EQ(GetSpaceType("办公"), "办公"); // before loading: the usage itself
  ASSERT_TRUE(LoadUsageMap());
  struct Case {
    const char* usage;
    const char* spaceType;
    const char* showName;
    bool notUsed;
  } cases[] = {{"卧室", "卧室", "卧室", false},
               {"办公", "办公室", "普通办公室", false},
               {"储藏", "储藏间", "储藏", true},
               {"无此用途", "无此用途", "无此用途", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetSpaceType(c.usage), c.spaceType) << c.usage;
    EXPECT_EQ(GetShowName(c.usage), c.showName) << c.usage;
    EXPECT_EQ(IsNotUsedUsage(c.usage), c.notUsed) << c.usage;
  }
  EXPECT_EQ(GetOldUsage("普通办公室"), "办公");
  EXPECT_EQ(GetOldUsage("不是显示名"), "不是显示名");
  EXPECT_EQ(GetOldUsage(""), "");
  // Building types once each, in order of appearance.
  EXPECT_EQ(GetUsageBuildingTypeIndex("卧室"), GetUsageBuildingTypeIndex("储藏"));
  EXPECT_NE(GetUsageBuildingTypeIndex("卧室"), GetUsageBuildingTypeIndex("办公"));
  EXPECT_EQ(GetUsageBuildingType(GetUsageBuildingTypeIndex("卧室")), "居住建筑");
  EXPECT_EQ(GetUsageBuildingType(GetUsageBuildingTypeIndex("走廊")), "公共建筑");
}

TEST_F(UsageMapFixture, ListsForPublicAndResidentialBuildings) {
  Install(kRows);
  XStringList pub, dwelling, cancelled;
  GetPublicRoomTypes(pub);
  GetDwellingRoomTypes(dwelling);
  GetCalceledRoomTypes(cancelled);
  EXPECT_EQ(Texts(pub), std::vector<std::string>({"普通办公室"}));
  EXPECT_EQ(Texts(dwelling), std::vector<std::string>({"卧室", "储藏"})); // cancelled ones too
  EXPECT_EQ(Texts(cancelled), std::vector<std::string>({"储藏间", "会议室"}));
}

TEST_F(UsageMapFixture, DeletedRowsAreNotUsages) {
  Install(kRows, {1});
  XStringList pub;
  GetPublicRoomTypes(pub);
  EXPECT_TRUE(pub.IsEmpty());
  EXPECT_EQ(GetSpaceType("办公"), "办公");
  EXPECT_EQ(GetOldUsage("普通办公室"), "普通办公室");
}

TEST_F(UsageMapFixture, LoadedOnceUntilUnloadedAndMissingTableFails) {
  Install(kRows);
  ASSERT_TRUE(LoadUsageMap());
  std::filesystem::remove(m_install.Dir() + "/SYS/RoomType.dbf");
  EXPECT_TRUE(LoadUsageMap()); // already loaded: the table is not read again
  EXPECT_EQ(GetSpaceType("办公"), "办公室");
  UnloadUsageMap();
  EXPECT_FALSE(LoadUsageMap());
  EXPECT_EQ(GetSpaceType("办公"), "办公");
  Install({});
  EXPECT_TRUE(LoadUsageMap()); // an empty table loads nothing, and is opened again next time
  Install(kRows);
  EXPECT_TRUE(LoadUsageMap());
  EXPECT_EQ(GetSpaceType("办公"), "办公室");
}

namespace {

void SetBack(const std::string& path, std::chrono::seconds by) {
  const auto t = std::filesystem::last_write_time(path);
  std::filesystem::last_write_time(path, t - by);
}

} // namespace

// Rooms ask for their usage one by one; a missing table is looked for again only once its folder
// has changed (or the map is emptied), and a folder changed just now is always looked at again.
TEST_F(UsageMapFixture, MissingTableIsSoughtAgainOnlyWhenItsFolderChanges) {
  const std::string sys = m_install.Dir() + "/SYS";
  std::filesystem::create_directories(sys);
  SetBack(sys, std::chrono::hours(1));
  const auto old = std::filesystem::last_write_time(sys);
  EXPECT_FALSE(LoadUsageMap());

  // The table appears but the folder looks as before: not sought again.
  Install(kRows);
  std::filesystem::last_write_time(sys, old);
  EXPECT_FALSE(LoadUsageMap());
  UnloadUsageMap();
  EXPECT_TRUE(LoadUsageMap());
  EXPECT_EQ(GetSpaceType("办公"), "办公室");

  // Removed, then put back in a folder that changes: found again.
  UnloadUsageMap();
  std::filesystem::remove(sys + "/RoomType.dbf");
  SetBack(sys, std::chrono::hours(2));
  EXPECT_FALSE(LoadUsageMap());
  Install(kRows);  // the folder's time is now
  EXPECT_TRUE(LoadUsageMap());
}

// While a command runs the installation stays as it is: a missing table is looked for once per
// command, however many rooms ask (each look reads the folder), and again in the next command.
TEST_F(UsageMapFixture, MissingTableIsSoughtOncePerCommand) {
  std::filesystem::create_directories(m_install.Dir() + "/SYS");
  {
    const StableInstallScope command;
    EXPECT_FALSE(LoadUsageMap());
    Install(kRows); // the folder changes now: outside a command it would be looked at again
    EXPECT_FALSE(LoadUsageMap());
    {
      const StableInstallScope nested; // a command run from within a command
      EXPECT_FALSE(LoadUsageMap());
    }
    EXPECT_EQ(GetSpaceType("办公"), "办公");
  }
  const StableInstallScope next;
  EXPECT_TRUE(LoadUsageMap());
  EXPECT_EQ(GetSpaceType("办公"), "办公室");
}


// PaletteHostRunTest.cpp - the palette through cadhost on a copy of the two-storey sample: the
// properties of an exterior wall listed, its construction set by script, saved and read back.
#include "host/cases/HostProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// A copy of the sample (drawing and working set) in a fresh folder, removed afterwards.
class SampleCopy {
public:
  SampleCopy() {
    std::string pattern = (fs::temp_directory_path() / "palette-run-XXXXXX").string();
    m_dir = mkdtemp(pattern.data()) ? pattern : std::string();
    for (const char* f : {"residential-2storey.dwx", "qel_workset.ws"})
      fs::copy_file(std::string((std::string(VESK_SOURCE_DIR) + "/samples/residential/")) + f, m_dir + "/" + f);
  }
  ~SampleCopy() {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  const std::string& Dir() const { return m_dir; }

private:
  std::string m_dir;
};

HostProcess RunPalette(const SampleCopy& s, const std::string& drawing, const std::string& commands) {
  return RunHost((std::string("--data '") + VESK_SOURCE_DIR + "/data' --load EnergyModel,InspectorBridge '") + drawing + "' -c '" +
                     commands + "'",
                 s.Dir());
}

// Handle 11 is an exterior wall of the sample's ground floor.
TEST(PaletteHostRun, list_set_save_and_read_back_a_wall_construction) {
  SampleCopy s;
  const HostProcess list = RunPalette(s, "residential-2storey.dwx", "PROPERTIES;handle=11;");
  ASSERT_EQ(list.status, 0) << list.out << list.err;
  EXPECT_NE(list.out.find("对象 11 (TDbWall):"), std::string::npos) << list.out;
  // One wall selected: its group's first construction names the default.
  EXPECT_NE(list.out.find("  [热工] 构造 = [默认]钢筋混凝土墙岩棉板外保温"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("  [热工] 梁构造 = "), std::string::npos) << list.out;

  // A construction of the wall's group, by position, then saved under a new name.
  const HostProcess set = RunPalette(s, "residential-2storey.dwx", "-PROPERTIES;handle=11;构造;[2];SAVEAS;changed.dwx");
  ASSERT_EQ(set.status, 0) << set.out << set.err;
  EXPECT_NE(set.out.find("  [热工] 构造 = 粘土砖墙岩棉板外保温"), std::string::npos) << set.out;
  ASSERT_TRUE(fs::exists(s.Dir() + "/changed.dwx"));
  const HostProcess back = RunPalette(s, "changed.dwx", "PROPERTIES;handle=11;");
  ASSERT_EQ(back.status, 0) << back.out << back.err;
  EXPECT_NE(back.out.find("  [热工] 构造 = 粘土砖墙岩棉板外保温"), std::string::npos) << back.out;

  // The same by the construction's name.
  const HostProcess byName = RunPalette(s, "changed.dwx", "-PROPERTIES;handle=11;构造;[默认]钢筋混凝土墙岩棉板外保温;QSAVE");
  ASSERT_EQ(byName.status, 0) << byName.out << byName.err;
  EXPECT_NE(byName.out.find("  [热工] 构造 = [默认]钢筋混凝土墙岩棉板外保温"), std::string::npos) << byName.out;

  // A non-number, a choice not offered, an unknown name: one line each, nothing written.
  struct {
    const char* name;
    const char* value;
    const char* line;
  } bad[] = {
      {"构造", "abc", "“abc”不是特性“构造”的有效值。"},
      {"构造", "99999", "“99999”不在特性“构造”的选择中。"},
      {"构造", "[40]", "特性“构造”没有第 40 项选择。"},
      {"传热系数", "1", "对象没有可用的特性“传热系数”。"},
      {"无此特性", "1", "对象没有可用的特性“无此特性”。"},
  };
  for (const auto& b : bad) {
    const HostProcess r = RunPalette(s, "changed.dwx", std::string("-PROPERTIES;handle=11;") + b.name + ";" + b.value + ";QSAVE");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(b.line), std::string::npos) << r.out;
  }
  const HostProcess after = RunPalette(s, "changed.dwx", "PROPERTIES;handle=11;");
  EXPECT_NE(after.out.find("  [热工] 构造 = [默认]钢筋混凝土墙岩棉板外保温"), std::string::npos)
      << "the failed answers changed nothing: " << after.out;
}

// Handle 22 is a room of the sample; handle 11 the exterior wall.
TEST(PaletteHostRun, room_attributes_wall_tips_and_an_attribute_saved_and_read_back) {
  SampleCopy s;
  const HostProcess room = RunPalette(s, "residential-2storey.dwx", "PROPERTIES;handle=22;;-PROPERTIES;handle=22;房间功能;[0]");
  ASSERT_EQ(room.status, 0) << room.out << room.err;
  EXPECT_NE(room.out.find("对象 22 (TDbSpace):"), std::string::npos) << room.out;
  EXPECT_NE(room.out.find("  [热工] 房间功能 = [默认]起居室"), std::string::npos) << room.out;
  EXPECT_NE(room.out.find("  [热工] 挑空楼板绝热 = 否"), std::string::npos) << room.out;
  EXPECT_NE(room.out.find("  [热工] 南北开间面积(m2) = 0.000"), std::string::npos) << room.out;

  // The tip lines of the wall are the palette's.
  const HostProcess tips = RunPalette(s, "residential-2storey.dwx", "OBJTIPS;handle=11");
  ASSERT_EQ(tips.status, 0) << tips.out << tips.err;
  EXPECT_NE(tips.out.find("对象 11 (TDbWall):"), std::string::npos) << tips.out;
  EXPECT_NE(tips.out.find("  构造: [默认]钢筋混凝土墙岩棉板外保温"), std::string::npos) << tips.out;
  EXPECT_NE(tips.out.find("  朝向: 计算确定"), std::string::npos) << tips.out;
  EXPECT_EQ(tips.out.find("  传热系数:"), std::string::npos) << tips.out;

  // An orientation by its choice name, saved, and read back from the saved drawing.
  const HostProcess set = RunPalette(s, "residential-2storey.dwx", "-PROPERTIES;handle=11;朝向;南;SAVEAS;oriented.dwx");
  ASSERT_EQ(set.status, 0) << set.out << set.err;
  const HostProcess back = RunPalette(s, "oriented.dwx", "PROPERTIES;handle=11;;OBJTIPS;handle=11");
  ASSERT_EQ(back.status, 0) << back.out << back.err;
  EXPECT_NE(back.out.find("  [热工] 朝向 = 南"), std::string::npos) << back.out;
  EXPECT_NE(back.out.find("  朝向: 南"), std::string::npos) << back.out;
}

} // namespace

// View colours: the defaults, the settings file's keys, derived defaults and the element kinds.
#include "viewer/CVesVisSet.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The parts are compared with EXPECT_FLOAT_EQ, which allows 4 units in the last place, so expected
// products such as 0.584f * 0.8f need not match bit for bit. A failing part does not stop the
// others, and `what` tells which colour was meant.
void ExpectRgba(const SMaterialGL::Rgba& c, float r, float g, float b, float a, const std::string& what) {
  EXPECT_FLOAT_EQ(c[0], r) << what;
  EXPECT_FLOAT_EQ(c[1], g) << what;
  EXPECT_FLOAT_EQ(c[2], b) << what;
  EXPECT_FLOAT_EQ(c[3], a) << what;
}

// A settings file in code page 936, removed at the end.
struct IniFile {
  // The test text is UTF-8 like this source, so it is converted before writing; section names such
  // as 外墙 are then stored in the file's own encoding. The object must live until LoadFile has read
  // the path.
  explicit IniFile(const std::string& utf8) : path(MakeTempFile("veskvis", ".ini")) {
    WriteFileAtomic(path, Cp936FromUtf8Lossy(utf8));
  }
  ~IniFile() { std::remove(path.c_str()); }
  std::string path;
};

} // namespace

// One colour per row serves for both ambient and diffuse; `shine` fills the three specular colour
// parts and `shineAlpha` the specular alpha. The custom-shading row is the window's colour times
// 0.8 with its alpha 0.67 unscaled.
TEST(ViewColours, defaults_hold_for_every_name_the_file_does_not_define) {
  CVesVisSet set;
  set.Load(); // no "VeskVis.ini" is shipped
  EXPECT_TRUE(set.Materials().empty());
  struct Case { const char* name; float r, g, b, a, shine, shineAlpha; } cases[] = {
      {"日光", 0.4f, 0.4f, 0.4f, 0.4f, 0.1f, 0.5f},
      {"阴影", 0.2f, 0.2f, 0.2f, 1, 0, 0},
      {"外墙", 0.902f, 0.835f, 0.651f, 1, 0.05f, 1},
      {"内墙", 0.902f, 0.835f, 0.851f, 1, 0.05f, 1},
      {"防火屋顶", 1, 0.537f, 0.318f, 1, 0.2f, 1},
      {"窗", 0.584f, 0.796f, 0.969f, 0.67f, 0.3f, 0.67f},
      {"阳台底板", 0.7f, 0.537f, 0.318f, 1, 0.2f, 1},
      {"热桥", 0.81f, 0.6825f, 0.4845f, 1, 0.125f, 1},
      {"防火隔离带", 0.7f, 0.537f, 0.318f, 0.67f, 0.2f, 0.67f},
      {"编号文字", 1, 1, 1, 1, 0.2f, 0.67f},
      {"计算网格", 0.243f, 0.616f, 0.243f, 1, 0.23f, 1},
      {"自定义遮阳窗", 0.584f * 0.8f, 0.796f * 0.8f, 0.969f * 0.8f, 0.67f, 0.3f, 0.67f},
      {"绝热外墙", 0.8f, 0.537f * 0.8f, 1, 1, 0.2f, 1},
  };
  for (const auto& c : cases) {
    const SMaterialGL m = set.Lookup(c.name);
    ExpectRgba(m.m_ambient, c.r, c.g, c.b, c.a, c.name);
    ExpectRgba(m.m_diffuse, c.r, c.g, c.b, c.a, c.name);
    ExpectRgba(m.m_specular, c.shine, c.shine, c.shine, c.shineAlpha, c.name);
    EXPECT_FLOAT_EQ(m.m_shininess, 25.6f) << c.name;
    EXPECT_EQ(m.m_name, c.name);
  }
  // Checked apart from the table because its ambient and diffuse differ, which a row cannot
  // express.
  const SMaterialGL ambientLight = set.Lookup("环境光");
  ExpectRgba(ambientLight.m_ambient, 0, 0, 0, 1, "环境光 ambient");
  ExpectRgba(ambientLight.m_diffuse, 0.3f, 0.3f, 0.3f, 1, "环境光 diffuse");
}

TEST(ViewColours, the_file_overrides_by_section_with_its_keys_and_derived_defaults_follow_it) {
  // Each section leaves out something else: the wall has no Dif or Spe, Roof has lists of three
  // parts, the window is complete except for shine, and the sun has only Spe.
  IniFile ini("[外墙]\nAmb=0.1,0.2,0.3,0.4\nshine=0.5\n"
              "[Roof]\nAmb=1,0,0\nDif=0.5,0.5,0.5,1\nSpe=0.1,0.2,0.3\n"
              "[窗]\nAmb=0.5,0.25,1,0.5\nDif=1,1,0,1\nSpe=0,1,1,1\n"
              "[日光]\nSpe=0.9,0.8,0.7,0.6\n");
  CVesVisSet set;
  set.LoadFile(ini.path);
  // One material per section of the file. Built-in defaults are not counted here, as Lookup
  // computes them without storing them.
  ASSERT_EQ(set.Materials().size(), 4u);

  const SMaterialGL wall = set.Lookup("外墙");
  ExpectRgba(wall.m_ambient, 0.1f, 0.2f, 0.3f, 0.4f, "Amb");
  ExpectRgba(wall.m_diffuse, 0.1f, 0.2f, 0.3f, 0.4f, "Dif from Amb");
  // 0.23 and not the 0.05 of the built-in outer wall: a section in the file replaces the built-in
  // material as a whole, including the keys it does not give.
  ExpectRgba(wall.m_specular, 0.23f, 0.23f, 0.23f, 1, "Spe of a new material");
  // shine=0.5 becomes 0.5 * 128 = 64; the default 25.6 is 0.2 on the same scale.
  EXPECT_FLOAT_EQ(wall.m_shininess, 64.0f);

  const SMaterialGL roof = set.Lookup("ROOF"); // case ignored
  // A list of three numbers is passed over without refusing the file, unlike a part that is not a
  // number.
  ExpectRgba(roof.m_ambient, 0.243f, 0.616f, 0.243f, 1, "three parts leave the colour");
  ExpectRgba(roof.m_diffuse, 0.5f, 0.5f, 0.5f, 1, "Dif");
  ExpectRgba(roof.m_specular, 0.23f, 0.23f, 0.23f, 1, "three parts");
  // The name keeps the spelling of the section, not that of the request "ROOF".
  EXPECT_EQ(roof.m_name, "Roof");

  const SMaterialGL window = set.Lookup("窗");
  ExpectRgba(window.m_specular, 0, 1, 1, 1, "Spe");
  // The custom-shading window follows the file's window.
  const SMaterialGL custom = set.Lookup("自定义遮阳窗");
  // 0.8 times the file's window: 0.5, 0.25, 1 give 0.4, 0.2, 0.8. The alpha 0.5 is carried over
  // unscaled, and so is the whole specular colour below.
  ExpectRgba(custom.m_ambient, 0.4f, 0.2f, 0.8f, 0.5f, "derived ambient");
  ExpectRgba(custom.m_diffuse, 0.8f, 0.8f, 0, 1, "derived diffuse");
  ExpectRgba(custom.m_specular, 0, 1, 1, 1, "derived specular");

  const SMaterialGL sun = set.Lookup("日光");
  ExpectRgba(sun.m_ambient, 0.243f, 0.616f, 0.243f, 1, "a defined name starts from a new material");
  ExpectRgba(sun.m_specular, 0.9f, 0.8f, 0.7f, 0.6f, "Spe");

  // Reloading from a missing file leaves nothing.
  set.LoadFile(ini.path + ".missing");
  EXPECT_TRUE(set.Materials().empty());
}

// Several codes may share one material, as 1 and 21 do. The flags are bits that add up: 12 is 4 |
// 8.
TEST(ViewColours, element_kinds_give_their_material_and_flags) {
  CVesVisSet set;
  struct Case { int kind; const char* name; int flags; } cases[] = {
      {1, "外墙", 0}, {21, "外墙", 0}, {2, "内墙", 4}, {13, "内墙", 4}, {3, "窗", 1}, {19, "窗", 1},
      {6, "门", 1}, {15, "门", 1}, {7, "屋顶", 0}, {22, "防火屋顶", 0}, {12, "挑空楼板", 0},
      {20, "不控温房间", 4}, {100, "遮阳板", 0}, {101, "阳台栏板", 0}, {102, "阳台底板", 0},
      {110, "热桥", 0}, {111, "自定义遮阳窗", 0}, {112, "绝热屋顶", 0}, {113, "绝热外墙", 0},
      {114, "绝热挑空楼板", 0}, {115, "防火隔离带", 0}, {120, "防火分仓", 8}, {200, "控温房间", 0},
      {300, "轴网", 12}, {301, "轴网标注", 12}, {302, "编号文字", 12}, {600, "计算网格", 12},
  };
  for (const auto& c : cases) {
    const SElementKindLook look = LookOfKind(c.kind, set);
    EXPECT_EQ(look.material.m_name, c.name) << c.kind;
    EXPECT_EQ(look.flags, c.flags) << c.kind;
    EXPECT_FLOAT_EQ(look.material.m_shininess, 25.6f) << c.kind;
  }
  // 16 and 17: the outer wall's colour with red 1.
  const SElementKindLook red = LookOfKind(16, set);
  // Only red differs from the outer wall: 1 instead of 0.902.
  ExpectRgba(red.material.m_diffuse, 1, 0.835f, 0.651f, 1, "kind 16");
  // Unknown codes keep the new-material defaults.
  const SElementKindLook unknown = LookOfKind(42, set);
  EXPECT_EQ(unknown.material.m_name, "");
  ExpectRgba(unknown.material.m_diffuse, 0.243f, 0.616f, 0.243f, 1, "kind 42");
  EXPECT_EQ(unknown.flags, 0);
}

// 500 is added to the plain code, so 503 is kind 3 and 800 is kind 300. Diffuse and specular alpha
// are multiplied by 0.6, ambient alpha stays, and bit 1 is set in the flags; the window has that
// bit already.
TEST(ViewColours, a_code_above_500_is_the_same_element_translucent) {
  CVesVisSet set;
  const SMaterialGL window = set.Lookup("窗");
  const SElementKindLook look = LookOfKind(503, set);
  EXPECT_EQ(look.material.m_name, "窗");
  EXPECT_EQ(look.flags, 1);
  EXPECT_FLOAT_EQ(look.material.m_diffuse[3], window.m_diffuse[3] * 0.6f);
  EXPECT_FLOAT_EQ(look.material.m_specular[3], window.m_specular[3] * 0.6f);
  EXPECT_FLOAT_EQ(look.material.m_ambient[3], window.m_ambient[3]);
  const SElementKindLook wall = LookOfKind(502, set);
  EXPECT_EQ(wall.flags, 4 | 1);
  EXPECT_FLOAT_EQ(wall.material.m_diffuse[3], 0.6f);
  EXPECT_EQ(LookOfKind(800, set).flags, 4 | 8 | 1) << "the grid drawn translucent";
}

// The numbers too large here fit a double but not a float, whose limit is about 3.4e38. `says` is
// a piece of the expected message; item numbers in it count from 1.
TEST(ViewColours, a_number_beyond_the_range_refuses_the_whole_file_and_says_where) {
  const struct {
    const char* line;
    const char* says;
  } cases[] = {
      {"Amb=1e39,0.2,0.3,0.4", "[窗] Amb“1e39,0.2,0.3,0.4”"},
      {"Dif=0.5,-1e300,0.5,1", "[窗] Dif"},
      {"Spe=0.1,0.2,0.3,-4e38", "[窗] Spe"},
      {"shine=1e308", "[窗] shine“1e308”"},
      // A part that is not one number is never 0 or its leading digits.
      {"Amb=0.1,abc,0.3,0.4", "[窗] Amb“0.1,abc,0.3,0.4”第2项不是数值"},
      {"Amb=0.1,,0.3,0.4", "[窗] Amb“0.1,,0.3,0.4”第2项不是数值"},
      {"Dif=0.1,0.2,0.3度,0.4", "[窗] Dif“0.1,0.2,0.3度,0.4”第3项数值后有多余字符"},
      {"Spe=0.1,0.2,0.3,nan", "[窗] Spe“0.1,0.2,0.3,nan”超出数值范围"},
  };
  for (const auto& c : cases) {
    // The valid wall section comes before the bad line, so an empty result shows that material
    // already read is dropped too.
    IniFile ini(std::string("[外墙]\nAmb=0.1,0.2,0.3,0.4\n[窗]\n") + c.line + "\n");
    CVesVisSet set;
    // Must exist before LoadFile, since the message is printed during the load.
    AdsOutCapture out;
    set.LoadFile(ini.path);
    EXPECT_TRUE(set.Materials().empty()) << c.line << ": nothing of a refused file is kept";
    EXPECT_NE(out.Text().find("视图颜色文件有误，未读入：" + ini.path), std::string::npos) << out.Text();
    EXPECT_NE(out.Text().find(c.says), std::string::npos) << out.Text();
    // Lookup still answers after a refusal; an overflowed Amb would show up here as an infinite
    // part.
    const SMaterialGL window = set.Lookup("窗");
    for (const float v : window.m_ambient)
      EXPECT_TRUE(std::isfinite(v)) << c.line;
  }
}

// WinRatioItemsTest.cpp - the building's window-to-wall ratio item (limits copied from "限值-"
// attributes, one row per limited ratio, facade names under the 2015 public-building standard, the
// bays of every room judged against their orientation's limit) and
// the shared room rules (room codes of repeated storeys, the room filter mode, facade names).
#include "ItemTestUtil.h"
#include "RoomWinFixture.h"

#include "rules/items/CRWinRatioItem.h"
#include "rules/items/RoomRatioHelpers.h"

#include "model/ModelModes.h"

#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include "base/Cp936.h"
#include "base/PrivateProfile.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(RoomRatioHelpers, CodesCompareUpToTheirRepeatMarkWithoutCase) {
  const struct {
    std::vector<std::string> handled;
    const char* code;
    bool found;
  } cases[] = {
      {{"A101@1"}, "a101@2", true},  {{"A101@1"}, "A101", true},     {{"A101"}, "A101@3", true},
      {{"A101@1"}, "A1011", false},  {{"@A101@2"}, "@A101", true},   {{"@A101"}, "@B", false},
      {{}, "A101", false},           {{"B", "C@1"}, "c", true},      {{"卧室1"}, "卧室1@2", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IfSpcCodeInWinGrdRatioCodeArr(c.handled, c.code), c.found) << c.code;
}

// The room items take each code once (its repeats on other storeys left out), and every room
// without a code: such rooms are no copies of one another. A room without a code on a repeated
// storey carries the storey's suffix alone ("@2"): still no code.
TEST(RoomRatioHelpers, RepeatedCodesAreTakenOnceAndRoomsWithoutCodeEach) {
  std::vector<std::string> taken;
  const std::pair<const char*, bool> steps[] = {{"A101@1", false}, {"a101@2", true}, {"", false}, {"", false},
                                                {"@2", false},     {"@2", false},    {"B", false}, {"b", true}};
  for (const auto& [code, repeated] : steps)
    EXPECT_EQ(IsRepeatedRoomCode(taken, code), repeated) << '"' << code << '"';
  EXPECT_EQ(taken, (std::vector<std::string>{"A101@1", "B"}));
}

// The kind of a dwelling's room its name says, in the words of the room filters; a compound is
// the kind of its last word; a name without a known word says none.
TEST(RoomRatioHelpers, DwellingRoomKindsByTheirNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"卧室", "卧室"},       {"主卧", "卧室"},         {"主卧室", "卧室"},   {"次卧2", "卧室"},
      {"客厅", "起居室"},     {"起居室", "起居室"},     {"客餐厅", "起居室"}, {"书房", "书房"},
      {"主卧卫生间", "卫生间"}, {"客厅阳台", "阳台"},   {"主卫", "卫生间"},   {"厨房", "厨房"},
      {"房间1", ""},          {"房间A1", ""},           {"餐厅", ""},         {"", ""},
      // Bedrooms and living rooms named by who uses them, and the suite's usage of a void space.
      {"主人房", "卧室"},     {"主人房2", "卧室"},      {"父母房", "卧室"},   {"保姆房", "卧室"},
      {"客房", "卧室"},       {"睡房", "卧室"},         {"家庭厅", "起居室"}, {"客房卫生间", "卫生间"},
      {"主人房阳台", "阳台"}, {"空房间", "空房间"},
  };
  for (const auto& [name, kind] : cases)
    EXPECT_EQ(DwellingRoomKind(name), kind) << name;
}

TEST(RoomRatioHelpers, FacadeNamesOfTheOrientations) {
  const std::pair<const char*, const char*> cases[] = {
      {"东向", "立面1"}, {"西向", "立面2"}, {"南向", "立面3"}, {"北向", "立面4"}, {"平均", ""}, {"南", ""}, {"", ""}};
  for (const auto& [orient, facade] : cases)
    EXPECT_EQ(GetOrientFacadeName(orient), facade) << orient;
}

TEST(RoomRatioHelpers, FilterModeFromTheSettingsFile) {
  const fs::path dir = fs::temp_directory_path() / ("i56-filtermode-" + std::to_string(::getpid()));
  fs::create_directories(dir / "sys");
  const struct {
    const char* what;
    const char* text; // null: no settings file
    int mode;
  } cases[] = {
      {"usage names", "[其他设置]\r\n房间过滤方式=1\r\n", 1},
      {"room-type names", "[其他设置]\r\n房间过滤方式=0\r\n", 0},
      {"no key", "[其他设置]\r\n其他标记=3\r\n", 0},
      {"no file", nullptr, 0},
  };
  for (const auto& c : cases) {
    fs::remove(dir / "sys" / "vesk.ini");
    if (c.text)
      std::ofstream(dir / "sys" / "vesk.ini", std::ios::binary) << Cp936FromUtf8Lossy(c.text);
    const ScopedAppRoot root(dir.string() + "/");
    EXPECT_EQ(IfChkUseSpcUsage(), c.mode) << c.what;
  }
  fs::remove_all(dir);
  // The installation's settings file names the key with rooms filtered by room type.
  EXPECT_EQ(GetPrivateProfileIntA("其他设置", "房间过滤方式", -1, std::string(VESK_SOURCE_DIR) + "/data/sys/vesk.ini"), 0);
}

// East 0.30 (limit 0.35), south 0.50 (limit 1.1: no requirement), west not available, north 0.30
// against its own limit 0.25 (the "限值-" attribute 0.5 is not taken), mean 0.40 (limit exactly 1).
const char* kWinRatio =
    "ITEM WinRatio \"窗墙比\" {\n"
    "  DECLARE \"窗墙比-东向\" AS E PREC 2; DECLARE \"窗墙比-南向\" AS S PREC 2; DECLARE \"窗墙比-西向\" AS W PREC 2;\n"
    "  DECLARE \"窗墙比-北向\" AS N PREC 2; DECLARE \"窗墙比-平均\" AS A PREC 2;\n"
    "  DECLARE \"限值-窗墙比-东向\" LE; DECLARE \"限值-窗墙比-南向\" LS; DECLARE \"限值-窗墙比-西向\" LW;\n"
    "  DECLARE \"限值-窗墙比-北向\" LN; DECLARE \"限值-窗墙比-平均\" LA;\n"
    "  LE = 0.35; LS = 1.1; LW = 0.35; LN = 0.5; LA = 1;\n"
    "  ATTRIB N { LIMIT = 0.25; }\n"
    "  VALIDATE { REQ = %REQ%; TradeOff = 0; DESC = \"各朝向窗墙比\"; VALUE = %VALUE%; }\n"
    "}\n";

std::string WinRatioText(int req, const char* value) {
  std::string t = kWinRatio;
  t.replace(t.find("%REQ%"), 5, std::to_string(req));
  t.replace(t.find("%VALUE%"), 7, value);
  return t;
}

CRItemCheckList ValidateWinRatio(CReportRule& rule, int req, const char* value, Vesk::CheckStatus& status) {
  LoadItems(WinRatioText(req, value));
  auto& item = dynamic_cast<CRWinRatioItem&>(rule.m_items[0]);
  item.EvaluateSelfAttribFromRules();
  Computed(item, "窗墙比-东向", 0.3);
  Computed(item, "窗墙比-南向", 0.5);
  Computed(item, "窗墙比-西向", 0.0, CRItemAttrib::kNoValue);
  Computed(item, "窗墙比-北向", 0.3);
  Computed(item, "窗墙比-平均", 0.4);
  item.CopyLimits();
  CRItemCheckList rows;
  status = item.Validate(rows, nullptr);
  return rows;
}

TEST(CRWinRatioItem, RowsPerLimitedRatioUnderEitherStandard) {
  const struct Case {
    const char* standard;
    const char* e;
    const char* s;
    const char* w;
    const char* n;
    const char* a;
  } cases[] = {
      {"居住建筑节能设计标准", "东向", "南向", "西向", "北向", "平均"},
      {"公共建筑节能设计标准2015", "东向-立面1", "南向-立面3", "西向-立面2", "北向-立面4", "平均-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
    CVesStdSetting::g_stdSet.SetStdName(c.standard);
    CReportRule rule;
    Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
    const CRItemCheckList rows = ValidateWinRatio(rule, 2, "1", status);
    EXPECT_EQ(status, Vesk::kCheckFailed);
    const std::string t = "窗墙比\\";
    // The item's own row carries the design values it judges, each ratio it declares in order.
    EXPECT_EQ(Rows(rows), (std::vector<Row>{{"窗墙比", "东向=0.30; 南向=0.50; 西向=无; 北向=0.30; 平均=0.40",
                                             "各朝向窗墙比", "不满足", -1},
                                            {t + c.e, "0.30", "≤0.35", "满足", 1},
                                            {t + c.s, "0.50", "不要求", "满足", 1},
                                            {t + c.w, "无", "≤0.35", "无", 0},
                                            {t + c.n, "0.30", "≤0.25", "不满足", -1},
                                            {t + c.a, "0.40", "≤1.00", "满足", 1}}));
  }
}

TEST(CRWinRatioItem, ValueTableRequirementLevelAndUnjudgedStates) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  {
    // Advisory: "适宜" for "满足"; the table's failure joins the rows' statuses.
    CReportRule rule;
    Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
    const CRItemCheckList rows = ValidateWinRatio(rule, 1, "E < 0.2", status);
    EXPECT_EQ(status, Vesk::kCheckFailed);
    EXPECT_EQ(rows[1].m_sResult, "适宜");
  }
  {
    CReportRule rule;
    Vesk::CheckStatus status = Vesk::kCheckSatisfied;
    const CRItemCheckList rows = ValidateWinRatio(rule, 0, "1", status);
    EXPECT_EQ(status, Vesk::kCheckNotNeeded);
    EXPECT_EQ(rows.Length(), 0);
  }
  {
    // A ratio given by the rule file (state 4) is not judged: "未知结论".
    CReportRule rule;
    LoadItems("ITEM WinRatio \"窗墙比\" { DECLARE \"窗墙比-南向\" S PREC 2; S = 0.2; ATTRIB S { LIMIT = 0.3; }\n"
              "  VALIDATE { REQ = 2; VALUE = 1; } }\n");
    CReportItem& item = rule.m_items[0];
    item.EvaluateSelfAttribFromRules();
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, nullptr), Vesk::kCheckUnknown);
    ASSERT_EQ(rows.Length(), 2);
    EXPECT_EQ(rows[1].m_status, Vesk::kCheckUnknown);
    EXPECT_EQ(rows[1].m_sResult, SVeskUtil::GetCheckStatus(Vesk::kCheckUnknown));
  }
}

TEST(CRWinRatioItem, LimitsAreCopiedOnlyToRatiosWithoutComparison) {
  CReportRule rule;
  LoadItems("ITEM WinRatio \"窗墙比\" { DECLARE \"窗墙比-南向\" AS S PREC 2; DECLARE \"窗墙比-北向\" AS N PREC 2;\n"
            "  DECLARE \"窗墙比-东向\" AS E PREC 2; DECLARE \"限值-窗墙比-南向\" L; DECLARE \"限值-窗墙比-北向\" M;\n"
            "  L = 0.45; M = 0.6; ATTRIB N { LIMIT = 0.3; } }\n");
  auto& item = dynamic_cast<CRWinRatioItem&>(rule.m_items[0]);
  item.EvaluateSelfAttribFromRules();
  item.CopyLimits();
  const CRItemAttrib* s = item.FindAttribByKey("窗墙比-南向");
  EXPECT_EQ(s->m_compare, 6);
  EXPECT_DOUBLE_EQ(s->m_dLimit, 0.45);
  EXPECT_DOUBLE_EQ(item.FindAttribByKey("窗墙比-北向")->m_dLimit, 0.3);
  EXPECT_EQ(item.FindAttribByKey("窗墙比-东向")->m_compare, 0) << "no limit attribute: no row";
}

// Every room with windows in an orientation is a bay of that orientation, judged against the
// orientation's limit: a row per orientation with its worst bay and where it is, a row for each
// other bay above the limit; an orientation whose limit has no value gives no verdict on its bays.
// The fixture's ratios (RoomWinFixture.h): south 101@1 0.15, 102 0.30, 202 0.19 (101@2 repeats
// 101@1), east 101@1 1/15 and 103 0.20, west 201 0.50, north 104 0.20.
TEST(CRWinRatioItem, BaysAreHeldToTheirOrientationsLimit) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  RoomWinBuilding b;
  CReportRule rule;
  LoadItems(R"(ITEM WinRatio "窗墙比" {
    DECLARE "窗墙比-东向" AS re PREC 2; DECLARE "窗墙比-南向" AS rs PREC 2;
    DECLARE "窗墙比-西向" AS rw PREC 2; DECLARE "窗墙比-北向" AS rn PREC 2;
    DECLARE "开间窗墙比-东向" AS be PREC 2; DECLARE "开间窗墙比-南向" AS bs PREC 2;
    DECLARE "开间窗墙比-西向" AS bw PREC 2; DECLARE "开间窗墙比-北向" AS bn PREC 2;
    DECLARE "限值-窗墙比-东向" le PREC 2; DECLARE "限值-窗墙比-南向" ls PREC 2;
    DECLARE "限值-窗墙比-西向" lw PREC 2; DECLARE "限值-窗墙比-北向" ln PREC 2;
    le = 0.35; ls = 0.28; lw = 0.45;
    VALIDATE { REQ = 2; TradeOff = 0; DESC = "各朝向窗墙比"; }
  })");
  auto& item = dynamic_cast<CRWinRatioItem&>(rule.m_items[0]);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass); // evaluating again gives the same bays, not twice as many
    ASSERT_TRUE(item.EvaluateAttrib(b.Building()));
    EXPECT_EQ(item.GetBays().size(), 7u);
  }
  EXPECT_TRUE(ModelModesAtRest());
  CRItemCheckList rows;
  item.Validate(rows, &b.Building());
  std::vector<Row> bays;
  for (const Row& r : Rows(rows))
    if (r.title.find("\\开间\\") != std::string::npos)
      bays.push_back(r);
  const std::string t = "窗墙比\\开间\\";
  EXPECT_EQ(bays, (std::vector<Row>{
                      {t + "东向", "0.20", "≤0.35 (最不利开间: 第1层 103)", "满足", 1},
                      {t + "南向", "0.30", "≤0.28 (最不利开间: 第1层 102)", "不满足", -1},
                      {t + "西向", "0.50", "≤0.45 (最不利开间: 第2层 201)", "不满足", -1},
                      {t + "北向", "0.20", "限值未知 (最大开间: 第1层 104)", "未知结论", -2},
                  }));
  // The worst of all stands farthest above its limit: 201 by 0.05 (102 by 0.02).
  ASSERT_NE(item.GetWorstBay(), nullptr);
  EXPECT_EQ(item.GetWorstBay()->m_sCode, "201");
  EXPECT_EQ(item.GetWorstBay()->m_pSpace, b.rooms["201"]);
  EXPECT_NEAR(item.GetWorstBay()->m_dWallArea, 30.0, 1e-9);
  EXPECT_EQ(item.GetWorstBay(Vesk::kNorth), nullptr) << "no limit, no worst";

  // Two bays of one orientation above the limit: the worst in the orientation's row, the other in
  // a row of its own, named where it is.
  ScopedValue<CVesStdSetting> again(CVesStdSetting::g_stdSet, CVesStdSetting());
  CReportRule rule2;
  LoadItems(R"(ITEM WinRatio "窗墙比" {
    DECLARE "窗墙比-南向" AS rs PREC 2; DECLARE "开间窗墙比-南向" AS bs PREC 2;
    DECLARE "限值-窗墙比-南向" ls PREC 2; ls = 0.16;
    VALIDATE { REQ = 2; TradeOff = 1; DESC = "南向窗墙比"; }
  })");
  auto& south = dynamic_cast<CRWinRatioItem&>(rule2.m_items[0]);
  ASSERT_TRUE(south.EvaluateAttrib(b.Building()));
  CRItemCheckList rows2;
  south.Validate(rows2, &b.Building());
  std::vector<Row> southBays;
  for (const Row& r : Rows(rows2))
    if (r.title.find("\\开间\\") != std::string::npos)
      southBays.push_back(r);
  EXPECT_EQ(southBays, (std::vector<Row>{
                           {t + "南向", "0.30", "≤0.16 (最不利开间: 第1层 102)", "不满足", -3},
                           {t + "南向\\第2层 202", "0.19", "≤0.16", "不满足", -3},
                       }));
}

} // namespace

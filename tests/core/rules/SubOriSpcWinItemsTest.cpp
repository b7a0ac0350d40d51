// SubOriSpcWinItemsTest.cpp - the room window items of one orientation (K, SC, summer and winter SC,
// full-cover shading, SCz) and their groups: the orientation from the Chinese name, the main
// attribute and its labels, the room rows by listing number, the shading remarks, closed balconies,
// repeated room codes, the group rows by OTHERFLAG and the check-list switch, the bay-window switch,
// the records for the report, repeated evaluation and the factory keys.
#include "ItemTestUtil.h"
#include "RoomWinFixture.h"

#include "rules/items/CRSpcWinOverallItem.h"
#include "rules/items/CSpaceWinRatioItm.h"
#include "rules/items/CSubOriSpcWinExtSCAllShadeItem.h"
#include "rules/items/CSubOriSpcWinOverallItem.h"
#include "rules/items/CSubOriSpcWinSCzItem.h"
#include "rules/items/ItemRowText.h"

#include "model/ModelModes.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The limit lk and the ratio r feed only the requirement text, such as "K≤2.50 (窗墙比=0.15)". The
// verdict comes from the VALUE expression handed to SubRule, so a rule judged by "k <= 3.5" still
// shows 2.50 as its limit.
const char* const kSouthK = "DECLARE \"开间外窗K-南向\" AS k PREC 2; DECLARE \"限值-开间外窗K-南向\" lk PREC 2; lk = 2.5;"
                            " DECLARE \"开间窗墙比-南向\" AS r PREC 2;";

// Builds one item whose body stands before its VALIDATE block. DESC is the same for every caller,
// so an orientation row reads "外窗K≤2.5" whatever value judges; passing "1" keeps K and its limit
// out of the expression, for tests that look at texts only.
std::string SubRule(const char* key, const char* name, const std::string& body, const char* value = "k <= 2.5") {
  return std::string("ITEM ") + key + " \"" + name + "\" { " + body +
         "\n VALIDATE { REQ = 2; TradeOff = 0; DESC = \"外窗K≤2.5\"; VALUE = " + value + "; } }\n";
}

// Loads and evaluates in the constructor, so a building that must be altered first cannot use it.
// LoadItems gets only the text: where several rules are alive in a test, it fills the one
// constructed last. The members exist before the constructor body runs, which puts rule in place
// in time for the call.
struct Evaluated {
  explicit Evaluated(const std::string& text, bool balcony = false) : b(balcony) {
    LoadItems(text);
    ok = rule.m_items[0].EvaluateAttrib(b.Building());
  }
  // The cast is to a reference and throws std::bad_cast on another type, so the shading and SCz
  // items used through this helper must derive from CSubOriSpcWinOverallItem.
  CSubOriSpcWinOverallItem& Item() { return dynamic_cast<CSubOriSpcWinOverallItem&>(rule.m_items[0]); }
  std::vector<Row> Rows(int number) {
    CRItemCheckList rows;
    Item().Validate(rows, number);
    // The member Rows hides the helper of the same name, so the global qualifier is needed to
    // reach the conversion into comparable Row values.
    return ::Rows(rows);
  }
  // Keeps the order of the records, so comparing the result checks the listing order as well as
  // the rooms chosen.
  std::vector<std::string> Codes() {
    std::vector<std::string> out;
    for (int i = 0; i < Item().GetSpaceRecords().Length(); ++i)
      out.push_back(Item().GetSpaceRecords()[i].m_sSpcCode);
    return out;
  }
  CReportRule rule;
  RoomWinBuilding b;
  bool ok = false;
};

TEST(CSubOriSpcWinOverallItem, KRowsByListingNumber) {
  Evaluated e(SubRule("SubOriSpcWinOverall", "南向外窗", std::string(kSouthK) + " DECLARE \"开间外窗SC-南向\" AS sc PREC 2;"));
  ASSERT_TRUE(e.ok);
  EXPECT_TRUE(ModelModesAtRest());
  CSubOriSpcWinOverallItem& item = e.Item();
  EXPECT_EQ(item.GetOriName(), "南向");
  EXPECT_EQ(item.GetLabel(), "K"); // K before SC
  EXPECT_EQ(item.GetLabel2(), "");
  EXPECT_EQ(e.Codes(), (std::vector<std::string>{"101@1", "102", "202"})); // 101@2 repeats 101@1
  // 101@1 also has an east window of construction 12; only the construction facing the item's own
  // orientation is recorded.
  EXPECT_EQ(item.GetSpaceRecords()[0].m_winStructs, std::vector<int>{11});
  EXPECT_EQ(item.GetChkStatus(), Vesk::kCheckFailed);

  const Row orient = {"南向外窗", "", "外窗K≤2.5", "不满足", -1};
  const Row r101 = {"南向外窗\\101@1", "K=2.00", "K≤2.50 (窗墙比=0.15)", "满足", 1};
  const Row r102 = {"南向外窗\\102", "K=3.00", "K≤2.50 (窗墙比=0.30)", "不满足", -1};
  const Row r202 = {"南向外窗\\202", "K=2.00", "K≤2.50 (窗墙比=0.19)", "满足", 1};
  // The listing number selects the room rows: -2 gives the orientation row alone and -1 adds every
  // room. With a failing room present, 0 and 3 both list just the failures; the 3 is not filled up
  // with complying rooms.
  EXPECT_EQ(e.Rows(-2), (std::vector<Row>{orient}));
  EXPECT_EQ(e.Rows(-1), (std::vector<Row>{orient, r101, r102, r202}));
  EXPECT_EQ(e.Rows(0), (std::vector<Row>{orient, r102}));
  EXPECT_EQ(e.Rows(3), (std::vector<Row>{orient, r102}));
  CRItemCheckList viaBuilding;
  // With no group and no settings, validating through the building gives the same rows as listing
  // number 0.
  EXPECT_EQ(item.Validate(viaBuilding, &e.b.Building()), Vesk::kCheckFailed);
  EXPECT_EQ(Rows(viaBuilding), (std::vector<Row>{orient, r102}));

  // Evaluating again gives the same records, not twice as many.
  ASSERT_TRUE(item.EvaluateAttrib(e.b.Building()));
  EXPECT_EQ(e.Codes(), (std::vector<std::string>{"101@1", "102", "202"}));
  EXPECT_EQ(e.Rows(-1), (std::vector<Row>{orient, r101, r102, r202}));

  // All comply: a positive number lists that many first rooms.
  Evaluated easy(SubRule("SubOriSpcWinOverall", "南向外窗", kSouthK, "k <= 3.5"));
  const Row ok = {"南向外窗", "", "外窗K≤2.5", "满足", 1};
  // Under "k <= 3.5" room 102 passes with its 3.00, though its text still names the declared limit
  // 2.50. With no failure left, 2 lists 101@1 and 102 but not 202, and 0 lists no room.
  EXPECT_EQ(easy.Rows(2), (std::vector<Row>{ok, r101, {"南向外窗\\102", "K=3.00", "K≤2.50 (窗墙比=0.30)", "满足", 1}}));
  EXPECT_EQ(easy.Rows(0), (std::vector<Row>{ok}));

  XList<CSpcWinKDat> out(1);
  bool onlyFailing = false;
  // The listing number 2 would take two rooms, as in the rows above, but the last argument caps
  // the records at one. onlyFailing stays false because the record delivered is of a complying
  // room.
  EXPECT_EQ(easy.Item().GetExpSpcDat(out, onlyFailing, 2, 1), Vesk::kCheckSatisfied);
  EXPECT_FALSE(onlyFailing);
  ASSERT_EQ(out.Length(), 1);
  EXPECT_EQ(out[0].m_sSpcCode, "101@1");
  // The delivered record is an object of its own, not the one held by the item.
  EXPECT_NE(&out[0], &easy.Item().GetSpaceRecords()[0]);
}

// A room whose windows of the orientation include one without K has no mean K: "－" and no verdict,
// and the orientation's conclusion stays undetermined beside the failing room.
TEST(CSubOriSpcWinOverallItem, RoomWithAWindowWithoutKConcludesNothing) {
  // Set up by hand instead of through Evaluated, because the construction has to lose its K before
  // the item is evaluated.
  RoomWinBuilding b;
  TMatStruct* noK = b.ws.m_structLib.GetStruct(11, "外窗");
  ASSERT_NE(noK, nullptr);
  // A U-value of 0 stands for a missing K here; it must not enter a mean as a very good window,
  // which would let the room pass "k <= 2.5".
  noK->SetUValue(0.0); // rooms 101@1 and 202 face south through construction 11
  CReportRule rule;
  LoadItems(SubRule("SubOriSpcWinOverall", "南向外窗", kSouthK));
  auto& item = dynamic_cast<CSubOriSpcWinOverallItem&>(rule.m_items[0]);
  ASSERT_TRUE(item.EvaluateAttrib(b.Building()));
  // A failure outweighs missing figures: 102 fails with 3.00 against 2.5, so the orientation fails
  // even though 101@1 and 202 are undetermined.
  EXPECT_EQ(item.GetChkStatus(), Vesk::kCheckFailed);
  CRItemCheckList rows;
  item.Validate(rows, -1);
  EXPECT_EQ(Rows(rows), (std::vector<Row>{
                            {"南向外窗", "", "外窗K≤2.5", "不满足", -1},
                            {"南向外窗\\101@1", "K=－", "K≤2.50 (窗墙比=0.15)", "未知结论", -2},
                            {"南向外窗\\102", "K=3.00", "K≤2.50 (窗墙比=0.30)", "不满足", -1},
                            {"南向外窗\\202", "K=－", "K≤2.50 (窗墙比=0.19)", "未知结论", -2},
                        }));
}

TEST(CSubOriSpcWinOverallItem, MainAttributeLabels) {
  const struct {
    const char* what;
    std::string body;
    const char* label;
    const char* label2;
    std::string value101, require101;
  } cases[] = {
      {"SC with SCg",
       "DECLARE \"开间外窗SC-南向\" AS sc PREC 2; DECLARE \"限值-开间外窗SC-南向\" ls PREC 2; ls = 0.7;"
       " DECLARE \"开间外窗SCg-南向\" g PREC 2; g = 0.5; DECLARE \"限值-开间外窗SCg-南向\" lg PREC 2; lg = 0.4;"
       " DECLARE \"开间窗墙比-南向\" AS r PREC 2;",
       "SC", "SCg", "SC=0.60, SCg=0.50", "SC≤0.70 (窗墙比=0.15), SCg≥0.40"},
      {"summer and winter SC",
       "DECLARE \"开间外窗SC-夏季-南向\" AS ss PREC 2; DECLARE \"开间外窗SC-冬季-南向\" AS sw PREC 2;"
       " DECLARE \"开间窗墙比-南向\" AS r PREC 2;",
       "SumSC", "WinSC", "SumSC=0.60, WinSC=0.60", "SumSC≤ (窗墙比=0.15), WinSC≥"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // VALUE is 1, so only the texts matter. The window-wall ratio follows the first limit only,
    // and the second label takes "≥" where the first takes "≤". The second case declares no
    // limits, which leaves nothing after either sign.
    Evaluated e(SubRule("SubOriSpcWinOverall", "南向外窗", c.body, "1"));
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.Item().GetLabel(), c.label);
    EXPECT_EQ(e.Item().GetLabel2(), c.label2);
    // Four rows are the orientation row and the rooms 101@1, 102 and 202, so rows[1] is 101@1.
    const std::vector<Row> rows = e.Rows(-1);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].value, c.value101);
    EXPECT_EQ(rows[1].require, c.require101);
  }
}

TEST(CSubOriSpcWinOverallItem, OrientationFromTheChineseName) {
  // 东 is tested first: "东南向外窗" judges east (101@1's east window, construction 12, and 103).
  Evaluated e(SubRule("SubOriSpcWinOverall", "东南向外窗", "DECLARE \"开间外窗K-东向\" AS k PREC 2;", "k <= 2.5"));
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(e.Item().GetOrient(), Vesk::kEast);
  EXPECT_EQ(e.Codes(), (std::vector<std::string>{"101@1", "103"}));
  EXPECT_EQ(e.Rows(-1)[1].value, "K=3.00");

  // No orientation character: false, no records, no rows.
  Evaluated none(SubRule("SubOriSpcWinOverall", "外窗", kSouthK));
  EXPECT_FALSE(none.ok);
  EXPECT_TRUE(none.Codes().empty());
  EXPECT_TRUE(none.Rows(-1).empty());

  // No main attribute: the rows show the label and "=" with empty texts.
  Evaluated bare(SubRule("SubOriSpcWinOverall", "北向外窗", "DECLARE \"开间窗墙比-北向\" AS r PREC 2;", "1"));
  ASSERT_TRUE(bare.ok);
  ASSERT_EQ(bare.Codes(), (std::vector<std::string>{"104"}));
  EXPECT_EQ(bare.Item().GetSpaceRecords()[0].m_sValue, "");
  EXPECT_EQ(bare.Item().GetSpaceRecords()[0].m_sWinRatio, "");
  // Compared with the item's own label, so the test does not fix which label an item without a
  // main attribute falls back to.
  EXPECT_EQ(bare.Rows(-1)[1].value, bare.Item().GetLabel() + "=");

  // Settings of the wrong kind.
  for (const char* bad : {"LOWERTYPES = 1;", "SubReq = 2;"}) {
    SCOPED_TRACE(bad);
    CReportRule rule;
    LoadItems(SubRule("SubOriSpcWinOverall", "南向", bad));
    auto& item = dynamic_cast<CSubOriSpcWinOverallItem&>(rule.m_items[0]);
    // Called directly to see its result. Both settings expect text; a number is refused with false
    // and the default stays in place.
    EXPECT_FALSE(item.InitAttribsFromStatement());
    EXPECT_EQ(item.GetLowerTypes(), "");
    EXPECT_EQ(item.GetSubReq(), "有可全遮蔽的外遮阳");
  }
}

TEST(CSubOriSpcWinOverallItem, UsageFilterAttribute) {
  // "开间功能过滤" is 1 for a room whose usage LOWERTYPES names: bedrooms pass whatever their K.
  Evaluated e(SubRule("SubOriSpcWinOverall", "南向外窗",
                      std::string(kSouthK) + " LOWERTYPES = \"起居室\"; DECLARE \"开间功能过滤\" AS f PREC 0;",
                      "f == 0 || k <= 2.5"));
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(e.Item().GetChkStatus(), Vesk::kCheckFailed); // 102 起居室, K 3.0
  Evaluated other(SubRule("SubOriSpcWinOverall", "南向外窗",
                          std::string(kSouthK) + " LOWERTYPES = \"厨房\"; DECLARE \"开间功能过滤\" AS f PREC 0;",
                          "f == 0 || k <= 2.5"));
  // No south room has the usage 厨房, so the filter is 0 throughout and "f == 0" lets even 102 pass
  // with its 3.00. In the rule above 102 gets 1, and its K decides.
  EXPECT_EQ(other.Item().GetChkStatus(), Vesk::kCheckSatisfied);
}

TEST(CSubOriSpcWinOverallItem, FullCoverShadingRemarks) {
  const struct {
    int v;
    const char* value;
    const char* require;
    int status;
  } cases[] = {
      {1, "有", "有可全遮蔽的外遮阳", -1}, {-1, "无", "2.50", 0}, {0, "K=3.00", "K≤2.50 (窗墙比=0.30)", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    // The switch names 东向 and still acts on the south item. The main-room attribute M is set to 1
    // so that the shading remark applies to the rooms.
    Evaluated e(SubRule("SubOriSpcWinOverall", "南向外窗",
                        std::string(kSouthK) + " DECLARE \"开间外窗-全遮蔽-东向\" F PREC 0; F = " + std::to_string(c.v) +
                            "; DECLARE \"开间-主要房间\" M PREC 0; M = 1;"));
    ASSERT_TRUE(e.ok);
    const std::vector<Row> rows = e.Rows(-1);
    ASSERT_EQ(rows.size(), 4u);
    // Row 102 is the telling one, since its K of 3.00 fails. A switch of 1 replaces both texts but
    // leaves the failure, -1 turns the status into 0, and 0 leaves the ordinary K row untouched.
    EXPECT_EQ(rows[2], (Row{"南向外窗\\102", c.value, c.require, SVeskUtil::GetCheckStatus(static_cast<Vesk::CheckStatus>(c.status)), c.status}));
  }
  // A full-cover switch without a value: neither "有" nor "无" nor the K alone, the switch named.
  Evaluated unknown(SubRule("SubOriSpcWinOverall", "南向外窗",
                            std::string(kSouthK) + " DECLARE \"开间外窗-全遮蔽-东向\" F PREC 0;"
                                                   " DECLARE \"开间-主要房间\" M PREC 0; M = 1;"));
  ASSERT_TRUE(unknown.ok);
  const std::vector<Row> unknownRows = unknown.Rows(-1);
  ASSERT_EQ(unknownRows.size(), 4u);
  EXPECT_EQ(unknownRows[2], (Row{"南向外窗\\102", "－（有无外遮阳未知）", "有可全遮蔽的外遮阳；开间外窗-全遮蔽-东向“－”不是整数", "未知结论", -2}));
  // SubReq replaces the default requirement text, and a switch named for 西向 serves the south item
  // just as the 东向 one does.
  Evaluated own(SubRule("SubOriSpcWinOverall", "南向外窗",
                        std::string(kSouthK) + " SubReq = \"须有外遮阳\"; DECLARE \"开间外窗-全遮蔽-西向\" F PREC 0;"
                                               " F = 1; DECLARE \"开间-主要房间\" M PREC 0; M = 1;"));
  EXPECT_EQ(own.Rows(-1)[1].require, "须有外遮阳");
}

// Declares a shading switch but no K, limit or ratio. That is why a room falling back to the
// ordinary texts shows them with empty figures.
std::string ShadeRule(int v, const char* extra = "") {
  return SubRule("SubOriSpcWinExtSCAllShade", "南向遮阳",
                 std::string("DECLARE \"开间外窗-全遮蔽-东向\" F PREC 0; F = ") + std::to_string(v) + "; " + extra, "1");
}

TEST(CSubOriSpcWinExtSCAllShadeItem, RemarksPerMainRoom) {
  const struct {
    int v;
    const char* value;
    const char* require;
    int status;
  } cases[] = {{1, "有", "有可全遮蔽的外遮阳", 1},
               {0, "无", "有可全遮蔽的外遮阳", 1},
               {-1, "无", "无要求", 0},
               {2, "K=", "K＜ (窗墙比=)", 1}};
  // Unlike in the base item, 0 also reads "无" here and passes, while -1 drops the requirement and
  // gives status 0. The value 2 is none of the known choices, so the row falls back to the K
  // texts, which are empty as the rule declares no K.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    Evaluated e(ShadeRule(c.v));
    ASSERT_TRUE(e.ok);
    EXPECT_TRUE(e.Item().IsSubOriSpcWinExtSCAllShade());
    // Both 101@1 and 101@2 count here.
    EXPECT_EQ(e.Codes(), (std::vector<std::string>{"101@1", "101@2", "102", "202"}));
    const std::vector<Row> rows = e.Rows(-1);
    // The orientation row and four rooms: 101@2 has a row of its own here, which moves 102 to
    // rows[3].
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3], (Row{"南向遮阳\\102", c.value, c.require, SVeskUtil::GetCheckStatus(static_cast<Vesk::CheckStatus>(c.status)), c.status}));
    ASSERT_TRUE(e.Item().EvaluateAttrib(e.b.Building()));
    // A second evaluation must replace the room records; appending them would double the rows.
    EXPECT_EQ(e.Rows(-1), rows);
    EXPECT_TRUE(ModelModesAtRest());
  }
  // A shading switch declared without a value is no "无": the room reads "－", undetermined, the
  // switch named (it read as 0, "无", and passed).
  Evaluated unknown(SubRule("SubOriSpcWinExtSCAllShade", "南向遮阳", "DECLARE \"开间外窗-全遮蔽-东向\" F PREC 0;", "1"));
  ASSERT_TRUE(unknown.ok);
  const std::vector<Row> unknownRows = unknown.Rows(-1);
  ASSERT_EQ(unknownRows.size(), 5u);
  EXPECT_EQ(unknownRows[3], (Row{"南向遮阳\\102", "－（有无外遮阳未知）", "有可全遮蔽的外遮阳；开间外窗-全遮蔽-东向“－”不是整数", "未知结论", -2}));
  // With no failing room to outweigh them, the undetermined rooms make the whole item
  // undetermined.
  EXPECT_EQ(unknown.Item().GetChkStatus(), Vesk::kCheckUnknown);
  // None of the eight shading keys: false, no records.
  Evaluated none(SubRule("SubOriSpcWinExtSCAllShade", "南向遮阳", kSouthK));
  EXPECT_FALSE(none.ok);
  EXPECT_TRUE(none.Codes().empty());
  EXPECT_TRUE(none.Rows(-1).empty());
}

// A switch reads whole: a value that is no whole number, or none, is no choice at all (it read as its
// leading digits, "nan" as 0), and is named with its text.
TEST(SwitchFigure, OnlyWholeNumbersAreChoices) {
  CReportRule rule;
  // The two precisions show in the refusal texts: 开关2 has two decimals, so 0.5 is quoted as
  // "0.50".
  LoadItems("ITEM SubOriSpcWinExtSCAllShade \"遮阳\" { DECLARE \"开关\" S PREC 0; DECLARE \"开关2\" T PREC 2; }\n");
  CReportItem& item = rule.m_items[0];
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* key;
    double value;
    int state;
    std::optional<int> choice;
    const char* refusal;
  } cases[] = {
      {"开关", 1, CRItemAttrib::kComputed, 1, ""},
      {"开关", -1, CRItemAttrib::kGiven, -1, ""},
      {"开关", 0, CRItemAttrib::kComputed, 0, ""},
      {"开关2", 1, CRItemAttrib::kComputed, 1, ""},
      {"开关", nan, CRItemAttrib::kComputed, std::nullopt, "开关“nan”不是整数"},
      {"开关", inf, CRItemAttrib::kComputed, std::nullopt, "开关“inf”不是整数"},
      {"开关", 1e300, CRItemAttrib::kComputed, std::nullopt, ""},
      {"开关2", 0.5, CRItemAttrib::kComputed, std::nullopt, "开关2“0.50”不是整数"},
      {"开关", 1, CRItemAttrib::kNoValue, std::nullopt, "开关“－”不是整数"},
      {"开关", 1, CRItemAttrib::kMissing, std::nullopt, "开关“－”不是整数"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
    // The same item serves all cases, each writing its value and state anew. In the kNoValue and
    // kMissing cases the value is 1, a valid choice by itself, so it is the state that must rule
    // it out.
    Computed(item, c.key, c.value, c.state);
    EXPECT_EQ(SwitchFigure(item, c.key), c.choice);
    // An empty refusal leaves the text unchecked. That holds for the accepted values and also for
    // 1e300, which has no fraction but does not fit an int: it must give no choice, while its
    // wording is left open.
    if (*c.refusal)
      EXPECT_EQ(SwitchRefusal(item, c.key), c.refusal);
  }
}

TEST(CSubOriSpcWinExtSCAllShadeItem, ClosedBalconiesOnRequest) {
  const struct {
    const char* setting;
    bool withBalcony;
  } cases[] = {{"ChkClosedBalc = 1;", true}, {"ChkClosedBalc = 0;", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    // The building has the closed balcony in all three cases, so the setting alone decides whether
    // YT1 joins the records, after the ordinary rooms.
    Evaluated e(ShadeRule(1, c.setting), true);
    ASSERT_TRUE(e.ok);
    std::vector<std::string> codes = {"101@1", "101@2", "102", "202"};
    if (c.withBalcony)
      codes.push_back("YT1");
    EXPECT_EQ(e.Codes(), codes);
    EXPECT_TRUE(ModelModesAtRest());
  }
  CReportRule rule;
  LoadItems(ShadeRule(1, "ChkClosedBalc = \"1\";"));
  auto& item = dynamic_cast<CSubOriSpcWinExtSCAllShadeItem&>(rule.m_items[0]);
  // The setting must be a number; the quoted "1" is refused and the balconies stay excluded.
  EXPECT_FALSE(item.InitAttribsFromStatement());
  EXPECT_EQ(item.GetChkClosedBalc(), 0);
}

TEST(CSubOriSpcWinSCzItem, KOrSCz) {
  Evaluated k(SubRule("SubOriSpcExtWinSCz", "南向", kSouthK));
  ASSERT_TRUE(k.ok);
  EXPECT_EQ(k.Item().GetLabel(), "K");
  EXPECT_EQ(k.Codes(), (std::vector<std::string>{"101@1", "101@2", "102", "202"}));
  // This item judges 101@2 by itself, where it fails with 3.00 beside the passing 101@1. The
  // requirement column repeats DESC, although the rule declares a limit and a ratio from which the
  // base item would build its text.
  EXPECT_EQ(k.Rows(-1), (std::vector<Row>{{"南向", "", "外窗K≤2.5", "不满足", -1},
                                          {"南向\\101@1", "K=2.00", "外窗K≤2.5", "满足", 1},
                                          {"南向\\101@2", "K=3.00", "外窗K≤2.5", "不满足", -1},
                                          {"南向\\102", "K=3.00", "外窗K≤2.5", "不满足", -1},
                                          {"南向\\202", "K=2.00", "外窗K≤2.5", "满足", 1}}));
  EXPECT_TRUE(ModelModesAtRest());
  const std::vector<Row> once = k.Rows(-1);
  ASSERT_TRUE(k.Item().EvaluateAttrib(k.b.Building()));
  EXPECT_EQ(k.Rows(-1), once);
  EXPECT_FALSE(k.Item().IsSubOriSpcWinExtSCAllShade());
  Evaluated z(SubRule("SubOriSpcExtWinSCz", "南向", "DECLARE \"开间外窗SCz-南向\" AS z PREC 2;", "z <= 0.7"));
  ASSERT_TRUE(z.ok);
  EXPECT_EQ(z.Item().GetLabel(), "SCc");
  // Only the label is checked, which reads SCc for an SCz attribute; the figure itself is left
  // open.
  EXPECT_EQ(z.Rows(-1)[1].value.substr(0, 4), "SCc=");
}

// Nests a south and an east item in a group. South fails through 102 (3.00 against 2.5) and east
// passes its bound of 3.5, so both outcomes are present. The group's own VALIDATE block must stay
// last: tests search from the end of the text to change the group and not its sub-items.
std::string GroupRule(const char* key, const std::string& settings, const char* subKey = "SubOriSpcWinOverall") {
  return std::string("ITEM ") + key + " \"外窗\" { " + settings + "\n" +
         SubRule(subKey, "南向", kSouthK) +
         SubRule(subKey, "东向", "DECLARE \"开间外窗K-东向\" AS k PREC 2; DECLARE \"限值-开间外窗K-东向\" lk PREC 2; lk = 3.5;",
                 "k <= 3.5") +
         " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"外窗传热系数\"; VALUE = 1; } }\n";
}

std::vector<Row> GroupRows(const std::string& text, int checkList, Vesk::CheckStatus* status = nullptr) {
  // The check-list switch is global. The scoped value has to outlive the Validate call below, and
  // it puts the former value back on return.
  ScopedValue<int> dlg(g_iDlgRptChkList, checkList);
  RoomWinBuilding b;
  CReportRule rule;
  LoadItems(text);
  CReportItem& item = rule.m_items[0];
  item.EvaluateAttrib(b.Building());
  CRItemCheckList rows;
  const Vesk::CheckStatus s = item.Validate(rows, &b.Building());
  if (status)
    *status = s;
  return Rows(rows);
}

TEST(CRSpcWinOverallItem, GroupRows) {
  const Row head = {"外窗", "", "外窗传热系数", "不满足", -1};
  const Row south = {"外窗\\南向", "", "外窗K≤2.5", "不满足", -1};
  const Row east = {"外窗\\东向", "", "外窗K≤2.5", "满足", 1};
  const Row s102 = {"外窗\\南向\\102", "K=3.00", "K≤2.50 (窗墙比=0.30)", "不满足", -1};
  for (const char* key : {"SpcWinOverall", "SpcWinExtSCAllShade"}) {
    SCOPED_TRACE(key);
    Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
    // The group's own VALUE is 1, so its failure comes from the south item. By default room rows
    // appear only with the check-list switch on, which leaves the head and the two orientations
    // here.
    EXPECT_EQ(GroupRows(GroupRule(key, ""), 0, &status), (std::vector<Row>{head, south, east}));
    EXPECT_EQ(status, Vesk::kCheckFailed);
    EXPECT_EQ(GroupRows(GroupRule(key, ""), 1).size(), 8u); // 3 south and 2 east rooms
    // With OTHERFLAG 0 the rooms are listed although the switch is off. NUMBER 0 keeps to
    // failures, so 102 follows its orientation and the complying east gets no room row.
    EXPECT_EQ(GroupRows(GroupRule(key, "OTHERFLAG = 0; NUMBER = 0;"), 0), (std::vector<Row>{head, south, s102, east}));
    EXPECT_TRUE(GroupRows(GroupRule(key, "OTHERFLAG = 2;"), 0).empty());
    // With a trade-off allowed the failure may be offset.
    std::string tradeOff = GroupRule(key, "");
    // The search from the end finds the group's own setting; the sub-items keep TradeOff = 0. The
    // 12 is the length of the replaced text.
    tradeOff.replace(tradeOff.rfind("TradeOff = 0"), 12, "TradeOff = 1");
    EXPECT_EQ(GroupRows(tradeOff, 0)[0].status, Vesk::kCheckFailedTradeOff);
  }
  // A group without sub-items: the head row alone.
  EXPECT_EQ(GroupRows("ITEM SpcWinOverall \"外窗\" { VALIDATE { REQ = 2; TradeOff = 0; DESC = \"外窗\"; VALUE = 1; } }\n", 0),
            (std::vector<Row>{{"外窗", "", "外窗", SVeskUtil::GetCheckStatus(Vesk::kCheckNotNeeded), 0}}));
}

TEST(CRSpcWinOverallItem, RecordsForTheReportAndSettings) {
  RoomWinBuilding b;
  CReportRule rule;
  LoadItems(GroupRule("SpcWinOverall", "NUMBER = 2; MaxNUMBER = 1; LIST = 0;"));
  auto& group = dynamic_cast<CRSpcWinOverallItem&>(rule.m_items[0]);
  EXPECT_TRUE(group.HasOtherFlag(CReportItem::kRowsInCheckList));
  EXPECT_EQ(group.GetList(), 0);
  ASSERT_TRUE(group.EvaluateAttrib(b.Building()));
  // Evaluated twice on purpose, so that the counts below would show records left over from the
  // first run.
  ASSERT_TRUE(group.EvaluateAttrib(b.Building()));
  XList<COriSpcWinKDat> out(1);
  bool onlyFailing = true;
  // South has a failure and delivers only 102. East complies, so NUMBER = 2 would give two rooms,
  // but MaxNUMBER = 1 cuts them to 101@1. That complying record is what turns onlyFailing from
  // true to false.
  EXPECT_EQ(group.GetSpaceWinKDat(out, onlyFailing), 2);
  EXPECT_FALSE(onlyFailing); // east complies and lists its first room
  ASSERT_EQ(out.Length(), 2);
  EXPECT_EQ(out[0].m_sName, "南向");
  ASSERT_EQ(out[0].m_spaces.Length(), 1);
  EXPECT_EQ(out[0].m_spaces[0].m_sSpcCode, "102");
  EXPECT_EQ(out[1].m_sName, "东向");
  ASSERT_EQ(out[1].m_spaces.Length(), 1);
  EXPECT_EQ(out[1].m_spaces[0].m_sSpcCode, "101@1");
  EXPECT_FALSE(group.SubItmIsSubOriSpcWinExtSCAllShade());
  EXPECT_FALSE(group.SubItmIsSubOriSpcExtWinSCz());

  CReportRule scz;
  LoadItems(GroupRule("SpcWinOverall", "", "SubOriSpcExtWinSCz"));
  // The answer depends on the type of the sub-items, not on the group's key, which is the plain
  // SpcWinOverall here.
  EXPECT_TRUE(dynamic_cast<CRSpcWinOverallItem&>(scz.m_items[0]).SubItmIsSubOriSpcExtWinSCz());
  CReportRule shade;
  LoadItems("ITEM SpcWinExtSCAllShade \"遮阳\" { " + ShadeRule(1) + " VALIDATE { REQ = 2; VALUE = 1; } }\n");
  EXPECT_TRUE(dynamic_cast<CRSpcWinExtSCAllShadeItem&>(shade.m_items[0]).SubItmIsSubOriSpcWinExtSCAllShade());
  CReportRule empty;
  LoadItems("ITEM SpcWinExtSCAllShade \"遮阳\" { VALIDATE { REQ = 2; VALUE = 1; } }\n"
            "ITEM SpcWinOverall \"外窗\" { VALIDATE { REQ = 2; VALUE = 1; } }\n");
  EXPECT_FALSE(dynamic_cast<CRSpcWinExtSCAllShadeItem&>(empty.m_items[0]).SubItmIsSubOriSpcWinExtSCAllShade());
  EXPECT_FALSE(dynamic_cast<CRSpcWinOverallItem&>(empty.m_items[1]).SubItmIsSubOriSpcWinExtSCAllShade());
  XList<COriSpcWinKDat> none(1);
  // onlyFailing was left false by the group above, so the check that follows proves that a group
  // without sub-items sets it to true itself.
  EXPECT_EQ(dynamic_cast<CRSpcWinOverallItem&>(empty.m_items[1]).GetSpaceWinKDat(none, onlyFailing), 0);
  EXPECT_TRUE(onlyFailing);

  for (const char* bad : {"LIST = \"1\";", "NUMBER = 0.5;", "MaxNUMBER = \"x\";"}) {
    SCOPED_TRACE(bad);
    CReportRule other;
    LoadItems(GroupRule("SpcWinExtSCAllShade", bad));
    auto& g = dynamic_cast<CRSpcWinExtSCAllShadeItem&>(other.m_items[0]);
    // Each text spoils one setting only; the refused one must keep its default, LIST at 1 and both
    // numbers at 0.
    EXPECT_FALSE(g.InitAttribsFromStatement());
    EXPECT_EQ(g.GetList(), 1);
    EXPECT_EQ(g.GetNumber(), 0);
    EXPECT_EQ(g.GetMaxNumber(), 0);
  }
}

TEST(CRSpcWinOverallItem, NoBayWinHeldForTheGroup) {
  for (const bool fileGlass : {false, true}) {
    SCOPED_TRACE(fileGlass);
    // Swaps in default settings for one pass and restores the former ones at its end, so the glass
    // switch set below does not reach other tests.
    ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
    CVesStdSetting::g_stdSet.SetBayGlass(fileGlass);
    RoomWinBuilding b;
    CReportRule rule;
    LoadItems(GroupRule("SpcWinOverall", "NoBayWin = 1;"));
    CReportItem& group = rule.m_items[0];
    ASSERT_TRUE(group.EvaluateAttrib(b.Building()));
    // Only the group's text sets NoBayWin; the sub-item has to receive the mode from its group.
    EXPECT_EQ(dynamic_cast<CSubOriSpcWinOverallItem&>(group.GetChildren()[0]).GetBayWinMode(), 1);
    // The shared switch must read as before after evaluation, and again after validation. Running
    // with both starting values catches code that resets it to a fixed value instead of the one it
    // found.
    EXPECT_EQ(CVesStdSetting::g_stdSet.IsBayGlass(), fileGlass);
    CRItemCheckList rows;
    group.Validate(rows, &b.Building());
    EXPECT_EQ(CVesStdSetting::g_stdSet.IsBayGlass(), fileGlass);
    EXPECT_TRUE(ModelModesAtRest());
  }
}

TEST(CRSpcWinOverallItem, DoNotGiveResultWithoutRequirement) {
  ScopedValue<int> dlg(g_iDlgRptChkList, 1);
  RoomWinBuilding b;
  const int old = veskSet.DoNotGiveResult();
  // Put back by hand further down, not by a scoped object. A fatal ASSERT placed in between would
  // leave the test early and carry the setting into later tests.
  veskSet.SetNotGiveResult(1);
  CReportRule rule;
  std::string text = GroupRule("SpcWinOverall", "");
  // The last "REQ = 2" belongs to the group, so the orientations keep their own requirement.
  text.replace(text.rfind("REQ = 2"), 7, "REQ = 0");
  LoadItems(text);
  CReportItem& group = rule.m_items[0];
  group.EvaluateAttrib(b.Building());
  CRItemCheckList rows;
  EXPECT_EQ(group.Validate(rows, &b.Building()), Vesk::kCheckNotNeeded);
  veskSet.SetNotGiveResult(old);
  // Rooms are still judged by the base item but their status is 0; the head has no requirement.
  ASSERT_GE(rows.Length(), 2);
  EXPECT_EQ(rows[0].m_sRequire, "");
  EXPECT_EQ(rows[0].m_status, Vesk::kCheckNotNeeded);
  for (int i = 0; i < rows.Length(); ++i)
    EXPECT_EQ(rows[i].m_status, Vesk::kCheckNotNeeded) << rows[i].m_sTitle;
}

TEST(CReportRuleFactory, RoomWindowKeys) {
  CReportRule rule;
  // The unique_ptr takes over the raw pointer from NewItem, so each item is freed once its check
  // is done. The spellings vary in case on purpose: keys are matched without regard to it.
  const auto made = [&rule](const char* key) { return std::unique_ptr<CReportItem>(rule.NewItem(key)); };
  EXPECT_TRUE(dynamic_cast<CSpaceWinRatioItm*>(made("spacewinratio").get()));
  EXPECT_TRUE(dynamic_cast<CSubOriSpcWinSCzItem*>(made("subOriSpcExtWinSCz").get()));
  EXPECT_TRUE(dynamic_cast<CSubOriSpcWinExtSCAllShadeItem*>(made("SubOriSpcWinExtSCAllShade").get()));
  auto base = made("SubOriSpcWinOverall");
  EXPECT_TRUE(dynamic_cast<CSubOriSpcWinOverallItem*>(base.get()));
  // A cast to the base type also succeeds for a derived item, so this check is needed to show that
  // the key gives the plain item and not the shading one.
  EXPECT_FALSE(dynamic_cast<CSubOriSpcWinExtSCAllShadeItem*>(base.get()));
  EXPECT_TRUE(dynamic_cast<CRSpcWinOverallItem*>(made("SPCWINOVERALL").get()));
  EXPECT_TRUE(dynamic_cast<CRSpcWinExtSCAllShadeItem*>(made("SpcWinExtSCAllShade").get()));
  EXPECT_TRUE(dynamic_cast<CRSpcWinOverall2Item*>(made("SpcWinOverall2").get()));
}

} // namespace

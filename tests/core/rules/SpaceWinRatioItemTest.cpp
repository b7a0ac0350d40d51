// SpaceWinRatioItemTest.cpp - the room window-to-wall ratio item and its records: each room in its
// main orientation on a building whose ratios are easy by hand, the record order, repeated room
// codes, the requirement texts with common, differing and lower limits, the listings for the report,
// the rows by OTHERFLAG, the check-list switch and REQ, and repeated evaluation.
#include "ItemTestUtil.h"
#include "RoomWinFixture.h"

#include "rules/items/CSpaceWinRatioDat.h"
#include "rules/items/CSpaceWinRatioItm.h"

#include "model/ModelModes.h"
#include "support/ScopedGlobals.h"

#include <vector>

namespace {

// The ratio limits of the four orientations as ATTRIB blocks.
const char* const kLimits = "DECLARE \"房间窗墙比-南向\" AS rs PREC 2; ATTRIB rs { LIMIT = 0.45; }\n"
                            "DECLARE \"房间窗墙比-北向\" AS rn PREC 2; ATTRIB rn { LIMIT = 0.30; }\n"
                            "DECLARE \"房间窗墙比-东向\" AS re PREC 2; ATTRIB re { LIMIT = 0.35; }\n"
                            "DECLARE \"房间窗墙比-西向\" AS rw PREC 2; ATTRIB rw { LIMIT = 0.35; }\n";

// The body must end its own statements, since only a newline separates it from VALIDATE. VALUE is
// fixed at 1, so a "不满足" on the head row comes from the rooms' ratios and not from the VALUE
// expression. Passing req 1 or 0 changes the wording or drops the rows.
std::string RatioRule(const std::string& body, int req = 2) {
  return "ITEM SpaceWinRatio \"房间窗墙比\" { " + body + "\n VALIDATE { REQ = " + std::to_string(req) +
         "; TradeOff = 0; DESC = \"房间窗墙比限值\"; VALUE = 1; } }\n";
}

// The loader gets only the text, yet the item is read back from the rule, so the caller must
// construct the rule first. The returned reference points into rule.m_items and is valid only
// while the rule lives; an item of another class makes the cast throw std::bad_cast.
CSpaceWinRatioItm& LoadRatio(CReportRule& rule, const std::string& text) {
  LoadItems(text);
  return dynamic_cast<CSpaceWinRatioItm&>(rule.m_items[0]);
}

// Codes and verdicts must match exactly, ratios within 1e-9, so an expected value can be written
// as a quotient such as 4.5 / 30 whatever the rounding of the item's own arithmetic.
struct Rec {
  std::string code;
  double ratio;
  bool ok;
  bool operator==(const Rec& o) const { return code == o.code && std::abs(ratio - o.ratio) < 1e-9 && ok == o.ok; }
};
// GoogleTest finds this by argument-dependent lookup and prints a readable record in a failed
// comparison instead of raw bytes.
void PrintTo(const Rec& r, std::ostream* os) { *os << r.code << " " << r.ratio << (r.ok ? " ok" : " fail"); }

// Keeps the list's order at both levels, so comparing the result also checks the order of
// orientations and rooms. An orientation without rooms stays in as a name with an empty vector.
std::vector<std::pair<std::string, std::vector<Rec>>> Records(const XList<COriSpaceWinRatioDat>& list) {
  std::vector<std::pair<std::string, std::vector<Rec>>> out;
  for (int i = 0; i < list.Length(); ++i) {
    std::vector<Rec> recs;
    for (int k = 0; k < list[i].m_spaces.Length(); ++k) {
      const CSpaceWinRatioDat& d = list[i].m_spaces[k];
      recs.push_back({d.m_sSpcCode, d.m_dRatio, d.m_bOk});
    }
    out.emplace_back(list[i].m_sName, recs);
  }
  return out;
}

TEST(CSpaceWinRatioDat, RecordsCopiesAndOrder) {
  // The cast gives a value that has no orientation name, which must yield an empty name and the
  // default figures.
  const COriSpaceWinRatioDat odd(static_cast<Vesk::OrientType>(5));
  EXPECT_EQ(odd.m_sName, "");
  EXPECT_EQ(odd.m_iPrec, 2);
  EXPECT_EQ(odd.m_dLimit, 0.0);
  EXPECT_EQ(odd.m_dLowLimit, 9999.0);
  // With no rooms there is no failing one, so an empty orientation counts as complying.
  EXPECT_TRUE(odd.IsOk());

  COriSpaceWinRatioDat south(Vesk::kSouth);
  EXPECT_EQ(south.m_sName, "南向");
  // The largest ratio stands in the middle, so the sort below has to move it, while "a" and "c"
  // tie at 0.30. Only the first element names its type; the others take it from there.
  for (auto [code, ratio] : {std::pair{"a", 0.30}, {"b", 0.45}, {"c", 0.30}}) {
    auto* d = new CSpaceWinRatioDat;
    d->m_sSpcCode = code;
    d->m_dRatio = ratio;
    d->m_bOk = true;
    south.m_spaces.Append(d);
  }
  south.m_iPrec = 3;
  // The second argument false copies the orientation's own fields and leaves the rooms out; by
  // default the rooms are copied as well.
  const COriSpaceWinRatioDat bare(south, false);
  EXPECT_EQ(bare.m_spaces.Length(), 0);
  EXPECT_EQ(bare.m_iPrec, 3);
  COriSpaceWinRatioDat full(south);
  ASSERT_EQ(full.m_spaces.Length(), 3);
  // The full copy holds records of its own, which is why failing its first room below leaves the
  // source's verdict unchanged.
  EXPECT_NE(&full.m_spaces[0], &south.m_spaces[0]);
  full.m_spaces[0].m_bOk = false;
  EXPECT_TRUE(south.IsOk());
  EXPECT_FALSE(full.IsOk());

  south.m_spaces.QuickSort(&CSpaceWinRatioDat::CmpByWinRatio);
  EXPECT_EQ(south.m_spaces[0].m_sSpcCode, "b");
  // After the sort, positions 1 and 2 hold the two 0.30 records, so even a tie yields 1 and a
  // result of 0 cannot be used to detect equal ratios.
  EXPECT_EQ(CSpaceWinRatioDat::CmpByWinRatio(&south.m_spaces[1], &south.m_spaces[2]), 1); // never 0

  CSpaceWinRatioDat a, b;
  a.m_sSpcCode = "a101";
  b.m_sSpcCode = "A101";
  EXPECT_EQ(CSpaceWinRatioDat::CmpByLbl(&a, &b), 0);
  b.m_sSpcCode = "B1";
  // Without case folding 'a' (0x61) would sort after 'B' (0x42); folded, "a101" comes before "B1".
  EXPECT_LT(CSpaceWinRatioDat::CmpByLbl(&a, &b), 0);
  CSpcWinKDat k1, k2;
  k1.m_sSpcCode = "卧室b";
  k2.m_sSpcCode = "卧室B";
  EXPECT_EQ(CSpcWinKDat::CompBySpcCode(&k1, &k2), 0);

  // The sorts that make each code's key once order the rooms as the comparators do: ASCII case
  // folded, Chinese codes by their code-page-936 bytes (卧 0xCED4 after 客 0xBFCD, though U+5367
  // comes before U+5BA2), equal codes in their order.
  const char* codes[] = {"卧室b", "客厅", "A101", "a100", "卧室B", "b1", "B1", "101"};
  // Two lists of each record type get the same input, one for the key-based sort and one for the
  // comparator, so the results can be compared one to one.
  XList<CSpcWinKDat> byKey(1), byCmp(1);
  XList<CSpaceWinRatioDat> ratiosByKey(1), ratiosByCmp(1);
  for (int i = 0; i < 8; ++i) {
    for (XList<CSpcWinKDat>* l : {&byKey, &byCmp}) {
      auto* d = new CSpcWinKDat;
      d->m_sSpcCode = codes[i];
      // The input position travels with the record, so codes equal after folding, such as "b1" at
      // 5 and "B1" at 6, show whether their order was kept.
      d->m_sValue = std::to_string(i);
      l->Append(d);
    }
    for (XList<CSpaceWinRatioDat>* l : {&ratiosByKey, &ratiosByCmp}) {
      auto* d = new CSpaceWinRatioDat;
      d->m_sSpcCode = codes[i];
      // Here the ratio serves only as the input position; sorting by label does not look at it.
      d->m_dRatio = i;
      l->Append(d);
    }
  }
  CSpcWinKDat::SortBySpcCode(byKey);
  byCmp.QuickSort(&CSpcWinKDat::CompBySpcCode);
  CSpaceWinRatioDat::SortByLbl(ratiosByKey);
  ratiosByCmp.QuickSort(&CSpaceWinRatioDat::CmpByLbl);
  std::string keyed, compared, ratiosKeyed, ratiosCompared;
  for (int i = 0; i < 8; ++i) {
    keyed += byKey[i].m_sSpcCode + "#" + byKey[i].m_sValue + " ";
    compared += byCmp[i].m_sSpcCode + "#" + byCmp[i].m_sValue + " ";
    ratiosKeyed += ratiosByKey[i].m_sSpcCode + "#" + std::to_string(int(ratiosByKey[i].m_dRatio)) + " ";
    ratiosCompared += ratiosByCmp[i].m_sSpcCode + "#" + std::to_string(int(ratiosByCmp[i].m_dRatio)) + " ";
  }
  EXPECT_EQ(keyed, compared);
  // Digits come before letters and letters before the Chinese lead bytes. Ties stay in input
  // order: b1#5 before B1#6, 卧室b#0 before 卧室B#4.
  EXPECT_EQ(keyed, "101#7 a100#3 A101#2 b1#5 B1#6 客厅#1 卧室b#0 卧室B#4 ");
  EXPECT_EQ(ratiosKeyed, ratiosCompared);

  CSpcWinKSC_Orient pair;
  pair.m_dValue1 = 0.5;
  pair.m_dValue2 = 0.5000005;
  // The second value exceeds the first by only 5e-7, which is too little to count; a difference of
  // 0.1 is enough.
  EXPECT_FALSE(pair.IsOk());
  pair.m_dValue2 = 0.6;
  EXPECT_TRUE(pair.IsOk());
}

// Each room in its main orientation, the orientations south, north, east, west, the rooms in storey
// order, 101@2 left out as a repeat of 101@1; evaluating again gives the same records.
TEST(CSpaceWinRatioItm, RoomsInTheirMainOrientation) {
  RoomWinBuilding b;
  EXPECT_EQ(b.rooms["101@1"]->CalMainOrient(), Vesk::kSouth);
  CReportRule rule;
  CSpaceWinRatioItm& item = LoadRatio(rule, RatioRule(kLimits));
  // Only 201 fails: 15 / 30 = 0.50 against the western 0.35. Among the others 102 comes to 0.30
  // under 0.45, and 104 to 0.20 under 0.30.
  const auto expected = std::vector<std::pair<std::string, std::vector<Rec>>>{
      {"南向", {{"101@1", 4.5 / 30, true}, {"102", 9.0 / 30, true}, {"202", 5.7 / 30, true}}},
      {"北向", {{"104", 6.0 / 30, true}}},
      {"东向", {{"103", 3.6 / 18, true}}},
      {"西向", {{"201", 15.0 / 30, false}}},
  };
  // The second pass fails if evaluation appends to the records of the first instead of replacing
  // them.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    // True although room 201 exceeds its limit: the return value tells that the evaluation ran,
    // not that the rooms comply.
    EXPECT_TRUE(item.EvaluateAttrib(b.Building()));
    EXPECT_EQ(Records(item.GetOriRecords()), expected);
    EXPECT_TRUE(ModelModesAtRest());
  }
  EXPECT_EQ(item.GetOriRecords()[0].m_dLimit, 0.45);
  EXPECT_EQ(item.GetOriRecords()[0].m_spaces[0].m_dWinArea, 4.5);
  EXPECT_EQ(item.GetOriRecords()[0].m_spaces[0].m_sSpcUsage, "卧室");
  // The record points at the building's own room, so it must not be followed once the building is
  // gone.
  EXPECT_EQ(item.GetOriRecords()[0].m_spaces[0].m_pSpace, b.rooms["101@1"]);
}

// Evaluates before validating, because the rows are built from the evaluated records. Building,
// rule and item are local, so the rows are converted to plain values before they go. The status is
// handed out only if the caller passes a pointer.
std::vector<Row> Validate(const std::string& text, int checkList = 0, Vesk::CheckStatus* status = nullptr) {
  ScopedValue<int> dlg(g_iDlgRptChkList, checkList);
  RoomWinBuilding b;
  CReportRule rule;
  CSpaceWinRatioItm& item = LoadRatio(rule, text);
  item.EvaluateAttrib(b.Building());
  CRItemCheckList rows;
  const Vesk::CheckStatus s = item.Validate(rows, &b.Building());
  if (status)
    *status = s;
  return Rows(rows);
}

TEST(CSpaceWinRatioItm, RequirementTextsAndRoomRows) {
  const Row head = {"房间窗墙比", "", "房间窗墙比限值", "不满足", -1};
  const Row west = {"房间窗墙比\\西向", "", "西向窗墙比≤0.35", "不满足", -1};
  const Row west201 = {"房间窗墙比\\西向\\201", "0.50", "0.35", "不满足", -1};
  // Starts at a value other than the expected one, so the check on it below cannot pass unless
  // Validate writes it.
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  // Every orientation with its rooms, in code order.
  EXPECT_EQ(Validate(RatioRule(std::string(kLimits) + "OTHERFLAG = 0; NUMBER = -1;"), 0, &status),
            (std::vector<Row>{head,
                              {"房间窗墙比\\南向", "", "南向窗墙比≤0.45", "满足", 1},
                              {"房间窗墙比\\南向\\101@1", "0.15", "0.45", "满足", 1},
                              {"房间窗墙比\\南向\\102", "0.30", "0.45", "满足", 1},
                              {"房间窗墙比\\南向\\202", "0.19", "0.45", "满足", 1},
                              {"房间窗墙比\\北向", "", "北向窗墙比≤0.30", "满足", 1},
                              {"房间窗墙比\\北向\\104", "0.20", "0.30", "满足", 1},
                              {"房间窗墙比\\东向", "", "东向窗墙比≤0.35", "满足", 1},
                              {"房间窗墙比\\东向\\103", "0.20", "0.35", "满足", 1},
                              west, west201}));
  EXPECT_EQ(status, Vesk::kCheckFailed);

  // The limit given by a "限值-" attribute; a lower limit: 101@1 (0.15) and 202 (0.19) fail below 0.20.
  const std::string lower = "DECLARE \"房间窗墙比-南向\" AS rs PREC 2; DECLARE \"限值-房间窗墙比-南向\" ls; ls = 0.45;"
                            " DECLARE \"最小限值-房间窗墙比-南向\" lo; lo = 0.20; OTHERFLAG = 0; NUMBER = -1;";
  const std::vector<Row> lowerRows = Validate(RatioRule(lower));
  // Only the head and the southern block are compared, as the rule declares no other orientation.
  // The min keeps the end iterator inside the vector if fewer rows come back.
  EXPECT_EQ(std::vector<Row>(lowerRows.begin(), lowerRows.begin() + std::min<size_t>(5, lowerRows.size())),
            (std::vector<Row>{head,
                              {"房间窗墙比\\南向", "", "0.20≤南向窗墙比≤0.45", "不满足", -1},
                              {"房间窗墙比\\南向\\101@1", "0.15", "(0.20,0.45)", "不满足", -1},
                              {"房间窗墙比\\南向\\102", "0.30", "(0.20,0.45)", "满足", 1},
                              {"房间窗墙比\\南向\\202", "0.19", "(0.20,0.45)", "不满足", -1}}));

  // Limits that differ between rooms (101@1 has east windows, so 0.40): the orientation says the
  // rooms' limits apply, each row shows its own. The missing west, north and east limits are 0.
  const std::string differ = "DECLARE \"开间外窗面积-东向\" AS e PREC 2;"
                             " DECLARE \"房间窗墙比-南向\" AS rs PREC 2; ATTRIB rs { LIMIT = \"0.45 - 0.05 * e\"; }"
                             " OTHERFLAG = 0; NUMBER = -1;";
  const std::vector<Row> rows = Validate(RatioRule(differ));
  ASSERT_GE(rows.size(), 5u);
  EXPECT_EQ(rows[1], (Row{"房间窗墙比\\南向", "", "南向窗墙比应满足标准要求", "满足", 1}));
  // The limit formula is worked out per room: 0.45 - 0.05 * 1 = 0.40 with an eastern window area
  // of 1, whereas 102 keeps the full 0.45.
  EXPECT_EQ(rows[2], (Row{"房间窗墙比\\南向\\101@1", "0.15", "0.40", "满足", 1}));
  EXPECT_EQ(rows[3], (Row{"房间窗墙比\\南向\\102", "0.30", "0.45", "满足", 1}));
  EXPECT_EQ(rows.back(), (Row{"房间窗墙比\\西向\\201", "0.50", "0.00", "不满足", -1}));
}

TEST(CSpaceWinRatioItm, ListingsForTheReport) {
  RoomWinBuilding b;
  CReportRule rule;
  CSpaceWinRatioItm& item = LoadRatio(rule, RatioRule(kLimits));
  ASSERT_TRUE(item.EvaluateAttrib(b.Building()));
  const struct {
    // The count is the number of rooms listed over all orientations, without heading lines: 3 + 1
    // + 1 + 1 = 6. Number 0 picks failing rooms only, a negative number all rooms, and a positive
    // one that many of the largest ratios per orientation, with a nonzero maxNumber as a cap. So 3
    // capped at 2 keeps 102 (0.30) and 202 (0.19) and drops 101@1 (0.15).
    int number, maxNumber, count;
    std::vector<std::pair<std::string, std::vector<std::string>>> lists;
  } cases[] = {
      {0, 0, 1, {{"西向", {"201"}}}},
      {-1, 0, 6, {{"南向", {"101@1", "102", "202"}}, {"北向", {"104"}}, {"东向", {"103"}}, {"西向", {"201"}}}},
      {-2, 0, 6, {{"南向", {"101@1", "102", "202"}}, {"北向", {"104"}}, {"东向", {"103"}}, {"西向", {"201"}}}},
      {3, 0, 6, {{"南向", {"101@1", "102", "202"}}, {"北向", {"104"}}, {"东向", {"103"}}, {"西向", {"201"}}}},
      {1, 0, 4, {{"南向", {"102"}}, {"北向", {"104"}}, {"东向", {"103"}}, {"西向", {"201"}}}},
      {3, 2, 5, {{"南向", {"102", "202"}}, {"北向", {"104"}}, {"东向", {"103"}}, {"西向", {"201"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + "/" + std::to_string(c.maxNumber));
    XList<COriSpaceWinRatioDat> out(1);
    EXPECT_EQ(item.GetExpSpaceDat(out, c.number, c.maxNumber), c.count);
    std::vector<std::pair<std::string, std::vector<std::string>>> got;
    for (int i = 0; i < out.Length(); ++i) {
      // Flag 0 keeps the listing from deleting its rooms when it goes out of scope; the item still
      // holds them and the next case reads them again.
      EXPECT_EQ(out[i].m_spaces.GetDelFlag(), 0);
      std::vector<std::string> codes;
      for (int k = 0; k < out[i].m_spaces.Length(); ++k)
        codes.push_back(out[i].m_spaces[k].m_sSpcCode);
      got.emplace_back(out[i].m_sName, codes);
    }
    EXPECT_EQ(got, c.lists);
  }
  // The copies borrow the item's records.
  XList<COriSpaceWinRatioDat> out(1);
  item.GetExpSpaceDat(out, -1, 0);
  EXPECT_EQ(&out[0].m_spaces[0], &item.GetOriRecords()[0].m_spaces[0]);
}

TEST(CSpaceWinRatioItm, RowsByOtherFlagCheckListAndRequirement) {
  const Row head = {"房间窗墙比", "", "房间窗墙比限值", "不满足", -1};
  const Row south = {"房间窗墙比\\南向", "", "南向窗墙比≤0.45", "满足", 1};
  const Row north = {"房间窗墙比\\北向", "", "北向窗墙比≤0.30", "满足", 1};
  const Row east = {"房间窗墙比\\东向", "", "东向窗墙比≤0.35", "满足", 1};
  const Row west = {"房间窗墙比\\西向", "", "西向窗墙比≤0.35", "不满足", -1};
  const Row west201 = {"房间窗墙比\\西向\\201", "0.50", "0.35", "不满足", -1};
  // OTHERFLAG 4 outside the check list: orientation rows only.
  EXPECT_EQ(Validate(RatioRule(std::string(kLimits) + "OTHERFLAG = 4;")),
            (std::vector<Row>{head, south, north, east, west}));
  // In the check list: every room.
  EXPECT_EQ(Validate(RatioRule(std::string(kLimits) + "OTHERFLAG = 4;"), 1).size(), 11u);
  // OTHERFLAG 0, NUMBER 0: the failing orientation with its failing room.
  EXPECT_EQ(Validate(RatioRule(std::string(kLimits) + "OTHERFLAG = 0; NUMBER = 0;")),
            (std::vector<Row>{head, west, west201}));
  // Nothing fails and NUMBER 0: no rows below the head, which says satisfied.
  const std::string easy = "DECLARE \"房间窗墙比-南向\" AS rs PREC 2; ATTRIB rs { LIMIT = 0.45; }\n"
                           "DECLARE \"房间窗墙比-北向\" AS rn PREC 2; ATTRIB rn { LIMIT = 0.45; }\n"
                           "DECLARE \"房间窗墙比-东向\" AS re PREC 2; ATTRIB re { LIMIT = 0.45; }\n"
                           "DECLARE \"房间窗墙比-西向\" AS rw PREC 2; ATTRIB rw { LIMIT = 0.55; } OTHERFLAG = 0;";
  // The western limit of 0.55 lets room 201 pass with 0.50, and the other rooms stay below 0.45.
  EXPECT_EQ(Validate(RatioRule(easy)), (std::vector<Row>{{"房间窗墙比", "", "房间窗墙比限值", "满足", 1}}));
  // REQ 1: "适宜" on the head and orientation rows, the room rows keep "满足".
  const std::vector<Row> advisory = Validate(RatioRule(easy + " NUMBER = -1;", 1));
  // One head row, four orientation rows and six room rows; the indexed checks below depend on this
  // count.
  ASSERT_EQ(advisory.size(), 11u);
  EXPECT_EQ(advisory[0].result, "适宜");
  EXPECT_EQ(advisory[1].result, "适宜");
  EXPECT_EQ(advisory[2].result, "满足");
  // REQ 0: no row.
  Vesk::CheckStatus status = Vesk::kCheckFailed;
  EXPECT_TRUE(Validate(RatioRule(kLimits, 0), 0, &status).empty());
  EXPECT_EQ(status, Vesk::kCheckNotNeeded);
}

TEST(CSpaceWinRatioItm, NoRoomPassesAndBadSettings) {
  // A building without rooms: empty records, a head row of status 0.
  CReportRule rule;
  CSpaceWinRatioItm& item = LoadRatio(rule, RatioRule(std::string(kLimits) + "OTHERFLAG = 0;"));
  SEBuilding empty;
  EXPECT_TRUE(item.EvaluateAttrib(empty));
  // Accepts both no orientation records at all and records without rooms.
  for (int i = 0; i < item.GetOriRecords().Length(); ++i)
    EXPECT_EQ(item.GetOriRecords()[i].m_spaces.Length(), 0);
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, &empty), Vesk::kCheckNotNeeded);
  EXPECT_EQ(Rows(rows), (std::vector<Row>{{"房间窗墙比", "", "房间窗墙比限值", SVeskUtil::GetCheckStatus(Vesk::kCheckNotNeeded), 0}}));

  // Each entry has a value of the wrong kind: text for a number, a fraction for a whole number, or
  // a number for text. The setting must be refused and its getter keep the default.
  for (const char* bad : {"LIST = \"a\";", "NUMBER = 1.5;", "MaxNUMBER = \"2\";", "FILTER_OUT = 3;"}) {
    SCOPED_TRACE(bad);
    CReportRule other;
    CSpaceWinRatioItm& it = LoadRatio(other, RatioRule(bad));
    EXPECT_FALSE(it.InitAttribsFromStatement());
    EXPECT_EQ(it.GetList(), 1);
    EXPECT_EQ(it.GetNumber(), 0);
    EXPECT_EQ(it.GetMaxNumber(), 0);
    EXPECT_EQ(it.GetFilterOutText(), "");
  }
  CReportRule good;
  // The getters are read without a call to InitAttribsFromStatement, so loading the rule has to
  // apply the settings already.
  CSpaceWinRatioItm& it = LoadRatio(good, RatioRule("LIST = 0; NUMBER = 3; MaxNUMBER = 2; FILTER_OUT = \"卫生间，厨房\";"));
  EXPECT_EQ(it.GetList(), 0);
  EXPECT_EQ(it.GetNumber(), 3);
  EXPECT_EQ(it.GetMaxNumber(), 2);
  // Must run before FilterOut, as it builds the list of words from the text.
  it.InitFilterOutLst();
  // A usage is filtered when it contains a listed word: "大厨房" contains "厨房", while "卧室" contains
  // neither entry.
  EXPECT_TRUE(it.FilterOut("大厨房"));
  EXPECT_FALSE(it.FilterOut("卧室"));
}

TEST(CSpaceWinRatioItm, PrecisionAndLimitGetters) {
  CReportRule rule;
  // The two ways of giving a limit are mixed: east has a LIMIT in its ATTRIB block, the average a
  // separate "限值-" attribute. Both are read through the same kind of getter.
  CSpaceWinRatioItm& item = LoadRatio(
      rule, RatioRule("DECLARE \"房间窗墙比-东向\" AS re PREC 3; ATTRIB re { LIMIT = 0.35; }"
                      " DECLARE \"房间窗墙比-平均\" AS ra PREC 1; DECLARE \"限值-房间窗墙比-平均\" la; la = 0.4;"));
  // Precisions and limits come from the rule alone, so a building without rooms is enough to fill
  // them in.
  SEBuilding empty;
  item.EvaluateAttrib(empty);
  EXPECT_EQ(item.GetSpcWinRatioPrec_East(), 3);
  EXPECT_EQ(item.GetSpcWinRatioLimit_East(), 0.35);
  EXPECT_EQ(item.GetSpcWinRatioPrec_Avg(), 1);
  EXPECT_EQ(item.GetSpcWinRatioLimit_Avg(), 0.4);
  EXPECT_EQ(item.GetSpcWinRatioPrec_South(), 2);
  // An undeclared limit reads as 0, just like a limit declared as 0, and an undeclared precision
  // reads as 2.
  EXPECT_EQ(item.GetSpcWinRatioLimit_North(), 0.0);
  EXPECT_EQ(item.GetSpcWinRatioPrec_West(), 2);
  EXPECT_EQ(&item.GetValidationItm(), &item);
}

} // namespace

// SpcWinRatioDatTest.cpp - the room window-to-wall ratio records: listing lines, the dwelling
// figures written into a rule item, the combined dwelling status, the orientation arrays' sorts and
// worst rooms, and the report's room ratio records of the air-conditioning dwellings.
#include "ItemTestUtil.h"

#include "rules/items/CRBayWinRatioDat.h"
#include "rules/items/CRWinRatioDat.h"
#include "rules/items/CSpcWinRatioDat.h"

#include "draftkernel/XPushPrec.h"

#include <memory>

namespace {

// A room record with one orientation record.
CSpcWinRatioDat_Space* Room(const char* code, Vesk::OrientType o, double win, double envelope, bool ok = true) {
  auto* s = new CSpcWinRatioDat_Space;
  s->m_sCode = code;
  auto* r = new CSpcWinRatioDat_Orient;
  r->m_orient = o;
  r->m_dWinArea = win;
  r->m_dEnvelopArea = envelope;
  r->m_bOK = ok;
  s->m_orients.Append(r);
  return s;
}

TEST(CSpcWinRatioDat, BlankRecordsAnswerNoOrientation) {
  // Precision and orientation are set by the judging item; a blank record must not pass for an east
  // record nor print its ratio with an arbitrary number of decimals.
  const CSpcWinRatioDat_Orient r;
  EXPECT_EQ(r.m_nPrec, 2);
  EXPECT_EQ(r.m_orient, Vesk::kOrientUndetermined);
  EXPECT_TRUE(r.m_bOK);
  EXPECT_DOUBLE_EQ(r.GetWinRatio(), 0.0);
  const CSpcWinRatioDat_Aprt dwelling;
  EXPECT_EQ(dwelling.m_status, Vesk::kCheckUnknown) << "an unjudged dwelling never counts as satisfied";
  CSpcWinRatioDat_Space space;
  space.m_orients.Append(new CSpcWinRatioDat_Orient);
  space.m_orients[0].m_bOK = false;
  PArrSpcWinRatioDat_Space arr;
  arr.append(&space);
  EXPECT_FALSE(arr.HasFailItem(Vesk::kEast));
}

TEST(CSpcWinRatioDat, RatioListingAndLimitMargins) {
  const struct {
    double win, envelope;
    bool ok;
    int mode;
    double ratio;
    bool listed;
  } cases[] = {
      {3.0, 10.0, true, 1, 0.3, true},        // mode 1 lists complying records
      {3.0, 10.0, true, 0, 0.3, false},       // other modes only failing ones
      {3.0, 10.0, false, 0, 0.3, true},
      {3.0, 0.9e-5, false, 1, 0.0, false},    // no usable envelope: no ratio, no line even failing
      {0.9e-6, 1.0, false, 1, 0.9e-6, false}, // a ratio below 1e-6 gets no line
  };
  for (const auto& c : cases) {
    CSpcWinRatioDat_Orient r;
    r.m_dWinArea = c.win;
    r.m_dEnvelopArea = c.envelope;
    r.m_bOK = c.ok;
    EXPECT_NEAR(r.GetWinRatio(), c.ratio, 1e-12);
    EXPECT_EQ(r.IfList(c.mode), c.listed) << c.win << "/" << c.envelope << " mode " << c.mode;
  }
  // The margin of IsGreatLimit is 1e-5: 0.300009 is not above 0.3, 0.30002 is; another orientation
  // counts as ratio 0.
  std::unique_ptr<CSpcWinRatioDat_Space> near(Room("A", Vesk::kSouth, 3.00009, 10.0));
  std::unique_ptr<CSpcWinRatioDat_Space> above(Room("B", Vesk::kSouth, 3.0002, 10.0));
  EXPECT_EQ(near->IsGreatLimit(0.3, Vesk::kSouth), 0);
  EXPECT_EQ(above->IsGreatLimit(0.3, Vesk::kSouth), 1);
  EXPECT_EQ(above->IsGreatLimit(0.3, Vesk::kEast), 0);
  EXPECT_EQ(above->IsGreatLimit(-0.1, Vesk::kEast), 1) << "ratio 0 of another orientation above a negative limit";
  EXPECT_EQ(above->First()->OrtStr(), "南");
}

// The ratio's text beside its limit: a failing ratio above the limit by less than the limit's last
// decimal reads with the decimals that tell it from the limit (0.3004 against 0.30, never "0.30"); a
// passing one, and a failing one that differs at the declared decimals, read at those.
TEST(CSpcWinRatioDat, RatioTextTellsAFailingRatioFromItsLimit) {
  const struct {
    double win, envelope, limit;
    bool ok;
    const char* text;
  } cases[] = {
      {3.004, 10.0, 0.30, false, "0.3004"},
      {3.04, 10.0, 0.30, false, "0.304"},
      {3.5, 10.0, 0.30, false, "0.35"},
      {3.0, 10.0, 0.30, true, "0.30"},
      {2.996, 10.0, 0.30, true, "0.30"},
  };
  for (const auto& c : cases) {
    CSpcWinRatioDat_Orient r;
    r.m_dWinArea = c.win;
    r.m_dEnvelopArea = c.envelope;
    r.m_dLimit = c.limit;
    r.m_nPrec = 2;
    r.m_bOK = c.ok;
    EXPECT_EQ(r.RatioText(), c.text) << c.win << "/" << c.envelope;
    // A bay's record prints its ratio the same way (the report's bay table, the form's worst bay).
    CRBayWinRatioDat bay;
    bay.m_dRatio = c.win / c.envelope;
    bay.m_dLimit = c.limit;
    bay.m_bHasLimit = true;
    bay.m_bOk = c.ok;
    EXPECT_EQ(bay.RatioText(), c.text) << "bay " << c.win << "/" << c.envelope;
  }
  // A bay without a limit is printed at its precision.
  CRBayWinRatioDat bay;
  bay.m_dRatio = 0.3004;
  bay.m_bOk = false;
  EXPECT_EQ(bay.RatioText(), "0.30");
}

TEST(CSpcWinRatioDat, ListLinesGetAHeadingLineOnlyWhenThereAreLines) {
  CSpcWinRatioDat_Storey storey;
  storey.m_spaces.Append(Room("A", Vesk::kSouth, 3, 10, true));
  storey.m_spaces.Append(Room("B", Vesk::kEast, 0, 10, false)); // no window: no line
  EXPECT_EQ(storey.GetListLine2(0), 0);
  EXPECT_EQ(storey.GetListLine(0), 0);
  storey.m_spaces.Append(Room("C", Vesk::kSouth, 5, 10, false));
  storey.m_spaces.Append(Room("D", Vesk::kNorth, 6, 10, false));
  storey.m_spaces.Append(Room("E", Vesk::kWest, 7, 10, false));
  EXPECT_EQ(storey.GetListLine2_NoChk(0), 3);
  EXPECT_EQ(storey.GetListLine2(0), 4);
  EXPECT_EQ(storey.GetListLine2(1), 5) << "mode 1 lists the complying room too";

  auto* dwelling = new CSpcWinRatioDat_Aprt;
  dwelling->m_spaces.Append(Room("F", Vesk::kSouth, 5, 10, false));
  EXPECT_EQ(dwelling->GetListLine(0), 2) << "a dwelling counts its heading line";
  CSpcWinRatioDat_Bld bld;
  bld.m_storeys.Append(dwelling);
  EXPECT_EQ(bld.Count(), 1);
  EXPECT_EQ(bld.GetListLine2(0), 2);
  EXPECT_EQ(bld.GetListLine2_NoChk(0), 1);
}

TEST(CSpcWinRatioDat, BuildingResultCombinesTheDwellingStatuses) {
  const struct {
    std::vector<Vesk::CheckStatus> statuses;
    Vesk::CheckStatus result;
  } cases[] = {
      {{}, Vesk::kCheckSatisfied},
      {{Vesk::kCheckSatisfied, Vesk::kCheckFailedTradeOff, Vesk::kCheckFailed}, Vesk::kCheckFailed},
      {{Vesk::kCheckSatisfied, Vesk::kCheckFailedTradeOff}, Vesk::kCheckFailedTradeOff},
      {{Vesk::kCheckFailed, Vesk::kCheckUnknown, Vesk::kCheckSatisfied}, Vesk::kCheckFailed},
      {{Vesk::kCheckFailedTradeOff, Vesk::kCheckUnknown}, Vesk::kCheckFailedTradeOff},
      {{Vesk::kCheckSatisfied, Vesk::kCheckUnknown}, Vesk::kCheckUnknown},
  };
  for (const auto& c : cases) {
    CSpcWinRatioDat_Bld bld;
    for (Vesk::CheckStatus s : c.statuses) {
      auto* d = new CSpcWinRatioDat_Aprt;
      d->m_status = s;
      bld.m_storeys.Append(d);
    }
    EXPECT_EQ(bld.GetResult(), c.result) << c.statuses.size();
  }
}

const char* kDwellingRule = "ITEM Dwelling \"户型\" {\n"
                            "  DECLARE \"窗墙比-房间-不满足数\" AS NF PREC 0; DECLARE \"户型-最大开间窗墙比-南向\" AS MS PREC 2;\n"
                            "  DECLARE \"户型-最大开间窗墙比-东向\" AS MXE PREC 2; DECLARE \"不满足开间主朝向\" AS FOR1 PREC 0;\n"
                            "  DECLARE \"不满足开间窗墙比\" AS FRA PREC 2;\n"
                            "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"每户一间超限\"; VALUE = NF <= 1; }\n"
                            "}\n";

TEST(CSpcWinRatioDat, DwellingFiguresWrittenIntoTheDwellingRule) {
  CReportRule rule;
  LoadItems(kDwellingRule);
  CReportItem& item = rule.m_items[0];
  SESpace space;
  CSpcWinRatioDat_Aprt dwelling;
  dwelling.m_spaces.Append(Room("A", Vesk::kSouth, 3, 10, true));
  dwelling.m_spaces.Append(Room("B", Vesk::kSouth, 4, 10, false));
  dwelling.m_spaces.Append(Room("C", Vesk::kEast, 2, 10, true));
  dwelling.m_spaces[1].m_pSpace = &space;
  ASSERT_TRUE(dwelling.SetTo(item));
  const auto value = [&](const char* key) { return item.FindAttribByKey(key)->m_dValue; };
  EXPECT_EQ(item.FindAttribByKey("窗墙比-房间-不满足数")->m_state, CRItemAttrib::kComputed);
  EXPECT_DOUBLE_EQ(value("窗墙比-房间-不满足数"), 1);
  EXPECT_NEAR(value("户型-最大开间窗墙比-南向"), 0.4, 1e-12);
  EXPECT_NEAR(value("户型-最大开间窗墙比-东向"), 0.2, 1e-12);
  EXPECT_DOUBLE_EQ(value("不满足开间主朝向"), Vesk::kSouth);
  EXPECT_NEAR(value("不满足开间窗墙比"), 0.4, 1e-12);
  EXPECT_EQ(dwelling.OneSpcNoOK(), &dwelling.m_spaces[1]);
  EXPECT_DOUBLE_EQ(dwelling.GetMaxWinRatio(Vesk::kWest), 0.0);

  // Two failing rooms: no single failing room is written.
  CReportRule rule2;
  LoadItems(kDwellingRule);
  CReportItem& item2 = rule2.m_items[0];
  dwelling.m_spaces[0].m_orients[0].m_bOK = false;
  ASSERT_TRUE(dwelling.SetTo(item2));
  EXPECT_DOUBLE_EQ(item2.FindAttribByKey("窗墙比-房间-不满足数")->m_dValue, 2);
  EXPECT_NE(item2.FindAttribByKey("不满足开间主朝向")->m_state, CRItemAttrib::kComputed);
}

TEST(CSpcWinRatioDat, NoFailingCountAttributeWritesNothing) {
  CReportRule rule;
  LoadItems("ITEM Dwelling \"户型\" {\n"
            "  DECLARE \"户型-最大开间窗墙比-南向\" AS MS PREC 2;\n"
            "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"\"; VALUE = 1; }\n"
            "}\n");
  CReportItem& item = rule.m_items[0];
  CSpcWinRatioDat_Aprt dwelling;
  dwelling.m_spaces.Append(Room("A", Vesk::kSouth, 3, 10, false));
  EXPECT_FALSE(dwelling.SetTo(item));
  EXPECT_NE(item.FindAttribByKey("户型-最大开间窗墙比-南向")->m_state, CRItemAttrib::kComputed);
}

TEST(PArrSpcWinRatioDat_Space, SortsKeepTiesAndOtherOrientationsInPlace) {
  // Ratios 0.4, 0.3, 0.3 + 1/2 of the distance tolerance (a tie), 0.2, and an east room between.
  const double tie = _distSnap / 2 * 10.0; // the areas are over an envelope of 10 m²
  std::unique_ptr<CSpcWinRatioDat_Space> a(Room("a", Vesk::kSouth, 4, 10)), b(Room("B", Vesk::kSouth, 3 + tie, 10)),
      c(Room("c", Vesk::kSouth, 3, 10)), e(Room("E", Vesk::kEast, 9, 10)), d(Room("D", Vesk::kSouth, 2, 10));
  PArrSpcWinRatioDat_Space arr;
  for (auto* s : {a.get(), b.get(), c.get(), e.get(), d.get()})
    arr.append(s);
  arr.SortByWinRatio(Vesk::kSouth);
  // Pairs with the east room never swap, so "D" stays behind it; the near-equal B and c keep their
  // order.
  EXPECT_EQ(arr[0], b.get());
  EXPECT_EQ(arr[1], c.get());
  EXPECT_EQ(arr[2], a.get());
  EXPECT_EQ(arr[3], e.get());
  EXPECT_EQ(arr[4], d.get());
  EXPECT_EQ(arr.GetWorstItem(Vesk::kSouth), a.get());
  EXPECT_EQ(arr.GetWorstItem(Vesk::kEast), e.get());
  EXPECT_EQ(arr.GetWorstItem(Vesk::kWest), nullptr);

  arr.SortByWinLbl();
  std::string order;
  for (const CSpcWinRatioDat_Space* s : arr)
    order += s->m_sCode;
  EXPECT_EQ(order, "aBcDE") << "codes compare with ASCII case folded";
}

TEST(PArrSpcWinRatioDat_Space, WorstRoomIsTheEarlierOfEqualsAndNeverARatioOfZero) {
  std::unique_ptr<CSpcWinRatioDat_Space> zero(Room("Z", Vesk::kSouth, 0, 10)), first(Room("F", Vesk::kSouth, 3, 10)),
      second(Room("S", Vesk::kSouth, 3, 10));
  PArrSpcWinRatioDat_Space arr;
  arr.append(zero.get());
  EXPECT_EQ(arr.GetWorstItem(Vesk::kSouth), nullptr);
  EXPECT_FALSE(arr.HasValidItm(Vesk::kSouth));
  arr.append(first.get());
  arr.append(second.get());
  EXPECT_EQ(arr.GetWorstItem(Vesk::kSouth), first.get());
  EXPECT_TRUE(arr.HasValidItm(Vesk::kSouth));
  EXPECT_FALSE(arr.HasFailItem(Vesk::kSouth));
  second->m_orients[0].m_bOK = false;
  EXPECT_TRUE(arr.HasFailItem(Vesk::kSouth));
  EXPECT_FALSE(arr.HasFailItem(Vesk::kNorth));
}

TEST(PArrSpcWinRatioDat_Space, DealtByOrientationSkippingRoomsWithoutRatio) {
  CSpcWinRatioDat_Bld bld;
  auto* storey = new CSpcWinRatioDat_Storey;
  storey->m_spaces.Append(Room("S1", Vesk::kSouth, 3, 10));
  storey->m_spaces.Append(Room("N1", Vesk::kNorth, 2, 10));
  storey->m_spaces.Append(Room("S0", Vesk::kSouth, 0, 10)); // no window
  storey->m_spaces.Append(new CSpcWinRatioDat_Space);        // no orientation record
  storey->m_spaces.Append(Room("S2", Vesk::kSouth, 5, 10));
  bld.m_storeys.Append(storey);
  PArrSpcWinRatioDat_Space arrays[4];
  arrays[Vesk::kWest].append(&storey->m_spaces[0]); // emptied first
  SortSpaceWinRatioByOrient(bld, arrays);
  EXPECT_EQ(arrays[Vesk::kEast].length(), 0);
  ASSERT_EQ(arrays[Vesk::kSouth].length(), 2);
  EXPECT_EQ(arrays[Vesk::kSouth][0]->m_sCode, "S1");
  EXPECT_EQ(arrays[Vesk::kSouth][1]->m_sCode, "S2");
  EXPECT_EQ(arrays[Vesk::kWest].length(), 0);
  EXPECT_EQ(arrays[Vesk::kNorth].length(), 1);
  SortSpaceWinRatioByOrient(bld, nullptr); // nothing to fill
}

TEST(CRWinRatioDat_Space, RatiosWithinATenThousandthKeepTheSystemsOrder) {
  XList<CRWinRatioDat_Space> rooms(1);
  const struct {
    const char* code;
    double ratio;
  } input[] = {{"R1", 0.30}, {"R2", 0.35}, {"R3", 0.35005}, {"R4", 0.20}};
  for (const auto& in : input) {
    auto* r = new CRWinRatioDat_Space;
    r->m_sCode = in.code;
    r->m_dRatio = in.ratio;
    rooms.Append(r);
  }
  rooms.QuickSort(&CRWinRatioDat_Space::CmpByWinRatio);
  std::string order;
  for (int i = 0; i < rooms.Length(); ++i)
    order += rooms[i].m_sCode;
  EXPECT_EQ(order, "R2R3R1R4");

  CRWinRatioDat_Bud bud;
  auto* dwelling = new CRWinRatioDat_Depart;
  dwelling->m_spaces.Append(new CRWinRatioDat_Space);
  dwelling->m_spaces.Append(new CRWinRatioDat_Space);
  bud.m_departs.Append(dwelling);
  bud.m_departs.Append(new CRWinRatioDat_Depart);
  EXPECT_EQ(bud.RoomNum(), 2);

  const std::pair<const char*, bool> usages[] = {{"主卧室", true}, {"起居室", true}, {"书房", true}, {"厨房", false}, {"", false}};
  for (const auto& [usage, living] : usages) {
    CRWinRatioDat_Space r;
    r.m_sUsage = usage;
    EXPECT_EQ(r.IsLivingRoom(), living) << usage;
  }
  const CRWinRatioDat blank;
  EXPECT_EQ(blank.m_sLimit, "－");
  EXPECT_EQ(blank.m_sResult, "－");
  EXPECT_EQ(blank.m_nPrec, 2);
}

} // namespace

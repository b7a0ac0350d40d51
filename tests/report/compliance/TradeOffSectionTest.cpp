// TradeOffSectionTest.cpp - the trade-off section of the compliance report written into a document
// and read back cell by cell: the result table with its comparison texts, rates and conclusion, the
// Henan table with totals, the bookmark form and the building-function table. The item's figures
// are put in with SetFigures (no engine runs here); every expected text is worked in the test.
#include "TradeOffFixture.h"

TEST_F(TradeOffSectionTest, result_table_comparison_texts_by_mandatory_flag_correction_and_basis) {
  const std::string design = GetDesignBuildTypeName2();
  struct Case {
    int method;
    const char* body; // beyond PREC and the validation
    double ed1, er1;
    std::vector<std::string> expected;
  };
  const std::string noHeat = "DECLARE \"强制-采暖耗热量指标\" FH PREC 0; FH = 0;";
  const std::string corrected =
      "ITEM RefBuilding \"参照建筑\" { DECLARE \"能耗修正系数\" F PREC 2; F = 0.8; }";
  const std::string energy = "采暖空调耗电量(kWh/㎡)";
  const Case cases[] = {
      // advisory limit: "宜≤"; basis 0 titles the column "限值"
      {0, noHeat.c_str(), 40.04, 55.5, {"|" + design + "|限值", energy + "|40.0|宜≤55.5"}},
      // a corrected reference value
      {1, corrected.c_str(), 40, 55.5, {"|" + design + "|参照建筑", energy + "|40.0|55.5(修正后)"}},
      // no design figure; no limit against limits stays empty
      {0, "", 0, 0, {"|" + design + "|限值", energy + "|未计算|"}},
      // no reference figure against the base building
      {2, "", 30, 0, {"|" + design + "|基础建筑", energy + "|30.0|未计算"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    LoadStd(c.method);
    CRTradeOffItem& item = Item(std::string("Prec = 1;\n") + c.body + "\n" + kValidate);
    item.SetFigures(c.ed1, c.er1, 0, 0);
    CConclusionRowList rows;
    const int before = TableCount();
    m_section->WriteSavingRateTable(item, rows);
    ASSERT_EQ(TableCount(), before + 1);
    const std::vector<std::string> t = Table();
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0], c.expected[0]);
    EXPECT_EQ(t[1], c.expected[1]);
    EXPECT_EQ(t[2], "标准依据|第4.3.1条");
    EXPECT_EQ(t[3], "标准要求|设计建筑能耗不大于参照建筑");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_sName, "权衡判断");
    EXPECT_EQ(rows[0]->m_iReq, 2) << "counts in the verdict";
    EXPECT_EQ(t[4], "结论|" + rows[0]->m_sResult);
    if (c.ed1 == 0) {
      EXPECT_EQ(rows[0]->m_sResult, "未计算");
    }
  }
}

TEST_F(TradeOffSectionTest, two_figure_kinds_rates_and_withheld_results) {
  // Kind 16: heating and cooling rows titled by kinds 14 and 15.
  m_ws.SetEnType(16);
  CRTradeOffItem& item = Item(std::string("Prec = 2; ShowEnSavingRate = 1;\n") +
                              "DECLARE \"强制-空调耗冷量指标\" FC PREC 0; FC = 0;\n" + kValidate);
  item.SetFigures(40, 50, 10, 20);
  CConclusionRowList rows;
  m_section->WriteSavingRateTable(item, rows);
  std::vector<std::string> t = Table();
  ASSERT_EQ(t.size(), 7u);
  EXPECT_EQ(t[1], "采暖耗热量指标(W/㎡)|40.00|50.00");
  EXPECT_EQ(t[2], "空调耗冷量指标(W/㎡)|10.00|宜≤20.00");
  // saving against the base building: its energy is the reference's over (1 - the standard's rate)
  double s = 1.0 - CVesStdSetting::g_stdSet.GetEnergySavingRate();
  if (s < 0.001)
    s = 0.5;
  EXPECT_EQ(t[3], "节能率|" + StrFormat("%.2f%%", (1.0 - 40.0 / (50.0 / s)) * 100.0));

  // Results withheld: three rows fewer, the table ends with the rate row.
  veskSet.SetNotGiveResult(1);
  rows.clear();
  m_section->WriteSavingRateTable(item, rows);
  t = Table();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[3].rfind("节能率|", 0), 0u) << t[3];
  EXPECT_EQ(rows.size(), 1u) << "the conclusion row is still appended";

  // An item that does not validate gives no table and no row.
  veskSet.SetNotGiveResult(0);
  const int before = TableCount();
  item.SetOtherFlag(CReportItem::kNoValidate, 1);
  rows.clear();
  m_section->Write(item, rows, 1);
  EXPECT_EQ(TableCount(), before);
  EXPECT_TRUE(rows.empty());
}

// Henan: the totals are the unit figures times the engine's building area; without stored results
// there is no area and the totals read "未计算", never 0 kWh. A power row is cut to its plain name.
TEST_F(TradeOffSectionTest, henan_table_totals_from_the_engine_area_or_not_calculated) {
  m_ws.m_curEnvSetting.SetCityText("河南-郑州");
  CRTradeOffItem& item = Item(std::string("Prec = 1;\n") + kValidate);

  // No stored results: no area.
  item.SetFigures(40, 50, 0, 0);
  CConclusionRowList rows;
  m_section->Write(item, rows, 1);
  std::vector<std::string> t = Table();
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[0], "|总能耗(kWh)|单位面积能耗(kWh/㎡)|参照建筑");
  EXPECT_EQ(t[1], "采暖空调耗电量|未计算|40.0|50.0");
  ASSERT_EQ(rows.size(), 1u);

  // Stored results: area 1200 m², cooling power 21.5 kWh/m² against the reference's 30.
  m_engine.Store(m_qb.Building(), SEnergySimulator::kDesign,
                 {{SSimRes::Area, 1200.0}, {SSimRes::ElC, 40.0}, {SSimRes::ElC_C, 21.5}});
  m_engine.Store(m_qb.Building(), SEnergySimulator::kReference, {{SSimRes::Area, 1200.0}, {SSimRes::ElC, 50.0},
                                                                 {SSimRes::ElC_C, 30.0}});
  rows.clear();
  m_section->WriteHenanSavingRateTable(item, rows);
  t = Table();
  ASSERT_GE(t.size(), 6u);
  EXPECT_EQ(t[1], "采暖空调耗电量|" + StrFormat("%.1f", 40.0 * 1200.0) + "|40.0|50.0");
  bool found = false;
  for (const std::string& line : t)
    if (line.rfind("空调耗电量|", 0) == 0) {
      found = true;
      EXPECT_EQ(line, "空调耗电量|" + StrFormat("%.2f", 21.5 * 1200.0) + "|21.50|30.00");
    }
  EXPECT_TRUE(found) << "the power row cut before its unit";
}

TEST(TradeOffCompareRows, find_by_name_or_name_before_its_unit) {
  CCompareRowList rows;
  rows.push_back(std::make_unique<CCompareRow>("耗冷量指标", "1", "2"));
  rows.push_back(std::make_unique<CCompareRow>("耗冷量(kWh/㎡)", "3", "4"));
  rows.push_back(std::make_unique<CCompareRow>("耗热量", "5", "6"));
  const struct {
    const char* key;
    const char* design; // null: none
  } cases[] = {{"耗冷量", "3"}, {"耗热量", "5"}, {"耗冷量指标", "1"}, {"耗冷", nullptr}, {"空调耗电量", nullptr}};
  for (const auto& c : cases) {
    const CCompareRow* row = FindCompareRow(rows, c.key);
    EXPECT_EQ(row ? row->m_sDesign : std::string("none"), c.design ? c.design : "none") << c.key;
  }
}

// The bookmark form: each energy name fills its bookmark and the "参照建筑" twin; a public project
// gets basis, requirement and conclusion; the report's "综合评定" takes the conclusion.
TEST_F(TradeOffSectionTest, compare_bookmarks_take_the_rows_by_name) {
  m_ws.SetEnType(5); // 空调耗电量
  CRTradeOffItem& item = Item(std::string("Prec = 1;\n") + kValidate);
  item.SetFigures(21.5, 30, 0, 0);
  CReportWriter& w = m_report->m_writer;
  for (const char* name : {"空调耗电量", "参照建筑空调耗电量", "耗冷量", "综合权衡标准依据", "综合权衡结论", "对比评定法结论"}) {
    w.GoToEnd();
    w.TypeText("[");
    w.AddBookmark(name);
    w.GoToEnd();
    w.TypeText("]\n");
  }
  CConclusionRowList rows;
  m_section->WriteTradeOffCompareBookmarks(item, rows);
  auto mark = [&](const char* name) { return Doc().BookmarkRange(name).Text(); };
  EXPECT_EQ(mark("空调耗电量"), "21.5");
  EXPECT_EQ(mark("参照建筑空调耗电量"), "30.0");
  EXPECT_EQ(mark("耗冷量"), "") << "no row of that name";
  EXPECT_EQ(mark("综合权衡标准依据"), "第4.3.1条");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(mark("综合权衡结论"), rows[0]->m_sResult);
  EXPECT_EQ(mark("对比评定法结论"), "") << "only for residential projects";
  EXPECT_EQ(m_report->m_conclusions["综合评定"], rows[0]->m_sResult);
}

// Several building functions: the limit table before the result table, shares in percent, the
// limits of the item by function index, the building limit in the merged last column.
TEST_F(TradeOffSectionTest, building_functions_limit_table) {
  CVesStdSetting::g_stdSet.SetBldUseTypeNames("办公建筑, 宾馆建筑, 公建通用");
  CRoomTypeList* list = CWorkSetRoomTypes::Of(&m_ws);
  ASSERT_NE(list, nullptr);
  for (auto [name, bldg] : {std::pair{"办公室甲", "办公建筑"}, {"客房甲", "宾馆建筑"}}) {
    auto* rt = new CPrRoomType;
    rt->IsCustom = 1;
    rt->Name = name;
    rt->BldgType = bldg;
    ASSERT_TRUE(list->Append(rt));
  }
  SEStorey* s = m_qb.AddStorey(1);
  m_qb.AddSpace(s, "办公室甲", true, 300.0);
  m_qb.AddSpace(s, "客房甲", true, 100.0);
  CRTradeOffItem& item = Item(std::string("Prec = 1;\n") +
                              "DECLARE \"建筑功能分类面积-办公建筑\" A1 PREC 2; A1 = 300;\n"
                              "DECLARE \"限值-建筑功能分类能耗-0\" L0 PREC 1; L0 = 80.5;\n"
                              "DECLARE \"建筑能耗限值\" L PREC 2; L = 95.125;\n" +
                              kValidate);
  item.SetFigures(40, 50, 0, 0);
  CConclusionRowList rows;
  m_section->Write(item, rows, 1);
  ASSERT_GE(TableCount(), 2);
  const office::Table t = Doc().TableItem(TableCount() - 1);
  ASSERT_EQ(t.RowCount(), 3);
  EXPECT_EQ(t.CellText(2, 1), "办公建筑");
  EXPECT_EQ(t.CellText(2, 2), "300.00");
  EXPECT_EQ(t.CellText(2, 3), StrFormat("%.0f", 300.0 / 400.0 * 100.0));
  EXPECT_EQ(t.CellText(2, 4), "80.5");
  // Rounded half away from zero on the decimal reading (printf would write 95.12 for 95.125).
  EXPECT_EQ(t.CellText(2, 5), "95.13");
  EXPECT_EQ(t.CellText(3, 1), "宾馆建筑");
  EXPECT_EQ(t.CellText(3, 3), StrFormat("%.0f", 100.0 / 400.0 * 100.0));
  EXPECT_EQ(t.CellText(3, 4), "") << "no limit of that function";
  const std::string text = Doc().Text();
  const size_t heading = text.find("综合类建筑能耗限值");
  ASSERT_NE(heading, std::string::npos);
  EXPECT_NE(text.find("计算结果", heading), std::string::npos);
  EXPECT_EQ(rows.size(), 1u);

  // One function: the table has two rows.
  m_qb.Building().GetStoreys()[0].GetSpaces()[1].SetUsage("办公室甲");
  CTradeOffReport section(*m_report);
  section.WriteUseTypeLimitTable(item);
  EXPECT_EQ(Doc().TableItem(TableCount()).RowCount(), 2);
}

TEST_F(TradeOffSectionTest, switches_round_half_away_from_zero_and_default_by_standard) {
  const struct {
    const char* value; // null: no attribute
    int expected;
  } cases[] = {{"0.5", 1}, {"-0.5", -1}, {"0.49", 0}, {"2", 2}, {nullptr, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "none");
    const std::string body =
        c.value ? StrFormat("DECLARE \"输出房间类型表\" RT PREC 2; RT = %s;\n"
                            "DECLARE \"按报审表输出计算条件\" AF PREC 2; AF = %s;\n",
                            c.value, c.value)
                : std::string();
    CRTradeOffItem& item = Item(body + kValidate);
    EXPECT_EQ(IsRoomTypeTableOut(item), c.expected);
    EXPECT_EQ(IsCalcCondByAuditForm(item), c.expected);
  }
  CRTradeOffItem& plain = Item(kValidate);
  LoadStd(1, "[标准概况]\n建筑类型=公共建筑\n");
  ASSERT_TRUE(CVesStdSetting::g_stdSet.IsPublicBldg());
  EXPECT_EQ(IsRoomTypeTableDetailed(plain), 1);
  LoadStd(1, "[标准概况]\n建筑类型=居住建筑\n");
  ASSERT_FALSE(CVesStdSetting::g_stdSet.IsPublicBldg());
  EXPECT_EQ(IsRoomTypeTableDetailed(plain), 0);
  CRTradeOffItem& off = Item(std::string("DECLARE \"房间类型表输出详细结果\" D PREC 0; D = 1;\n") + kValidate);
  EXPECT_EQ(IsRoomTypeTableDetailed(off), 1);
}

// The room-type table: the standard value alone, or with the room's own design value in brackets
// where the standard shows both (energy kind 23 or label mode).
TEST_F(TradeOffSectionTest, room_type_table_detailed_form_and_design_values) {
  CRoomTypeList* list = CWorkSetRoomTypes::Of(&m_ws);
  ASSERT_NE(list, nullptr);
  auto* rt = new CPrRoomType;
  rt->IsCustom = 1;
  rt->Name = "办公室甲";
  rt->SummerT = 25;
  rt->WinterT = 20;
  rt->SetSummerTempDesign(26);
  ASSERT_TRUE(list->Append(rt));
  SEStorey* s = m_qb.AddStorey(1);
  m_qb.AddSpace(s, "办公室甲", true, 50.0)->SetBoundary(PlanBox(0, 0, 10, 5, false));
  m_qb.AddSpace(s, "无此类型", true, 20.0)->SetBoundary(PlanBox(10, 0, 14, 5, false));
  const std::string detailed = "DECLARE \"房间类型表输出详细结果\" D PREC 0; D = 1;\n";
  for (int kind : {23, 4}) {
    SCOPED_TRACE(kind);
    m_ws.SetEnType(kind);
    CRTradeOffItem& item = Item(detailed + kValidate);
    int counter = 1;
    ASSERT_TRUE(m_section->WriteRoomTypeTable(item, counter, 2));
    EXPECT_EQ(counter, 2);
    const std::vector<std::string> t = Table();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0], "房间类型名称|面积(㎡)|夏季设计温度(℃)|冬季设计温度(℃)|新风量\r(m3/h.人)|人员密度\r(㎡/人)|"
                    "照明功率密度\r(W/㎡)|设备发热量\r(W/㎡)");
    const std::string summer = kind == 23 ? "25.0(26.0)" : "25.0";
    EXPECT_EQ(t[1].substr(0, t[1].find("|20.0|")), "办公室甲|50.00|" + summer) << t[1];
    EXPECT_EQ(t[2], "无此类型|20.00||||||") << "not in the list: only name and area";
  }
  // The short form: two columns.
  CRTradeOffItem& item = Item(std::string("DECLARE \"房间类型表输出详细结果\" D PREC 0; D = 0;\n") + kValidate);
  int counter = 1;
  ASSERT_TRUE(m_section->WriteRoomTypeTable(item, counter, 2));
  EXPECT_EQ(Table(), (std::vector<std::string>{"房间类型名称|面积(㎡)", "办公室甲|50.00", "无此类型|20.00"}));
  // No rooms: no heading, no table.
  m_qb.Building().GetStoreys().Reset();
  const int before = TableCount();
  EXPECT_FALSE(m_section->WriteRoomTypeTable(item, counter, 2));
  EXPECT_EQ(TableCount(), before);
}

// A room type of the standard whose space file gives its winter temperature only: the fields it
// leaves empty read "－" (its own value), with the project's design value after it where shown.
TEST_F(TradeOffSectionTest, room_type_table_shows_a_dash_for_a_field_the_standard_leaves_empty) {
  std::string bytes;
  ASSERT_TRUE(Cp936FromUtf8("[能耗分析]\n是否空调=是\n冬季温度=18\n", bytes));
  ASSERT_TRUE(WriteFileAtomic(m_dir.File("t.sp"), bytes));
  CRoomTypeList* list = CWorkSetRoomTypes::Of(&m_ws);
  ASSERT_NE(list, nullptr);
  auto* rt = new CPrRoomType;
  ASSERT_TRUE(rt->LoadFromSp(m_dir.File("t.sp")));
  rt->Name = "起居室甲";
  rt->SetSummerTempDesign(26);
  ASSERT_TRUE(list->Append(rt));
  SEStorey* s = m_qb.AddStorey(1);
  m_qb.AddSpace(s, "起居室甲", true, 50.0)->SetBoundary(PlanBox(0, 0, 10, 5, false));
  for (int kind : {23, 4}) {
    SCOPED_TRACE(kind);
    m_ws.SetEnType(kind);
    CRTradeOffItem& item = Item(std::string("DECLARE \"房间类型表输出详细结果\" D PREC 0; D = 1;\n") + kValidate);
    int counter = 1;
    ASSERT_TRUE(m_section->WriteRoomTypeTable(item, counter, 2));
    const std::vector<std::string> t = Table();
    ASSERT_EQ(t.size(), 2u);
    const std::string summer = kind == 23 ? "－(26.0)" : "－";
    EXPECT_EQ(t[1].rfind("起居室甲|50.00|" + summer + "|18.0|", 0), 0u) << t[1];
    EXPECT_EQ(t[1].substr(t[1].size() - std::string("|－|－").size()), "|－|－") << t[1];
  }
}

// Write: the remark only outside label mode; the results heading only after a sub-heading.
TEST_F(TradeOffSectionTest, write_types_the_remark_and_the_results_heading_after_a_sub_heading) {
  CRTradeOffItem& item = Item(std::string("PreComment = \"按性能指标法判定\";\n") + kValidate);
  item.SetFigures(40, 50, 0, 0);
  CConclusionRowList rows;
  m_section->Write(item, rows, 2);
  std::string text = Doc().Text();
  EXPECT_NE(text.find("按性能指标法判定"), std::string::npos);
  EXPECT_EQ(text.find("计算结果"), std::string::npos) << "no sub-heading before it";
  EXPECT_EQ(rows.size(), 1u);

  // With the room-type table before the results: the heading follows.
  SEStorey* s = m_qb.AddStorey(1);
  m_qb.AddSpace(s, "办公室", true, 50.0)->SetBoundary(PlanBox(0, 0, 10, 5, false));
  CRTradeOffItem& withRooms = Item(std::string("DECLARE \"输出房间类型表\" RT PREC 0; RT = 1;\n") + kValidate);
  m_section->Write(withRooms, rows, 2);
  text = Doc().Text();
  const size_t rooms = text.find("房间类型表");
  ASSERT_NE(rooms, std::string::npos);
  EXPECT_NE(text.find("计算结果", rooms), std::string::npos);

  // Label mode: no remark.
  m_report->m_writer.Open(writertest::MakeReportTemplate(m_dir));
  veskSet.SetTARN(1);
  m_section->Write(item, rows, 2);
  EXPECT_EQ(Doc().Text().find("按性能指标法判定"), std::string::npos);
}

// The calculation conditions: with the review-form switch the heading and the bookmark the report
// fills at its end; without a table to paste the envelope comparison takes its heading back.
TEST_F(TradeOffSectionTest, conditions_block_by_review_form_and_envelope_compare_without_table) {
  m_report->m_bCalcConditionsAsked = false;
  CRTradeOffItem& byForm =
      Item(std::string("DECLARE \"按报审表输出计算条件\" AF PREC 1; AF = 0.5;\nCalComment = \"按标准计算\";\n") + kValidate);
  int counter = 1;
  EXPECT_TRUE(m_section->WriteCalcConditions(byForm, counter, 2));
  EXPECT_EQ(counter, 2);
  EXPECT_TRUE(m_report->m_bCalcConditionsAsked);
  EXPECT_TRUE(Doc().BookmarkExists("书签：计算条件"));
  std::string text = Doc().Text();
  const size_t heading = text.find("计算条件");
  ASSERT_NE(heading, std::string::npos);
  EXPECT_NE(text.find("备注：按标准计算", heading), std::string::npos);

  // No review form and no template name: nothing, the flag cleared, the heading removed again.
  CRTradeOffItem& plain = Item(kValidate);
  const std::string before = Doc().Text();
  EXPECT_FALSE(m_section->WriteEnvelopeCompare(plain, counter, 2));
  EXPECT_FALSE(m_report->m_bCalcConditionsAsked);
  text = Doc().Text();
  EXPECT_EQ(text.find("围护结构热工性能对比"), std::string::npos) << text;
  EXPECT_EQ(counter, 2);

  // Label mode, goal 2: no conditions at all.
  veskSet.SetTARN(1);
  m_ws.SetEnType(27);
  m_ws.m_dornOptions.CalcOpt.CalGoal = CDornCalcOpt::GoalType(2);
  EXPECT_FALSE(m_section->WriteCalcConditions(byForm, counter, 2));
}

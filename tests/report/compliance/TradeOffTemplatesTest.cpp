// TradeOffTemplatesTest.cpp - what the trade-off section takes from templates of the
// standard: keyword values, the fill in a side document and its paste, the energy composition, the
// result templates with the appendix and the whole-energy chapters of the Yunnan standard. Every
// template is authored here, under the SYS/STD folder of a test installation, with the bookmark
// names the section treats specially; expected texts are worked by hand.
#include "TradeOffFixture.h"

#include "platform/office/ChartFixture.h"

#include "model/CEnergyERes_Dwelling.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/items/CRRefBuildingItem.h"
#include "rules/items/CRShapeCoefItem.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CPowerEquipParaMgr.h"

#include "office/ExcelApp.h"
#include "office/Worksheet.h"
#include "office/OfficeError.h"
#include "office/OfficePrograms.h"
#include "office/WordApp.h"
#include "office/WordRange.h"
#include "office/WordSelection.h"
#include "office/Workbook.h"
#include "ui/MessageBoxService.h"

#include <optional>
#include <utility>

namespace {

using TradeOffTemplatesRows = std::vector<std::pair<std::string, std::string>>; // label, bookmark

// A building whose figures are the test's: a key it is not given is unknown (-1); the key "故障"
// raises the office error that a broken automation call raises.
class CannedBuilding : public SEBuilding {
public:
  using SEBuilding::CalAttrib;
  int CalAttrib(const std::string& key, double& value, int& flag) override {
    if (key == "故障")
      throw office::OfficeError("automation call failed");
    const auto it = figures.find(key);
    if (it == figures.end())
      return -1;
    value = it->second.first;
    flag = it->second.second;
    return 1;
  }
  std::map<std::string, std::pair<double, int>> figures; // key -> value, decimals
};

class TradeOffTemplatesTest : public TradeOffSectionTest {
protected:
  void SetUp() override {
    TradeOffSectionTest::SetUp();
    m_install = m_dir.File("install") + "/";
    std::filesystem::create_directories(m_install + "SYS/STD");
    m_root.emplace(m_install);
  }
  void TearDown() override {
    m_root.reset();
    TradeOffSectionTest::TearDown();
  }
  std::string StdFile(const std::string& name) const { return m_install + "SYS/STD/" + name; }
  // A template whose first table has one row per (label, bookmark): the label, then "[bookmark]"
  // under the bookmark. A line of text goes before the table when given.
  void MakeTableTemplate(const std::string& file, const TradeOffTemplatesRows& rows, const std::string& before = "") {
    office::WordApp app;
    auto doc = app.AddDocument();
    office::Selection& sel = doc->GetSelection();
    if (!before.empty())
      sel.TypeText(before + "\n");
    office::Table table = doc->AddTable(sel.GetRange(), static_cast<int>(rows.size()), 2);
    for (size_t i = 0; i < rows.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      table.CellRange(r, 1).SetText(rows[i].first);
      table.CellRange(r, 2).SetText("[" + rows[i].second + "]");
      const office::Range cell = table.CellRange(r, 2);
      doc->AddBookmark(rows[i].second, doc->MakeRange(cell.Start(), cell.End()));
    }
    doc->SaveAs(StdFile(file), 1);
  }
  // A template of lines "label：[bookmark]", each bookmark over its brackets.
  void MakeTextTemplate(const std::string& file, const TradeOffTemplatesRows& rows) {
    office::WordApp app;
    auto doc = app.AddDocument();
    office::Selection& sel = doc->GetSelection();
    for (const auto& [label, bookmark] : rows) {
      sel.TypeText(label + "：");
      const size_t at = sel.Start();
      sel.TypeText("[" + bookmark + "]");
      doc->AddBookmark(bookmark, doc->MakeRange(at, sel.Start()));
      sel.TypeText("\n");
    }
    doc->SaveAs(StdFile(file), 1);
  }
  int OpenDocuments() { return m_report->m_writer.App()->DocumentCount(); }

  std::string m_install;
  std::optional<ScopedAppRoot> m_root;
};

const std::string kRefItem = "ITEM RefBuilding \"参照建筑\" {\n"
                             "  DECLARE \"窗墙比-南向\" W PREC 2;\n"
                             "  DECLARE \"外墙K\" K PREC 2;\n"
                             "}\n";

} // namespace

// Keyword values by the order of their sources: the standard's name, the aliases, the reference
// item's attribute (a window-to-wall ratio no larger than the design's), the trade-off item's
// attribute, the design building; dashes and underscores alike.
TEST_F(TradeOffTemplatesTest, energy_keys_resolve_by_source_order) {
  CannedBuilding canned;
  canned.SetWorkSet(&m_ws);
  canned.figures = {{"窗墙比-南向", {0.30, 2}}, {"外墙K", {0.55, 2}}, {"体形系数", {0.2834, 3}}};
  // The project's building data stored, as the coefficient the building answers comes with them.
  CCurEnvSetting::BuildingStatData stored;
  stored.buildingArea = 1234.568;
  stored.volume = 5000.0;
  stored.extSurfArea = 0.2834 * stored.volume;
  stored.shapeCoe = 0.2834;
  m_ws.m_curEnvSetting.SetBuildingStatData(stored);
  CEnergyReport report(&canned, &m_rule, 0);
  CTradeOffReport section(report);
  CVesStdSetting::g_stdSet.SetStdName("测试标准");
  CRTradeOffItem& item = Item("DECLARE \"节能率目标\" R PREC 3; R = 0.5;\n"
                              "DECLARE \"计算面积\" A PREC 3;\n"
                              "DECLARE \"无值指标\" N PREC 2;\n" +
                              kRefItem + kValidate);
  CReportItem* ref = item.GetRefBudItem();
  ASSERT_NE(ref, nullptr);
  CRItemAttrib* ratio = ref->FindAttribByKey("窗墙比-南向");
  ratio->m_state = CRItemAttrib::kComputed;
  ratio->m_dLimit = 0.45;
  ref->FindAttribByKey("外墙K")->m_state = CRItemAttrib::kToAssign;
  CRItemAttrib* area = item.FindAttribByKey("计算面积");
  area->m_state = CRItemAttrib::kComputed;
  area->m_dValue = 1234.5678;

  const struct {
    const char* key;
    std::string expected;
  } cases[] = {
      {"标准名称", "测试标准"},
      {"设计建筑别名1", GetDesignBuildTypeName2()},
      {"参照建筑窗墙比-南向", "0.30"},
      {"参照建筑窗墙比_南向", "0.30"},
      {"参照建筑窗墙比－南向", "0.30"},
      {"参照建筑窗墙比—南向", "0.30"},
      // assigned by the rule file and the item prints nothing: no figure of its own
      {"参照建筑外墙K", "－－"},
      // the design building does not know it
      {"参照建筑无此指标", "－"},
      // the item's given value with 2 decimals, its computed one with its own
      {"节能率目标", "0.50"},
      {"计算面积", "1234.568"},
      {"体形系数", "0.283"},
      // to be assigned by the rule file, never assigned: no number, not 0.00
      {"无值指标", "－"},
      {"无此指标", "－"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(section.ResolveEnergyKey(item, c.key), c.expected) << c.key;
  // A design ratio above the limit gives the limit.
  canned.figures["窗墙比-南向"] = {0.60, 2};
  EXPECT_EQ(section.ResolveEnergyKey(item, "参照建筑窗墙比_南向"), "0.45");
  // No reference item: no reference keyword.
  CRTradeOffItem& plain = Item(kValidate);
  ASSERT_EQ(plain.GetRefBudItem(), nullptr);
  EXPECT_EQ(section.ResolveEnergyKey(plain, "参照建筑体形系数"), "－");
  EXPECT_EQ(section.ResolveEnergyKey(plain, "体形系数"), "0.283");
  // Building data never stored: the coefficient, the design's and the reference's, is no figure
  // whatever the building answers: "－" and why.
  m_ws.m_curEnvSetting.SetBuildingStatData(CCurEnvSetting::BuildingStatData());
  for (const char* key : {"体形系数", "参照建筑体形系数"})
    EXPECT_EQ(section.ResolveEnergyKey(item, key), std::string("－（") + kNoShapeCoefText + "）") << key;
  EXPECT_EQ(section.ResolveEnergyKey(item, "建筑体积"), std::string("－（") + kNoStoredVolumeText + "）");
}

// The calculation conditions: the item's template filled in a side document and its first table
// pasted under the heading; the report document is the writer's again and the side document closed.
TEST_F(TradeOffTemplatesTest, calculation_conditions_table_filled_and_pasted) {
  CVesStdSetting::g_stdSet.SetStdName("测试标准");
  MakeTableTemplate("条件.dotx",
                    {{"标准", "标准名称"}, {"目标", "节能率目标"}, {"建筑", "设计建筑别名"}, {"其它", "无此指标"}},
                    "模板说明文字");
  CRTradeOffItem& item =
      Item("CalCondition = \"条件.dot\";\nDECLARE \"节能率目标\" R PREC 3; R = 0.5;\n" + std::string(kValidate));
  const std::shared_ptr<office::Document> report = m_report->m_writer.GetDocument();
  const int documents = OpenDocuments();
  const int tables = TableCount();
  int counter = 1;
  EXPECT_TRUE(m_section->WriteCalcConditions(item, counter, 2));
  EXPECT_EQ(m_report->m_writer.GetDocument(), report);
  EXPECT_EQ(OpenDocuments(), documents) << "the side document is closed";
  ASSERT_EQ(TableCount(), tables + 1);
  EXPECT_EQ(Table(), (std::vector<std::string>{"标准|测试标准", "目标|0.50", "建筑|" + std::string(GetDesignBuildTypeName2()),
                                               "其它|－"}));
  const std::string text = Doc().Text();
  EXPECT_EQ(text.find("模板说明文字"), std::string::npos) << "only the first table is taken";
  EXPECT_NE(text.find("计算条件"), std::string::npos);
  EXPECT_EQ(counter, 2);

  // A public-building project of kind 22 adds the system parameters after the conditions.
  MakeTextTemplate("空调系统参数.dotx", {{"冷源", "标准名称"}});
  m_ws.SetEnType(22);
  EXPECT_TRUE(m_section->WriteCalcConditions(item, counter, 2));
  const std::string withSystems = Doc().Text();
  const size_t at = withSystems.find("系统参数：");
  ASSERT_NE(at, std::string::npos) << withSystems;
  EXPECT_NE(withSystems.find("冷源：测试标准", at), std::string::npos) << withSystems;
}

// Label mode, goal 1: a reference keyword that no alias answers reads the same-as text of the
// design building without "建筑"; aliases keep their text.
TEST_F(TradeOffTemplatesTest, label_goal_one_reads_reference_keys_as_the_design) {
  MakeTableTemplate("条件.dotx", {{"外墙", "参照建筑外墙K"}, {"参照", "参照建筑别名"}});
  CRTradeOffItem& item = Item("CalCondition = \"条件.dot\";\n" + std::string(kValidate));
  veskSet.SetTARN(1);
  m_ws.SetEnType(27);
  m_ws.m_dornOptions.CalcOpt.CalGoal = CDornCalcOpt::GoalType(1);
  ASSERT_EQ(std::string(GetDesignBuildTypeName2()), "设计建筑");
  const int tables = TableCount();
  int counter = 1;
  EXPECT_TRUE(m_section->WriteCalcConditions(item, counter, 2));
  ASSERT_EQ(TableCount(), tables + 1);
  EXPECT_EQ(Table(), (std::vector<std::string>{"外墙|同设计", "参照|" + std::string(GetRefBuildTypeName2())}));
}

// A template that is missing is named on the command line and leaves no trace: the envelope
// comparison takes its heading back.
TEST_F(TradeOffTemplatesTest, a_missing_template_is_named_and_its_heading_removed) {
  CRTradeOffItem& item = Item("CalCondition = \"无此表.dot\";\n" + std::string(kValidate));
  AdsOutCapture out;
  const std::string before = Doc().Text();
  int counter = 1;
  EXPECT_FALSE(m_section->WriteEnvelopeCompare(item, counter, 2));
  EXPECT_NE(out.Text().find("\n缺少模板文件：无此表.dot"), std::string::npos) << out.Text();
  EXPECT_EQ(Doc().Text().find("围护结构热工性能对比"), std::string::npos);
  EXPECT_EQ(counter, 1);
}

// An error half-way through a fill: the side document is closed and the report document is the
// writer's again before the error goes on.
TEST_F(TradeOffTemplatesTest, a_fill_broken_half_way_gives_the_report_document_back) {
  CannedBuilding canned;
  canned.SetWorkSet(&m_ws);
  CEnergyReport report(&canned, &m_rule, 0);
  ASSERT_TRUE(report.m_writer.Open(writertest::MakeReportTemplate(m_dir)));
  CTradeOffReport section(report);
  MakeTextTemplate("部分.dotx", {{"甲", "标准名称"}, {"乙", "故障"}});
  CRTradeOffItem& item = Item(kValidate);
  const std::shared_ptr<office::Document> doc = report.m_writer.GetDocument();
  const int documents = report.m_writer.App()->DocumentCount();
  EXPECT_THROW(section.FillAndPasteTemplate(item, "部分.dot"), office::OfficeError);
  EXPECT_EQ(report.m_writer.GetDocument(), doc);
  EXPECT_EQ(report.m_writer.App()->DocumentCount(), documents);
  report.m_writer.TypeText("之后的文字");
  EXPECT_NE(doc->Text().find("之后的文字"), std::string::npos);
}

// The energy composition of kind 22: the plain table loses the rows the standard does not
// calculate; with additional energies the additional table loses the rows zero for both buildings.
TEST_F(TradeOffTemplatesTest, energy_composition_rows_by_the_standard) {
  MakeTableTemplate("公建能耗组成表.dotx",
                    {{"照明", "照明能耗Design"}, {"杂项设备", "MiscEquipmt_Design"}, {"排风机", "VentFans_Design"}});
  MakeTableTemplate("公建附加能耗组成表.dotx", {{"照明", "照明能耗Design"},
                                                 {"动力", "动力能耗Design"},
                                                 {"热水", "生活热水能耗Design"},
                                                 {"设备", "设备能耗Design"}});
  CRTradeOffItem& item = Item(kValidate);
  const struct {
    const char* std;
    std::vector<std::string> labels;
  } cases[] = {
      {"", {"照明"}},
      // an additional energy below 1e-6 counts as none
      {"[对比建筑附加能耗]\n设备=0.0000001\n", {"照明"}},
      {"[DOE2]\nCalcMiscEquipEnergy=1\n", {"照明", "杂项设备"}},
      {"[DOE2]\nCalcVentFansEnergy=1\nCalcMiscEquipEnergy=1\n", {"照明", "杂项设备", "排风机"}},
      // additional energies: power for the design building, hot water for the reference
      {"[设计建筑附加能耗]\n动力=3.5\n[对比建筑附加能耗]\n生活热水=1.2\n", {"动力", "热水"}},
      {"[设计建筑附加能耗]\n照明=2\n设备=0.5\n", {"照明", "设备"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.std);
    LoadStd(1, c.std);
    const int tables = TableCount();
    EXPECT_TRUE(m_section->WriteEnergyComposition(item));
    ASSERT_EQ(TableCount(), tables + 1);
    std::vector<std::string> labels;
    for (const std::string& row : Table())
      labels.push_back(row.substr(0, row.find('|')));
    EXPECT_EQ(labels, c.labels);
  }
  EXPECT_NE(Doc().Text().find("能耗组成："), std::string::npos);
}

// Public-building kinds: the standard's result template filled from the report's energy data
// (keywords without a value keep their bookmark), then the appendix; no saving-rate table.
TEST_F(TradeOffTemplatesTest, public_kind_writes_the_result_template_and_the_appendix) {
  LoadStd(1, "[能效测评]\n能效计算结果模板=结果.dot\n");
  m_ws.m_curEnvSetting.SetPrjName("节能楼");
  MakeTextTemplate("结果.dotx", {{"工程", "工程名称"}, {"未知", "无此关键字"}});
  m_ws.SetEnType(27);
  CRTradeOffItem& item = Item(kValidate);
  item.SetFigures(40, 50, 0, 0);
  CConclusionRowList rows;
  const int tables = TableCount();
  m_section->Write(item, rows, 1);
  const std::string text = Doc().Text();
  EXPECT_NE(text.find("工程：节能楼"), std::string::npos) << text;
  EXPECT_NE(text.find("未知：[无此关键字]"), std::string::npos) << text;
  const size_t appendix = text.find("附录");
  ASSERT_NE(appendix, std::string::npos);
  EXPECT_LT(text.find("工程：节能楼"), appendix);
  EXPECT_EQ(TableCount(), tables) << "no result table";
  EXPECT_TRUE(rows.empty());

  // A standard without a result template writes no result document.
  LoadStd(1);
  m_report->m_writer.Open(writertest::MakeReportTemplate(m_dir));
  m_section->Write(item, rows, 1);
  EXPECT_EQ(Doc().Text().find("工程："), std::string::npos);
}

// Kind 33: the result template from the stored residential results; a figure below 0.0001 and a
// keyword the results do not know (and no alias answers) keep their bookmark.
TEST_F(TradeOffTemplatesTest, heating_kind_fills_the_result_template_from_the_residential_results) {
  struct Restore {
    CEnergyERes_Dwelling saved;
    Restore() { saved = g_EnergyRes_Dwelling; }
    ~Restore() { g_EnergyRes_Dwelling = saved; }
  } restore;
  LoadStd(1, "[能效测评]\n能效计算结果模板=结果.dot\n");
  MakeTextTemplate("结果.dotx",
                   {{"耗热", "耗热量指标"}, {"热泵", "单元式热泵"}, {"建筑", "设计建筑别名"}, {"未知", "无此关键字"}});
  m_ws.SetEnType(33);
  CRTradeOffItem& item = Item(kValidate);
  CConclusionRowList rows;

  // Without stored results no figure is written.
  m_section->Write(item, rows, 1);
  std::string text = Doc().Text();
  EXPECT_NE(text.find("耗热：[耗热量指标]"), std::string::npos) << text;

  CEnergyERes_Dwelling stored;
  stored.m_dHeQ = 12.34;
  stored.m_dAcUnit = 0.00004;
  std::string error;
  ASSERT_TRUE(stored.SaveToFile(&error)) << error;
  m_report->m_writer.Open(writertest::MakeReportTemplate(m_dir));
  m_section->Write(item, rows, 1);
  text = Doc().Text();
  EXPECT_NE(text.find("耗热：12.3"), std::string::npos) << text;
  EXPECT_NE(text.find("热泵：[单元式热泵]"), std::string::npos) << text;
  EXPECT_NE(text.find("建筑：" + std::string(GetDesignBuildTypeName2())), std::string::npos) << text;
  EXPECT_NE(text.find("未知：[无此关键字]"), std::string::npos) << text;
  EXPECT_NE(text.find("附录"), std::string::npos);
  EXPECT_TRUE(rows.empty());
}

namespace {

const std::string kYunnan = "云南省(DBJ 53_T-39-2011)(全能耗)-";

} // namespace

// Kind 23: the heating and air-conditioning part one level down with the source composition, then
// the four chapters. A residential project takes the residential total document but, without the
// residential workbook, the plain one; the workbook's named cells are filled except a chart area,
// and its charts cannot be copied. Missing documents leave their headings.
TEST_F(TradeOffTemplatesTest, yunnan_chapters_residential_documents_tables_and_workbook) {
  const bool excelWas = office::IsProgramInstalled(office::OfficeProgram::Excel);
  office::SetProgramInstalled(office::OfficeProgram::Excel, true);
  struct Restore {
    bool was;
    ~Restore() { office::SetProgramInstalled(office::OfficeProgram::Excel, was); }
  } restore{excelWas};
  CVesStdSetting::g_stdSet.SetStdName("云南标准");
  m_ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  m_ws.SetEnType(23);
  MakeTextTemplate(kYunnan + "冷热源-能耗组成表.dotx", {{"冷热源", "标准名称"}});
  MakeTextTemplate(kYunnan + "计算结果.dotx", {{"公建总计", "标准名称"}});
  MakeTextTemplate(kYunnan + "计算结果-居建.dotx", {{"居建总计", "标准名称"}});
  {
    office::ExcelApp app;
    auto book = app.AddWorkbook();
    book->AddName("标准名称", "=Sheet1!$A$1");
    // A chart area is never filled: this one refers to no sheet, so filling it would raise.
    book->AddName("图表区", "=图表!$A$1");
    book->SaveAs(StdFile(kYunnan + "计算结果.xltx"), 54);
  }
  // Room types for the lighting table, power equipment for the equipment tables.
  CRoomTypeList* list = CWorkSetRoomTypes::Of(&m_ws);
  auto* rt = new CPrRoomType;
  rt->IsCustom = 1;
  rt->Name = "办公室甲";
  rt->Light = 9;
  rt->SetLightQDesign(7.5);
  ASSERT_TRUE(list->Append(rt));
  // A room type of the standard whose space file gives no lighting gain: its densities read "－".
  std::string sp;
  ASSERT_TRUE(Cp936FromUtf8("[能耗分析]\n是否空调=是\n冬季温度=18\n", sp));
  ASSERT_TRUE(WriteFileAtomic(m_dir.File("meeting.sp"), sp));
  auto* meeting = new CPrRoomType;
  ASSERT_TRUE(meeting->LoadFromSp(m_dir.File("meeting.sp")));
  meeting->Name = "会议室乙";
  ASSERT_TRUE(list->Append(meeting));
  SEStorey* s = m_qb.AddStorey(1);
  m_qb.AddSpace(s, "办公室甲", true, 50.0)->SetBoundary(PlanBox(0, 0, 10, 5, false));
  m_qb.AddSpace(s, "会议室乙", true, 20.0)->SetBoundary(PlanBox(10, 0, 14, 5, false));
  CDornParaOther& equip = m_ws.m_dornOptions.ParaOther;
  auto* escalator = new CPowerEquipPara(CPowerEquipPara::Escalator);
  escalator->Name = "扶梯1";
  escalator->nPower = 5.5f;
  escalator->nCount = 2;
  escalator->bHas_b = 1;
  equip.Escalator.Append(escalator);
  auto* pump = new CPowerEquipPara(CPowerEquipPara::Pump);
  pump->Name = "水泵1";
  pump->nPower = 7.5f;
  pump->nCount = 3;
  pump->bHas_a = 1;
  pump->bHas_c = 1;
  equip.Pump.Append(pump);

  CRTradeOffItem& item = Item(kValidate);
  CConclusionRowList rows;
  AdsOutCapture out;
  m_section->Write(item, rows, 1);
  const std::string text = Doc().Text();
  // The chapter order, the source composition inside the heating and air-conditioning part.
  size_t at = 0;
  for (const char* expected : {"采暖空调能耗计算", "冷热源：云南标准", "生活热水能耗计算", "依据说明", "计算条件", "计算结果",
                               "照明能耗计算", "灯具选型", "动力能耗计算", "动力设备规格参数及节能措施", "曳引式电梯",
                               "液压式电梯", "自动扶梯", "水泵", "风机", "全能耗组成", "全能耗计算结果", "居建总计：云南标准"}) {
    const size_t next = text.find(expected, at);
    ASSERT_NE(next, std::string::npos) << expected << "\n" << text;
    at = next;
  }
  EXPECT_EQ(text.find("公建总计"), std::string::npos);
  EXPECT_NE(out.Text().find("\n缺少模板文件：" + kYunnan + "生活热水-依据说明.doc"), std::string::npos);
  EXPECT_NE(out.Text().find("图表"), std::string::npos) << "the charts are named as not copied";
  EXPECT_EQ(out.Text().find("缺少模板文件：" + kYunnan + "计算结果"), std::string::npos) << out.Text();
  EXPECT_TRUE(rows.empty());

  // Tables: lighting, escalators (measures A and B), pumps (A to C); the lifts have none.
  ASSERT_EQ(TableCount(), 3);
  const auto tableRows = [&](int index) {
    std::vector<std::string> lines;
    const office::Table t = Doc().TableItem(index);
    for (int r = 1; r <= t.RowCount(); ++r) {
      std::string line;
      for (int c = 1; c <= t.CellCount(r); ++c)
        line += (c > 1 ? "|" : "") + t.CellText(r, c);
      lines.push_back(line);
    }
    return lines;
  };
  EXPECT_EQ(tableRows(1), (std::vector<std::string>{"房间类型名称|面积(㎡)|设计建筑\r照明功率密度\r(W/m2)|参照建筑\r照明功率密度\r(W/m2)",
                                                     "办公室甲|50.00|7.50|9.00", "会议室乙|20.00|－|－"}));
  EXPECT_EQ(tableRows(2), (std::vector<std::string>{"名称|额定功率(kW)|数量|总功率(kW)|" +
                                                         CPowerEquipPara::GetEnergySavingMethodNameA(CPowerEquipPara::Escalator) +
                                                         "|" + CPowerEquipPara::GetEnergySavingMethodNameB(CPowerEquipPara::Escalator),
                                                     "扶梯1|5.50|2|11.00|无|有"}));
  const std::vector<std::string> pumps = tableRows(3);
  ASSERT_EQ(pumps.size(), 2u);
  EXPECT_EQ(pumps[1], "水泵1|7.50|3|22.50|有|无|有");
}

// The Guangdong book's chapter: the filled calculation-condition table goes to its bookmark in the
// middle of the book, not to the end.
TEST_F(TradeOffTemplatesTest, guangdong_chapter_pastes_the_conditions_at_its_bookmark) {
  CVesStdSetting::g_stdSet.SetStdName("广东标准");
  MakeTableTemplate("条件.dotx", {{"标准", "标准名称"}});
  CRTradeOffItem& item = Item("CalCondition = \"条件.dot\";\n" + std::string(kValidate));
  item.SetFigures(40, 50, 0, 0);
  CWordWriter& w = m_report->m_writer;
  w.TypeText("综合评价：");
  ASSERT_EQ(w.AddBookmark("综合评价表位置"), 1);
  w.TypeText("\n结尾文字\n");
  CConclusionRowList rows;
  m_section->WriteTradeOffCompareTable(item, rows);
  ASSERT_EQ(TableCount(), 1);
  EXPECT_EQ(Table(), (std::vector<std::string>{"标准|广东标准"}));
  const std::string text = Doc().Text();
  const size_t table = text.find("广东标准");
  ASSERT_NE(table, std::string::npos);
  EXPECT_LT(text.find("综合评价："), table);
  EXPECT_LT(table, text.find("结尾文字"));
}

// Label mode, an energy-efficiency kind: the conditions go to the report's bookmark "围护结构概况"
// (its name in any case), without a heading of their own.
TEST_F(TradeOffTemplatesTest, label_mode_conditions_land_at_the_overview_bookmark) {
  CVesStdSetting::g_stdSet.SetStdName("标识标准");
  MakeTableTemplate("条件.dotx", {{"标准", "标准名称"}});
  CRTradeOffItem& item = Item("CalCondition = \"条件.dot\";\n" + std::string(kValidate));
  veskSet.SetTARN(1);
  m_ws.SetEnType(27);
  m_ws.m_dornOptions.CalcOpt.CalGoal = CDornCalcOpt::GoalType(0);
  CWordWriter& w = m_report->m_writer;
  w.TypeText("概况：");
  ASSERT_EQ(w.AddBookmark("围护结构概况"), 1);
  w.TypeText("\n后文\n");
  int counter = 1;
  EXPECT_TRUE(m_section->WriteCalcConditions(item, counter, 2));
  EXPECT_EQ(counter, 1) << "no heading";
  ASSERT_EQ(TableCount(), 1);
  EXPECT_EQ(Table(), (std::vector<std::string>{"标准|标识标准"}));
  const std::string text = Doc().Text();
  EXPECT_LT(text.find("标识标准"), text.find("后文")) << text;
  EXPECT_EQ(text.find("计算条件"), std::string::npos) << text;
}

// In label mode a public-building project takes the result template whatever its energy kind.
TEST_F(TradeOffTemplatesTest, label_mode_public_project_takes_the_result_template) {
  LoadStd(1, "[能效测评]\n能效计算结果模板=结果.dot\n");
  MakeTextTemplate("结果.dotx", {{"设计", "设计建筑别名"}});
  veskSet.SetTARN(1);
  m_ws.SetEnType(4);
  m_ws.m_dornOptions.CalcOpt.CalGoal = CDornCalcOpt::GoalType(0);
  CRTradeOffItem& item = Item(kValidate);
  item.SetFigures(40, 50, 0, 0);
  CConclusionRowList rows;
  m_section->Write(item, rows, 1);
  EXPECT_NE(Doc().Text().find("设计：" + std::string(GetDesignBuildTypeName2())), std::string::npos) << Doc().Text();
  EXPECT_TRUE(rows.empty()) << "no result table";
  EXPECT_EQ(Doc().Text().find("标准依据"), std::string::npos);

  // Goal 2: the envelope comparison (without a conditions table its heading goes again), then the
  // heading of the envelope saving rate before the template.
  m_ws.m_dornOptions.CalcOpt.CalGoal = CDornCalcOpt::GoalType(2);
  m_report->m_writer.Open(writertest::MakeReportTemplate(m_dir));
  m_section->Write(item, rows, 1);
  const std::string text = Doc().Text();
  EXPECT_EQ(text.find("围护结构热工性能对比"), std::string::npos) << text;
  const size_t heading = text.find("围护结构节能率");
  ASSERT_NE(heading, std::string::npos) << text;
  EXPECT_LT(heading, text.find("设计：" + std::string(GetDesignBuildTypeName2()))) << text;
}

// The total chapter ends after its document without the spreadsheet program (its message shown)
// or without the workbook (named on the command line); the chapter says so by its result.
TEST_F(TradeOffTemplatesTest, yunnan_total_without_spreadsheet_program_or_workbook) {
  const bool excelWas = office::IsProgramInstalled(office::OfficeProgram::Excel);
  struct Restore {
    bool was;
    ~Restore() { office::SetProgramInstalled(office::OfficeProgram::Excel, was); }
  } restore{excelWas};
  CVesStdSetting::g_stdSet.SetStdName("云南标准");
  m_ws.SetEnType(23);
  MakeTextTemplate(kYunnan + "计算结果.dotx", {{"总计", "标准名称"}});
  CRTradeOffItem& item = Item(kValidate);
  {
    office::SetProgramInstalled(office::OfficeProgram::Excel, false);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(m_section->WriteYunnanTotal(item, 2));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "请先安装OFFICE!");
  }
  office::SetProgramInstalled(office::OfficeProgram::Excel, true);
  AdsOutCapture out;
  const int running = office::RunningProgramCount();
  EXPECT_FALSE(m_section->WriteYunnanTotal(item, 2));
  EXPECT_NE(out.Text().find("\n缺少模板文件：" + kYunnan + "计算结果.xls"), std::string::npos) << out.Text();
  EXPECT_EQ(office::RunningProgramCount(), running) << "the spreadsheet program is quit";
  const std::string text = Doc().Text();
  const size_t first = text.find("总计：云南标准");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_NE(text.find("总计：云南标准", first + 1), std::string::npos) << "both runs paste the document";
}

// The workbook's named cells are filled, then its three charts are drawn from them and pasted one
// after the other; a chart that cannot be drawn (its figure a formula, which is not computed here)
// is named on the command line and the others still come.
TEST_F(TradeOffTemplatesTest, yunnan_total_draws_the_workbooks_three_charts_into_the_report) {
  office::SetProgramInstalled(office::OfficeProgram::Excel, true);
  CVesStdSetting::g_stdSet.SetStdName("云南标准");
  m_ws.SetEnType(23);
  MakeTextTemplate(kYunnan + "计算结果.dotx", {{"总计", "标准名称"}});
  for (const bool formula : {false, true}) {
    SCOPED_TRACE(formula);
    const std::string book = StdFile(kYunnan + "计算结果.xlsx");
    {
      office::ExcelApp app;
      auto wb = app.AddWorkbook();
      office::Worksheet& s = wb->Sheet(1);
      const char* rows[3][2] = {{"供暖", "30"}, {"空调", "50"}, {"照明", "20"}};
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
          s.Cells(r + 2, c + 1).SetValue(rows[r][c]);
      s.Cells(2, 3).SetValue("=B2*2");
      wb->AddName("标准名称", "=Sheet1!$D$1");
      wb->SaveAs(book);
    }
    std::string error;
    ASSERT_TRUE(officetest::AddFixtureCharts(
        book,
        {{"图表 1", "barChart", "col", "能耗", {{"设计", "", "Sheet1!$A$2:$A$4", "Sheet1!$B$2:$B$4"}}},
         {"图表 2", "pieChart", "", "", {{"组成", "", "Sheet1!$A$2:$A$4", formula ? "Sheet1!$C$2" : "Sheet1!$B$2:$B$4"}}},
         {"图表 3", "lineChart", "", "", {{"设计", "", "Sheet1!$A$2:$A$4", "Sheet1!$B$2:$B$4"}}}},
        error))
        << error;
    CRTradeOffItem& item = Item(kValidate);
    const int pictures = Doc().PictureCount();
    AdsOutCapture out;
    EXPECT_TRUE(m_section->WriteYunnanTotal(item, 2)) << out.Text();
    EXPECT_EQ(Doc().PictureCount(), pictures + (formula ? 2 : 3)) << out.Text();
    EXPECT_EQ(out.Text().find("未能复制到报告中") != std::string::npos, formula) << out.Text();
    if (formula) {
      EXPECT_NE(out.Text().find("图表 2未能复制到报告中"), std::string::npos) << out.Text();
    }
    // The document comes first, its keyword filled; the pictures follow it.
    EXPECT_NE(Doc().Text().rfind("总计：云南标准"), std::string::npos);
  }
}

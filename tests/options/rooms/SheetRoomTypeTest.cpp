// SheetRoomTypeTest.cpp - the room type sheet: its tabs by configuration, and what the load pages
// show of a room type and store into it.
#include "rooms/CSheetRoomType.h"

#include "../project/OptionsTestSupport.h"

#include "app/CurWorkSet.h"
#include "records/CPrRoomType.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "support/ScopedGlobals.h"

#include "draftkernel/SGlobalSetting.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CPropertySheet.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

namespace {

using P = CSheetRoomType;

// The rows pin the rule by its exceptions: code 4 puts the pilk page in place of the load page,
// and its two schedule pages come only with load-for-year. For code 0 that flag changes nothing in
// these rows, and whole energy puts the lighting page last.
TEST(SheetRoomType, tabs_by_product_code_energy_kind_and_load_for_year) {
  using V = std::vector<P::Page>;
  // The tab lists are compared as vectors, so the order of the pages counts as well as their
  // presence.
  const struct {
    int product;
    bool whole;
    bool loadForYear;
    V tabs;
  } cases[] = {
      {0, false, false, {P::kLoad, P::kSchedule, P::kHolidaySchedule}},
      {0, false, true, {P::kLoad, P::kSchedule, P::kHolidaySchedule}},
      {3, true, false, {P::kLoad, P::kLight}},
      {4, false, false, {P::kPilk}},
      {4, false, true, {P::kPilk, P::kSchedule, P::kHolidaySchedule}},
      {4, true, false, {P::kPilk, P::kLight}},
      {4, true, true, {P::kPilk, P::kSchedule, P::kHolidaySchedule, P::kLight}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(P::TabsFor(c.product, c.whole, c.loadForYear), c.tabs)
        << c.product << " " << c.whole << " " << c.loadForYear;
}

// Runs each test against a working set of its own. The tests overwrite the standard settings and
// the product code, which are globals, so the ScopedValue members guard them for the life of the
// fixture.
class SheetWithWorkSet : public ::testing::Test {
protected:
  void SetUp() override {
    m_previous = GetCurWorkSet();
    SetCurWorkSet(&m_ws);
  }
  // The current working set points at a member of this fixture, so the old pointer must go back
  // before the fixture is destroyed; otherwise the global would dangle.
  void TearDown() override { SetCurWorkSet(m_previous); }
  TWorkSet m_ws;
  TWorkSet* m_previous = nullptr;
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  ScopedValue<int> m_product{archSet.m_nProductCode};
  // The sheet asks this hook whether loads are for a year; a fixed false keeps the tabs
  // independent of the real configuration.
  ScopedValue<std::function<bool()>> m_loadForYear{CSheetRoomType::s_loadForYear, [] { return false; }};
};

TEST_F(SheetWithWorkSet, whole_energy_has_two_tabs_and_keeps_the_lighting_pages_design_value) {
  m_ws.SetEnType(CSheetRoomType::kWholeEnergyKind);
  archSet.m_nProductCode = 0;
  CSheetRoomType sheet;
  sheet.AddTabs();
  ASSERT_EQ(sheet.GetPageCount(), 2);
  EXPECT_EQ(sheet.GetPage(1), &sheet.m_pageLight);

  CPrRoomType type;
  type.SetLightQDesign(6.5); // as the lighting page set it
  sheet.SetRoomType(&type);
  // Ticking "same" normally drops the design value on storing, as the summer temperature shows in
  // the next test. Here the load page must leave the lighting value alone, because the lighting
  // page owns it.
  sheet.m_pageRoomType.m_bSame[CPageRoomType::kLight] = true; // would clear it outside kind 23
  sheet.StoreRoomType(&type, true);
  EXPECT_TRUE(type.HasLightQDesign());
  EXPECT_DOUBLE_EQ(type.GetLightQ(true), 6.5);
}

TEST_F(SheetWithWorkSet, load_page_stores_units_zone_and_design_values) {
  // The doubled comma makes an empty name, so positions in this list and in the combo differ: 商场建筑
  // is at 3 here, counted from 0, but at 2 in the combo.
  CVesStdSetting::g_stdSet.SetBldUseTypeNames("办公建筑,,宾馆建筑,商场建筑");
  CPageRoomType page;
  // Empty names are not offered, and the combo maps to the list positions.
  EXPECT_EQ(page.m_bldgAliases, (std::vector<std::string>{"办公建筑", "宾馆建筑", "商场建筑"}));
  CPrRoomType type;
  type.SetBldgType("商场建筑");
  // The only design value set. SetData derives each "same" flag from whether the record has a
  // design value, hence false for summer and true for winter below.
  type.SetSummerTempDesign(24);
  page.SetData(type);
  EXPECT_EQ(page.m_iBldgType, 2);
  EXPECT_EQ(page.m_sDesign[CPageRoomType::kSummerT], "24");
  EXPECT_FALSE(page.m_bSame[CPageRoomType::kSummerT]);
  EXPECT_TRUE(page.m_bSame[CPageRoomType::kWinterT]);

  page.m_iBldgType = 1; // 宾馆建筑, position 2 of the standard's list
  // A text that is not recognised is stored as unit 1 and does not fail GetData; the known text
  // further down gives 3.
  page.m_sFreshAirUnit = "每人(m^3/h)"; // an unknown unit text
  page.m_bCooling = false;
  page.m_bSame[CPageRoomType::kSummerT] = true; // "同参照建筑": the design value goes
  // The flag must be off for the typed design text to count; the page then stores 0.2 as the
  // design value.
  page.m_bSame[CPageRoomType::kPeople] = false;
  page.m_sDesign[CPageRoomType::kPeople] = "0.2";
  page.m_sRef[CPageRoomType::kLight] = "7.5";
  ASSERT_TRUE(page.GetData(type));
  EXPECT_EQ(type.GetBldgType(), "宾馆建筑");
  EXPECT_EQ(type.FAFUnit, 1);
  EXPECT_EQ(type.eZoneType, 1);
  EXPECT_FALSE(type.HasSummerTempDesign());
  EXPECT_DOUBLE_EQ(type.GetPeopleNum2(true), 0.2);
  EXPECT_DOUBLE_EQ(type.Light, 7.5);

  page.m_sFreshAirUnit = "换气次数(次/h)";
  page.GetData(type);
  EXPECT_EQ(type.FAFUnit, 3);
}

// A field the standard's space file left empty shows empty on both load pages, not the record's
// default; left empty it stays empty, and a typed value fills it.
TEST_F(SheetWithWorkSet, load_pages_show_an_empty_field_empty_and_a_typed_value_fills_it) {
  optionstest::TempFolder dir;
  // Only the winter temperature is given, so the other quantities have no value of their own even
  // though the record's members hold defaults.
  dir.WriteCp936("t.sp", "[能耗分析]\n冬季温度=18\n");
  const std::string file = dir.File("t.sp");
  CPrRoomType type;
  ASSERT_TRUE(type.LoadFromSp(file));
  ASSERT_FALSE(type.HasFieldValue(CPrRoomType::kFieldSummerTemp, false));

  CPageRoomType load;
  load.SetData(type);
  EXPECT_EQ(load.m_sRef[CPageRoomType::kWinterT], "18");
  EXPECT_EQ(load.m_sRef[CPageRoomType::kSummerT], "");
  EXPECT_EQ(load.m_sDesign[CPageRoomType::kSummerT], "");
  EXPECT_EQ(load.m_sRef[CPageRoomType::kEquip], "");
  // Storing an untouched page must not turn blanks into numbers. A blank is accepted here because
  // the record had no value; the hostile-number tests refuse the same blank where the record has
  // one.
  load.GetData(type);
  EXPECT_FALSE(type.HasFieldValue(CPrRoomType::kFieldSummerTemp, false));
  EXPECT_FALSE(type.HasFieldValue(CPrRoomType::kFieldEquip, false));
  load.m_sRef[CPageRoomType::kSummerT] = "26";
  load.GetData(type);
  EXPECT_TRUE(type.HasFieldValue(CPrRoomType::kFieldSummerTemp, false));
  EXPECT_DOUBLE_EQ(type.SummerT, 26);

  CPageRoomTypePilk pilk;
  // Filled from the same record, so the 26 typed on the load page must show here, while lighting
  // is still empty.
  pilk.SetData(type);
  EXPECT_EQ(pilk.m_sSummerT, "26");
  EXPECT_EQ(pilk.m_sLight, "");
  pilk.GetData(type);
  EXPECT_FALSE(type.HasFieldValue(CPrRoomType::kFieldLight, false));
  pilk.m_sLight = "5";
  pilk.GetData(type);
  EXPECT_TRUE(type.HasFieldValue(CPrRoomType::kFieldLight, false));
  EXPECT_DOUBLE_EQ(type.Light, 5);
}

TEST_F(SheetWithWorkSet, pilk_page_offers_no_residential_type_in_a_public_project) {
  CPageRoomTypePilk page;
  // The list is worked out at each call from the current working set, so changing the project type
  // between two calls is enough to change it.
  m_ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
  EXPECT_EQ(page.OfferedBuildingTypes(), (std::vector<std::string>{"办公建筑", "宾馆建筑", "商场建筑", "公建通用"}));
  m_ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  EXPECT_EQ(page.OfferedBuildingTypes().size(), 5u);
}

TEST_F(SheetWithWorkSet, pilk_page_round_trip_and_day_schedules_give_way_to_hours) {
  CPrRoomType type;
  type.SetBldgType("宾馆建筑");
  // Set together with a start hour of 8 to show which wins: the page ignores the 8 and shows the
  // whole day. The person group has no schedule and keeps its 9.
  type.EquipDaySch = "设备日程";
  type.EquipST = 8;
  type.PersonST = 9;
  type.LabLev = 3;
  type.LightType = 2;
  type.OHeat = 4.5;
  CPageRoomTypePilk page;
  page.SetData(type);
  EXPECT_EQ(page.m_iBldgType, 1);
  EXPECT_EQ(page.m_iEquipST, 0) << "a group with a day schedule shows 0 to 23";
  EXPECT_EQ(page.m_iEquipET, 23);
  EXPECT_EQ(page.m_iPersonST, 9);
  // The record counts from 1 and the combo from 0, so level 3 is index 2, and GetData adds the 1
  // back. The light type works the same way.
  EXPECT_EQ(page.m_iLabLev, 2);
  EXPECT_EQ(page.m_iLightType, 1);
  CPrRoomType out = type;
  page.GetData(out);
  // The page can only express hours, so storing drops the schedule's name and writes 0 to 23 in
  // its place.
  EXPECT_TRUE(out.EquipDaySch.empty());
  EXPECT_EQ(out.EquipST, 0);
  EXPECT_EQ(out.EquipET, 23);
  EXPECT_EQ(out.LabLev, 3);
  EXPECT_EQ(out.LightType, 2);
  EXPECT_DOUBLE_EQ(out.OHeat, 4.5);
  EXPECT_EQ(out.GetBldgType(), "宾馆建筑");
}

} // namespace

namespace {

// The load page in a sheet run by a script: what the user can reach.
int RunLoadPage(CPrRoomType& type, const std::string& script) {
  CAcModuleResourceOverride resources("ProjectOptions"); // the pages' templates are the plug-in's
  CPropertySheet sheet("房间类型");
  CPageRoomType page;
  // The page keeps working on the caller's record, so what OK stores can be checked after the run.
  page.SetRoomType(&type);
  sheet.AddPage(&page);
  AdsOutCapture quiet;
  CUiTextLines lines(script);
  CUiScriptResponder responder(lines);
  // Must be in force before DoModal, which takes its input from the script through this scope.
  CUiResponderScope scope(&responder);
  sheet.DoModal();
  // A script step that cannot be carried out, such as selecting in a disabled combo, is counted
  // here, so 0 means that the user could do all of it.
  return responder.Errors();
}

TEST_F(SheetWithWorkSet, the_building_type_is_locked_in_a_residential_project) {
  CPrRoomType type;
  m_ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  EXPECT_GT(RunLoadPage(type, "select 10050 0\nOK\n"), 0) << "the combo is disabled";
  m_ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
  EXPECT_EQ(RunLoadPage(type, "select 10050 0\nOK\n"), 0);
}

TEST_F(SheetWithWorkSet, clearing_air_conditioning_on_the_page_stores_zone_type_1) {
  m_ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
  CPrRoomType type;
  ASSERT_EQ(type.eZoneType, 0);
  // The same result as m_bCooling = false above, but reached through the check box and OK.
  EXPECT_EQ(RunLoadPage(type, "check 10192 0\nOK\n"), 0);
  EXPECT_EQ(type.eZoneType, 1);
}

} // namespace

namespace {

// The hostile texts a user types into a number field, with the word the refusal names them by.
const std::pair<const char*, const char*> kHostileNumbers[] = {
    {"abc", "不是数值"},      {"1,5", "数值后有多余字符"},  {"", "不是数值"},
    {"nan", "不是有限数值"},  {"1e400", "不是有限数值"},    {"30度", "数值后有多余字符"}};

// A room type with a value in every number the load pages edit, to see that none of them moves.
CPrRoomType TypedNumbersRoomType() {
  CPrRoomType type;
  type.SetBldgType("商场建筑");
  type.SummerFa = 60;
  type.WinterFa = 40;
  type.FreshAirFlow = 30;
  type.People = 0.1;
  type.MassCo = 0.9;
  type.OHeat = 4.5;
  type.InterModiCo = 1.1;
  // Differs from the reference flow of 30, so a value stored in the wrong column shows. Having a
  // design value also leaves "same" off, so the design text is really read.
  type.SetFreshAirFlowDesign(35);
  return type;
}

// Repeats the numbers of TypedNumbersRoomType; the two must be changed together.
void ExpectUnchanged(const CPrRoomType& type, const std::string& what) {
  EXPECT_EQ(type.GetBldgType(), "商场建筑") << what;
  EXPECT_DOUBLE_EQ(type.SummerFa, 60) << what;
  EXPECT_DOUBLE_EQ(type.WinterFa, 40) << what;
  EXPECT_DOUBLE_EQ(type.FreshAirFlow, 30) << what;
  EXPECT_DOUBLE_EQ(type.People, 0.1) << what;
  EXPECT_DOUBLE_EQ(type.MassCo, 0.9) << what;
  EXPECT_DOUBLE_EQ(type.OHeat, 4.5) << what;
  EXPECT_DOUBLE_EQ(type.InterModiCo, 1.1) << what;
  EXPECT_DOUBLE_EQ(type.GetFreshAirFlow2(true), 35) << what;
}

// A hostile text in any number field of the load page (reference or design column): refused,
// named with the field and the text, and nothing of the page stored (not the building type chosen
// beside it either); a good number with blanks around it is read.
TEST_F(SheetWithWorkSet, a_hostile_number_on_the_load_page_is_refused_named_and_nothing_stored) {
  CVesStdSetting::g_stdSet.SetBldUseTypeNames("办公建筑,,宾馆建筑,商场建筑");
  const struct {
    bool design;
    int quantity;
  } fields[] = {{false, CPageRoomType::kSummerFa}, {false, CPageRoomType::kPeople}, {true, CPageRoomType::kFreshAir}};
  // Indexed by the page's quantity constants, so the order must follow them.
  const char* const labels[CPageRoomType::kCount] = {"夏季设计室温", "冬季设计室温", "夏季设计湿度", "冬季设计湿度",
                                                     "新风量",       "人员密度",     "照明功率密度", "设备功率密度"};
  for (const auto& f : fields) {
    for (const auto& [text, why] : kHostileNumbers) {
      // A fresh record for every text, so that one wrong store cannot carry over into the next
      // case.
      CPrRoomType type = TypedNumbersRoomType();
      CPageRoomType page;
      page.SetData(type);
      page.m_iBldgType = 1; // another building type, typed with the number
      (f.design ? page.m_sDesign : page.m_sRef)[static_cast<size_t>(f.quantity)] = text;
      std::string refusal;
      EXPECT_FALSE(page.GetData(type, &refusal)) << labels[f.quantity] << " " << text;
      // For people and "1,5" the expected piece is 人员密度“1,5”数值后有多余字符: label, quoted text, reason.
      EXPECT_NE(refusal.find(std::string(labels[f.quantity]) + "“" + text + "”" + why), std::string::npos) << refusal;
      ExpectUnchanged(type, std::string(labels[f.quantity]) + " " + text);
      // Store shows the refusal in a box and says it stored nothing.
      MessageBoxRecorder boxes;
      EXPECT_FALSE(page.Store(type));
      // Fatal, because the next line indexes the first call.
      ASSERT_EQ(boxes.Calls().size(), 1u);
      EXPECT_NE(boxes.Calls()[0].text.find(refusal), std::string::npos);
      ExpectUnchanged(type, std::string(labels[f.quantity]) + " " + text);
    }
  }
  CPrRoomType type = TypedNumbersRoomType();
  CPageRoomType page;
  page.SetData(type);
  page.m_sRef[CPageRoomType::kSummerFa] = " 2 ";
  page.m_sRef[CPageRoomType::kPeople] = "1.5";
  ASSERT_TRUE(page.GetData(type));
  EXPECT_DOUBLE_EQ(type.SummerFa, 2);
  EXPECT_DOUBLE_EQ(type.People, 1.5);
}

TEST_F(SheetWithWorkSet, a_hostile_number_on_the_pilk_page_is_refused_named_and_nothing_stored) {
  // Pointers to members let one loop put the text into each field in turn.
  const std::pair<std::string CPageRoomTypePilk::*, const char*> fields[] = {
      {&CPageRoomTypePilk::m_sMassCo, "集群系数"},
      {&CPageRoomTypePilk::m_sOHeat, "其它热负荷"},
      {&CPageRoomTypePilk::m_sFreshAir, "新风量"},
      {&CPageRoomTypePilk::m_sInterModiCo, "间隙附加系数"}};
  for (const auto& [member, label] : fields) {
    for (const auto& [text, why] : kHostileNumbers) {
      CPrRoomType type = TypedNumbersRoomType();
      CPageRoomTypePilk page;
      page.SetData(type);
      page.m_iBldgType = 0;
      page.*member = text;
      std::string refusal;
      EXPECT_FALSE(page.GetData(type, &refusal)) << label << " " << text;
      // Compared whole, where the load page's test only looks for this piece within the refusal.
      EXPECT_EQ(refusal, std::string(label) + "“" + text + "”" + why);
      ExpectUnchanged(type, std::string(label) + " " + text);
    }
  }
  CPrRoomType type = TypedNumbersRoomType();
  CPageRoomTypePilk page;
  page.SetData(type);
  page.m_sMassCo = " 0.8 ";
  page.m_sOHeat = "1.5";
  ASSERT_TRUE(page.GetData(type));
  EXPECT_DOUBLE_EQ(type.MassCo, 0.8);
  EXPECT_DOUBLE_EQ(type.OHeat, 1.5);
}

// The sheet stores its pages into the room type all or nothing.
TEST_F(SheetWithWorkSet, the_sheet_stores_nothing_of_a_form_with_a_refused_number) {
  archSet.m_nProductCode = 0;
  CSheetRoomType sheet;
  sheet.AddTabs();
  CPrRoomType type = TypedNumbersRoomType();
  // Comes before the texts are typed, since it fills the pages from the record and would overwrite
  // them.
  sheet.SetRoomType(&type);
  // A good number beside the bad one: 55 must not reach the record while the other field is
  // refused.
  sheet.m_pageRoomType.m_sRef[CPageRoomType::kSummerFa] = "55";
  sheet.m_pageRoomType.m_sRef[CPageRoomType::kPeople] = "1,5";
  MessageBoxRecorder boxes;
  EXPECT_FALSE(sheet.StoreRoomType(&type, true));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_NE(boxes.Calls()[0].text.find("人员密度“1,5”数值后有多余字符"), std::string::npos) << boxes.Calls()[0].text;
  ExpectUnchanged(type, "sheet");
  // Only the bad field is corrected. The 55 is still in the form after the refusal and is stored
  // now.
  sheet.m_pageRoomType.m_sRef[CPageRoomType::kPeople] = "0.2";
  EXPECT_TRUE(sheet.StoreRoomType(&type, true));
  EXPECT_DOUBLE_EQ(type.SummerFa, 55);
  EXPECT_DOUBLE_EQ(type.People, 0.2);
}

} // namespace

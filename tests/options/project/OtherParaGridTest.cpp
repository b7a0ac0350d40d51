// OtherParaGridTest.cpp - the rows of the other building parameters: which show for a standard, a
// city and a building type, the value maps both ways, and that hidden rows are not written back.
#include "project/COtherParaGrid.h"

#include "support/ScopedGlobals.h"

#include "app/CurWorkSet.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

namespace {

class OtherParaTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_previous = GetCurWorkSet();
    SetCurWorkSet(&m_ws);
    m_settings.SetCityText("北京-北京");
    m_settings.SetProjectType(CCurEnvSetting::PT_PUBLIC);
  }
  void TearDown() override { SetCurWorkSet(m_previous); }

  std::vector<std::string> Shown() {
    std::vector<std::string> rows;
    for (int i = 0; i < m_grid.GetRowCount(); ++i)
      rows.push_back(m_grid.GetCellText(i, 0));
    return rows;
  }
  // Types into the value cell of the row, as the user does (a hidden row has no cell: its item).
  void Set(const char* name, const char* value) {
    for (int i = 0; i < m_grid.GetRowCount(); ++i)
      if (m_grid.GetCellText(i, 0) == name) {
        m_grid.SetCellText(i, 1, value);
        return;
      }
    SParaItem* item = m_grid.FindItem(name);
    ASSERT_NE(item, nullptr) << name;
    item->value = value;
  }

  TWorkSet m_ws;
  TWorkSet* m_previous = nullptr;
  CCurEnvSetting m_settings;
  CVesStdSetting m_std;
  COtherParaGrid m_grid;
};

} // namespace

TEST_F(OtherParaTest, a_public_building_outside_jiangsu_shows_the_general_rows) {
  m_grid.Refresh(m_std, &m_settings);
  std::vector<std::string> expected = {"模型计算", "柱穿过梁板", "上边界绝热", "下边界绝热"};
  if (veskSet.GetEnvShadingMethod() != 0)
    expected.push_back("启用环境遮阳");
  expected.insert(expected.end(), {"报告设置", "输出平面简图到计算书"});
  EXPECT_EQ(Shown(), expected);
  // The orientation method and the ground-K method add their rows.
  m_std.SetOrientMethod(1);
  m_std.SetGrdKCalcMethod(1);
  m_grid.Refresh(m_std, &m_settings);
  const std::vector<std::string> rows = Shown();
  EXPECT_EQ(rows[0], "建筑设置");
  EXPECT_EQ(rows[1], "主朝向角度");
  EXPECT_NE(std::find(rows.begin(), rows.end(), "室内外高差"), rows.end());
  // Residential in Jiangsu: shape, orientation, weight and the stairwell rows join.
  m_settings.SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  m_settings.SetCityText("江苏-南京");
  m_grid.Refresh(m_std, &m_settings);
  for (const char* name : {"体形特征", "建筑朝向", "建筑物重量级别", "楼梯间采暖", "楼梯间不封闭", "封闭阳台采暖"})
    EXPECT_TRUE(m_grid.FindItem(name)->visible) << name;
}

TEST_F(OtherParaTest, a_control_show_set_without_bit_2_hides_the_report_group) {
  m_std.SetCtrlShowFlag(-1, 0);
  m_std.SetCtrlShowFlag(1 | 0x40000, 1);
  ASSERT_TRUE(m_std.IfCtrlShowFlagValid());
  m_grid.Refresh(m_std, &m_settings);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"建筑设置", "体形系数超标时计算楼层", "模型计算", "柱穿过梁板"}));
}

TEST_F(OtherParaTest, values_map_both_ways_and_hidden_rows_keep_their_stored_values) {
  m_std.SetCtrlShowFlag(-1, 0);
  m_std.SetCtrlShowFlag(16 | 32 | 0x40000 | 1024, 1);
  m_settings.SetBldgWeightType(3);
  m_ws.SetJSCalcStoreyFlag(1);
  m_ws.SetSideRoof(1.5);
  m_grid.Refresh(m_std, &m_settings);
  EXPECT_EQ(m_grid.FindItem("建筑物重量级别")->value, "自动计算确定");
  EXPECT_EQ(m_grid.FindItem("体形系数超标时计算楼层")->value, "按4~5层计算");
  EXPECT_FALSE(m_grid.FindItem("周边屋顶宽")->visible);
  struct Case {
    const char* weight;
    int storedWeight;
    const char* storey;
    int storedStorey;
    const char* angle;
    double radians;
    const char* inOut;
    int mm;
  };
  const Case cases[] = {
      {"重型", 0, "按实际楼层计算", -1, "90", 3.14159265358979323846 / 2, "-450", -450},
      {"自动计算确定", 3, "按≥6层计算", 2, "0", 0, "0", 0},
      {"轻型", 2, "按≤3层计算", 0, "22.5", 3.14159265358979323846 / 8, "300", 300},
  };
  for (const Case& c : cases) {
    Set("建筑物重量级别", c.weight);
    Set("体形系数超标时计算楼层", c.storey);
    Set("主朝向角度", c.angle);
    Set("室内外高差", c.inOut);
    Set("周边屋顶宽", "9");
    ASSERT_TRUE(m_grid.CanApply(&m_settings));
    m_grid.Apply(&m_settings);
    EXPECT_EQ(m_settings.GetBldgWeightType(), c.storedWeight) << c.weight;
    EXPECT_EQ(m_ws.GetJSCalcStoreyFlag(), c.storedStorey) << c.storey;
    EXPECT_NEAR(m_settings.GetMainAngle(), c.radians, 1e-12) << c.angle;
    EXPECT_EQ(m_settings.GetInOutDistance(), c.mm) << c.inOut;
    EXPECT_DOUBLE_EQ(m_ws.SideRoofDist(), 1.5) << "a hidden row is not written back";
  }
  // The angle comes back in degrees with one decimal at most.
  m_grid.Refresh(m_std, &m_settings);
  EXPECT_EQ(m_grid.FindItem("主朝向角度")->value, "22.5");
}

TEST_F(OtherParaTest, nothing_is_built_or_applied_without_a_working_set) {
  SetCurWorkSet(nullptr);
  m_grid.Refresh(m_std, &m_settings);
  EXPECT_TRUE(m_grid.Groups().empty());
  EXPECT_FALSE(m_grid.CanApply(&m_settings));
}

// The number rows take a number read whole or nothing: a hostile text typed into the cell is refused
// with a box naming the row and the text, the cell keeps its value; one that reached the row by
// other means (the item) stops OK, named, and nothing stored changes.
TEST_F(OtherParaTest, a_hostile_number_is_refused_named_and_the_stored_value_kept) {
  m_std.SetCtrlShowFlag(-1, 0);
  m_std.SetCtrlShowFlag(16 | 1024 | 2048, 1);
  m_settings.SetMainAngle(3.14159265358979323846 / 6);
  m_settings.SetInOutDistance(-450);
  m_ws.SetSideRoof(1.5);
  m_grid.Refresh(m_std, &m_settings);
  const char* const rows[] = {"主朝向角度", "室内外高差", "周边屋顶宽"};
  const std::pair<const char*, const char*> hostile[] = {
      {"abc", "不是数值"},        {"1,5", "数值后有多余字符"},   {"", "不是数值"},
      {"nan", "不是有限数值"},    {"1e400", "不是有限数值"},     {"30度", "数值后有多余字符"}};
  for (const char* name : rows) {
    int row = -1;
    for (int i = 0; i < m_grid.GetRowCount(); ++i)
      if (m_grid.GetCellText(i, 0) == name)
        row = i;
    ASSERT_GE(row, 0) << name;
    const std::string before = m_grid.GetCellText(row, 1);
    for (const auto& [text, why] : hostile) {
      MessageBoxRecorder boxes;
      m_grid.EditCell(row, 1, text);
      EXPECT_EQ(m_grid.GetCellText(row, 1), before) << name << " " << text;
      ASSERT_EQ(boxes.Calls().size(), 1u) << name << " " << text;
      EXPECT_EQ(boxes.Calls()[0].text, std::string(name) + "“" + text + "”" + why + "，保留原值“" + before + "”。");
    }
    // OK with the text in the row: refused, named, nothing stored.
    for (const auto& [text, why] : hostile) {
      Set(name, text);
      m_grid.CommitTexts();
      MessageBoxRecorder boxes;
      EXPECT_FALSE(m_grid.CanApply(&m_settings)) << name << " " << text;
      ASSERT_EQ(boxes.Calls().size(), 1u) << name << " " << text;
      EXPECT_NE(boxes.Calls()[0].text.find(std::string(name) + "“" + text + "”" + why), std::string::npos)
          << boxes.Calls()[0].text;
      m_grid.Apply(&m_settings);
      EXPECT_NEAR(m_settings.GetMainAngle(), 3.14159265358979323846 / 6, 1e-12) << name << " " << text;
      EXPECT_EQ(m_settings.GetInOutDistance(), -450) << name << " " << text;
      EXPECT_DOUBLE_EQ(m_ws.SideRoofDist(), 1.5) << name << " " << text;
    }
    Set(name, before.c_str());
  }
  // "室内外高差" is whole millimetres: "2.5" is refused, "-300" taken.
  Set("室内外高差", "2.5");
  {
    MessageBoxRecorder boxes;
    EXPECT_FALSE(m_grid.CanApply(&m_settings));
  }
  Set("室内外高差", "-300");
  Set("周边屋顶宽", " 2.25 ");
  ASSERT_TRUE(m_grid.CanApply(&m_settings));
  m_grid.Apply(&m_settings);
  EXPECT_EQ(m_settings.GetInOutDistance(), -300);
  EXPECT_DOUBLE_EQ(m_ws.SideRoofDist(), 2.25);
}

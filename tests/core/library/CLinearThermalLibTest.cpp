// CLinearThermalLibTest.cpp - linear thermal bridge types and libraries: names, ψ look-ups over the
// insulation thickness, the choice of details, reading library files and filling records.
#include "core/CoreTestContext.h"
#include "library/CLinearThermal.h"
#include "library/CLinearThermalLib.h"
#include "library/CLinearThermalType.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"

#include "../settings/SettingsTestUtil.h"

#include "draftkernel/CMarkup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<double, double>>; // (thickness mm, ψ)

CLinearThermalItem* MakeItem(const std::string& index, int heatType, const Rows& rows) {
  auto* item = new CLinearThermalItem;
  item->SetIndexName(index);
  item->SetHeatType(heatType);
  for (const auto& [thick, psi] : rows)
    item->GetRows().Append(new CLinearThermalData(thick, psi));
  return item;
}

// The applied standard's ψ value method for the life of a scope (0 interpolated, 1 nearest row).
class ValueMethod {
public:
  explicit ValueMethod(int method) : m_saved(CVesStdSetting::g_stdSet) {
    TempInstall root;
    EXPECT_TRUE(root.Write("sys/STD/m.std", "[热桥设置]\n线性热桥取值方法=" + std::to_string(method) + "\n"));
    EXPECT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(root.Dir() + "/sys/STD/m.std"));
  }
  ~ValueMethod() { CVesStdSetting::g_stdSet = m_saved; }

private:
  CVesStdSetting m_saved;
};

TEST(CLinearThermalType, NamesAsTheLibraryFilesSpellThem) {
  const struct {
    int type;
    const char* key;
    const char* chs;
  } cases[] = {
      {0, "Wall2Roof", "外墙－屋顶"},         {1, "Wall2WindowSide", "外墙－窗左右口"},
      {3, "Wall2WindowBottom", "外墙－窗下口"}, {6, "Wall2BalconyUnenclosed", "外墙－非封闭阳台"},
      {8, "WallConer90", "外墙－凸墙角"},     {9, "WallConer270", "外墙－凹墙角"},
      {12, "WallTee", "外墙－内隔墙"},        {13, "Wall2Cantilever", "外墙－挑台"},
      {14, "", ""},                          {-1, "", ""},
      {200, "", ""},
  };
  for (const auto& c : cases) {
    CLinearThermalType t(c.type);
    EXPECT_EQ(t.GetTypeStr(), c.key) << c.type;
    EXPECT_EQ(t.GetTypeChsStr_JGJ26_2010(), c.chs) << c.type;
    EXPECT_EQ(t.GetTypeChsStr(), c.chs) << c.type << ": no working set gives the JGJ 26-2010 name";
  }

  CLinearThermalType t;
  EXPECT_TRUE(t.SetByTypeStr("wallconer270"));
  EXPECT_EQ(t.GetType(), 9) << "letter case is ignored";
  EXPECT_TRUE(t.SetByTypeStr("夹心保温"));
  EXPECT_EQ(t.GetType(), 202) << "insulation names give 200 + the insulation type";
  EXPECT_FALSE(t.SetByTypeStr("WallCorner90")) << "only the files' spelling";
  EXPECT_EQ(t.GetType(), 202) << "a failed set leaves the type";

  EXPECT_EQ(CLinearThermalType::GetHeatTypeChsStr(1), "内保温");
  EXPECT_EQ(CLinearThermalType::GetHeatTypeChsStr(3), "");
  EXPECT_EQ(CLinearThermalType::GetHeatTypeFromChsStr("夹心保温"), 2);
  EXPECT_EQ(CLinearThermalType::GetHeatTypeFromChsStr("内保温 "), 0) << "exact comparison";
}

TEST(CLinearThermalType, PropertiesOfTheTypes) {
  for (int type = 0; type <= 13; ++type) {
    const CLinearThermalType t(type);
    const bool divide = type == 8 || type == 9 || type == 10 || type == 12;
    EXPECT_EQ(t.IsDivideType(), divide) << type;
    EXPECT_EQ(t.IsWallCorner(), type == 8 || type == 9) << type;
    EXPECT_EQ(t.CanMultiply(), type != 0 && type != 11) << type;
  }
}

bool NodeTableMethod(SCurWorkSetInfo& info) {
  info.iThermalMethod = 5;
  return true;
}

TEST(CLinearThermalType, UnderTheNodeTableMethodTheNodeTableNamesShow) {
  TestSettings().workSetInfo = &NodeTableMethod;
  EXPECT_EQ(CLinearThermalType(CLinearThermalType::WallConer270).GetTypeChsStr(), "外墙－外墙");
  EXPECT_EQ(CLinearThermalType(CLinearThermalType::Wall2WindowBottom).GetTypeChsStr(), "窗下口");
  EXPECT_EQ(CLinearThermalType(CLinearThermalType::Wall2Cantilever).GetTypeChsStr(), "")
      << "a type the node table does not know keeps its number, which names nothing there";
}

TEST(CLinearThermalItem, PsiOverTheInsulationThickness) {
  std::unique_ptr<CLinearThermalItem> two(MakeItem("A", 0, {{30, 0.5}, {60, 0.3}}));
  std::unique_ptr<CLinearThermalItem> one(MakeItem("B", 0, {{50, 0.7}}));
  const struct {
    const CLinearThermalItem* item;
    double thick;
    double nearest;
    double interpolated;
    const char* why;
  } cases[] = {
      {two.get(), 45, 0.3, 0.4, "halfway takes the thicker row"},
      {two.get(), 44, 0.5, 0.5 + 14 * (-0.2) / 30, "below halfway the thinner"},
      {two.get(), 10, 0.5, 0.5, "below the rows: the first"},
      {two.get(), 100, 0.3, 0.3, "above the rows: the last, no extrapolation"},
      {two.get(), 30, 0.5, 0.5, "on a row"},
      {two.get(), 60, 0.3, 0.3, "on the last row"},
      {two.get(), 44.99951, 0.5, 0.4, "rounded to 0.001 mm before interpolating"},
      {one.get(), 10, 0.7, 0.7, "one row"},
      {one.get(), 1000, 0.7, 0.7, "one row"},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(c.item->FindItem(c.thick), c.nearest) << c.thick << ": " << c.why;
    EXPECT_NEAR(c.item->FindItem_InsertVal(c.thick), c.interpolated, 1e-12) << c.thick << ": " << c.why;
  }
  double lower = 0, upper = 0;
  two->GetVal1Val2(40, lower, upper);
  EXPECT_EQ(std::make_pair(lower, upper), std::make_pair(30.0, 60.0));
  two->GetVal1Val2(30, lower, upper);
  EXPECT_EQ(std::make_pair(lower, upper), std::make_pair(30.0, 30.0)) << "on the first row";

  {
    ValueMethod nearest(1);
    EXPECT_DOUBLE_EQ(two->GetLK(44), 0.5);
  }
  {
    ValueMethod interpolated(0);
    EXPECT_NEAR(two->GetLK(45), 0.4, 1e-12);
  }

  CLinearThermalItem empty;
  EXPECT_EQ(empty.FindItem(30), 0.0);
  CLinearThermal record;
  record.SetIndexName("kept");
  EXPECT_FALSE(empty.InitLinearThermal(record, 30)) << "an item without rows fills nothing";
  EXPECT_EQ(record.GetIndexName(), "kept");
  ASSERT_TRUE(two->InitLinearThermal(record, 44));
  EXPECT_EQ(record.GetIndexName(), "A");
  EXPECT_DOUBLE_EQ(record.GetTran(), 0.5) << "the nearest row, no interpolation";
  ASSERT_TRUE(two->InitLinearThermal(record, 45));
  EXPECT_DOUBLE_EQ(record.GetTran(), 0.5) << "of equally near rows the first";
}

TEST(CLinearThermalData, NegativePsiReadsAsZeroUnlessAllowed) {
  const bool saved = veskSet.HasOtherFlag(CEGlobalSetting::OF_LINEAR_THERMAL);
  const struct {
    const char* tran;
    bool allowed;
    double psi;
  } cases[] = {
      {"-0.02", false, 0.0},    {"-0.02", true, -0.02}, {"0.000009", false, 0.0},
      {"0.00001", false, 1e-5}, {"0.35", false, 0.35},  {"", false, 0.0},
      {"abc", false, 0.0},      {"nan", true, 0.0},
  };
  for (const auto& c : cases) {
    veskSet.SetOtherFlag(CEGlobalSetting::OF_LINEAR_THERMAL, c.allowed ? 1 : 0);
    CMarkup xml(std::string("<Data Thick=\"40\" Tran=\"") + c.tran + "\"/>");
    ASSERT_TRUE(xml.FindElem("Data"));
    CLinearThermalData row;
    row.LoadFrom(xml);
    EXPECT_EQ(row.GetThick(), 40.0);
    EXPECT_DOUBLE_EQ(row.GetTran(), c.psi) << c.tran << (c.allowed ? " (allowed)" : "");
  }
  veskSet.SetOtherFlag(CEGlobalSetting::OF_LINEAR_THERMAL, saved ? 1 : 0);
}

TEST(CLinearThermalGroup, BestAndDefaultDetails) {
  CLinearThermalGroup group;
  group.SetType(CLinearThermalType::Wall2Floor);
  auto& items = group.GetItems();
  items.Append(MakeItem("P1", 0, {{30, 0.5}, {60, 0.3}}));
  items.Append(MakeItem("P2", 0, {{30, 0.5}, {60, 0.3}})); // equal to P1
  items.Append(MakeItem("P3", 0, {{30, 0.5}, {60, 0.4}}));
  items.Append(MakeItem("Q1", 1, {{30, 0.1}}));
  items.Append(MakeItem("Q2", 1, {{30, 0.2}}));

  EXPECT_FALSE(items[0]->BetterThan(*items[1]));
  EXPECT_FALSE(items[1]->BetterThan(*items[0]));
  EXPECT_TRUE(items[0]->BetterThan(*items[2])) << "the first differing row decides";
  EXPECT_FALSE(items[3]->BetterThan(*items[0])) << "other insulation types are not compared";
  EXPECT_EQ(group.FindBestItem(0), items[1]) << "the last of equally good details";
  EXPECT_EQ(group.FindBestItem(1), items[3]);
  EXPECT_EQ(group.FindBestItem(2), nullptr);

  group.SetDefault(" P3 ，Q2,P1");
  EXPECT_EQ(group.FindDefaultItem(0), items[2]) << "names split at the full-width comma and trimmed";
  EXPECT_EQ(group.FindDefaultItem(1), items[4]);
  group.SetDefault("none，other");
  EXPECT_EQ(group.FindDefaultItem(0), items[1]) << "no default names a detail: the best";
  EXPECT_EQ(group.GetIndex("Q1"), items[3]);
  EXPECT_EQ(group.GetIndex("zz"), items[0]);
  EXPECT_EQ(CLinearThermalGroup().GetIndex("zz"), nullptr);

  CLinearThermal record;
  record.SetType(CLinearThermalType::Wall2Floor);
  record.SetIndexName("P3");
  ASSERT_TRUE(group.InitLinearThermal(record, 60, 0));
  EXPECT_EQ(record.GetIndexName(), "P3") << "the user's detail is kept";
  EXPECT_DOUBLE_EQ(record.GetTran(), 0.4);
  record.SetIndexName("Q1");
  ASSERT_TRUE(group.InitLinearThermal(record, 60, 0));
  EXPECT_EQ(record.GetIndexName(), "P2") << "a detail of another insulation type gives way to the default";
  record.SetType(CLinearThermalType::Wall2Roof);
  EXPECT_FALSE(group.InitLinearThermal(record, 60, 0));
  record.SetType(CLinearThermalType::Wall2Floor);
  EXPECT_FALSE(group.InitLinearThermal(record, 60, 2)) << "no detail of the insulation type";
}

constexpr const char* kLibraryXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<LinearThermalLib Code="7">
  <Group Type="wall2roof" Default="R2">
    <Item Index="R1" Pic="r1.bmp" HeatType="0"><Data Thick="30" Tran="0.5"/><Data Thick="60" Tran="0.3"/></Item>
    <Item Index="R2" Pic="r2.bmp"><Data Thick="30" Tran="0.6"/></Item>
    <Item Index="R3" HeatType=""><Data Thick="30" Tran="0.2"/></Item>
    <Other/>
  </Group>
  <Group Type="内保温"><Item Index="C1" HeatType="1"><Data Thick="30" Tran="1.1"/></Item></Group>
  <Group Type="11"/>
  <Group Type="Balcony"/>
</LinearThermalLib>)";

TEST(CLinearThermalLib, ReadsTheLibraryFileAndFillsRecords) {
  TempInstall root;
  ASSERT_TRUE(root.Write("lib.xml", kLibraryXml));
  CLinearThermalLib lib;
  ASSERT_TRUE(lib.LoadFrom(std::string_view(root.Dir() + "/lib.xml"))) << lib.GetError();
  EXPECT_EQ(lib.GetCode(), 7);
  ASSERT_EQ(lib.GetGroups().Length(), 4);
  const int types[] = {0, 201, 11, 0};
  for (int g = 0; g < 4; ++g)
    EXPECT_EQ(lib.GetGroups()[g]->GetType(), types[g]) << "group " << g;
  const CLinearThermalGroup* roof = lib.FindGroup(CLinearThermalType::Wall2Roof);
  ASSERT_NE(roof, nullptr);
  ASSERT_EQ(roof->GetItems().Length(), 3) << "elements of other names are skipped";
  EXPECT_EQ(roof->GetItems()[0].GetPic(), "r1.bmp");
  EXPECT_EQ(roof->GetItems()[2].GetHeatType(), 0) << "an empty HeatType leaves 0";
  EXPECT_EQ(lib.FindGroup(CLinearThermalType::HeatInside), lib.GetGroups()[1]);

  {
    ValueMethod interpolated(0);
    EXPECT_NEAR(lib.FindItem(0, 0, "R1", 45), 0.4, 1e-12);
    EXPECT_EQ(lib.FindItem(1, 0, "R1", 45), 0.0) << "no such detail of that insulation type";
    EXPECT_EQ(lib.FindItem(0, 5, "R1", 45), 0.0) << "no such group";
  }

  CLinearThermal record;
  record.SetType(0);
  record.SetCode(3);
  ASSERT_TRUE(lib.InitLinearThermal(record, 30, 0));
  EXPECT_EQ(record.GetCode(), 7);
  EXPECT_EQ(record.GetIndexName(), "R2") << "the group's default";
  EXPECT_DOUBLE_EQ(record.GetTran(), 0.6);

  CLinearThermal other;
  other.SetType(CLinearThermalType::WallTee);
  other.SetIndexName("mine");
  other.SetTran(0.25);
  EXPECT_FALSE(lib.InitLinearThermal(other, 30, 0));
  EXPECT_EQ(other.GetCode(), 7) << "no group fills it, but it takes the library's code";
  EXPECT_EQ(other.GetIndexName(), "mine");
  EXPECT_EQ(other.GetTran(), 0.25);
  other.SetCode(-1);
  EXPECT_FALSE(lib.InitLinearThermal(other, 30, 0));
  EXPECT_EQ(other.GetCode(), -1) << "a negative code is never refilled";

  // The written form reads back the same.
  CMarkup xml;
  lib.SaveTo(xml);
  CLinearThermalLib copy;
  copy.LoadFrom(xml);
  CMarkup again;
  copy.SaveTo(again);
  EXPECT_EQ(again.GetDoc(), xml.GetDoc());
  EXPECT_NE(xml.GetDoc().find("Type=\"内保温\""), std::string::npos) << xml.GetDoc();
}

TEST(CLinearThermalLib, FilesThatAreNoLibraryAreRefused) {
  TempInstall root;
  const struct {
    const char* what;
    const char* text; // null: no file
  } cases[] = {
      {"missing", nullptr},
      {"not XML", "<LinearThermalLib Code=\"1\"><Group></LinearThermalLib"},
      {"empty", ""},
      {"another kind of XML", "<Workset/>"},
  };
  for (const auto& c : cases) {
    const std::string path = root.Dir() + "/bad.xml";
    root.Remove("bad.xml");
    if (c.text) {
      ASSERT_TRUE(root.Write("bad.xml", c.text));
    }
    CLinearThermalLib lib;
    EXPECT_FALSE(lib.LoadFrom(std::string_view(path))) << c.what;
    EXPECT_EQ(lib.GetGroups().Length(), 0) << c.what;
    EXPECT_FALSE(lib.GetError().empty()) << c.what;
  }
}

} // namespace

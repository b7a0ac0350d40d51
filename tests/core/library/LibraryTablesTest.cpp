// LibraryTablesTest.cpp - reading and writing MATERIAL.DBF and STRUCTURE.DBF, the older two-table
// layout, and the shipped starter library (checked against its source table, dbfdump and hand
// calculations).
#include "LibraryTestUtil.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "settings/CEGlobalSetting.h"
#include "library/TMatLib.h"
#include "library/TStructLib.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <set>

namespace {

TableRow MatRow(const std::string& id, const std::string& name, const std::string& lambda = "0.81") {
  return {{"编号", id},     {"名称", name},         {"密度", "1800"},     {"导热系数", lambda},
          {"定压比热", "1050"}, {"蓄热系数", "10.63"}, {"渗透系数", "0.105"}, {"填充图案", "砖"},
          {"颜色", "1"},    {"备注", "r" + id}};
}

TableRow StructRow(const std::string& id, const std::string& name, const std::string& makeUp) {
  return {{"编号", id},         {"名称", name},     {"作法", makeUp}, {"透光比例", "0.000"},
          {"传热系数", "1.000"}, {"热惰性指标", "2.000"}, {"图片", ""},    {"备注", ""}};
}

std::vector<std::string> Column(const std::vector<TableRow>& rows, const std::string& col, bool withDeleted = false) {
  std::vector<std::string> out;
  for (const TableRow& r : rows)
    if (withDeleted || r.at("*") == "0")
      out.push_back(r.at(col));
  return out;
}

class TempFiles : public ::testing::Test {
protected:
  std::string Keep(std::string path) {
    EXPECT_FALSE(path.empty());
    m_paths.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const std::string& p : m_paths)
      std::remove(p.c_str());
  }

private:
  std::vector<std::string> m_paths;
};

using LibraryTables = TempFiles;

} // namespace

TEST_F(LibraryTables, MaterialNamesCarryTheirGroupPathBothWays) {
  const std::string path = Keep(MakeTable(MaterialColumns(), {MatRow("1", "墙体材料\\砖\\粘土砖"), MatRow("2", "水泥砂浆")}));
  TMatLib lib("材料库");
  ASSERT_TRUE(lib.OpenMatLib(path));
  TMaterial* brick = lib.FindMatByID("1");
  ASSERT_NE(brick, nullptr);
  EXPECT_EQ(brick->GetName(), "粘土砖");
  ASSERT_NE(brick->GetParent(), nullptr);
  EXPECT_EQ(brick->GetParent()->GetName(), "砖");
  EXPECT_EQ(brick->GetParent()->GetParent()->GetName(), "墙体材料");
  EXPECT_FLOAT_EQ(brick->GetHeatStoreCoef(), 10.63f);
  EXPECT_EQ(lib.GetFilePath(), path);

  ASSERT_TRUE(lib.Save(path, true));
  const auto rows = ReadTable(path);
  EXPECT_EQ(Column(rows, "名称"), (std::vector<std::string>{"墙体材料\\砖\\粘土砖", "水泥砂浆"}));
  EXPECT_EQ(Column(rows, "导热系数"), (std::vector<std::string>{"0.810", "0.810"}));
  EXPECT_EQ(Column(rows, "渗透系数"), (std::vector<std::string>{"0.1050", "0.1050"}));
}

// Tables of exactly twelve columns predate the heat storage column: S is computed.
TEST_F(LibraryTables, TwelveColumnTablesComputeTheHeatStorageCoefficient) {
  std::vector<std::string> cols = {"编号", "名称", "密度", "导热系数", "定压比热", "渗透系数", "填充图案",
                                   "颜色", "备注", "热惰性指标", "折射系数", "蓄热系数"};
  const std::string twelve = Keep(MakeTable(cols, {MatRow("1", "砖")}));
  TMatLib lib;
  ASSERT_TRUE(lib.OpenMatLib(twelve));
  EXPECT_NEAR(lib.FindMatByID("1")->GetHeatStoreCoef(), 10.55, 0.005); // not the column's 10.63

  cols.push_back("消光指数");
  const std::string thirteen = Keep(MakeTable(cols, {MatRow("1", "砖")}));
  ASSERT_TRUE(lib.OpenMatLib(thirteen));
  EXPECT_FLOAT_EQ(lib.FindMatByID("1")->GetHeatStoreCoef(), 10.63f);
}

TEST_F(LibraryTables, DuplicateMaterialNamesGetASuffixOnlyWhenTheSettingSaysSo) {
  const std::string path = Keep(MakeTable(MaterialColumns(), {MatRow("1", "砖\\粘土砖"), MatRow("2", "砖\\粘土砖")}));
  TMatLib lib;
  ASSERT_TRUE(lib.OpenMatLib(path));
  EXPECT_EQ(lib.FindMatByID("2")->GetName(), "粘土砖");

  const int saved = veskSet.IsSubSameNameMaterial();
  veskSet.SetSubSameNameMaterial(1);
  const bool opened = lib.OpenMatLib(path);
  veskSet.SetSubSameNameMaterial(saved);
  ASSERT_TRUE(opened);
  EXPECT_EQ(lib.FindMatByID("2")->GetName(), "粘土砖(1)");
}

TEST_F(LibraryTables, DeletedRowsAreSkippedAndOtherLibrariesAreTaggedByPosition) {
  const std::string a = Keep(MakeTable(MaterialColumns(), {MatRow("1", "a"), MatRow("2", "gone"), MatRow("3", "c")}, {1}));
  const std::string b = Keep(MakeTable(MaterialColumns(), {MatRow("4", "d")}));
  const std::string c = Keep(MakeTable(MaterialColumns(), {MatRow("5", "e")}));
  TMatLib lib;
  ASSERT_TRUE(lib.MakeMatLib({a, b, c}));
  EXPECT_EQ(lib.GetLeafNum(), 4);
  EXPECT_EQ(lib.FindMatByID("2"), nullptr);
  EXPECT_EQ(lib.FindMatByID("3")->GetLibIndex(), 0);
  EXPECT_EQ(lib.FindMatByID("4")->GetLibIndex(), 1);
  EXPECT_EQ(lib.FindMatByID("5")->GetLibIndex(), 2);

  MessageBoxRecorder boxes;
  EXPECT_FALSE(lib.MakeMatLib({a, "/nonexistent/MATERIAL.DBF", c}));
  EXPECT_EQ(lib.GetLeafNum(), 2); // what was read stays
  ASSERT_EQ(boxes.Calls().size(), 1u);
  // The message, then why the table did not open on a line of its own.
  EXPECT_EQ(boxes.Calls()[0].text.rfind("不能打开材料库:/nonexistent/MATERIAL.DBF!\n", 0), 0u) << boxes.Calls()[0].text;
  EXPECT_GT(boxes.Calls()[0].text.size(), std::string("不能打开材料库:/nonexistent/MATERIAL.DBF!\n").size());
}

TEST_F(LibraryTables, TablesThatCannotBeReadLeaveTheTreeAsItWas) {
  std::vector<std::string> noColour = MaterialColumns();
  std::erase(noColour, "颜色");
  const std::string bad = Keep(MakeTable(noColour, {MatRow("9", "x")}));
  const std::string good = Keep(MakeTable(MaterialColumns(), {MatRow("1", "a")}));
  TMatLib lib;
  ASSERT_TRUE(lib.OpenMatLib(good));
  MessageBoxRecorder boxes;
  EXPECT_FALSE(lib.OpenMatLib(bad));
  EXPECT_FALSE(lib.OpenMatLib("/nonexistent/MATERIAL.DBF"));
  EXPECT_FALSE(lib.OpenStructLib("/nonexistent/STRUCTURE.DBF", lib));
  EXPECT_FALSE(lib.OpenStructLib(good, lib)); // a material table is no construction table
  ASSERT_EQ(boxes.Calls().size(), 4u);
  EXPECT_EQ(boxes.Calls()[0].text, "非标准材料库:" + bad + "!");
  EXPECT_EQ(boxes.Calls()[1].text.rfind("不能打开材料库:/nonexistent/MATERIAL.DBF!\n", 0), 0u) << boxes.Calls()[1].text;
  EXPECT_EQ(boxes.Calls()[2].text.rfind("不能打开构造库:/nonexistent/STRUCTURE.DBF!\n", 0), 0u) << boxes.Calls()[2].text;
  EXPECT_EQ(boxes.Calls()[3].text, "非标准构造库:" + good + "!");
  EXPECT_EQ(lib.GetLeafNum(), 1);
  EXPECT_EQ(lib.GetFilePath(), good);

  const std::string empty = Keep(MakeTable(MaterialColumns(), {}));
  ASSERT_TRUE(lib.OpenMatLib(empty));
  EXPECT_EQ(lib.GetLeafNum(), 0);
}

TEST_F(LibraryTables, SavingReusesRowsInOrderAndRetiresTheRest) {
  struct Case {
    int leaves;
    std::vector<int> deletedBefore;
    std::vector<std::string> ids; // every row after the save, deleted ones included
    std::vector<std::string> live;
  } cases[] = {
      {2, {}, {"1", "2", "c"}, {"1", "2"}},                 // fewer leaves: the last row retired
      {4, {}, {"1", "2", "3", "4"}, {"1", "2", "3", "4"}},  // more: a row added at the end
      {2, {1}, {"1", "b", "2"}, {"1", "2"}},                // a deleted row is passed over
  };
  for (const Case& c : cases) {
    const std::string path = Keep(MakeTable(MaterialColumns(), {MatRow("a", "a"), MatRow("b", "b"), MatRow("c", "c")},
                                            c.deletedBefore));
    TMatLib lib("材料库");
    for (int i = 1; i <= c.leaves; ++i)
      lib.Append(MakeMat(std::to_string(i), "m" + std::to_string(i), 1000, 0.5), "组\\m" + std::to_string(i), false);
    ASSERT_TRUE(lib.Save(path, true));
    const auto rows = ReadTable(path);
    EXPECT_EQ(Column(rows, "编号", true), c.ids) << c.leaves;
    EXPECT_EQ(Column(rows, "编号"), c.live) << c.leaves;
    EXPECT_EQ(Column(rows, "名称").front(), "组\\m1");
  }
}

TEST_F(LibraryTables, SavingAnEmptyLibraryWritesNothing) {
  const std::string path = Keep(MakeTable(MaterialColumns(), {MatRow("1", "a")}));
  std::string before;
  ASSERT_TRUE(ReadFileBytes(path, before));
  TMatLib lib;
  EXPECT_TRUE(lib.Save(path, true));
  EXPECT_TRUE(lib.Save(true)); // no kept path
  std::string after;
  ASSERT_TRUE(ReadFileBytes(path, after));
  EXPECT_EQ(after, before);
}

// A table without a required column is left unchanged, and the caller is told that nothing was
// saved (an answer of true would make it believe the library was written).
TEST_F(LibraryTables, SavingIntoATableWithoutARequiredColumnFails) {
  std::vector<std::string> noColour = MaterialColumns();
  std::erase(noColour, "颜色");
  const std::string path = Keep(MakeTable(noColour, {MatRow("1", "a"), MatRow("2", "b")}));
  std::string before;
  ASSERT_TRUE(ReadFileBytes(path, before));
  TMatLib lib;
  lib.Append(MakeMat("7", "新", 1000, 0.5), "", false);
  MessageBoxRecorder boxes;
  EXPECT_FALSE(lib.Save(path, true));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "非标准材料库:MATERIAL.DBF! 无法保存到该文件");
  std::string after;
  ASSERT_TRUE(ReadFileBytes(path, after));
  EXPECT_EQ(after, before);

  const std::string structs = Keep(MakeTable({"编号", "名称", "作法"}, {}));
  TStructLib sl;
  sl.Append(MakeStruct("1", "墙", "1*20"), "", false);
  EXPECT_FALSE(sl.Save(structs, false));
  EXPECT_EQ(boxes.Calls().back().text, "非标准构造库:STRUCTURE.DBF! 无法保存到该文件");
  EXPECT_FALSE(sl.Save("/nonexistent/STRUCTURE.DBF", false));
  EXPECT_EQ(boxes.Calls().back().text.rfind("不能打开材料库:/nonexistent/STRUCTURE.DBF!\n", 0), 0u) << boxes.Calls().back().text;
}

// A name longer than its column, or a character code page 936 cannot store, would be cut or lost:
// the save is refused before any row changes.
TEST_F(LibraryTables, SavingATextTheColumnCannotHoldChangesNothing) {
  const std::string path = Keep(MakeTable(MaterialColumns(), {MatRow("1", "a")}));
  std::string before;
  ASSERT_TRUE(ReadFileBytes(path, before));
  for (const std::string& name : {std::string(61, 'x'), std::string("emoji 😀")}) {
    TMatLib lib;
    lib.Append(MakeMat("1", name, 1000, 0.5), "", false);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(lib.Save(path, true));
    EXPECT_EQ(boxes.Calls().size(), 1u);
    std::string after;
    ASSERT_TRUE(ReadFileBytes(path, after));
    EXPECT_EQ(after, before);
  }
}

TEST_F(LibraryTables, ConstructionTablesRoundTrip) {
  const std::string path = Keep(MakeTable(StructureColumns(), {StructRow("1", "外墙\\砖墙", "2*240*1.00"),
                                                               StructRow("2", "外墙\\砖墙", "2*370*1.00")}));
  TStructLib lib("构造库");
  TMatLib mats;
  ASSERT_TRUE(lib.OpenStructLib(path, mats));
  EXPECT_EQ(lib.FindStructByID("2")->GetName(), "砖墙(1)"); // constructions always get a suffix
  EXPECT_EQ(lib.FindStructByID("1")->GetLayers().Format(), "2*240*1.00");
  ASSERT_TRUE(lib.Save(path, false));
  const auto rows = ReadTable(path);
  EXPECT_EQ(Column(rows, "名称"), (std::vector<std::string>{"外墙\\砖墙", "外墙\\砖墙(1)"}));
  EXPECT_EQ(Column(rows, "作法"), (std::vector<std::string>{"2*240*1.00", "2*370*1.00"}));
  EXPECT_EQ(Column(rows, "传热系数"), (std::vector<std::string>{"1.000", "1.000"}));
}

// A number of a table row that is not one (a table edited by hand or by another program): that row
// is left out and named with its table, row, column and text; the rows around it read, and no figure
// is made from a prefix or a 0. A blank cell keeps its meaning (0).
TEST_F(LibraryTables, RowsWhoseNumberIsNotOneAreLeftOutAndNamed) {
  const char* hostile[] = {"abc", "1,5", "nan", "1e400", "0.81x", "*****"};
  for (const char* text : hostile) {
    SCOPED_TRACE(text);
    const std::string mats = Keep(MakeTable(MaterialColumns(), {MatRow("1", "砖"), MatRow("2", "砂浆", text), MatRow("3", "石")}));
    TMatLib lib("材料库");
    AdsOutCapture out;
    ASSERT_TRUE(lib.OpenMatLib(mats));
    EXPECT_NE(lib.FindMatByID("1"), nullptr);
    EXPECT_EQ(lib.FindMatByID("2"), nullptr);
    ASSERT_NE(lib.FindMatByID("3"), nullptr);
    EXPECT_DOUBLE_EQ(lib.FindMatByID("3")->GetConductivity(), 0.81);
    EXPECT_NE(out.Text().find("材料库 " + mats + " 第2行未读入：导热系数“" + text + "”" + FiniteNumberRefusal(text)),
              std::string::npos)
        << out.Text();

    TableRow bad = StructRow("2", "外墙\\坏", "2*240*1.00");
    bad["传热系数"] = text;
    const std::string structs =
        Keep(MakeTable(StructureColumns(), {StructRow("1", "外墙\\砖墙", "2*240*1.00"), bad,
                                            StructRow("3", "外墙\\厚度坏", std::string("2*") + text + "*1.00")}));
    TStructLib sl("构造库");
    out.Clear();
    ASSERT_TRUE(sl.OpenStructLib(structs, lib));
    EXPECT_NE(sl.FindStructByID("1"), nullptr);
    EXPECT_EQ(sl.FindStructByID("2"), nullptr);
    EXPECT_NE(out.Text().find("构造库 " + structs + " 第2行未读入：传热系数“" + text + "”"), std::string::npos)
        << out.Text();
    // In a make-up "," and "*" part the layers: there the text is a thickness only without them.
    if (std::string(text).find_first_of(",*") == std::string::npos) {
      EXPECT_EQ(sl.FindStructByID("3"), nullptr);
      EXPECT_NE(out.Text().find("构造库 " + structs + " 第3行未读入：作法“2*" + std::string(text) +
                                "*1.00”第1层：厚度“" + text + "”"),
                std::string::npos)
          << out.Text();
    }
  }
  // Blank cells read as they always have: no conductivity is 0 (a material thermal sums leave out),
  // no heat storage coefficient is computed, a layer without factor is 1.00.
  {
    TableRow row = MatRow("2", "无蓄热");
    row["蓄热系数"] = " ";
    const std::string path = Keep(MakeTable(MaterialColumns(), {MatRow("1", "空", ""), row}));
    TMatLib lib("材料库");
    AdsOutCapture out;
    ASSERT_TRUE(lib.OpenMatLib(path));
    EXPECT_EQ(out.Text(), "");
    ASSERT_NE(lib.FindMatByID("1"), nullptr);
    EXPECT_EQ(lib.FindMatByID("1")->GetConductivity(), 0.0);
    EXPECT_TRUE(lib.FindMatByID("1")->IsIgnored());
    ASSERT_NE(lib.FindMatByID("2"), nullptr);
    EXPECT_NEAR(lib.FindMatByID("2")->GetHeatStoreCoef(), std::sqrt(1050 * 0.81 * 1800 * 2 * std::numbers::pi / 86400), 1e-4);
  }
}

// A make-up's layers: thickness whole millimetres (a fraction keeps its whole part: a film under
// 1 mm is 0), factor 1.00 when absent or blank; anything else refuses the whole make-up unchanged.
TEST(TMultiMat, MakeUpsReadWholeOrAreRefusedUnchanged) {
  const struct {
    const char* text;
    const char* format; // nullptr: refused
    const char* refusal;
  } cases[] = {
      {"19*5*1.00,31*80*1.10", "19*5*1.00,31*80*1.10", ""},
      {"2*240", "2*240*1.00", ""},
      {"2*240*", "2*240*1.00", ""},
      {"3*0.5*1.00", "3*0*1.00", ""},
      {"", "", ""},
      {"2*24o*1.00", nullptr, "作法“2*24o*1.00”第1层：厚度“24o”数值后有多余字符"},
      {"2*240*1.00,5*20*1,5", nullptr, "作法“2*240*1.00,5*20*1,5”第3层“5”不是"},
      {"2*240*1.00,5*20*x", nullptr, "作法“2*240*1.00,5*20*x”第2层：修正系数“x”不是数值"},
      {"2*nan*1.00", nullptr, "作法“2*nan*1.00”第1层：厚度“nan”不是有限数值"},
      {"2*1e12*1.00", nullptr, "作法“2*1e12*1.00”第1层：厚度“1e12”不是整数"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TMultiMat layers;
    ASSERT_TRUE(layers.Init("7*100*1.00"));
    std::string why;
    EXPECT_EQ(layers.Init(c.text, &why), c.format != nullptr);
    if (c.format) {
      EXPECT_EQ(layers.Format(), c.format);
    } else {
      EXPECT_EQ(layers.Format(), "7*100*1.00");
      EXPECT_EQ(why.rfind(c.refusal, 0), 0u) << why;
    }
  }
}

TEST_F(LibraryTables, OlderTwoTableLayoutImports) {
  const std::string structs = Keep(MakeTable(
      {"Door_id", "Group_id", "Cname", "Anotation"},
      {{{"Door_id", "1"}, {"Group_id", "外墙"}, {"Cname", "砖墙"}, {"Anotation", "旧"}},
       {{"Door_id", "2"}, {"Group_id", "外墙"}, {"Cname", "无层"}},
       {{"Door_id", "3"}, {"Group_id", "屋顶"}, {"Cname", "屋面"}}}));
  const std::string layers = Keep(MakeTable(
      {"Struct_id", "Material_i", "Length"},
      {{{"Struct_id", "1"}, {"Material_i", "05"}, {"Length", "20"}},
       {{"Struct_id", "1"}, {"Material_i", "7"}, {"Length", "240"}},
       {{"Struct_id", "9"}, {"Material_i", "7"}, {"Length", "100"}}, // no such construction
       {{"Struct_id", "3"}, {"Material_i", "abc"}, {"Length", "120"}},
       {{"Struct_id", "3"}, {"Material_i", "7"}, {"Length", "9"}}},
      {4}));
  TStructLib lib("构造库");
  lib.OpenOldLib(structs, layers, "旧库", nullptr);
  TItemGroup* group = lib.GetStructGroup("旧库");
  ASSERT_NE(group, nullptr);
  TMatStruct* wall = group->FindStructByID("1");
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->GetRemark(), "旧");
  EXPECT_EQ(wall->GetLayers().Format(), "5*20*1.00,7*240*1.00");
  EXPECT_DOUBLE_EQ(wall->GetStoredSC(), 1.0);
  EXPECT_EQ(wall->GetParent()->GetName(), "外墙");
  EXPECT_DOUBLE_EQ(group->FindStructByID("2")->GetStoredSC(), 0.0); // no layer rows
  // A material id that is no number stays as it is, so it links to nothing.
  EXPECT_EQ(group->FindStructByID("3")->GetLayers().Format(), "abc*120*1.00");

  MessageBoxRecorder boxes;
  lib.OpenOldLib("/nonexistent/old.dbf", layers, "另一个", nullptr);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "/nonexistent/old.dbf");
  ASSERT_NE(lib.GetStructGroup("另一个"), nullptr);
  EXPECT_EQ(lib.GetStructGroup("另一个")->GetLength(), 0);
}

namespace {

using CsvRow = std::map<std::string, std::string>;

// The data rows of a source CSV (quoted fields allowed; '#' lines are comments).
std::vector<CsvRow> ReadCsv(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  std::vector<CsvRow> rows;
  std::vector<std::string> header;
  for (std::string line : Split(bytes, "\n")) {
    line = TrimRight(line);
    if (line.empty() || line[0] == '#')
      continue;
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char ch : line) {
      if (ch == '"')
        quoted = !quoted;
      else if (ch == ',' && !quoted)
        fields.emplace_back();
      else
        fields.back() += ch;
    }
    if (header.empty()) {
      header = fields;
      continue;
    }
    CsvRow row;
    for (size_t i = 0; i < header.size() && i < fields.size(); ++i)
      row[header[i]] = fields[i];
    rows.push_back(row);
  }
  return rows;
}

double Num(const std::string& text) { return text.empty() ? 0.0 : AtofC(text); }

class ShippedLibrary : public TempFiles {
protected:
  void SetUp() override {
    ASSERT_TRUE(mats.OpenMatLib(ShippedLibFile("MATERIAL.DBF")));
    ASSERT_TRUE(structs.OpenStructLib(ShippedLibFile("STRUCTURE.DBF"), mats));
    structs.FindMatPtrIn(mats, false);
  }
  TMatLib mats{"材料库"};
  TStructLib structs{"构造库"};
};

std::vector<std::string> AllTexts(TItemGroup& lib) {
  std::vector<std::string> out;
  lib.VisitLeaves([&](TTreeItem* item, TItemGroup*) {
    if (auto* m = dynamic_cast<TMaterial*>(item)) {
      TMaterial::Texts t;
      m->Format(t, true);
      out.insert(out.end(), t.begin(), t.end());
    } else if (auto* s = dynamic_cast<TMatStruct*>(item)) {
      TMatStruct::Texts t;
      s->Format(t, true);
      out.insert(out.end(), t.begin(), t.end());
    }
  });
  return out;
}

} // namespace

// The two material sources: GB 50176-93's rows (permeability in g/(m·h·Pa)) and the rows of GB 50176-2016
// Table B.1 the first does not hold (permeability as the table prints it, 10⁻⁴ g/(m·h·Pa)).
struct SMaterialSource {
  const char* file;
  const char* permeability;
  double permeabilityToKPa; // factor to the library's g/(m·h·kPa)
};
const SMaterialSource kMaterialSources[] = {{"Materials.csv", "permeability_g_m_h_Pa", 1000.0},
                                            {"Materials-GB50176-2016.csv", "permeability_1e-4_g_m_h_Pa", 0.1}};

// The shipped tables read whole: no row refused, every live row of each table a leaf (counted apart,
// from the table itself).
TEST(ShippedLibraryTables, EveryRowReadsWhole) {
  for (const char* file : {"MATERIAL.DBF", "STRUCTURE.DBF"}) {
    SCOPED_TRACE(file);
    const std::string path = ShippedLibFile(file);
    size_t live = 0;
    for (const TableRow& r : ReadTable(path))
      live += r.at("*") == "0";
    ASSERT_GT(live, 0u);
    AdsOutCapture out;
    TMatLib mats("材料库");
    TStructLib structs("构造库");
    const bool material = std::string(file) == "MATERIAL.DBF";
    ASSERT_TRUE(material ? mats.OpenMatLib(path) : structs.OpenStructLib(path, mats));
    EXPECT_EQ(out.Text().find("未读入"), std::string::npos) << out.Text();
    size_t leaves = 0;
    (material ? static_cast<TItemGroup&>(mats) : static_cast<TItemGroup&>(structs))
        .VisitLeaves([&](TTreeItem*, TItemGroup*) { ++leaves; });
    EXPECT_EQ(leaves, live);
  }
}

TEST_F(ShippedLibrary, MaterialsHoldTheValuesOfTheirSourceTable) {
  size_t total = 0;
  std::set<std::string> ids;
  for (const SMaterialSource& source : kMaterialSources) {
    const auto rows = ReadCsv(SourceFile(source.file));
    ASSERT_GT(rows.size(), 20u) << source.file;
    total += rows.size();
    for (const CsvRow& r : rows) {
      SCOPED_TRACE(r.at("path"));
      EXPECT_TRUE(ids.insert(r.at("id")).second) << "an id of both sources";
      TMaterial* m = mats.FindMatByID(r.at("id"));
      ASSERT_NE(m, nullptr);
      std::string path;
      m->GetPathName(path);
      EXPECT_EQ(path, r.at("path"));
      EXPECT_DOUBLE_EQ(m->GetDensity(), Num(r.at("density")));
      EXPECT_DOUBLE_EQ(m->GetConductivity(), Num(r.at("conductivity")));
      EXPECT_NEAR(m->GetHeatStoreCoef(), Num(r.at("heat_storage")), 1e-4);
      EXPECT_NEAR(m->GetSpecificHeat(), Num(r.at("specific_heat_kJ")) * 1000, 1e-9);
      EXPECT_NEAR(m->GetInfiltrate(), Num(r.at(source.permeability)) * source.permeabilityToKPa, 5e-5); // per kPa
      // Every material takes part in the thermal sums but copper and aluminium, whose λ (407, 203)
      // lies above the 100 W/(m·K) up to which the sums take a layer (a metal sheet's R is nil).
      EXPECT_EQ(m->IsIgnored(), Num(r.at("conductivity")) > 100);
      // The remark names the published table (and its edition) and row.
      EXPECT_EQ(m->GetRemark(), "来源：" + r.at("standard_table") + " " + r.at("table_row"));
      const std::string& c = r.at("confidence");
      EXPECT_TRUE(c == "high" || c == "medium" || c == "medium-low" || (c == "low" && !r.at("confirmation").empty()))
          << c;
    }
  }
  // No material without a row.
  EXPECT_EQ(mats.GetLeafNum(), static_cast<long>(total));
  // Two values the thermal design code is known by.
  EXPECT_DOUBLE_EQ(mats.FindMatByName("水泥砂浆")->GetConductivity(), 0.93);
  EXPECT_DOUBLE_EQ(mats.FindMatByName("钢筋混凝土")->GetConductivity(), 1.74);
}

// The polystyrene and polyurethane boards of GB 50176-2016 Table B.1, with the conductivity the table
// prints for them (expanded polystyrene 0.039; extruded 0.030 with skin, 0.032 without; rigid
// polyurethane foam 0.024), under the table's own category.
TEST_F(ShippedLibrary, HoldsThePolystyreneBoardsOfTableB1) {
  const struct {
    const char* name;
    double density, lambda, s;
  } cases[] = {{"聚苯乙烯泡沫塑料", 20, 0.039, 0.28},
               {"挤塑聚苯乙烯泡沫塑料(带表皮)", 35, 0.030, 0.34},
               {"挤塑聚苯乙烯泡沫塑料(不带表皮)", 35, 0.032, 0.34},
               {"聚氨酯硬泡沫塑料", 35, 0.024, 0.29}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* m = dynamic_cast<TMaterial*>(mats.FindItemByName(c.name));
    ASSERT_NE(m, nullptr);
    std::string path;
    m->GetPathName(path);
    EXPECT_EQ(path, std::string("GB50176-2016\\泡沫材料及多孔聚合物\\") + c.name);
    EXPECT_DOUBLE_EQ(m->GetConductivity(), c.lambda);
    EXPECT_DOUBLE_EQ(m->GetDensity(), c.density);
    EXPECT_FLOAT_EQ(static_cast<float>(m->GetHeatStoreCoef()), static_cast<float>(c.s));
    EXPECT_EQ(m->GetRemark().rfind("来源：《民用建筑热工设计规范》GB 50176-2016 表B.1 ", 0), 0u) << m->GetRemark();
  }
}

namespace {

// The numbers of one table row as the transcription prints it ("| 名称 | 20 | 1. 22 |"): the OCR's
// blank after a decimal point is taken out, and every number of every cell is listed in order.
std::vector<std::string> RowNumbers(const std::string& row) {
  std::string text = row;
  for (size_t i = 0; i + 2 < text.size(); ++i)
    if (text[i] == '.' && text[i + 1] == ' ' && std::isdigit(static_cast<unsigned char>(text[i + 2])) && i > 0 &&
        std::isdigit(static_cast<unsigned char>(text[i - 1])))
      text.erase(i + 1, 1);
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.'))
      ++j;
    out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

} // namespace

// Each GB 50176-2016 row against the table row it quotes: its values are, in the row's order, the
// numbers of that row, and the row has no other number than those the source lists as not shipped; its
// name is the table's. A row the data-source rated low carries its confirmation, and the S check it
// cites holds: the printed S is, to its printed digits, √(2π·λ·c·ρ/T) of the row (T = 24 h).
TEST_F(ShippedLibrary, GB50176_2016RowsAreTheNumbersOfTheRowsTheyQuote) {
  const auto rows = ReadCsv(SourceFile("Materials-GB50176-2016.csv"));
  ASSERT_GT(rows.size(), 50u);
  for (const CsvRow& r : rows) {
    SCOPED_TRACE(r.at("path"));
    const std::string& evidence = r.at("evidence");
    const size_t cut = evidence.rfind(" … ");
    const std::string row = cut == std::string::npos ? evidence : evidence.substr(cut + std::string(" … ").size());
    std::vector<std::string> numbers = RowNumbers(row);
    std::vector<std::string> shipped;
    for (const char* col : {"density", "conductivity", "heat_storage", "specific_heat_kJ", "permeability_1e-4_g_m_h_Pa"})
      if (!r.at(col).empty())
        shipped.push_back(r.at(col));
    // The shipped values in order, each the next number of the row that equals it.
    size_t at = 0;
    for (const std::string& v : shipped) {
      while (at < numbers.size() && AtofC(numbers[at]) != AtofC(v))
        ++at;
      ASSERT_LT(at, numbers.size()) << v << " is not (in order) a number of " << row;
      numbers.erase(numbers.begin() + static_cast<long>(at));
    }
    std::vector<std::string> unshipped;
    for (const std::string& v : Split(r.at("unshipped_cells"), ";"))
      if (!v.empty())
        unshipped.push_back(v);
    EXPECT_EQ(numbers, unshipped) << row;
    // The material's name (without the density it is told apart by) is the one the row, or the row
    // it is quoted after, prints: the OCR breaks long names with a blank.
    std::string name = r.at("path").substr(r.at("path").rfind('\\') + 1);
    name = name.substr(0, name.find("(ρ"));
    const size_t qualifier = name.find('(');
    std::string printed = evidence;
    std::erase(printed, ' ');
    EXPECT_NE(printed.find("|" + name.substr(0, qualifier) + "|"), std::string::npos) << evidence;
    const std::string& c = r.at("confidence");
    if (c == "low") {
      const std::string& confirmation = r.at("confirmation");
      ASSERT_FALSE(confirmation.empty());
      if (confirmation.find("S check") != std::string::npos) {
        const double rho = Num(r.at("density")), lambda = Num(r.at("conductivity")),
                     c1 = Num(r.at("specific_heat_kJ")) * 1000, s = Num(r.at("heat_storage"));
        const double computed = std::sqrt(2 * std::numbers::pi * lambda * c1 * rho / (24 * 3600));
        EXPECT_NEAR(computed, s, 0.005) << "S from the row's own λ, c and ρ";
      } else {
        EXPECT_NE(confirmation.find("second source"), std::string::npos);
        EXPECT_NE(confirmation.find(r.at("conductivity")), std::string::npos) << "the second source's λ";
      }
    } else {
      EXPECT_EQ(c, "medium");
      EXPECT_TRUE(r.at("confirmation").empty());
    }
  }
}

TEST_F(ShippedLibrary, ConstructionsHoldTheMakeUpsOfTheirSource) {
  const auto rows = ReadCsv(SourceFile("Constructions.csv"));
  ASSERT_GT(rows.size(), 10u);
  EXPECT_EQ(structs.GetLeafNum(), static_cast<long>(rows.size()));
  for (const CsvRow& r : rows) {
    TMatStruct* st = structs.FindStructByID(r.at("id"));
    ASSERT_NE(st, nullptr) << r.at("path");
    std::string path;
    st->GetPathName(path);
    EXPECT_EQ(path, r.at("path"));
    EXPECT_EQ(st->GetLayers().Format(), r.at("make_up")) << r.at("path");
    EXPECT_EQ(st->GetRemark(), r.at("remark")) << r.at("path");
  }
}

// Independent hand sums (GB 50176: R = Σ d/λ, Ri 0.11, Re 0.04; D = Σ R·S) for three of the shipped
// constructions, written out from the published material values.
TEST_F(ShippedLibrary, ConstructionValuesMatchHandCalculations) {
  struct Case {
    const char* id;
    double k, d;
  } cases[] = {
      // 5 水泥砂浆 + 80 岩棉板 + 20 水泥砂浆 + 200 钢筋混凝土 + 20 石灰水泥砂浆, outside insulation.
      {"1", 1 / (0.11 + 0.005 / 0.93 + 0.08 / 0.045 + 0.02 / 0.93 + 0.2 / 1.74 + 0.02 / 0.87 + 0.04),
       0.025 / 0.93 * 11.37 + 0.08 / 0.045 * 0.75 + 0.2 / 1.74 * 17.20 + 0.02 / 0.87 * 10.75},
      // 20 石灰水泥砂浆 + 240 重砂浆粘土砖 + 20 石灰水泥砂浆 between two rooms.
      {"31", 1 / (0.11 + 0.04 / 0.87 + 0.24 / 0.81 + 0.11), 0.04 / 0.87 * 10.75 + 0.24 / 0.81 * 10.63},
      // 20 水泥砂浆 + 120 钢筋混凝土 + 20 石灰水泥砂浆 between two storeys.
      {"21", 1 / (0.11 + 0.02 / 0.93 + 0.12 / 1.74 + 0.02 / 0.87 + 0.11),
       0.02 / 0.93 * 11.37 + 0.12 / 1.74 * 17.20 + 0.02 / 0.87 * 10.75},
      // The constructions of GB 50176-2016: the insulation's λ of Table B.1 times the factor of Table
      // B.2 for its place outside the structure in the severe cold and cold zones (聚苯板 1.05,
      // 挤塑聚苯板 1.10, 聚氨酯 1.15), the other layers' plain λ, Ri 0.11 and Re 0.04 (Tables B.4.1-1
      // and -2). The factor multiplies S as well, so each layer's R·S stays d·S/λ.
      // 5 水泥砂浆 + 80 聚苯乙烯泡沫塑料 (0.039, S 0.28) + 20 水泥砂浆 + 200 钢筋混凝土 + 20 石灰水泥砂浆.
      {"6", 1 / (0.11 + 0.005 / 0.93 + 0.08 / (0.039 * 1.05) + 0.02 / 0.93 + 0.2 / 1.74 + 0.02 / 0.87 + 0.04),
       0.025 / 0.93 * 11.37 + 0.08 / 0.039 * 0.28 + 0.2 / 1.74 * 17.20 + 0.02 / 0.87 * 10.75},
      // The same wall with 70 挤塑聚苯乙烯泡沫塑料 with skin (0.030, S 0.34).
      {"7", 1 / (0.11 + 0.005 / 0.93 + 0.07 / (0.030 * 1.10) + 0.02 / 0.93 + 0.2 / 1.74 + 0.02 / 0.87 + 0.04),
       0.025 / 0.93 * 11.37 + 0.07 / 0.030 * 0.34 + 0.2 / 1.74 * 17.20 + 0.02 / 0.87 * 10.75},
      // 5 水泥砂浆 + 70 聚苯乙烯泡沫塑料 + 20 水泥砂浆 + 240 重砂浆粘土砖 (0.81, S 10.63) + 20 石灰水泥砂浆.
      {"8", 1 / (0.11 + 0.005 / 0.93 + 0.07 / (0.039 * 1.05) + 0.02 / 0.93 + 0.24 / 0.81 + 0.02 / 0.87 + 0.04),
       0.025 / 0.93 * 11.37 + 0.07 / 0.039 * 0.28 + 0.24 / 0.81 * 10.63 + 0.02 / 0.87 * 10.75},
      // Roof: 40 细石混凝土 (碎石、卵石混凝土 2300: 1.51, S 15.36) + 20 水泥砂浆 + 80 挤塑聚苯乙烯泡沫塑料 +
      // 20 水泥砂浆 + 30 加气混凝土 500 of Table B.1 (0.14, S 2.31) + 120 钢筋混凝土 + 20 石灰水泥砂浆.
      {"13",
       1 / (0.11 + 0.04 / 1.51 + 0.02 / 0.93 + 0.08 / (0.030 * 1.10) + 0.02 / 0.93 + 0.03 / 0.14 + 0.12 / 1.74 +
            0.02 / 0.87 + 0.04),
       0.04 / 1.51 * 15.36 + 0.04 / 0.93 * 11.37 + 0.08 / 0.030 * 0.34 + 0.03 / 0.14 * 2.31 + 0.12 / 1.74 * 17.20 +
           0.02 / 0.87 * 10.75},
      // The same roof with 60 聚氨酯硬泡沫塑料 (0.024, S 0.29).
      {"14",
       1 / (0.11 + 0.04 / 1.51 + 0.02 / 0.93 + 0.06 / (0.024 * 1.15) + 0.02 / 0.93 + 0.03 / 0.14 + 0.12 / 1.74 +
            0.02 / 0.87 + 0.04),
       0.04 / 1.51 * 15.36 + 0.04 / 0.93 * 11.37 + 0.06 / 0.024 * 0.29 + 0.03 / 0.14 * 2.31 + 0.12 / 1.74 * 17.20 +
           0.02 / 0.87 * 10.75},
      // Floor over outside air, from its underside: 5 水泥砂浆 + 80 聚苯乙烯泡沫塑料 + 120 钢筋混凝土 + 20
      // 水泥砂浆; outside air below (Re 0.04), the room above (Ri 0.11).
      {"22", 1 / (0.11 + 0.005 / 0.93 + 0.08 / (0.039 * 1.05) + 0.12 / 1.74 + 0.02 / 0.93 + 0.04),
       0.025 / 0.93 * 11.37 + 0.08 / 0.039 * 0.28 + 0.12 / 1.74 * 17.20},
  };
  for (const Case& c : cases) {
    TMatStruct* st = structs.FindStructByID(c.id);
    ASSERT_NE(st, nullptr) << c.id;
    EXPECT_NEAR(st->OnlyGetUValue(), c.k, 0.0005) << c.id;
    EXPECT_NEAR(st->GetDValue(), c.d, 0.0005) << c.id;
  }
  // Every layered construction links all its layers; windows and doors carry no K of their own.
  AdsOutCapture out;
  structs.FindMatPtrIn(mats, false);
  EXPECT_EQ(out.Text(), "");
  EXPECT_EQ(structs.FindStructByID("41")->GetWinNumLayer(), 2);
  EXPECT_EQ(structs.FindStructByID("42")->GetWinNumLayer(), 3);
  // The floor over outside air opens the group the working set keeps such floors in.
  std::string path;
  structs.FindStructByID("22")->GetPathName(path);
  EXPECT_EQ(path.rfind("挑空楼板\\", 0), 0u) << path;
}

// A layer's correction factor is 1.00 unless its construction names the Table B.2 row it takes; then
// the insulation layers (and only they) carry the factor that row prints for the severe cold and cold
// zones, the first factor of the quoted "室外" row.
TEST_F(ShippedLibrary, CorrectionFactorsAreThoseOfTheQuotedTableB2Rows) {
  int corrected = 0;
  for (const CsvRow& r : ReadCsv(SourceFile("Constructions.csv"))) {
    SCOPED_TRACE(r.at("path"));
    double factor = 1.0;
    if (!r.at("correction_source").empty()) {
      const std::string& evidence = r.at("correction_evidence");
      const size_t row = evidence.rfind(" … ");
      ASSERT_NE(row, std::string::npos);
      const std::string cells = evidence.substr(row);
      ASSERT_NE(cells.find("| 室外 |"), std::string::npos) << "the factor of the place outside the structure";
      const std::vector<std::string> numbers = RowNumbers(cells);
      ASSERT_EQ(numbers.size(), 4u) << cells; // one factor per zone, severe cold and cold first
      factor = AtofC(numbers[0]);
      EXPECT_NE(r.at("correction_source").find(numbers[0]), std::string::npos);
      EXPECT_NE(r.at("path").find("严寒和寒冷地区"), std::string::npos) << "the zone is stated";
    }
    int withFactor = 0;
    for (const std::string& layer : Split(r.at("make_up"), ",")) {
      const std::vector<std::string> parts = Split(layer, "*");
      if (parts.size() != 3)
        continue;
      const double a = AtofC(parts[2]);
      if (a != 1.0) {
        ++withFactor;
        EXPECT_DOUBLE_EQ(a, factor) << layer;
        auto* mat = mats.FindMatByID(parts[0]);
        ASSERT_NE(mat, nullptr);
        std::string group;
        mat->GetPathName(group);
        EXPECT_NE(group.find("泡沫材料及多孔聚合物"), std::string::npos) << "only the insulation is corrected";
      }
    }
    EXPECT_EQ(withFactor, factor == 1.0 ? 0 : 1) << r.at("make_up");
    corrected += withFactor;
  }
  EXPECT_EQ(corrected, 6);
}

TEST_F(ShippedLibrary, SavesBackAndReloadsIdentical) {
  const std::string matCopy = Keep(CopyToTemp(ShippedLibFile("MATERIAL.DBF")));
  const std::string structCopy = Keep(CopyToTemp(ShippedLibFile("STRUCTURE.DBF")));
  std::string matBefore, structBefore;
  ASSERT_TRUE(ReadFileBytes(matCopy, matBefore));
  ASSERT_TRUE(ReadFileBytes(structCopy, structBefore));
  ASSERT_TRUE(mats.Save(matCopy, true));
  ASSERT_TRUE(structs.Save(structCopy, false));
  // The tables were written by this writer: saving them unchanged gives the same bytes, but for the
  // date of the last update that a table's header carries (bytes 1 to 3: year since 1900, month, day).
  std::string matAfter, structAfter;
  ASSERT_TRUE(ReadFileBytes(matCopy, matAfter));
  ASSERT_TRUE(ReadFileBytes(structCopy, structAfter));
  auto undated = [](std::string bytes) {
    if (bytes.size() > 3)
      bytes.replace(1, 3, 3, '\0');
    return bytes;
  };
  EXPECT_EQ(undated(matAfter), undated(matBefore));
  EXPECT_EQ(undated(structAfter), undated(structBefore));

  TMatLib mats2("材料库");
  TStructLib structs2("构造库");
  ASSERT_TRUE(mats2.OpenMatLib(matCopy));
  ASSERT_TRUE(structs2.OpenStructLib(structCopy, mats2));
  EXPECT_EQ(AllTexts(mats2), AllTexts(mats));
  EXPECT_EQ(AllTexts(structs2), AllTexts(structs));
}

// shapelib's dbfdump, an independent reader of dBase files, sees the same rows.
TEST_F(ShippedLibrary, DbfdumpReadsTheTables) {
  FILE* pipe = popen(("dbfdump -m " + ShippedLibFile("MATERIAL.DBF") + " 2>&1").c_str(), "r");
  if (!pipe)
    GTEST_SKIP() << "dbfdump not available";
  std::string output;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
    output.append(buf, n);
  if (pclose(pipe) != 0 && output.find("Record") == std::string::npos)
    GTEST_SKIP() << "dbfdump not available: " << output;
  const std::string text = Utf8FromCp936(output);
  EXPECT_NE(text.find("混凝土\\普通混凝土\\钢筋混凝土"), std::string::npos);
  EXPECT_NE(text.find("1.740"), std::string::npos);
  size_t records = 0;
  for (size_t pos = 0; (pos = text.find("Record:", pos)) != std::string::npos; ++pos)
    ++records;
  EXPECT_EQ(records, static_cast<size_t>(mats.GetLeafNum()));
}

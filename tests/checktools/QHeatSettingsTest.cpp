// QHeatSettingsTest.cpp - reading the heating-consumption settings file: variables with the default
// ones added, correction groups with their city lists, item lists whose items inherit rows and
// columns, sub-items of both kinds with their attribute rules, the standard's fixed temperatures,
// the order of the lists, and both name tables.
#include "checktools/CQHeatSettings.h"

#include "platform/office/OfficeTestSupport.h"
#include "support/ScopedGlobals.h"

#include "settings/CVesStdSetting.h"

#include "draftkernel/CMarkup.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using officetest::TempFolder;

CQHeatSettings Read(const std::string& text) {
  CMarkup xml;
  EXPECT_TRUE(xml.SetDoc(text));
  CQHeatSettings s;
  EXPECT_TRUE(s.LoadFrom(xml));
  return s;
}

const char* const kSettings = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<QHeatSetings>
<VarList SheetIndex="2">
<Var Name="t" Prec="2" Value="-1.25" ChsName="采暖期室外平均温度" Column="3" Row="4"/>
<Var Name="Ka" ChsName="窗墙比-平均" SheetIndex="5"/>
</VarList>
<ModCoefGroupList>
<ModCoefGroup Filter="NumFloor&gt;3">
<CityList Province="北京"><City>北京</City><City>延庆</City></CityList>
<ModCoef Name="eS" Value="0.83"/>
<ModCoef Name="eN" Value="S*2"/>
</ModCoefGroup>
<ModCoefGroup><ModCoef Name="eS" Value="1"/></ModCoefGroup>
</ModCoefGroupList>
<ItemListList>
<ItemList SheetIndex="1" ColumnK="5" ColumnArea="6" ColumnModCoef="" Filter="1">
<Item Name="外墙" ModCoef="eS" Row_I="10" ColumnAreaI="3" ColumnIty="4" Tn="18" Te="">
<SubItem EnclsType="外墙" OrientType="南" HeatingSpace="否" BayWin="是"/>
<SubItem EnclsType="非楼梯间外墙(无阳台外墙标记)" OrientType="全部"/>
</Item>
<Item Name="外窗" ColumnK="7" ColumnIty="9">
<SubItem EnclsType="外窗（不含凸窗）" OrientType="东" GlassLayer="5" ExtShade="是" ModiKCo="0.9"/>
<SubItem EnclsType="不采暖封闭阳台窗" OrientType="斜" GlassLayer="-1"/>
<SubItem EnclsType="阳台栏板" OrientType="下"/>
</Item>
<Item Name="屋顶" Row="20" Row_I="0"><SubItem EnclsType="不知道"/></Item>
<Item Name="地面"/>
</ItemList>
</ItemListList>
</QHeatSetings>)xml";

TEST(QHeatSettings, VariablesGroupsAndItemsAsTheFileGivesThem) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  CQHeatSettings s = Read(kSettings);
  // Variables: the file's, then the defaults not named there (t is).
  ASSERT_GE(s.m_vars.size(), 2u);
  EXPECT_EQ(s.m_iVarSheetIndex, 2);
  const CQHeatVar& t = s.m_vars[0];
  EXPECT_EQ(t.Name, "t");
  EXPECT_EQ(t.Prec, 2);
  EXPECT_DOUBLE_EQ(t.Value, -1.25);
  EXPECT_EQ(t.ChsName, "采暖期室外平均温度");
  EXPECT_EQ(t.SheetIndex, 2) << "the list's sheet";
  EXPECT_EQ(t.Column, 3);
  EXPECT_EQ(t.Row, 4);
  const CQHeatVar& ka = s.m_vars[1];
  EXPECT_EQ(ka.Prec, 6);
  EXPECT_EQ(ka.SheetIndex, 5);
  EXPECT_EQ(ka.Column, -1);
  const struct {
    const char* name;
    int prec;
  } defaults[] = {{"NumFloor", 0}, {"hdd", 0}, {"cdd", 0}, {"S", 2},   {"M", 2},  {"Cm", 2},
                  {"CmE", 2},      {"CmS", 2}, {"CmW", 2}, {"CmN", 2}};
  EXPECT_EQ(s.m_vars.size(), 2u + std::size(defaults)) << "t is not added twice";
  for (const auto& d : defaults) {
    const CQHeatVar* v = s.FindVar(d.name);
    ASSERT_NE(v, nullptr) << d.name;
    EXPECT_EQ(v->Prec, d.prec) << d.name;
    EXPECT_EQ(v->Value, 0.0) << d.name;
    EXPECT_EQ(v->Row, -1) << d.name;
  }
  EXPECT_EQ(s.FindVar("t")->Prec, 2);

  // Groups.
  ASSERT_EQ(s.m_groups.size(), 2u);
  EXPECT_EQ(s.m_groups[0].Filter, "NumFloor>3");
  EXPECT_EQ(s.m_groups[0].CityList.Province, "北京");
  EXPECT_EQ(s.m_groups[0].CityList.Cities, (std::vector<std::string>{"北京", "延庆"}));
  ASSERT_EQ(s.m_groups[0].ModCoefs.size(), 2u);
  EXPECT_EQ(s.m_groups[0].ModCoefs[1].Name, "eN");
  EXPECT_EQ(s.m_groups[0].ModCoefs[1].Value, "S*2");
  EXPECT_TRUE(s.m_groups[1].CityList.Province.empty());
  EXPECT_EQ(s.m_groups[1].ModCoefs.size(), 1u);

  // Items: rows, inherited columns and texts as a table.
  ASSERT_EQ(s.m_lists.size(), 1u);
  const CQHeatItemList& l = *s.m_lists[0];
  EXPECT_EQ(l.SheetIndex, 1);
  EXPECT_EQ(l.ColumnModCoef, 0) << "an empty attribute reads as 0";
  EXPECT_EQ(l.Filter, "1");
  ASSERT_EQ(l.Items.size(), 4u);
  const struct {
    int row, rowI, colK, colArea, colAreaI, colIty;
    const char* modCoef;
    const char* tn;
  } rows[] = {
      {1, 10, 5, 6, 3, 4, "eS", "18"},
      {2, 11, 7, 6, 3, 9, "1", ""},
      {20, 0, 5, 6, 3, 9, "1", ""},
      {21, 0, 5, 6, 3, 9, "1", ""},
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const CQHeatItem& it = *l.Items[i];
    EXPECT_EQ(it.pList, &l);
    EXPECT_EQ(it.Row, rows[i].row);
    EXPECT_EQ(it.Row_I, rows[i].rowI);
    EXPECT_EQ(it.ColumnK, rows[i].colK);
    EXPECT_EQ(it.ColumnArea, rows[i].colArea);
    EXPECT_EQ(it.ColumnAreaI, rows[i].colAreaI);
    EXPECT_EQ(it.ColumnIty, rows[i].colIty);
    EXPECT_EQ(it.ModCoef, rows[i].modCoef);
    EXPECT_EQ(it.ModCoef2, "1");
    EXPECT_EQ(it.Tn, rows[i].tn);
    EXPECT_EQ(it.dTn, 9996.0) << "unset until evaluated";
  }
}

TEST(QHeatSettings, SubItemsOfBothKindsWithTheirAttributeRules) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  CQHeatSettings s = Read(kSettings);
  const CQHeatItemList& l = *s.m_lists[0];
  const auto& wall = l.Items[0]->SubItems;
  ASSERT_EQ(wall.size(), 2u);
  EXPECT_FALSE(wall[0]->IsWindow());
  EXPECT_EQ(wall[0]->m_iEnclsType, 1);
  EXPECT_EQ(wall[0]->m_iOrient, 1);
  EXPECT_FALSE(wall[0]->m_bHeatingSpace);
  EXPECT_EQ(wall[0]->m_iBayWin, 2);
  EXPECT_EQ(wall[1]->m_iEnclsType, 318) << "plain parentheses";
  EXPECT_EQ(wall[1]->m_iOrient, -1);
  EXPECT_TRUE(wall[1]->m_bHeatingSpace);
  EXPECT_EQ(wall[1]->m_iBayWin, 0) << "absent, no bay boards in the standard";

  const auto& win = l.Items[1]->SubItems;
  ASSERT_EQ(win.size(), 3u);
  ASSERT_TRUE(win[0]->IsWindow());
  const auto& w0 = static_cast<const CWinHeatTranSubItem&>(*win[0]);
  EXPECT_EQ(w0.m_iEnclsType, 213) << "full-width parentheses";
  EXPECT_EQ(w0.m_iOrient, 0);
  EXPECT_EQ(w0.m_iGlassLayer, 2) << "5 is out of range";
  EXPECT_TRUE(w0.m_bExtShade);
  EXPECT_DOUBLE_EQ(w0.m_dModiKCo, 0.9);
  ASSERT_TRUE(win[1]->IsWindow()) << "the balcony window by its name";
  const auto& w1 = static_cast<const CWinHeatTranSubItem&>(*win[1]);
  EXPECT_EQ(w1.m_iEnclsType, 19);
  EXPECT_EQ(w1.m_iOrient, -1) << "an unknown orientation";
  EXPECT_EQ(w1.m_iGlassLayer, 2);
  EXPECT_FALSE(w1.m_bExtShade);
  EXPECT_DOUBLE_EQ(w1.m_dModiKCo, 1.0);
  EXPECT_FALSE(win[2]->IsWindow());
  EXPECT_EQ(win[2]->m_iEnclsType, 212) << "an alias";
  EXPECT_EQ(win[2]->m_iOrient, 5);
  EXPECT_EQ(l.Items[2]->SubItems[0]->m_iEnclsType, 0) << "an unknown type";
}

TEST(QHeatSettings, TheStandardsFlagsFixTemperaturesAndBayWindows) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  CVesStdSetting::g_stdSet.SetOtherExtFlag2(64, 1);
  CQHeatSettings s = Read(kSettings);
  for (const auto& it : s.m_lists[0]->Items) {
    EXPECT_EQ(it->Tn, "21");
    EXPECT_EQ(it->Te, "20");
  }
}

TEST(QHeatSettings, ListsInTheWrongOrderOrWithoutTheRootReadNothing) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  // The item lists before the variables: the variables are read, the lists are not found after them.
  CQHeatSettings s = Read("<QHeatSetings><ItemListList><ItemList><Item/></ItemList></ItemListList>"
                          "<VarList><Var Name=\"x\"/></VarList></QHeatSetings>");
  EXPECT_TRUE(s.m_lists.empty());
  EXPECT_NE(s.FindVar("x"), nullptr);
  // No root: nothing is read, not even the default variables; what was held stays.
  s.m_lists.push_back(std::make_unique<CQHeatItemList>());
  CMarkup other;
  ASSERT_TRUE(other.SetDoc("<Other><VarList/></Other>"));
  const size_t vars = s.m_vars.size();
  EXPECT_TRUE(s.LoadFrom(other));
  EXPECT_EQ(s.m_vars.size(), vars);
  EXPECT_EQ(s.m_lists.size(), 1u);
  CQHeatSettings empty;
  EXPECT_TRUE(empty.LoadFrom(other));
  EXPECT_TRUE(empty.m_vars.empty());
  // A file that cannot be read.
  EXPECT_FALSE(empty.Load("/nonexistent/居建采暖（默认）.hcr"));
  s.Clear();
  EXPECT_TRUE(s.m_vars.empty() && s.m_groups.empty() && s.m_lists.empty());
}

// Every number of the file is read whole: a hostile value in a real or an int attribute of any
// level refuses the file, which keeps nothing of it, and the error names the file, the line the
// value stands on (counted here in the text), the element, the attribute and the value.
TEST(QHeatSettings, AValueThatIsNotOneNumberRefusesTheFileNamingIt) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  TempFolder tmp;
  const std::string path = tmp.File("居建采暖.hcr");
  const struct {
    const char* written; // as the fixture holds it
    const char* element;
    const char* attribute;
    bool isInt;
  } places[] = {
      {"Value=\"-1.25\"", "Var", "Value", false},
      {"ModiKCo=\"0.9\"", "SubItem", "ModiKCo", false},
      {"Column=\"3\"", "Var", "Column", true},
      {"ColumnK=\"5\"", "ItemList", "ColumnK", true},
      {"Row=\"20\"", "Item", "Row", true},
      {"GlassLayer=\"5\"", "SubItem", "GlassLayer", true},
  };
  const struct {
    const char* value;
    const char* why;
  } hostile[] = {{"1.5abc", "数值后有多余字符"}, {"abc", "不是数值"},          {"", "不是数值"},
                 {"nan", "不是有限数值"},        {"1e400", "不是有限数值"},     {"-", "不是数值"},
                 {"1,5", "数值后有多余字符"},    {"inf", "不是有限数值"},       {"2.5", "不是整数"}};
  for (const auto& p : places)
    for (const auto& h : hostile) {
      const bool read = (!p.isInt && std::string(h.value) == "2.5") || (p.isInt && std::string(h.value).empty());
      std::string text = kSettings;
      const size_t at = text.find(p.written);
      ASSERT_NE(at, std::string::npos) << p.written;
      const std::string attr = std::string(p.attribute) + "=\"" + h.value + "\"";
      text.replace(at, std::string(p.written).size(), attr);
      const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
      ASSERT_TRUE(WriteFileAtomic(path, text));
      CQHeatSettings s;
      const std::string where = std::string(p.attribute) + "=" + h.value;
      if (read) {
        // A real of 2.5 is one; an empty int is an absent one, as the file's lists write it.
        EXPECT_TRUE(s.Load(path)) << where << "\n" << s.GetError();
        EXPECT_TRUE(s.GetError().empty()) << where;
        continue;
      }
      EXPECT_FALSE(s.Load(path)) << where;
      EXPECT_TRUE(s.m_vars.empty() && s.m_groups.empty() && s.m_lists.empty()) << where;
      EXPECT_NE(s.GetError().find("文件“" + path + "”中有1个数值不可用"), std::string::npos) << s.GetError();
      EXPECT_NE(s.GetError().find(StrFormat("第%d行 <%s> %s %s", line, p.element, attr.c_str(), h.why)),
                std::string::npos)
          << where << ": " << s.GetError();
    }
  // The fixture itself reads, and a second load after a refused one starts afresh.
  ASSERT_TRUE(WriteFileAtomic(path, kSettings));
  CQHeatSettings s;
  EXPECT_TRUE(s.Load(path)) << s.GetError();
  EXPECT_TRUE(s.GetError().empty());
  ASSERT_NE(s.FindVar("t"), nullptr);
  EXPECT_DOUBLE_EQ(s.FindVar("t")->Value, -1.25);
}

TEST(QHeatSettings, NameTables) {
  const struct {
    const char* name;
    int code;
  } names[] = {{"外墙", 1}, {"周边地面", 100}, {"非周边地面2", 8}, {"周边屋顶", 22}, {"屋顶防火隔离带", 22},
               {"控温房间楼板", 9}, {"楼梯间隔墙", 10}, {"户间隔墙", 208}, {"阳台顶板", 210}, {"阳台底板", 211},
               {"采暖与非采暖楼板(不与室外连通)", 219}, {"采暖与非采暖楼板（不与室外连通）", 219},
               {"有阳台外窗标记外窗（有隔墙）", 313}, {"不采暖地上室上部地板", 325}, {"", 0}, {"外 墙", 0}};
  for (const auto& n : names)
    EXPECT_EQ(QHeatEnclsTypeFromName(n.name), n.code) << n.name;
  EXPECT_EQ(QHeatEnclsTypeName(213, nullptr), "外窗（不含凸窗）");
  EXPECT_EQ(QHeatEnclsTypeName(22, nullptr), "周边屋顶");
  EXPECT_EQ(QHeatEnclsTypeName(25, nullptr), "未知");
  for (int code : {1, 19, 100, 207, 311, 318, 325})
    EXPECT_EQ(QHeatEnclsTypeFromName(QHeatEnclsTypeName(code, nullptr)), code) << code;
  const struct {
    const char* name;
    int code;
  } orients[] = {{"全部", -1}, {"东", 0}, {"南", 1}, {"西", 2}, {"北", 3}, {"上", 4}, {"下", 5}, {"东南", -1}};
  for (const auto& o : orients)
    EXPECT_EQ(QHeatOrientFromName(o.name), o.code) << o.name;
}

// The file of the standard's heat-index template, else the default one under the program root.
TEST(QHeatSettings, FileLocation) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  TempFolder root;
  std::filesystem::create_directories(root.File("sys/std"));
  ASSERT_TRUE(WriteFileAtomic(root.File("sys/std/居建采暖（默认）.hcr"), "<QHeatSetings/>"));
  const std::string was = g_sAppRoot;
  SetAppRoot(root.Path());
  AdsOutCapture out;
  const std::string path = FindQHeatSettingsFile();
  SetAppRoot(was);
  EXPECT_EQ(std::filesystem::path(path).filename().string(), "居建采暖（默认）.hcr");
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  EXPECT_TRUE(out.Text().empty()) << "no template named: no warning";
}

} // namespace

namespace {

// A variable of that name, decimals and value; a coefficient of that name, text and value.
CQHeatVar Var(const char* name, int prec, double value) {
  CQHeatVar v;
  v.Name = name;
  v.Prec = prec;
  v.Value = value;
  return v;
}
CQHeatModCoef Coef(const char* name, const char* text, double value) {
  CQHeatModCoef c;
  c.Name = name;
  c.Value = text;
  c.dValue = value;
  return c;
}

// Expressions with the variables, a group's coefficients, Chinese names, and the error texts.
TEST(QHeatSettings, FormulasUseTheVariablesAndTheGroupsCoefficients) {
  CQHeatSettings s;
  s.m_vars.push_back(Var("t", 1, -1.5));
  s.m_vars.push_back(Var("S", 2, 0.3));
  s.m_vars.push_back(Var("层数", 0, 6));
  s.m_vars.push_back(Var("", 0, 99)); // no name: not a variable
  CQHeatModCoefGroup g;
  g.ModCoefs.push_back(Coef("eS", "0.83", 0.83));
  g.ModCoefs.push_back(Coef("窗修正", "", 1.1));
  AdsOutCapture out;
  const struct {
    const char* text;
    bool group;
    double value;
  } cases[] = {
      {"18-t", false, 19.5},       {"S>0.25", false, 1.0},     {"(S<=0.25)*2", false, 0.0},
      {"层数*2+1", false, 13.0},    {"eS*(18-t)", true, 0.83 * 19.5}, {"窗修正*层数", true, 1.1 * 6},
      {"", true, 0.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(c.group ? s.EvaluateFormula(c.text, g) : s.EvaluateFormula(c.text), c.value, 1e-12) << c.text;
  EXPECT_TRUE(out.Text().empty()) << out.Text();

  EXPECT_EQ(s.EvaluateFormula("eS*2"), 0.0) << "a group's name without the group";
  EXPECT_NE(out.Text().find("\n错误:"), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("\n原文:eS*2"), std::string::npos) << out.Text();
  out.Clear();
  EXPECT_EQ(s.EvaluateFormula("t*(", g), 0.0);
  EXPECT_NE(out.Text().find("\n错误:"), std::string::npos) << out.Text();
  EXPECT_EQ(out.Text().find("原文"), std::string::npos) << "the group form prints no source";
}

// A formula names what it needs: the missing texts of the variables and coefficients it names come
// back once each (in no particular order), also from a branch its value did not take; a coefficient
// stands for a variable of its name; names it does not use add nothing.
TEST(QHeatSettings, AFormulaListsTheMissingFiguresItNames) {
  CQHeatSettings s;
  s.m_vars.push_back(Var("t", 1, -1.5));
  s.m_vars.push_back(Var("S", 2, 0.0));
  s.m_vars.back().Missing = "S unknown";
  s.m_vars.push_back(Var("M", 2, 0.0));
  s.m_vars.back().Missing = "M unknown";
  s.m_vars.push_back(Var("eS", 2, 0.0));
  s.m_vars.back().Missing = "variable eS unknown";
  CQHeatModCoefGroup g;
  g.ModCoefs.push_back(Coef("eS", "0.83", 0.83)); // known, in place of the variable
  g.ModCoefs.push_back(Coef("eM", "M*2", 0.0));
  g.ModCoefs.back().Missing = "M unknown";
  const struct {
    const char* text;
    bool group;
    std::vector<std::string> missing;
  } cases[] = {
      {"18-t", false, {}},
      {"S*(18-t)+S", false, {"S unknown"}},
      {"t<0 ? 1 : S", false, {"S unknown"}},
      {"S+M", false, {"S unknown", "M unknown"}},
      {"eS*(18-t)", true, {}},
      {"eS*(18-t)", false, {"variable eS unknown"}},
      {"eM+M", true, {"M unknown"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> missing, want = c.missing;
    if (c.group)
      s.EvaluateFormula(c.text, g, &missing);
    else
      s.EvaluateFormula(c.text, &missing);
    std::sort(missing.begin(), missing.end()); // in no particular order
    std::sort(want.begin(), want.end());
    EXPECT_EQ(missing, want) << c.text;
  }
}

} // namespace

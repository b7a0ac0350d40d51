// LibFoldersTest.cpp - the library folder model on temporary library roots: filters against the
// project's province and city, skipped folders, categories and their cache, starting codes, the
// last and default library, and that no settings file is ever created.
#include "catalog/CatalogFixture.h"

#include "module/LayerCatalogModule.h"

#include "app/CurWorkSet.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Folders = CatalogRoot;

// The root is cut off by its length alone, so each path must start with it; a path shorter than
// the root would make substr throw. Because the root ends in a backslash, the results start with a
// folder name.
std::vector<std::string> Names(const std::vector<std::string>& paths, const std::string& root) {
  std::vector<std::string> out;
  for (const std::string& p : paths)
    out.push_back(p.substr(root.size()));
  return out;
}

} // namespace

// Each entry is a province, optionally followed by "-" and a comma list of cities, where "#" marks
// a city as excluded. One matching entry is enough, so {"浙江", "江苏-南京"} admits 南京 although its
// first entry fails. A blank after the comma is tolerated, and an empty entry list admits nothing.
TEST(LibFilter, entries_admit_a_province_its_cities_or_all_but_some) {
  struct Case {
    std::vector<std::string> entries;
    bool admitted;
  } cases[] = {
      {{"江苏"}, true},
      {{"江苏-南京"}, true},
      {{"江苏-苏州, 南京"}, true},
      {{"江苏-苏州,无锡"}, false},
      {{"江苏-#苏州,#无锡"}, true},
      {{"江苏-#南京,#无锡"}, false},
      {{"江苏-# 南京"}, true}, // "#" then a blank names no city: 南京 is not excluded
      {{"浙江"}, false},
      {{"浙江-南京"}, false},
      {{"江苏-南京-鼓楼"}, false}, // three parts admit nothing
      {{"浙江", "江苏-南京"}, true},
      {{}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchLibFilter(c.entries, "江苏", "南京"), c.admitted) << Join(c.entries, "|");
  // Province and city compare without regard to ASCII case.
  EXPECT_TRUE(MatchLibFilter({"Shanghai-PUDONG"}, "SHANGHAI", "Pudong"));
  // This pair covers exclusion: "#d" leaves city "c" admitted, while "#C" shuts it out, so
  // excluded names also compare without regard to case.
  EXPECT_TRUE(MatchLibFilter({"P-#d"}, "p", "c"));
  EXPECT_FALSE(MatchLibFilter({"P-#C"}, "p", "c"));
}

TEST_F(Folders, filter_files_against_the_project_in_P_C) {
  const struct {
    const char* folder;
    const char* filter; // null: no filter file
    bool visible;
  } cases[] = {
      {"all", "ALL\n", true},          {"allLower", "; comment\n\n all \n", true},
      {"province", "P\n", true},       {"city", "P-C\n", true},
      {"notExcluded", "P-#D\n", true}, {"excluded", "P-#C,#D\n", false},
      {"other", "Q\n", false},         {"several", "Q, P\n", true},
      {"none", nullptr, true},         {"commentOnly", "// P\n", false},
  };
  for (const auto& c : cases) {
    MakeLib(c.folder);
    // A missing filter file and one without usable entries are opposites: "none" reads as ALL and
    // shows, whereas "commentOnly" yields no entry and stays hidden.
    if (c.filter)
      WriteText(Lib(c.folder) + "/filter.txt", c.filter);
  }
  {
    // The project text splits at "-" into province P and city C. So "P-C" and "P" match, "P-#C,#D"
    // is refused because it names C, and "Q, P" passes on its second entry.
    ProjectCity project("P-C");
    for (const auto& c : cases)
      EXPECT_EQ(IsLibVisible(Lib(c.folder)), c.visible) << c.folder;
    // The same vector serves both reads. The second must give just "ALL", which shows that
    // ReadLibFilter replaces the contents instead of appending to them.
    std::vector<std::string> entries;
    ReadLibFilter(entries, Lib("several"));
    EXPECT_EQ(entries, (std::vector<std::string>{"Q", "P"}));
    ReadLibFilter(entries, Lib("none"));
    EXPECT_EQ(entries, (std::vector<std::string>{"ALL"}));
  }
  {
    // A project without "-" in its city: only "ALL" and missing filters show.
    ProjectCity project("C");
    EXPECT_TRUE(IsLibVisible(Lib("all")));
    EXPECT_FALSE(IsLibVisible(Lib("province")));
    EXPECT_FALSE(IsLibVisible(Lib("city")));
  }
  // "显示全部库"=1 shows everything; SetShowAllLibs writes only into an existing file.
  EXPECT_FALSE(SetShowAllLibs(true));
  EXPECT_FALSE(fs::exists(m_dir + "/sys/vesk.ini"));
  WriteText(m_dir + "/sys/vesk.ini", "[构造库材料库设置]\n显示全部库=0\n");
  // Q-X matches neither "P-C" nor "P-#C,#D", so the folders that become visible below can owe it
  // only to the switch. The refusal checked first proves that the switch still reads as 0.
  ProjectCity project("Q-X");
  EXPECT_FALSE(IsLibVisible(Lib("city")));
  EXPECT_TRUE(SetShowAllLibs(true));
  EXPECT_TRUE(IsShowAllLibs());
  EXPECT_TRUE(IsLibVisible(Lib("city")));
  EXPECT_TRUE(IsLibVisible(Lib("excluded")));
}

TEST_F(Folders, skipped_and_hidden_folders_are_never_listed_nor_their_contents) {
  MakeLib("a");
  MakeLib("a/inner");
  MakeLib(".svn");
  MakeLib(".svn/inside");
  MakeLib("libfetcher"); // names compare without regard to case
  MakeLib("LibFetcher2");
  MakeLib("反射隔热涂料/x");
  // The two flags choose the material table and the construction table. Here "b" itself has no
  // table, so it is searched but not listed, and only "b/c" appears.
  MakeLib("b/c", true, false);
  MakeLib("hidden");
  WriteText(Lib("hidden") + "/filter.txt", "Q\n");
  MakeLib("hidden/child"); // a hidden library's sub-folders are still searched
  MakeLib("onlyStruct", false, true);
  ProjectCity project("P-C");
  std::vector<std::string> paths;
  CollectMatLibPaths(paths, GetLibRoot());
  const std::string root = GetLibRoot();
  // A folder comes before its own sub-folders, and siblings sort without regard to case: by plain
  // byte order "LibFetcher2" would stand before "a". It is listed because a skipped name must
  // match as a whole, and "onlyStruct" is absent for want of a material table.
  EXPECT_EQ(Names(paths, root),
            (std::vector<std::string>{"a\\MATERIAL.DBF", "a\\inner\\MATERIAL.DBF", "b\\c\\MATERIAL.DBF",
                                      "hidden\\child\\MATERIAL.DBF", "LibFetcher2\\MATERIAL.DBF"}));
  // Every listed path opens on disk.
  for (const std::string& p : paths)
    EXPECT_TRUE(fs::exists(ResolvePath(p))) << p;
}

TEST_F(Folders, a_folder_that_cannot_be_listed_is_told_once_and_skipped) {
  AdsOutCapture out;
  std::vector<std::string> paths;
  CollectMatLibPaths(paths, GetLibRoot() + "missing\\");
  EXPECT_TRUE(paths.empty());
  // The whole captured text is compared, so a second message would fail the test. The folder is
  // named without the trailing backslash it was passed with.
  EXPECT_EQ(out.Text(), "\n无法列出文件夹：" + GetLibRoot() + "missing");
}

TEST_F(Folders, start_codes_advance_by_step_for_each_new_user_library) {
  WriteText(Lib("LibConfig.ini"), "[材料库类别]\n公共库文件夹名=公共库\n类别=默认,用户\n默认=常用\n用户=\n"
                                   "[材料起始编号]\nStart=5000\nStep=300\n常用=1\n");
  // Registering does two things: it appends the name to "用户" and hands out a code. 甲 takes
  // Start=5000 and Start becomes 5300; 乙 takes 5300 and Start becomes 5600.
  RegisterUserLib("甲");
  RegisterUserLib("乙");
  EXPECT_EQ(GetMatStartCode("甲"), 5000);
  EXPECT_EQ(GetMatStartCode("乙"), 5300);
  // GetMatStartCode looks up any key of the section, so "Start" itself can be read this way to see
  // the next code. An unknown key gives 0.
  EXPECT_EQ(GetMatStartCode("Start"), 5600);
  EXPECT_EQ(GetMatStartCode("常用"), 1);
  EXPECT_EQ(GetMatStartCode("无此库"), 0);
  std::vector<std::string> users;
  ASSERT_TRUE(GetLibCategory(users, "用户"));
  EXPECT_EQ(users, (std::vector<std::string>{"甲", "乙"}));
  EXPECT_NE(ReadText(Lib("LibConfig.ini")).find("用户=甲,乙\n"), std::string::npos) << ReadText(Lib("LibConfig.ini"));
  EXPECT_TRUE(IsUserLib("甲"));
  EXPECT_FALSE(IsUserLib("常用"));
  {
    // 常用 belongs to "默认", not "用户"; it counts as a user library only while g_bEditLib is set. The
    // inner block limits the change to this one check.
    ScopedValue<bool> editing(g_bEditLib, true);
    EXPECT_TRUE(IsUserLib("常用"));
  }
  // Without "Step", "Start" is handed out and stays.
  WriteText(Lib("LibConfig.ini"), "[材料起始编号]\nStart=7000\n");
  AssignMatStartCode("丙");
  EXPECT_EQ(GetMatStartCode("丙"), 7000);
  EXPECT_EQ(GetMatStartCode("Start"), 7000);
  // A code that is no whole number is named and nothing is handed out or advanced from it ("5000a"
  // was 5000, "abc" 0, and a step "3O0" advanced by 3).
  const struct {
    const char* config;
    const char* named;
    const char* after; // the file's section afterwards
  } damaged[] = {
      {"[材料起始编号]\nStart=5000a\nStep=300\n", "材料起始编号 Start“5000a”数值后有多余字符", "Start=5000a\nStep=300\n"},
      {"[材料起始编号]\nStart=abc\nStep=300\n", "材料起始编号 Start“abc”不是数值", "Start=abc\nStep=300\n"},
      {"[材料起始编号]\nStart=5000\nStep=3O0\n", "材料起始编号 Step“3O0”数值后有多余字符", "Start=5000\nStep=3O0\n丁=5000\n"},
  };
  // A damaged Start leaves the file exactly as it was. With only Step damaged, 丁 still receives
  // 5000, but Start stays at 5000 because there is no usable step to add.
  for (const auto& d : damaged) {
    WriteText(Lib("LibConfig.ini"), d.config);
    AdsOutCapture out;
    AssignMatStartCode("丁");
    EXPECT_EQ(out.Text(), "\n" + GetLibRoot() + kLibConfigIni + "：" + d.named) << d.config;
    EXPECT_EQ(ReadText(Lib("LibConfig.ini")), std::string("[材料起始编号]\n") + d.after) << d.config;
  }
  WriteText(Lib("LibConfig.ini"), "[材料起始编号]\nStart=5000\nStep=1,5\n甲=12.5\n");
  // One capture spans both reads, so the messages must come in call order. They differ in kind:
  // "12.5" is a number but not a whole one, while "1,5" stops being a number at the comma. Both
  // reads return 0.
  AdsOutCapture out;
  EXPECT_EQ(GetMatStartCode("甲"), 0);
  EXPECT_EQ(GetMatStartCode("Step"), 0);
  EXPECT_EQ(out.Text(), "\n" + GetLibRoot() + kLibConfigIni + "：材料起始编号 甲“12.5”不是整数\n" + GetLibRoot() + kLibConfigIni +
                            "：材料起始编号 Step“1,5”数值后有多余字符");
}

TEST_F(Folders, the_category_cache_and_writes_of_uncached_categories) {
  WriteText(Lib("LibConfig.ini"), "[材料库类别]\n类别=默认 用户,厂商\n默认=A,B\n用户=C\n");
  LoadLibCategories(false);
  ASSERT_TRUE(g_bLibCategoriesLoaded);
  // A blank separates category names just as a comma does. Names and lists run in parallel by
  // index, so 厂商, which has no key of its own, still needs an empty list at index 2.
  EXPECT_EQ(g_LibCategoryNames, (std::vector<std::string>{"默认", "用户", "厂商"}));
  EXPECT_EQ(g_LibCategoryLists, (std::vector<std::vector<std::string>>{{"A", "B"}, {"C"}, {}}));
  int category = 0, position = 0;
  // The search ignores case and returns two indexes: "c" is entry 0 of category 1. A miss sets the
  // category to -1.
  EXPECT_TRUE(FindLibInCategories("c", category, position));
  EXPECT_EQ(category, 1);
  EXPECT_EQ(position, 0);
  EXPECT_FALSE(FindLibInCategories("D", category, position));
  EXPECT_EQ(category, -1);
  // A cached category takes the new list.
  SetLibCategory({"C", "D"}, "用户");
  EXPECT_TRUE(g_bLibCategoriesLoaded);
  EXPECT_EQ(g_LibCategoryLists[1], (std::vector<std::string>{"C", "D"}));
  // An uncached one empties the cache; the next reader loads the file again.
  SetLibCategory({"E"}, "地标");
  EXPECT_FALSE(g_bLibCategoriesLoaded);
  EXPECT_TRUE(g_LibCategoryNames.empty());
  std::vector<std::string> list;
  EXPECT_TRUE(GetLibCategory(list, "地标"));
  EXPECT_EQ(list, (std::vector<std::string>{"E"}));
  // D was set before the cache was emptied, so finding it at category 1, position 1 shows that the
  // earlier call had also written it to the file.
  EXPECT_TRUE(FindLibInCategories("D", category, position));
  EXPECT_EQ(category, 1);
  EXPECT_EQ(position, 1);
  // Destroying a library tree's base empties the cache.
  { COprLibIniCls tree; }
  EXPECT_FALSE(g_bLibCategoriesLoaded);
}

TEST_F(Folders, last_and_default_library) {
  // Without "LibConfigW.ini": "常用"; without "LibConfig.ini": no default library.
  EXPECT_EQ(GetLastCurLib(), "常用");
  EXPECT_EQ(GetDefaultLib(), "");
  EXPECT_EQ(GetDefaultLibSubPath(), "");
  SetLastCurLib("X");
  EXPECT_FALSE(fs::exists(Lib("LibConfigW.ini")));

  WriteText(Lib("LibConfig.ini"), "[材料库类别]\n类别=默认,用户,厂商\n默认=\n用户=U1,U2\n厂商=V\n");
  WriteText(Lib("LibConfigW.ini"), "[材料库类别]\nLastCurLib=\n");
  // "默认" is empty, so the first name under "用户" is taken. No folder U1 exists yet: the default
  // comes from the settings alone.
  EXPECT_EQ(GetDefaultLib(), "U1");
  EXPECT_EQ(GetLastCurLib(), "U1") << "an empty key gives the default library";
  SetLastCurLib("公共库\\X");
  EXPECT_EQ(GetLastCurLib(), "公共库\\X");
  // HasDefaultLib does look at the disk. It is false without the folder, still false with only the
  // material table, and true once both tables are there.
  EXPECT_FALSE(HasDefaultLib(GetLibRoot()));
  MakeLib("U1", true, false);
  EXPECT_FALSE(HasDefaultLib(GetLibRoot()));
  MakeLib("U1");
  EXPECT_TRUE(HasDefaultLib(GetLibRoot()));
  EXPECT_EQ(GetDefaultLibSubPath(), "U1\\");
  WriteText(Lib("LibConfig.ini"), "[材料库类别]\n默认=D1\n厂商=V\n");
  // A name under "默认" goes before the other categories, and D1 is returned although no such folder
  // was made.
  EXPECT_EQ(GetDefaultLib(), "D1");
}

TEST_F(Folders, missing_files_and_keys_give_the_defaults_and_nothing_is_created) {
  EXPECT_EQ(GetPublicLibFolder(), "公共库");
  EXPECT_EQ(GetMatStartCode("Start"), 0);
  // The writing calls run before the emptiness checks below, so a file created by either of them
  // would be noticed.
  RegisterUserLib("N");
  SetLibCategory({"N"}, "用户");
  EXPECT_FALSE(SetShowAllLibs(false));
  EXPECT_FALSE(IsShowAllLibs());
  // The list starts with a leftover entry to show that a failed read clears it.
  std::vector<std::string> list{"stale"};
  EXPECT_FALSE(GetLibCategory(list, "用户"));
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(IsUserLib("N"));
  EXPECT_TRUE(fs::is_empty(Lib())) << "no settings file is created";
  EXPECT_TRUE(fs::is_empty(m_dir + "/sys"));

  // A "LibConfig.ini" without the public folder's key gets it; one with it is left alone.
  WriteText(Lib("LibConfig.ini"), "[材料库类别]\n类别=默认\n");
  // This getter can write: it returns the default and also stores the missing key in the existing
  // file.
  EXPECT_EQ(GetPublicLibFolder(), "公共库");
  EXPECT_NE(ReadText(Lib("LibConfig.ini")).find("公共库文件夹名=公共库"), std::string::npos);
  WriteText(Lib("LibConfig.ini"), "[材料库类别]\n公共库文件夹名=共享\n");
  const std::string before = ReadText(Lib("LibConfig.ini"));
  EXPECT_EQ(GetPublicLibFolder(), "共享");
  EXPECT_EQ(ReadText(Lib("LibConfig.ini")), before);
  // Unreadable lines are skipped.
  WriteText(Lib("LibConfig.ini"), "garbage line\n[材料库类别]\nno equals sign\n类别=默认\n默认=A\n");
  EXPECT_EQ(GetDefaultLib(), "A");
}

TEST_F(Folders, the_judge_list_names_each_visible_material_library_with_its_codes) {
  // The key is in capitals like the name the list gives to folder "abc", so its code 4000 is
  // found. DEF has no key and gets 0, and Step applies to the list's entries from the shared key.
  WriteText(Lib("LibConfig.ini"), "[材料起始编号]\nStep=100\nABC=4000\n");
  MakeLib("abc");
  MakeLib("x/def", true, false);
  MakeLib("y", false, true);
  CJudgeUsedMatLibCls judge;
  judge.Load();
  // Only "abc" and "x/def" hold a material table; "y" has just a construction table. Names come
  // from the last folder, so "x" does not appear in DEF.
  ASSERT_EQ(judge.m_list.Length(), 2);
  EXPECT_EQ(judge.m_list[0].m_sName, "ABC");
  EXPECT_EQ(judge.m_list[0].m_sPath, GetLibRoot() + "abc\\MATERIAL.DBF");
  EXPECT_EQ(judge.m_list[0].m_iStart, 4000);
  EXPECT_EQ(judge.m_list[0].m_iStep, 100);
  EXPECT_EQ(judge.m_list[1].m_sName, "DEF");
  EXPECT_EQ(judge.m_list[1].m_iStart, 0);
  // Loading again does not add.
  judge.Load();
  EXPECT_EQ(judge.m_list.Length(), 2);
}

TEST_F(Folders, text_lines_of_a_code_page_936_file) {
  WriteText(Lib("ad.txt"), "第一行\r\n第二行\n");
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(lines, Lib("ad.txt")));
  // Both "\r\n" and "\n" end a line, no "\r" stays in the text, and the final line break adds no
  // empty third line.
  EXPECT_EQ(lines, (std::vector<std::string>{"第一行", "第二行"}));
  EXPECT_FALSE(ReadTextLines(lines, Lib("none.txt")));
  EXPECT_TRUE(lines.empty());
}

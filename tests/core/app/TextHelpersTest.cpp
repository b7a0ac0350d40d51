// TextHelpersTest.cpp - splitting and joining texts, number texts, path and file chores, and the
// diagnostics on the command line and in a message box.
#include "app/TextHelpers.h"

#include "core/app/AppTestUtil.h"
#include "support/DecimalCommaLocale.h"

#include "ui/MessageBoxService.h"

#include "cad/AcGePoint3d.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Texts = std::vector<std::string>;

TEST(StrToStrArr, splits_trims_inner_pieces_and_keeps_the_last_piece_as_it_stands) {
  struct Case {
    const char* text;
    char sep;
    Texts pieces;
  };
  const Case cases[] = {
      {"", ',', {}},
      {"   \t ", ',', {}},
      {"5", ',', {"5"}},
      {"  x  ", ',', {"x"}}, // no separator: the trimmed text
      {"1,2,3", ',', {"1", "2", "3"}},
      {",a", ',', {"a"}},                // the empty first piece is dropped
      {"a,b,", ',', {"a", "b", ""}},     // the empty last piece is kept
      {"a, b ,,c", ',', {"a", "b", "c"}},
      {"a, b", ',', {"a", " b"}},        // the last piece keeps its leading blank
      {"a\n\n  b  \n", '\n', {"a", "  b"}}, // trimmed whole first: no empty last line
      {"外墙, 屋顶 ,,外窗", ',', {"外墙", "屋顶", "外窗"}},
      {"东\n南\n 西北", '\n', {"东", "南", " 西北"}},
      {"A-B", '-', {"A", "B"}},
      {"a_b", '_', {"a", "b"}},
      {"#1#2", '#', {"1", "2"}},
      {"x|y", '|', {"x", "y"}},
      {"1/2", '/', {"1", "2"}},
      {"k;v", ';', {"k", "v"}},
      {"k=v", '=', {"k", "v"}},
      {"2*3", '*', {"2", "3"}},
      // A byte that occurs inside a multi-byte character ('乙' is E4 B9 99) is no separator.
      {"甲乙丙", static_cast<char>(0xB9), {"甲乙丙"}},
  };
  for (const Case& c : cases) {
    Texts out = {"left over"};
    StrToStrArr(c.text, out, c.sep);
    EXPECT_EQ(out, c.pieces) << "'" << c.text << "' at '" << c.sep << "'";
  }
}

TEST(StrArrToStr, joins_with_the_separator_between_elements_only) {
  struct Case {
    Texts items;
    const char* sep;
    const char* joined;
  };
  const Case cases[] = {
      {{}, ",", ""},
      {{"a"}, ",", "a"},
      {{"a", "", "b"}, ",", "a,,b"},
      {{"外墙", "屋顶"}, "、", "外墙、屋顶"},
      {{"1", "2"}, "", "12"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrArrToStr(c.items, std::string(c.sep)), c.joined);
    std::string out = "left over";
    StrArrToStr(out, c.items, c.sep);
    EXPECT_EQ(out, c.joined);
  }
  EXPECT_EQ(StrArrToStr(Texts{"a", "", "b"}, ','), "a,,b");
  EXPECT_EQ(StrArrToStr(Texts{"x", "y"}, '\n'), "x\ny");
}

TEST(StrArrToStr, a_split_of_a_join_gives_back_trimmed_non_empty_pieces) {
  const Texts items = {"外墙", "K=0.5", "屋顶 A", "3"};
  for (char sep : {',', '\n', '|'}) {
    Texts back;
    StrToStrArr(StrArrToStr(items, sep), back, sep);
    EXPECT_EQ(back, items) << sep;
  }
}

TEST(GetWordArr, takes_the_runs_between_blanks_and_tabs) {
  struct Case {
    const char* text;
    Texts words;
  };
  const Case cases[] = {
      {"", {}},
      {" \t ", {}},
      {"  one\ttwo   三 ", {"one", "two", "三"}},
      {"a\nb c", {"a\nb", "c"}}, // a line feed does not separate words
      {"外墙　屋顶", {"外墙　屋顶"}},  // nor does the full-width blank
  };
  for (const Case& c : cases) {
    Texts out = {"left over"};
    GetWordArr(out, c.text);
    EXPECT_EQ(out, c.words) << c.text;
  }
}

TEST(StrInStrArr, finds_the_first_equal_element_with_or_without_ascii_case) {
  int index = 7;
  EXPECT_FALSE(StrInStrArr(Texts{}, "a", index, true));
  EXPECT_EQ(index, -1);

  const Texts items = {"abc", "ABC", "外墙a"};
  EXPECT_TRUE(StrInStrArr(items, "ABC", index, true));
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(StrInStrArr(items, "ABC", index, false));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(StrInStrArr(items, "外墙A", index, true));
  EXPECT_EQ(index, -1);
  EXPECT_TRUE(StrInStrArr(items, "外墙A", index, false));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(StrInStrArr(items, "ab", false));
  EXPECT_TRUE(StrInStrArr(items, "abc", true));
}

TEST(DoubleToStr, formats_rounds_and_trims_as_report_tables_show_numbers) {
  struct Case {
    double value;
    int decimals;
    bool trim;
    const char* text;
  };
  const Case cases[] = {
      {1.5, 3, true, "1.5"},
      {2.0, 2, true, "2"},
      {0.0, 3, true, "0"},
      {100.0, 0, true, "100"}, // no decimals: the zeros of the integer stay
      {10.0, 0, true, "10"},
      {1.5, 3, false, "1.500"},
      {-0.0001, 2, true, "0"}, // a value rounded to zero carries no sign
      {0.1234, -1, true, "0"},  // a negative count is 0
      // The one rounding of printed figures: half away from zero on the decimal reading (2.675 is
      // 2.67499999... in binary, and printf would write 2.67 and 0)
      {2.675, 2, false, "2.68"},
      {0.5, 0, false, "1"},
      {0.175, 2, false, "0.18"},
      {0.435, 2, false, "0.44"},
      {1.5, 0, false, "2"},
      {1234.5678, 2, true, "1234.57"},
      {-12.30, 3, true, "-12.3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DoubleToStr(c.value, c.decimals, c.trim), c.text) << c.value << " " << c.decimals << " " << c.trim;
  EXPECT_EQ(DoubleToStr(42), "42");
  EXPECT_EQ(DoubleToStr(-7), "-7");
}

TEST(Dbl2Str, gives_exactly_the_decimals_asked_for) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {3.14159, 2, "3.14"}, {2.0, 2, "2.00"}, {-0.0001, 2, "0.00"}, {7.0, 0, "7"},
      {1.25, -1, "1"}, // a negative count is 0
      {0.1, 5, "0.10000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Dbl2Str(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

class NumberTextsUnderDecimalComma : public DecimalCommaLocaleTest {};

TEST_F(NumberTextsUnderDecimalComma, keep_the_decimal_point) {
  EXPECT_EQ(DoubleToStr(1.5, 2, false), "1.50");
  EXPECT_EQ(DoubleToStr(1.5, 3, true), "1.5");
  EXPECT_EQ(Dbl2Str(0.25, 2), "0.25");
}

TEST(qelConfirmBackslash, ends_a_folder_path_with_one_separator) {
  struct Case {
    const char* path;
    const char* confirmed;
  };
  const Case cases[] = {
      {"", "\\"},
      {"sys", "sys\\"},
      {"C:\\项目\\a", "C:\\项目\\a\\"},
      {"C:\\项目\\a\\", "C:\\项目\\a\\"},
      {"/opt/vesk/", "/opt/vesk/"}, // a POSIX folder already ends with its separator
  };
  for (const Case& c : cases) {
    std::string path = c.path;
    qelConfirmBackslash(path);
    EXPECT_EQ(path, c.confirmed);
  }
}

class FileChores : public ::testing::Test {
protected:
  void SetUp() override {
    m_savedRoot = g_sAppRoot;
    SetAppRoot(m_folder.Path());
  }
  void TearDown() override { g_sAppRoot = m_savedRoot; }
  std::string Read(const std::string& path) {
    std::string bytes;
    ReadFileBytes(path, bytes);
    return bytes;
  }
  CScratchFolder m_folder;
  std::string m_savedRoot;
};

TEST_F(FileChores, create_file_makes_a_missing_file_and_never_truncates) {
  const std::string fresh = m_folder.Path() + "新建.txt";
  EXPECT_NE(qelCreateFile(fresh), 0);
  ASSERT_TRUE(FileExists(fresh));
  EXPECT_EQ(Read(fresh), "");

  const std::string kept = m_folder.Path() + "kept.txt";
  ASSERT_TRUE(WriteFileAtomic(kept, "content"));
  EXPECT_NE(qelCreateFile(kept), 0);
  EXPECT_EQ(Read(kept), "content");

  // Windows-style, under the installation root.
  std::filesystem::create_directory(m_folder.Path() + "tmp");
  EXPECT_NE(qelCreateFile("TMP\\a.log"), 0);
  EXPECT_TRUE(FileExists(m_folder.Path() + "tmp/a.log"));
}

TEST_F(FileChores, create_file_answers_0_where_no_file_can_be_opened) {
  EXPECT_EQ(qelCreateFile(m_folder.Path() + "missing/a.txt"), 0);
  EXPECT_FALSE(DirExists(m_folder.Path() + "missing"));
  EXPECT_EQ(qelCreateFile(m_folder.Path()), 0); // a folder
  EXPECT_EQ(qelCreateFile(""), 0);
}

TEST_F(FileChores, delete_tmp_file_removes_only_the_scratch_drawing) {
  std::filesystem::create_directory(m_folder.Path() + "tmp");
  const std::string scratch = m_folder.Path() + "tmp/tmpdwg.dwg";
  const std::string other = m_folder.Path() + "tmp/other.dwg";
  ASSERT_TRUE(WriteFileAtomic(scratch, "x"));
  ASSERT_TRUE(WriteFileAtomic(other, "y"));
  DeleteTmpFile();
  EXPECT_FALSE(FileExists(scratch));
  EXPECT_TRUE(FileExists(other));
  DeleteTmpFile(); // missing: nothing happens
  EXPECT_TRUE(FileExists(other));
}

TEST_F(FileChores, delete_tmp_file_without_an_installation_touches_nothing) {
  // The working folder may hold a file of that name; with no installation root it is not ours.
  const std::filesystem::path oldCwd = std::filesystem::current_path();
  std::filesystem::create_directory(m_folder.Path() + "tmp");
  const std::string scratch = m_folder.Path() + "tmp/tmpdwg.dwg";
  ASSERT_TRUE(WriteFileAtomic(scratch, "x"));
  std::filesystem::current_path(m_folder.Path());
  g_sAppRoot.clear();
  DeleteTmpFile();
  std::filesystem::current_path(oldCwd);
  EXPECT_TRUE(FileExists(scratch));
}

TEST(PrintPt, writes_the_label_as_it_stands_and_three_decimals) {
  AdsOutCapture out;
  PrintPt(AcGePoint3d(1.0, 2.5, -3.14159), "P1");
  const double pt[3] = {0.0005, -0.0004, 1e4};
  PrintPt(pt, "%d 点");
  PrintPt(pt, nullptr);
  EXPECT_EQ(out.Text(), "\nP1 ptt.x = 1.000, ptt.y = 2.500, ptt.z = -3.142\n"
                        "\n%d 点 ptt.x = 0.001, ptt.y = -0.000, ptt.z = 10000.000\n"
                        "\n ptt.x = 0.001, ptt.y = -0.000, ptt.z = 10000.000\n");
}

TEST(StrXLstMessageBox, lists_every_element_and_the_count_in_one_ok_box) {
  MessageBoxRecorder boxes;
  StrXLstMessageBox({"外墙", "b"});
  StrXLstMessageBox({});
  ASSERT_EQ(boxes.Calls().size(), 2u);
  EXPECT_EQ(boxes.Calls()[0].text, "外墙\nb\n\n共2个！");
  EXPECT_EQ(boxes.Calls()[0].type, MB_OK);
  EXPECT_EQ(boxes.Calls()[1].text, "\n共0个！");
}

} // namespace

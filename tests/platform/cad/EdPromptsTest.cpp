// EdPromptsTest.cpp - prompts answered by a script: status codes, values, input controls, keywords.
#include "cad/EdKeywords.h"
#include "cad/EdPrompts.h"

#include "EdTestScript.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct StatusCase {
  const char* answer;
  int status;
};

// One answer to every prompt kind must give the host's status codes.
TEST(EdPrompts, real_prompt_answers_give_the_host_status_codes) {
  const StatusCase cases[] = {
      {"2.5", RTNORM}, {"", RTNONE}, {"^C", RTCAN}, {"Avg", RTKWORD}, {"a", RTKWORD},
  };
  for (const StatusCase& c : cases) {
    EdTestScript s(std::string(c.answer) + "\n");
    acedInitGet(0, "Avg");
    double v = 7.0;
    EXPECT_EQ(acedGetReal("值: ", &v), c.status) << c.answer;
    EXPECT_EQ(v, c.status == RTNORM ? 2.5 : 7.0) << "only a value changes the result: " << c.answer;
  }
}

TEST(EdPrompts, point_int_and_string_prompts_give_status_codes) {
  {
    EdTestScript s("10,20\n\n^C\nU\n");
    ads_point p = {0, 0, 0};
    EXPECT_EQ(acedGetPoint(nullptr, "点: ", p), RTNORM);
    EXPECT_DOUBLE_EQ(p[0], 10.0);
    EXPECT_DOUBLE_EQ(p[1], 20.0);
    EXPECT_DOUBLE_EQ(p[2], 0.0);
    EXPECT_EQ(acedGetPoint(nullptr, "点: ", p), RTNONE);
    EXPECT_EQ(acedGetPoint(nullptr, "点: ", p), RTCAN);
    acedInitGet(0, "U ");
    EXPECT_EQ(acedGetPoint(nullptr, "点: ", p), RTKWORD);
    std::string kw;
    acedGetInput(kw);
    EXPECT_EQ(kw, "U");
  }
  {
    EdTestScript s("12\n\n");
    int i = 3;
    EXPECT_EQ(acedGetInt("n: ", &i), RTNORM);
    EXPECT_EQ(i, 12);
    EXPECT_EQ(acedGetInt("n: ", &i), RTNONE);
    EXPECT_EQ(i, 12);
  }
}

TEST(EdPrompts, a_script_that_runs_out_cancels_and_is_noted) {
  EdTestScript s("");
  double v = 0;
  EXPECT_FALSE(EdInputRanOut());
  EXPECT_EQ(acedGetReal("值: ", &v), RTCAN);
  EXPECT_TRUE(EdInputRanOut());
}

TEST(EdPrompts, refused_answers_are_asked_again_with_the_reason) {
  // No zero, no negative, no Enter: each bad answer is refused and the next line is read.
  EdTestScript s("0\n-1\n\nabc\n4\n");
  acedInitGet(RSG_NONULL | RSG_NOZERO | RSG_NONEG);
  double v = 0;
  EXPECT_EQ(acedGetReal("值: ", &v), RTNORM);
  EXPECT_EQ(v, 4.0);
  const std::string out = s.Output();
  EXPECT_NE(out.find("值必须非零。"), std::string::npos);
  EXPECT_NE(out.find("值不能为负。"), std::string::npos);
  EXPECT_NE(out.find("需要输入值。"), std::string::npos);
  EXPECT_NE(out.find("需要数值或选项关键字。"), std::string::npos);
}

TEST(EdPrompts, input_controls_serve_one_prompt_only) {
  EdTestScript s("0\n");
  acedInitGet(RSG_NOZERO);
  int i = 1;
  EXPECT_EQ(acedGetInt("n: ", &i), RTCAN) << "zero refused, then the script ran out";
  EdTestScript t("0\n");
  EXPECT_EQ(acedGetInt("n: ", &i), RTNORM) << "the next prompt has no controls";
  EXPECT_EQ(i, 0);
}

TEST(EdPrompts, numbers_that_are_not_finite_or_not_whole_are_refused) {
  EdTestScript s("nan\ninf\n1e999\n2.5\n7\n");
  int i = 0;
  EXPECT_EQ(acedGetInt("n: ", &i), RTNORM);
  EXPECT_EQ(i, 7);
}

TEST(EdPrompts, relative_points_are_measured_from_the_base_or_the_last_point) {
  EdTestScript s("@5,5\n100,0,3\n@1,2,3\n");
  const ads_point base = {10, 10, 0};
  ads_point p;
  ASSERT_EQ(acedGetPoint(base, "", p), RTNORM);
  EXPECT_DOUBLE_EQ(p[0], 15.0);
  EXPECT_DOUBLE_EQ(p[1], 15.0);
  ASSERT_EQ(acedGetPoint(nullptr, "", p), RTNORM);
  ASSERT_EQ(acedGetPoint(nullptr, "", p), RTNORM);
  EXPECT_DOUBLE_EQ(p[0], 101.0);
  EXPECT_DOUBLE_EQ(p[1], 2.0);
  EXPECT_DOUBLE_EQ(p[2], 6.0);
}

TEST(EdPrompts, distances_take_numbers_or_points) {
  EdTestScript s("3,4\n12.5\n0,0\n6,8\n");
  const ads_point base = {0, 0, 0};
  double d = 0;
  ASSERT_EQ(acedGetDist(base, "", &d), RTNORM);
  EXPECT_DOUBLE_EQ(d, 5.0);
  ASSERT_EQ(acedGetDist(base, "", &d), RTNORM);
  EXPECT_DOUBLE_EQ(d, 12.5);
  // Without a base point a point answer asks for the second point.
  ASSERT_EQ(acedGetDist(nullptr, "", &d), RTNORM);
  EXPECT_DOUBLE_EQ(d, 10.0);
}

TEST(EdPrompts, corner_needs_its_first_corner) {
  EdTestScript s("1,1\n");
  ads_point p;
  EXPECT_EQ(acedGetCorner(nullptr, "", p), RTERROR);
}

TEST(EdPrompts, strings_end_at_a_blank_unless_blanks_are_allowed) {
  EdTestScript s("南 向\n南 向\n\n");
  std::string t;
  ASSERT_EQ(acedGetString(0, "", t), RTNORM);
  EXPECT_EQ(t, "南");
  ASSERT_EQ(acedGetString(1, "", t), RTNORM);
  EXPECT_EQ(t, "南 向");
  ASSERT_EQ(acedGetString(1, "", t), RTNORM) << "Enter is an empty text";
  EXPECT_EQ(t, "");
}

TEST(EdPrompts, a_short_buffer_gets_whole_characters_and_says_it_was_cut) {
  EdTestScript s("外墙\n");
  char buf[6]; // "外" is 3 bytes: 5 bytes of room hold one character, not one and a half
  EXPECT_EQ(acedGetString(1, "", buf, sizeof buf), RTINPUTTRUNCATED);
  EXPECT_STREQ(buf, "外");
}

TEST(EdPrompts, keyword_prompt_returns_the_global_name) {
  EdTestScript s("x\nd\n\n");
  acedInitGet(0, "D_Filter");
  std::string kw;
  EXPECT_EQ(acedGetKword("[过滤房间(D)]: ", kw), RTNORM) << "x is refused, d is read next";
  EXPECT_EQ(kw, "Filter");
  acedInitGet(0, "D_Filter");
  EXPECT_EQ(acedGetKword("", kw), RTNONE);
  EXPECT_EQ(acedGetKword("", kw), RTERROR) << "no keywords to choose from";
}

TEST(EdPrompts, arbitrary_text_is_a_keyword_answer_when_allowed) {
  EdTestScript s("东南\n");
  acedInitGet(RSG_OTHER);
  double v = 0;
  EXPECT_EQ(acedGetReal("", &v), RTKWORD);
  std::string in;
  acedGetInput(in);
  EXPECT_EQ(in, "东南");
}

TEST(EdPrompts, user_break_is_taken_once_from_a_waiting_cancel_line) {
  EdTestScript s("^C\n5\n");
  EXPECT_EQ(acedUsrBrk(), 1);
  EXPECT_EQ(acedUsrBrk(), 0) << "the break is taken, the next answer stays";
  int i = 0;
  EXPECT_EQ(acedGetInt("", &i), RTNORM);
  EXPECT_EQ(i, 5);
  EdRequestBreak();
  EXPECT_EQ(acedUsrBrk(), 1);
  EXPECT_EQ(acedUsrBrk(), 0);
}

TEST(EdPrompts, scripted_answers_are_echoed_after_their_prompt) {
  EdTestScript s("# a comment line is skipped\n42\n");
  int i = 0;
  acutPrintf("\n%s<%d>:", "编号", 1);
  ASSERT_EQ(acedGetInt("", &i), RTNORM);
  EXPECT_EQ(s.Output(), "\n编号<1>:42");
}

struct KeywordCase {
  const char* list;
  const char* answer;
  int index; // -1: no match
};

TEST(EdKeywords, leading_capitals_are_the_shortest_answer) {
  const KeywordCase cases[] = {
      {"Avg", "A", 0},       {"Avg", "av", 0},       {"Avg", "avgx", -1},  {"ALL", "al", -1},
      {"ALL", "all", 0},     {"U ", "u", 0},         {"D F", "f", 1},      {"D_D", "d", 0},
      {"BEgin End", "b", -1}, {"BEgin End", "be", 0}, {"BEgin End", "E", 1}, {"yes no", "y", -1},
      {"yes no", "NO", 1},   {"Left Right _ L R", "_r", 1}, {"Avg", "", -1},
      // Capitals inside a keyword are its short form; the whole word still selects it.
      {"Now Old eXit", "X", 2}, {"Now Old eXit", "xi", 2}, {"Now Old eXit", "exit", 2}, {"Now Old eXit", "e", -1},
      {"Now Old eXit", "ex", -1}, {"Now Old eXit", "xa", -1},
  };
  for (const KeywordCase& c : cases)
    EXPECT_EQ(EdKeywords(c.list).Match(c.answer), c.index) << c.list << " / " << c.answer;
}

} // namespace

// Doe2JjOptTest.cpp - the residential options: hour periods and their temperature schedule texts,
// the option columns, and the dialog's enable rules and its refusal of a period it cannot use.
#include "simlink/CDlgDoe2JjOpt.h"
#include "simlink/Doe2Switches.h"

#include "support/ScopedGlobals.h"

#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "base/StrFormat.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(Doe2JjOpt, hour_ranges_and_their_temperature_lines) {
  const struct {
    const char* period;
    double inside, outside;
    const char* text;
  } cases[] = {
      {"7-22", 26, 40, "(1,6) TEMP=(40.0)\n(7,22) TEMP=(26.0)\n(23,24) TEMP=(40.0)"},
      {"21-8", 18, -10, "(1,8) TEMP=(18.0)\n(9,20) TEMP=(-10.0)\n(21,24) TEMP=(18.0)"},
      {"1-24", 26, 40, "(1,24) TEMP=(26.0)"},
      {"21-20", 18, -10, "(1,20) TEMP=(18.0)\n(21,24) TEMP=(18.0)"},
  };
  for (const auto& c : cases) {
    int a = 0, b = 0;
    ASSERT_TRUE(ParseHourRange(c.period, a, b)) << c.period;
    std::string text = "old";
    MakeTempScheduleText(a, b, c.inside, c.outside, text);
    EXPECT_EQ(text, c.text) << c.period;
  }
  // An hour is a whole number read whole: "7x" is not 7, "7.5" not 7.
  for (const char* bad : {"0-8", "7", "7-25", "25-1", "", "7x-22", "7-22h", "7.5-22", "abc-22", "7,5-22"}) {
    int a = -5, b = -5;
    EXPECT_FALSE(ParseHourRange(bad, a, b)) << bad;
  }
  int a = -5, b = -5;
  ParseHourRange("7", a, b);
  EXPECT_EQ(a, -5) << "no hyphen: nothing stored";
  ParseHourRange("0-8", a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, -5) << "an invalid start stores no end";
}

TEST(Doe2JjOpt, three_columns_and_the_current_object) {
  CDlgDoe2JjOpt fresh;
  EXPECT_EQ(fresh.m_strSummerEer, "2.3");
  EXPECT_EQ(fresh.m_strSummerAch, "1.5");
  EXPECT_EQ(fresh.m_strWinterEer, "1.9");
  EXPECT_EQ(fresh.m_strAreaPerPerson, "39.8");
  ASSERT_EQ(g_pDoe2JjOpt, nullptr);
  CreateDoe2JjOpt();
  OnScopeExit drop([] { DeleteDoe2JjOpt(); });
  ASSERT_NE(g_pDoe2JjOpt, nullptr);
  {
    ScopedValue<bool> old{g_bDoe2Bldg1980s, false};
    ResetDoe2JjOpt();
    EXPECT_EQ(g_pDoe2JjOpt->m_strSummerEer, "2.8");
    EXPECT_EQ(g_pDoe2JjOpt->m_strWinterEer, "2.0");
    EXPECT_EQ(g_pDoe2JjOpt->m_strSummerAch, "1.0");
  }
  {
    ScopedValue<bool> old{g_bDoe2Bldg1980s, true};
    ResetDoe2JjOpt();
    EXPECT_EQ(g_pDoe2JjOpt->m_strSummerEer, "1.5");
    EXPECT_EQ(g_pDoe2JjOpt->m_strWinterEer, "1.0");
    EXPECT_EQ(g_pDoe2JjOpt->m_strSummerAch, "1.0");
    EXPECT_EQ(g_pDoe2JjOpt->m_strLivingHours, "7-22");
  }
  DeleteDoe2JjOpt();
  EXPECT_EQ(g_pDoe2JjOpt, nullptr);
}

int RunDialog(CDlgDoe2JjOpt& dlg, const char* script, std::vector<std::string>* transcript = nullptr) {
  CUiTextLines lines(script);
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  const int result = dlg.DoModal();
  if (transcript)
    *transcript = responder.Transcript();
  return result;
}

TEST(Doe2JjOptDialog, periods_and_people_fields_follow_their_switches) {
  CDlgDoe2JjOpt dlg;
  // Disabled edits refuse typing: the script's typing fails until the switch is ticked.
  std::vector<std::string> log;
  EXPECT_EQ(RunDialog(dlg, "press 260\ntype 207 8-20\npress 263\ntype 262 30\nOK\n", &log), IDOK);
  EXPECT_TRUE(dlg.m_bIntermittent);
  EXPECT_EQ(dlg.m_strLivingHours, "8-20");
  EXPECT_TRUE(dlg.m_bPeople);
  EXPECT_EQ(dlg.m_strAreaPerPerson, "30");
}

TEST(Doe2JjOptDialog, ok_refuses_a_period_the_schedules_cannot_use) {
  CDlgDoe2JjOpt dlg;
  std::vector<std::string> log;
  EXPECT_EQ(RunDialog(dlg, "press 260\ntype 208 21-25\nOK\nbox ok\nCancel\n", &log), IDCANCEL);
  const std::string all = Join(log, "\n");
  EXPECT_NE(all.find("卧室"), std::string::npos) << all;
  CDlgDoe2JjOpt off;
  EXPECT_EQ(RunDialog(off, "type 208 21-25\nOK\n"), IDOK);
  EXPECT_EQ(off.m_strBedroomHours, "21-8") << "a disabled field cannot be typed into";
}

// A hostile number in any number field: OK refuses, naming the field and the text, and the options
// the writer reads are the ones the dialog opened with; a good number with blanks is read.
TEST(Doe2JjOptDialog, ok_refuses_a_hostile_number_named) {
  const struct {
    int id;
    const char* field;
    std::string CDlgDoe2JjOpt::*member;
  } fields[] = {{CDlgDoe2JjOpt::IDC_SUMMER_TEMP, "夏季室内计算温度", &CDlgDoe2JjOpt::m_strSummerTemp},
                {CDlgDoe2JjOpt::IDC_WINTER_ACH, "冬季换气次数", &CDlgDoe2JjOpt::m_strWinterAch},
                {CDlgDoe2JjOpt::IDC_SUMMER_EER, "夏季设备效率系数", &CDlgDoe2JjOpt::m_strSummerEer},
                {CDlgDoe2JjOpt::IDC_AREA_PER_PERSON, "每人占用面积", &CDlgDoe2JjOpt::m_strAreaPerPerson}};
  const std::pair<const char*, const char*> hostile[] = {
      {"abc", "不是数值"},     {"1,5", "数值后有多余字符"}, {"", "不是数值"},
      {"nan", "不是有限数值"}, {"1e400", "不是有限数值"},   {"30度", "数值后有多余字符"}};
  for (const auto& f : fields) {
    for (const auto& [text, why] : hostile) {
      SCOPED_TRACE(std::string(f.field) + " " + text);
      CDlgDoe2JjOpt dlg;
      std::vector<std::string> log;
      EXPECT_EQ(RunDialog(dlg, StrFormat("press 263\ntype %d \"%s\"\nOK\nbox ok\nCancel\n", f.id, text).c_str(), &log), IDCANCEL);
      const std::string all = Join(log, "\n");
      EXPECT_NE(all.find(std::string(f.field) + "“" + text + "”" + why), std::string::npos) << all;
      std::string refusal;
      EXPECT_FALSE(dlg.Numbers(&refusal));
      EXPECT_EQ(refusal, std::string(f.field) + "“" + text + "”" + why);
    }
  }
  CDlgDoe2JjOpt dlg;
  EXPECT_EQ(RunDialog(dlg, "type 206 \" 2 \"\ntype 210 1.5\nOK\n"), IDOK);
  const std::optional<CDlgDoe2JjOpt::SNumbers> n = dlg.Numbers();
  ASSERT_TRUE(n);
  EXPECT_DOUBLE_EQ(n->summerAch, 2);
  EXPECT_DOUBLE_EQ(n->summerEer, 1.5);
  // The people fields are read only with their switch on: off, their text is not the writer's.
  dlg.m_bPeople = false;
  dlg.m_strAreaPerPerson = "abc";
  EXPECT_TRUE(dlg.Numbers());
}

} // namespace

// Doe2JjOptTest.cpp - the residential options: hour periods and their temperature schedule texts,
// the option columns, and the dialog's enable rules and its refusal of a period it cannot use.
#include "simlink/CDlgDoe2JjOpt.h"
#include "simlink/Doe2Switches.h"

#include "support/ScopedGlobals.h"

#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "base/Text.h"

#include <gtest/gtest.h>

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
  for (const char* bad : {"0-8", "7", "7-25", "25-1", ""}) {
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

} // namespace

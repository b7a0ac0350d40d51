// CRegPropertyTest.cpp - dialog state values in the settings store.
#include "draftkernel/CRegProperty.h"

#include "base/FileIO.h"
#include "support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(CRegProperty, values_read_back_as_written_and_a_wrong_type_counts_as_missing) {
  const std::string path = MakeTempFile("vesk-regprop", ".reg");
  {
    SettingsStore store(path);
    ArchReg::CRegProperty reg(DialogSettingsKey("CShadeTypeDlg"), store);
    EXPECT_EQ(reg.GetKey(), "Software\\Vesk\\Settings\\CShadeTypeDlg");
    EXPECT_TRUE(reg.Write("m_sCurSel", "平板遮阳"));
    EXPECT_TRUE(reg.Write("m_iCurSel", 3));
    EXPECT_TRUE(reg.Write("m_dRatio", 0.1 + 0.2)); // needs all 17 digits to come back exactly
    EXPECT_TRUE(reg.Write("m_bAuto", true));
  }
  SettingsStore store(path); // read from the file
  ArchReg::CRegProperty reg(DialogSettingsKey("CShadeTypeDlg"), store);
  std::string s;
  int i = 0;
  double d = 0;
  bool b = false;
  EXPECT_TRUE(reg.Read("m_sCurSel", s));
  EXPECT_EQ(s, "平板遮阳");
  EXPECT_TRUE(reg.Read("m_iCurSel", i));
  EXPECT_EQ(i, 3);
  EXPECT_TRUE(reg.Read("m_dRatio", d));
  EXPECT_EQ(d, 0.1 + 0.2);
  EXPECT_TRUE(reg.Read("m_bAuto", b));
  EXPECT_TRUE(b);

  int untouched = 42;
  EXPECT_FALSE(reg.Read("m_sCurSel", untouched)) << "a text is no integer";
  EXPECT_FALSE(reg.Read("m_missing", untouched));
  EXPECT_EQ(untouched, 42);
  double notNumber = 5;
  EXPECT_FALSE(reg.Read("m_sCurSel", notNumber));
  EXPECT_EQ(notNumber, 5);
  std::remove(path.c_str());
}

class CRegPropertyUnderDecimalComma : public DecimalCommaLocaleTest {};

TEST_F(CRegPropertyUnderDecimalComma, numbers_in_the_settings_file_keep_the_decimal_point) {
  const std::string path = MakeTempFile("vesk-regprop", ".reg");
  {
    // A settings file as an earlier session (any locale) wrote it.
    SettingsStore store(path);
    ASSERT_TRUE(store.SetString(DialogSettingsKey("CShadeTypeDlg"), "m_dRatio", "0.5"));
    ASSERT_TRUE(store.SetString(DialogSettingsKey("CShadeTypeDlg"), "m_dComma", "0,5"));
  }
  SettingsStore store(path);
  ArchReg::CRegProperty reg(DialogSettingsKey("CShadeTypeDlg"), store);
  double d = -1;
  EXPECT_TRUE(reg.Read("m_dRatio", d));
  EXPECT_EQ(d, 0.5) << "not 0 (stopped at '.') nor 5";
  d = -1;
  EXPECT_FALSE(reg.Read("m_dComma", d)) << "the file never holds a decimal comma";
  EXPECT_EQ(d, -1);

  EXPECT_TRUE(reg.Write("m_dArea", 12.25));
  std::string text;
  EXPECT_TRUE(store.GetString(DialogSettingsKey("CShadeTypeDlg"), "m_dArea", text));
  EXPECT_EQ(text, "12.25");
  EXPECT_TRUE(reg.Read("m_dArea", d));
  EXPECT_EQ(d, 12.25);
  std::remove(path.c_str());
}

} // namespace

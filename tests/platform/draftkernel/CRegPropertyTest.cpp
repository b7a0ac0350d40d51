// CRegPropertyTest.cpp - dialog state values in the settings store.
#include "draftkernel/CRegProperty.h"

#include "base/FileIO.h"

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

} // namespace

// XIniAccessTest.cpp - settings files through XIniAccess and XIniSections: walks, lookups, writes.
#include "draftkernel/XIniAccess.h"
#include "draftkernel/XIniSections.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

class XIniAccessTest : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vesk-xini-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_root = std::string(tmpl) + "/";
    mkdir((m_root + "sys").c_str(), 0700);
    SetAppRoot(m_root);
  }
  void TearDown() override {
    std::system(("rm -rf " + m_root).c_str());
  }
  void Write(const std::string& rel, std::string_view utf8) {
    std::string bytes;
    ASSERT_TRUE(Cp936FromUtf8(utf8, bytes));
    ASSERT_TRUE(WriteFileAtomic(m_root + rel, bytes));
  }
  std::string m_root;
  ScopedValue<std::string> m_savedRoot{g_sAppRoot};
};

TEST_F(XIniAccessTest, walks_a_section_in_file_order_through_a_windows_style_path) {
  Write("sys/vesk.ini", "[基本设置]\r\n计算核心=1\r\n考虑热桥 = 0\r\n计算核心=2\r\n[DOE2]\r\nA=1\r\n");
  XIniAccess ini("SYS\\VESK.INI");
  ASSERT_TRUE(ini.IsFileValid());
  ASSERT_EQ(ini.GetSection("基本设置"), XIniAccess::kFound);
  ASSERT_EQ(ini.GetDescCount(), 3);
  EXPECT_EQ(ini.GetDesc(0)->GetKey(), "计算核心");
  EXPECT_EQ(ini.GetDesc(0)->GetValue(), "1");
  EXPECT_EQ(ini.GetDesc(1)->GetKey(), "考虑热桥");
  EXPECT_EQ(ini.GetDesc(1)->GetValue(), "0");
  EXPECT_EQ(ini.GetDesc(3), nullptr);
  EXPECT_EQ(ini.GetDesc(-1), nullptr);
  ASSERT_NE(ini.SetCurrent("计算核心"), nullptr);
  EXPECT_EQ(ini.SetCurrent("计算核心")->GetValue(), "2"); // last occurrence wins
  EXPECT_EQ(ini.SetCurrent("A"), nullptr);                // another section's key
  EXPECT_EQ(ini.GetSection("doe2"), XIniAccess::kFound);
  EXPECT_EQ(ini.SetCurrent("a")->GetValue(), "1");
  EXPECT_EQ(ini.GetSection("挑空楼板"), XIniAccess::kNotFound);
  EXPECT_EQ(ini.GetDescCount(), 0);
}

TEST_F(XIniAccessTest, a_missing_file_is_not_valid_and_has_no_sections) {
  XIniAccess ini("sys\\none.ini");
  EXPECT_FALSE(ini.IsFileValid());
  EXPECT_EQ(ini.GetSection("x"), XIniAccess::kNotFound);
  std::vector<std::string> names{"stale"};
  EXPECT_EQ(XIniSections("sys\\none.ini").GetAllSection(names), 0);
  EXPECT_TRUE(names.empty());
}

// The write sequence of the suite's ini helpers: create the section when missing, set the key,
// write the file back.
TEST_F(XIniAccessTest, write_sequence_creates_section_and_key_and_keeps_the_rest) {
  Write("LibConfig.ini", "; 库配置\r\n[材料库类别]\r\n类别=默认,用户\r\n");
  {
    XIniAccess ini(m_root + "LibConfig.ini");
    ASSERT_FALSE(ini.IsTopicExist("材料起始编号"));
    ASSERT_EQ(ini.SetSection("材料起始编号", 0), XIniAccess::kFound);
    ASSERT_TRUE(ini.SetDesc("Start", "1000"));
    ASSERT_EQ(ini.SetSection("材料库类别", 0), XIniAccess::kFound);
    ASSERT_TRUE(ini.SetDesc("类别", "默认,用户,厂商"));
    ASSERT_EQ(ini.SetSection(nullptr, 0), XIniAccess::kFound);
  }
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(m_root + "LibConfig.ini", bytes));
  EXPECT_EQ(Utf8FromCp936(bytes),
            "; 库配置\r\n[材料库类别]\r\n类别=默认,用户,厂商\r\n[材料起始编号]\r\nStart=1000\r\n");

  std::vector<std::string> names;
  EXPECT_EQ(XIniSections(m_root + "LibConfig.ini").GetAllSection(names), 2);
  EXPECT_EQ(names, (std::vector<std::string>{"材料库类别", "材料起始编号"}));
}

TEST_F(XIniAccessTest, writes_into_a_new_file_and_refuses_without_a_section) {
  XIniAccess ini(m_root + "new.ini");
  EXPECT_FALSE(ini.SetDesc("k", "v")); // nothing selected
  ASSERT_EQ(ini.SetSection("config", 0), XIniAccess::kFound);
  ASSERT_TRUE(ini.SetDesc("k", "v"));
  EXPECT_FALSE(ini.SetDesc("k", "two\nlines"));
  ASSERT_TRUE(ini.Save());
  XIniAccess back(m_root + "new.ini");
  ASSERT_EQ(back.GetSection("config"), XIniAccess::kFound);
  EXPECT_EQ(back.SetCurrent("k")->GetValue(), "v");
}

TEST_F(XIniAccessTest, a_file_that_cannot_be_read_is_never_replaced) {
  // A folder of that name stands for any file that exists but cannot be read (root reads all files).
  const std::string path = m_root + "sys/locked.ini";
  ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
  XIniAccess ini(path);
  EXPECT_FALSE(ini.IsFileValid());
  ASSERT_EQ(ini.SetSection("S", 0), XIniAccess::kFound);
  ASSERT_TRUE(ini.SetDesc("k", "2"));
  EXPECT_EQ(ini.SetSection(nullptr, 0), XIniAccess::kNotFound);
  EXPECT_NE(ini.GetError().find("没有替换"), std::string::npos) << ini.GetError();
}

} // namespace

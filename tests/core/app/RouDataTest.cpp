// RouDataTest.cpp - the reflective-coating table: its lines, the reader's failures, the look-up by
// name, and the commands on the enciphered file.
#include "app/RouData.h"

#include "AppTestUtil.h"
#include "support/ScopedGlobals.h"

#include "library/MapCodeFile.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class RouData : public ::testing::Test {
protected:
  // Writes `utf8` as the code-page-936 plain table and enciphers it into "<table>.target".
  void WriteTable(const std::string& utf8) {
    std::string cp;
    ASSERT_TRUE(Cp936FromUtf8(utf8, cp));
    ASSERT_TRUE(WriteFileAtomic(m_plain, cp));
    ASSERT_EQ(MapCodeFile(m_plain, m_table + ".target", 1), 1);
  }
  // Deciphered temporary copies of the current plain table left in the temporary folder. Other
  // test processes decipher tables of their own there at the same time, so a copy is told by its
  // bytes, not by its name alone.
  int TempFilesNow() const {
    std::string plain;
    if (!ReadFileBytes(m_plain, plain))
      return -1;
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(GetTempFolder())) {
      std::string bytes;
      if (e.path().filename().string().rfind("rou", 0) == 0 && ReadFileBytes(e.path().string(), bytes) &&
          bytes == plain)
        ++n;
    }
    return n;
  }

  CScratchFolder m_dir;
  ScopedValue<std::vector<CRouRow>> m_rows{g_RouRows, {}};
  std::string m_table = m_dir.Path() + "ρ.txt";
  std::string m_plain = m_dir.Path() + "plain.txt";
};

TEST_F(RouData, lines_by_their_field_count_and_comments) {
  WriteTable("// 注释\n"
             "//\n"
             " //前有空格,b,c,0.3\n"
             "涂料,粗糙,白色,0.5\r\n"
             "甲,乙,丙,0.6,厂\n"                          // 5 fields
             "甲,乙,丙,0.6,厂,http://a.cn\n"               // 6 fields
             "隔热涂料,说明,白,0.25,某厂,www.a.cn,说明.htm\n" // 7 fields: no region
             "隔热涂料二,说明,,0.3,某厂,www.b.cn,,广东;广西\n"
             "不是数,b,c,abc\n"                            // rho not a number: never a made-up 0
             "\n"
             "a,b,c,d,e,f,g,h,i\n");
  ASSERT_TRUE(read_rou_data(m_table.c_str()));
  ASSERT_EQ(g_RouRows.size(), 4u);
  EXPECT_EQ(g_RouRows[0].m_sType, " //前有空格") << "a blank before // makes an ordinary line";
  const CRouRow& typical = g_RouRows[1];
  EXPECT_EQ(typical.m_sType, "涂料");
  EXPECT_EQ(typical.m_sProperty, "粗糙");
  EXPECT_EQ(typical.m_sColor, "白色");
  EXPECT_DOUBLE_EQ(typical.m_dRou, 0.5);
  EXPECT_TRUE(typical.m_sMaker.empty() && typical.m_sLink.empty() && typical.m_sFile.empty() && typical.m_sRegion.empty());
  const CRouRow& seven = g_RouRows[2];
  EXPECT_EQ(seven.m_sMaker, "某厂");
  EXPECT_EQ(seven.m_sLink, "www.a.cn");
  EXPECT_EQ(seven.m_sFile, "说明.htm");
  EXPECT_TRUE(seven.m_sRegion.empty());
  EXPECT_EQ(g_RouRows[3].m_sColor, "") << "empty fields keep their place";
  EXPECT_EQ(g_RouRows[3].m_sRegion, "广东;广西");
  EXPECT_EQ(TempFilesNow(), 0) << "the deciphered temporary file is removed";
}

TEST_F(RouData, failures_keep_the_rows_read_before_and_an_empty_table_empties_them) {
  WriteTable("涂料,粗糙,白色,0.5\n");
  ASSERT_TRUE(read_rou_data(m_table.c_str()));
  ASSERT_EQ(g_RouRows.size(), 1u);

  const std::string missing = m_dir.Path() + "absent.txt";
  EXPECT_FALSE(read_rou_data(missing.c_str()));
  EXPECT_EQ(g_RouRows.size(), 1u) << "a missing table keeps the rows";
  EXPECT_EQ(TempFilesNow(), 0);

  WriteTable("// 只有注释\n\n");
  EXPECT_FALSE(read_rou_data(m_table.c_str()));
  EXPECT_TRUE(g_RouRows.empty()) << "a table without a row empties them";
  EXPECT_EQ(TempFilesNow(), 0);
}

TEST_F(RouData, look_up_by_name_within_the_tolerance) {
  EXPECT_EQ(HasRouRow("涂料-粗糙-白色", 0.5), 0) << "before any read";
  WriteTable("涂料,粗糙,白色,0.5\nPaint,Rough,White,0.7\n");
  ASSERT_TRUE(read_rou_data(m_table.c_str()));
  std::string key;
  GetRouRowKey(g_RouRows[0], key);
  EXPECT_EQ(key, "涂料-粗糙-白色");
  struct Case {
    const char* name;
    double rou;
    int found;
  } cases[] = {
      {"涂料-粗糙-白色", 0.5, 1},
      {"涂料-粗糙-白色", 0.50005, 1}, // within 1e-4
      {"涂料-粗糙-白色", 0.5002, 0},
      {"Paint-Rough-White", 0.7, 1},
      {"paint-rough-white", 0.7, 0}, // letter case counts
      {"涂料-粗糙", 0.5, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HasRouRow(c.name, c.rou), c.found) << c.name << " " << c.rou;
}

TEST_F(RouData, the_commands_encipher_and_decipher_the_installation_table) {
  ScopedAppRoot root(m_dir.Path());
  std::filesystem::create_directories(m_dir.Path() + "newSTRUCTLIB/反射隔热涂料");
  std::string table;
  GetRouDataPath(table);
  EXPECT_EQ(table, m_dir.Path() + "newSTRUCTLIB/反射隔热涂料/ρ.txt");
  struct Step {
    void (*command)();
    std::string message;
  } missing[] = {
      {JMGRTL, "\n 没有找到源文件 " + table + ".source"},
      {JMFSGRTL, "\n 找不到 " + table + " 文件！"},
      {FJMFSGRTL, "\n 找不到 " + table + ".target 文件！"},
  };
  for (const Step& s : missing) {
    AdsOutCapture out;
    s.command();
    EXPECT_EQ(out.Text(), s.message);
  }

  std::string cp;
  ASSERT_TRUE(Cp936FromUtf8("涂料,粗糙,白色,0.5\n", cp));
  ASSERT_TRUE(WriteFileAtomic(table + ".source", cp));
  {
    AdsOutCapture out;
    JMGRTL();
    EXPECT_EQ(out.Text(), "\n 已经把 " + table + ".source 加密成 " + table + ".target");
  }
  ASSERT_TRUE(read_rou_data());
  EXPECT_EQ(HasRouRow("涂料-粗糙-白色", 0.5), 1);
  {
    AdsOutCapture out;
    FJMFSGRTL();
    EXPECT_EQ(out.Text(), "\n 已经把 " + table + ".target\n 解密成 " + table);
  }
  std::string plain;
  ASSERT_TRUE(ReadFileBytes(table, plain));
  EXPECT_EQ(plain, cp);
  ASSERT_TRUE(WriteFileAtomic(table, cp + "b,c,d,0.9\n"));
  {
    AdsOutCapture out;
    JMFSGRTL();
    EXPECT_EQ(out.Text(), "\n 已经把 " + table + "\n 加密成 " + table + ".target");
  }
  ASSERT_TRUE(read_rou_data());
  EXPECT_EQ(g_RouRows.size(), 2u);
}

} // namespace

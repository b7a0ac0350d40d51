// ClimateDbfTest.cpp - the dBase cursor of the climate tables: code page 936 texts, deleted rows,
// read-only tables and damaged files.
#include "ClimateDbf.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class SmallTable : public ::testing::Test {
protected:
  void SetUp() override {
    path = MakeTempFile("dbf-", ".dbf");
    auto t = CClimateDbf::Create(path, {{"名称", 'C', 6, 0}, {"数值", 'N', 8, 2}});
    ASSERT_TRUE(t);
    for (const char* name : {"北京", "天津", "上海"}) {
      ASSERT_TRUE(t->AppendBlank());
      ASSERT_TRUE(t->SetText("名称", name));
      ASSERT_TRUE(t->SetDouble("数值", 1.25));
    }
  }
  void TearDown() override { std::remove(path.c_str()); }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    auto t = CClimateDbf::Open(path, true);
    for (t->MoveFirst(); !t->IsEOF(); t->MoveNext())
      out.push_back(t->GetText("名称"));
    return out;
  }
  std::string path;
};

TEST_F(SmallTable, deleted_rows_are_stepped_over) {
  {
    auto t = CClimateDbf::Open(path, false);
    ASSERT_TRUE(t);
    t->MoveNext();
    EXPECT_TRUE(t->Delete());
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"北京", "上海"}));
  auto t = CClimateDbf::Open(path, true);
  t->MoveLast();
  EXPECT_EQ(t->GetText("名称"), "上海");
  EXPECT_EQ(t->RecordCount(), 3);
}

TEST_F(SmallTable, texts_are_cut_on_a_character_boundary_and_refused_when_not_storable) {
  auto t = CClimateDbf::Open(path, false);
  ASSERT_TRUE(t);
  // Six bytes hold three double-byte characters; "呼和浩特" takes eight and is cut to three.
  EXPECT_TRUE(t->SetText("名称", "呼和浩特"));
  EXPECT_EQ(t->GetText("名称"), "呼和浩");
  // "abc北京" takes seven bytes: 京 would need bytes six and seven, so it goes whole.
  EXPECT_TRUE(t->SetText("名称", "abc北京"));
  EXPECT_EQ(t->GetText("名称"), "abc北");
  EXPECT_FALSE(t->SetText("名称", "😀")); // not in code page 936
  EXPECT_FALSE(t->SetText("没有", "x"));
  EXPECT_EQ(t->GetText("没有"), "");
  EXPECT_EQ(t->GetDouble("数值"), 1.25);
}

TEST_F(SmallTable, read_only_table_refuses_changes) {
  auto t = CClimateDbf::Open(path, true);
  ASSERT_TRUE(t);
  EXPECT_FALSE(t->SetText("名称", "x"));
  EXPECT_FALSE(t->AppendBlank());
  EXPECT_FALSE(t->Delete());
  t->Close();
  EXPECT_EQ(Names().size(), 3u);
}

TEST(ClimateDbf, missing_or_damaged_file_gives_an_error_naming_it) {
  std::string error;
  EXPECT_FALSE(CClimateDbf::Open("/nonexistent/x.dbf", true, &error));
  EXPECT_NE(error.find("/nonexistent/x.dbf"), std::string::npos);
  std::string junk = MakeTempFile("junk-", ".dbf");
  ASSERT_TRUE(WriteFileAtomic(junk, "not a table"));
  error.clear();
  EXPECT_FALSE(CClimateDbf::Open(junk, true, &error));
  EXPECT_NE(error.find(junk), std::string::npos);
  std::remove(junk.c_str());
}

} // namespace

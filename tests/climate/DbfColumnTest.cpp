// DbfColumnTest.cpp - named columns of the climate tables' dBase rows: code page 936 cuts, missing
// columns, deleted rows and read-only tables.
#include "DbfColumn.h"

#include "base/FileIO.h"
#include "draftkernel/CodeBase.h"
#include "draftkernel/XDbfTable.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class SmallTable : public ::testing::Test {
protected:
  void SetUp() override {
    path = MakeTempFile("dbf-", ".dbf");
    std::remove(path.c_str());
    CodeBase db;
    XDbfTable* t = db.Create(path, {{"名称", 'C', 6, 0}, {"数值", 'N', 8, 2}});
    ASSERT_TRUE(t);
    for (const char* name : {"北京", "天津", "上海"}) {
      ASSERT_TRUE(t->AppendBegin());
      ASSERT_TRUE(DbfSetText(*t, "名称", name));
      ASSERT_TRUE(DbfSetDouble(*t, "数值", 1.25));
      ASSERT_TRUE(t->AppendEnd());
    }
    ASSERT_TRUE(t->Close());
  }
  void TearDown() override { std::remove(path.c_str()); }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    CodeBase db;
    db.SetReadOnly(true);
    XDbfTable* t = db.Open(path);
    for (t->MoveFirst(1); !t->IsEOF(); t->MoveNext(1))
      out.push_back(DbfText(*t, "名称"));
    return out;
  }
  std::string path;
};

TEST_F(SmallTable, deleted_rows_are_stepped_over) {
  {
    CodeBase db;
    XDbfTable* t = db.Open(path);
    ASSERT_TRUE(t);
    t->MoveNext(1);
    EXPECT_TRUE(t->Delete());
    ASSERT_TRUE(t->Close());
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"北京", "上海"}));
}

TEST_F(SmallTable, texts_are_cut_on_a_character_boundary_and_missing_columns_read_empty) {
  CodeBase db;
  XDbfTable* t = db.Open(path);
  ASSERT_TRUE(t);
  // Six bytes hold three double-byte characters; "呼和浩特" takes eight and is cut to three.
  DbfSetText(*t, "名称", "呼和浩特");
  EXPECT_EQ(DbfText(*t, "名称"), "呼和浩");
  // "abc北京" takes seven bytes: 京 would need bytes six and seven, so it goes whole.
  DbfSetText(*t, "名称", "abc北京");
  EXPECT_EQ(DbfText(*t, "名称"), "abc北");
  EXPECT_FALSE(DbfSetText(*t, "名称", "😀")); // not in code page 936
  EXPECT_FALSE(DbfSetText(*t, "没有", "x"));
  EXPECT_FALSE(DbfSetInt(*t, "没有", 1));
  EXPECT_EQ(DbfText(*t, "没有"), "");
  EXPECT_EQ(DbfInt(*t, "没有"), 0);
  EXPECT_EQ(DbfDouble(*t, "数值"), 1.25);
}

TEST_F(SmallTable, read_only_table_refuses_changes) {
  CodeBase db;
  db.SetReadOnly(true);
  XDbfTable* t = db.Open(path);
  ASSERT_TRUE(t);
  EXPECT_FALSE(DbfSetText(*t, "名称", "x"));
  EXPECT_FALSE(t->AppendBegin());
  EXPECT_FALSE(t->Delete());
  t->Close();
  EXPECT_EQ(Names().size(), 3u);
}

} // namespace

// XDbfTableTest.cpp - dBase tables: create, write, read back, deleted rows, damaged files, and
// shapelib's own tools (dbfdump, dbfcreate, dbfadd) as independent reader and writer.
#include "draftkernel/XDbfTable.h"
#include "draftkernel/CodeBase.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/Text.h"
#include "platform/draftkernel/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

const std::vector<FieldInfo> kMaterialFields = {
    {"编号", 'C', 10, 0}, {"名称", 'C', 20, 0}, {"密度", 'N', 10, 1},
    {"颜色", 'N', 4, 0},  {"有效", 'L', 1, 0},  {"日期", 'D', 8, 0},
};

struct XDbfTableRow {
  std::string id, name;
  double density;
  int colour;
};

const std::vector<XDbfTableRow> kRows = {
    {"1", "墙体材料\\砖\\粘土砖", 1800.0, 3}, {"2", "钢筋混凝土", 2500.5, 7}, {"3", "  leading", 0.1, 255}};

class XDbfTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vesk-dbf-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_dir = std::string(tmpl) + "/";
  }
  void TearDown() override { std::system(("rm -rf " + m_dir).c_str()); }

  // A material table holding kRows.
  std::string MakeTable(const std::string& name = "MATERIAL.DBF") {
    const std::string path = m_dir + name;
    CodeBase db;
    XDbfTable* t = db.Create(path, kMaterialFields);
    EXPECT_NE(t, nullptr) << db.GetError();
    if (!t)
      return path;
    for (const XDbfTableRow& r : kRows) {
      EXPECT_TRUE(t->AppendBegin());
      *t->GetFieldContent("编号") = r.id;
      *t->GetFieldContent("名称") = r.name;
      *t->GetFieldContent("密度") = r.density;
      *t->GetFieldContent("颜色") = r.colour;
      *t->GetFieldContent("有效") = 1;
      *t->GetFieldContent("日期") = "20240131";
      EXPECT_TRUE(t->AppendEnd());
    }
    EXPECT_TRUE(t->Close());
    return path;
  }

  std::vector<std::string> Names(XDbfTable* t, int skipDeleted) {
    std::vector<std::string> names;
    for (t->MoveFirst(skipDeleted); !t->IsEOF(); t->MoveNext(skipDeleted))
      names.push_back(t->GetFieldContent("名称")->GetText());
    return names;
  }

  std::string m_dir;
};

// dbfdump -m prints "Record: n" and then "name: value" per field, texts in the file's bytes.
std::vector<std::map<std::string, std::string>> DumpRecords(const std::string& path) {
  int status = 0;
  const std::string out = Utf8FromCp936(RunCommand("dbfdump -m " + path, status));
  EXPECT_EQ(status, 0);
  std::vector<std::map<std::string, std::string>> records;
  for (const std::string& line : Split(out, "\n")) {
    if (StartsWithNoCase(line, "Record:"))
      records.emplace_back();
    else if (const size_t colon = line.find(": "); colon != std::string::npos && !records.empty())
      records.back()[line.substr(0, colon)] = TrimRight(line.substr(colon + 2));
  }
  return records;
}

TEST_F(XDbfTableTest, rows_written_read_back_with_their_texts_and_numbers) {
  const std::string path = MakeTable();
  CodeBase db;
  db.SetReadOnly(true);
  XDbfTable* t = db.Open(path);
  ASSERT_NE(t, nullptr) << db.GetError();
  EXPECT_EQ(t->GetRecordCount(), 3);
  EXPECT_EQ(t->GetFieldNum(), 6);
  size_t i = 0;
  for (t->MoveFirst(1); !t->IsEOF(); t->MoveNext(1), ++i) {
    ASSERT_LT(i, kRows.size());
    EXPECT_EQ(t->GetFieldContent("编号")->GetText(), kRows[i].id);
    EXPECT_EQ(std::string(*t->GetFieldContent("名称")), kRows[i].name); // padding gone, leading blanks kept
    EXPECT_DOUBLE_EQ(t->GetFieldContent("密度")->GetDouble(), kRows[i].density);
    EXPECT_EQ(t->GetFieldContent("颜色")->GetInt(), kRows[i].colour);
    EXPECT_EQ(t->GetFieldContent("有效")->GetText(), "T");
    EXPECT_EQ(t->GetFieldContent("日期")->GetText(), "20240131");
  }
  EXPECT_EQ(i, kRows.size());
  EXPECT_EQ(t->GetFieldContent(2)->GetInfo().decimals, 1);
  EXPECT_EQ(t->GetFieldContent("no such column"), nullptr);
  t->Close();
}

TEST_F(XDbfTableTest, dbfdump_reads_what_we_write) {
  if (!HaveProgram("dbfdump"))
    GTEST_SKIP() << "dbfdump not installed";
  const std::string path = MakeTable();
  const auto records = DumpRecords(path);
  ASSERT_EQ(records.size(), kRows.size());
  for (size_t i = 0; i < kRows.size(); ++i) {
    EXPECT_EQ(records[i].at("编号"), kRows[i].id);
    EXPECT_EQ(records[i].at("名称"), Trim(kRows[i].name)); // dbfdump drops leading blanks too
    EXPECT_DOUBLE_EQ(std::atof(records[i].at("密度").c_str()), kRows[i].density);
    EXPECT_EQ(std::atoi(records[i].at("颜色").c_str()), kRows[i].colour);
  }
  int status = 0;
  const std::string header = Utf8FromCp936(RunCommand("dbfdump -h " + path, status));
  EXPECT_NE(header.find("Type=N/Double, Title=`密度', Width=10, Decimals=1"), std::string::npos) << header;
  EXPECT_NE(header.find("Title=`名称', Width=20"), std::string::npos) << header;
}

TEST_F(XDbfTableTest, reads_a_table_written_by_shapelibs_own_tools) {
  if (!HaveProgram("dbfcreate") || !HaveProgram("dbfadd"))
    GTEST_SKIP() << "shapelib tools not installed";
  const std::string path = m_dir + "WeaData.dbf";
  int status = 0;
  RunCommand("cd " + m_dir +
                 " && dbfcreate WeaData.dbf -s v1 12 -n v3 8 2 && dbfadd WeaData.dbf 'Beijing' 39.93 && "
                 "dbfadd WeaData.dbf 'Harbin' -45.5",
             status);
  ASSERT_EQ(status, 0);
  CodeBase db;
  XDbfTable* t = db.Open(path);
  ASSERT_NE(t, nullptr) << db.GetError();
  ASSERT_FALSE(t->IsEOF());
  EXPECT_EQ(t->GetFieldContent("V1")->GetText(), "Beijing");
  EXPECT_DOUBLE_EQ(t->GetFieldContent("v3")->GetDouble(), 39.93);
  ASSERT_TRUE(t->MoveNext(1));
  EXPECT_EQ(t->GetFieldContent("v3")->GetInt(), -45);
  EXPECT_FALSE(t->MoveNext(1));
  EXPECT_TRUE(t->IsEOF());
  t->Close();
}

TEST_F(XDbfTableTest, deleted_rows_are_kept_marked_and_passed_over) {
  const std::string path = MakeTable();
  {
    CodeBase db;
    XDbfTable* t = db.Open(path);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->MoveNext(1));
    ASSERT_TRUE(t->Delete());
    EXPECT_TRUE(t->IsDeleted());
    ASSERT_TRUE(t->Close());
  }
  CodeBase db;
  XDbfTable* t = db.Open(path);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetRecordCount(), 3);
  EXPECT_EQ(Names(t, 1), (std::vector<std::string>{kRows[0].name, kRows[2].name}));
  EXPECT_EQ(Names(t, 0), (std::vector<std::string>{kRows[0].name, kRows[1].name, kRows[2].name}));
  ASSERT_TRUE(t->MoveTo(1));
  EXPECT_TRUE(t->IsDeleted());
  ASSERT_TRUE(t->Recall());
  EXPECT_EQ(Names(t, 1).size(), 3u);
  t->Close();
}

TEST_F(XDbfTableTest, move_last_and_move_first_pass_over_deleted_rows_at_the_ends) {
  const std::string path = MakeTable();
  CodeBase db;
  XDbfTable* t = db.Open(path);
  ASSERT_NE(t, nullptr);
  t->MoveFirst(0);
  t->Delete();
  t->MoveLast(0);
  t->Delete();
  ASSERT_TRUE(t->MoveFirst(1));
  EXPECT_EQ(t->GetRecordNo(), 1);
  ASSERT_TRUE(t->MoveLast(1));
  EXPECT_EQ(t->GetRecordNo(), 1);
  t->Delete();
  EXPECT_FALSE(t->MoveLast(1)); // every row deleted: at the end
  EXPECT_TRUE(t->IsEOF());
  EXPECT_FALSE(t->MoveFirst(1));
  t->Close();
}

// Saving a library: rows reused in order, deleted ones skipped, blank rows added at the end, the
// remainder marked deleted.
TEST_F(XDbfTableTest, rewriting_rows_in_place_reuses_skips_and_appends) {
  const std::string path = MakeTable();
  {
    CodeBase db;
    XDbfTable* t = db.Open(path);
    ASSERT_NE(t, nullptr);
    t->MoveTo(1);
    t->Delete();
    t->MoveFirst(1);
    for (const char* name : {"a", "b", "c"}) {
      if (t->IsEOF()) {
        ASSERT_TRUE(t->AppendEnd());
      }
      ASSERT_TRUE(t->GetFieldContent("名称")->SetText(name));
      t->MoveNext(1);
    }
    ASSERT_TRUE(t->Close());
  }
  CodeBase db;
  XDbfTable* t = db.Open(path);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetRecordCount(), 4);
  EXPECT_EQ(Names(t, 1), (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_TRUE(t->MoveTo(3));
  EXPECT_EQ(t->GetFieldContent("编号")->GetText(), ""); // the added row is blank but for what was set
  EXPECT_EQ(t->GetFieldContent("密度")->GetDouble(), 0.0);
  t->Close();
}

TEST_F(XDbfTableTest, values_that_do_not_fit_are_refused_or_cut_visibly) {
  const std::string path = MakeTable();
  CodeBase db;
  XDbfTable* t = db.Open(path);
  ASSERT_NE(t, nullptr);
  XFieldContent* name = t->GetFieldContent("名称");
  XFieldContent* density = t->GetFieldContent("密度");
  XFieldContent* colour = t->GetFieldContent("颜色");
  // 20 bytes hold nine two-byte characters and "x"; the tenth character is not split.
  EXPECT_FALSE(name->SetText("x一二三四五六七八九十"));
  EXPECT_EQ(name->GetText(), "x一二三四五六七八九");
  EXPECT_FALSE(name->SetText("😀")); // no code-page-936 form: nothing written
  EXPECT_EQ(name->GetText(), "x一二三四五六七八九");
  EXPECT_FALSE(colour->SetInt(12345)); // 4 bytes
  EXPECT_EQ(colour->GetInt(), 3);
  EXPECT_FALSE(density->SetDouble(123456789.0));
  EXPECT_FALSE(density->SetText("abc"));
  EXPECT_TRUE(density->SetText(" 12.25 "));
  EXPECT_EQ(density->GetText(), "12.25");
  EXPECT_TRUE(density->SetDouble(-0.04));
  EXPECT_EQ(density->GetText(), "0.0"); // one decimal, no "-0.0"
  t->MoveLast(1);
  t->MoveNext(1);
  EXPECT_FALSE(name->SetText("at the end")); // no current row
  t->Close();

  db.SetReadOnly(true);
  t = db.Open(path);
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->GetFieldContent("名称")->SetText("x"));
  EXPECT_FALSE(t->Delete());
  EXPECT_FALSE(t->AppendEnd());
  EXPECT_EQ(t->GetRecordCount(), 3);
  t->Close();
}

TEST_F(XDbfTableTest, create_refuses_existing_files_and_impossible_columns) {
  const std::string path = MakeTable();
  std::string before;
  ASSERT_TRUE(ReadFileBytes(path, before));
  CodeBase db;
  EXPECT_EQ(db.Create(path, kMaterialFields), nullptr);
  EXPECT_NE(db.GetError().find("already exists"), std::string::npos);
  std::string after;
  ASSERT_TRUE(ReadFileBytes(path, after));
  EXPECT_EQ(before, after);

  const std::vector<std::vector<FieldInfo>> bad = {
      {},
      {{"热惰性指标值", 'C', 10, 0}}, // 12 bytes in code page 936
      {{"a b", 'C', 10, 0}},
      {{"A", 'C', 10, 0}, {"a", 'N', 5, 0}},
      {{"A", 'C', 0, 0}},
      {{"A", 'C', 300, 0}},
      {{"A", 'N', 5, 4}},
      {{"A", 'D', 6, 0}},
      {{"A", 'M', 10, 0}},
  };
  for (const auto& fields : bad) {
    EXPECT_EQ(db.Create(m_dir + "new.dbf", fields), nullptr) << (fields.empty() ? "" : fields[0].name);
    EXPECT_FALSE(FileExists(m_dir + "new.dbf"));
  }
  XDbfTable* empty = db.Create(m_dir + "STRUCTURE.DBF", {{"热惰性指标", 'C', 10, 0}});
  ASSERT_NE(empty, nullptr) << db.GetError();
  EXPECT_TRUE(empty->IsEOF());
  EXPECT_TRUE(FileExists(m_dir + "STRUCTURE.DBF")); // written at once, with no rows
  empty->Close();
}

TEST_F(XDbfTableTest, missing_truncated_and_damaged_tables_do_not_open) {
  const std::string good = MakeTable();
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(good, bytes));
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  std::string badWidth = bytes;
  badWidth[10] = 5; // rows of 5 bytes cannot hold the fields
  std::string hugeCount = bytes;
  hugeCount[4] = hugeCount[5] = hugeCount[6] = hugeCount[7] = '\xFF';
  // The first byte names the format; the type of column 1 is byte 11 of its descriptor at 32.
  const auto withByte = [&](size_t at, char value) {
    std::string b = bytes;
    b[at] = value;
    return b;
  };
  const Case cases[] = {
      {"FoxPro version byte", withByte(0, '\x30'), "不是dBase III表（版本字节0x30）"},
      {"dBase IV memo version byte", withByte(0, '\x8B'), "不是dBase III表（版本字节0x8B）"},
      {"zero version byte", withByte(0, '\0'), "不是dBase III表（版本字节0x00）"},
      {"memo column", withByte(43, 'M'), "第1个字段的类型'M'未知"},
      {"binary column type", withByte(43, '\x01'), "第1个字段的类型0x01未知"},
      {"cut in half", bytes.substr(0, bytes.size() / 2), "文件不完整"},
      {"header only", bytes.substr(0, 20), "不是dBase表"},
      {"empty", "", "不是dBase表"},
      {"row width", badWidth, "表头损坏"},
      {"absurd row count", hugeCount, "文件不完整"},
      {"text", "this is not a table at all, just some words in a file.", "不是dBase III表"},
  };
  for (const Case& c : cases) {
    const std::string path = m_dir + "bad.dbf";
    ASSERT_TRUE(WriteFileAtomic(path, c.bytes));
    CodeBase db;
    EXPECT_EQ(db.Open(path), nullptr) << c.what;
    EXPECT_NE(db.GetError().find(path), std::string::npos) << c.what << ": " << db.GetError();
    EXPECT_NE(db.GetError().find(c.reason), std::string::npos) << c.what << ": " << db.GetError();
  }
  CodeBase db;
  EXPECT_EQ(db.Open(m_dir + "none.dbf"), nullptr);
  EXPECT_NE(db.GetError().find("none.dbf"), std::string::npos);
  // dBase III with the memo flag set is still dBase III: its columns read as before.
  ASSERT_TRUE(WriteFileAtomic(m_dir + "memo.dbf", withByte(0, '\x83')));
  db.SetReadOnly(true);
  XDbfTable* memo = db.Open(m_dir + "memo.dbf");
  ASSERT_NE(memo, nullptr) << db.GetError();
  EXPECT_EQ(memo->GetRecordCount(), 3);
  memo->Close();
}

TEST_F(XDbfTableTest, an_unchanged_table_is_not_rewritten) {
  const std::string path = MakeTable();
  std::string before;
  ASSERT_TRUE(ReadFileBytes(path, before));
  CodeBase db;
  XDbfTable* t = db.Open(path);
  ASSERT_NE(t, nullptr);
  Names(t, 1);
  ASSERT_TRUE(WriteFileAtomic(path, before + "marker")); // would be overwritten by a write-back
  ASSERT_TRUE(t->Close());
  std::string after;
  ASSERT_TRUE(ReadFileBytes(path, after));
  EXPECT_EQ(after, before + "marker");
}

} // namespace

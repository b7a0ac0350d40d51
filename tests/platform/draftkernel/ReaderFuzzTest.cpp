// ReaderFuzzTest.cpp - thousands of damaged XML documents and dBase tables through their readers:
// nothing crashes, nothing is read outside the input, and what is read can be written and read again.
#include "draftkernel/CMarkup.h"
#include "draftkernel/CodeBase.h"
#include "draftkernel/XDbfTable.h"

#include "base/FileIO.h"
#include "platform/base/MutatedInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr int kReaderFuzzRounds = 3000;

// Visits every element below the current level: tag, data, a few attributes.
void Walk(CMarkup& xml, int depth, size_t& visited) {
  while (xml.FindElem()) {
    ++visited;
    xml.GetTagName();
    xml.GetData();
    xml.GetAttrib("Length");
    xml.GetSubDoc();
    if (depth < 64 && xml.IntoElem()) {
      Walk(xml, depth + 1, visited);
      ASSERT_TRUE(xml.OutOfElem());
    }
  }
}

TEST(ReaderFuzzTest, damaged_xml_reads_and_prints_stably) {
  const std::string seed = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<Root ver=\"1\">\r\n<RmTypes Length=\"2\">"
                           "<RmType><Name>会议室 &amp; &lt;x&gt;</Name><Id>1</Id></RmType>"
                           "<RmType a='q&quot;'><![CDATA[<raw>]]><!--c--></RmType></RmTypes><E/></Root>\r\n";
  std::mt19937 rng(31);
  int parsed = 0;
  for (int round = 0; round < kReaderFuzzRounds; ++round) {
    CMarkup xml;
    if (!xml.SetDoc(Mutate(seed, rng))) {
      EXPECT_EQ(xml.GetDoc(), "");
      continue;
    }
    ++parsed;
    size_t visited = 0;
    Walk(xml, 0, visited);
    // What we print parses again and prints the same.
    const std::string printed = xml.GetDoc();
    CMarkup again;
    ASSERT_TRUE(again.SetDoc(printed)) << "round " << round << ": " << again.GetError() << "\n" << printed;
    ASSERT_EQ(again.GetDoc(), printed) << "round " << round;
  }
  EXPECT_GT(parsed, kReaderFuzzRounds / 10);
}

TEST(ReaderFuzzTest, damaged_tables_open_with_a_reason_or_read_within_bounds) {
  char tmpl[] = "/tmp/vesk-dbffuzz-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = std::string(tmpl) + "/";
  std::string seed;
  {
    CodeBase db;
    XDbfTable* t = db.Create(dir + "seed.dbf", {{"编号", 'C', 6, 0}, {"值", 'N', 8, 2}, {"有效", 'L', 1, 0}});
    ASSERT_NE(t, nullptr) << db.GetError();
    for (int i = 0; i < 4; ++i) {
      t->AppendEnd();
      *t->GetFieldContent("编号") = "行" + std::to_string(i);
      *t->GetFieldContent("值") = i * 1.25;
      *t->GetFieldContent("有效") = i % 2;
    }
    t->MoveTo(2);
    t->Delete();
    ASSERT_TRUE(t->Close());
    ASSERT_TRUE(ReadFileBytes(dir + "seed.dbf", seed));
  }
  std::mt19937 rng(5);
  int opened = 0;
  for (int round = 0; round < kReaderFuzzRounds; ++round) {
    const std::string bytes = Mutate(seed, rng);
    // A new name each round: replacing a file's content makes the file system flush it.
    const std::string path = dir + std::to_string(round) + ".dbf";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    CodeBase db;
    db.SetReadOnly(true);
    XDbfTable* t = db.Open(path);
    unlink(path.c_str());
    if (!t) {
      ASSERT_NE(db.GetError().find(path), std::string::npos) << db.GetError();
      continue;
    }
    ++opened;
    for (int skip : {0, 1}) {
      for (t->MoveFirst(skip); !t->IsEOF(); t->MoveNext(skip)) {
        for (int i = 0; i < t->GetFieldNum(); ++i) {
          XFieldContent* c = t->GetFieldContent(i);
          c->GetText();
          c->GetInt();
          c->GetDouble();
        }
        t->IsDeleted();
      }
    }
    t->MoveLast(1);
    t->Close();
  }
  EXPECT_GT(opened, kReaderFuzzRounds / 10);
  std::system(("rm -rf " + dir).c_str());
}

} // namespace

// CArchiveTest.cpp - archive byte layout, text length prefixes, counts, class tags, files and damage.
#include "base/CArchive.h"

#include "base/CFile.h"
#include "base/CMemFile.h"
#include "base/CObject.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace {

std::string Hex(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes)
    out += "0123456789ABCDEF"[c >> 4], out += "0123456789ABCDEF"[c & 15], out += ' ';
  if (!out.empty())
    out.pop_back();
  return out;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values)
    s += static_cast<char>(v);
  return s;
}

// Runs `write` on a storing archive over a memory file and returns the bytes.
template <class F> std::string Stored(F write) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  write(ar);
  ar.Close();
  return file.Data();
}

class CTestItem : public CObject {
  DECLARE_SERIAL(CTestItem)
public:
  int m_id = 0;
  std::string m_name;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_id << m_name;
    else
      ar >> m_id >> m_name;
  }
};
IMPLEMENT_SERIAL(CTestItem, CObject, 2)

class CTestOther : public CObject {
  DECLARE_SERIAL(CTestOther)
};
IMPLEMENT_SERIAL(CTestOther, CObject, 1)

class CTestNode : public CObject {
  DECLARE_SERIAL(CTestNode)
public:
  ~CTestNode() override { delete m_child; }
  CObject* m_child = nullptr;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar.WriteObject(m_child);
    else
      m_child = ar.ReadObject();
  }
};
IMPLEMENT_SERIAL(CTestNode, CObject, 1)

TEST(CArchiveTest, primitives_are_little_endian_with_their_sizes) {
  const std::string bytes = Stored([](CArchive& ar) {
    ar << true << 'A' << static_cast<short>(-2) << static_cast<unsigned short>(0x1234) << -1 << 0x01020304u
       << 0x0102030405060708LL << 1.5f << 0.1;
  });
  EXPECT_EQ(Hex(bytes), "01 41 FE FF 34 12 FF FF FF FF 04 03 02 01 08 07 06 05 04 03 02 01 "
                        "00 00 C0 3F 9A 99 99 99 99 99 B9 3F");
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  bool b;
  char c;
  short s;
  unsigned short us;
  int i;
  unsigned u;
  long long ll;
  float f;
  double d;
  ar >> b >> c >> s >> us >> i >> u >> ll >> f >> d;
  EXPECT_TRUE(b);
  EXPECT_EQ(c, 'A');
  EXPECT_EQ(s, -2);
  EXPECT_EQ(us, 0x1234);
  EXPECT_EQ(i, -1);
  EXPECT_EQ(u, 0x01020304u);
  EXPECT_EQ(ll, 0x0102030405060708LL);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(d, 0.1);
  EXPECT_EQ(ar.GetRemaining(), 0u);
}

// The prefix changes form at 255 and at 0xFFFE (which marks wide texts, so a 16-bit length stops
// below it).
TEST(CArchiveTest, text_length_prefixes_change_form_at_the_edges) {
  struct Case {
    size_t length;
    std::string prefix;
  };
  const Case cases[] = {
      {0, Bytes({0x00})},
      {254, Bytes({0xFE})},
      {255, Bytes({0xFF, 0xFF, 0x00})},
      {256, Bytes({0xFF, 0x00, 0x01})},
      {65533, Bytes({0xFF, 0xFD, 0xFF})},
      {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
      {65535, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
      {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
  };
  for (const Case& c : cases) {
    const std::string text(c.length, 'x');
    const std::string bytes = Stored([&](CArchive& ar) { ar << text; });
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
    EXPECT_EQ(Hex(bytes.substr(0, c.prefix.size())), Hex(c.prefix)) << c.length;
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    std::string back;
    ar >> back;
    EXPECT_EQ(back, text) << c.length;
  }
}

TEST(CArchiveTest, texts_are_stored_in_code_page_936_or_else_wide) {
  EXPECT_EQ(Hex(Stored([](CArchive& ar) { ar << std::string("中文"); })), "04 D6 D0 CE C4");
  EXPECT_EQ(Hex(Stored([](CArchive& ar) { ar << "a"; })), "01 61");
  // No code-page-936 form: the wide form keeps it (a surrogate pair for the emoji).
  const std::string wide = Stored([](CArchive& ar) { ar << std::string("a😀"); });
  EXPECT_EQ(Hex(wide), "FF FE FF 03 61 00 3D D8 00 DE");
  CMemFile file(wide);
  CArchive ar(&file, CArchive::load);
  std::string back;
  ar >> back;
  EXPECT_EQ(back, "a😀");
}

// A wide text as written by the loaded-city file: marker, 8-bit length 19, UTF-16LE characters.
TEST(CArchiveTest, reads_wide_texts_of_any_length) {
  std::string bytes = Bytes({0xFF, 0xFE, 0xFF, 19});
  for (char c : std::string("OSTREVA_LOADED_CITY"))
    bytes += c, bytes += '\0';
  bytes += Stored([](CArchive& ar) { ar.WriteStringW(std::string(300, 'z') + "北京"); });
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  std::string tag, longText;
  ar >> tag >> longText;
  EXPECT_EQ(tag, "OSTREVA_LOADED_CITY");
  EXPECT_EQ(longText, std::string(300, 'z') + "北京");
  EXPECT_EQ(Hex(bytes.substr(42, 6)), "FF FE FF FF 2E 01"); // 302 characters: 0xFF then 16 bits
}

TEST(CArchiveTest, counts_use_16_bits_below_0xffff) {
  struct Case {
    uint64_t count;
    const char* hex;
  };
  const Case cases[] = {{0, "00 00"}, {0xFFFE, "FE FF"}, {0xFFFF, "FF FF FF FF 00 00"}, {70000, "FF FF 70 11 01 00"}};
  for (const Case& c : cases) {
    const std::string bytes = Stored([&](CArchive& ar) { ar.WriteCount(c.count); });
    EXPECT_EQ(Hex(bytes), c.hex);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.ReadCount(), c.count);
  }
}

TEST(CArchiveTest, objects_carry_class_tags_and_back_references) {
  CTestItem a, b;
  a.m_id = 7;
  a.m_name = "甲";
  b.m_id = 8;
  const std::string bytes = Stored([&](CArchive& ar) {
    ar.WriteObject(&a);
    ar.WriteObject(&b);
    ar.WriteObject(&a);
    ar.WriteObject(nullptr);
  });
  // New class: FFFF, schema 2, name length 9, name; a (index 2); b: class 1 tagged 0x8000 (index 3);
  // a again: index 2; null: 0.
  EXPECT_EQ(Hex(bytes), "FF FF 02 00 09 00 43 54 65 73 74 49 74 65 6D 07 00 00 00 02 BC D7 "
                        "01 80 08 00 00 00 00 02 00 00 00");
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  std::unique_ptr<CObject> first(ar.ReadObject(&CTestItem::classCTestItem));
  std::unique_ptr<CObject> second(ar.ReadObject());
  CObject* again = ar.ReadObject();
  EXPECT_EQ(again, first.get());
  EXPECT_EQ(ar.ReadObject(), nullptr);
  auto* item = dynamic_cast<CTestItem*>(first.get());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->m_id, 7);
  EXPECT_EQ(item->m_name, "甲");
  EXPECT_EQ(dynamic_cast<CTestItem*>(second.get())->m_id, 8);
}

TEST(CArchiveTest, damaged_archives_throw_archive_exceptions) {
  CTestItem a;
  a.m_name = "name";
  const std::string good = Stored([&](CArchive& ar) { ar.WriteObject(&a); });
  struct Case {
    const char* what;
    std::string bytes;
    int cause;
  };
  std::string badSchema = good;
  badSchema[2] = 9;
  std::string unknown = good;
  unknown[6] = 'X';
  const Case cases[] = {
      {"cut in the middle", good.substr(0, good.size() - 2), CArchiveException::endOfFile},
      {"unknown class", unknown, CArchiveException::badClass},
      {"schema 9", badSchema, CArchiveException::badSchema},
      {"reference to nothing", Bytes({0x05, 0x00}), CArchiveException::badIndex},
      {"class index 3 unknown", Bytes({0x03, 0x80}), CArchiveException::badIndex},
      {"empty", "", CArchiveException::endOfFile},
  };
  for (const Case& c : cases) {
    CMemFile file(c.bytes);
    CArchive ar(&file, CArchive::load);
    try {
      std::unique_ptr<CObject> o(ar.ReadObject());
      ADD_FAILURE() << c.what << ": read without complaint";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, c.cause) << c.what << ": " << e.GetErrorMessage();
    }
  }
  // A class other than the one expected.
  const std::string other = Stored([](CArchive& ar) {
    CTestOther o;
    ar.WriteObject(&o);
  });
  CMemFile file(other);
  CArchive ar(&file, CArchive::load);
  EXPECT_THROW(ar.ReadObject(&CTestItem::classCTestItem), CArchiveException);
}

// An owner that refers to itself would own itself: only a damaged archive says so, and it is refused.
TEST(CArchiveTest, a_reference_to_an_object_still_being_read_is_refused) {
  std::string bytes = Bytes({0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}) + "CTestNode" + Bytes({0x02, 0x00});
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  try {
    std::unique_ptr<CObject> o(ar.ReadObject());
    ADD_FAILURE() << "a node that owns itself was read";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
  }
}

TEST(CArchiveTest, absurd_lengths_and_counts_fail_before_anything_is_allocated) {
  // A text claiming 2^32-2 characters, and a wide one claiming 2^31, in an archive of a few bytes.
  for (const std::string& bytes : {Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 'a'}),
                                   Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80})}) {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    std::string text;
    try {
      ar >> text;
      ADD_FAILURE() << "read an impossible text";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
  }
  CMemFile file(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3}));
  CArchive ar(&file, CArchive::load);
  int count = 0;
  ar >> count;
  EXPECT_THROW(ar.CheckCount(static_cast<uint64_t>(count), 4), CArchiveException);
  EXPECT_NO_THROW(ar.CheckCount(4, 1));
}

TEST(CArchiveTest, direction_is_enforced) {
  CMemFile file;
  CArchive store(&file, CArchive::store);
  int i = 0;
  EXPECT_THROW(store >> i, CArchiveException);
  CArchive loadAr(&file, CArchive::load);
  EXPECT_THROW(loadAr << 1, CArchiveException);
}

class CFileTest : public ::testing::Test {
protected:
  void SetUp() override { m_path = MakeTempFile("archive", ".ws"); }
  void TearDown() override { unlink(m_path.c_str()); }
  std::string m_path;
};

TEST_F(CFileTest, archive_through_a_file_and_back) {
  {
    CFile file;
    ASSERT_TRUE(file.Open(m_path, CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&file, CArchive::store, 409600);
    ar << 2 << std::string("工程") << 3.5;
    ar.Close();
    file.Close();
  }
  CFile file;
  ASSERT_TRUE(file.Open(m_path, CFile::modeRead));
  CArchive ar(&file, CArchive::load);
  int version;
  std::string name;
  double value;
  ar >> version >> name >> value;
  EXPECT_EQ(version, 2);
  EXPECT_EQ(name, "工程");
  EXPECT_EQ(value, 3.5);
}

TEST_F(CFileTest, a_write_that_is_not_closed_leaves_the_old_file) {
  ASSERT_TRUE(WriteFileAtomic(m_path, "old"));
  try {
    CFile file;
    ASSERT_TRUE(file.Open(m_path, CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&file, CArchive::store);
    ar << 1;
    throw CArchiveException(CArchiveException::genericException); // a failure in the middle of a save
  } catch (const CArchiveException&) {
  }
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(m_path, bytes));
  EXPECT_EQ(bytes, "old");
}

TEST_F(CFileTest, open_reports_why_it_failed) {
  CFile file;
  CFileException error;
  EXPECT_FALSE(file.Open(m_path + ".missing", CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_NE(error.GetErrorMessage().find(".missing"), std::string::npos);
  EXPECT_FALSE(file.Open("/nonexistent-folder/x.ws", CFile::modeCreate | CFile::modeWrite, &error));
  EXPECT_EQ(error.m_cause, CFileException::badPath);
}

// Copying an object through a growable memory file: store, rewind, load.
TEST(CMemFileTest, copies_through_store_rewind_load) {
  CTestItem source;
  source.m_id = 42;
  source.m_name = std::string(1000, 'n');
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    source.Serialize(ar);
  }
  file.SeekToBegin();
  CTestItem copy;
  CArchive ar(&file, CArchive::load);
  copy.Serialize(ar);
  EXPECT_EQ(copy.m_id, 42);
  EXPECT_EQ(copy.m_name, source.m_name);
  EXPECT_EQ(file.GetLength(), 4u + 3u + 1000u);
}

} // namespace

// XASLibManTest.cpp - library files of named items: adding, taking out, replacing and removing
// items, open modes, refused names, and damaged or truncated files refused without a crash.
#include "draftkernel/XASLibMan.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>

namespace {

constexpr const char* kTitle = "Ostreva Space Library 1.0";

class XASLibManTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string tmpl = GetTempFolder() + "aslib-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    m_dir = tmpl + "/";
    m_lib = m_dir + "rooms.spb";
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = m_dir + name;
    EXPECT_TRUE(WriteFileAtomic(path, bytes));
    return path;
  }
  static std::string Read(const std::string& path) {
    std::string bytes;
    ReadFileBytes(path, bytes);
    return bytes;
  }
  // A library of three items: 卧室, 厨房 and an empty one.
  void MakeLibrary() {
    XASLibMan lib(m_lib, ".MAP", kTitle, XASLibMan::kOpenReadWrite);
    ASSERT_TRUE(lib.good()) << lib.GetError();
    ASSERT_EQ(lib.Append(Write("卧室.sp", std::string("bed\0room", 8))), 1) << lib.GetError();
    ASSERT_EQ(lib.Append(Write("k.sp", "kitchen"), "厨房"), 1) << lib.GetError();
    ASSERT_EQ(lib.Append(Write("empty.sp", "")), 1) << lib.GetError();
  }

  std::string m_dir;
  std::string m_lib;
};

TEST_F(XASLibManTest, ItemsGoInAndComeOutByteForByte) {
  MakeLibrary();
  XASLibMan lib(m_lib, ".MAP", kTitle, XASLibMan::kOpenRead);
  ASSERT_TRUE(lib.good()) << lib.GetError();
  std::vector<std::string> names;
  ASSERT_EQ(lib.GetAll(names), 3);
  EXPECT_EQ(names, (std::vector<std::string>{"卧室", "厨房", "empty"}));
  EXPECT_EQ(lib.FindIndex("EMPTY"), 2) << "ASCII case is ignored";
  EXPECT_FALSE(lib.IsExist("客厅"));

  ASSERT_EQ(lib.Copy(0, m_dir + "out.bin"), 1);
  EXPECT_EQ(Read(m_dir + "out.bin"), std::string("bed\0room", 8));
  ASSERT_EQ(lib.Copy(2, m_dir + "none.bin"), 1);
  EXPECT_EQ(Read(m_dir + "none.bin"), "");
  EXPECT_EQ(lib.Copy(3, m_dir + "past.bin"), 0);
  EXPECT_EQ(lib.Copy(-1, m_dir + "past.bin"), 0);
  EXPECT_FALSE(std::filesystem::exists(m_dir + "past.bin"));

  // An absolute name chooses the folder; the manager's own files get its extension.
  ASSERT_EQ(lib.QuickCopy(m_dir + "厨房"), 1);
  EXPECT_EQ(Read(m_dir + "厨房.MAP"), "kitchen");
  EXPECT_EQ(lib.QuickCopy(m_dir + "sub/../厨房"), 0) << "a folder that climbs is refused";
  EXPECT_EQ(lib.QuickCopy(m_dir + "客厅"), 0);
}

TEST_F(XASLibManTest, ReplacingRemovingAndMovingRewriteTheFileWhole) {
  MakeLibrary();
  XASLibMan lib(m_lib, ".MAP", kTitle, XASLibMan::kOpenReadWrite);
  ASSERT_TRUE(lib.good());
  ASSERT_EQ(lib.Append(Write("new.sp", "KITCHEN2"), "厨房"), 1);
  EXPECT_EQ(lib.GetCount(), 3) << "an item of a name held is replaced in place";
  ASSERT_EQ(lib.Copy(1, m_dir + "k2"), 1);
  EXPECT_EQ(Read(m_dir + "k2"), "KITCHEN2");

  ASSERT_EQ(lib.Move(0, m_dir + "moved"), 1);
  EXPECT_EQ(Read(m_dir + "moved"), std::string("bed\0room", 8));
  EXPECT_FALSE(lib.IsExist("卧室"));
  ASSERT_EQ(lib.Delete(0), 1);
  EXPECT_EQ(lib.GetCount(), 1);
  EXPECT_EQ(lib.Delete(5), 0);

  XASLibMan reread(m_lib, ".MAP", kTitle, XASLibMan::kOpenRead);
  ASSERT_TRUE(reread.good()) << reread.GetError();
  EXPECT_EQ(reread.GetName(0), "empty");
  // Nothing but the library is left of the rewrites.
  int libFiles = 0;
  for (const auto& e : std::filesystem::directory_iterator(m_dir))
    libFiles += e.path().filename().string().rfind("rooms.spb", 0) == 0 ? 1 : 0;
  EXPECT_EQ(libFiles, 1);
}

TEST_F(XASLibManTest, OpenModesDecideWhatMayChange) {
  // For reading the file must exist; for writing a missing file is a new library, written only at
  // its first change.
  XASLibMan missing(m_lib, ".MAP", kTitle, XASLibMan::kOpenRead);
  EXPECT_TRUE(missing.fail());
  EXPECT_EQ(missing.rdstate(), std::ios_base::failbit);
  {
    XASLibMan fresh(m_lib, ".MAP", kTitle, XASLibMan::kOpenReadWrite);
    EXPECT_TRUE(fresh.good());
    EXPECT_EQ(fresh.GetCount(), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(m_lib)) << "opening alone writes nothing";

  MakeLibrary();
  const std::string before = Read(m_lib);
  XASLibMan reading(m_lib, ".MAP", kTitle, XASLibMan::kOpenRead);
  ASSERT_TRUE(reading.good());
  EXPECT_EQ(reading.Append(Write("x.sp", "x")), 0);
  EXPECT_EQ(reading.Delete(0), 0);
  EXPECT_EQ(reading.Move(0, m_dir + "m"), 0);
  EXPECT_EQ(Read(m_lib), before);

  // Another kind of library does not open.
  XASLibMan weather(m_lib, ".MAP", "OST WEATHER   Library 1.0", XASLibMan::kOpenRead);
  EXPECT_TRUE(weather.fail());
  EXPECT_NE(weather.GetError().find("OST WEATHER"), std::string::npos) << weather.GetError();
}

TEST_F(XASLibManTest, NamesThatCouldLeaveAFolderAreNotStored) {
  MakeLibrary();
  const std::string before = Read(m_lib);
  XASLibMan lib(m_lib, ".MAP", kTitle, XASLibMan::kOpenReadWrite);
  const std::string source = Write("s.sp", "s");
  for (const char* name : {"../evil", "a/b", "a\\b", "..", ".", "c:x", "tab\tname", "a..b"}) {
    EXPECT_EQ(lib.Append(source, name), 0) << name;
    EXPECT_FALSE(XASLibMan::IsSafeItemName(name)) << name;
  }
  EXPECT_EQ(lib.Append(source, std::string(256, 'n')), 0) << "longer than the index holds";
  EXPECT_EQ(lib.Append(m_dir + "absent.sp"), 0);
  EXPECT_EQ(Read(m_lib), before);
  EXPECT_TRUE(XASLibMan::IsSafeItemName("卧室 1.sp"));
  EXPECT_EQ(XASLibMan::BaseName("a\\b/卧室.sp"), "卧室");
  EXPECT_EQ(XASLibMan::BaseName("dir/.hidden"), ".hidden");
}

// Little-endian field writers for hand-made damaged files.
void Put32(std::string& s, size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i)
    s[at + static_cast<size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
}
void Put64(std::string& s, size_t at, std::int64_t v) {
  for (int i = 0; i < 8; ++i)
    s[at + static_cast<size_t>(i)] = static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF);
}

TEST_F(XASLibManTest, DamagedFilesAreRefused) {
  {
    XASLibMan lib(m_lib, ".MAP", kTitle, XASLibMan::kOpenReadWrite);
    ASSERT_EQ(lib.Append(Write("a.sp", "0123456789")), 1);
  }
  const std::string good = Read(m_lib);
  // Layout: header 64 bytes, then the one entry: length 4 at 64, name "a" at 68, offset at 69,
  // length at 77; the item at 85.
  ASSERT_EQ(good.size(), 95u);
  const struct {
    const char* what;
    void (*damage)(std::string&);
  } cases[] = {
      {"magic", [](std::string& s) { s[0] = 'Y'; }},
      {"format version", [](std::string& s) { Put32(s, 8, 2); }},
      {"title", [](std::string& s) { s[16] = 'X'; }},
      {"negative count", [](std::string& s) { Put32(s, 12, -1); }},
      {"count past the end", [](std::string& s) { Put32(s, 12, 2); }},
      {"huge count", [](std::string& s) { Put32(s, 12, 0x7FFFFFFF); }},
      {"name length 0", [](std::string& s) { Put32(s, 64, 0); }},
      {"negative name length", [](std::string& s) { Put32(s, 64, -5); }},
      {"name past the end", [](std::string& s) { Put32(s, 64, 200); }},
      {"NUL in the name", [](std::string& s) { s[68] = '\0'; }},
      {"item inside the index", [](std::string& s) { Put64(s, 69, 70); }},
      {"negative offset", [](std::string& s) { Put64(s, 69, -1); }},
      {"negative length", [](std::string& s) { Put64(s, 77, -10); }},
      {"length past the end", [](std::string& s) { Put64(s, 77, 11); }},
      {"length overflowing", [](std::string& s) { Put64(s, 77, 0x7FFFFFFFFFFFFFFF); }},
      {"offset past the end", [](std::string& s) { Put64(s, 69, 1000); }},
  };
  for (const auto& c : cases) {
    std::string bad = good;
    c.damage(bad);
    ASSERT_TRUE(WriteFileAtomic(m_lib, bad));
    XASLibMan lib(m_lib, ".MAP", kTitle, XASLibMan::kOpenReadWrite);
    EXPECT_TRUE(lib.fail()) << c.what;
    EXPECT_EQ(lib.GetCount(), 0) << c.what;
    EXPECT_FALSE(lib.GetError().empty()) << c.what;
    EXPECT_EQ(lib.Append(Write("b.sp", "b")), 0) << c.what << ": a library that did not open is not written";
    EXPECT_EQ(Read(m_lib), bad) << c.what;
  }
}

TEST_F(XASLibManTest, ALibraryCutShortAnywhereIsRefused) {
  MakeLibrary();
  const std::string whole = Read(m_lib);
  for (size_t length = 0; length < whole.size(); ++length) {
    ASSERT_TRUE(WriteFileAtomic(m_lib, whole.substr(0, length)));
    XASLibMan lib(m_lib, ".MAP", kTitle, XASLibMan::kOpenRead);
    EXPECT_TRUE(lib.fail()) << "cut at " << length;
    EXPECT_EQ(lib.Copy(0, m_dir + "out"), 0) << "cut at " << length;
  }
  EXPECT_FALSE(std::filesystem::exists(m_dir + "out"));
  ASSERT_TRUE(WriteFileAtomic(m_lib, whole));
  EXPECT_TRUE(XASLibMan(m_lib, ".MAP", kTitle, XASLibMan::kOpenRead).good());
}

} // namespace

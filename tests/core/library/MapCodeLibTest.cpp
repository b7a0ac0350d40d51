// MapCodeLibTest.cpp - coded library items: the code mapping, space libraries taking items in and
// out, refused names, and the commands "AddSp" and "ExpSp" driven through scripted dialogs.
#include "library/MapCodeFile.h"
#include "library/SpaceLibCommands.h"
#include "library/XSpaceLib.h"
#include "library/XWeatherLib.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "cad/AcApDocManager.h"
#include "draftkernel/AddCommand.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdlib.h>

namespace {

namespace fs = std::filesystem;

class MapCodeLibTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string tmpl = GetTempFolder() + "mapcode-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    m_dir = tmpl + "/";
    m_lib = m_dir + "rooms.spb";
  }
  void TearDown() override {
    acDocManager->closeAll();
    fs::remove_all(m_dir);
  }

  std::string Write(const std::string& relative, const std::string& bytes) const {
    const std::string path = m_dir + relative;
    fs::create_directories(fs::path(path).parent_path());
    EXPECT_TRUE(WriteFileAtomic(path, bytes));
    return path;
  }
  static std::string Read(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
    return bytes;
  }
  static std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // A space library of three room types (items 卧室, 厨房, 客厅).
  void MakeLibrary() {
    XSpaceLib lib(m_lib, XASLibMan::kOpenReadWrite);
    ASSERT_TRUE(lib.good()) << lib.GetError();
    for (const auto& [name, text] : m_rooms)
      ASSERT_EQ(lib.Append(Write("src/" + name + ".sp", text)), 1) << name;
  }

  std::string m_dir;
  std::string m_lib;
  const std::vector<std::pair<std::string, std::string>> m_rooms = {
      {"卧室", "[房间]\n名称=卧室\n"}, {"厨房", std::string("kitchen\0\xff", 9)}, {"客厅", ""}};
};

std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes)
    c = static_cast<char>(rng() & 0xFF);
  return bytes;
}

TEST_F(MapCodeLibTest, CodingThenDecodingGivesTheBytesBack) {
  // Sizes at the ends of what is coded: nothing, one byte, one byte short of the limit.
  for (size_t size : {size_t{0}, size_t{1}, size_t{1048575}}) {
    const std::string source = Write("plain.bin", RandomBytes(size, static_cast<unsigned>(size)));
    ASSERT_EQ(MapCodeFile(source, m_dir + "coded.bin", 1), 1) << size;
    const std::string coded = Read(m_dir + "coded.bin");
    ASSERT_EQ(coded.size(), size);
    if (size > 0) {
      EXPECT_NE(coded, Read(source)) << size << ": the coded form differs";
    }
    ASSERT_EQ(MapCodeFile(m_dir + "coded.bin", m_dir + "back.bin", 0), 1) << size;
    EXPECT_EQ(Read(m_dir + "back.bin"), Read(source)) << size;
  }
  // The key's start and rotation are part of the file format: libraries written before must read.
  EXPECT_EQ(MapCodeBytes("AB", true), "\xE4\x65");
  EXPECT_EQ(MapCodeBytes("\xE4\x65", false), "AB");
}

TEST_F(MapCodeLibTest, ATooLargeOrMissingSourceLeavesTheTargetAlone) {
  const std::string target = Write("target.bin", "keep me");
  const std::string big = Write("big.bin", std::string(1048576, 'x'));
  EXPECT_EQ(MapCodeFile(big, target, 1), 0);
  EXPECT_EQ(Read(target), "keep me");
  EXPECT_EQ(MapCodeFile(m_dir + "absent.bin", target, 0), 0);
  EXPECT_EQ(Read(target), "keep me");
  EXPECT_EQ(MapCodeFile(Write("small.bin", "ab"), m_dir + "no/such/folder/t.bin", 1), 0);
}

TEST_F(MapCodeLibTest, ItemsAreStoredCodedAndComeOutDecoded) {
  MakeLibrary();
  XSpaceLib lib(m_lib, XASLibMan::kOpenRead);
  ASSERT_TRUE(lib.good()) << lib.GetError();
  std::vector<std::string> names;
  lib.GetAll(names);
  EXPECT_EQ(names, (std::vector<std::string>{"卧室", "厨房", "客厅"})) << "named by the file without extension";
  std::string stored;
  ASSERT_TRUE(lib.ReadItem(0, stored));
  EXPECT_EQ(stored, MapCodeBytes(m_rooms[0].second, true));

  fs::create_directories(m_dir + "out");
  ASSERT_EQ(lib.Copy(0, m_dir + "out/卧室.sp"), 1);
  EXPECT_EQ(Read(m_dir + "out/卧室.SP"), m_rooms[0].second);
  ASSERT_EQ(lib.CopyItem("厨房", m_dir + "out/k.txt"), 1);
  EXPECT_EQ(Read(m_dir + "out/k.SP"), m_rooms[1].second);
  EXPECT_EQ(lib.CopyItem("书房", m_dir + "out/书房.sp"), 0);
  EXPECT_EQ(Listing(m_dir + "out"), (std::vector<std::string>{"k.SP", "卧室.SP"})) << "no .MAP is left behind";

  // A failed write answers 0 (the item was read, but nothing was written).
  EXPECT_EQ(lib.Copy(0, m_dir + "no/such/folder/卧室.sp"), 0);

  // The space library opens only as one.
  XWeatherLib weather(m_lib, XASLibMan::kOpenRead);
  EXPECT_TRUE(weather.fail());
  EXPECT_EQ(std::string(XWeatherLib::kTitle), "OST WEATHER   Library 1.0");
}

TEST_F(MapCodeLibTest, MoveKeepsTheItemUnlessItWasWritten) {
  MakeLibrary();
  XSpaceLib lib(m_lib, XASLibMan::kOpenReadWrite);
  EXPECT_EQ(lib.Move(0, m_dir + "no/such/folder/卧室.sp"), 0);
  EXPECT_TRUE(lib.IsExist("卧室")) << "a failed decoding loses nothing";
  ASSERT_EQ(lib.Move(0, m_dir + "卧室.sp"), 1);
  EXPECT_EQ(Read(m_dir + "卧室.SP"), m_rooms[0].second);
  EXPECT_FALSE(lib.IsExist("卧室"));
  EXPECT_EQ(lib.GetCount(), 2);

  // An item too large to decode (a library written by hand) is refused, and stays.
  const std::string raw = Write("raw.bin", std::string(1048576, 'r'));
  {
    XASLibMan manager(m_lib, ".MAP", XSpaceLib::kTitle, XASLibMan::kOpenReadWrite);
    ASSERT_EQ(manager.Append(raw, "大"), 1);
  }
  XSpaceLib reopened(m_lib, XASLibMan::kOpenReadWrite);
  const int big = reopened.FindIndex("大");
  ASSERT_GE(big, 0);
  EXPECT_EQ(reopened.Copy(big, m_dir + "大.sp"), 0);
  EXPECT_EQ(reopened.Move(big, m_dir + "大.sp"), 0);
  EXPECT_TRUE(reopened.IsExist("大"));
  EXPECT_FALSE(fs::exists(m_dir + "大.SP"));
}

TEST_F(MapCodeLibTest, QuickCopyTakesTheFolderOfTheNameOrOfTheDrawing) {
  MakeLibrary();
  XSpaceLib lib(m_lib, XASLibMan::kOpenRead);
  ASSERT_EQ(lib.QuickCopy(m_dir + "厨房"), 1);
  EXPECT_EQ(Read(m_dir + "厨房.SP"), m_rooms[1].second);
  EXPECT_FALSE(fs::exists(m_dir + "厨房.MAP"));

  // A bare name goes into the folder of the current drawing.
  AcApDocument* doc = acDocManager->newDocument();
  ASSERT_NE(doc, nullptr);
  std::string error;
  fs::create_directories(m_dir + "drawing");
  ASSERT_TRUE(acDocManager->saveDocumentAs(doc, m_dir + "drawing/plan.dwx", error)) << error;
  ASSERT_EQ(lib.QuickCopy("卧室"), 1);
  EXPECT_EQ(Read(m_dir + "drawing/卧室.SP"), m_rooms[0].second);

  // Names that would leave their folder are refused with a message, and nothing is written.
  AdsOutCapture out;
  for (std::string name : {std::string("../卧室"), std::string("sub\\卧室"), m_dir + "drawing/../卧室", std::string("..")})
    EXPECT_EQ(lib.QuickCopy(name), 0) << name;
  EXPECT_NE(out.Text().find("不能取出库项"), std::string::npos) << out.Text();
  EXPECT_EQ(lib.QuickCopy("书房"), 0);
  EXPECT_EQ(Listing(m_dir + "drawing"), (std::vector<std::string>{"plan.dwx", "卧室.SP"}));
}

TEST_F(MapCodeLibTest, CopySpaceFromLibTakesTheItemNamedLikeTheTarget) {
  MakeLibrary();
  ASSERT_EQ(CopySpaceFromLib(m_lib, m_dir + "卧室.sp"), 1);
  EXPECT_EQ(Read(m_dir + "卧室.SP"), m_rooms[0].second);
  EXPECT_EQ(CopySpaceFromLib(m_lib, m_dir + "书房.sp"), 0);
  EXPECT_EQ(CopySpaceFromLib(m_dir + "none.spb", m_dir + "卧室.sp"), 0);
  EXPECT_FALSE(fs::exists(m_dir + "none.spb")) << "looking into a missing library creates none";
}

TEST_F(MapCodeLibTest, AddSpAndExpSpThroughScriptedDialogs) {
  for (const auto& [name, text] : m_rooms)
    Write("rooms/" + name + ".sp", text);
  Write("rooms/notes.txt", "not a room");
  fs::create_directories(m_dir + "export");
  {
    CUiTextLines lines("file " + m_lib + "\nfile " + m_dir + "rooms\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    AddSpaceLibCmd();
    EXPECT_EQ(lines.Remaining(), 0u);
  }
  {
    XSpaceLib lib(m_lib, XASLibMan::kOpenRead);
    ASSERT_TRUE(lib.good()) << lib.GetError();
    EXPECT_EQ(lib.GetCount(), 3);
  }
  {
    CUiTextLines lines("file " + m_lib + "\nfile " + m_dir + "export/\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    ExportSpaceLibCmd();
    EXPECT_EQ(lines.Remaining(), 0u);
  }
  EXPECT_EQ(Listing(m_dir + "export"), (std::vector<std::string>{"卧室.SP", "厨房.SP", "客厅.SP"}));
  for (const auto& [name, text] : m_rooms)
    EXPECT_EQ(Read(m_dir + "export/" + name + ".SP"), text) << name;

  // A cancelled dialog ends the command with nothing done.
  {
    AdsOutCapture out; // the script's note that the folder dialog went unanswered
    CUiTextLines lines("file " + m_lib + "\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    ExportSpaceLibCmd();
  }
  EXPECT_EQ(Listing(m_dir + "export").size(), 3u);

  int count = 0;
  const ArxCommandTable* table = GetSpaceLibCommands(count);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(table[0].name, "AddSp");
  EXPECT_STREQ(table[1].name, "ExpSp");
}

// Relative names given to "AddSp" and "ExpSp" lie in the drawing's folder: the library and the
// exported rooms land there, and the installation folder (the working folder too) stays as it was.
TEST_F(MapCodeLibTest, AddSpAndExpSpTakeRelativeNamesInTheDrawingFolder) {
  const std::string data = m_dir + "install/";
  fs::create_directories(data + "sys");
  Write("install/sys/vesk.ini", "[x]\n");
  ScopedAppRoot root(data);
  const auto installListing = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(data))
      names.push_back(fs::relative(e.path(), data).string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = installListing();

  AcApDocument* doc = acDocManager->newDocument();
  ASSERT_NE(doc, nullptr);
  std::string error;
  fs::create_directories(m_dir + "proj/export");
  ASSERT_TRUE(acDocManager->saveDocumentAs(doc, m_dir + "proj/plan.dwx", error)) << error;
  for (const auto& [name, text] : m_rooms)
    Write("proj/rooms/" + name + ".sp", text);

  {
    CUiTextLines lines("file mine.spb\nfile rooms\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    AddSpaceLibCmd();
    EXPECT_EQ(lines.Remaining(), 0u);
  }
  {
    XSpaceLib lib(m_dir + "proj/mine.spb", XASLibMan::kOpenRead);
    ASSERT_TRUE(lib.good()) << lib.GetError();
    EXPECT_EQ(lib.GetCount(), 3);
  }
  {
    CUiTextLines lines("file mine.spb\nfile export\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    ExportSpaceLibCmd();
    EXPECT_EQ(lines.Remaining(), 0u);
  }
  for (const auto& [name, text] : m_rooms)
    EXPECT_EQ(Read(m_dir + "proj/export/" + name + ".SP"), text) << name;
  EXPECT_EQ(installListing(), before);
  EXPECT_FALSE(fs::exists("mine.spb")) << "nothing lands in the working folder";

  // With no saved drawing a relative name has no folder: refused with a message, nothing written.
  acDocManager->closeAll();
  AdsOutCapture out;
  CUiTextLines lines("file other.spb\nfile " + m_dir + "proj/rooms\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  AddSpaceLibCmd();
  EXPECT_NE(out.Text().find("other.spb"), std::string::npos) << out.Text();
  EXPECT_EQ(installListing(), before);
  EXPECT_FALSE(fs::exists("other.spb"));
  EXPECT_FALSE(fs::exists(m_dir + "proj/other.spb"));
}

TEST_F(MapCodeLibTest, ExpSpRefusesItemNamesThatLeaveTheFolder) {
  // A library from elsewhere whose item name climbs out: made with a safe name of the same length,
  // then the name's bytes changed in the file.
  {
    XSpaceLib lib(m_lib, XASLibMan::kOpenReadWrite);
    ASSERT_EQ(lib.Append(Write("a.sp", "a"), "x__evil"), 1);
    ASSERT_EQ(lib.Append(Write("b.sp", "b"), "好"), 1);
  }
  std::string bytes = Read(m_lib);
  const size_t at = bytes.find("x__evil");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 7, "../evil");
  ASSERT_TRUE(WriteFileAtomic(m_lib, bytes));

  fs::create_directories(m_dir + "export");
  AdsOutCapture out;
  CUiTextLines lines("file " + m_lib + "\nfile " + m_dir + "export\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  ExportSpaceLibCmd();
  EXPECT_NE(out.Text().find("../evil"), std::string::npos) << out.Text();
  EXPECT_EQ(Listing(m_dir + "export"), (std::vector<std::string>{"好.SP"}));
  EXPECT_FALSE(fs::exists(m_dir + "evil.SP"));
}

} // namespace

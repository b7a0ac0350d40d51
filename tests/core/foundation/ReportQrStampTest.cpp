// ReportQrStampTest.cpp - the report QR stamp: its text, numbered pictures, deletion and failure record.
#include "foundation/ReportQrStamp.h"

#include "core/foundation/QrOracle.h"

#include "core/CoreTestContext.h"
#include "core/GlobalSettingsGuard.h"
#include "foundation/FoundationContext.h"
#include "support/MissingProviderCheck.h"
#include "support/PrivateWorld.h"
#include "support/ScopedGlobals.h"
#include "draftkernel/SGlobalSetting.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Gives the stamp code a scratch folder, a fixed clock and a recording callback, so text, paths
// and log can be compared exactly. The members, m_arch and m_settings among them, are built before
// SetUp runs and so before it changes the global settings.
class ReportQrStampTest : public ::testing::Test {
protected:
  void SetUp() override {
    // With an empty path m_tmp would become the relative folder "tmp/", and the tests would write
    // into the working directory.
    ASSERT_FALSE(m_dir.Path().empty());
    m_tmp = m_dir.Path() + "tmp/";
    archSet.m_sNameCn = "节能设计";
    archSet.m_sNameEn = "Vesk";
    archSet.m_sVersion = "2.1";
    SwitchOn(true);
    m_project.SetPrjName("某住宅楼");
    TestSettings().env = &m_project;
    SetQrStampSource(Source());
  }
  // The callbacks of Source() capture this, so they have to be replaced before the fixture is
  // destroyed.
  void TearDown() override { SetQrStampSource({}); }

  // The global switch of the stamp.
  static void SwitchOn(bool on) { veskSet.SetOutputQREncodeBmp(on ? 1 : 0); }

  SQrStampSource Source() {
    SQrStampSource s;
    // Month, day, hour and minute have one digit each, so the expected texts also check the zero
    // padding: 2026-03-05 08:09:10.
    s.now = [] { return SQrStampTime{2026, 3, 5, 8, 9, 10}; };
    // The folder appears only when creation is asked for, which lets a test prove by its absence
    // that nothing was written.
    s.appTmpPath = [this](bool create) {
      if (create)
        fs::create_directories(m_tmp);
      return m_tmp;
    };
    // Only records the path. The removal at program end that a later test expects therefore cannot
    // come from this callback.
    s.removeLater = [this](const std::string& path) { m_removeLater.push_back(path); };
    return s;
  }
  // Reads the number out of the current picture name: ".../QREncode12.bmp" gives 12, since stoi
  // stops at the dot. The search runs from the end because the folder may contain the same word.
  // Tests compare against this base instead of assuming that the count starts at 0.
  static int Counter() {
    const std::string name = VeskQREncodeBmpName(false);
    const size_t at = name.rfind("QREncode");
    return std::stoi(name.substr(at + 8));
  }
  std::string Picture(int n) const { return m_tmp + "QREncode" + std::to_string(n) + ".bmp"; }
  // A missing log reads as an empty string, the same as an empty one. The bytes are converted from
  // CP936 to compare with the UTF-8 literals here.
  std::string Log() const {
    std::string bytes;
    return ReadFileBytes(m_tmp + "DbgInfo.OIF", bytes) ? Utf8FromCp936(bytes) : std::string();
  }
  // Takes the low two bytes of the little-endian width at offset 18 of the BMP header, enough up
  // to 65535 pixels. A missing or short file gives 0.
  static int BmpWidth(const std::string& path) {
    std::string b;
    if (!ReadFileBytes(path, b) || b.size() < 26)
      return 0;
    // The casts matter: 159 is 0x9F, which a signed char would turn negative.
    return static_cast<unsigned char>(b[18]) | static_cast<unsigned char>(b[19]) << 8;
  }

  // Declared first, so it is destroyed after the other members.
  qroracle::ScratchDir m_dir;
  std::string m_tmp;
  CCurEnvSetting m_project;
  ScopedValue<SGlobalSetting> m_arch{archSet};
  GlobalSettingsGuard m_settings;
  std::vector<std::string> m_removeLater;
};

const char* const kRecordHead = "\n--------------2026-03-05 08:09:10-------------------\n文件：VeskModel\n"
                                "函数：MakeQREncodeBmp(...)\n";

TEST_F(ReportQrStampTest, stamp_text_names_project_software_version_and_day) {
  EXPECT_EQ(MakeQREncodeInfo(),
            "工程名称:某住宅楼\r\n所用软件:节能设计Vesk\r\n软件版本:2.1\r\n计算时间:2026-03-05");
}

// Being switched off counts as success, 1, unlike a failure, which gives 0.
TEST_F(ReportQrStampTest, switched_off_writes_nothing_and_keeps_the_counter) {
  SwitchOn(false);
  const int before = Counter();
  EXPECT_EQ(VeskMakeQREncodeBmp(), 1);
  EXPECT_EQ(Counter(), before);
  EXPECT_FALSE(fs::exists(m_tmp));
}

TEST_F(ReportQrStampTest, stamps_are_numbered_and_only_the_latest_is_deleted) {
  const int n = Counter();
  // A stale file under the next number is replaced, not kept.
  fs::create_directories(m_tmp);
  ASSERT_TRUE(WriteFileAtomic(Picture(n + 1), "stale"));
  ASSERT_EQ(VeskMakeQREncodeBmp(), 1);
  ASSERT_EQ(VeskMakeQREncodeBmp(), 1);
  EXPECT_EQ(VeskQREncodeBmpName(false), Picture(n + 2));
  // A version 7 symbol has 45 modules a side: (45 + 2 * 4) * 3 = 159.
  EXPECT_EQ(BmpWidth(Picture(n + 1)), 159); // version 7, 3-pixel modules, 4-module margin
  EXPECT_EQ(BmpWidth(Picture(n + 2)), 159);
  EXPECT_EQ(m_removeLater, (std::vector<std::string>{Picture(n + 1), Picture(n + 2)}));
  VeskDelQREncodeBmp();
  EXPECT_TRUE(fs::exists(Picture(n + 1)));
  EXPECT_FALSE(fs::exists(Picture(n + 2)));
  VeskDelQREncodeBmp(); // already gone: nothing happens
  // Deleting does not turn the counter back, so the number of a deleted picture is not given out
  // again.
  EXPECT_EQ(Counter(), n + 2);
  EXPECT_EQ(Log(), "");
  if (qroracle::HaveProgram("zbarimg")) {
    EXPECT_EQ(qroracle::ZbarDecode(Picture(n + 1)).value_or("<not decoded>"), MakeQREncodeInfo());
  }
}

// A report leaves its stamp in the program's temporary folder: the pictures made go when the
// program ends (they once stayed there after every report), the other files of the folder stay. The
// program's end is a child process that ends as a program ends.
TEST_F(ReportQrStampTest, the_pictures_made_are_removed_when_the_program_ends) {
  // The child inherits the counter by fork, so numbers worked out here also name the child's
  // pictures.
  const int n = Counter();
  fs::create_directories(m_tmp);
  ASSERT_TRUE(WriteFileAtomic(m_tmp + "other.txt", "kept"));
  // Output still buffered at the fork would be printed twice, once by each process.
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    testsupport::LeavePrivateWorldToParent();
    // Checked inside the child, because the pictures are gone once it has ended; the result
    // travels back in the exit status.
    const bool made = VeskMakeQREncodeBmp() == 1 && VeskMakeQREncodeBmp() == 1 && fs::exists(Picture(n + 1)) &&
                      fs::exists(Picture(n + 2));
    // std::exit runs the exit handlers and static destructors but does not unwind the stack, so
    // the child leaves the fixture's scratch folder to the parent.
    std::exit(made ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(fs::exists(Picture(n + 1)));
  EXPECT_FALSE(fs::exists(Picture(n + 2)));
  EXPECT_TRUE(fs::exists(m_tmp + "other.txt"));
}

TEST_F(ReportQrStampTest, long_project_name_gives_a_larger_picture_that_still_decodes) {
  std::string name;
  // 40 times 4 characters make a name of 160 characters, too much for the 159-pixel symbol.
  for (int i = 0; i < 40; ++i)
    name += "节能示范";
  m_project.SetPrjName(name.c_str());
  ASSERT_EQ(VeskMakeQREncodeBmp(), 1);
  const std::string path = VeskQREncodeBmpName(false);
  EXPECT_GT(BmpWidth(path), 159);
  if (!qroracle::HaveProgram("zbarimg"))
    GTEST_SKIP() << "zbarimg (Debian package zbar-tools) is not installed: the decoder check is skipped";
  EXPECT_EQ(qroracle::ZbarDecode(path).value_or("<not decoded>"), MakeQREncodeInfo());
}

TEST_F(ReportQrStampTest, unsaved_picture_is_logged_and_reported_as_0) {
  // The folder does not exist, so encoding succeeds and only the saving fails.
  const std::string path = m_dir.Path() + "no-such-folder/QREncode1.bmp";
  EXPECT_EQ(MakeQREncodeBmp(MakeQREncodeInfo(), path), 0);
  EXPECT_TRUE(m_removeLater.empty());
  EXPECT_EQ(Log(), std::string(kRecordHead) + "SaveBitmapToFile(...) return FALSE\n\n");
}

TEST_F(ReportQrStampTest, failed_encoding_is_appended_to_the_record) {
  EXPECT_EQ(MakeQREncodeBmp("", m_tmp + "a.bmp"), 0);
  EXPECT_EQ(MakeQREncodeBmp(std::string(3000, 'x'), m_tmp + "b.bmp"), 0); // beyond version 40-M
  const std::string record =
      std::string(kRecordHead) + "encoder.EncodeData(...) return FALSE\npBitmap is NULL\n\n";
  // Both failures leave the same text, and the second record follows the first instead of
  // replacing it.
  EXPECT_EQ(Log(), record + record);
  EXPECT_FALSE(fs::exists(m_tmp + "a.bmp"));
}

// The installation stays unchanged at run time (it may be read-only): the pictures go to the
// program's temporary folder in the user's cache, even when the installation can be written.
TEST_F(ReportQrStampTest, default_folder_is_the_programs_temporary_folder_never_the_installation) {
  ScopedAppRoot root(m_dir.Path());
  // Drops the fixture's callbacks so that the built-in folder choice is what gets tested.
  SetQrStampSource({});
  const std::string path = VeskQREncodeBmpName(true);
  const std::string cache = GetUserCacheFolder();
  ASSERT_FALSE(cache.empty());
  // rfind with position 0 tests only whether the path starts with this text.
  EXPECT_EQ(path.rfind(cache + "tmp/QREncode", 0), 0u) << path;
  EXPECT_TRUE(fs::is_directory(cache + "tmp"));
  EXPECT_FALSE(fs::exists(m_dir.Path() + "tmp")) << "the installation is left as it is";
}

TEST_F(ReportQrStampTest, switch_is_the_global_setting) {
  veskSet.SetOutputQREncodeBmp(0);
  const int before = Counter();
  EXPECT_EQ(VeskMakeQREncodeBmp(), 1);
  EXPECT_EQ(Counter(), before);
  veskSet.SetOutputQREncodeBmp(1);
  EXPECT_EQ(VeskMakeQREncodeBmp(), 1);
  EXPECT_EQ(Counter(), before + 1);
  EXPECT_TRUE(fs::exists(VeskQREncodeBmpName(false)));
}

TEST_F(ReportQrStampTest, without_a_foundation_context_nothing_is_stamped_and_the_fault_is_reported) {
  IFoundationContext* provider = g_FoundationContext.Install(nullptr);
  ExpectMissingProvider expect;
  const int before = Counter();
  EXPECT_EQ(VeskMakeQREncodeBmp(), 0);
  EXPECT_EQ(MakeQREncodeInfo(), "");
  EXPECT_EQ(Counter(), before);
  // Put back before the next ASSERT, whose early return would otherwise leave later tests without
  // a provider.
  g_FoundationContext.Install(provider);
  // One report from VeskMakeQREncodeBmp and one from MakeQREncodeInfo; reading the counter adds
  // none.
  ASSERT_EQ(expect.Reports().size(), 2u);
  EXPECT_NE(expect.Reports()[0].find("foundation"), std::string::npos) << expect.Reports()[0];
}

} // namespace

// ConvertBinFileTest.cpp - running the weather converter: the double FakeBin2Txt in a private
// installation root, copying, waiting, the time-out and what is left behind.
#include "WeatherFixtures.h"

#include "weather/WeatherCommand.h"

#include "ui/CUiResponder.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

// The tests of this file and the names they take from their suite's namespace.
namespace ConvertBinFileCases {

using namespace weather_test;

namespace {

class Boxes : public CUiResponder {
public:
  bool NextAction(CDialog&, CUiAction&) override { return false; }
  int AnswerMessageBox(const MessageBoxCall& call, bool&) override {
    texts.push_back(call.text);
    return 0;
  }
  bool AnswerFileDialog(CFileDialogRequest&) override { return false; }
  std::vector<std::string> texts;
};

class WeatherConverter : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::copy_file(FAKE_BIN2TXT_PATH, root.Path("doe2.1e/EXE/BIN2TXT.exe"));
    source = root.Write("Doe2.1E/WEATHER/TEST.bin", std::string("\0\1binary\xff", 10));
    fixture = root.Write("fixture.fmt", MakeFmt(8760, false));
  }
  std::string Read(const std::string& rel) {
    std::string s;
    ReadFileBytes(root.Path(rel).string(), s);
    return s;
  }
  bool Exists(const std::string& rel) { return std::filesystem::exists(root.Path(rel)); }

  TempRoot root;
  std::string source, fixture;
};

TEST_F(WeatherConverter, runs_in_its_folder_on_a_copy_whatever_the_separator) {
  for (const char* converter : {"doe2.1e\\EXE\\BIN2TXT.exe", "doe2.1e/EXE/BIN2TXT.exe"}) {
    ScopedEnv fx("FAKE_BIN2TXT_FIXTURE", fixture);
    ScopedEnv code("FAKE_BIN2TXT_EXIT", "3"); // the exit code does not decide
    std::string out;
    ASSERT_TRUE(ConvertBinFileToFmtFile(converter, source, out)) << converter;
    EXPECT_EQ(out, root.Path("doe2.1e/EXE/WEATHER.FMT").string());
    EXPECT_EQ(Read("doe2.1e/EXE/WEATHER.BIN"), std::string("\0\1binary\xff", 10));
    EXPECT_EQ(Read("doe2.1e/EXE/WEATHER.FMT"), Read("fixture.fmt"));
    std::filesystem::remove(root.Path("doe2.1e/EXE/WEATHER.BIN"));
  }
}

TEST_F(WeatherConverter, no_output_or_no_input_fails_and_an_old_output_is_not_taken) {
  root.Write("doe2.1e/EXE/WEATHER.FMT", "old");
  ScopedEnv fx("FAKE_BIN2TXT_FIXTURE", std::nullopt);
  std::string out;
  EXPECT_FALSE(ConvertBinFileToFmtFile("doe2.1e\\EXE\\BIN2TXT.exe", source, out));
  EXPECT_FALSE(Exists("doe2.1e/EXE/WEATHER.FMT"));
  EXPECT_FALSE(ConvertBinFileToFmtFile("doe2.1e\\EXE\\BIN2TXT.exe", root.Path("none.bin").string(), out));
  EXPECT_FALSE(ConvertBinFileToFmtFile("", source, out));
  EXPECT_FALSE(ConvertBinFileToFmtFile("doe2.1e\\EXE\\BIN2TXT.exe", "", out));
}

TEST_F(WeatherConverter, a_converter_that_cannot_start_is_reported_with_the_system_text) {
  Boxes boxes;
  CUiResponderScope scope(&boxes);
  std::string out;
  EXPECT_FALSE(ConvertBinFileToFmtFile("doe2.1e\\EXE\\MISSING.exe", source, out));
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "CreateProcess failed with error 2: No such file or directory");
}

bool ProcessGone(pid_t pid) {
  // Gone, or a zombie waiting for its new parent to reap it: either way it runs no more.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line))
    return true;
  const size_t paren = line.rfind(')');
  return paren != std::string::npos && paren + 2 < line.size() && line[paren + 2] == 'Z';
}

TEST_F(WeatherConverter, a_hanging_converter_is_killed_with_its_children_after_the_time_out) {
  ScopedEnv hang("FAKE_BIN2TXT_HANG", "1");
  std::string out;
  // A second leaves the double time to start its child even on a loaded machine.
  EXPECT_FALSE(ConvertBinFileToFmtFile("doe2.1e\\EXE\\BIN2TXT.exe", source, out, 1000));
  const std::string pidText = Read("doe2.1e/EXE/hang.pid");
  ASSERT_FALSE(pidText.empty());
  const pid_t grandchild = std::stoi(pidText);
  // SIGKILL was sent before the call returned; the kernel finishes it at once.
  for (int i = 0; i < 200 && !ProcessGone(grandchild); ++i)
    usleep(5000);
  EXPECT_TRUE(ProcessGone(grandchild));
  EXPECT_FALSE(Exists("doe2.1e/EXE/WEATHER.FMT"));
}

} // namespace

} // namespace ConvertBinFileCases

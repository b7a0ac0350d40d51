// Doe2TestSupport.h - a small installation, working set and engine for the input writer's tests,
// and an independent reader of what the writer produced.
//
// The reader takes the written bytes through iconv (code page 936 to UTF-8), a decoder apart from
// the suite's own, and splits the BDL text into commands the way the DOE-2 input reader does:
// "$" starts a comment line, blanks separate words, ".." ends a command.
#pragma once

#include "simlink/CDoe2.h"
#include "simlink/Doe2Switches.h"

#include "support/ScopedGlobals.h"

#include "app/CurWorkSet.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "model/SEBuilding.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/Text.h"
#include "base/Utf32Text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

// The engine with the run protocol left out: only its input file is tested here.
class TestDoe2 : public CDoe2 {
public:
  void InsertRes(SSimResTypeSet&) override {}
  bool Prepare() override { return false; }
  bool Run() override { return false; }
  bool Evaluate() override { return false; }
};

// A temporary folder, removed with everything in it at the end of the scope.
class TempFolder {
public:
  TempFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "doe2-XXXXXX").string();
    if (mkdtemp(templ.data()))
      m_path = templ;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!m_path.empty())
      std::filesystem::remove_all(m_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return m_path; }
  // Writes a file (UTF-8 content, stored in code page 936) below the folder.
  void Write(const std::string& relative, const std::string& utf8) const {
    const std::filesystem::path p = std::filesystem::path(m_path) / relative;
    std::filesystem::create_directories(p.parent_path());
    ASSERT_TRUE(WriteFileAtomic(p.string(), Cp936FromUtf8Lossy(utf8)));
  }

private:
  std::string m_path;
};

// An installation of its own ("sys\vesk.ini" as given, or none), a working set made current with a
// project, and the engine on a building of that working set, with the title's date fixed.
class Doe2Fixture : public ::testing::Test {
protected:
  explicit Doe2Fixture(const std::string& veskIni = {}) {
    if (!veskIni.empty())
      m_root.Write("sys/vesk.ini", veskIni);
    m_rootScope = std::make_unique<ScopedAppRoot>(m_root.Path());
    m_previousWs = GetCurWorkSet();
    ws.m_curEnvSetting.SetPrjName("样例工程");
    ws.m_curEnvSetting.SetCityText("北京");
    ws.SetPath((m_root.Path() + "/").c_str());
    SetCurWorkSet(&ws);
    building.SetWorkSet(&ws);
    doe2.SetBuilding(&building);
    doe2.m_clock = [] { return SDoe2Date{2026, 3, 7}; };
    doe2.m_strWeaFile = "Beijing.bin";
  }
  ~Doe2Fixture() override { SetCurWorkSet(m_previousWs); }

  // A writer on the engine, with the city and weather file of the run.
  std::unique_ptr<CDoe2File> NewFile() {
    auto file = std::make_unique<CDoe2File>(&doe2);
    file->SetClock(doe2.m_clock);
    file->m_strCity = doe2.GetCity();
    file->m_strWeaFile = doe2.m_strWeaFile;
    return file;
  }

  TempFolder m_root;
  std::unique_ptr<ScopedAppRoot> m_rootScope;
  TWorkSet* m_previousWs = nullptr;
  TWorkSet ws;
  SEBuilding building;
  TestDoe2 doe2;
  // Switches a test may change, put back whatever it does.
  ScopedValue<bool> m_kCorr{g_bDoe2KCorrection, true};
  ScopedValue<bool> m_hourly{g_bDoe2BldgHourlyLoad, false};
  ScopedValue<bool> m_1980s{g_bDoe2Bldg1980s, false};
};

// The lines of a writer's text (CRLF line ends taken off; the text must end with one).
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines = Split(text, "\r\n");
  if (!lines.empty() && lines.back().empty())
    lines.pop_back();
  return lines;
}

// The lines from the first one equal to `first` up to the next empty line (left out): a block as
// the writer writes it.
inline std::vector<std::string> Block(const std::string& text, const std::string& first) {
  std::vector<std::string> all = Lines(text), out;
  bool in = false;
  for (const std::string& line : all) {
    if (!in && line == first)
      in = true;
    if (!in)
      continue;
    if (line.empty())
      break;
    out.push_back(line);
  }
  return out;
}

// A construction of the group (made when missing) with a given K, W/(m²·K), and no layers.
inline void GiveConstruction(TWorkSet& ws, const char* group, const char* id, double k) {
  TItemGroup* g = ws.m_structLib.GetStructGroup(group);
  if (!g) {
    g = new TItemGroup(group);
    g->SetParent(&ws.m_structLib);
    ws.m_structLib.AddTail(g);
  }
  auto* st = new TMatStruct(std::string(group) + "（测试）");
  st->SetIdText(id);
  st->SetUsageName(group);
  st->SetUValue(k);
  st->SetParent(g);
  g->AddTail(st);
}

// The samples give their external doors and ground floors no construction (the shipped library has
// none with a K), and an input file naming an undefined construction is refused: these groups get
// one each (fixture K values, W/(m²·K)).
inline void GiveSampleConstructions(TWorkSet& ws) {
  GiveConstruction(ws, "外门", "901", 2.5);
  GiveConstruction(ws, "周边地面", "902", 0.52);
  GiveConstruction(ws, "非周边地面", "903", 0.30);
}

// Decodes code-page-936 bytes with iconv (GBK); false when iconv refuses them or is missing.
inline bool DecodeWithIconv(const std::string& path, std::string& utf8) {
  const std::string command = "iconv -f GBK -t UTF-8 '" + path + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return false;
  utf8.clear();
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    utf8.append(buffer, n);
  return pclose(pipe) == 0;
}

// One BDL command: its words in order (comments and line ends gone), without the closing "..".
struct BdlCommand {
  std::vector<std::string> words;
  std::string Text() const { return Join(words, " "); }
  // The value after "KEY=" (up to the next blank); empty when absent.
  std::string Value(const std::string& key) const {
    std::smatch m;
    const std::string text = Text();
    const std::regex re("(^|[ (])" + std::regex_replace(key, std::regex(R"([-/()])"), R"(\$&)") + R"(\s*=\s*([^ ]+))");
    return std::regex_search(text, m, re) ? m[2].str() : std::string();
  }
};

// Splits a BDL text into commands: "$" lines are comments, ".." ends a command. A line that ends
// with its separator (a blank or a comma) continues on the next one.
inline std::vector<BdlCommand> ReadBdl(const std::string& text) {
  std::string joined;
  for (const std::string& line : Lines(text)) {
    if (!line.empty() && line[0] == '$')
      continue;
    if (!joined.empty() && joined.back() != ',' && joined.back() != ' ')
      joined += ' ';
    joined += line;
  }
  std::vector<BdlCommand> out;
  BdlCommand cur;
  for (const std::string& word : Split(joined, " ", false)) {
    if (word == "..") {
      out.push_back(cur);
      cur = {};
    } else {
      cur.words.push_back(word);
    }
  }
  if (!cur.words.empty())
    out.push_back(cur);
  return out;
}

// What is wrong with the way a failed DOE-2 command told its failure: empty when `cause` (the line
// naming what failed and why) stands exactly once in `out` and none of the outer layers' lines that
// only repeat that something failed follows it; else a description for the test's message.
inline std::string FailureLineFaults(const std::string& out, const std::string& cause) {
  std::string faults;
  const size_t at = out.find(cause);
  if (at == std::string::npos)
    faults += "no \"" + cause + "\"; ";
  else if (out.find(cause, at + 1) != std::string::npos)
    faults += "\"" + cause + "\" twice; ";
  for (const char* repeat : {"模拟失败！", "导出结果失败！", "运行能耗模拟程序失败！", "获取结果失败！", "修正模型失败！",
                             "输出DOE2输入文件失败！", "能耗计算的准备失败！"})
    if (out.find(repeat) != std::string::npos)
      faults += std::string("\"") + repeat + "\" as well; ";
  return faults;
}

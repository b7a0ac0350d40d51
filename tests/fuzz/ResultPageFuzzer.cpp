// ResultPageFuzzer.cpp - the result page templates (CEnergyResultPage::FillTemplate and the template
// reading it does), for a working set of no energy kind, of the regional whole energy (23) and of the
// dwellings' heating (33): any template gives one page line per template line, every line that is no
// placeholder or building name as read, all of it UTF-8, and the page written holds those lines.
#include "FuzzSupport.h"

#include "BenchSettings.h"

#include "simulation/CEnergyResultPage.h"
#include "simulation/EnergyResultWindows.h"

#include "model/SEBuilding.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/Cp936.h"
#include "base/Text.h"
#include "draftkernel/XStringList.h"

#include <vector>

namespace {

TWorkSet* g_ws = nullptr;
SEBuilding* g_building = nullptr;

// The template's lines as the page reads them: UTF-8 (code page 936 converted), split at line feeds,
// a carriage return before one dropped.
std::vector<std::string> SourceLines(std::string bytes) {
  if (!IsValidUtf8(bytes))
    bytes = Utf8FromCp936(bytes);
  std::vector<std::string> lines;
  for (size_t from = 0; from < bytes.size();) {
    const size_t eol = bytes.find('\n', from);
    std::string line = bytes.substr(from, eol == std::string::npos ? std::string::npos : eol - from);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(std::move(line));
    if (eol == std::string::npos)
      break;
    from = eol + 1;
  }
  return lines;
}

bool IsReplaced(const std::string& line) {
  const std::string trimmed = Trim(line);
  return (trimmed.rfind("<?--", 0) == 0 && trimmed.size() >= 7 && trimmed.compare(trimmed.size() - 3, 3, "-->") == 0) ||
         EqualsNoCase(trimmed, "标识建筑") || EqualsNoCase(trimmed, "比对建筑") || EqualsNoCase(trimmed, "比对节能率(%)");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrivateMemoryFolders();
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::Folder());
  std::filesystem::create_directories(fuzz::Folder() + "sys/html");
  std::filesystem::create_directories(fuzz::Folder() + "prj");
  // The standard names the template by its document's name.
  std::string standard;
  Cp936FromUtf8("[能耗计算]\n评估方法=1\n[能效测评]\n能效计算结果模板=页.doc\n", standard);
  CVesStdSetting::g_stdSet.LoadFromFile(fuzz::WriteInput(standard, "sys/STD/fuzz.std"));
  // A working set of a project folder of its own, current while the program runs, and its building.
  static TWorkSet ws;
  ws.SetPath((fuzz::Folder() + "prj/").c_str());
  static SEBuilding building;
  building.SetWorkSet(&ws);
  static BenchSettings settings(ws);
  g_SettingsContext.Install(&settings);
  g_ws = &ws;
  g_building = &building;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Text(data, size);
  fuzz::WriteInput(bytes, "sys/html/页.htm");
  const std::vector<std::string> source = SourceLines(bytes);
  for (const int kind : {0, 23, 33}) {
    g_ws->SetEnType(kind);
    CEnergyResultPage page(g_building, nullptr);
    XStringList lines;
    page.FillTemplate(lines);
    fuzz::Require(static_cast<size_t>(lines.Length()) == source.size(), "one page line for each template line");
    size_t i = 0;
    std::string joined;
    for (const XString& line : lines) {
      fuzz::Require(IsValidUtf8(line), "a page line is UTF-8", line);
      fuzz::Require(line == source[i] || IsReplaced(source[i]), "a line that is no placeholder is kept as read",
                    source[i] + "\n" + std::string(line));
      joined += std::string(line) + "\n";
      ++i;
    }
    page.WritePage(lines);
    std::string written;
    fuzz::Require(ReadFileBytes(GetEnergyResultPagePath(), written) && written == joined, "the page holds the lines");
  }
  return 0;
}

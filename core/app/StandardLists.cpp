// StandardLists.cpp - loading every standard of the standard lists.
#include "app/StandardLists.h"

#include "app/CTempStdSetting.h"

#include "rules/framework/CReportRule.h"
#include "settings/CVesStdSetting.h"

#include "cad/EdCommandLine.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/Text.h"

namespace {

// The on-disk path of a standard named in a list; false when the name leads out of "SYS\STD\".
bool StandardPath(const std::string& name, std::string& path) {
  return ResolveInside(ResolvePath("SYS\\STD\\"), name, path);
}

} // namespace

int LoadStandardLists(const std::string& listName) {
  std::string bytes;
  const std::string listPath = ResolvePath(listName);
  if (!FileExists(listPath) || !ReadFileBytes(listPath, bytes)) {
    adsout << "\n 未找到文件：" << listName;
    return 0;
  }
  int loaded = 0;
  for (std::string line : Split(Utf8FromCp936(bytes), "\n")) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.empty() || line[0] == ';')
      continue;
    const std::string name = Trim(line.substr(0, line.find(',')));
    // The path as the messages name it: the installation root and the standard's folder.
    const std::string shown = g_sAppRoot + "SYS\\STD\\" + name;
    std::string path;
    if (name.empty() || !StandardPath(name, path) || !FileExists(path)) {
      adsout << "\n 未找到文件：" << shown;
      continue;
    }
    CVesStdSetting standard;
    if (!standard.LoadFromFile(path)) {
      adsout << "\n 加载文件失败：" << shown;
      continue;
    }
    CTempStdSetting inForce(standard);
    adsout << "\n 正在解析文件：" << shown;
    // A rule set of the check's own: the one current before comes back afterwards. The parser
    // names what it cannot read or parse.
    CReportRuleScope rule;
    // A rule file a standard lacks is told with the standard's name: the check goes through many
    // standards, and two of them may lack the same file.
    std::string title = Trim(standard.GetStdShortName());
    if (title.empty())
      title = Trim(standard.GetStdName());
    if (title.empty())
      title = name;
    for (const bool performance : {false, true}) {
      const std::string file = Trim(performance ? standard.GetPerfRuleFile() : standard.GetRuleFile());
      if (file.empty())
        adsout << "\n “" << title << "”未指定" << (performance ? "性能" : "规定性") << "指标的规则文件。";
      else
        InitReportRule(performance);
    }
    ++loaded;
  }
  return loaded;
}

void TestAllRepCmd() {
  LoadStandardLists("SYS\\STD\\公建标准.lst");
  LoadStandardLists("SYS\\STD\\居建标准.lst");
}

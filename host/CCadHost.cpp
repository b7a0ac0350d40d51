// CCadHost.cpp - the host program's run.
#include "CCadHost.h"

#include "cad/AcApDocManager.h"
#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdCommandLine.h"
#include "cad/EdHostCommands.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"
#include "cad/EdTerminalResponder.h"
#include "HostDialogLines.h"
#include "office/RunningPrograms.h"
#include "ui/CMDIFrameWnd.h"
#include "ui/CModelessDialog.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTerminalResponder.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>

void CCadHost::PrintUsage() {
  std::printf(
      "usage: cadhost [--data DIR] [--load LIST] [DRAWING ...] [--script FILE] [-c \"COMMANDS\"] [--save]\n"
      "               [--times FILE]\n"
      "  --data DIR      installation data folder (default: $VESK_ROOT, else the shipped data/)\n"
      "  --load LIST     plug-ins to load, in order: a load-list file (one a line; a path in it is\n"
      "                  relative to the list), or names or files separated by commas\n"
      "                  (default: the plug-ins named in DIR/sys/plugins.lst)\n"
      "  DRAWING         drawings (.dwx) to open; without one a new untitled drawing is made\n"
      "  --script FILE   commands and answers, one a line (see docs/script-format.md)\n"
      "  -c \"COMMANDS\"   commands and answers given inline, ';' between lines\n"
      "  --save          save every open drawing after the commands have run\n"
      "  --times FILE    write each command run as NAME<tab>CPU seconds<tab>wall seconds, a line\n"
      "                  each, when the commands have run\n"
      "  --list-commands load the plug-ins, print every registered command as GROUP<tab>NAME\n"
      "                  (groups in the order they were made), then exit\n"
      "  --version       print the version and the data folder, then exit\n"
      "  --help          print this text, then exit\n"
      "Without --script or -c the commands are read from the terminal (or standard input).\n"
      "Relative paths are taken against the working folder.\n"
      "Exit status: 0 done, 1 a command was unknown or failed, the script ran out mid-prompt or a\n"
      "document left open by the commands could not be written,\n"
      "2 a bad command line, a data folder that cannot be used, or a plug-in of --load that cannot\n"
      "be loaded (nothing has run then).\n");
}

bool CCadHost::ParseArgs(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        m_error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      m_help = true;
    } else if (a == "--version") {
      m_version = true;
    } else if (a == "--list-commands") {
      m_listCommands = true;
    } else if (a == "--data") {
      if (!value(m_data))
        return false;
    } else if (a == "--load") {
      if (!value(m_load))
        return false;
    } else if (a == "--script") {
      if (!value(v))
        return false;
      m_scripts.push_back({true, v});
    } else if (a == "-c") {
      if (!value(v))
        return false;
      m_scripts.push_back({false, v});
    } else if (a == "--save") {
      m_save = true;
    } else if (a == "--times") {
      if (!value(m_times))
        return false;
      std::error_code ec;
      const std::filesystem::path where = std::filesystem::absolute(m_times, ec);
      if (!ec)
        m_times = where.string(); // against the working folder, as drawings are
    } else if (!a.empty() && a[0] == '-') {
      m_error = "unknown option \"" + a + "\" (try --help)";
      return false;
    } else {
      m_drawings.push_back(a);
    }
  }
  return true;
}

bool CCadHost::OpenDrawings() {
  AcApDocManager* dm = acDocManager;
  bool ok = true;
  for (const std::string& d : m_drawings) {
    std::string error;
    // Drawings named on the command line are relative to the working folder, not to the data.
    std::error_code ec;
    const std::string path = std::filesystem::absolute(d, ec).string();
    if (!dm->openDocument(ec ? d : path, error)) {
      adsout << "\n无法打开图形: " << error << "\n";
      ok = false;
    }
  }
  if (dm->documentCount() == 0)
    dm->newDocument();
  return ok;
}

namespace {

// `path` taken against `folder` (ending with '/') when it is relative.
std::string Against(const std::string& folder, const std::string& path) {
  return path.empty() || path[0] == '/' ? path : folder + path;
}

std::string WorkingFolder() {
  std::error_code ec;
  std::string cwd = std::filesystem::current_path(ec).string();
  if (ec)
    return {};
  if (cwd.back() != '/')
    cwd += '/';
  return cwd;
}

// A --load value is a list file when it names an existing file other than a plug-in's own, or a
// single name that looks like one (so that a missing list is reported as such); otherwise it is
// plug-in names or plug-in files separated by commas.
bool IsListFile(const std::string& value) {
  if (EndsWithNoCase(value, ".so"))
    return false;
  if (FileExists(value))
    return true;
  return value.find(',') == std::string::npos && (EndsWithNoCase(value, ".lst") || EndsWithNoCase(value, ".txt"));
}

// The linker's message (and whatever the plug-in said while it refused) on one line.
std::string OneLine(const std::string& text) {
  std::vector<std::string> parts;
  for (const std::string& line : Split(text, "\n", false))
    if (std::string t = Trim(line); !t.empty())
      parts.push_back(t);
  return parts.empty() ? std::string("no reason given") : Join(parts, " ");
}

} // namespace

bool CCadHost::ReadLoadList(const std::string& file, std::vector<std::string>& names, std::string& error) {
  std::string text;
  if (!ReadFileBytes(file, text, &error))
    return false;
  // A plug-in file named by a path lies relative to the list's own folder.
  const std::string folder = PathFolder(file);
  for (const std::string& line : Split(text, "\n", false)) {
    const std::string n = Trim(line);
    if (n.empty() || n[0] == '#')
      continue;
    names.push_back(n.find('/') != std::string::npos ? Against(folder, n) : n);
  }
  return true;
}

bool CCadHost::LoadPlugIn(const std::string& name, const std::string& origin) {
  std::string said;
  bool loaded = false;
  {
    // The linker says why a module failed on the command line; that reason goes to standard error
    // with the plug-in's name, while a plug-in that loads has its words passed on as they came.
    AdsOutCapture capture;
    loaded = acrxDynamicLinker->loadModule(name.c_str(), true);
    said = capture.Text();
  }
  if (loaded) {
    adsout << said;
    return true;
  }
  std::string where;
  if (name.find('/') == std::string::npos)
    where = " (plug-in folder " + acrxDynamicLinker->moduleFolder() + ")";
  std::fprintf(stderr, "cadhost: plug-in %s (%s) not loaded: %s%s\n", name.c_str(), origin.c_str(),
               OneLine(said).c_str(), where.c_str());
  return false;
}

bool CCadHost::LoadPlugins() {
  std::vector<std::string> names;
  std::string origin;
  const bool explicitList = !m_load.empty();
  if (explicitList) {
    if (IsListFile(m_load)) {
      // Like every path on the command line, a relative list file lies in the working folder.
      const std::string file = Against(WorkingFolder(), m_load);
      origin = "listed in " + file;
      std::string error;
      if (!ReadLoadList(file, names, error)) {
        std::fprintf(stderr, "cadhost: load list cannot be read: %s\n", error.c_str());
        return false;
      }
    } else {
      origin = "named on --load";
      const std::string cwd = WorkingFolder();
      for (const std::string& n : Split(m_load, ",", false))
        if (std::string t = Trim(n); !t.empty())
          names.push_back(t.find('/') != std::string::npos ? Against(cwd, t) : t);
    }
  } else {
    std::string list;
    std::string error;
    if (!FindFile(LoadListFile(), &list)) {
      std::fprintf(stderr, "cadhost: load list %s not found in the data folder %s; no plug-ins loaded\n",
                   LoadListFile(), g_sAppRoot.c_str());
      return true;
    }
    origin = "listed in " + list;
    if (!ReadLoadList(list, names, error)) {
      std::fprintf(stderr, "cadhost: load list cannot be read: %s; no plug-ins loaded\n", error.c_str());
      return true;
    }
  }
  // Every plug-in is tried, so that one run names every failure; a plug-in the user named that
  // fails stops the run, one of the default list is left out.
  bool ok = true;
  for (const std::string& n : names)
    if (!LoadPlugIn(n, origin))
      ok = false;
  return ok || !explicitList;
}

bool CCadHost::SaveAll() {
  bool ok = true;
  for (AcApDocument* doc : acDocManager->documents()) {
    if (doc->isUntitled()) {
      adsout << "\n未命名的图形 " << doc->fileName() << " 没有文件名，未保存。\n";
      continue;
    }
    std::string error;
    if (!acDocManager->saveDocument(doc, error)) {
      adsout << "\n保存失败: " << error << "\n";
      ok = false;
    } else {
      adsout << "\n已保存 " << doc->fileName() << "\n";
    }
  }
  return ok;
}

int CCadHost::Run(const std::vector<std::string>& args) {
  if (!ParseArgs(args)) {
    std::fprintf(stderr, "cadhost: %s\n", m_error.c_str());
    return kExitUsage;
  }
  if (m_help) {
    PrintUsage();
    return kExitOk;
  }
  // First of all: every path under the data folder is resolved against it, and the working folder
  // must not change what a relative --data or VESK_ROOT means. A bad folder is refused before
  // anything is read from or written to it.
  std::string dataError;
  if (!InitAppRoot(m_data, VESK_DEFAULT_DATA_DIR, &dataError)) {
    std::fprintf(stderr, "cadhost: %s\n", dataError.c_str());
    return kExitUsage;
  }
  if (m_version) {
    adsout << "cadhost " << VESK_VERSION << "\n" << "data: " << g_sAppRoot << "\n";
    return kExitOk;
  }

  // The answers: scripts and -c texts in order, else the terminal, else standard input. Dialogs
  // answer from the same script (or the same terminal).
  std::unique_ptr<EdResponder> responder;
  EdScriptResponder* scriptLines = nullptr;
  if (!m_scripts.empty()) {
    auto script = std::make_unique<EdScriptResponder>();
    for (const auto& [isFile, text] : m_scripts) {
      if (isFile) {
        std::string error;
        if (!script->AppendFile(text, error)) {
          std::fprintf(stderr, "cadhost: %s\n", error.c_str());
          return kExitUsage;
        }
      } else {
        for (const std::string& line : Split(text, ";", true))
          script->AppendLine(line);
      }
    }
    scriptLines = script.get();
    responder = std::move(script);
  } else if (isatty(STDIN_FILENO)) {
    responder = std::make_unique<EdTerminalResponder>();
  } else {
    const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    auto script = std::make_unique<EdScriptResponder>(text);
    scriptLines = script.get();
    responder = std::move(script);
  }
  EdResponderScope scope(responder.get());
  std::unique_ptr<HostDialogLines> dialogLines;
  std::unique_ptr<CUiResponder> dialogs;
  if (scriptLines) {
    dialogLines = std::make_unique<HostDialogLines>(*scriptLines);
    dialogs = std::make_unique<CUiScriptResponder>(*dialogLines);
  } else {
    dialogs = std::make_unique<CUiTerminalResponder>(std::cin, std::cout);
  }
  CUiResponderScope dialogScope(dialogs.get());
  // "in TEMPLATE ACTION" acts on an open modeless window, at any prompt; messages it posted are
  // delivered before the prompt reads on.
  EdSetAnswerFilter([](std::string_view line) {
    if (CMDIFrameWnd::TargetOf(line)) {
      // "in MENU ..." acts on an open frame with that menu: a command, or its commands' states.
      std::string output, error;
      if (!CMDIFrameWnd::ApplyScriptLine(line, output, error))
        adsout << "\n" << error;
      else if (!output.empty())
        adsout << "\n" << output;
      CWnd::PumpMessages();
      return true;
    }
    if (!CModelessDialog::TargetOf(line))
      return false; // an ordinary answer
    std::string error;
    if (!CModelessDialog::ApplyScriptLine(line, error))
      adsout << "\n" << error;
    CWnd::PumpMessages();
    return true;
  });

  // Plug-ins first: they register the custom classes the drawings hold, and each drawing opened
  // afterwards is announced to every loaded plug-in. A plug-in named on --load that cannot be
  // loaded ends the run before any command.
  if (!LoadPlugins()) {
    EdSetAnswerFilter(nullptr);
    acrxDynamicLinker->unloadAll();
    return kExitUsage;
  }
  if (m_listCommands) {
    // The command table as a script would find it: each plug-in's group in load order, then the
    // host's own (registered before the first command runs).
    EdRegisterHostCommands();
    std::vector<std::string> groups = acedRegCmds()->groupNames();
    adsout << "\n"; // after whatever the plug-ins said while loading
    for (auto g = groups.rbegin(); g != groups.rend(); ++g)
      for (const AcEdCommand& cmd : acedRegCmds()->commandsOf(*g))
        adsout << *g << "\t" << cmd.globalName << "\n";
    EdSetAnswerFilter(nullptr);
    acrxDynamicLinker->unloadAll();
    return kExitOk;
  }
  bool ok = OpenDrawings();
  if (ok) {
    const EdLoopResult r = EdCommandLoop();
    if (r.failures > 0)
      ok = false;
    if (r.ranOutMidPrompt)
      adsout << "\n脚本在命令等待输入时结束。\n";
    if (!m_times.empty()) {
      std::string lines;
      for (const EdCommandCost& c : r.costs)
        lines += StrFormat("%s\t%.6f\t%.6f\n", c.name.c_str(), c.cpuSeconds, c.wallSeconds);
      std::string error;
      if (!WriteFileAtomic(m_times, lines, &error)) {
        std::fprintf(stderr, "cadhost: %s\n", error.c_str());
        ok = false;
      }
    }
  }
  // What the commands left open in a visible office program becomes files, as a user would keep it.
  // A document that could not be written (a full disk, a folder that refuses it) is the commands'
  // work lost: the line above says why, and the run fails.
  for (const office::LeftDocument& left : office::LeaveDocumentsToUser())
    if (!left.error.empty())
      ok = false;
  if (ok && m_save)
    ok = SaveAll();
  adsout << "\n";
  EdSetAnswerFilter(nullptr);
  acDocManager->closeAll();
  acrxDynamicLinker->unloadAll();
  return ok ? kExitOk : kExitFailed;
}

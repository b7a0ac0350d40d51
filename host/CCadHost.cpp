// CCadHost.cpp - the host program's run.
#include "CCadHost.h"

#include "cad/AcApDocManager.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdCommandLine.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"
#include "cad/EdTerminalResponder.h"
#include "HostDialogLines.h"
#include "ui/CModelessDialog.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTerminalResponder.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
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
      "  --data DIR      installation data folder (default: $VESK_ROOT, else the shipped data/)\n"
      "  --load LIST     plug-ins to load, in order: a load-list file, or names separated by commas\n"
      "                  (default: every plug-in of the build named in DIR/sys/plugins.lst)\n"
      "  DRAWING         drawings (.dwx) to open; without one a new untitled drawing is made\n"
      "  --script FILE   commands and answers, one a line (see docs/script-format.md)\n"
      "  -c \"COMMANDS\"   commands and answers given inline, ';' between lines\n"
      "  --save          save every open drawing after the commands have run\n"
      "  --version       print the version and the data folder, then exit\n"
      "  --help          print this text, then exit\n"
      "Without --script or -c the commands are read from the terminal (or standard input).\n"
      "Exit status: 0 done, 1 a command was unknown or failed or the script ran out mid-prompt,\n"
      "2 a bad command line.\n");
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

bool CCadHost::LoadPlugins() {
  std::vector<std::string> names;
  bool explicitList = !m_load.empty();
  if (explicitList) {
    // A load-list file names one plug-in per line; a plug-in's own file or names separated by
    // commas are taken as they stand.
    if (FileExists(m_load) && !EndsWithNoCase(m_load, ".so")) {
      std::string text;
      ReadFileBytes(m_load, text);
      for (const std::string& line : Split(text, "\n", false))
        names.push_back(Trim(line));
    } else {
      for (const std::string& n : Split(m_load, ",", false))
        names.push_back(Trim(n));
    }
  } else {
    std::string list;
    if (FindFile(LoadListFile(), &list)) {
      std::string text;
      ReadFileBytes(list, text);
      for (const std::string& line : Split(text, "\n", false))
        names.push_back(Trim(line));
    }
  }
  bool ok = true;
  for (const std::string& n : names) {
    if (n.empty() || n[0] == '#')
      continue;
    // The default list names the whole suite; only what this build made as a plug-in is loaded.
    if (!explicitList && !acrxDynamicLinker->findModule(n) && !acrxDynamicLinker->isPlugIn(n.c_str()))
      continue;
    if (!acrxDynamicLinker->loadModule(n.c_str(), true))
      ok = false;
  }
  return ok;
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
  if (!InitAppRoot(m_data, VESK_DEFAULT_DATA_DIR)) {
    std::fprintf(stderr, "cadhost: data folder \"%s\" does not exist\n", g_sAppRoot.c_str());
    return kExitFailed;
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
    if (!CModelessDialog::TargetOf(line))
      return false; // an ordinary answer
    std::string error;
    if (!CModelessDialog::ApplyScriptLine(line, error))
      adsout << "\n" << error;
    CWnd::PumpMessages();
    return true;
  });

  // Plug-ins first: they register the custom classes the drawings hold, and each drawing opened
  // afterwards is announced to every loaded plug-in.
  bool ok = LoadPlugins();
  if (ok)
    ok = OpenDrawings();
  if (ok) {
    const EdLoopResult r = EdCommandLoop();
    if (r.failures > 0)
      ok = false;
    if (r.ranOutMidPrompt)
      adsout << "\n脚本在命令等待输入时结束。\n";
  }
  if (ok && m_save)
    ok = SaveAll();
  adsout << "\n";
  EdSetAnswerFilter(nullptr);
  acDocManager->closeAll();
  acrxDynamicLinker->unloadAll();
  return ok ? kExitOk : kExitFailed;
}

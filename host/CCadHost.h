// CCadHost.h - the host program: its command line, the drawings it opens, the plug-ins it loads and
// the commands it runs.
//
//   cadhost [--data DIR] [--load LIST] [DRAWING ...] [--script FILE] [-c "COMMANDS"] [--save]
//   cadhost [--data DIR] [--load LIST] --list-commands
//
// The data folder (--data, else VESK_ROOT, else the build's data/) is made absolute against the
// working folder before anything is resolved under it; one that does not exist, is not a folder or
// cannot be read ends the run with status 2. The plug-ins are loaded in the order of the load list,
// each getting its initialisation message, then the drawings are opened (a new untitled drawing
// when none is named), each announced to every plug-in with the drawing-loaded message. A plug-in
// that cannot be loaded is named on standard error with the reason: one of the default list
// (sys\plugins.lst) is left out and the run goes on; one named on --load ends the run with status 2
// before any command runs. Relative paths on the command line are taken against the working folder;
// a path inside a load-list file against that file's folder.
//
// Commands and answers come from the script file and the -c texts (in the order given; ';'
// separates lines in a -c text), else from the terminal, else from standard input. When the commands
// have run, the documents and workbooks they left open in a visible office program are saved as
// files (office/RunningPrograms.h) and the programs quit; --save saves every open drawing. At the
// end the drawings are closed and the plug-ins unloaded, the last loaded first.
#pragma once

#include <string>
#include <vector>

class CCadHost {
public:
  // Exit codes.
  static constexpr int kExitOk = 0;
  static constexpr int kExitFailed = 1; // a command unknown or failed, the script ran out mid-prompt, a document left unwritten
  static constexpr int kExitUsage = 2; // a bad command line, data folder or --load plug-in

  // Runs the program with its arguments (without the program name); returns the exit code.
  int Run(const std::vector<std::string>& args);

  // The default load list: "sys\plugins.lst" under the data folder.
  static const char* LoadListFile() { return "sys\\plugins.lst"; }
  // The plug-in names of a load list file: one a line, blanks around it trimmed, empty lines and
  // lines starting with "#" skipped, a name holding "/" taken against the list's own folder. False
  // with `error` set when the file cannot be read.
  static bool ReadLoadList(const std::string& file, std::vector<std::string>& names, std::string& error);

private:
  bool ParseArgs(const std::vector<std::string>& args);
  bool OpenDrawings();
  bool LoadPlugins();
  bool LoadPlugIn(const std::string& name, const std::string& origin);
  bool SaveAll();
  static void PrintUsage();

  std::string m_data;
  std::string m_load;
  std::vector<std::string> m_drawings;
  // Script sources in order: {true, path} for --script, {false, text} for -c.
  std::vector<std::pair<bool, std::string>> m_scripts;
  bool m_save = false;
  std::string m_times; // --times: the file that gets each command's cost
  bool m_help = false;
  bool m_version = false;
  bool m_listCommands = false;
  std::string m_error;
};

// FakeDoe2.cpp - a stand-in for the DOE-2 programs in tests, installed as "doebdl.exe" and as
// "doesim.exe". The file named in FAKE_DOE2_CONTROL tells it what to do, one "key=value" a line, the
// keys prefixed by the program's name ("doebdl." or "doesim."):
//   <prog>.output=PATH   copy PATH to OUTPUT in the working folder
//   <prog>.hrpsys=TEXT   write TEXT to HRPSYS01.BIN
//   <prog>.log=TEXT      write TEXT to DOE2.LOG
//   <prog>.input=PATH    copy INPUT2.TMP (as staged) to PATH
//   <prog>.weather=PATH  copy WEATHR.TMP (as staged) to PATH
//   <prog>.exit=N        exit with N (default 0)
//   <prog>.hang=1        write its process id to PATH given by <prog>.pidfile and wait until killed
//   record=PATH          append "<prog>:" and the names of the files it finds in its working folder
// Without a control file it exits with 0 and does nothing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string ProgramName(const char* argv0) {
  std::string name = argv0;
  if (const size_t slash = name.find_last_of('/'); slash != std::string::npos)
    name.erase(0, slash + 1);
  if (const size_t dot = name.find('.'); dot != std::string::npos)
    name.erase(dot);
  return name;
}

void Copy(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  out << in.rdbuf();
}

} // namespace

int main(int, char** argv) {
  const char* control = std::getenv("FAKE_DOE2_CONTROL");
  if (!control || !*control)
    return 0;
  std::map<std::string, std::string> keys;
  std::ifstream in(control);
  for (std::string line; std::getline(in, line);)
    if (const size_t eq = line.find('='); eq != std::string::npos)
      keys[line.substr(0, eq)] = line.substr(eq + 1);
  const std::string prog = ProgramName(argv[0]);
  auto key = [&](const char* k) -> const std::string* {
    auto it = keys.find(prog + "." + k);
    return it == keys.end() ? nullptr : &it->second;
  };

  if (auto it = keys.find("record"); it != keys.end()) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(".")) {
      while (dirent* e = readdir(dir))
        if (e->d_name[0] != '.')
          names.push_back(e->d_name);
      closedir(dir);
    }
    std::sort(names.begin(), names.end());
    std::ofstream record(it->second, std::ios::app);
    record << prog << ":";
    for (const std::string& n : names)
      record << " " << n;
    record << "\n";
  }
  if (const std::string* hang = key("hang"); hang && *hang == "1") {
    if (const std::string* pidFile = key("pidfile")) {
      std::ofstream pid(*pidFile + ".tmp");
      pid << getpid() << "\n";
      pid.close();
      std::rename((*pidFile + ".tmp").c_str(), pidFile->c_str());
    }
    for (;;)
      pause();
  }
  if (const std::string* input = key("input"))
    Copy("INPUT2.TMP", *input);
  if (const std::string* weather = key("weather"))
    Copy("WEATHR.TMP", *weather);
  if (const std::string* output = key("output"))
    Copy(*output, "OUTPUT");
  if (const std::string* hrpsys = key("hrpsys"))
    std::ofstream("HRPSYS01.BIN", std::ios::binary) << *hrpsys;
  if (const std::string* log = key("log"))
    std::ofstream("DOE2.LOG", std::ios::binary) << *log;
  const std::string* code = key("exit");
  return code ? std::atoi(code->c_str()) : 0;
}

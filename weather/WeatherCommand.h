// WeatherCommand.h - the command QXSJ: the project city's DOE-2 weather file, installed or taken
// from the DOE-2 weather library, converted by the outside DOE-2 converter into WEATHER.FMT and read
// into the weather year.
//
// The converter is not part of the suite. Its path is "vesk.ini" [DOE2] "Bin2TxtExe", by default
// "doe2.1e\EXE\BIN2TXT.exe" under the installation root; it is started directly (no shell) in its
// own folder, where it reads WEATHER.BIN and writes WEATHER.FMT.
#pragma once

#include <string>

// How long the converter may run before its process group is killed, ms.
constexpr int kBin2TxtTimeoutMs = 60000;

// The converter's path as configured (Windows-style, relative to the installation root unless
// absolute).
std::string GetBin2TxtPath();

// The file name of the project city's DOE-2 weather file; when the settings know none, the one the
// user picks (its name only). Empty, with "\n城市“<city>”不存在！", when there is none.
std::string GetCityWeaBinName();

// The full path of a readable copy of the city's weather file and its file name: the installed
// "Doe2.1E\WEATHER\<name>", else a private temporary copy extracted from the weather library
// (`extracted` is then true and the caller removes it). False, with "\n加载气象数据失败：<name>"
// when the library has no such item.
bool PrepareCityWeaBin(std::string& path, std::string& name, bool* extracted = nullptr);

// Copies the library item named after the file name part of `file` (without extension) into
// `target`; the library is `lib`, or the standard's DOE-2 weather library when empty. Nonzero on
// success.
int ExtractWeaBinFromLib(const std::string& file, const std::string& target, const std::string& lib = {});

// Copies `source` to WEATHER.BIN in the converter's folder, removes an old WEATHER.FMT there, runs
// the converter and waits at most `timeoutMs` for it; true with `out` the path of WEATHER.FMT when
// that file exists afterwards. A converter that overruns is killed with its process group; its
// WEATHER.FMT, if any, is removed. WEATHER.BIN stays for the caller to remove.
bool ConvertBinFileToFmtFile(const std::string& converter, const std::string& source, std::string& out,
                             int timeoutMs = kBin2TxtTimeoutMs);

// Message box "<what> failed with error <code>: <system text>" for the system error `code`.
void ReportLastError(const char* what, int code);

// The handler of QXSJ.
void CmdQXSJ();

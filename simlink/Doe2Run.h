// Doe2Run.h - the weather file of a DOE-2 run and the batch file's values.
#pragma once

#include <string>
#include <string_view>

// The DOE-2 weather file name of the project city: "BJ_BEIJING.bin" for a Beijing project during an
// evaluation run, else the standard's file of the city, else the user's choice in the DOE-2 weather
// folder. Empty, with "\n城市“<city>”不存在！" on the command line, when there is none.
std::string GetDoe2WeatherFile();

// Copies the item named like `source` (its file name without folder and extension) out of the
// DOE-2 weather library `library` (empty: the project's weather pack, else "sys\doe2.wea") into
// `target`. False when the library cannot be opened or has no such item.
bool ExtractWeatherFile(const std::string& source, const std::string& target, const std::string& library = {});

// The first character of `value` that a command interpreter treats specially (" & | < > ^ % ; $,
// a backquote, a line break), as text; empty when there is none. Such a value is never pasted into
// a batch file.
std::string FindBatchSpecialChar(std::string_view value);

// The template line with every occurrence of each placeholder replaced, in the template's order:
// "[C:\Ostreva\VESK2006\Doe2.1E\Weather\]" the weather folder, "[C:\Ostreva\VESK2006\Doe2.1E\]" the
// DOE-2 folder, "[BEIJITY3.BIN]" the weather file, "[C:]" the drive, "[C:\PrjDir\]" the project
// folder and "[ProjectName]" the project name. An inserted value is not searched again.
struct SDoe2BatchValues {
  std::string weatherFolder;
  std::string doe2Folder;
  std::string weatherFile;
  std::string drive;
  std::string projectFolder;
  std::string projectName;
};
std::string FillBatchLine(const std::string& line, const SDoe2BatchValues& values);

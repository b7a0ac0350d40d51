// SpaceLibCommands.cpp - packing and unpacking space libraries.
#include "library/SpaceLibCommands.h"

#include "library/XSpaceLib.h"

#include "base/AdsOut.h"
#include "base/FindFiles.h"
#include "cad/AcDbDatabase.h"
#include "draftkernel/AddCommand.h"
#include "ui/FileDia.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kLibExt = "spb";
constexpr const char* kLibDesc = "spb file";
constexpr const char* kFolderTitle = "Input .sp file folder";

// The folder with a separator at its end, whichever way the dialog answered it.
std::string FolderWithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
    folder += '/';
  return folder;
}

// Asks for the library file (mode 0 an existing one, 1 a new one too) and the folder; false when
// either is cancelled.
// Relative names lie in the drawing's folder (never under the installation); with no saved drawing a
// relative name has no place and is refused.
bool AskLibraryAndFolder(int fileMode, std::string& libPath, std::string& folder) {
  const std::string drawingFolder = CurrentDrawingFolder();
  const char* start = drawingFolder.empty() ? nullptr : drawingFolder.c_str();
  if (GetFileDia(libPath, fileMode, kLibExt, kLibDesc, start) != kFileDiaConfirmed)
    return false;
  const std::string chosenLib = libPath;
  libPath = InCurrentDrawingFolder(chosenLib);
  if (libPath.empty()) {
    adsout << "\n图形尚未保存，相对文件名没有所在文件夹：" << chosenLib;
    return false;
  }
  const std::string chosenFolder = GetFolderDia(nullptr, kFolderTitle, start);
  if (chosenFolder.empty())
    return false;
  folder = InCurrentDrawingFolder(chosenFolder);
  if (folder.empty()) {
    adsout << "\n图形尚未保存，相对文件夹名没有所在文件夹：" << chosenFolder;
    return false;
  }
  folder = FolderWithSeparator(folder);
  return true;
}

} // namespace

void AddSpaceLibCmd() {
  std::string libPath, folder;
  if (!AskLibraryAndFolder(1, libPath, folder))
    return;
  std::vector<std::string> files;
  FindFiles(folder, "*.sp", files);
  XSpaceLib lib(libPath, XASLibMan::kOpenReadWrite);
  if (lib.fail() || files.empty())
    return;
  for (const std::string& file : files)
    if (!lib.Append(folder + file))
      adsout << "\n未能加入空间库：" << file;
}

void ExportSpaceLibCmd() {
  std::string libPath, folder;
  if (!AskLibraryAndFolder(0, libPath, folder))
    return;
  XSpaceLib lib(libPath, XASLibMan::kOpenRead);
  if (lib.fail())
    return;
  std::vector<std::string> names;
  lib.GetAll(names);
  for (size_t i = 0; i < names.size(); ++i) {
    // The names come from the library file: one that could leave the folder is not written.
    if (!XASLibMan::IsSafeItemName(names[i])) {
      adsout << "\n空间库项名称含路径分隔符或“..”，未输出：" << names[i];
      continue;
    }
    if (!lib.Copy(static_cast<int>(i), folder + names[i] + ".sp"))
      adsout << "\n未能输出空间库项：" << names[i];
  }
}

const ArxCommandTable* GetSpaceLibCommands(int& count) {
  static const ArxCommandTable kCommands[] = {
      {"AddSp", AddSpaceLibCmd, 0},
      {"ExpSp", ExportSpaceLibCmd, 0},
  };
  count = static_cast<int>(sizeof(kCommands) / sizeof(kCommands[0]));
  return kCommands;
}

// XMapCodeLib.cpp - coded items in and out of a library file.
#include "library/XMapCodeLib.h"

#include "library/MapCodeFile.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "base/ScopedFileRemoval.h"

#include <cstdio>

namespace {

// The extension of the coded temporary files.
constexpr const char* kCodedExt = ".MAP";

// The path without its extension (a dot in a folder name is no extension).
std::string WithoutExtension(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.find_last_of('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return std::string(path);
  return std::string(path.substr(0, dot));
}

// A private temporary file, removed when the scope ends.
ScopedFileRemoval CodedTempFile() { return ScopedFileRemoval(MakeTempFile("xlib-", kCodedExt)); }

} // namespace

XMapCodeLib::XMapCodeLib(std::string_view path, std::string_view itemExt, std::string_view title, int mode)
    : XASLibMan(path, kCodedExt, title, mode), m_itemExt(itemExt) {}

int XMapCodeLib::TakeOut(int index, const std::string& result) {
  const ScopedFileRemoval coded = CodedTempFile();
  if (coded.Path().empty() || !XASLibMan::Copy(index, coded.Path()))
    return 0;
  return MapCodeFile(coded.Path(), result, 0);
}

int XMapCodeLib::Copy(int index, std::string_view target) {
  return TakeOut(index, WithoutExtension(target) + m_itemExt);
}

int XMapCodeLib::Move(int index, std::string_view target) {
  if (!TakeOut(index, WithoutExtension(target) + m_itemExt))
    return 0;
  return Delete(index);
}

int XMapCodeLib::QuickCopy(std::string_view name) {
  std::string folder, item;
  if (!QuickCopyPlace(name, folder, item)) {
    adsout << "\n不能取出库项“" << std::string(name) << "”：名称含路径分隔符或“..”，或图形尚无文件夹。";
    return 0;
  }
  const int index = FindIndex(item);
  if (index < 0)
    return 0;
  return TakeOut(index, folder + item + m_itemExt);
}

int XMapCodeLib::Append(std::string_view source, std::string_view name) {
  const ScopedFileRemoval coded = CodedTempFile();
  if (coded.Path().empty() || !MapCodeFile(source, coded.Path(), 1))
    return 0;
  const std::string itemName = name.empty() ? BaseName(source) : std::string(name);
  return XASLibMan::Append(coded.Path(), itemName);
}

int XMapCodeLib::CopyItem(std::string_view name, std::string_view target) {
  const int index = FindIndex(name);
  return index < 0 ? 0 : Copy(index, target);
}

// SettingsArchiveBlock.cpp - the tagged blocks of the project settings archive.
#include "settings/SettingsArchiveBlock.h"

#include "base/CArchive.h"

void WriteSettingBlockHeader(CArchive& ar, std::string_view tag, int magic, int count) {
  ar << std::string(tag);
  ar << magic;
  ar << count;
}

void WriteSettingBlock(CArchive& ar, std::string_view tag, int magic, const std::vector<std::string>& values) {
  WriteSettingBlockHeader(ar, tag, magic, static_cast<int>(values.size()));
  for (const std::string& v : values)
    ar << v;
}

int ReadSettingBlockHeader(CArchive& ar) {
  std::string tag;
  int magic = 0, count = 0;
  ar >> tag;
  ar >> magic;
  ar >> count;
  return count;
}

std::string ReadSettingValue(CArchive& ar) {
  std::string value;
  ar >> value;
  return value;
}

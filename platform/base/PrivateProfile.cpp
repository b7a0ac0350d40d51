// PrivateProfile.cpp - the private-profile functions over IniFile.
#include "base/PrivateProfile.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/IniFile.h"
#include "base/NumberText.h"

#include <optional>

namespace {

// The file is parsed once and kept while it stays unchanged (IniFile::LoadShared): a run asks the
// settings files for one key at a time, dozens of times.
std::optional<std::string> ReadKey(std::string_view section, std::string_view key, std::string_view path) {
  const std::shared_ptr<const IniFile> ini = IniFile::LoadShared(path);
  if (!ini)
    return std::nullopt;
  return ini->Get(section, key);
}

} // namespace

int GetPrivateProfileIntA(std::string_view section, std::string_view key, int defaultValue, std::string_view path) {
  const std::optional<std::string> value = ReadKey(section, key, path);
  if (!value || value->empty())
    return defaultValue;
  return AtoiC(*value);
}

int GetPrivateProfileIntWhole(std::string_view section, std::string_view key, int defaultValue, std::string_view path,
                              std::string* refusal) {
  const std::optional<std::string> value = ReadKey(section, key, path);
  if (!value)
    return defaultValue;
  return ReadFieldIntOrBlank(key, *value, defaultValue, refusal).value_or(defaultValue);
}

int ReadProfileSettingInt(std::string_view section, std::string_view key, int defaultValue, std::string_view path) {
  std::string why;
  const int value = GetPrivateProfileIntWhole(section, key, defaultValue, path, &why);
  if (!why.empty())
    adsout << "\n " << path << "：" << why << "，按默认值读取。";
  return value;
}

std::string GetPrivateProfileStringA(std::string_view section, std::string_view key, std::string_view defaultValue,
                                     std::string_view path, size_t bufferSize) {
  std::string text;
  if (const std::optional<std::string> value = ReadKey(section, key, path)) {
    text = *value;
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
      text = text.substr(1, text.size() - 2);
  } else {
    text = std::string(defaultValue);
  }
  if (bufferSize > 0)
    text = Cp936Truncate(text, bufferSize - 1);
  return text;
}

bool WritePrivateProfileStringA(std::string_view section, std::string_view key, std::string_view value,
                                std::string_view path, std::string* error) {
  IniFile ini;
  if (!ini.Load(path) && (FileExists(ResolvePath(path)) || DirExists(ResolvePath(path)))) {
    // A file that exists but cannot be read is not replaced by one holding only this key.
    if (error)
      *error = ini.Error();
    return false;
  }
  if (!ini.Set(section, key, value) || !ini.Save(path)) {
    if (error)
      *error = std::string(path) + ": " + ini.Error();
    return false;
  }
  return true;
}

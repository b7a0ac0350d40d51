// MatchOriAttribKey.cpp - matching attribute keys with an optional facade suffix.
#include "model/MatchOriAttribKey.h"

#include "settings/CVesStdSetting.h"

#include "VeskOrient.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <cstddef>

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
} // namespace

bool MatchOriAttribKey(const std::string& key, const std::string& name, int& o) {
  o = Vesk::kOtherOrient;
  if (key.size() < name.size())
    return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (Lower(key[i]) != Lower(name[i]))
      return false;
  if (key.size() == name.size()) {
    o = -1;
    return true;
  }
  const char sep = key[name.size()];
  if (sep != '-' && sep != '_')
    return false;
  const std::string rest = key.substr(name.size() + 1);
  static const struct {
    const char* text;
    int orient;
  } kSuffixes[] = {{"东向", Vesk::kEast}, {"西向", Vesk::kWest}, {"南向", Vesk::kSouth}, {"北向", Vesk::kNorth},
                   {"平均", -1}};
  for (const auto& s : kSuffixes)
    if (rest == s.text) {
      o = s.orient;
      return true;
    }
  return false;
}

bool MatchUseTypeAttribKey(const std::string& key, const std::string& name, int& index) {
  index = 0;
  if (key.size() < name.size() + 2 || !StartsWithNoCase(key, name))
    return false;
  const char sep = key[name.size()];
  if (sep != '-' && sep != '_')
    return false;
  const std::string rest = key.substr(name.size() + 1);
  if (rest[0] >= '0' && rest[0] <= '9') {
    index = AtoiC(rest);
    return true;
  }
  const CVesStdSetting& standard = CVesStdSetting::g_stdSet;
  const std::string typeName = standard.BldUseTypeAlias2Key(rest);
  const std::vector<std::string>& names = standard.GetBldUseTyNameArr();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (EqualsNoCase(names[i], typeName)) {
      index = static_cast<int>(i);
      break;
    }
  return true;
}

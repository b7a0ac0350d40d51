// SettingsStore.cpp - the per-user settings file: reading, looking up and writing named values.
#include "base/SettingsStore.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/HexDigit.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <sys/stat.h>

namespace {

// "a\\b\" -> "a\b": separators of either kind, no empty names.
std::string NormalKey(std::string_view key) {
  const bool normal = !key.empty() && key.front() != '\\' && key.back() != '\\' &&
                      key.find('/') == std::string_view::npos && key.find("\\\\") == std::string_view::npos;
  if (normal)
    return std::string(key);
  std::string k = Replaced(key, "/", "\\");
  return Join(Split(k, "\\", false), "\\");
}

bool IsStorableName(std::string_view s) {
  return !s.empty() && s.find_first_of("\r\n") == std::string_view::npos && s.find('\0') == std::string_view::npos;
}



std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
    case '\\':
      out += "\\\\";
      break;
    case '"':
      out += "\\\"";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    case '\0':
      out += "\\0";
      break;
    default:
      out += c;
    }
  }
  return out + "\"";
}

// Reads a quoted text at `at` (which holds '"'); false when it is not closed.
bool Unquote(std::string_view line, size_t& at, std::string& out) {
  out.clear();
  for (size_t i = at + 1; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      at = i + 1;
      return true;
    }
    if (c == '\\' && i + 1 < line.size()) {
      c = line[++i];
      c = c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c == '0' ? '\0' : c;
    }
    out += c;
  }
  return false;
}

std::unique_ptr<SettingsStore>& UserStore() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

bool MakeFolders(const std::string& folder) {
  std::string path;
  for (const std::string& part : Split(folder, "/", false)) {
    path += "/" + part;
    if (!DirExists(path) && mkdir(path.c_str(), 0700) != 0 && !DirExists(path))
      return false;
  }
  return true;
}

} // namespace

std::string SettingsStore::DefaultUserFile() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  std::string folder = xdg && xdg[0] == '/' ? std::string(xdg)
                       : home && home[0]    ? std::string(home) + "/.config"
                                            : GetTempFolder();
  if (folder.back() != '/')
    folder += '/';
  return folder + "vesk/settings.reg";
}

SettingsStore& SettingsStore::User() {
  if (!UserStore())
    UserStore() = std::make_unique<SettingsStore>(DefaultUserFile());
  return *UserStore();
}

void SettingsStore::SetUserFile(std::string path) { UserStore() = std::make_unique<SettingsStore>(std::move(path)); }

SettingsStore::SettingsStore(std::string path) : m_path(std::move(path)) { Load(); }

bool SettingsStore::Load() {
  m_keys.clear();
  m_problems.clear();
  m_unread = false;
  std::string text;
  if (!FileExists(m_path))
    return true;
  if (!ReadFileBytes(m_path, text, &m_error)) {
    m_unread = true;
    return false;
  }
  Parse(text);
  m_unread = !m_problems.empty();
  return true;
}

void SettingsStore::Parse(std::string_view text) {
  ParseLines(text);
  // A key that the file holds without values was made on purpose: it stays.
  for (Key& k : m_keys)
    k.kept = k.values.empty();
}

void SettingsStore::ParseLines(std::string_view text) {
  // Keys by their path folded to lower case, and the values of a key with many values by their name
  // so folded: a file is read in time in proportion to its size, whatever its keys and values.
  constexpr size_t kManyValues = 16;
  std::unordered_map<std::string, size_t> keyIndex;
  std::unordered_map<size_t, std::unordered_map<std::string, size_t>> valueIndex; // of keys with many values
  // Room for every key line at once (a line that begins with "["): growing by doubling would move
  // the keys read several times.
  size_t keyLines = !text.empty() && text[0] == '[' ? 1 : 0;
  for (size_t at = text.find("\n["); at != std::string_view::npos; at = text.find("\n[", at + 2))
    ++keyLines;
  m_keys.reserve(m_keys.size() + keyLines);
  keyIndex.reserve(m_keys.size() + keyLines);
  for (size_t i = 0; i < m_keys.size(); ++i)
    keyIndex.emplace(AsciiLower(m_keys[i].path), i);
  constexpr size_t kNone = static_cast<size_t>(-1);
  size_t current = kNone;
  int lineNo = 0;
  std::string name, data;
  for (size_t start = 0; start <= text.size();) {
    size_t stop = text.find('\n', start);
    if (stop == std::string_view::npos)
      stop = text.size();
    std::string_view line = text.substr(start, stop - start);
    start = stop + 1;
    ++lineNo;
    while (!line.empty() && IsBlank(line.front()))
      line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back()))
      line.remove_suffix(1);
    if (line.empty() || line[0] == ';')
      continue;
    auto problem = [&](const char* what) { m_problems.push_back(StrFormat("%s: line %d: %s", m_path, lineNo, what)); };
    if (line[0] == '[') {
      const std::string path = line.back() == ']' ? NormalKey(line.substr(1, line.size() - 2)) : std::string();
      if (path.empty()) {
        problem("bad key line");
        current = kNone;
        continue;
      }
      const auto [at, made] = keyIndex.emplace(AsciiLower(path), m_keys.size());
      if (made)
        m_keys.push_back({path, {}, false});
      current = at->second;
      continue;
    }
    size_t at = 0;
    name.clear();
    data.clear();
    const bool isDefault = line.size() > 1 && line[0] == '@' && line[1] == '=';
    if (isDefault)
      at = 1;
    if (current == kNone || (!isDefault && (line[0] != '"' || !Unquote(line, at, name) || at >= line.size() ||
                                            line[at] != '=' || name.empty()))) {
      problem(current != kNone ? "bad value line" : "value outside any key");
      continue;
    }
    const std::string_view v = line.substr(at + 1);
    char type = 0;
    if (!v.empty() && v[0] == '"') {
      size_t end = 0;
      if (Unquote(v, end, data) && end == v.size())
        type = 's';
    } else if (StartsWithNoCase(v, "dword:") && v.size() == 14) {
      unsigned long long n = 0;
      bool ok = true;
      for (char c : v.substr(6))
        ok = ok && HexDigit(c) >= 0, n = n * 16 + static_cast<unsigned>(std::max(0, HexDigit(c)));
      if (ok) {
        type = 'd';
        data = std::to_string(static_cast<int>(static_cast<unsigned>(n)));
      }
    } else if (StartsWithNoCase(v, "hex:")) {
      type = 'b';
      for (const std::string& h : Split(v.substr(4), ",", false)) {
        if (h.size() != 2 || HexDigit(h[0]) < 0 || HexDigit(h[1]) < 0) {
          type = 0;
          break;
        }
        data += static_cast<char>(HexDigit(h[0]) * 16 + HexDigit(h[1]));
      }
    }
    if (!type) {
      problem("bad value");
      continue;
    }
    std::vector<Value>& values = m_keys[current].values;
    size_t found = kNone;
    auto many = valueIndex.find(current);
    if (many != valueIndex.end()) {
      const auto [slot, added] = many->second.emplace(AsciiLower(name), values.size());
      if (!added)
        found = slot->second;
    } else {
      for (size_t i = 0; i < values.size() && found == kNone; ++i)
        if (EqualsNoCase(values[i].name, name))
          found = i;
      if (found == kNone && values.size() + 1 >= kManyValues) {
        auto& index = valueIndex[current];
        for (size_t i = 0; i < values.size(); ++i)
          index.emplace(AsciiLower(values[i].name), i);
        index.emplace(AsciiLower(name), values.size());
      }
    }
    if (found == kNone)
      values.push_back({name, type, data});
    else
      values[found] = {values[found].name, type, data};
  }
}

std::string SettingsStore::Text() const {
  std::string out = "; per-user settings\n";
  for (const Key& k : m_keys) {
    if (k.values.empty() && !k.kept)
      continue;
    out += "\n[" + k.path + "]\n";
    for (const Value& v : k.values) {
      out += (v.name.empty() ? std::string("@") : Quote(v.name)) + "=";
      if (v.type == 's') {
        out += Quote(v.data);
      } else if (v.type == 'd') {
        out += StrFormat("dword:%08x", static_cast<unsigned>(std::atoi(v.data.c_str())));
      } else {
        out += "hex:";
        for (size_t i = 0; i < v.data.size(); ++i)
          out += StrFormat(i ? ",%02x" : "%02x", static_cast<unsigned char>(v.data[i]));
      }
      out += "\n";
    }
  }
  return out;
}

bool SettingsStore::Save() {
  m_error.clear();
  if (m_unread && FileExists(m_path)) {
    std::string keptAs;
    if (!KeepUnreadFile(m_path, keptAs)) {
      m_error = m_path + "：文件没有完整读入，也不能另存，因此不覆盖它";
      TellNotKept();
      return false;
    }
    adsout << "\n 设置文件 " << m_path << " 未能完整读入，已另存为 " << keptAs << "，再写入新的设置。";
  }
  m_unread = false;
  if (!MakeFolders(PathFolder(m_path)) || !WriteFileAtomic(m_path, Text(), &m_error)) {
    if (m_error.empty())
      m_error = m_path + "：无法建立其文件夹";
    TellNotKept();
    return false;
  }
  m_dirty = false;
  return true;
}

void SettingsStore::TellNotKept() {
  // Once per store: every later change fails the same way.
  if (m_toldNotKept)
    return;
  m_toldNotKept = true;
  adsout << "\n 设置文件 " << m_path << " 不能写入（" << m_error << "），更改的设置不会保存。";
}

bool SettingsStore::Changed() {
  m_dirty = true;
  return m_batch > 0 || Save();
}

const SettingsStore::Value* SettingsStore::Find(std::string_view key, std::string_view name, char type) const {
  const std::string path = NormalKey(key);
  for (const Key& k : m_keys)
    if (EqualsNoCase(k.path, path))
      for (const Value& v : k.values)
        if (EqualsNoCase(v.name, name))
          return v.type == type ? &v : nullptr;
  return nullptr;
}

bool SettingsStore::Set(std::string_view key, std::string_view name, char type, std::string data, bool unnamed) {
  const std::string path = NormalKey(key);
  if (!IsStorableName(path) || path.find_first_of("[]") != std::string::npos || (unnamed ? !name.empty() : !IsStorableName(name))) {
    m_error = "设置项“" + std::string(key) + "”或值名“" + std::string(name) + "”不能保存";
    return false;
  }
  Key* target = nullptr;
  for (Key& k : m_keys)
    if (EqualsNoCase(k.path, path))
      target = &k;
  if (!target) {
    m_keys.push_back({path, {}});
    target = &m_keys.back();
  }
  for (Value& v : target->values)
    if (EqualsNoCase(v.name, name)) {
      v.type = type;
      v.data = std::move(data);
      return Changed();
    }
  target->values.push_back({std::string(name), type, std::move(data)});
  return Changed();
}

bool SettingsStore::GetString(std::string_view key, std::string_view name, std::string& value) const {
  const Value* v = Find(key, name, 's');
  if (v)
    value = v->data;
  return v != nullptr;
}

bool SettingsStore::GetInt(std::string_view key, std::string_view name, int& value) const {
  const Value* v = Find(key, name, 'd');
  if (v)
    value = std::atoi(v->data.c_str());
  return v != nullptr;
}

bool SettingsStore::GetBinary(std::string_view key, std::string_view name, std::string& bytes) const {
  const Value* v = Find(key, name, 'b');
  if (v)
    bytes = v->data;
  return v != nullptr;
}

bool SettingsStore::SetString(std::string_view key, std::string_view name, std::string_view value) {
  return Set(key, name, 's', std::string(value));
}

bool SettingsStore::SetInt(std::string_view key, std::string_view name, int value) {
  return Set(key, name, 'd', std::to_string(value));
}

bool SettingsStore::SetBinary(std::string_view key, std::string_view name, std::string_view bytes) {
  return Set(key, name, 'b', std::string(bytes));
}

bool SettingsStore::SetDefaultValue(std::string_view key, std::string_view value) {
  return Set(key, "", 's', std::string(value), true);
}

bool SettingsStore::DeleteValue(std::string_view key, std::string_view name) {
  const std::string path = NormalKey(key);
  for (Key& k : m_keys)
    if (EqualsNoCase(k.path, path))
      if (std::erase_if(k.values, [&](const Value& v) { return EqualsNoCase(v.name, name); }) > 0)
        return Changed();
  return false;
}

bool SettingsStore::DeleteKey(std::string_view key) {
  const std::string path = NormalKey(key);
  if (path.empty())
    return false;
  const size_t removed = std::erase_if(
      m_keys, [&](const Key& k) { return EqualsNoCase(k.path, path) || StartsWithNoCase(k.path, path + "\\"); });
  return removed > 0 && Changed();
}

std::vector<std::string> SettingsStore::GetValueNames(std::string_view key) const {
  std::vector<std::string> names;
  const std::string path = NormalKey(key);
  for (const Key& k : m_keys)
    if (EqualsNoCase(k.path, path))
      for (const Value& v : k.values)
        names.push_back(v.name);
  return names;
}

bool SettingsStore::CreateKey(std::string_view key) {
  const std::string path = NormalKey(key);
  if (!IsStorableName(path) || path.find_first_of("[]") != std::string::npos) {
    m_error = "设置项“" + std::string(key) + "”不能保存";
    return false;
  }
  for (Key& k : m_keys)
    if (EqualsNoCase(k.path, path)) {
      if (k.kept)
        return true;
      k.kept = true;
      return Changed();
    }
  m_keys.push_back({path, {}, true});
  return Changed();
}

bool SettingsStore::KeyExists(std::string_view key) const {
  const std::string path = NormalKey(key);
  for (const Key& k : m_keys)
    if ((EqualsNoCase(k.path, path) && (k.kept || !k.values.empty())) || StartsWithNoCase(k.path, path + "\\"))
      return true;
  return false;
}

std::vector<std::string> SettingsStore::GetSubKeyNames(std::string_view key) const {
  const std::string path = NormalKey(key);
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const Key& k : m_keys)
    if (StartsWithNoCase(k.path, path + "\\")) {
      const std::string rest = k.path.substr(path.size() + 1);
      const std::string first = rest.substr(0, rest.find('\\'));
      if (seen.insert(AsciiLower(first)).second)
        names.push_back(first);
    }
  return names;
}

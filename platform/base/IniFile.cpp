// IniFile.cpp - reading ini files into lines and editing them in place.
#include "base/IniFile.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

namespace {

const char* const kBlanks = " \t\r\f\v";
const char* const kBom = "\xEF\xBB\xBF";

} // namespace

bool IniFile::Load(std::string_view path) {
  std::string bytes;
  const std::string resolved = ResolvePath(path);
  if (!ReadFileBytes(resolved, bytes, &m_error)) {
    Parse({}, path);
    m_error = m_error.empty() ? std::string(path) + ": cannot be read" : m_error;
    return false;
  }
  Parse(bytes, path);
  return true;
}

void IniFile::Parse(std::string_view bytes, std::string_view source) {
  m_lines.clear();
  m_error.clear();
  m_source = std::string(source);
  m_utf8 = bytes.substr(0, 3) == kBom;
  if (m_utf8)
    bytes.remove_prefix(3);
  while (!bytes.empty()) {
    Line line;
    const size_t nl = bytes.find('\n');
    std::string_view raw = bytes.substr(0, nl);
    if (nl != std::string_view::npos) {
      line.eol = "\n";
      if (!raw.empty() && raw.back() == '\r') {
        raw.remove_suffix(1);
        line.eol = "\r\n";
      }
      bytes.remove_prefix(nl + 1);
    } else {
      bytes = {};
    }
    line.raw = std::string(raw);
    m_lines.push_back(std::move(line));
  }
  Reindex();
}

std::string IniFile::Decode(std::string_view bytes) const { return m_utf8 ? std::string(bytes) : Utf8FromCp936(bytes); }

bool IniFile::Encode(std::string_view utf8, std::string& out) {
  if (m_utf8) {
    if (!IsValidUtf8(utf8)) {
      m_error = "not valid UTF-8";
      return false;
    }
    out = std::string(utf8);
    return true;
  }
  return Cp936FromUtf8(utf8, out, &m_error);
}

int IniFile::FindSection(std::string_view section) const {
  for (size_t i = 0; i < m_sections.size(); ++i)
    if (EqualsNoCase(m_sections[i], section))
      return static_cast<int>(i);
  return -1;
}

void IniFile::Reindex() {
  m_sections.clear();
  m_problems.clear();
  // Finds an ASCII byte, stepping over the double-byte characters of code page 936, whose second
  // byte may look like '=' or ']'.
  auto find = [this](std::string_view raw, char ch, size_t from) {
    for (size_t i = from; i < raw.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(raw[i]);
      if (!m_utf8 && c >= 0x81 && c <= 0xFE) {
        ++i;
        continue;
      }
      if (raw[i] == ch)
        return i;
    }
    return std::string_view::npos;
  };
  auto problem = [this](size_t index, const char* what) {
    m_problems.push_back(StrFormat("%s: line %d: %s", m_source, static_cast<int>(index + 1), what));
  };
  int current = -1;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    Line& line = m_lines[i];
    const std::string_view raw = line.raw;
    line.kind = Kind::Other;
    line.section = current;
    line.key.clear();
    line.value.clear();
    const size_t b = raw.find_first_not_of(kBlanks);
    if (b == std::string_view::npos || raw[b] == ';' || raw[b] == '#')
      continue;
    if (raw[b] == '[') {
      const size_t close = find(raw, ']', b + 1);
      const std::string name =
          close == std::string_view::npos ? std::string() : Decode(Trim(raw.substr(b + 1, close - b - 1)));
      if (name.empty()) {
        problem(i, close == std::string_view::npos ? "section header without ']'" : "empty section name");
        current = -1;
        line.section = -1;
        continue;
      }
      current = FindSection(name);
      if (current < 0) {
        current = static_cast<int>(m_sections.size());
        m_sections.push_back(name);
      }
      line.kind = Kind::Section;
      line.section = current;
      continue;
    }
    const size_t eq = find(raw, '=', b);
    if (eq == std::string_view::npos) {
      problem(i, "line without '='");
      continue;
    }
    const std::string key = TrimRight(raw.substr(b, eq - b));
    if (key.empty()) {
      problem(i, "entry without a key");
      continue;
    }
    if (current < 0) {
      problem(i, "entry outside any section");
      continue;
    }
    size_t valueAt = raw.find_first_not_of(kBlanks, eq + 1);
    if (valueAt == std::string_view::npos)
      valueAt = raw.size();
    line.kind = Kind::Entry;
    line.key = Decode(key);
    line.value = Decode(TrimRight(raw.substr(valueAt)));
    line.valueAt = valueAt;
  }
}

std::string IniFile::Bytes() const {
  std::string out = m_utf8 ? kBom : "";
  for (const Line& line : m_lines) {
    out += line.raw;
    out += line.eol;
  }
  return out;
}

bool IniFile::Save(std::string_view path) {
  m_error.clear();
  return WriteFileAtomic(ResolvePath(path), Bytes(), &m_error);
}

std::vector<std::string> IniFile::SectionNames() const { return m_sections; }

bool IniFile::HasSection(std::string_view section) const { return FindSection(section) >= 0; }

std::vector<IniFile::Entry> IniFile::Entries(std::string_view section) const {
  std::vector<Entry> entries;
  const int s = FindSection(section);
  if (s >= 0)
    for (const Line& line : m_lines)
      if (line.kind == Kind::Entry && line.section == s)
        entries.push_back({line.key, line.value});
  return entries;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
  const int s = FindSection(section);
  if (s < 0)
    return std::nullopt;
  for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it)
    if (it->kind == Kind::Entry && it->section == s && EqualsNoCase(it->key, key))
      return it->value;
  return std::nullopt;
}

std::string IniFile::GetString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  const std::optional<std::string> value = Get(section, key);
  return value ? *value : std::string(defaultValue);
}

int IniFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
  const std::optional<std::string> value = Get(section, key);
  return value ? AtoiC(*value) : defaultValue;
}

double IniFile::GetDouble(std::string_view section, std::string_view key, double defaultValue) const {
  const std::optional<std::string> value = Get(section, key);
  return value ? AtofC(*value) : defaultValue;
}

std::string IniFile::NewLineEnd() const {
  for (const Line& line : m_lines)
    if (!line.eol.empty())
      return line.eol;
  return "\r\n";
}

bool IniFile::CheckSection(std::string_view section) {
  m_error.clear();
  if (section.empty() || section.find_first_of("]\r\n") != std::string_view::npos ||
      section.find('\0') != std::string_view::npos || Trim(section) != section) {
    m_error = "section name \"" + std::string(section) + "\" cannot be stored in an ini file";
    return false;
  }
  return true;
}

bool IniFile::AddSection(std::string_view section) {
  if (!CheckSection(section))
    return false;
  if (HasSection(section))
    return true;
  std::string name;
  if (!Encode(section, name))
    return false;
  const std::string eol = NewLineEnd();
  if (!m_lines.empty() && m_lines.back().eol.empty())
    m_lines.back().eol = eol;
  Line header;
  header.raw = "[" + name + "]";
  header.eol = eol;
  m_lines.push_back(std::move(header));
  Reindex();
  return true;
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (!CheckSection(section))
    return false;
  if (key.empty() || key.find_first_of("=\r\n") != std::string_view::npos || key.find('\0') != std::string_view::npos ||
      Trim(key) != key || key[0] == '[' || key[0] == ';' || key[0] == '#') {
    m_error = "key \"" + std::string(key) + "\" cannot be stored in an ini file";
    return false;
  }
  if (value.find_first_of("\r\n") != std::string_view::npos || value.find('\0') != std::string_view::npos) {
    m_error = "the value of key \"" + std::string(key) + "\" holds a line break";
    return false;
  }
  std::string encKey, encValue, encSection;
  if (!Encode(key, encKey) || !Encode(value, encValue) || !Encode(section, encSection))
    return false;
  const int s = FindSection(section);
  if (s >= 0) {
    for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it) {
      if (it->kind == Kind::Entry && it->section == s && EqualsNoCase(it->key, key)) {
        it->raw = it->raw.substr(0, it->valueAt) + encValue;
        it->value = std::string(value);
        return true;
      }
    }
  }
  if (s < 0 && !AddSection(section))
    return false;
  const int target = FindSection(section);
  size_t at = 0;
  for (size_t i = 0; i < m_lines.size(); ++i)
    if (m_lines[i].section == target && m_lines[i].kind != Kind::Other)
      at = i + 1;
  Line entry;
  entry.raw = encKey + "=" + encValue;
  entry.eol = NewLineEnd();
  if (m_lines[at - 1].eol.empty()) { // inserting after a last line without line end keeps that style
    m_lines[at - 1].eol = entry.eol;
    entry.eol.clear();
  }
  m_lines.insert(m_lines.begin() + static_cast<long>(at), std::move(entry));
  Reindex();
  return true;
}

bool IniFile::RemoveKey(std::string_view section, std::string_view key) {
  const int s = FindSection(section);
  const size_t before = m_lines.size();
  std::erase_if(m_lines, [&](const Line& l) {
    return s >= 0 && l.kind == Kind::Entry && l.section == s && EqualsNoCase(l.key, key);
  });
  Reindex();
  return m_lines.size() != before;
}

bool IniFile::RemoveSection(std::string_view section) {
  const int s = FindSection(section);
  if (s < 0)
    return false;
  std::erase_if(m_lines, [&](const Line& l) { return l.section == s; });
  if (!m_lines.empty() && m_lines.back().eol.empty())
    m_lines.back().eol = NewLineEnd();
  Reindex();
  return true;
}

// IniFile.cpp - reading ini files into lines and editing them in place.
#include "base/IniFile.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/FileStamp.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <list>
#include <mutex>

namespace {

const char* const kBlanks = " \t\r\f\v";
const char* const kBom = "\xEF\xBB\xBF";

// FNV-1a over the bytes with ASCII letters folded, so that names equal but for case hash alike.
uint64_t FoldedHash(std::string_view s, uint64_t h = 14695981039346656037ull) {
  for (unsigned char c : s) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<unsigned char>(c - 'A' + 'a');
    h = (h ^ c) * 1099511628211ull;
  }
  return h;
}

uint64_t KeyHash(int section, std::string_view key) {
  return FoldedHash(key, 14695981039346656037ull ^ (static_cast<uint64_t>(section) * 0x9E3779B97F4A7C15ull));
}

// Open addressing with linear probing; `same(slot value)` tells whether a slot holds the sought name.
// Answers the slot holding it, or the free slot where it would go.
template <class Slots, class Same> size_t Probe(const Slots& slots, uint64_t hash, Same same) {
  const size_t mask = slots.size() - 1;
  for (size_t i = static_cast<size_t>(hash ^ (hash >> 29)) & mask;; i = (i + 1) & mask)
    if (slots[i] < 0 || same(slots[i]))
      return i;
}

// ---- Parsed files kept between reads ----

// A file's stamp (FileStamp.h) tells one state of it from another without reading it. File systems
// stamp times from a coarse clock, so a copy read before the stamp settled is "racy": it is trusted
// only after a later read finds the same bytes.

size_t HashOf(std::string_view bytes) { return std::hash<std::string_view>()(bytes); }
size_t HashOf(const BulkText& bytes) { return HashOf(std::string_view(bytes.data(), bytes.size())); }

class ParsedIniCache {
public:
  struct Kept {
    std::string path; // resolved
    SFileStamp stamp;
    std::shared_ptr<const IniFile> ini;
    bool racy = false;
    size_t hash = 0; // of the file's bytes
  };

  // The kept copy of the file in the stamp's state; false when there is none.
  bool Find(const std::string& path, const SFileStamp& stamp, Kept& out) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
      if (it->path != path)
        continue;
      if (!(it->stamp == stamp))
        return false;
      m_kept.splice(m_kept.begin(), m_kept, it); // the most recently used first
      out = *it;
      return true;
    }
    return false;
  }
  void Put(Kept kept) {
    std::lock_guard<std::mutex> lock(m_mutex);
    DropLocked(kept.path);
    m_kept.push_front(std::move(kept));
    if (m_kept.size() > kFiles)
      m_kept.pop_back();
  }
  // The copy of the file in the stamp's state is no longer racy.
  void Settle(const std::string& path, const SFileStamp& stamp) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Kept& k : m_kept)
      if (k.path == path && k.stamp == stamp)
        k.racy = false;
  }
  void Drop(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    DropLocked(path);
  }

private:
  void DropLocked(const std::string& path) {
    m_kept.remove_if([&](const Kept& k) { return k.path == path; });
  }

  // A run reads a handful of settings files; a few more are kept than it uses.
  static constexpr size_t kFiles = 16;
  std::mutex m_mutex;
  std::list<Kept> m_kept;
};

// Never destroyed: reads may come from the destructors of other static objects at exit.
ParsedIniCache& KeptFiles() {
  static ParsedIniCache* cache = new ParsedIniCache;
  return *cache;
}

} // namespace

bool IniFile::Load(std::string_view path) {
  std::string error;
  const std::shared_ptr<const IniFile> kept = LoadShared(path, &error);
  if (!kept) {
    Parse({}, path);
    m_error = error;
    return false;
  }
  *this = *kept;
  return true;
}

std::shared_ptr<const IniFile> IniFile::LoadShared(std::string_view path, std::string* error) {
  const std::string resolved = ResolvePath(path);
  ParsedIniCache& cache = KeptFiles();
  SFileStamp before;
  const bool stamped = ReadFileStamp(resolved, before);
  BulkText bytes;
  bool haveBytes = false;
  int64_t readAt = StampClockNs();
  ParsedIniCache::Kept kept;
  if (stamped && cache.Find(resolved, before, kept)) {
    if (!kept.racy)
      return kept.ini;
    // Racy: the copy counts only while the bytes are those it was read from.
    std::string why;
    haveBytes = ReadFileBytes(resolved, bytes, &why);
    SFileStamp after;
    if (haveBytes && HashOf(bytes) == kept.hash && ReadFileStamp(resolved, after) && after == before) {
      if (IsSettledStamp(before, readAt))
        cache.Settle(resolved, before);
      return kept.ini;
    }
  }
  std::string why;
  if (!haveBytes && !ReadFileBytes(resolved, bytes, &why)) {
    cache.Drop(resolved);
    if (error)
      *error = why.empty() ? std::string(path) + "：无法读取" : why;
    return nullptr;
  }
  const size_t hash = HashOf(bytes);
  auto ini = std::make_shared<IniFile>();
  ini->ParseOwned(std::move(bytes), path);
  // Kept only when the file stayed the same while it was read.
  SFileStamp after;
  if (stamped && ReadFileStamp(resolved, after) && after == before)
    cache.Put({resolved, after, ini, !IsSettledStamp(after, readAt), hash});
  else
    cache.Drop(resolved);
  return ini;
}

void IniFile::Parse(std::string_view bytes, std::string_view source) { ParseOwned(BulkText(bytes), source); }

void IniFile::ParseOwned(BulkText&& bytes, std::string_view source) {
  m_lines.clear();
  m_made.clear();
  m_error.clear();
  m_source = std::string(source);
  m_utf8 = std::string_view(bytes).substr(0, 3) == kBom;
  if (m_utf8)
    bytes.erase(0, 3);
  // Places in the text are 32-bit: a text of 4 GiB or more is no settings file.
  const bool tooLarge = bytes.size() >= UINT32_MAX;
  if (tooLarge)
    bytes.clear();
  m_text = std::make_shared<const BulkText>(std::move(bytes));
  const std::string_view text(m_text->data(), m_text->size());
  // Each line is indexed as soon as it is split off, while it is at hand. Every header is a line
  // and holds a '['.
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  m_lines.reserve(lines);
  BeginIndex(std::min(lines, static_cast<size_t>(std::count(text.begin(), text.end(), '['))));
  size_t at = 0;
  while (at < text.size()) {
    Line& line = m_lines.emplace_back();
    const size_t nl = text.find('\n', at);
    size_t end = nl == std::string_view::npos ? text.size() : nl;
    if (nl != std::string_view::npos) {
      line.eol = Eol::Lf;
      if (end > at && text[end - 1] == '\r') {
        --end;
        line.eol = Eol::CrLf;
      }
    }
    line.rawAt = static_cast<uint32_t>(at);
    line.rawLen = static_cast<uint32_t>(end - at);
    at = nl == std::string_view::npos ? text.size() : nl + 1;
    IndexLine(m_lines.size() - 1);
  }
  EndIndex();
  if (tooLarge)
    m_problems.push_back(StrFormat("%s: too large to be an ini file; read as empty", m_source));
}

const char* IniFile::EolText(Eol eol) { return eol == Eol::CrLf ? "\r\n" : eol == Eol::Lf ? "\n" : ""; }

std::string IniFile::Decode(std::string_view bytes) const { return m_utf8 ? std::string(bytes) : Utf8FromCp936(bytes); }

std::string_view IniFile::Raw(const Line& line) const {
  if (line.made)
    return m_made[line.rawAt].text;
  return std::string_view(m_text->data() + line.rawAt, line.rawLen);
}

void IniFile::SetRaw(Line& line, std::string text) {
  line.made = true;
  line.rawAt = static_cast<uint32_t>(m_made.size());
  line.rawLen = static_cast<uint32_t>(text.size());
  m_made.push_back({std::move(text), {}});
}

IniFile::Places IniFile::EntryPlaces(std::string_view raw, size_t b, size_t eq) {
  const size_t keyEnd = raw.find_last_not_of(kBlanks, eq - 1); // at least b: raw[b] is no blank
  size_t valueAt = raw.find_first_not_of(kBlanks, eq + 1);
  if (valueAt == std::string_view::npos)
    valueAt = raw.size();
  const size_t valueEnd = raw.find_last_not_of(kBlanks);
  Places p;
  p.keyAt = static_cast<uint32_t>(b);
  p.keyLen = static_cast<uint32_t>(keyEnd + 1 - b);
  p.valueAt = static_cast<uint32_t>(valueAt);
  p.valueLen = static_cast<uint32_t>(valueEnd == std::string_view::npos || valueEnd < valueAt ? 0 : valueEnd + 1 - valueAt);
  return p;
}

IniFile::Places IniFile::PlacesOf(const Line& line) const {
  if (line.made)
    return m_made[line.rawAt].places;
  // An entry line of the text: its key begins at its first non-blank and ends before its '='.
  const std::string_view raw = Raw(line);
  const size_t b = raw.find_first_not_of(kBlanks);
  return EntryPlaces(raw, b, FindAscii(raw, '=', b));
}

std::string IniFile::KeyOf(const Line& line) const {
  const Places p = PlacesOf(line);
  return Decode(Raw(line).substr(p.keyAt, p.keyLen));
}

std::string IniFile::ValueOf(const Line& line) const {
  const Places p = PlacesOf(line);
  return Decode(Raw(line).substr(p.valueAt, p.valueLen));
}

bool IniFile::KeyIs(const Line& line, std::string_view key) const {
  const Places p = PlacesOf(line);
  const std::string_view bytes = Raw(line).substr(p.keyAt, p.keyLen);
  // An ASCII key reads as itself in either encoding; only other keys need decoding to compare.
  return (m_utf8 || IsAscii(bytes)) ? EqualsNoCase(bytes, key) : EqualsNoCase(Decode(bytes), key);
}

bool IniFile::Encode(std::string_view utf8, std::string& out) {
  if (m_utf8) {
    if (!IsValidUtf8(utf8)) {
      m_error = "不是有效的UTF-8文本";
      return false;
    }
    out = std::string(utf8);
    return true;
  }
  return Cp936FromUtf8(utf8, out, &m_error);
}

int IniFile::FindSection(std::string_view section) const {
  if (m_sectionSlots.empty())
    return -1;
  const size_t slot = Probe(m_sectionSlots, FoldedHash(section), [&](int s) {
    return EqualsNoCase(m_sections[static_cast<size_t>(s)].name, section);
  });
  return m_sectionSlots[slot];
}

long IniFile::FindKey(int s, std::string_view key) const {
  if (s < 0)
    return -1;
  const Section& sec = m_sections[static_cast<size_t>(s)];
  if (sec.entries <= kScanEntries) {
    long last = -1;
    for (int i = sec.firstEntry; i >= 0; i = m_lines[static_cast<size_t>(i)].nextEntry)
      if (KeyIs(m_lines[static_cast<size_t>(i)], key))
        last = i;
    return last;
  }
  const size_t slot = Probe(m_keySlots, KeyHash(s, key), [&](int at) {
    const Line& l = m_lines[static_cast<size_t>(at)];
    return l.section == s && KeyIs(l, key);
  });
  return m_keySlots[slot];
}

void IniFile::BeginIndex(size_t maxSections) {
  m_sections.clear();
  m_problems.clear();
  m_current = -1;
  m_sections.reserve(maxSections);
  // A table at most half full.
  m_sectionSlots.assign(std::bit_ceil(2 * maxSections + 2), -1);
}

// Finds an ASCII byte, stepping over the double-byte characters of code page 936, whose second
// byte may look like '=' or ']'.
size_t IniFile::FindAscii(std::string_view raw, char ch, size_t from) const {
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
}

void IniFile::IndexLine(size_t i) {
  auto problem = [this, i](const char* what) {
    m_problems.push_back(StrFormat("%s: line %d: %s", m_source, static_cast<int>(i + 1), what));
  };
  Line& line = m_lines[i];
  const std::string_view raw = Raw(line);
  line.kind = Kind::Other;
  line.section = m_current;
  line.nextEntry = -1;
  if (line.made)
    m_made[line.rawAt].places = {};
  const size_t b = raw.find_first_not_of(kBlanks);
  if (b == std::string_view::npos || raw[b] == ';' || raw[b] == '#')
    return;
  if (raw[b] == '[') {
    const size_t close = FindAscii(raw, ']', b + 1);
    const std::string name =
        close == std::string_view::npos ? std::string() : Decode(Trim(raw.substr(b + 1, close - b - 1)));
    if (name.empty()) {
      problem(close == std::string_view::npos ? "section header without ']'" : "empty section name");
      m_current = -1;
      line.section = -1;
      return;
    }
    const size_t slot = Probe(m_sectionSlots, FoldedHash(name), [&](int s) {
      return EqualsNoCase(m_sections[static_cast<size_t>(s)].name, name);
    });
    if (m_sectionSlots[slot] < 0) {
      m_sectionSlots[slot] = static_cast<int>(m_sections.size());
      m_sections.push_back({name});
    }
    m_current = m_sectionSlots[slot];
    line.kind = Kind::Section;
    line.section = m_current;
    m_sections[static_cast<size_t>(m_current)].lastLine = i;
    return;
  }
  const size_t eq = FindAscii(raw, '=', b);
  if (eq == std::string_view::npos) {
    problem("line without '='");
    return;
  }
  if (eq == b) {
    problem("entry without a key");
    return;
  }
  if (m_current < 0) {
    problem("entry outside any section");
    return;
  }
  line.kind = Kind::Entry;
  if (line.made)
    m_made[line.rawAt].places = EntryPlaces(raw, b, eq);
  Section& sec = m_sections[static_cast<size_t>(m_current)];
  if (sec.lastEntry < 0)
    sec.firstEntry = static_cast<int>(i);
  else
    m_lines[static_cast<size_t>(sec.lastEntry)].nextEntry = static_cast<int>(i);
  sec.lastEntry = static_cast<int>(i);
  sec.lastLine = i;
  ++sec.entries;
}

void IniFile::EndIndex() {
  // The keys of the larger sections, in file order: a later occurrence of a key takes the slot of the
  // earlier one. Keys hash by their UTF-8 text.
  size_t hashed = 0;
  for (const Section& sec : m_sections)
    hashed += sec.entries > kScanEntries ? static_cast<size_t>(sec.entries) : 0;
  m_keySlots.assign(hashed ? std::bit_ceil(2 * hashed) : 0, -1);
  if (hashed == 0)
    return;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    const Line& line = m_lines[i];
    if (line.kind != Kind::Entry || m_sections[static_cast<size_t>(line.section)].entries <= kScanEntries)
      continue;
    const Places places = PlacesOf(line);
    const std::string_view keyBytes = Raw(line).substr(places.keyAt, places.keyLen);
    const std::string decoded = (m_utf8 || IsAscii(keyBytes)) ? std::string() : Decode(keyBytes);
    const std::string_view key = decoded.empty() ? keyBytes : std::string_view(decoded);
    const size_t slot = Probe(m_keySlots, KeyHash(line.section, key), [&](int at) {
      const Line& l = m_lines[static_cast<size_t>(at)];
      return l.section == line.section && KeyIs(l, key);
    });
    m_keySlots[slot] = static_cast<int>(i);
  }
}

void IniFile::Reindex(size_t maxSections) {
  BeginIndex(maxSections);
  for (size_t i = 0; i < m_lines.size(); ++i)
    IndexLine(i);
  EndIndex();
}

std::string IniFile::Bytes() const {
  std::string out = m_utf8 ? kBom : "";
  for (const Line& line : m_lines) {
    out += Raw(line);
    out += EolText(line.eol);
  }
  return out;
}

bool IniFile::Save(std::string_view path) {
  m_error.clear();
  const std::string resolved = ResolvePath(path);
  const std::string bytes = Bytes();
  if (!WriteFileAtomic(resolved, bytes, &m_error))
    return false;
  // Later reads answer what was written; the copy is racy, as the file was changed just now.
  SFileStamp stamp;
  if (ReadFileStamp(resolved, stamp))
    KeptFiles().Put({resolved, stamp, std::make_shared<IniFile>(*this), true, HashOf(bytes)});
  else
    KeptFiles().Drop(resolved);
  return true;
}

std::vector<std::string> IniFile::SectionNames() const {
  std::vector<std::string> names;
  names.reserve(m_sections.size());
  for (const Section& s : m_sections)
    names.push_back(s.name);
  return names;
}

bool IniFile::HasSection(std::string_view section) const { return FindSection(section) >= 0; }

std::vector<IniFile::Entry> IniFile::Entries(std::string_view section) const {
  std::vector<Entry> entries;
  const int s = FindSection(section);
  if (s >= 0)
    for (int i = m_sections[static_cast<size_t>(s)].firstEntry; i >= 0; i = m_lines[static_cast<size_t>(i)].nextEntry)
      entries.push_back({KeyOf(m_lines[static_cast<size_t>(i)]), ValueOf(m_lines[static_cast<size_t>(i)])});
  return entries;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
  const long at = FindKey(FindSection(section), key);
  if (at < 0)
    return std::nullopt;
  return ValueOf(m_lines[static_cast<size_t>(at)]);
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

IniFile::Eol IniFile::NewLineEnd() const {
  for (const Line& line : m_lines)
    if (line.eol != Eol::None)
      return line.eol;
  return Eol::CrLf;
}

bool IniFile::CheckSection(std::string_view section) {
  m_error.clear();
  if (section.empty() || section.find_first_of("]\r\n") != std::string_view::npos ||
      section.find('\0') != std::string_view::npos || Trim(section) != section) {
    m_error = "节名“" + std::string(section) + "”不能存入ini文件";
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
  const Eol eol = NewLineEnd();
  if (!m_lines.empty() && m_lines.back().eol == Eol::None)
    m_lines.back().eol = eol;
  Line header;
  SetRaw(header, "[" + name + "]");
  header.eol = eol;
  m_lines.push_back(header);
  Reindex(m_sections.size() + 1);
  return true;
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (!CheckSection(section))
    return false;
  if (key.empty() || key.find_first_of("=\r\n") != std::string_view::npos || key.find('\0') != std::string_view::npos ||
      Trim(key) != key || key[0] == '[' || key[0] == ';' || key[0] == '#') {
    m_error = "键“" + std::string(key) + "”不能存入ini文件";
    return false;
  }
  if (value.find_first_of("\r\n") != std::string_view::npos || value.find('\0') != std::string_view::npos) {
    m_error = "键“" + std::string(key) + "”的值含有换行";
    return false;
  }
  std::string encKey, encValue, encSection;
  if (!Encode(key, encKey) || !Encode(value, encValue) || !Encode(section, encSection))
    return false;
  const int s = FindSection(section);
  if (const long existing = FindKey(s, key); existing >= 0) {
    // The value as given stands until the file is read again (which drops blanks around it).
    Line& line = m_lines[static_cast<size_t>(existing)];
    Places places = PlacesOf(line);
    SetRaw(line, std::string(Raw(line).substr(0, places.valueAt)) + encValue);
    places.valueLen = static_cast<uint32_t>(encValue.size());
    m_made[line.rawAt].places = places;
    return true;
  }
  if (s < 0 && !AddSection(section))
    return false;
  const size_t at = m_sections[static_cast<size_t>(FindSection(section))].lastLine + 1;
  Line entry;
  SetRaw(entry, encKey + "=" + encValue);
  entry.eol = NewLineEnd();
  if (m_lines[at - 1].eol == Eol::None) { // inserting after a last line without line end keeps that style
    m_lines[at - 1].eol = entry.eol;
    entry.eol = Eol::None;
  }
  m_lines.insert(m_lines.begin() + static_cast<long>(at), entry);
  Reindex(m_sections.size());
  return true;
}

bool IniFile::RemoveKey(std::string_view section, std::string_view key) {
  const int s = FindSection(section);
  const size_t before = m_lines.size();
  std::erase_if(m_lines, [&](const Line& l) { return s >= 0 && l.kind == Kind::Entry && l.section == s && KeyIs(l, key); });
  Reindex(m_sections.size());
  return m_lines.size() != before;
}

bool IniFile::RemoveSection(std::string_view section) {
  const int s = FindSection(section);
  if (s < 0)
    return false;
  std::erase_if(m_lines, [&](const Line& l) { return l.section == s; });
  if (!m_lines.empty() && m_lines.back().eol == Eol::None)
    m_lines.back().eol = NewLineEnd();
  Reindex(m_sections.size());
  return true;
}

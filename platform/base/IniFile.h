// IniFile.h - ini files read in code page 936 and edited line by line.
//
// The form is the usual one: "[section]" lines open a section, "key=value" lines follow, lines whose
// first non-blank character is ';' or '#' are comments. Section names and keys are matched without
// regard to ASCII case; blanks around names, keys and values are not part of them. A section that
// occurs twice is one section (its entries in file order); a key that occurs twice reads as its last
// occurrence, and every occurrence stays visible in Entries. Lines that are none of these (a header
// without ']', a line without '=') are skipped and reported in Problems(); keys after a broken header
// belong to no section until the next good one.
//
// Writing a key rewrites only that key's line (its last occurrence) or inserts one line after the
// section's last entry; every other byte of the file stays as it was. Files are written whole or not
// at all.
//
// The lines are kept as read; beside them an index by section and by key (hash tables of the
// ASCII-folded names) answers look-ups at once, so reading and looking up stay linear in the file's
// size. The file is code page 936, or UTF-8 when it starts with a UTF-8 byte-order mark; texts here
// are UTF-8.
//
// Files read through Load (and the private-profile functions) are parsed once and kept: while the
// file on disk is the same one (same device, inode, size, modification and change times), a later
// read answers the kept copy. A file changed in the same instant it was read is checked against the
// bytes it had before its copy is trusted again. Saving through the layer replaces the kept copy.
#pragma once

#include "base/FileIO.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
  struct Entry {
    std::string key;
    std::string value;
  };

  // Reads the file (Windows-style paths resolved under the installation root). False, with the
  // reason in Error(), when it cannot be read; the object is then empty.
  bool Load(std::string_view path);
  // The parsed file as Load reads it, shared with later reads of the same unchanged file. Null when
  // it cannot be read, with the reason in `error` when asked.
  static std::shared_ptr<const IniFile> LoadShared(std::string_view path, std::string* error = nullptr);
  // Takes the file's bytes; `source` names the file in problem reports.
  void Parse(std::string_view bytes, std::string_view source = "ini text");
  // Writes the file whole or not at all; later reads of it answer this content.
  bool Save(std::string_view path);
  // The file's bytes as they would be saved.
  std::string Bytes() const;

  // Section names in file order (the first spelling of each), duplicates left out.
  std::vector<std::string> SectionNames() const;
  bool HasSection(std::string_view section) const;
  // Every entry of the section in file order, duplicates included.
  std::vector<Entry> Entries(std::string_view section) const;
  // The value of the last occurrence of the key in the section.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // The value as text, or its leading integer or decimal number (blanks skipped, 0 when the value
  // does not start with a number, as atoi and atof read it); `defaultValue` when the key is missing.
  std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const;
  int GetInt(std::string_view section, std::string_view key, int defaultValue = 0) const;
  double GetDouble(std::string_view section, std::string_view key, double defaultValue = 0.0) const;

  // Sets a key (see above), adding the section at the end of the file when it is missing. False,
  // with the reason in Error() and nothing changed, for a name, key or value that the file cannot
  // hold: empty names, line breaks, ']' in a section name, '=' in a key, blanks around a key, a
  // key starting with '[', ';' or '#', or a character code page 936 cannot store.
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  // Adds an empty section at the end of the file unless it exists. Same refusals as Set.
  bool AddSection(std::string_view section);
  // Removes every line of the key in the section; false when there was none.
  bool RemoveKey(std::string_view section, std::string_view key);
  // Removes the section's headers and every line under them; false when there was none.
  bool RemoveSection(std::string_view section);

  // Lines that were skipped while reading, as "<file>: line <n>: <what>".
  const std::vector<std::string>& Problems() const { return m_problems; }
  const std::string& Error() const { return m_error; }

private:
  enum class Kind : unsigned char { Other, Section, Entry };
  enum class Eol : unsigned char { None, Lf, CrLf };
  // Where an entry's key and value lie in its line's bytes (blanks around the key and after '='
  // excluded).
  struct Places {
    uint32_t keyAt = 0;
    uint32_t keyLen = 0;
    uint32_t valueAt = 0;
    uint32_t valueLen = 0;
  };
  // A line is a place in the text read (shared by copies of the object, never changed) or, once an
  // edit made or changed it, a text of its own. Lines of the text hold neither bytes nor places:
  // a key and a value are found again in the line when asked for (a few look-ups a file), so a large
  // file takes little memory beyond its bytes and copies quickly.
  struct Line {
    uint32_t rawAt = 0;  // the line's bytes (its line end excluded): at rawAt in m_text, or, for a
    uint32_t rawLen = 0; // made line, m_made[rawAt]
    int section = -1;    // index into m_sections of the section the line belongs to, -1 for none
    int nextEntry = -1;  // the next entry line of the same section, -1 after the last
    Kind kind = Kind::Other;
    Eol eol = Eol::None; // the line end: none on a last line without one
    bool made = false;   // the bytes are m_made[rawAt]
  };
  // A line made or changed by an edit: its bytes, and where its key and value lie (a value set stands
  // as given, blanks included, until the lines are indexed again).
  struct MadeLine {
    std::string text;
    Places places;
  };
  struct Section {
    std::string name;    // the first spelling
    int firstEntry = -1; // the section's entry lines, chained through Line::nextEntry
    int lastEntry = -1;
    int entries = 0;     // how many; the keys of larger sections than kScanEntries are hashed
    size_t lastLine = 0; // the last header or entry line: a new key goes after it
  };

  static const char* EolText(Eol eol);
  // Parse, keeping the bytes given.
  void ParseOwned(BulkText&& bytes, std::string_view source);
  std::string_view Raw(const Line& line) const;
  // Gives the line the bytes `text` of its own.
  void SetRaw(Line& line, std::string text);
  // The places of an entry line's key and value.
  Places PlacesOf(const Line& line) const;
  // The places in an entry's bytes whose key begins at `b` and whose '=' is at `eq`.
  static Places EntryPlaces(std::string_view raw, size_t b, size_t eq);
  std::string KeyOf(const Line& line) const;
  std::string ValueOf(const Line& line) const;
  // True when the entry line's key equals `key` (UTF-8) but for ASCII case.
  bool KeyIs(const Line& line, std::string_view key) const;
  int FindSection(std::string_view section) const;
  // The line of the key's last occurrence in section `s`, or -1.
  long FindKey(int s, std::string_view key) const;
  bool Encode(std::string_view utf8, std::string& out);
  std::string Decode(std::string_view bytes) const;
  Eol NewLineEnd() const;
  bool CheckSection(std::string_view section);
  // Rebuilds what is derived from the lines; `maxSections` bounds the number of distinct sections.
  // Reading indexes line by line: BeginIndex, IndexLine for each line in order, EndIndex.
  void Reindex(size_t maxSections);
  void BeginIndex(size_t maxSections);
  void IndexLine(size_t i);
  void EndIndex();
  size_t FindAscii(std::string_view raw, char ch, size_t from) const;

  // Sections of at most this many entries are looked up by walking their entries: that touches
  // fewer places in memory than a hash table does.
  static constexpr int kScanEntries = 8;

  std::shared_ptr<const BulkText> m_text = std::make_shared<const BulkText>(); // the bytes read, no BOM
  std::vector<MadeLine> m_made; // the lines made or changed by edits
  std::vector<Line, BulkAllocator<Line>> m_lines;
  std::vector<Section, BulkAllocator<Section>> m_sections; // distinct sections in file order
  // Open-addressing hash tables over ASCII-folded names, rebuilt by Reindex from the lines: section
  // numbers, and the line of each key's last occurrence (by section and key) in the sections of more
  // than kScanEntries entries. -1 marks a free slot.
  std::vector<int, BulkAllocator<int>> m_sectionSlots;
  std::vector<int, BulkAllocator<int>> m_keySlots;
  int m_current = -1;                  // while indexing: the section of the line before
  bool m_utf8 = false;                 // the file began with a UTF-8 byte-order mark
  std::string m_source;
  std::vector<std::string> m_problems;
  std::string m_error;
};

// XIniAccess.h - reading and writing a settings file (ini form, code page 936) section by section.
//
// Constructed on a path, the object reads the file once (sharing the parsed file with other readers
// of the same unchanged file, IniFile::LoadShared; it takes a copy of its own on its first edit). GetSection selects a section and answers
// kFound (5100) when it exists; its entries are then reached in file order by index (GetDesc), or
// by key (SetCurrent, the last occurrence of the key). Sections and keys are matched without regard
// to ASCII case; callers that need exact keys compare GetKey themselves while walking the entries.
// The file format, comments and problem lines are those of IniFile.
//
// Writing: SetSection(name, 0) selects a section, creating it when missing; SetDesc sets a key of the
// selected section; SetSection(nullptr, 0) writes the file back (whole or not at all). Writing a key
// rewrites only its line.
#pragma once

#include "base/IniFile.h"
#include "draftkernel/XIniDesc.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class XIniAccess {
public:
  // Status codes of the host's calling convention.
  static constexpr int kFound = 5100;
  static constexpr int kNotFound = -5001;

  explicit XIniAccess(std::string_view path);

  // True when the file exists and was read.
  bool IsFileValid() const { return m_valid; }
  // Selects the section; kFound when it exists, else kNotFound (and no section is selected).
  int GetSection(std::string_view name);
  bool IsTopicExist(std::string_view name) const { return Ini().HasSection(name); }
  // The name of the selected section, empty when none.
  const std::string& GetSectionName() const { return m_section; }

  // The selected section's entries in file order.
  int GetDescCount() const { return static_cast<int>(m_entries.size()); }
  const XIniDesc* GetDesc(int index) const;
  // The entry of the key in the selected section (its last occurrence), or null.
  const XIniDesc* SetCurrent(std::string_view key);

  // With a name: selects the section, creating it when missing; kFound, or kNotFound when the name
  // cannot be stored. With null: writes the file back; kFound when written, else kNotFound.
  int SetSection(const char* name, int flag = 0);
  // Sets a key of the selected section in memory; false without a selected section or for a key or
  // value the file cannot hold.
  bool SetDesc(std::string_view key, std::string_view value);
  // Writes the file back; false (reason in GetError) when it cannot be written, or when the file
  // exists but could not be read (it is never replaced by a partial one).
  bool Save();

  // Every section name of the file, in file order.
  std::vector<std::string> GetSectionNames() const { return Ini().SectionNames(); }
  // Lines of the file that were skipped while reading (see IniFile::Problems).
  const std::vector<std::string>& GetProblems() const { return Ini().Problems(); }
  const std::string& GetError() const { return m_error; }

private:
  void Select(std::string_view name);
  const IniFile& Ini() const { return m_edit ? *m_edit : *m_read; }
  // The copy edits go to, made from the file as read on the first edit.
  IniFile& Edit();

  std::string m_path;
  std::shared_ptr<const IniFile> m_read; // the file as read (empty when it could not be)
  std::unique_ptr<IniFile> m_edit;
  bool m_valid = false;
  bool m_exists = false;
  std::string m_section;
  std::vector<XIniDesc> m_entries;
  std::string m_error;
};

// XIniAccess.cpp - section selection, entry walks and writing back over IniFile.
#include "draftkernel/XIniAccess.h"

#include "base/AppPaths.h"
#include "base/Text.h"

XIniAccess::XIniAccess(std::string_view path) : m_path(path) {
  m_read = IniFile::LoadShared(path, &m_error);
  m_valid = m_read != nullptr;
  if (!m_valid)
    m_read = std::make_shared<const IniFile>();
  const std::string resolved = ResolvePath(path);
  m_exists = m_valid || FileExists(resolved) || DirExists(resolved);
}

IniFile& XIniAccess::Edit() {
  if (!m_edit)
    m_edit = std::make_unique<IniFile>(*m_read);
  return *m_edit;
}

void XIniAccess::Select(std::string_view name) {
  std::string section(name); // `name` may be m_section itself
  m_entries.clear();
  m_section = std::move(section);
  for (IniFile::Entry& e : Ini().Entries(m_section))
    m_entries.emplace_back(std::move(e.key), std::move(e.value));
}

int XIniAccess::GetSection(std::string_view name) {
  if (!Ini().HasSection(name)) {
    m_section.clear();
    m_entries.clear();
    return kNotFound;
  }
  Select(name);
  return kFound;
}

const XIniDesc* XIniAccess::GetDesc(int index) const {
  if (index < 0 || index >= GetDescCount())
    return nullptr;
  return &m_entries[static_cast<size_t>(index)];
}

const XIniDesc* XIniAccess::SetCurrent(std::string_view key) {
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
    if (EqualsNoCase(it->m_sKey, key))
      return &*it;
  return nullptr;
}

int XIniAccess::SetSection(const char* name, int /*flag*/) {
  if (!name)
    return Save() ? kFound : kNotFound;
  if (!Edit().AddSection(name)) {
    m_error = m_edit->Error();
    return kNotFound;
  }
  Select(name);
  return kFound;
}

bool XIniAccess::SetDesc(std::string_view key, std::string_view value) {
  if (m_section.empty() || !Edit().Set(m_section, key, value)) {
    m_error = m_section.empty() ? "没有选定节" : m_edit->Error();
    return false;
  }
  Select(m_section);
  return true;
}

bool XIniAccess::Save() {
  if (m_exists && !m_valid) {
    m_error = m_path + "：文件存在但读不出来，没有替换";
    return false;
  }
  if (!Edit().Save(m_path)) {
    m_error = m_edit->Error();
    return false;
  }
  m_valid = m_exists = true;
  return true;
}

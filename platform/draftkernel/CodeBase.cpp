// CodeBase.cpp - opening and creating dBase tables, and keeping them until they are closed.
#include "draftkernel/CodeBase.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/XDbfTable.h"

#include <unistd.h>

namespace {

// Why dBase cannot hold this column list, or empty.
std::string CheckFields(const std::vector<FieldInfo>& fields) {
  if (fields.empty())
    return "no fields";
  int rowLength = 1;
  for (size_t i = 0; i < fields.size(); ++i) {
    const FieldInfo& f = fields[i];
    std::string name;
    if (f.name.empty() || !Cp936FromUtf8(f.name, name) || name.size() > 10 ||
        name.find_first_of(" \0", 0, 2) != std::string::npos)
      return "field name \"" + f.name + "\" is not a dBase name (at most 10 bytes, no blanks)";
    for (size_t j = 0; j < i; ++j)
      if (EqualsNoCase(fields[j].name, f.name))
        return "field name \"" + f.name + "\" is used twice";
    const bool number = f.type == 'N' || f.type == 'F';
    const bool ok = (f.type == 'C' && f.width >= 1 && f.width <= 254 && f.decimals == 0) ||
                    (number && f.width >= 1 && f.width <= 20 && f.decimals >= 0 &&
                     (f.decimals == 0 || f.decimals <= f.width - 2)) ||
                    (f.type == 'L' && f.width == 1 && f.decimals == 0) ||
                    (f.type == 'D' && f.width == 8 && f.decimals == 0);
    if (!ok)
      return StrFormat("field \"%s\": type '%c' with width %d and %d decimals is not a dBase column", f.name, f.type,
                       f.width, f.decimals);
    rowLength += f.width;
  }
  if (rowLength > 65535)
    return "the row is longer than 65535 bytes";
  return {};
}

} // namespace

CodeBase::CodeBase() = default;

CodeBase::~CodeBase() = default; // the tables write themselves back as they are destroyed

XDbfTable* CodeBase::Open(std::string_view path) {
  m_error.clear();
  // A table the user may not change (installation data) still opens, read-only: reading it is what
  // most callers want, and every write then reports why it is refused.
  const std::string resolved = ResolvePath(path);
  const std::string folder = PathFolder(resolved).empty() ? std::string(".") : PathFolder(resolved);
  const bool readOnly = m_readOnly || access(resolved.c_str(), W_OK) != 0 || access(folder.c_str(), W_OK) != 0;
  auto table = std::unique_ptr<XDbfTable>(new XDbfTable(this, std::string(path), readOnly));
  std::string bytes;
  if (!ReadFileBytes(table->m_resolved, bytes, &m_error))
    return nullptr;
  if (!table->OpenBytes(std::move(bytes))) {
    m_error = table->GetError();
    return nullptr;
  }
  m_tables.push_back(std::move(table));
  return m_tables.back().get();
}

XDbfTable* CodeBase::Create(std::string_view path, const std::vector<FieldInfo>& fields) {
  m_error.clear();
  auto table = std::unique_ptr<XDbfTable>(new XDbfTable(this, std::string(path), false));
  if (FileExists(table->m_resolved) || DirExists(table->m_resolved)) {
    m_error = std::string(path) + ": already exists; a table is never created over it";
    return nullptr;
  }
  const std::string why = CheckFields(fields);
  if (!why.empty()) {
    m_error = std::string(path) + ": " + why;
    return nullptr;
  }
  if (!table->CreateNew(fields)) {
    m_error = table->GetError();
    return nullptr;
  }
  m_tables.push_back(std::move(table));
  return m_tables.back().get();
}

void CodeBase::Release(XDbfTable* table) {
  std::erase_if(m_tables, [table](const std::unique_ptr<XDbfTable>& t) { return t.get() == table; });
}

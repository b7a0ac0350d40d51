// EdLispRegistry.cpp - LISP function tables per document.
#include "cad/EdLispRegistry.h"

#include "base/Text.h"

EdLispRegistry& EdLispFunctions() {
  static EdLispRegistry registry;
  return registry;
}

void EdLispRegistry::define(const void* doc, std::string_view name, int code, void* app) {
  m_tables[doc][AsciiUpper(name)] = Function{std::string(name), code, app};
}

bool EdLispRegistry::undefine(const void* doc, std::string_view name, int code) {
  auto t = m_tables.find(doc);
  if (t == m_tables.end())
    return false;
  auto f = t->second.find(AsciiUpper(name));
  if (f == t->second.end() || f->second.code != code)
    return false;
  t->second.erase(f);
  return true;
}

const EdLispRegistry::Function* EdLispRegistry::find(const void* doc, std::string_view name) const {
  auto t = m_tables.find(doc);
  if (t == m_tables.end())
    return nullptr;
  auto f = t->second.find(AsciiUpper(name));
  return f == t->second.end() ? nullptr : &f->second;
}

std::vector<EdLispRegistry::Function> EdLispRegistry::functionsOf(const void* doc) const {
  std::vector<Function> out;
  auto t = m_tables.find(doc);
  if (t != m_tables.end())
    for (const auto& [key, f] : t->second)
      out.push_back(f);
  return out;
}

int EdLispRegistry::removeApp(void* app) {
  int removed = 0;
  for (auto& [doc, table] : m_tables)
    removed += static_cast<int>(std::erase_if(table, [&](const auto& kv) { return kv.second.app == app; }));
  return removed;
}

void EdLispRegistry::removeDocument(const void* doc) { m_tables.erase(doc); }

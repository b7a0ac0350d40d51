// Registrar.cpp - parsing and applying registry scripts.
#include "base/Registrar.h"

#include "base/Dispatch.h"
#include "base/SettingsStore.h"
#include "base/Text.h"

#include <cctype>
#include <memory>
#include <vector>

namespace {

// Applies a registry script to a settings store, or takes its keys out again. Parser reads the
// script by recursive descent into a tree of ScriptKey; RegisterKey and UnregisterKey then walk
// the tree, joining names into paths under kClassesRoot and putting in the replacements from
// m_replace. Apply parses the whole script before it touches the store, so a script that does not
// parse changes nothing, then works inside one batch and judges success by what is left unsaved
// after it.
struct ScriptKey {
  std::string name;
  bool noRemove = false;
  bool forceRemove = false;
  bool hasDefault = false;
  std::string defaultValue;
  std::vector<std::pair<std::string, std::string>> values;
  std::vector<ScriptKey> children;
};

class Parser {
public:
  explicit Parser(std::string_view text) : m_text(text) {}

  bool ParseRoot(std::vector<ScriptKey>& out) {
    while (Token(m_tok)) {
      // A root name (HKCR) and its block.
      std::string open;
      // The root name itself is not kept: the keys of the root blocks land in one list, which
      // Apply puts under kClassesRoot.
      if (!Token(open) || open != "{")
        return false;
      if (!ParseKeys(out))
        return false;
    }
    return true;
  }

private:
  bool ParseKeys(std::vector<ScriptKey>& out) {
    std::string t;
    while (Token(t)) {
      if (t == "}")
        return true;
      ScriptKey key;
      for (;;) {
        // The modifiers may stand in either order; the token that ends the loop is the key's name
        // or "val".
        if (EqualsNoCase(t, "NoRemove"))
          key.noRemove = true;
        else if (EqualsNoCase(t, "ForceRemove"))
          key.forceRemove = true;
        else
          break;
        if (!Token(t))
          return false;
      }
      if (EqualsNoCase(t, "val")) {
        std::string name, eq, type, value;
        if (!Token(name) || !Token(eq) || eq != "=" || !Token(type) || !Token(value))
          return false;
        if (out.empty() && m_parent == nullptr)
          return false;
        m_pendingValues.emplace_back(name, value);
        continue;
      }
      key.name = t;
      std::string next;
      if (!Peek(next))
        return false;
      if (next == "=") {
        std::string eq, type, value;
        Token(eq);
        if (!Token(type) || !Token(value))
          return false;
        key.hasDefault = true;
        key.defaultValue = value;
        // A block may follow the default value, so look again. At the end of the text `next` is
        // left empty, the key is added, and the outer loop's Token then fails the parse.
        Peek(next);
      }
      if (next == "{") {
        Token(next);
        // Values read so far belong to the enclosing key and are set aside during the nested
        // block. In "A { val x = s '1' B { val y = s '2' } }", x is saved on entering B, y goes to
        // B, and x is back when A's block ends.
        auto saved = std::move(m_pendingValues);
        m_pendingValues.clear();
        ScriptKey* savedParent = m_parent;
        m_parent = &key;
        if (!ParseKeys(key.children))
          return false;
        m_parent = savedParent;
        key.values = std::move(m_pendingValues);
        m_pendingValues = std::move(saved);
      }
      out.push_back(std::move(key));
    }
    return false; // no closing brace
  }

  bool Peek(std::string& t) {
    const std::size_t at = m_at;
    const bool ok = Token(t);
    m_at = at;
    return ok;
  }

  bool Token(std::string& t) {
    t.clear();
    while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at])))
      ++m_at;
    if (m_at >= m_text.size())
      return false;
    const char c = m_text[m_at];
    // A block's brace must not have a hex digit right after it: "{CLSID" begins with 'C' and is
    // read as a name up to the next '}'.
    if (c == '{' || c == '}' || c == '=') {
      // A braced identity "{...}" is a name, a lone brace a block.
      if (c == '{' && m_at + 1 < m_text.size() && std::isxdigit(static_cast<unsigned char>(m_text[m_at + 1]))) {
        const std::size_t end = m_text.find('}', m_at);
        if (end == std::string_view::npos)
          return false;
        t = std::string(m_text.substr(m_at, end + 1 - m_at));
        m_at = end + 1;
        return true;
      }
      t = std::string(1, c);
      ++m_at;
      return true;
    }
    if (c == '\'') {
      const std::size_t end = m_text.find('\'', m_at + 1);
      if (end == std::string_view::npos)
        return false;
      t = std::string(m_text.substr(m_at + 1, end - m_at - 1));
      m_at = end + 1;
      return true;
    }
    while (m_at < m_text.size() && !std::isspace(static_cast<unsigned char>(m_text[m_at])) &&
           m_text[m_at] != '{' && m_text[m_at] != '}' && m_text[m_at] != '=')
      t += m_text[m_at++];
    return true;
  }

  std::string_view m_text;
  std::size_t m_at = 0;
  std::string m_tok;
  ScriptKey* m_parent = nullptr;
  std::vector<std::pair<std::string, std::string>> m_pendingValues;
};

std::string Substitute(std::string s, const std::map<std::string, std::string>& replace) {
  // Replacements run in the map's name order on the text so far, so a value holding a later %name%
  // can be expanded too.
  for (const auto& [name, value] : replace)
    s = Replaced(s, "%" + name + "%", value);
  return s;
}

bool RegisterKey(SettingsStore& store, const std::string& parent, const ScriptKey& key,
                 const std::map<std::string, std::string>& replace) {
  const std::string path = parent + "\\" + Substitute(key.name, replace);
  bool ok = true;
  if (key.forceRemove)
    store.DeleteKey(path);
  // The call stands left of && so that it runs even after an earlier failure; the writes below do
  // the same.
  ok = store.CreateKey(path) && ok;
  if (key.hasDefault)
    ok = store.SetDefaultValue(path, Substitute(key.defaultValue, replace)) && ok;
  for (const auto& [name, value] : key.values)
    ok = store.SetString(path, Substitute(name, replace), Substitute(value, replace)) && ok;
  for (const ScriptKey& child : key.children)
    ok = RegisterKey(store, path, child, replace) && ok;
  return ok;
}

void UnregisterKey(SettingsStore& store, const std::string& parent, const ScriptKey& key,
                   const std::map<std::string, std::string>& replace) {
  const std::string path = parent + "\\" + Substitute(key.name, replace);
  if (key.noRemove) {
    // The key and its values stay, but keys below it without NoRemove are deleted.
    for (const ScriptKey& child : key.children)
      UnregisterKey(store, path, child, replace);
    return;
  }
  store.DeleteKey(path);
}

} // namespace

HRESULT CRegistrar::Register(const std::string& script) { return Apply(script, true); }
HRESULT CRegistrar::Unregister(const std::string& script) { return Apply(script, false); }

HRESULT CRegistrar::Apply(const std::string& script, bool registering) {
  std::vector<ScriptKey> keys;
  Parser parser(script);
  if (!parser.ParseRoot(keys))
    return E_INVALIDARG;
  bool ok = true;
  {
    // The batch ends with this block, before HasUnsavedChanges is asked.
    SettingsStore::Batch batch(m_store);
    for (const ScriptKey& k : keys) {
      if (registering)
        ok = RegisterKey(m_store, kClassesRoot, k, m_replace) && ok;
      else
        UnregisterKey(m_store, kClassesRoot, k, m_replace);
    }
  }
  // Unregistering leaves `ok` true, so its result rests on the unsaved check alone.
  if (ok && !m_store.HasUnsavedChanges())
    return S_OK;
  m_store.Load(); // the file stayed as it was: so does the store
  return E_FAIL;
}

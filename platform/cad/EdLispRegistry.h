// EdLispRegistry.h - the LISP functions modules define, kept per document.
//
// A module defines its functions (acedDefun) when a drawing is loaded, so each document has its own
// table; a name is matched ignoring ASCII case, and defining it again replaces the earlier entry.
// Each entry remembers its function code and the module that defined it, to which the host sends
// kInvkSubrMsg when the function is called.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

class EdLispRegistry {
public:
  struct Function {
    std::string name;
    int code = 0;
    void* app = nullptr;
  };

  void define(const void* doc, std::string_view name, int code, void* app);
  // Removes the function of that name and code; false when there is none.
  bool undefine(const void* doc, std::string_view name, int code);
  const Function* find(const void* doc, std::string_view name) const;
  std::vector<Function> functionsOf(const void* doc) const;
  // Removes a module's functions from every document; returns how many.
  int removeApp(void* app);
  void removeDocument(const void* doc);

private:
  std::map<const void*, std::map<std::string, Function>> m_tables; // key: upper-cased name
};

EdLispRegistry& EdLispFunctions();

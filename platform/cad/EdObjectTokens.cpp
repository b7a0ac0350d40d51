// EdObjectTokens.cpp - object tokens for LISP values.
#include "cad/EdObjectTokens.h"

#include <map>
#include <string>

namespace {

struct SHeld {
  void* object = nullptr;
  std::string kind; // empty: handed out without a kind
};

std::map<long, SHeld> g_objects;
std::map<void*, long> g_tokens;
long g_next = 1;

} // namespace

long EdTokenOf(void* object, const char* kind) {
  if (!object)
    return 0;
  auto it = g_tokens.find(object);
  if (it != g_tokens.end()) {
    SHeld& held = g_objects[it->second];
    if (held.kind.empty() && kind)
      held.kind = kind;
    return it->second;
  }
  const long token = g_next++;
  g_tokens[object] = token;
  g_objects[token] = {object, kind ? kind : ""};
  return token;
}

long EdTokenOf(void* object) { return EdTokenOf(object, nullptr); }

void* EdObjectOf(long token) {
  auto it = g_objects.find(token);
  return it == g_objects.end() ? nullptr : it->second.object;
}

void* EdObjectOf(long token, const char* kind) {
  auto it = g_objects.find(token);
  if (it == g_objects.end() || !kind || it->second.kind != kind)
    return nullptr;
  return it->second.object;
}

bool EdReleaseToken(long token) {
  auto it = g_objects.find(token);
  if (it == g_objects.end())
    return false;
  g_tokens.erase(it->second.object);
  g_objects.erase(it);
  return true;
}

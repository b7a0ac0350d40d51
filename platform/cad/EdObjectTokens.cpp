// EdObjectTokens.cpp - object tokens for LISP values.
#include "cad/EdObjectTokens.h"

#include <map>

namespace {

std::map<long, void*> g_objects;
std::map<void*, long> g_tokens;
long g_next = 1;

} // namespace

long EdTokenOf(void* object) {
  if (!object)
    return 0;
  auto it = g_tokens.find(object);
  if (it != g_tokens.end())
    return it->second;
  const long token = g_next++;
  g_tokens[object] = token;
  g_objects[token] = object;
  return token;
}

void* EdObjectOf(long token) {
  auto it = g_objects.find(token);
  return it == g_objects.end() ? nullptr : it->second;
}

bool EdReleaseToken(long token) {
  auto it = g_objects.find(token);
  if (it == g_objects.end())
    return false;
  g_tokens.erase(it->second);
  g_objects.erase(it);
  return true;
}

// ContextSlot.cpp - reporting calls into an empty context slot.
#include "base/ContextSlot.h"

#include <cstdio>

namespace {

MissingProviderHandler g_handler = nullptr;
long g_count = 0;

} // namespace

void ReportMissingProvider(std::string_view context, std::string_view what) {
  ++g_count;
  std::string message = "no provider of the ";
  message += context;
  message += " context is installed (asked for ";
  message += what;
  message += ")";
  if (g_handler) {
    g_handler(message);
    return;
  }
  std::fprintf(stderr, "error: %s\n", message.c_str());
}

MissingProviderHandler SetMissingProviderHandler(MissingProviderHandler handler) {
  MissingProviderHandler old = g_handler;
  g_handler = handler;
  return old;
}

long MissingProviderCount() { return g_count; }

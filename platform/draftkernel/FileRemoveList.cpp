// FileRemoveList.cpp - the files named for later removal.
#include "draftkernel/FileRemoveList.h"

#include <algorithm>
#include <cstdio>

std::vector<std::string> g_lstFileRemove;

void AddFileToRemove(std::string_view path) {
  if (path.empty() || std::find(g_lstFileRemove.begin(), g_lstFileRemove.end(), path) != g_lstFileRemove.end())
    return;
  g_lstFileRemove.emplace_back(path);
}

int RemoveListedFiles() {
  int removed = 0;
  for (const std::string& path : g_lstFileRemove)
    removed += std::remove(path.c_str()) == 0;
  g_lstFileRemove.clear();
  return removed;
}

namespace {

// The files still named go when the program ends (the list, defined above, outlives this).
struct SRemoveAtExit {
  ~SRemoveAtExit() { RemoveListedFiles(); }
} g_removeAtExit;

} // namespace

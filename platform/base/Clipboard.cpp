// Clipboard.cpp - the process's one clipboard.
#include "base/Clipboard.h"

#include <map>

namespace {

struct ClipboardState {
  bool open = false;
  std::map<std::string, std::shared_ptr<const void>> items;
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

} // namespace

bool OpenClipboard() {
  if (State().open)
    return false;
  State().open = true;
  return true;
}

bool EmptyClipboard() {
  if (!State().open)
    return false;
  State().items.clear();
  return true;
}

bool CloseClipboard() {
  if (!State().open)
    return false;
  State().open = false;
  return true;
}

bool IsClipboardOpen() { return State().open; }

void ClipboardReplace(const std::string& format, std::shared_ptr<const void> item) {
  State().items.clear();
  if (item)
    State().items[format] = std::move(item);
}

std::shared_ptr<const void> ClipboardItem(const std::string& format) {
  const auto it = State().items.find(format);
  return it == State().items.end() ? nullptr : it->second;
}

int ClipboardItemCount() { return static_cast<int>(State().items.size()); }

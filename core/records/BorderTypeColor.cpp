// BorderTypeColor.cpp - wall colours by border kind from "vesk.ini".
#include "records/BorderTypeColor.h"

#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "draftkernel/XIniAccess.h"
#include "draftkernel/XIniDesc.h"

namespace {

constexpr const char* kSection = "颜色设置";
constexpr int kByLayer = 256;
constexpr int kUnknown = -1;

// Names in cache order.
const char* const kNames[] = {"变形缝", "地下墙", "不采暖阳台", "绝热", "山墙", "热桥柱", "半地下墙"};
int g_colors[7] = {kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown};

int SlotOf(int borderType) {
  switch (borderType) {
  case 1:
  case 2:
  case 3:
    return 0;
  case 4:
    return 1;
  case 5:
    return 2;
  case 6:
    return 3;
  case 7:
    return 4;
  case 8:
    return 5;
  case 104:
    return 6;
  default:
    return -1;
  }
}

} // namespace

bool GetBorderTypeColor(int borderType, int& color) {
  const int slot = SlotOf(borderType);
  if (slot < 0) {
    color = kByLayer;
    return true;
  }
  if (g_colors[slot] == kUnknown) {
    std::string path;
    if (!FindFile("vesk.ini", &path))
      return false;
    XIniAccess ini(path);
    if (!ini.IsFileValid() || ini.GetSection(kSection) != XIniAccess::kFound)
      return false;
    if (const XIniDesc* desc = ini.SetCurrent(kNames[slot])) {
      // Read whole: "3x" or "abc" is no colour (never colour 3 or 0).
      const std::optional<int> value = desc->ReadInt();
      if (!value || *value < 0 || *value > kByLayer)
        return false;
      g_colors[slot] = *value;
    }
  }
  if (g_colors[slot] >= 0)
    color = g_colors[slot];
  return true;
}

void ResetBorderTypeColors() {
  for (int& c : g_colors)
    c = kUnknown;
}

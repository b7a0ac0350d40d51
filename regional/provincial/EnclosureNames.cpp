// EnclosureNames.cpp - the names of enclosure types, orientations and item kinds.
#include "EnclosureNames.h"

// Turns the numeric codes of enclosures into display names. EnclosureLabel puts them together: the
// name of the item kind takes precedence over that of the type, and the orientation follows when
// asked for. Unknown types read "未知", while unknown kinds and orientations give an empty text.
std::string EnclosureTypeName(int type) {
  static const char* const kNames[] = {
      "外墙", "内墙", "外窗", "内窗", "外门", "内门", "屋顶", "非周边地面", "楼板", "户墙", "户门",
      "挑空楼板", "地下墙", "阳台外门", "不采暖封闭阳台门", "沉降缝、伸缩缝", "抗震缝",
      "与非采暖阳台相邻外墙", "不采暖封闭阳台窗", "周边地面", "山墙", "周边屋顶"};
  return type >= 1 && type <= 22 ? kNames[type - 1] : "未知";
}

std::string OrientName(int orient) {
  static const char* const kNames[] = {"东", "南", "西", "北", "上", "下", "其它"};
  if (orient == -1)
    return Province::kGuizhou ? "计算" : "";
  return orient >= 0 && orient <= 6 ? kNames[orient] : "";
}

std::string ItemKindName(int kind) {
  switch (kind) {
  case 1:
  case 2:
  case 8: return "柱子";
  case 3: return "梁";
  case 4: return "窗过梁";
  case 5: return "老虎窗屋顶";
  case 6: return "老虎窗墙";
  case 7: return "老虎窗窗";
  default: return "";
  }
}

std::string EnclosureLabel(int type, int kind, int orient, bool withOrient) {
  std::string label = ItemKindName(kind);
  if (label.empty())
    label = EnclosureTypeName(type);
  if (!withOrient)
    return label;
  const std::string orientName = OrientName(orient);
  // Guizhou keeps the dash even when the orientation has no name, so type 1 with orientation 9
  // gives "外墙－" there and plain "外墙" elsewhere.
  if (!Province::kGuizhou && orientName.empty())
    return label;
  return label + "－" + orientName;
}

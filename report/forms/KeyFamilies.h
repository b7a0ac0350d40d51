// KeyFamilies.h - the structured keyword families of the review forms: constructions ("构造_"),
// layer materials of walls, roofs and overhanging floors ("保温材料-", "承重材料-"), and the small
// functions they share with the envelope keywords.
//
// A structured keyword names a construction group, an optional orientation word, an optional rank
// (one digit and "_") and an attribute, the parts separated by "_". Every calculator answers true
// when the keyword is its own (the text may then be empty) and false when it is not or is
// malformed, so that the caller asks its other sources.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

class CLinTherItems;
class SCalItem;
class SCalMeanValue;
class SEBuilding;
class TMatStruct;

// ---- shared ----
// The text contains "砼" and neither "砖" nor "砌".
bool IsConcreteText(const std::string& text);
// The construction of that id in the current working set's library; null without a working set.
TMatStruct* GetCurStruct(int id);
// The item is a beam part (kinds 3 and 4).
bool IsItemKind3Or4(const SCalItem& item);
// An orientation word at the cursor ("东向" 0, "西向" 2, "南向" 1, "北向" 3, "平均" -1, tried in
// that order): the cursor moves past it and the character after it; -1 and the cursor unmoved
// without a word.
int ParseOrientWord(const char*& cursor);
// The tail of a list keyword ("多尺寸_", "多线性_"): sheet "_" row "_" column "_" count "_" attribute;
// false unless it has exactly those five parts, the first four whole numbers ("1a" is none).
bool ParseListKeyTail(const std::string& rest, int& sheet, int& row, int& column, int& count,
                      std::string& attribute);

// ---- families ----
// "构造_" group "_" [orientation "_"] [rank "_"] attribute.
bool GetStructKeyValue(SEBuilding* building, const std::string& keyword, std::string& text);
// "保温材料-" or "承重材料-", then "外墙-", "屋顶-" or "挑空楼板-" and an attribute.
bool GetLayerMatKeyValue(SEBuilding* building, const std::string& keyword, std::string& text);
// Walls and windows by orientation: the keyword is one of the names of the concrete, masonry and
// window tables ("砼墙面积", "砌墙面积", "外窗类型" ...) with an orientation word in front or none
// and, for masonry and windows, a rank suffix ("", "1", "2"). False for any other keyword.
bool GetWallWinKeyValue(SEBuilding* building, const std::string& keyword, std::string& text);
// The material composition: name "（" thickness "mm）" of every layer that has a material, joined by
// "＋" or, multi-line, by "\r\n". True when a layer had a material.
bool FormatLayerList(const TMatStruct& construction, std::string& text, bool multiLine);

// ---- opening sizes ("尺寸_", "多尺寸_") ----
// One size: walls by length and height, windows and doors by height and width (m).
struct CSizeGroup {
  double first = 0.0;
  double second = 0.0;
  double area = 0.0; // m²: a wall's windows, or the openings' own
  int count = 0;
  std::vector<int> storeys; // storey indexes; a wall's single 1
};
// The groups of one (group key, orientation) pair, made on first demand.
struct CSizeGroupCache {
  std::string key;
  int orient = -1;
  bool built = false;
  std::vector<CSizeGroup> groups;
};
// The module-wide caches of the size and bridge families; a review-form run empties them before
// it fills anything (ClearKeyFamilyCaches).
extern std::list<CSizeGroupCache> g_lstSizeGroups;
void ClearKeyFamilyCaches();

CSizeGroupCache* FindGroupCache(std::list<CSizeGroupCache>& list, const std::string& name, int index);
double SumGroupArea(const std::vector<CSizeGroup>& groups);
// Joins the first group whose two sizes agree at 2 decimals (count + 1, area added, storey noted
// once), else appends a new group of count 1.
void AddWindowGroup(std::vector<CSizeGroup>& groups, double first, double second, double area, int storey);
// Empties `groups`, then one group per wall item (length, height, its windows' area, storey 1) or
// per window item whose room counts for window ratios (height, width, area, storey index).
void AddWallWindowGroups(std::vector<CSizeGroup>& groups, const SCalMeanValue& items);
void AddWindowGroups(std::vector<CSizeGroup>& groups, const SCalMeanValue& items);

// "尺寸_" group "_" [orientation "_"] [row "_"] attribute.
bool GetSizeKeyValue(SEBuilding* building, const std::string& keyword, std::string& text);
// "多尺寸_" group "_" [orientation "_"] sheet "_" row "_" column "_" count "_" attribute.
bool GetSizeKeyList(SEBuilding* building, const std::string& keyword, std::vector<std::string>& values,
                    int& sheet, int& row, int& column);

// ---- linear thermal bridges ("线性热桥_", "多线性_") ----
// The bridge items of the external walls of one orientation, made on first demand.
struct CBridgeCache {
  int orient = -1;
  std::shared_ptr<CLinTherItems> items;
};
extern std::list<CBridgeCache> g_lstBridgeItems;

CBridgeCache* FindBridgeCache(std::list<CBridgeCache>& list, int key);
// The bridge type as the bridge items name it: "外墙－" put in front when missing, the window's left
// and right sides one type (whose lengths are then halved), and under the thermal method 5 the
// door-and-window types.
std::string NormaliseBridgeType(const std::string& type, int thermalMethod, bool& halve);

// "线性热桥_" type "_" [orientation "_"] [index "_"] attribute.
bool GetBridgeKeyValue(SEBuilding* building, const std::string& keyword, std::string& text);
// "多线性_" type "_" [orientation "_"] sheet "_" row "_" column "_" count "_" attribute.
bool GetBridgeKeyList(SEBuilding* building, const std::string& keyword, std::vector<std::string>& values,
                      int& sheet, int& row, int& column);

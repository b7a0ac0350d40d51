// CLinearThermalType.h - the kinds of linear thermal bridge and of wall insulation, with their names.
//
// A linear thermal bridge is a line where the envelope loses more heat than its constructions
// account for: where an outer wall meets the roof, a floor, another wall or an opening. The display
// names are those of JGJ 26-2010; the type names are the keys of the bridge library files, spelled
// as the files spell them ("WallConer90"). Groups of a correction-coefficient library are keyed by
// insulation type instead, as 200 + the insulation type.
#pragma once

#include <string>
#include <string_view>

class CLinearThermalType {
public:
  enum Type : int {
    Wall2Roof = 0,
    Wall2WindowSide = 1,
    Wall2WindowUp = 2,
    Wall2WindowBottom = 3,
    Wall2BayWindowUp = 4,
    Wall2BayWindowBottom = 5,
    Wall2BalconyUnenclosed = 6,
    Wall2BalconyClosed = 7,
    WallConer90 = 8,
    WallConer270 = 9,
    Wall2Floor = 10,
    Wall2OutFloor = 11,
    WallTee = 12,
    Wall2Cantilever = 13,
    TypeCount = 14,
  };
  // How the wall is insulated.
  enum HeatType { HeatOutside = 0, HeatInside = 1, HeatSandwich = 2, HeatTypeCount = 3 };
  // Groups keyed by insulation type have the type 200 + the insulation type.
  static constexpr int kHeatTypeBase = 200;

  CLinearThermalType() = default;
  explicit CLinearThermalType(int type) : m_type(type) {}

  int GetType() const { return m_type; }
  void SetType(int type) { m_type = type; }

  // The library key of the type; empty for any other value.
  std::string GetTypeStr() const;
  // Sets the type from a library key or from an insulation name (giving 200 + its insulation type),
  // ASCII case ignored; false, the type unchanged, for any other text.
  bool SetByTypeStr(std::string_view text);
  // The JGJ 26-2010 display name ("外墙－屋顶"); empty for any other value.
  std::string GetTypeChsStr_JGJ26_2010() const;
  // The display name for the current working set: under its thermal method 5 the name of the
  // drawing-table type of this bridge, otherwise the JGJ 26-2010 name.
  std::string GetTypeChsStr() const;

  // The insulation names "外保温", "内保温", "夹心保温"; empty for any other value.
  static std::string GetHeatTypeChsStr(int heatType);
  // 1 for "内保温", 2 for "夹心保温", 0 for any other text (exact comparison).
  static int GetHeatTypeFromChsStr(std::string_view text);

  // The two wall corners, wall-floor and wall-partition: bridges shared by two elements, whose ψ
  // is halved when the set is adjusted (CLinearThermalSet::AdjustDivideType).
  bool IsDivideType() const;
  bool IsWallCorner() const;
  // False for the roof and the overhanging floor, which a storey multiplier does not repeat.
  bool CanMultiply() const;

private:
  int m_type = 0;
};

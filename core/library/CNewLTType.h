// CNewLTType.h - the bridge types of the node table drawn in the drawing, and their conversion to
// and from the linear thermal bridge types of the libraries (CLinearThermalType).
//
// A node table names each column by a head such as "外墙－楼板(L)"; the name before the bracket is
// one of the eight column-head names below. The display names differ from the column-head names
// for the window sides and the window bottom.
#pragma once

#include <string>
#include <string_view>

class CNewLTType {
public:
  enum NLTType : int {
    // A column head that names none of the eight types: no look-up by a type matches it.
    Unknown = -1,
    Wall2Roof = 0,
    Wall2Floor = 1,
    Wall2OutFloor = 2,
    WallConer90 = 3,
    WallTee = 4,
    Wall2WindowSide = 5,
    Wall2WindowUp = 6,
    Wall2WindowBottom = 7,
    TypeCount = 8,
  };

  // The type's key ("Wall2Floor"); empty for other values.
  static std::string GetTypeStr(int type);
  // The display name ("门窗左右口"); empty for other values.
  static std::string GetTypeChsStr(int type);
  // The column-head name ("门窗左右"); empty for other values.
  static std::string GetHeadStr(int type);
  // The type of a key, or of a column-head name, ASCII case ignored; Unknown for other texts.
  static NLTType GetByTypeStr(std::string_view name);
  static NLTType GetByTypeChsStr(std::string_view headName);
};

// A library bridge type (CLinearThermalType) as a node-table type; types the node table does not
// know (4 to 7, 13 and beyond) are answered unchanged.
CNewLTType::NLTType TurnLTType(int libraryType);
// A node-table type as a library bridge type; other values are answered unchanged.
int TurnLTType(CNewLTType::NLTType nodeType);

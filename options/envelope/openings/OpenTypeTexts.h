// OpenTypeTexts.h - the texts of the opening-type table: glazing types with their display names,
// construction groups and defaults, air-tightness scales, frame effects, construction texts and
// the numbers of cells.
//
// A glazing type is the 8-bit code that, with its label, identifies an opening type:
//   0 普通外窗  1 阳台隔窗  2 幕墙  3 天窗  4 阳台外窗  5 外门  6 开敞阳台外门  7 封闭阳台门  8 户门
// Its display name is the applied standard's alias of that key (code 0 is shown as "普通外窗"
// as it stands); any code outside 0..6 and 8 is shown with the key "封闭阳台门". Each code has a
// construction group of the project's construction library: the key itself, "外窗" for code 0, and
// for code 7 the key whose alias is "封闭阳台隔门". The table of the window keeps one list of
// records per code, in this order ("slots" 0..8); codes outside 0..8 use slot 7.
#pragma once

#include <string>
#include <vector>

class TItemGroup;
class TStructLib;

// Number of glazing-type codes with a list of their own.
inline constexpr int kOpenTypeSlots = 9;

// The slot of a glazing-type code: the code for 0..8, 7 for any other.
int OpenTypeSlot(int glazType);
// The display name of a glazing-type code under the applied standard (see above).
std::string GlazTypeDisplayName(int glazType);
// The construction group key of a glazing-type code (see above).
std::string GlazTypeGroupKey(int glazType);
// The names the user may choose from, in this order: "普通外窗", "阳台隔窗", "幕墙", "天窗",
// "阳台外窗", "外门", "开敞阳台外门", "封闭阳台隔门" ("户门" is not among them).
const std::vector<std::string>& ChoosableGlazTypeNames();
// The glazing type of a type text for the construction lists: the text compared exactly with
// "普通外窗", "阳台隔窗", "幕墙", "天窗", "阳台外窗", "外门", "开敞阳台外门" and "户门" (codes 0 to 6
// and 8); any other text counts as 7.
int GlazTypeOfListText(const std::string& text);

// The default openable ratio of a code: 0 for curtain walls (2), 1 for doors (5 to 8), else the
// opening type's own default, 0.3.
double DefaultOpenRatio(int glazType);
// The default air-tightness grade: 3 for curtain walls, else 6 on the eight-grade window scale of
// the applied standard and 4 on the five-grade one.
int DefaultSealGrade(int glazType);
// The grades offered ("1" to n): curtain walls 4 on the four-grade scale of the applied standard,
// else 5; other types 8 on the eight-grade window scale, else 5.
int SealGradeCount(bool curtainWall);
std::vector<std::string> SealGradeTexts(bool curtainWall);
// The title of the scale in force (the standard that defines it).
std::string SealScaleTitle(bool curtainWall);

// Frame effects: 0 "实际开启100%" (scale 1.0), 1 "铝合金框80%" (0.8), 2 "塑钢框70%" (0.7).
// Text to code ignores ASCII case; any other text is code 0. Code to text gives "塑钢框70%" for
// every code other than 0 and 1.
const std::vector<std::string>& FrameEffectTexts();
std::string FrameEffectText(int code);
int FrameEffectCode(const std::string& text);
double FrameEffectScale(const std::string& text);

// The number of a cell text the table wrote or took (the grid refuses any other typed text): read
// whole, 0 for an empty cell or a text that is no finite number.
double CellNumber(const std::string& text);
// The whole number of a cell text; 0 when it is none.
int CellInteger(const std::string& text);
// A number as the table writes it: three decimals, trailing zeros and point removed.
std::string CellText(double value);

// The construction texts of one glazing type, over the project's construction library:
//   default text  "[默认]" + the name of the library's applied construction of the group (its
//                 first), or "[默认]" alone without one;
//   id -> text    the default text for id 0, a missing group or an id the group does not hold;
//                 else the construction's name;
//   text -> id    0 for the default text (ASCII case ignored), else the id of the group's item of
//                 that name, 0 when there is none.
std::string DefaultStructText(TStructLib* lib, int glazType);
std::string StructIdToText(TStructLib* lib, int glazType, int id, const std::string& defaultText);
int StructTextToId(TStructLib* lib, int glazType, const std::string& text, const std::string& defaultText);
// The names of the constructions of the type's group, in group order; empty without the group.
std::vector<std::string> StructNamesOfType(TStructLib* lib, int glazType);

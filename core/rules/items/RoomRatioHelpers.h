// RoomRatioHelpers.h - small rules the room-based check items share: which room name their filters
// look at, whether a room of the same code was already judged, and the facade name of an
// orientation.
#pragma once

#include "VeskOrient.h"

#include <string>
#include <vector>

class CReportItem;
class SESpace;

// The room filter mode of the settings file: non-zero when room filters look at a room's usage name,
// 0 (also without the file) when they look at its room-type name.
int IfChkUseSpcUsage();

// Whether a room coded `code` was already handled: each code is compared up to its first "@" that
// is not its first character (a room repeated on storeys is coded "A101@3"), without regard to ASCII
// case. The list is not changed.
bool IfSpcCodeInWinGrdRatioCodeArr(const std::vector<std::string>& codes, const char* code);
// Whether a room code names the room: not empty and more than the storey suffix ("@3") that the
// rooms of a repeated storey carry whether or not they have a code.
bool IsOwnRoomCode(const std::string& code);
// The room items' test: true when a room of `code` was already taken (as above); otherwise the
// code is taken now. A room without a code (IsOwnRoomCode false) is a room of its own, never a
// repetition of another.
bool IsRepeatedRoomCode(std::vector<std::string>& taken, const std::string& code);
// How the per-bay rows name a room: its code, or, for a room without one, where it is on its storey
// ("第1层 第3个房间", the storey's number and the room's place in the storey's list).
std::string RoomLabel(const SESpace& space);
// How the room rows name a room: its code, or, for a room without one, its name and where it is
// ("客厅(第1层 第3个房间)"; RoomLabel alone for a room without a name either).
std::string RoomTitle(const SESpace& space);

// The kind of room of a dwelling that a room's name or type names, as the room filters of the
// window-to-floor check name it ("卧室" for "主卧", "起居室" for "客厅", "卫生间" for "主卫"); empty
// when the name names no kind the table knows ("房间1", "房间A1", "餐厅"). A compound name is the
// kind of its last word ("主卧卫生间" is a bathroom).
std::string DwellingRoomKind(const std::string& name);

// "东向", "南向", "西向", "北向" for the four main orientations; empty for any other.
const char* MainOrientName(Vesk::OrientType o);

// "立面1" for "东向", "立面2" for "西向", "立面3" for "南向", "立面4" for "北向"; empty for any other text.
std::string GetOrientFacadeName(const char* orient);

// For east, west, south, north and the mean: a given "限值-<ratioKey><o>" attribute of the item
// (state 4, a value the rule file assigned) becomes the "≤" limit of its "<ratioKey><o>" attribute;
// a limit declared without a value leaves the ratio attribute as it is.
void CopyGivenRatioLimits(CReportItem& item, const std::string& ratioKey);

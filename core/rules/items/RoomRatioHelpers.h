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
// The per-bay items' test: true when a room of `code` was already taken (as above); otherwise the
// code is taken now. A room without a code is a room of its own, never a repetition of another.
bool IsRepeatedRoomCode(std::vector<std::string>& taken, const std::string& code);
// How the per-bay rows name a room: its code, or, for a room without one, where it is on its storey
// ("第1层 第3个房间", the storey's number and the room's place in the storey's list).
std::string RoomLabel(const SESpace& space);

// "东向", "南向", "西向", "北向" for the four main orientations; empty for any other.
const char* MainOrientName(Vesk::OrientType o);

// "立面1" for "东向", "立面2" for "西向", "立面3" for "南向", "立面4" for "北向"; empty for any other text.
std::string GetOrientFacadeName(const char* orient);

// For east, west, south, north and the mean: a given "限值-<ratioKey><o>" attribute of the item
// (state 4, a value the rule file assigned) becomes the "≤" limit of its "<ratioKey><o>" attribute;
// a limit declared without a value leaves the ratio attribute as it is.
void CopyGivenRatioLimits(CReportItem& item, const std::string& ratioKey);

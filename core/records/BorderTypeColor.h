// BorderTypeColor.h - the colour index of a wall by its border kind, configured in section
// "颜色设置" of "vesk.ini".
//
// Kinds and their configured names: 1-3 "变形缝", 4 "地下墙", 5 "不采暖阳台", 6 "绝热", 7 "山墙",
// 8 "热桥柱", 104 "半地下墙" (kind -1 with an underground share). A colour is read on first use and
// kept until the module unloads (or ResetBorderTypeColors); a missing key is asked again next time.
#pragma once

// Any other kind: colour 256 (by layer) and true. Otherwise true with the configured colour (0 to
// 256); false, the colour unchanged, when "vesk.ini", its section or the key is missing or the
// value lies outside 0 to 256.
bool GetBorderTypeColor(int borderType, int& color);
// Forgets the colours read (tests, and a module reload).
void ResetBorderTypeColors();

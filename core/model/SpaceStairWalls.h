// SpaceStairWalls.h - the drawing-level functions of spaces that keep the walls of a space in step
// with its usage: a wall bounding a staircase is an apartment wall (use code 3) rather than an
// interior wall (use code 1), and may carry the apartment-wall colour of "vesk.ini".
#pragma once

#include <string>

class AcDbEntity;

// Walls following a usage change of a space entity (open for read or write): when the usage becomes
// a staircase type, every boundary wall of use code 1 becomes 3; when it stops being one, every
// boundary wall of use code 3 becomes 1; the colour rule runs with each change. Walls that do not
// open for write are skipped; nothing happens for another entity.
void SetSpaceWallsByStairUsage(AcDbEntity* space, const std::string& newUsage, const std::string& oldUsage);

// The colour rule of a wall whose use code changes from `oldCode` to `newCode`. Only while the
// architecture library runs as product kind 4 or 5 and the codes differ: leaving code 3 with the
// apartment-wall colour gives 256 (by layer); going to code 3 gives the apartment-wall colour.
// Non-zero, with `color` replaced, when the colour is to change. The apartment-wall colour is the
// integer of key "户墙" of section "颜色设置" of "vesk.ini", read once; without it no colour changes.
int GetStairWallColorChange(int oldCode, int newCode, int& color);
// Forgets the apartment-wall colour read (tests, and a module reload).
void ResetStairWallColor();

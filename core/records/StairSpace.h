// StairSpace.h - staircase spaces: by usage name and, for a drawing space, with the apartment rule.
//
// The building model's spaces (SESpace) answer the same questions with the same rules; these are
// the drawing-level forms that the records and group keys use.
#pragma once

#include <string>

class TDbSpace;

// The usage names a staircase or corridor: it contains "楼梯间" or "走廊".
bool IsStairSpaceType(const std::string& usage);
// A staircase type by its usage (CPrRoom::GetUsing), or an "空房间" of a residential project that
// lies in no apartment (no space of kind 2 of the drawing holds its label point).
bool IsStairSpace(const TDbSpace* space);
class Entity;
// The same for the entity opened for reading when it is a space; false otherwise.
bool IsStairSpace(const Entity& entity);

// TextXrecord.h - xrecords of several texts (group 301 items) in an entity's extension dictionary:
// the common reading and writing of the opening, room and wall xrecords.
#pragma once

#include <string>
#include <vector>

class AcDbEntity;

struct STextXrecord {
  bool found = false;             // the xrecord exists
  bool malformed = false;         // an item other than 301 was met (texts holds those before it)
  std::vector<std::string> texts; // the texts, in chain order
};

STextXrecord ReadTextXrecord(const AcDbEntity* entity, const char* key);
// Replaces the key's xrecord by one of the texts; false (nothing written) when the extension
// dictionary cannot be made or opened for write.
bool WriteTextXrecord(AcDbEntity* entity, const char* key, const std::vector<std::string>& texts);

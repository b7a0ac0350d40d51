// SOpenTypeRecord.h - one opening type found in the drawing: the objects of one label and glazing
// type, their areas, constructions and orientations, and the values edited for them.
#pragma once

#include "settings/COpeningType.h"

#include <string>
#include <vector>

struct SOpenTypeRecord {
  // Areas within this of each other count as one (m²).
  static constexpr double kSameArea = 0.00001;

  struct AreaCount {
    double area; // m²
    int count;
  };
  struct StructCount {
    long id; // -1: the object has no construction of its own
    int count;
  };

  int collectedType = 0;         // glazing type under which the objects were found
  std::string label;             // may be empty
  double area = 0.0;             // m², the representative area of one object
  std::vector<AreaCount> areas;  // one entry per distinct area, first seen first
  std::vector<StructCount> structs; // one entry per distinct construction id, first seen first
  std::vector<int> orients;      // orientation classes >= 0, first seen first
  COpeningType values;           // what the table edits
  int switchable = 0;            // 1: the row may switch between window and curtain wall
  // The construction cell was given a text by the user (an edit, a type change, the multi-row
  // dialog): only then does an empty cell mean anything at the commit.
  bool structChosen = false;

  // Counts one more object.
  void AddObject(double objectArea, long structId, const std::vector<int>& objectOrients);
  // The area of the entry with the highest count; on equal counts the earliest. 0 without one.
  double RepresentativeArea() const;
  bool HasOrient(int orient) const;
};

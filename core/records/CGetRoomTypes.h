// CGetRoomTypes.h - the room type names offered for a project, and editable copies of fixed types
// made for them in the current working set's room type list.
//
// An editable copy of a fixed type is named after the use name it was made for, followed by
// CPrRoomType::kCopyMarker; its display name is that use name again.
#pragma once

#include <string>

class CPrRoomType;
class XStringList;

class CGetRoomTypes {
public:
  CGetRoomTypes() = default;
  virtual ~CGetRoomTypes() = default;

  // Appends the names offered for the current project to `names`; the number of room types in the
  // working set's list, 0 (nothing appended) without a working set or room type list.
  //   kind not 0: every room type of the working set's list that is not a residential one, copies
  //               of fixed types by their display name (the marker removed once, exactly);
  //   kind 0:     "[默认]" + the working set's default space type for the palette, then the usage
  //               map's residential room types.
  int GetRoomTypes(XStringList& names, int kind) const;
  // The fixed type of the working set's list for a use name ("[默认]" ignored), found through the
  // working set's space type of that name; null for a null name, without a working set or when
  // the list holds no such fixed type.
  CPrRoomType* GetFixedRoomTypeByUseName(const char* name) const;
  // For every offered name (kind 1 for a public project, else 0) without a copy in the working
  // set's list, appends a copy of its fixed type named after the name ("[默认]" removed). Nothing
  // happens without a working set.
  void AutoCopyFixedRoomType() const;
};

extern CGetRoomTypes g_GetRoomTypes;

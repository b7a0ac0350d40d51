// CCopiedGroupIdScanner.h - rewrites the construction ids stored on the drawing objects of the
// model so that they name the copies that a working-set update made of their construction groups.
#pragma once

#include "model/CBldgScanner.h"

#include <map>
#include <string>

class AcDbDatabase;

// The id map of copied construction groups: key = target group name followed by the old id ("%d"),
// value = the new id in decimal; a key without entry reads as empty (no new id).
using CopiedGroupIdMap = std::map<std::string, std::string>;

// For elements of the groups "外墙", "阳台隔墙", "开敞阳台外门", "阳台隔窗", "天窗" and "幕墙": the
// object's own construction id (not for "外墙") and, for "外墙" and "阳台隔墙", its first and second
// girder ids (groups "热桥梁", "热桥板") are replaced by their copies' ids. Objects that do not open,
// ids of 0 or less and ids without entry are passed over. Lookups add empty entries for missing keys.
class CCopiedGroupIdScanner : public CBldgScanner {
public:
  // `db`: the drawing of the objects (the working one for null).
  explicit CCopiedGroupIdScanner(CopiedGroupIdMap& idMap, AcDbDatabase* db = nullptr) : m_map(idMap), m_db(db) {}
  R OnEnclosureBegin(SEEnclosure& e) override;

private:
  // The new id of `group` + `id`; 0 when the map has none.
  long NewId(const std::string& group, long id);

  CopiedGroupIdMap& m_map;
  AcDbDatabase* m_db;
};

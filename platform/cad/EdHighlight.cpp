// EdHighlight.cpp - the record of highlighted entities and transient outlines.
#include "cad/EdHighlight.h"

#include <algorithm>
#include <map>

namespace {

std::vector<AcDbObjectId>& Highlighted() {
  static std::vector<AcDbObjectId> ids;
  return ids;
}

struct STransients {
  int next = 1;
  std::map<int, std::vector<AcGePoint3d>> outlines;
};

STransients& Transients() {
  static STransients t;
  return t;
}

} // namespace

bool EdHighlight(AcDbObjectId id, bool on) {
  if (id.isNull())
    return false;
  std::vector<AcDbObjectId>& ids = Highlighted();
  const auto it = std::find(ids.begin(), ids.end(), id);
  if (on && it == ids.end())
    ids.push_back(id);
  else if (!on && it != ids.end())
    ids.erase(it);
  return true;
}

bool EdIsHighlighted(AcDbObjectId id) {
  const std::vector<AcDbObjectId>& ids = Highlighted();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::vector<AcDbObjectId> EdHighlighted() { return Highlighted(); }

void EdForgetHighlights(const AcDbDatabase* db) {
  std::vector<AcDbObjectId>& ids = Highlighted();
  ids.erase(std::remove_if(ids.begin(), ids.end(),
                           [db](const AcDbObjectId& id) {
                             const AcDbDatabase* owner = id.database();
                             return owner == nullptr || owner == db;
                           }),
            ids.end());
}

int EdAddTransientOutline(const std::vector<AcGePoint3d>& points) {
  if (points.size() < 2)
    return 0;
  STransients& t = Transients();
  const int marker = t.next++;
  t.outlines[marker] = points;
  return marker;
}

bool EdEraseTransient(int marker) { return Transients().outlines.erase(marker) > 0; }

int EdTransientCount() { return static_cast<int>(Transients().outlines.size()); }

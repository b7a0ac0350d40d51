// GetDTCompassAngle.cpp - the north arrow inside the building's floor frames.
//
// Arrows are found through the drawing's model space, not through a selection of the view, so
// neither the view nor the user coordinate system is touched.
#include "model/GetDTCompassAngle.h"

#include "draftkernel/DrawingSpace.h"
#include "draftkernel/FloorTable.h"
#include "draftkernel/TDbSymbNorthThumb.h"

#include "cad/AcDbDatabase.h"

#include <algorithm>
#include <vector>

namespace {

struct SArrow {
  double angle;
  XPoint at;
};

// A storey's frame in plan: its extents (mm).
struct SFrameBox {
  XPoint lo, hi;
  bool HoldsStrictly(const XPoint& p) const { return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y; }
};

} // namespace

bool GetDTCompassAngle(double& angle, AcDbDatabase* db) {
  std::vector<AcDbObjectId> ids;
  GetEntByDxf("QEL_NORTHTHUMB", ids, 0, db);
  std::vector<SArrow> arrows;
  for (const AcDbObjectId& id : ids) {
    TDbSymbNorthThumb* arrow = nullptr;
    if (acdbOpenObject(arrow, id, AcDb::kForRead) != Acad::eOk)
      continue;
    arrows.push_back({arrow->GetDirection(), arrow->GetInsertPoint()});
    arrow->close();
  }
  if (arrows.empty())
    return false;

  std::vector<SFloorData1> lines;
  std::vector<SFloorData3> storeys;
  if (!GetFloorData(lines, db) || !ExpandFloorData(lines, storeys))
    return false;
  std::vector<SFrameBox> frames;
  int first = -1; // the frame of storey 1
  for (const SFloorData3& row : storeys) {
    if (row.m_sFloors == "0")
      continue; // the site
    std::vector<int> numbers;
    if (!StrToIntList(row.m_sFloors, numbers))
      return false;
    SFrameBox box;
    row.m_frame.GetExtend(box.lo, box.hi);
    if (first < 0 && std::find(numbers.begin(), numbers.end(), 1) != numbers.end())
      first = static_cast<int>(frames.size());
    frames.push_back(box);
  }

  if (first >= 0)
    for (const SArrow& a : arrows)
      if (frames[static_cast<size_t>(first)].HoldsStrictly(a.at)) {
        angle = a.angle;
        return true;
      }
  for (const SFrameBox& frame : frames)
    for (const SArrow& a : arrows)
      if (frame.HoldsStrictly(a.at)) {
        angle = a.angle;
        return true;
      }
  return false;
}

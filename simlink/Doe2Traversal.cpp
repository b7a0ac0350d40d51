// Doe2Traversal.cpp - the walk over the building for the LOADS body: storey by storey and room by
// room, which surface goes to which block writer, and a surface shared by two rooms written once.
#include "simlink/CDoe2File.h"

#include "simlink/CDoe2.h"
#include "simlink/Doe2Geometry.h"

#include "app/EnclosureRectangle.h"
#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SEMainEnclosure.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "settings/CVesStdSetting.h"


#include "base/AdsOut.h"


namespace {

constexpr double kMinSurfaceArea = 0.01; // m²: smaller surfaces are passed over
constexpr int kNoEnvShadingFlag = 16;    // the standard's second extension flag: no environment shading

bool HasOpenings(SEEnclosure& e) {
  auto* main = dynamic_cast<SEMainEnclosure*>(&e);
  return main && main->GetOpenings().Length() > 0;
}

bool WritesEnvShading() { return !CVesStdSetting::g_stdSet.HasOtherExtFlag2(kNoEnvShadingFlag); }

// The kind the writers take: an insulating surface, when insulating surfaces are calculated,
// becomes `asKind`; 0 when the surface is not written at all.
int WrittenKind(SEEnclosure& e, int asKind) {
  if (e.IsVirtual() && e.IsExterior())
    return 0;
  if (e.IsInsulate())
    return CVesStdSetting::g_stdSet.CalcInsulationEnc() ? asKind : 0;
  return e.GetEnclosureType();
}

} // namespace

void CDoe2File::WriteStoreys(SEBuilding& building) {
  m_setWritten.clear();
  if (WritesEnvShading()) {
    WriteOtherBuildings();
    WriteBuildingShadingBodies();
  }
  int rooms = 0;
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int s = 0; s < storeys.Length(); ++s) {
    SEStorey& storey = storeys[s];
    WriteLine(StrFormat("$ ********** 第  %d 层 **********", storey.GetStoreyIndex()));
    if (WritesEnvShading())
      WriteStoreyShadingBodies(storey);
    XList<SESpace>& spaces = storey.GetSpaces();
    for (int i = 0; i < spaces.Length(); ++i) {
      if (rooms >= kMaxRooms) {
        adsout << "\n房间数不能超过1024个";
        break;
      }
      SESpace& space = spaces[i];
      if (space.HasFeature(SESpace::kExcluded))
        continue;
      WriteRoom(space);
      ++rooms;
      WriteBlankLine();
    }
  }
  WriteBlankLine();
}

void CDoe2File::WriteRoom(SESpace& space) {
  m_pCurSpace = &space;
  // A space too small for a SPACE block keeps its surfaces out too: DOE-2 would take them as
  // surfaces of the block before it. Its shared surfaces stay unoffered, so the neighbour writes
  // them.
  // Its report block too: it would name a space the file does not define.
  if (!(space.GetBaseArea() >= 0.005)) {
    WriteSpace(space);
    return;
  }
  WriteSpace(space);
  auto offer = [this](SEEnclosure* e, bool wall) {
    if (!e || !(e->GetBaseArea() >= kMinSurfaceArea) || m_setWritten.count(e))
      return;
    if (wall)
      WriteWall(*e);
    else
      WriteRoofOrFloor(*e);
    m_setWritten.insert(e);
  };
  DStack<SEWall>& walls = space.GetWalls();
  for (int i = 0; i < walls.Length(); ++i)
    offer(walls[i], true);
  DStack<SEFloor>& floors = space.GetFloors();
  for (int i = 0; i < floors.Length(); ++i)
    offer(floors[i], false);
  DStack<SEFloor>& ceilings = space.GetCeilings();
  for (int i = 0; i < ceilings.Length(); ++i)
    offer(ceilings[i], false);
  WriteRoomReportBlock(space);
}

void CDoe2File::WriteWall(SEEnclosure& wall) {
  switch (WrittenKind(wall, SEEnclosure::kInnerWall)) {
  case 1:
  case 16:
  case 17:
  case 18:
  case 21:
    WriteExtWall(wall);
    WriteOpenings(wall);
    break;
  case 2:
  case 10:
    WriteIntWall(wall);
    break;
  case 13:
    WriteUndergroundWall(wall);
    break;
  default:
    break;
  }
}

void CDoe2File::WriteRoofOrFloor(SEEnclosure& e) {
  switch (WrittenKind(e, SEEnclosure::kFloorSlab)) {
  case 7:
    if (WriteRoofByMode(e))
      WriteOpenings(e);
    m_bRectRoof = false;
    break;
  case 8:
  case 20:
    WriteGroundFloor(e);
    break;
  case 9:
    WriteFloorByMode(e);
    break;
  case 12:
    WriteExtFloorByMode(e);
    WriteOpenings(e);
    break;
  default:
    break;
  }
}

namespace {

int PolygonMode() { return CVesStdSetting::g_stdSet.GetPolygonMode(); }

// Modes 3 and 4 write a rectangular outline as a rectangle.
bool RectangleFirst(SEEnclosure& e) {
  const int m = PolygonMode();
  return (m == 3 || m == 4) && IsRectangleEncls(e, 1e-5);
}

} // namespace

void CDoe2File::WriteFloorByMode(SEEnclosure& floor) {
  const int m = PolygonMode();
  if (RectangleFirst(floor))
    WriteIntWall(floor);
  else if (m == 1 || m == 3)
    WriteFloorTriangles(floor);
  else if (m == 2 || m == 4)
    WriteIntPolygon(floor);
  else
    WriteIntWall(floor);
}

void CDoe2File::WriteExtFloorByMode(SEEnclosure& floor) {
  const int m = PolygonMode();
  if (RectangleFirst(floor))
    WriteRectSurface(floor, 0);
  else if (m == 1 || m == 3) {
    if (HasOpenings(floor))
      WriteRectSurface(floor, 0);
    else
      WriteRoofPieces(floor);
  } else if (m == 2 || m == 4)
    WriteRoofPolygon(floor);
  else
    WriteRectSurface(floor, 0);
}

bool CDoe2File::WriteRoofByMode(SEEnclosure& roof) {
  const int m = PolygonMode();
  auto rectangular = [&] {
    m_bRectRoof = true;
    return WriteRectSurface(roof, 1);
  };
  if (RectangleFirst(roof))
    return rectangular();
  if (m == 1 || m == 3) {
    if (HasOpenings(roof))
      return rectangular();
    WriteRoofPieces(roof);
    return true;
  }
  if (m == 2 || m == 4) {
    WriteRoofPolygon(roof);
    return true;
  }
  return rectangular();
}

void CDoe2File::WriteFloorTriangles(SEEnclosure& floor) {
  int index = 0;
  for (const XTriangle& t : TriangulateOutline(floor))
    WriteIntTriangle(floor, t, ++index);
}

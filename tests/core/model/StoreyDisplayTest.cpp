// StoreyDisplayTest.cpp - the plain entities of storey frames for the 3D view: the storey's own
// entities moved into place, internal walls left out on request, and the exposed ground and roof
// regions between a storey and the one below, against Clipper's polygon differences.
#include "model/SEBuilding.h"

#include "buildings/BuildingBuilder.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbRegion.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XEntityDevice.h"
#include "draftkernel/XExplodeDevice.h"

#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <string>
#include <vector>

namespace {

// Frames side by side: storey 1 drawn at the origin, storey 2 at x = 50 m.
constexpr double kFrame2 = 50000.0;
// Storey height in mm. Storey 2 is lifted by the same amount, so its base lies at z = 3000.
constexpr double kHeight = 3000.0;

// The corners run counter-clockwise from the lower left, which Clipper counts as positive area.
// The casts cut off fractions, so pass whole millimetres.
ClipperLib::Path RectPath(double x, double y, double w, double h) {
  using ClipperLib::cInt;
  return {{cInt(x), cInt(y)}, {cInt(x + w), cInt(y)}, {cInt(x + w), cInt(y + h)}, {cInt(x), cInt(y + h)}};
}

// Clipper's areas are signed, outer contours positive and holes negative, so the plain sum is the
// net area of a minus b. Swapping the arguments gives the other difference: ground is upper minus
// lower, roof is lower minus upper.
double ClipperDifferenceArea(const ClipperLib::Path& a, const ClipperLib::Path& b) {
  ClipperLib::Clipper c;
  c.AddPath(a, ClipperLib::ptSubject, true);
  c.AddPath(b, ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  c.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  double area = 0.0;
  for (const ClipperLib::Path& p : out)
    area += ClipperLib::Area(p);
  return area;
}

// A two-storey drawing: storey 1 is 12 x 9 m of 2 x 2 rooms at the origin; storey 2 is 6 x 9 m of
// one room, drawn `shift` east of its frame's origin (it overhangs storey 1 for a shift above 6 m).
struct TwoStoreys {
  AcDbDatabase db;
  // Read before the constructor body makes db the working database, so it holds the one that was
  // current earlier. The destructor body puts it back before db itself is destroyed.
  AcDbDatabase* previous = acdbWorkingDatabase();
  PickSet storey1, storey2;
  double shift;

  explicit TwoStoreys(double upperShift, bool roofOnUpper = false) : shift(upperShift) {
    RegisterArchEntities();
    acdbSetWorkingDatabase(&db);
    BuildingBuilder b(db);
    b.AddGridStorey(XPoint(0, 0), 2, 2, 6000.0, 4500.0, kHeight);
    std::vector<AcDbObjectId> ids;
    GetEntityFromDatabase(ids, &db);
    // Storey 1 is recorded before storey 2 is drawn. The second listing covers the whole database,
    // and whatever is not in storey1 by then belongs to storey2, roof included. Drawing both
    // storeys first would leave no way to tell them apart.
    for (const AcDbObjectId& id : ids)
      storey1.Add(id);
    b.AddGridStorey(XPoint(kFrame2 + shift, 0), 1, 1, 6000.0, 9000.0, kHeight);
    if (roofOnUpper)
      b.AddFlatRoof(MakeRectPoly(kFrame2 + shift, 0, 6000.0, 9000.0), kHeight);
    ids.clear();
    GetEntityFromDatabase(ids, &db);
    for (const AcDbObjectId& id : ids)
      if (!storey1.Has(id))
        storey2.Add(id);
  }
  ~TwoStoreys() { acdbSetWorkingDatabase(previous); }
};

// Holds the entities AddAStorey puts out and releases them at the end of the scope. The region
// pointers returned by Regions point into this set and must not outlive it.
struct Out {
  AcDbVoidPtrArray ents;
  ~Out() { ReleaseEntSet(ents); }

  std::vector<const AcDbRegion*> Regions(const char* layerKey) const {
    std::vector<const AcDbRegion*> found;
    for (int i = 0; i < ents.length(); ++i)
      if (const AcDbRegion* r = AcDbRegion::cast(static_cast<const AcDbEntity*>(ents[i])))
        if (r->layer() == LayerKey2Name(layerKey, 1))
          found.push_back(r);
    return found;
  }
  // isKindOf also accepts derived classes, so entities of a subclass of cls are counted too.
  int Count(AcRxClass* cls) const {
    int n = 0;
    for (int i = 0; i < ents.length(); ++i)
      n += static_cast<const AcDbEntity*>(ents[i])->isKindOf(cls) ? 1 : 0;
    return n;
  }
};

double AreaOf(const std::vector<const AcDbRegion*>& regions) {
  double total = 0.0;
  for (const AcDbRegion* r : regions) {
    double a = 0.0;
    // EXPECT_ rather than ASSERT_, since the ASSERT_ macros return without a value and do not
    // compile in a function that returns one.
    EXPECT_EQ(r->getArea(a), Acad::eOk);
    total += a;
  }
  return total;
}

// Counts in a pick set: walls (all, external) and openings (all, in external walls).
struct Counts {
  int walls = 0, externalWalls = 0, openings = 0, externalOpenings = 0;
};

// Each entity opened here is closed again before the next one, the host wall included. Ids that
// cannot be opened are skipped. An opening counts as external only if its host opens, is a wall
// and is of the exterior kind.
Counts CountOf(const PickSet& set) {
  Counts c;
  for (const AcDbObjectId& id : set.GetIds()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (const TDbWall* w = TDbWall::cast(ent)) {
      ++c.walls;
      c.externalWalls += w->GetKind() == TDbWall::kExterior ? 1 : 0;
    } else if (const TDbOpening* o = TDbOpening::cast(ent)) {
      ++c.openings;
      AcDbEntity* host = nullptr;
      if (acdbOpenObject(host, o->GetWallId(), AcDb::kForRead) == Acad::eOk) {
        const TDbWall* hw = TDbWall::cast(host);
        c.externalOpenings += hw != nullptr && hw->GetKind() == TDbWall::kExterior ? 1 : 0;
        host->close();
      }
    }
    ent->close();
  }
  return c;
}

TEST(StoreyDisplay, ground_and_roof_regions_are_the_outline_differences_between_storeys) {
  const struct {
    const char* what;
    double shift;
    bool roof; // a roof entity in the upper storey: the lower storey's exposed part is not a roof
  } cases[] = {
      {"upper storey over the west half", 0.0, false},
      {"upper storey overhanging the east side by 3 m", 9000.0, false},
      {"upper storey with a roof of its own", 9000.0, true},
  };
  for (const auto& c : cases) {
    TwoStoreys d(c.shift, c.roof);
    SEBuilding building;
    // The list carries the outline from one storey to the next: empty for the lowest, then read
    // and replaced by each call. The storeys must therefore be added from the bottom up with the
    // same list.
    XList<XPoly2D> outlines(1);
    Out first, second;
    building.AddAStorey(d.storey1, AcGeMatrix3d::kIdentity, false, first.ents, outlines);
    ASSERT_EQ(outlines.Length(), 1) << c.what << ": the storey's outline handed on";
    EXPECT_TRUE(first.Regions("建筑-屋顶").empty()) << c.what;
    const std::vector<const AcDbRegion*> ground1 = first.Regions("建筑-地面");
    ASSERT_EQ(ground1.size(), 1u) << c.what << ": the lowest storey's whole outline is ground";
    EXPECT_NEAR(AreaOf(ground1), 12000.0 * 9000.0, 1.0) << c.what;

    // Brings storey 2 from its frame at x = 50000 back over storey 1 and up to its base height. A
    // shift of 9000 puts its outline at x = 9000 to 15000 in the model.
    const AcGeMatrix3d m2 = AcGeMatrix3d::translation(AcGeVector3d(-kFrame2, 0.0, kHeight));
    building.AddAStorey(d.storey2, m2, false, second.ents, outlines);
    const ClipperLib::Path lower = RectPath(0, 0, 12000, 9000), upper = RectPath(c.shift, 0, 6000, 9000);
    const std::vector<const AcDbRegion*> ground = second.Regions("建筑-地面"), roof = second.Regions("建筑-屋顶");
    // With shift 0 the upper storey lies within the lower one: no ground, and 6000 x 9000 = 54e6
    // mm² of roof. With shift 9000 the overhang gives 3000 x 9000 = 27e6 of ground, and the
    // uncovered part 9000 x 9000 = 81e6 of roof, or none if the upper storey has a roof entity.
    EXPECT_NEAR(AreaOf(ground), ClipperDifferenceArea(upper, lower), 1.0) << c.what;
    EXPECT_NEAR(AreaOf(roof), c.roof ? 0.0 : ClipperDifferenceArea(lower, upper), 1.0) << c.what;
    for (const AcDbRegion* r : roof)
      for (int i = 0; i < r->numLoops(); ++i)
        for (const AcGePoint3d& p : r->loopAt(i))
          EXPECT_DOUBLE_EQ(p.z, kHeight) << c.what << ": at the upper storey's base";
    ASSERT_EQ(outlines.Length(), 1);
    // The area is the upper storey's alone, so its outline has replaced the lower one instead of
    // being joined to it.
    EXPECT_NEAR(outlines[0].Area(), 6000.0 * 9000.0, 1e-6) << c.what << ": the upper storey's outline, in the model";
  }
}

TEST(StoreyDisplay, the_storey_entities_are_moved_into_place_and_external_only_leaves_internal_walls_out) {
  TwoStoreys d(0.0);
  const Counts counts = CountOf(d.storey1);
  // The drawing must contain internal walls and openings in them. Otherwise both rows below would
  // expect the same counts and the switch would go unchecked.
  ASSERT_GT(counts.walls, counts.externalWalls);
  ASSERT_GT(counts.openings, counts.externalOpenings);
  ASSERT_GT(counts.externalOpenings, 0);
  const struct {
    bool externalOnly;
    int walls, openings;
  } cases[] = {{false, counts.walls, counts.openings}, {true, counts.externalWalls, counts.externalOpenings}};
  for (const auto& c : cases) {
    SEBuilding building;
    XList<XPoly2D> outlines(1);
    Out out;
    // Storey 1 drawn 100 m west of where the model puts it (walls reach 120 mm outside the grid).
    const AcGeMatrix3d lift = AcGeMatrix3d::translation(AcGeVector3d(100000.0, 0.0, 6000.0));
    building.AddAStorey(d.storey1, lift, c.externalOnly, out.ents, outlines);
    EXPECT_EQ(out.Count(TDbWall::desc()), c.walls) << c.externalOnly;
    EXPECT_EQ(out.Count(TDbOpening::desc()), c.openings) << c.externalOnly;
    for (int i = 0; i < out.ents.length(); ++i) {
      AcDbExtents box;
      // Walls reach 120 mm outside the grid, so moved pieces start at about x = 99880, above the
      // limit of 99500. A piece left unmoved would start at most near 12000. Entities that report
      // no extents are passed over.
      if (static_cast<const AcDbEntity*>(out.ents[i])->getGeomExtents(box) == Acad::eOk) {
        EXPECT_GE(box.minPoint().x, 100000.0 - 500.0) << "every piece carried by the storey transform";
      }
    }
  }
  // The flag is static, so a value left behind would reach every later explode in the process.
  EXPECT_EQ(XExplodeDevice::m_bFullExplode, 0) << "the full explode is switched off again";
}

TEST(StoreyDisplay, a_storey_without_outline_spaces_adds_no_region_and_hands_on_no_outline) {
  TwoStoreys d(0.0);
  PickSet wallsOnly;
  for (const AcDbObjectId& id : d.storey2.GetIds()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
      continue;
    // Only the walls of storey 2 are kept, so the set has nothing from which an outline could be
    // taken.
    if (TDbWall::cast(ent))
      wallsOnly.Add(id);
    ent->close();
  }
  SEBuilding building;
  XList<XPoly2D> outlines(1);
  Out first, second;
  // Storey 1 goes first to fill the outline list. The length of 0 at the end then shows that the
  // second call emptied it, not that it was never filled.
  building.AddAStorey(d.storey1, AcGeMatrix3d::kIdentity, false, first.ents, outlines);
  building.AddAStorey(wallsOnly, AcGeMatrix3d::kIdentity, false, second.ents, outlines);
  EXPECT_EQ(second.Count(AcDbRegion::desc()), 0);
  EXPECT_EQ(outlines.Length(), 0);
}

} // namespace

// StoreyPopulateTest.cpp - storeys filled from small drawings: walls and their columns, arc walls,
// beam and column walls, storey outlines and courtyards, skylights of the frame above, roof and
// obstacle candidates; the depth of a closed balcony in front of a window; walls set up from the
// drawing (straight, without body, arc pieces).
#include "model/RoofEntity.h"
#include "model/SEStoreyPopulate.h"

#include "ElementTestUtil.h"
#include "model/PlanOrientation.h"
#include "model/SEApartment.h"
#include "model/SEBuilding.h"
#include "model/SEDoor.h"
#include "model/SEFloorSetting2.h"
#include "model/SEColumn.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "buildings/BuildingBuilder.h"
#include "core/records/RecordTestUtil.h"
#include "records/CloseBalcData.h"
#include "records/CPrRoof.h"
#include "records/CPrWall.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include "cad/AcDb3dSolid.h"
#include "cad/AcDbFace.h"
#include "cad/AcDbLayerTable.h"
#include "cad/AcDbLayerTableRecord.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/QelLouver.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/SWallBase.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/TDbRoof.h"
#include "draftkernel/X3DFace.h"
#include "draftkernel/XEntityDevice.h"
#include "draftkernel/XPushPrec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A drawing, a building with a working set and storeys 1 and 2 (3000 high, frames at the origin).
class PopulateDrawing : public RecordDrawing {
protected:
  void SetUp() override {
    RecordDrawing::SetUp();
    builder = std::make_unique<BuildingBuilder>(*db);
    building.SetWorkSet(&ws);
    s1 = AddStorey(building, 1);
    s1->SetHeight(3000.0);
    s2 = AddStorey(building, 2);
    s2->SetElevation(3000.0);
    s2->SetHeight(3000.0);
  }
  void TearDown() override {
    building.SetWorkSet(nullptr);
    RecordDrawing::TearDown();
  }
  // A wall whose two link ids name the wall itself, as a joined wall of the drawing carries them.
  AcDbObjectId LinkedWall(const XPoint& s, const XPoint& e, int catalog = TDbWall::kInner, double height = 3000.0) {
    const AcDbObjectId id = builder->AddWall(s, e, catalog, height);
    WithWrite(id, [&](AcDbEntity* ent) {
      auto* w = TDbWall::cast(ent);
      w->SetLinkId(0, id);
      w->SetLinkId(1, id);
    });
    return id;
  }
  // A wall whose ends name no wall (the builder links it to the walls drawn before that meet it).
  AcDbObjectId UnlinkedWall(const XPoint& s, const XPoint& e, int catalog) {
    const AcDbObjectId id = builder->AddWall(s, e, catalog);
    WithWrite(id, [&](AcDbEntity* ent) {
      auto* w = TDbWall::cast(ent);
      w->SetLinkId(0, AcDbObjectId());
      w->SetLinkId(1, AcDbObjectId());
    });
    return id;
  }
  // Puts the entity on a layer of that name, adding the layer when the drawing lacks it.
  void OnLayer(AcDbObjectId id, const char* name) {
    if (GetLayerIdFromString(name, db).isNull()) {
      AcDbLayerTable* table = nullptr;
      ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
      auto* rec = new AcDbLayerTableRecord;
      rec->setName(name);
      AcDbObjectId layer;
      table->add(layer, rec);
      rec->close();
      table->close();
    }
    WithWrite(id, [&](AcDbEntity* e) { ASSERT_EQ(e->setLayer(name), Acad::eOk); });
  }
  void Populate(SEStorey* storey, const std::vector<AcDbObjectId>& ids) {
    PickSet set(2);
    for (const AcDbObjectId& id : ids)
      set.Add(id);
    building.SetupAStorey(set, storey, AcGeMatrix3d());
  }

  TWorkSet ws;
  SEBuilding building;
  SEStorey* s1 = nullptr;
  SEStorey* s2 = nullptr;
  std::unique_ptr<BuildingBuilder> builder;
};

// ---- walls and columns ----

TEST_F(PopulateDrawing, walls_enter_by_their_links_length_and_kind) {
  struct Case {
    const char* what;
    double length;
    int catalog;
    bool linked;
    int walls;
  } cases[] = {
      {"a wall of 4000", 4000.0, TDbWall::kInner, true, 1},
      {"a wall exactly the snap distance long", _distSnap, TDbWall::kInner, true, 1},
      {"a shorter wall", _distSnap * 0.5, TDbWall::kInner, true, 0},
      {"an exterior wall", 4000.0, TDbWall::kExterior, true, 1},
      {"a sanitary wall is no kind of the model", 4000.0, TDbWall::kSanitary, true, 0},
      {"a wall without links", 4000.0, TDbWall::kInner, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s1->GetWalls().Reset();
    const AcDbObjectId id = c.linked ? LinkedWall(XPoint(0, 0), XPoint(c.length, 0), c.catalog)
                                     : UnlinkedWall(XPoint(0, 0), XPoint(c.length, 0), c.catalog);
    Populate(s1, {id});
    ASSERT_EQ(s1->GetWalls().Length(), c.walls);
    if (c.walls) {
      EXPECT_NEAR(s1->GetWalls()[0].GetWidth(), c.length, 1e-6);
    }
  }
}

TEST_F(PopulateDrawing, walls_without_columns_keep_their_links_and_columns_are_written_back) {
  const AcDbObjectId a = LinkedWall(XPoint(0, 0), XPoint(4000, 0));
  const AcDbObjectId b = LinkedWall(XPoint(4000, 0), XPoint(4000, 3000));
  Populate(s1, {a, b});
  ASSERT_EQ(s1->GetWalls().Length(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(s1->GetWalls()[i].GetStartColumn(), nullptr);
    EXPECT_EQ(s1->GetWalls()[i].GetEndColumn(), nullptr);
  }
  WithRead(a, [](AcDbEntity* e) { EXPECT_TRUE(TDbWall::cast(e)->GetEndColumn().isNull()); });

  // A column at the shared corner: written into both walls, and the model walls point at it.
  s1->GetWalls().Reset();
  const AcDbObjectId col = builder->AddColumn(MakeRectPoly(3800, -200, 400, 400));
  Populate(s1, {col, a, b});
  ASSERT_EQ(s1->GetColumns().Length(), 1);
  ASSERT_EQ(s1->GetWalls().Length(), 2);
  SEColumn* c = &s1->GetColumns()[0];
  EXPECT_EQ(s1->GetWalls()[0].GetEndColumn(), c);
  EXPECT_EQ(s1->GetWalls()[0].GetStartColumn(), nullptr);
  EXPECT_EQ(s1->GetWalls()[1].GetStartColumn(), c);
  WithRead(a, [&](AcDbEntity* e) { EXPECT_EQ(TDbWall::cast(e)->GetEndColumn(), col); });
  WithRead(b, [&](AcDbEntity* e) { EXPECT_EQ(TDbWall::cast(e)->GetStartColumn(), col); });
  EXPECT_NEAR(c->GetHeight(), 3000.0, 1e-9);
  EXPECT_EQ(c->GetStorey(), s1);
}

TEST_F(PopulateDrawing, the_mode_word_is_restored_around_the_add) {
  const AcDbObjectId a = LinkedWall(XPoint(0, 0), XPoint(4000, 0));
  WithWrite(a, [](AcDbEntity* e) { TDbWall::cast(e)->SetMode(1); });
  Populate(s1, {a});
  EXPECT_EQ(s1->GetWalls().Length(), 1);
  WithRead(a, [](AcDbEntity* e) { EXPECT_EQ(TDbWall::cast(e)->GetMode(), 1); });
}

TEST_F(PopulateDrawing, an_arc_wall_becomes_its_straight_pieces_in_order) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const AcDbObjectId id = LinkedWall(XPoint(5000, 0), XPoint(-5000, 0));
  WithWrite(id, [](AcDbEntity* e) {
    TDbWall::cast(e)->SetBaseCurve(SWallBase(XPoint(5000, 0), XPoint(-5000, 0), std::numbers::pi));
  });
  Populate(s1, {id});
  const int n = s1->GetWalls().Length();
  ASSERT_GT(n, 1);
  EXPECT_LE(n, 30);
  EXPECT_NEAR(s1->GetWalls()[0].GetStartPoint().Distance2d(XPoint(5000, 0)), 0.0, 1e-6);
  EXPECT_NEAR(s1->GetWalls()[n - 1].GetEndPoint().Distance2d(XPoint(-5000, 0)), 0.0, 1e-6);
  for (int i = 0; i < n; ++i) {
    const SEWall& w = s1->GetWalls()[i];
    EXPECT_NEAR(std::hypot(w.GetEndPoint().x, w.GetEndPoint().y), 5000.0, 1e-6) << i;
    if (i > 0) {
      EXPECT_NEAR(w.GetStartPoint().Distance2d(s1->GetWalls()[i - 1].GetEndPoint()), 0.0, 1e-6) << i;
    }
    EXPECT_NEAR(w.GetBaseArea(), w.GetWidth() * 3000.0, 1.0) << i; // the width is kept in single precision
    // The faces look away from the centre.
    const XPoint mid = (w.GetStartPoint() + w.GetEndPoint()) * 0.5;
    EXPECT_GT(w.GetNormal().x * mid.x + w.GetNormal().y * mid.y, 0.0)
        << i << " normal " << w.GetNormal().x << "," << w.GetNormal().y << " mid " << mid.x << "," << mid.y;
  }
}

TEST_F(PopulateDrawing, a_beam_or_column_wall_is_also_a_column_under_the_standards_bit_32) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  for (bool bit : {true, false}) {
    SCOPED_TRACE(bit ? "bit 32 set" : "bit 32 clear");
    CVesStdSetting::g_stdSet.SetHeatBridgeFlag(32, bit ? 1 : 0);
    s1->GetWalls().Reset();
    s1->GetColumns().Reset();
    const AcDbObjectId id = LinkedWall(XPoint(0, 0), XPoint(600, 0));
    WithWrite(id, [](AcDbEntity* e) { TDbWall::cast(e)->SetUseType(TDbWall::kConcrete); });
    Populate(s1, {id});
    ASSERT_EQ(s1->GetWalls().Length(), 1);
    ASSERT_EQ(s1->GetColumns().Length(), bit ? 1 : 0);
    const SEWall& w = s1->GetWalls()[0];
    if (bit) {
      const SEColumn* c = &s1->GetColumns()[0];
      EXPECT_EQ(w.GetStartColumn(), c);
      EXPECT_EQ(w.GetEndColumn(), c);
      EXPECT_EQ(c->GetOutline().GetCount(), 6u);
      EXPECT_NEAR(c->GetHeight(), 3000.0, 1e-9);
    } else {
      EXPECT_EQ(w.GetStartColumn(), nullptr);
    }
  }
}

// ---- outlines and courtyards ----

TEST_F(PopulateDrawing, a_clockwise_outline_is_an_outline_and_a_courtyard_a_clockwise_sky_space) {
  XPoly2D outer = MakeRectPoly(0, 0, 10000, 8000);
  outer.Reverse(); // clockwise
  const AcDbObjectId o = builder->AddSpace(outer, "outline", 1);
  const AcDbObjectId yard = builder->AddSpace(MakeRectPoly(3000, 3000, 2000, 2000), "yard", 1);
  XPoly2D two;
  two.AppendNode(XPoint(0, 0));
  two.AppendNode(XPoint(1000, 0));
  two.SetClosed(true);
  const AcDbObjectId line = builder->AddSpace(two, "two points", 1);
  Populate(s1, {o, yard, line});
  ASSERT_EQ(s1->GetOutlines().Length(), 2) << "the two-point outline adds nothing";
  EXPECT_TRUE(IsClockwiseInPlan(s1->GetOutlines()[0]));
  EXPECT_TRUE(IsCounterClockwiseInPlan(s1->GetOutlines()[1]));
  ASSERT_EQ(s1->GetSkySpaces().Length(), 1) << "only the courtyard is open to the sky";
  const XPoly2D& sky = s1->GetSkySpaces()[0];
  EXPECT_TRUE(IsClockwiseInPlan(sky));
  EXPECT_NEAR(sky.Area(), 4e6, 1.0);
  EXPECT_TRUE(s1->HitSkySpace(XPoint(4000, 4000)));
  EXPECT_FALSE(s1->HitSkySpace(XPoint(1000, 1000)));
}

// ---- skylights ----

TEST_F(PopulateDrawing, a_skylight_entity_belongs_to_the_storey_below_its_frame) {
  auto* l = new QelLouver;
  l->SetOutline(MakeRectPoly(1000, 1000, 1200, 800));
  l->SetLabel("TC1");
  const AcDbObjectId id = AddToModelSpace(l, 1, db);
  Populate(s1, {id});
  EXPECT_EQ(s1->GetLouvers().Length(), 0) << "the lowest frame has no storey below";
  Populate(s2, {id});
  ASSERT_EQ(s1->GetLouvers().Length(), 1);
  EXPECT_EQ(s2->GetLouvers().Length(), 0);
  const SEWindow& w = s1->GetLouvers()[0];
  EXPECT_EQ(w.GetLabel(), "TC1");
  EXPECT_NEAR(w.GetLocation().z, 3000.0, 1e-6) << "at the top of the first storey";
  EXPECT_NEAR(w.GetBaseArea(), 1200.0 * 800.0, 1e-3);
}

// ---- roofs and obstacles ----

TEST_F(PopulateDrawing, roof_and_obstacle_candidates_by_kind_layer_and_usage) {
  struct Case {
    const char* what;
    const char* layer;
    bool solid;
    int kind;
    bool roof, obstacle;
  } cases[] = {
      {"a slab on layer roof", "roof", false, kRoofSlab, true, false},
      {"a slab on another layer", "0", false, kRoofSlab, false, false},
      {"a solid on PX_SUNBUILD", "PX_SUNBUILD", true, kRoofSolid, false, true},
      {"a solid on BALCONY", "balcony", true, kRoofSolid, false, true},
      {"a solid on ROOF", "ROOF", true, kRoofSolid, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbObjectId id;
    if (c.solid) {
      auto* s = new AcDb3dSolid;
      s->createBox(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 1000, 1000));
      id = AddToModelSpace(s, 1, db);
    } else {
      id = builder->AddSlab(MakeRectPoly(0, 0, 1000, 1000), 3000.0, 120.0);
    }
    OnLayer(id, c.layer);
    WithRead(id, [&](AcDbEntity* e) {
      EXPECT_EQ(RoofCandidateKind(*e), c.kind);
      EXPECT_EQ(IsRoofEntity(e), c.roof);
      EXPECT_EQ(IsShadingObstacle(*e), c.obstacle);
    });
  }
  // A line is no roof candidate at all.
  const AcDbObjectId line = AddLine();
  OnLayer(line, "ROOF");
  WithRead(line, [](AcDbEntity* e) { EXPECT_EQ(RoofCandidateKind(*e), kRoofNone); });
}

TEST_F(PopulateDrawing, a_solid_on_the_sunlight_layer_becomes_an_obstacle_of_the_storey) {
  auto* s = new AcDb3dSolid;
  s->createBox(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 1000, 1000));
  const AcDbObjectId id = AddToModelSpace(s, 1, db);
  OnLayer(id, "PX_SUNBUILD");
  const AcDbObjectId other = AddLine();
  Populate(s1, {other, id});
  EXPECT_EQ(s1->GetShades().Length(), 1);
}

// ---- the depth of a closed balcony in front of a window ----

TEST(BalconyDepth, the_probe_runs_into_the_balcony_whichever_side_it_lies_on) {
  struct Case {
    const char* what;
    XPoly2D boundary;
    XPoint window;
    bool found;
    double depth;
  } cases[] = {
      {"balcony on the +y side of the window", MakeRectPoly(0, 0, 4000, 1500), XPoint(2000, 0, 900), true, 1500.0},
      {"its mirror: balcony on the -y side", MakeRectPoly(0, -1500, 4000, 1500), XPoint(2000, 0, 900), true, 1500.0},
      {"balcony on the -x side of a window in an edge parallel to y", MakeRectPoly(-1200, 0, 1200, 4000),
       XPoint(0, 2000, 0), true, 1200.0},
      {"the same run clockwise", [] {
         XPoly2D p = MakeRectPoly(0, 0, 4000, 1500);
         p.Reverse();
         return p;
       }(),
       XPoint(2000, 0, 0), true, 1500.0},
      {"a window on no edge", MakeRectPoly(0, 0, 4000, 1500), XPoint(2000, 700, 0), false, 0.0},
      {"no opposite edge", XPoly2D(XPointList({XPoint(0, 0), XPoint(2000, 0), XPoint(4000, 0)})), XPoint(1000, 0, 0),
       false, 0.0},
      {"two vertices", XPoly2D(XPointList({XPoint(0, 0), XPoint(4000, 0)})), XPoint(1000, 0, 0), false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SESpace balcony;
    balcony.SetBoundary(c.boundary);
    SEWindow w;
    w.SetLocation(c.window);
    double depth = -7.0;
    EXPECT_EQ(GetBalcDepthAtWindow(balcony, w, depth), c.found);
    EXPECT_NEAR(depth, c.found ? c.depth : -7.0, 1e-6) << "untouched when nothing is found";
  }
}

// ---- walls set up from the drawing ----

TEST(WallArcPieces, the_circles_divisions_times_the_swept_share_clamped_to_1_to_30) {
  struct Case {
    double perCircle, sweep;
    int pieces;
  } cases[] = {
      {6.0, 0.2 * std::numbers::pi, 1},     // 0.6
      {91.4, std::numbers::pi, 30},         // 45.7
      {15.8, -std::numbers::pi, 7},         // 7.9, clockwise
      {2.0, 0.0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ArcWallPieceCount(c.perCircle, c.sweep), c.pieces) << c.perCircle << " " << c.sweep;
}

TEST_F(PopulateDrawing, a_straight_wall_takes_its_face_openings_and_record) {
  const AcDbObjectId id = LinkedWall(XPoint(0, 0), XPoint(6000, 0), TDbWall::kExterior);
  builder->AddWindow(id, 1500, 1200, 1500, 900, "C1");
  builder->AddDoor(id, 4500, 900, 2100, "M1");
  WithWrite(id, [](AcDbEntity* e) {
    TDbWall::cast(e)->SetGirder(true);
    TDbWall::cast(e)->SetGirderHeight(400.0);
  });
  SEWall wall;
  int result = -1;
  AcGeMatrix3d up;
  up.setToTranslation(AcGeVector3d(0, 0, 3000));
  WithRead(id, [&](AcDbEntity* e) { result = wall.InitFrom(TDbWall::cast(e), s2, &up); });
  ASSERT_EQ(result, 1);
  EXPECT_EQ(wall.GetCatalog(), SEWall::kCatalogExterior);
  EXPECT_EQ(wall.GetStorey(), s2);
  EXPECT_NEAR(wall.GetWidth(), 6000.0, 1e-9);
  EXPECT_NEAR(wall.GetStartPoint().z, 3000.0, 1e-9) << "carried by the transform";
  EXPECT_NEAR(wall.GetBaseArea(), 6000.0 * 3000.0, 1e-3) << "the girder is part of the face";
  EXPECT_NEAR(wall.GetNormal().y, -1.0, 1e-9) << "the right side of a wall drawn west to east faces south";
  EXPECT_EQ(wall.GetOpenings().Length(), 2);
  EXPECT_EQ(wall.GetGirder1().GetKind(), SEGirderData::kWallPart);
  EXPECT_NEAR(wall.GetGirder1().GetHeight(), 400.0, 1e-6);
  EXPECT_EQ(wall.GetGirder2().GetKind(), SEGirderData::kNone);
}

TEST_F(PopulateDrawing, drawing_walls_edge_cases) {
  // Lower than the snap distance: a wall without body, nothing else read.
  const AcDbObjectId low = LinkedWall(XPoint(0, 0), XPoint(6000, 0), TDbWall::kExterior, _distSnap * 0.5);
  builder->AddWindow(low, 1500, 1200, 1500, 0, "C1");
  SEWall w1;
  WithRead(low, [&](AcDbEntity* e) { EXPECT_EQ(w1.InitFrom(TDbWall::cast(e), s1, nullptr), 1); });
  EXPECT_TRUE(w1.HasFeature(SEEnclosure::kNoBody));
  EXPECT_EQ(w1.GetOpenings().Length(), 0);
  EXPECT_NEAR(w1.GetBaseArea(), 0.0, 1e-9);

  // An arc given to the straight set-up: refused.
  const AcDbObjectId arc = LinkedWall(XPoint(0, 0), XPoint(6000, 0));
  WithWrite(arc, [](AcDbEntity* e) { TDbWall::cast(e)->SetBaseCurve(SWallBase(XPoint(0, 0), XPoint(6000, 0), 1.0)); });
  SEWall w2;
  WithRead(arc, [&](AcDbEntity* e) { EXPECT_EQ(w2.InitFrom(TDbWall::cast(e), s1, nullptr), 0); });
  // And the straight wall to the arc set-up: refused, out empty.
  XList<SEWall> out(1);
  WithRead(low, [&](AcDbEntity* e) { EXPECT_EQ(SEWall::InitArcWall(out, TDbWall::cast(e), s1, nullptr), 0); });
  EXPECT_EQ(out.Length(), 0);

  // Border 6 with the closed-balcony flag: an unheated balcony wall, not adiabatic.
  const AcDbObjectId bal = LinkedWall(XPoint(0, 0), XPoint(6000, 0), TDbWall::kExterior);
  WithWrite(bal, [](AcDbEntity* e) {
    CPrWall::SetBorderType(e, 6);
    SetHaveCloseBalcData(e, true);
  });
  SEWall w3;
  WithRead(bal, [&](AcDbEntity* e) { EXPECT_EQ(w3.InitFrom(TDbWall::cast(e), s1, nullptr), 1); });
  EXPECT_EQ(w3.GetBorder(), SEWall::kBorderUnheatedBalcony);
  EXPECT_FALSE(w3.IsInsulate());
  EXPECT_EQ(w3.GetEnclosureType(), SEEnclosure::kBalconyAdjWall);
}

TEST_F(PopulateDrawing, an_arc_walls_opening_goes_to_the_piece_it_lies_over) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const AcDbObjectId id = LinkedWall(XPoint(5000, 0), XPoint(-5000, 0));
  WithWrite(id, [](AcDbEntity* e) {
    TDbWall::cast(e)->SetBaseCurve(SWallBase(XPoint(5000, 0), XPoint(-5000, 0), std::numbers::pi));
  });
  // A window at the top of the half circle, 800 wide.
  auto* op = new TDbOpening;
  op->SetKind(TDbOpening::kWindow);
  op->SetInsertPoint(XPoint(0, 5000, 0));
  op->SetDirection(std::numbers::pi);
  op->SetWidth(800.0);
  op->SetHeight(1500.0);
  op->SetElevation(900.0);
  op->SetWallId(id);
  const AcDbObjectId opId = AddToModelSpace(op, 1, db);
  WithWrite(id, [&](AcDbEntity* e) { TDbWall::cast(e)->AddOpening(opId); });
  XList<SEWall> out(1);
  WithRead(id, [&](AcDbEntity* e) { ASSERT_EQ(SEWall::InitArcWall(out, TDbWall::cast(e), s1, nullptr), 1); });
  ASSERT_GT(out.Length(), 2);
  double width = 0.0;
  int holders = 0;
  for (int i = 0; i < out.Length(); ++i) {
    if (out[i].GetOpenings().Length() > 0) {
      ++holders;
      for (int k = 0; k < out[i].GetOpenings().Length(); ++k)
        width += out[i].GetOpenings()[k].GetWidth();
    }
  }
  EXPECT_GE(holders, 1);
  // The chords of the window's parts add up to about its width along the arc.
  EXPECT_NEAR(width, 800.0, 5.0);
}

// ---- walls joined to a wall's ends ----

TEST(WallJoins, walls_joined_at_the_ends_by_the_wall_snap) {
  SEBuilding b;
  SEStorey* s = AddStorey(b, 1);
  auto add = [&](double x0, double y0, double x1, double y1, int catalog) {
    SEWall* w = NewWall(&b);
    w->SetStorey(s);
    w->SetCatalog(catalog);
    w->SetStartPoint(XPoint(x0, y0));
    w->SetEndPoint(XPoint(x1, y1));
    w->SetWidth(std::hypot(x1 - x0, y1 - y0));
    w->InitProfile(std::atan2(x0 - x1, y1 - y0), 3000.0);
    s->AddWall(w);
    return w;
  };
  const double snap = veskSet.GetWallSnap();
  SEWall* a = add(0, 0, 4000, 0, SEWall::kCatalogExterior);
  SEWall* atEndExt = add(4000, 0, 4000, 3000, SEWall::kCatalogExterior);
  SEWall* atStartInt = add(0, 3000, 0, 0, SEWall::kCatalogOther);
  add(4000, 0, 8000, 0, SEWall::kCatalogExterior);                    // exterior and parallel: left out
  add(-snap, 0, -snap, -3000, SEWall::kCatalogOther);                  // exactly the snap away: not joined
  SEWall* nearStart = add(0, snap * 0.5, -3000, 2000, SEWall::kCatalogOther); // within the snap
  DStack<SEWall> extS, intS, extE, intE;
  a->GetLnkWalls(extS, intS, extE, intE);
  EXPECT_EQ(extS.Length(), 0);
  ASSERT_EQ(intS.Length(), 2);
  EXPECT_EQ(intS.Head(), atStartInt);
  EXPECT_EQ(intS.Tail(), nearStart);
  ASSERT_EQ(extE.Length(), 1);
  EXPECT_EQ(extE.Head(), atEndExt);
  EXPECT_EQ(intE.Length(), 0);
}

// ---- curtain walls ----

TEST_F(PopulateDrawing, a_curtain_wall_is_glazed_whole_or_in_cells_around_its_drawn_window) {
  for (int product : {4, 1}) {
    SCOPED_TRACE(product == 4 ? "cell product" : "another product");
    ScopedValue<SGlobalSetting> settings(archSet);
    archSet.m_nProductKind = product;
    const AcDbObjectId id = LinkedWall(XPoint(0, 0), XPoint(6000, 0), TDbWall::kExterior);
    WithWrite(id, [](AcDbEntity* e) { TDbWall::cast(e)->SetUseType(TDbWall::kCurtainWall); });
    builder->AddWindow(id, 3000, 1500, 1500, 900, "C1");
    SEWall wall;
    WithRead(id, [&](AcDbEntity* e) { ASSERT_EQ(wall.InitFrom(TDbWall::cast(e), s1, nullptr), 1); });
    EXPECT_TRUE(wall.IsCurtainWall());
    EXPECT_EQ(wall.GetStructureId(), -1);
    int panes = 0, windows = 0;
    double paneArea = 0.0;
    for (int i = 0; i < wall.GetOpenings().Length(); ++i) {
      const SEOpening& o = wall.GetOpenings()[i];
      if (o.HasFeature(SEEnclosure::kCurtainWall)) {
        ++panes;
        paneArea += o.GetBaseArea();
      } else {
        ++windows;
        EXPECT_NEAR(o.GetWidth(), 1500.0, 1e-6);
        EXPECT_NEAR(o.GetBaseArea(), 1500.0 * 1500.0, 1.0);
        EXPECT_NEAR(o.GetLocation().Distance(XPoint(3000, 0, 900)), 0.0, 1e-6);
      }
    }
    if (product == 4) {
      EXPECT_EQ(panes, 4) << "two outer columns whole, the middle one under and over the window";
      EXPECT_EQ(windows, 1);
      EXPECT_NEAR(paneArea, 6000.0 * 3000.0 - 1500.0 * 1500.0, 10.0);
    } else {
      EXPECT_EQ(panes, 1);
      EXPECT_EQ(windows, 0);
      EXPECT_NEAR(paneArea, 6000.0 * 3000.0, 10.0);
    }
  }
}

// With the walls' column parts counted, a column standing in a curtain wall parts its glass: the
// piece before the column and the piece after it are glazed, the column's width is not.
TEST_F(PopulateDrawing, a_curtain_wall_is_glazed_on_both_sides_of_a_column_standing_in_it) {
  ws.SetThermalMethod(0); // the detailed weighting, which takes the columns' parts apart
  ws.m_curEnvSetting.SetConsiderRQ(0);
  ScopedValue<SGlobalSetting> settings(archSet);
  archSet.m_nProductKind = 1; // one pane per piece
  auto* column = new SEColumn;
  XPoly2D square; // 500 x 500 mm, centred on the wall's axis 2000 mm from its start
  square.AppendNode(XPoint(1750, -250));
  square.AppendNode(XPoint(2250, -250));
  square.AppendNode(XPoint(2250, 250));
  square.AppendNode(XPoint(1750, 250));
  square.SetClosed(true);
  column->SetOutline(square);
  column->SetHeight(3000.0);
  column->SetStorey(s1);
  column->SetFortify(1);
  s1->AddColumn(column);
  const AcDbObjectId id = LinkedWall(XPoint(0, 0), XPoint(6000, 0), TDbWall::kExterior);
  WithWrite(id, [](AcDbEntity* e) { TDbWall::cast(e)->SetUseType(TDbWall::kCurtainWall); });
  SEWall wall;
  WithRead(id, [&](AcDbEntity* e) { ASSERT_EQ(wall.InitFrom(TDbWall::cast(e), s1, nullptr), 1); });
  ASSERT_TRUE(wall.IsCurtainWall());
  std::vector<std::pair<double, double>> panes; // from, to along the wall
  for (int i = 0; i < wall.GetOpenings().Length(); ++i) {
    const SEOpening& o = wall.GetOpenings()[i];
    ASSERT_TRUE(o.HasFeature(SEEnclosure::kCurtainWall));
    EXPECT_NEAR(o.GetBaseArea(), o.GetWidth() * 3000.0, 1.0);
    panes.emplace_back(o.GetLocation().x - o.GetWidth() / 2, o.GetLocation().x + o.GetWidth() / 2);
  }
  std::sort(panes.begin(), panes.end());
  ASSERT_EQ(panes.size(), 2u);
  EXPECT_NEAR(panes[0].first, 0.0, 1e-6);
  EXPECT_NEAR(panes[0].second, 1750.0, 1e-6);
  EXPECT_NEAR(panes[1].first, 2250.0, 1e-6);
  EXPECT_NEAR(panes[1].second, 6000.0, 1e-6);
}

TEST(WallFullOpening, a_roof_face_wall_glazed_whole) {
  TWorkSet ws;
  ws.SetThermalMethod(0);
  ws.m_curEnvSetting.SetConsiderRQ(0);
  SEBuilding b;
  b.SetWorkSet(&ws);
  SEStorey* s = AddStorey(b, 1);
  auto make = [&](int border, double girder) {
    auto* w = NewWall(&b);
    w->SetStorey(s);
    w->SetHandle("2A");
    w->SetStructId(7);
    w->SetStartPoint(XPoint(0, 0));
    w->SetEndPoint(XPoint(4000, 0));
    w->SetWidth(4000.0);
    w->InitProfile(-std::numbers::pi / 2, 3000.0);
    w->SetBorder(border);
    if (girder > 0.0) {
      w->GetGirder1().SetKind(SEGirderData::kWallPart);
      w->GetGirder1().SetHeight(girder);
    }
    s->AddWall(w);
    return w;
  };
  SEWall* w = make(SEWall::kBorderRoofFace, 0.0);
  SEWindow* win = w->AddFullWindow(AcDbObjectId());
  ASSERT_NE(win, nullptr);
  EXPECT_NEAR(win->GetWidth(), 3920.4, 1e-3); // 0.99 x 4000 x 0.99 over the full height
  EXPECT_NEAR(win->GetBaseArea(), 0.99 * 4000 * 0.99 * 3000, 1.0);
  EXPECT_EQ(win->GetStructureId(), 7) << "the window keeps the wall's construction";
  EXPECT_EQ(w->GetStructureId(), -1);
  EXPECT_EQ(win->GetHost(), w);
  EXPECT_NEAR(win->GetLocation().Distance(XPoint(2000, 0, 0)), 0.0, 1e-6);

  SEWall* lowered = make(SEWall::kBorderRoofFace, 400.0);
  win = lowered->AddFullWindow(AcDbObjectId());
  ASSERT_NE(win, nullptr);
  EXPECT_NEAR(win->GetBaseArea(), 0.99 * 4000 * 0.99 * 2600, 1.0) << "the girder is left out";
  SEDoor* door = lowered->AddFullDoor(AcDbObjectId());
  ASSERT_NE(door, nullptr);
  EXPECT_NEAR(door->GetBaseArea(), 0.99 * 4000 * 0.99 * 3000, 1.0) << "a door takes the whole extent";
  EXPECT_EQ(door->GetHandle(), "2A");

  SEWall* plain = make(SEWall::kBorderNormal, 0.0);
  EXPECT_EQ(plain->AddFullWindow(AcDbObjectId()), nullptr);
  EXPECT_EQ(plain->AddFullDoor(AcDbObjectId()), nullptr);
  EXPECT_EQ(plain->GetOpenings().Length(), 0);
  EXPECT_EQ(plain->GetStructureId(), 7);
  SEWall* noHeight = make(SEWall::kBorderRoofFace, 3500.0);
  EXPECT_EQ(noHeight->AddFullWindow(AcDbObjectId()), nullptr);
  EXPECT_EQ(noHeight->GetOpenings().Length(), 0);
  b.SetWorkSet(nullptr);
}

// ---- a whole storey, roofs, front ends ----

// Gives every wall of the set link ids (the builder draws walls without joins).
void LinkAll(const std::vector<AcDbObjectId>& ids) {
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk)
      continue;
    if (auto* w = TDbWall::cast(e)) {
      w->SetLinkId(0, id);
      w->SetLinkId(1, id);
    }
    e->close();
  }
}

std::vector<AcDbObjectId> ModelSpaceIds(AcDbDatabase* db) {
  PickSet all;
  all.Get("X");
  (void)db;
  return all.GetIds();
}

TEST_F(PopulateDrawing, a_grid_storey_gives_its_walls_rooms_openings_and_one_outline) {
  const SGridStorey g = builder->AddGridStorey(XPoint(0, 0), 2, 1, 4000, 5000, 3000);
  const std::vector<AcDbObjectId> ids = ModelSpaceIds(db);
  LinkAll(ids);
  Populate(s1, ids);
  EXPECT_EQ(s1->GetSpaces().Length(), 2);
  EXPECT_EQ(s1->GetOutlines().Length(), 1);
  EXPECT_EQ(s1->GetSkySpaces().Length(), 0) << "the storey outline runs clockwise: no courtyard";
  ASSERT_GE(s1->GetWalls().Length(), 5);
  int openings = 0, drawn = 0;
  for (int i = 0; i < s1->GetWalls().Length(); ++i)
    openings += s1->GetWalls()[i].GetOpenings().Length();
  for (const AcDbObjectId& id : ids)
    WithRead(id, [&](AcDbEntity* e) { drawn += TDbOpening::cast(e) ? 1 : 0; });
  EXPECT_GE(drawn, 4) << "at least a door and a window per room";
  EXPECT_EQ(openings, drawn) << "every drawn opening on a wall of the model";
  for (int i = 0; i < s1->GetSpaces().Length(); ++i) {
    EXPECT_FALSE(s1->GetSpaces()[i].GetInsideRegion().IsEmpty()) << i;
  }
}

TEST_F(PopulateDrawing, roofs_go_to_the_family_of_their_space_code) {
  const AcDbObjectId plain = builder->AddSlab(MakeRectPoly(0, 0, 4000, 3000), 3000.0, 120.0);
  const AcDbObjectId coded = builder->AddSlab(MakeRectPoly(5000, 0, 4000, 3000), 3000.0, 120.0);
  const AcDbObjectId ignored = builder->AddSlab(MakeRectPoly(10000, 0, 4000, 3000), 3000.0, 120.0);
  OnLayer(plain, "roof");
  OnLayer(coded, "ROOF");
  WithWrite(coded, [](AcDbEntity* e) { CPrRoof::SetSpaceCode(e, "1001"); });
  OnLayer(ignored, "0");
  Populate(s1, {plain, coded, ignored});
  EXPECT_EQ(s1->GetRoofGeoms().Length(), 1);
  EXPECT_EQ(s1->GetRoofPlanes().Length(), 1);
}

TEST_F(PopulateDrawing, an_exploded_roof_keeps_its_faces_looking_up) {
  const AcDbObjectId id = builder->AddSlopeRoof(MakeRectPoly(0, 0, 6000, 4000), 3000.0, 0.5, 0);
  AcDbVoidPtrArray pieces;
  WithRead(id, [&](AcDbEntity* e) { EXPECT_GT(ExplodeRoof(*TDbRoof::cast(e), pieces), 0); });
  int faces = 0;
  for (int i = 0; i < pieces.length(); ++i) {
    auto* f = AcDbFace::cast(static_cast<AcDbEntity*>(pieces[i]));
    if (!f)
      continue;
    ++faces;
    AcGePoint3d p[4];
    for (int k = 0; k < 4; ++k)
      f->getVertexAt(k, p[k]);
    X3DFace x{XPoint(p[0]), XPoint(p[1]), XPoint(p[2]), XPoint(p[3])};
    EXPECT_GT(x.GetNormal().z, 0.0) << i;
  }
  EXPECT_GT(faces, 0);
  ReleaseEntSet(pieces);
}

TEST_F(PopulateDrawing, the_frame_front_end_moves_the_frame_and_keeps_a_lone_storey_unrepeated) {
  for (bool listed : {false, true}) {
    SCOPED_TRACE(listed ? "a row names storey 3 alone" : "no row names it alone");
    SEBuilding b;
    b.SetWorkSet(&ws);
    if (listed) {
      auto* row = new SEFloorSetting2;
      row->AddFloorIndex(3);
      b.GetLstFloorSet2().Append(row);
    }
    const AcDbObjectId w = LinkedWall(XPoint(20000, 1000), XPoint(24000, 1000));
    PickSet set(2);
    set.Add(w);
    SFloorData3 row;
    row.m_nFloor = 3;
    row.m_sFloors = "3";
    row.m_ptBase = XPoint(20000, 0);
    row.m_dHeight = 3000.0;
    row.m_dElevation = 6000.0;
    SEStorey* s = b.SetupAStorey(set, row);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(b.GetStoreys().Length(), 1);
    EXPECT_EQ(s->GetStoreyIndex(), 3);
    EXPECT_EQ(s->IsRepeated(), !listed);
    ASSERT_EQ(s->GetWalls().Length(), 1);
    const XPoint p = s->GetWalls()[0].GetStartPoint();
    EXPECT_NEAR(p.Distance(XPoint(0, 1000, 6000)), 0.0, 1e-9);
    EXPECT_EQ(IsSingleNaturalStorey(b, 3), listed);
    EXPECT_FALSE(IsSingleNaturalStorey(b, 4));
    b.SetWorkSet(nullptr);
  }
}

// ---- dwelling units ----

TEST_F(PopulateDrawing, a_dwelling_unit_takes_the_rooms_inside_it_and_its_name_the_repeated_storeys_number) {
  // Two rooms under the unit, a neighbour's room beside it.
  const SGridStorey home = builder->AddGridStorey(XPoint(0, 0), 2, 1, 4000, 5000, 3000);
  builder->AddGridStorey(XPoint(20000, 0), 1, 1, 4000, 5000, 3000);
  builder->AddSpace(home.outline, "住户A", 2);
  const std::vector<AcDbObjectId> ids = ModelSpaceIds(db);
  LinkAll(ids);
  for (bool repeated : {true, false}) {
    SCOPED_TRACE(repeated ? "one of the storeys 3 to 5 of a row" : "a row naming storey 3 alone");
    SEBuilding b;
    b.SetWorkSet(&ws);
    SEStorey* s = AddStorey(b, 3);
    s->SetRepeated(repeated);
    PickSet set(2);
    for (const AcDbObjectId& id : ids)
      set.Add(id);
    AcGeMatrix3d move;
    move.setToTranslation(AcGeVector3d(-1000.0, 0.0, 0.0));
    b.SetupAStorey(set, s, move);
    ASSERT_EQ(s->GetSpaces().Length(), 3);
    ASSERT_EQ(s->GetApartments().Length(), 1) << "the dwelling-unit entity is a unit, not a room";
    SEApartment& a = s->GetApartments()[0];
    EXPECT_EQ(a.GetCode(), repeated ? "住户A@3" : "住户A");
    EXPECT_EQ(a.GetStorey(), s);
    double minX = 1e300;
    for (size_t k = 0; k < a.GetBoundary().GetCount(); ++k)
      minX = std::min(minX, a.GetBoundary()[k].x);
    EXPECT_NEAR(minX, -1000.0, 1e-9) << "carried by the storey's transform";
    ASSERT_EQ(a.GetSpcLst().Length(), 2);
    for (int k = 0; k < 2; ++k)
      EXPECT_LT(a.GetSpcLst()[k]->GetLocation().x, 7000.0) << "a room of the unit, not the neighbour's";
    b.SetWorkSet(nullptr);
  }
}

} // namespace

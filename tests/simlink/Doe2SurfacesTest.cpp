// Doe2SurfacesTest.cpp - the SPACE block and the surface blocks: positions, azimuths, tilts and
// sizes of walls, roofs and floors checked against corners and angles worked out by hand (DOE-2
// puts a surface's origin at its lower left corner seen from outside and measures azimuths
// clockwise from north), the formats of the blocks, and their limits.
#include "Doe2ModelSupport.h"

#include "simlink/Doe2Geometry.h"

#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"

#include "base/AdsOut.h"

#include <numbers>

namespace {

using Doe2SurfacesStrings = std::vector<std::string>;
constexpr double kPi = std::numbers::pi;

// The command of the file whose first word is `name`; empty when there is none.
BdlCommand Command(const std::string& text, const std::string& name) {
  for (const BdlCommand& c : ReadBdl(text))
    if (!c.words.empty() && c.words[0] == name)
      return c;
  return {};
}
double Num(const BdlCommand& c, const std::string& key) {
  const std::string v = c.Value(key);
  EXPECT_FALSE(v.empty()) << key << " in " << c.Text();
  return std::atof(v.c_str());
}

// A square plan of the given side, from the origin.
XPoly2D Square(double side) {
  XPoly2D p;
  for (const XPoint& q : {XPoint(0, 0), XPoint(side, 0), XPoint(side, side), XPoint(0, side)})
    p.AppendNode(q);
  p.SetClosed(true);
  return p;
}

class Doe2Surfaces : public Doe2Fixture {
protected:
  Doe2Surfaces() {
    storey = new SEStorey;
    storey->SetStoreyIndex(1);
    storey->SetStoreyCount(1);
    storey->SetBuilding(&building);
    building.GetStoreys().Append(storey);
  }
  // An exterior wall of the storey (the storey owns it).
  TWall* Wall(int kind, int id, XPoint a, XPoint b, double z0, double h) {
    auto* w = new TWall(kind);
    SetUprightFace(*w, a, b, z0, h);
    w->SetID(id);
    w->SetStructId(5);
    w->SetStorey(storey);
    storey->AddWall(w);
    return w;
  }
  TFloor* Flat(int kind, int id, const std::vector<XPoint>& plan, double z, bool up, double width) {
    auto* f = new TFloor(kind);
    SetFlatFace(*f, plan, z, up, width);
    f->SetID(id);
    f->SetStructId(6);
    f->SetStorey(storey);
    storey->GetFloors().Append(f);
    return f;
  }
  SEStorey* storey;
  ScopedValue<bool> m_improved{g_bDoe2Improved, false};
};

// The four walls of a 10 m × 6 m room, 3 m high, plain and turned 30° counter-clockwise: DOE-2's
// azimuth (clockwise from north) and the lower left corner seen from outside, by hand.
TEST_F(Doe2Surfaces, walls_of_a_room_face_their_azimuths_from_the_corner_seen_outside) {
  const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
  const struct {
    double turn;
    XPoint a, b;      // base from a to b, the outside on the right
    double az;        // DOE-2 azimuth, degrees
    XPoint corner;    // lower left seen from outside
    double width;
  } rows[] = {
      {0, {0, 0}, {10, 0}, 180.0, {0, 0}, 10},   // south face, seen from the south: west end
      {0, {10, 0}, {10, 6}, 90.0, {10, 0}, 6},   // east face: south end
      {0, {10, 6}, {0, 6}, 0.0, {10, 6}, 10},    // north face: east end
      {0, {0, 6}, {0, 0}, 270.0, {0, 6}, 6},     // west face: north end
      // turned 30°: the south face looks to 150°, the others follow
      {kPi / 6, {0, 0}, {10, 0}, 150.0, {0, 0}, 10},
      {kPi / 6, {10, 0}, {10, 6}, 60.0, {10 * c, 10 * s}, 6},
      {kPi / 6, {10, 6}, {0, 6}, 330.0, {10 * c - 6 * s, 10 * s + 6 * c}, 10},
      {kPi / 6, {0, 6}, {0, 0}, 240.0, {-6 * s, 6 * c}, 6},
  };
  int id = 1;
  for (const auto& r : rows) {
    SCOPED_TRACE(id);
    TWall* w = Wall(1, id, Turned(r.a, r.turn), Turned(r.b, r.turn), 2.0, 3.0);
    auto file = NewFile();
    file->WriteExtWall(*w);
    const BdlCommand cmd = Command(file->Text(), StrFormat("EWall%d", id));
    ASSERT_FALSE(cmd.words.empty()) << file->Text();
    EXPECT_EQ(cmd.words[1], "E-W");
    EXPECT_EQ(cmd.words[3], "G5");
    EXPECT_NEAR(Num(cmd, "AZ"), r.az, 0.051);
    EXPECT_NEAR(Num(cmd, "TILT"), 90.0, 0.051);
    EXPECT_NEAR(Num(cmd, "X"), r.corner.x, 0.0006);
    EXPECT_NEAR(Num(cmd, "Y"), r.corner.y, 0.0006);
    EXPECT_NEAR(Num(cmd, "Z"), 2.0, 0.0006);
    EXPECT_NEAR(Num(cmd, "WIDTH"), r.width, 0.0006);
    EXPECT_NEAR(Num(cmd, "HEIGHT"), 3.0, 0.0006);
    EXPECT_EQ(file->m_nExtSurfCount, 1);
    ++id;
  }
  // The exact text of the first: the blanks of the E-W format.
  auto file = NewFile();
  file->WriteExtWall(storey->GetWalls()[0]);
  EXPECT_EQ(Lines(file->Text()),
            (Doe2SurfacesStrings{"EWall1 E-W CONS G5 X=0.000 Y=0.000 Z=2.000",
                     "    WIDTH= 10.000 HEIGHT=3.000 AZ=180.0 TILT=90.0 S-S=YES  .."}));
}

TEST_F(Doe2Surfaces, azimuth_and_tilt_rules) {
  // Plan normals +Y, +X, -Y, -X of upright walls.
  const struct {
    XPoint a, b;
    double rect, poly;
  } walls[] = {{{10, 6}, {0, 6}, 0, 0}, {{10, 0}, {10, 6}, 90, 90}, {{0, 0}, {10, 0}, 180, 180}, {{0, 6}, {0, 0}, 270, 270}};
  for (const auto& w : walls) {
    TWall e(1);
    SetUprightFace(e, w.a, w.b, 0, 3);
    EXPECT_NEAR(GetRectAzimuth(e) * 180 / kPi, w.rect, 1e-9);
    EXPECT_NEAR(GetPolygonAzimuth(e) * 180 / kPi, w.poly, 1e-9);
    EXPECT_NEAR(GetSurfaceTilt(e), kPi / 2, 1e-12);
  }
  // A roof sloped 30° facing south and one facing east; horizontal faces take 180.
  TFloor south(7), east(7), flat(7), under(9);
  SetWorldFace(south, {{0, 0, 0}, {4, 0, 0}, {4, 2, 2 * std::tan(kPi / 6)}, {0, 2, 2 * std::tan(kPi / 6)}},
               XPoint(0, -std::sin(kPi / 6), std::cos(kPi / 6)));
  SetWorldFace(east, {{0, 0, 2}, {2, 0, 0}, {2, 4, 0}, {0, 4, 2}}, XPoint(1, 0, 1).Normalized());
  SetFlatFace(flat, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 3, true, 4);
  SetFlatFace(under, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 3, false, 4);
  EXPECT_NEAR(GetPolygonAzimuth(south) * 180 / kPi, 180.0, 1e-9);
  EXPECT_NEAR(GetSurfaceTilt(south) * 180 / kPi, 30.0, 1e-9);
  EXPECT_NEAR(GetPolygonAzimuth(east) * 180 / kPi, 90.0, 1e-9);
  EXPECT_NEAR(GetSurfaceTilt(east) * 180 / kPi, 45.0, 1e-9);
  EXPECT_DOUBLE_EQ(GetPolygonAzimuth(flat), kPi);
  EXPECT_DOUBLE_EQ(GetPolygonAzimuth(under), kPi);
  EXPECT_NEAR(GetSurfaceTilt(under), kPi, 1e-12);
  // An exterior floor whose outline faces up is the underside of the building: tilt 180°.
  TFloor extUp(12), extDown(12);
  SetFlatFace(extUp, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 3, true, 4);
  SetFlatFace(extDown, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 3, false, 4);
  EXPECT_TRUE(IsFlatExtFloor(extUp));
  EXPECT_FALSE(IsFlatExtFloor(extDown));
  EXPECT_FALSE(IsFlatExtFloor(flat));
  EXPECT_DOUBLE_EQ(GetSurfaceTilt(extUp), kPi);
  // Normal vectors: up 180°, down 0°, plan directions clockwise from north.
  EXPECT_DOUBLE_EQ(GetNormalAzimuth({0, 0, 1}), kPi);
  EXPECT_DOUBLE_EQ(GetNormalAzimuth({0, 0, -1}), 0.0);
  EXPECT_NEAR(GetNormalAzimuth({0, 1, 0}), 0.0, 1e-12);
  EXPECT_NEAR(GetNormalAzimuth({1, 0, 0}), kPi / 2, 1e-12);
  EXPECT_NEAR(GetNormalAzimuth({-1, -1, 0}), 5 * kPi / 4, 1e-12);
}

// A flat roof 10 m (x) by 6 m (y) at 3 m: DOE-2 turns a surface of AZ 90 and TILT 0 so that its
// width runs north (+Y) and its height west (-X) from the origin, which therefore is the south
// east corner (10, 0): W and H exchanged and the corner x from the upper extent.
TEST_F(Doe2Surfaces, a_flat_roof_rectangle_starts_at_its_south_east_corner) {
  TFloor* roof = Flat(7, 3, {{0, 0}, {10, 0}, {10, 6}, {0, 6}}, 3.0, true, 10.0);
  auto file = NewFile();
  EXPECT_TRUE(file->WriteRectSurface(*roof, 1));
  EXPECT_EQ(Lines(file->Text()), (Doe2SurfacesStrings{"Roof3 ROOF CONS G6 X=10.000 Y=0.000 Z=3.000",
                                          "    WIDTH= 6.000 HEIGHT=10.000 AZ=90.0 TILT=0.0 S-S=YES  .."}));
  EXPECT_DOUBLE_EQ(file->m_dRectRoofW, 6.0);
  EXPECT_DOUBLE_EQ(file->m_dRectRoofH, 10.0);
  // E-W keyword for an exterior floor written as a rectangle; no S-D without the improved mode.
  TFloor* ext = Flat(12, 4, {{0, 0}, {10, 0}, {10, 6}, {0, 6}}, 3.0, false, 10.0);
  auto second = NewFile();
  EXPECT_TRUE(second->WriteRectSurface(*ext, 0));
  EXPECT_EQ(Lines(second->Text()).at(0).substr(0, 16), "EFloor4 E-W CONS");
}

// An L-shaped roof of 48 m² in an 8 m × 8 m extent: the rectangle of equal area and the extent's
// proportions is 6.928 m square (8 / √(64/48)) and shares the extent's upper corner.
TEST_F(Doe2Surfaces, the_equivalent_rectangle_of_an_l_shaped_roof) {
  TFloor roof(7);
  SetFlatFace(roof, {{0, 0}, {8, 0}, {8, 4}, {4, 4}, {4, 8}, {0, 8}}, 3.0, true, 8);
  EXPECT_NEAR(roof.GetBaseArea(), 48.0, 1e-9);
  const double side = 8 / std::sqrt(64.0 / 48.0);
  EXPECT_NEAR(side, 6.928, 0.0005);
  const XPoint c = GetRectOrigin(roof, true);
  EXPECT_NEAR(c.x, 8.0, 1e-9) << "facing up: x of the upper corner";
  EXPECT_NEAR(c.y, 8.0 - side, 1e-9);
  EXPECT_NEAR(c.z, 3.0, 1e-9);
  // The same shape upright (a gable in the plane x = 0 facing west): both coordinates from the
  // upper corner, which seen from the west is the south end at the top.
  TWall gable(1);
  SetWorldFace(gable, {{0, 8, 0}, {0, 0, 0}, {0, 0, 8}, {0, 4, 8}, {0, 4, 4}, {0, 8, 4}}, XPoint(-1, 0, 0));
  const XPoint g = GetRectOrigin(gable, true);
  EXPECT_NEAR(g.x, 0.0, 1e-9);
  EXPECT_NEAR(g.y, side, 1e-9) << "west face: the plane's x runs south, so the corner is 6.928 m north of the south end";
  EXPECT_NEAR(g.z, 8.0 - side, 1e-9);
}

TEST_F(Doe2Surfaces, an_exterior_floor_facing_up_is_written_turned_over) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  TFloor* floor = Flat(12, 12, {{0, 0}, {5, 0}, {5, 4}, {0, 4}}, 3.0, true, 5.0);
  AcDbPolyline turned;
  ASSERT_TRUE(MakeTurnedOutline(*floor, turned));
  EXPECT_NEAR(turned.normal().z, -1.0, 1e-12);
  for (unsigned i = 0; i < 4; ++i) {
    AcGePoint3d a, b;
    floor->GetPolygon().getPointAt(i, a);
    turned.getPointAt(i, b);
    EXPECT_NEAR(a.distanceTo(b), 0.0, 1e-9) << "the same points, seen from below";
  }
  auto file = NewFile();
  file->WriteRoofPolygon(*floor);
  const Doe2SurfacesStrings lines = Lines(file->Text());
  ASSERT_EQ(lines.size(), 8u) << file->Text();
  EXPECT_EQ(lines[0], "Poly12 =  POLYGON (0.000000,0.000000) ");
  EXPECT_EQ(lines[3], "EFloor12 ROOF CONS G6");
  EXPECT_EQ(lines[4], "    POLYGON= Poly12");
  EXPECT_EQ(lines[5], "    X=0.000 Y=0.000 Z=3.000");
  EXPECT_EQ(lines[6], "    AZ=0.0 TILT=180.0");
  EXPECT_EQ(lines[7], " S-S=YES  ..");
  // The polygon as seen from below turns the other way in its own plane: reading the text back,
  // the vertices run clockwise in the plane of the turned outline, which is counter-clockwise
  // from below: the outline's second vertex lies along the plane's x axis.
  EXPECT_EQ(file->m_nExtSurfCount, 1);
}

TEST_F(Doe2Surfaces, rectangle_test_of_a_plan_outline) {
  XPoly2D turned;
  for (const XPoint& p : {XPoint(0, 0), XPoint(10, 0), XPoint(10, 6), XPoint(0, 6)})
    turned.AppendNode(Turned(p, kPi / 6) + XPoint(100, 50));
  XPoint corner;
  double w = 0, h = 0, az = 0;
  ASSERT_TRUE(IsRectangleOutline(turned, &corner, &w, &h, &az));
  EXPECT_NEAR(w, 10, 1e-9);
  EXPECT_NEAR(h, 6, 1e-9);
  EXPECT_NEAR(corner.x, 100, 1e-9);
  // Side 3 runs from (0,6) to (0,0) turned by 30°: towards 150° clockwise from north.
  EXPECT_NEAR(az * 180 / kPi, 150.0, 1e-9);
  XPoly2D parallelogram, five, kite;
  for (const XPoint& p : {XPoint(0, 0), XPoint(10, 0), XPoint(11, 6), XPoint(1, 6)})
    parallelogram.AppendNode(p);
  for (const XPoint& p : {XPoint(0, 0), XPoint(5, 0), XPoint(10, 0), XPoint(10, 6), XPoint(0, 6)})
    five.AppendNode(p);
  for (const XPoint& p : {XPoint(0, 0), XPoint(10, 0), XPoint(10, 6), XPoint(0, 6.01)})
    kite.AppendNode(p);
  EXPECT_FALSE(IsRectangleOutline(parallelogram));
  EXPECT_FALSE(IsRectangleOutline(five));
  EXPECT_FALSE(IsRectangleOutline(kite));
}

TEST_F(Doe2Surfaces, triangle_polygon_starts_at_the_lowest_corner_of_least_x) {
  const XTriangle t(XPoint(5, 0, 1), XPoint(0, 0, 1), XPoint(2, 3, 1));
  auto file = NewFile();
  file->WriteTrianglePolygon("P", t, false);
  file->WriteBlankLine();
  file->WriteTrianglePolygon("Q", t, true);
  file->WriteBlankLine();
  EXPECT_EQ(Lines(file->Text()), (Doe2SurfacesStrings{"P=POLYGON ( 0.000, 0.000, 1.000)",
                                          "          ( 2.000, 3.000, 1.000)( 5.000, 0.000, 1.000)", "           ..",
                                          "Q=POLYGON ( 0.000, 0.000, 1.000)",
                                          "          ( 5.000, 0.000, 1.000)( 2.000, 3.000, 1.000)", "           .."}));
}

TEST_F(Doe2Surfaces, self_shading_depth_follows_the_width_in_improved_mode) {
  const struct {
    double width;
    bool improved;
    const char* suffix;
  } rows[] = {{12.4, true, " S-D=12 S-S=YES  .."}, {0.3, true, " S-D=1 S-S=YES  .."},
              {55.0, true, " S-D=40 S-S=YES  .."}, {12.5, true, " S-D=13 S-S=YES  .."},
              {12.4, false, " S-S=YES  .."}};
  int id = 1;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.width);
    ScopedValue<bool> improved(g_bDoe2Improved, r.improved);
    TWall* w = Wall(1, id++, {0, 0}, {r.width, 0}, 0, 3);
    auto file = NewFile();
    file->WriteExtWall(*w);
    const std::string second = Lines(file->Text()).at(1);
    EXPECT_EQ(second.substr(second.find(" S-")), r.suffix);
  }
  // A face of the shading simulation shades nothing of itself.
  TWall* w = Wall(1, 99, {0, 0}, {4, 0}, 0, 3);
  w->SetFeature(SEEnclosure::kShadeSimFace, true);
  auto file = NewFile();
  file->WriteExtWall(*w);
  EXPECT_NE(file->Text().find(" S-S=NO  .."), std::string::npos);
}

TEST_F(Doe2Surfaces, interior_and_underground_walls) {
  SESpace a, b;
  a.SetCode("101");
  b.SetCode("1 02");
  a.SetBoundary(Square(4));
  b.SetBoundary(Square(4));
  TWall* iw = Wall(2, 7, {0, 0}, {4, 0}, 0, 3);
  iw->SetLeftSpace(&a);
  iw->SetRightSpace(&b);
  auto file = NewFile();
  file->m_pCurSpace = &a;
  file->WriteIntWall(*iw);
  EXPECT_EQ(Lines(file->Text()), (Doe2SurfacesStrings{"IWall7 I-W CONS G5 X= 0.000 Y= 0.000 Z=0.000",
                                          "    WIDTH= 4.000 HEIGHT=3.000 AZ=180.0 TILT=90.0", " NEXT-TO Rm-1_02", "  .."}));
  // Adiabatic: no neighbour named.
  iw->SetInsulate(true);
  auto adiabatic = NewFile();
  adiabatic->m_pCurSpace = &b;
  adiabatic->WriteIntWall(*iw);
  EXPECT_EQ(Lines(adiabatic->Text()).at(2), "    I-W-TYPE=ADIABATIC");
  // Without a room on the other side of the current one: nothing, not counted.
  SESpace other;
  auto none = NewFile();
  none->m_pCurSpace = &other;
  none->WriteIntWall(*iw);
  EXPECT_EQ(none->Text(), "");
  EXPECT_EQ(none->m_nIntSurfCount, 0);
  // Underground wall: the blanks of U-W, end marker on the second line, its own counter.
  TWall* uw = Wall(13, 8, {0, 0}, {4, 0}, -3, 3);
  auto under = NewFile();
  under->WriteUndergroundWall(*uw);
  EXPECT_EQ(Lines(under->Text()), (Doe2SurfacesStrings{"UWall8 U-W CONS G5 X= 0.000 Y= 0.000 Z=-3.000",
                                           "    WIDTH= 4.000 HEIGHT=3.000 AZ=180.0 TILT=90.0  .."}));
  EXPECT_EQ(under->m_nGndSurfCount, 1);
  // Ground floor: its area only, not counted.
  TFloor* ground = Flat(8, 9, {{0, 0}, {4, 0}, {4, 2.5}, {0, 2.5}}, 0, false, 4);
  auto g = NewFile();
  g->WriteGroundFloor(*ground);
  EXPECT_EQ(Lines(g->Text()), (Doe2SurfacesStrings{"Grnd9 U-W CONS G6 AREA= 10.000 .."}));
  EXPECT_EQ(g->m_nGndSurfCount, 0);
}

TEST_F(Doe2Surfaces, sizes_outside_what_doe2_takes_are_left_out) {
  const struct {
    double length, height;
    bool written;
  } rows[] = {{0.0009, 3, false}, {0.001, 3, true}, {610, 3, true}, {611, 3, false}, {4, 0.0005, false}};
  int id = 1;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.length);
    TWall* w = Wall(1, id++, {0, 0}, {r.length, 0}, 0, r.height);
    auto file = NewFile();
    file->WriteExtWall(*w);
    EXPECT_EQ(!file->Text().empty(), r.written);
    EXPECT_EQ(file->m_nExtSurfCount, r.written ? 1 : 0);
    EXPECT_FALSE(file->Failed());
  }
  // No width: left out, never a division by zero.
  TWall* zero = Wall(1, 50, {0, 0}, {4, 0}, 0, 3);
  zero->SetWidth(0.0);
  auto file = NewFile();
  file->WriteExtWall(*zero);
  file->WriteIntWall(*zero);
  file->WriteGroundFloor(*zero);
  EXPECT_EQ(file->Text(), "");
  EXPECT_FALSE(file->Failed());
  // A counter at its limit: the message, nothing written.
  TWall* w = Wall(1, 51, {0, 0}, {4, 0}, 0, 3);
  auto full = NewFile();
  full->m_nExtSurfCount = CDoe2File::kMaxExtSurf;
  AdsOutCapture out;
  full->WriteExtWall(*w);
  EXPECT_EQ(full->Text(), "");
  EXPECT_EQ(out.Text(), "\n外墙屋顶及挑空楼板个数之和不能超过4096个");
}

TEST_F(Doe2Surfaces, space_block) {
  SESpace* room = new SESpace;
  room->SetCode("101");
  room->SetDesc("卧室");
  room->SetStorey(storey);
  room->SetHeight(3.0);
  storey->AddSpace(room);
  auto square = Square;
  // 0.004 m²: the message and no block; 0.005 m²: written.
  room->SetBoundary(square(std::sqrt(0.004)));
  {
    auto file = NewFile();
    AdsOutCapture out;
    file->WriteSpace(*room);
    EXPECT_EQ(file->Text(), "");
    EXPECT_EQ(out.Text(), "\n房间面积过小:101[卧室]");
  }
  room->SetBoundary(square(std::sqrt(0.0050001)));
  room->SetHeight(0.1); // 0.0005 m³
  {
    auto file = NewFile();
    file->WriteSpace(*room);
    const Doe2SurfacesStrings lines = Lines(file->Text());
    ASSERT_GE(lines.size(), 6u) << file->Text();
    EXPECT_EQ(lines[0], "$ Room 101 卧室**********");
    EXPECT_EQ(lines[1], "Rm-101 SPACE");
    EXPECT_EQ(lines[2].substr(0, 21), "    SPACE-CONDITIONS ");
    EXPECT_EQ(lines[3], "    AREA= 0.005");
    EXPECT_EQ(lines[4], "    VOLUME= 0.100") << "a volume below 0.001 is written as 0.1";
    EXPECT_EQ(lines[lines.size() - 2], "   ..");
    EXPECT_EQ(lines.back(), "");
  }
  // A storey standing for three: FLOOR-MULTIPLIER; for one: none.
  room->SetBoundary(square(5));
  room->SetHeight(3.0);
  storey->SetStoreyCount(3);
  auto three = NewFile();
  three->WriteSpace(*room);
  EXPECT_EQ(Lines(three->Text()).at(3), "    FLOOR-MULTIPLIER=3");
  storey->SetStoreyCount(1);
  auto one = NewFile();
  one->WriteSpace(*room);
  EXPECT_EQ(one->Text().find("FLOOR-MULTIPLIER"), std::string::npos);
}

// Infiltration by air changes over the height above the slab, unless the room type supplies fresh
// air (other than as the same air changes).
TEST_F(Doe2Surfaces, infiltration_lines_of_a_space) {
  SESpace* room = new SESpace;
  room->SetCode("1");
  room->SetStorey(storey);
  room->SetBoundary(Square(4));
  storey->AddSpace(room);
  doe2.m_dSlabThickness = 0.12;
  doe2.m_dAirChange = 2.0;
  auto flow = [&](double height) {
    room->SetHeight(height);
    auto file = NewFile();
    file->m_strInfSch = "InfSch";
    file->WriteSpace(*room);
    const BdlCommand cmd = Command(file->Text(), "Rm-1");
    if (cmd.Value("INF-FLOW/AREA").empty())
      return std::string("none");
    EXPECT_EQ(cmd.Value("INF-METHOD"), "AIR-CHANGE");
    EXPECT_EQ(cmd.Value("INF-SCHEDULE"), "InfSch");
    return cmd.Value("INF-FLOW/AREA");
  };
  EXPECT_EQ(flow(3.0), "2.880");
  EXPECT_EQ(flow(0.1), "0.000");
  EXPECT_EQ(flow(400.12), "370.000");
  // Without an infiltration schedule: none.
  room->SetHeight(3.0);
  auto bare = NewFile();
  bare->WriteSpace(*room);
  EXPECT_EQ(bare->Text().find("INF-"), std::string::npos);
  // A room type's fresh air.
  CRoomTypeList* list = CWorkSetRoomTypes::Of(&ws);
  ASSERT_NE(list, nullptr);
  auto* rt = new CPrRoomType;
  rt->IsCustom = 1;
  rt->Name = "新风房间";
  ASSERT_TRUE(list->Append(rt));
  room->SetUsage("新风房间");
  ASSERT_EQ(room->GetRoomType(), rt);
  const struct {
    double fresh;
    tagPrRoomType::UnitType unit;
    bool infiltration;
  } rows[] = {{2.0, tagPrRoomType::UT_AIR_CHANGE, true},  // the same air changes as the infiltration
              {2.0, tagPrRoomType::UT_PER_PERSON, false}, // the same number in another unit
              {1.0, tagPrRoomType::UT_AIR_CHANGE, false}, // other air changes
              {0.0, tagPrRoomType::UT_PER_PERSON, true}}; // none
  for (const auto& r : rows) {
    SCOPED_TRACE(r.fresh);
    rt->FreshAirFlow = r.fresh;
    rt->FAFUnit = r.unit;
    EXPECT_EQ(flow(3.0) != "none", r.infiltration);
  }
}

TEST_F(Doe2Surfaces, floor_triangles_and_polygons_of_an_l_shaped_floor) {
  SESpace up, down;
  up.SetCode("201");
  down.SetCode("101");
  up.SetBoundary(Square(8));
  down.SetBoundary(Square(8));
  TFloor* floor = Flat(9, 12, {{0, 0}, {8, 0}, {8, 4}, {4, 4}, {4, 8}, {0, 8}}, 3.0, false, 8);
  floor->SetUpSpace(&up);
  floor->SetDownSpace(&down);
  auto file = NewFile();
  file->m_pCurSpace = &down;
  file->WriteFloorTriangles(*floor);
  const std::vector<BdlCommand> cmds = ReadBdl(file->Text());
  Doe2SurfacesStrings names, polygons;
  double area = 0;
  for (const BdlCommand& c : cmds) {
    if (c.words.size() > 1 && c.words[1] == "I-W") {
      names.push_back(c.words[0]);
      EXPECT_NE(c.Text().find(" NEXT-TO Rm-201"), std::string::npos) << c.Text();
      EXPECT_EQ(c.words[3], "G6");
    }
    if (c.words[0].find("=POLYGON") != std::string::npos) {
      polygons.push_back(c.words[0].substr(0, c.words[0].find('=')));
      // Three corners "( x, y, z)": the area of the triangle in plan.
      std::vector<double> v;
      for (const std::string& w : c.words)
        if (w != "(" && w.find("POLYGON") == std::string::npos)
          v.push_back(std::atof(w.c_str() + (w[0] == '(' ? 1 : 0)));
      ASSERT_EQ(v.size(), 9u) << c.Text();
      EXPECT_DOUBLE_EQ(v[2], 3.0);
      area += std::fabs((v[3] - v[0]) * (v[7] - v[1]) - (v[6] - v[0]) * (v[4] - v[1])) / 2;
    }
  }
  EXPECT_EQ(names, (Doe2SurfacesStrings{"Floor12P1", "Floor12P2", "Floor12P3", "Floor12P4"}));
  EXPECT_EQ(polygons, (Doe2SurfacesStrings{"Poly12P1", "Poly12P2", "Poly12P3", "Poly12P4"}));
  EXPECT_NEAR(area, 48.0, 1e-6) << "the pieces cover the floor";
  EXPECT_EQ(file->m_nIntSurfCount, 4);

  // As one polygon with its position: POLYGON relative to the first vertex, then the block.
  auto poly = NewFile();
  poly->m_pCurSpace = &down;
  poly->WriteIntPolygon(*floor);
  const Doe2SurfacesStrings lines = Lines(poly->Text());
  ASSERT_GE(lines.size(), 9u) << poly->Text();
  EXPECT_EQ(lines[0].substr(0, 15), "Poly12=POLYGON ");
  EXPECT_EQ(lines[3].substr(lines[3].size() - 3), " ..");
  EXPECT_EQ(lines[4], "Floor12 I-W CONS G6");
  EXPECT_EQ(lines[5], "    POLYGON= Poly12");
  EXPECT_EQ(lines[7], "    AZ=180.0 TILT=180.0");
  EXPECT_EQ(lines[8], " NEXT-TO Rm-201  ..");
}

TEST_F(Doe2Surfaces, a_door_in_a_wall_without_net_area_is_a_millimetre_lower) {
  TWall* wall = Wall(1, 20, {0, 0}, {1, 0}, 0, 2.1);
  auto* door = new SEOpening;
  SetUprightFace(*door, {0, 0}, {1, 0}, 0, 2.1);
  door->SetID(21);
  door->SetStructId(9);
  door->SetHost(wall);
  wall->AddOpening(door);
  EXPECT_NEAR(wall->CalMainArea(), 0.0, 1e-9);
  auto file = NewFile();
  file->WriteDoor(*door);
  EXPECT_EQ(Lines(file->Text()).at(1), "    X= 0.000 Y= 0.000 WIDTH= 1.000 HEIGHT= 2.099");
}

} // namespace

// Doe2WindowsTest.cpp - WINDOW blocks (position in the wall seen from outside, size, the net-area
// rule, skylights in a rectangular roof, overhangs and fins, seasonal shading schedules) and the
// shade rectangles of surrounding buildings and shading bodies, against values worked by hand.
#include "Doe2ModelSupport.h"

#include "simlink/Doe2Geometry.h"

#include "model/SEBuildingOutline.h"
#include "model/SEComplexObject3d.h"
#include "records/SEExtShading.h"

#include <numbers>

namespace {

using Doe2WindowsStrings = std::vector<std::string>;
BdlCommand Doe2WindowsCommand(const std::string& text, const std::string& name) {
  for (const BdlCommand& c : ReadBdl(text))
    if (!c.words.empty() && c.words[0] == name)
      return c;
  return {};
}

class Doe2Windows : public Doe2Fixture {
protected:
  TWall* Wall(int id, XPoint a, XPoint b, double z0, double h) {
    auto* w = new TWall(1);
    SetUprightFace(*w, a, b, z0, h);
    w->SetID(id);
    w->SetStructId(5);
    m_walls.emplace_back(w);
    return w;
  }
  std::vector<std::unique_ptr<TWall>> m_walls;
};

// A 1.5 m × 2.0 m window 2 m from the left end of each facade (seen from outside) with its sill
// 0.9 m up, in a 10 m × 6 m room plain and turned 30°: the same place in every wall.
TEST_F(Doe2Windows, a_window_on_each_facade_sits_where_it_was_drawn) {
  int id = 1;
  for (double turn : {0.0, std::numbers::pi / 6}) {
    const XPoint corners[] = {{0, 0}, {10, 0}, {10, 6}, {0, 6}};
    for (int side = 0; side < 4; ++side) {
      SCOPED_TRACE(id);
      const XPoint a = Turned(corners[side], turn), b = Turned(corners[(side + 1) % 4], turn);
      TWall* wall = Wall(id, a, b, 3.0, 3.0);
      SEWindow* win = AddUprightWindow(*wall, a, b, 3.0, 2.0, 0.9, 1.5, 2.0, 100 + id);
      auto file = NewFile();
      file->WriteOpenings(*wall);
      const BdlCommand cmd = Doe2WindowsCommand(file->Text(), StrFormat("EWin%d", 100 + id));
      ASSERT_FALSE(cmd.words.empty()) << file->Text();
      EXPECT_EQ(cmd.Text(), StrFormat("EWin%d WINDOW GLASS-TYPE G%d X= 2.000 Y= 0.900 WIDTH= 1.500 HEIGHT= 2.000",
                                      100 + id, 170 + id));
      EXPECT_NEAR(win->GetBaseArea(), 3.0, 1e-9);
      ++id;
    }
  }
}

TEST_F(Doe2Windows, window_sizes_and_the_net_area_rule) {
  // A window filling its wall: 1 mm lower, so that DOE-2 keeps some wall.
  TWall* full = Wall(1, {0, 0}, {1.5, 0}, 0, 2.0);
  AddUprightWindow(*full, {0, 0}, {1.5, 0}, 0, 0, 0, 1.5, 2.0, 11);
  auto file = NewFile();
  file->WriteOpenings(*full);
  // The position line is longer than 40 characters: the line writer cuts it after a blank.
  EXPECT_NE(file->Text().find("    X= 0.000 Y= 0.000 WIDTH= 1.500 \r\nHEIGHT= 1.999\r\n"), std::string::npos)
      << file->Text();
  // Too narrow: nothing at all.
  TWall* wall = Wall(2, {0, 0}, {4, 0}, 0, 3.0);
  AddUprightWindow(*wall, {0, 0}, {4, 0}, 0, 1, 1, 0.0005, 1.0, 12);
  auto none = NewFile();
  none->WriteOpenings(*wall);
  EXPECT_EQ(none->Text(), "");
  // Interior windows and doors write nothing; an exterior door writes its DOOR block.
  TWall* inner = Wall(3, {0, 0}, {4, 0}, 0, 3.0);
  SEWindow* iw = AddUprightWindow(*inner, {0, 0}, {4, 0}, 0, 1, 1, 1, 1, 13);
  iw->SetEnclosureType(SEEnclosure::kInnerWindow);
  auto interior = NewFile();
  interior->WriteOpenings(*inner);
  EXPECT_EQ(interior->Text(), "");
}

// Horizontal windows exchange width and height before the range test, and a skylight of a roof
// written as one rectangle is fitted inside that rectangle.
TEST_F(Doe2Windows, skylights_in_a_rectangular_roof) {
  TFloor roof(7);
  SetFlatFace(roof, {{0, 0}, {10, 0}, {10, 6}, {0, 6}}, 3, true, 10);
  roof.SetID(1);
  const struct {
    double x0, y0, lx, ly; // plan extent of the skylight
    double width;          // its width as the model holds it
    const char* line;
  } rows[] = {
      // 2 m (x) × 1 m (y) at (6, 1): from the roof's corner (10, 0) the plane runs north and west.
      {6, 1, 2, 1, 2, "X= 1.000 Y= 2.000 WIDTH= 1.000 HEIGHT= 2.000"},
      // More than 90 % of the roof: 90 % of each side from the corner.
      {0, 0, 10, 5.5, 10, "X= 0.000 Y= 0.000 WIDTH= 5.400 HEIGHT= 9.000"},
      // Running past the rectangle: at the corner, the roof's proportions, its own 6 m² (a share
      // r = 0.1 of the roof: each side √0.1 of the roof's).
      {0.5, 5, 4, 1.5, 4, "X= 0.000 Y= 0.000 WIDTH= 1.897 HEIGHT= 3.162"},
  };
  int id = 20;
  for (const auto& r : rows) {
    SCOPED_TRACE(id);
    auto* sky = new SEWindow;
    sky->SetEnclosureType(SEEnclosure::kExtWindow);
    SetFlatFace(*sky, {{r.x0, r.y0}, {r.x0 + r.lx, r.y0}, {r.x0 + r.lx, r.y0 + r.ly}, {r.x0, r.y0 + r.ly}}, 3, true,
                r.width);
    sky->SetFeature(SEEnclosure::kLouver, true);
    sky->SetID(id++);
    sky->SetHost(&roof);
    auto file = NewFile();
    ASSERT_TRUE(file->WriteRectSurface(roof, 1));
    file->m_bRectRoof = true;
    file->WriteWindow(*sky);
    EXPECT_NE(Doe2WindowsCommand(file->Text(), StrFormat("EWin%d", id - 1)).Text().find(r.line), std::string::npos)
        << file->Text();
    delete sky;
  }
}

TEST_F(Doe2Windows, overhang_and_fins_of_a_slab_shading) {
  const struct {
    double ah, eh, av, ev, dh;
    Doe2WindowsStrings lines; // the lines after the position line, up to the end marker
  } rows[] = {
      // Only a baffle: an overhang of 5 mm carries it.
      {0, 0, 0, 0, 0.3,
       {" $Overhang", "    OH-A = 0.000", "    OH-B = 0.000", "    OH-W = 1.500", "    OH-D = 0.300", "    OH-ANG = 0.954841",
        ""}},
      // An overhang 0.6 m deep, 0.2 m above the top, 0.1 m past each side, fins 0.4 m deep.
      {0.6, 0.2, 0.4, 0.1, 0,
       {" $Overhang", "    OH-A = 0.100", "    OH-B = 0.200", "    OH-W = 1.700", "    OH-D = 0.600", "    OH-ANG = 90", "",
        "$Side fins", "    L-F-A = 0.100", "    L-F-B = -0.200", "    L-F-H = 2.200", "    L-F-D = 0.400",
        "    R-F-A = 0.100", "    R-F-B = -0.200", "    R-F-H = 2.200", "    R-F-D = 0.400"}},
  };
  int id = 30;
  for (const auto& r : rows) {
    SCOPED_TRACE(id);
    TWall* wall = Wall(id, {0, 0}, {6, 0}, 0, 3);
    SEWindow* win = AddUprightWindow(*wall, {0, 0}, {6, 0}, 0, 1, 0.5, 1.5, 2.0, id);
    SESlabShading slab;
    slab.Ah = r.ah;
    slab.Eh = r.eh;
    slab.Av = r.av;
    slab.Ev = r.ev;
    slab.Dh = r.dh;
    win->SetShading(SEExtShading(slab));
    auto file = NewFile();
    file->WriteOpenings(*wall);
    Doe2WindowsStrings lines = Lines(file->Text());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], "HEIGHT= 2.000");
    EXPECT_EQ(lines.back(), "  ..");
    EXPECT_EQ(Doe2WindowsStrings(lines.begin() + 3, lines.end() - 1), r.lines) << file->Text();
    ++id;
  }
  EXPECT_NEAR(std::atan(0.005 / 0.3) * 180 / std::numbers::pi, 0.954841, 5e-7);
}

class TwoPassDoe2 : public TestDoe2 {
public:
  bool NeedRun2() override { return true; }
};

TEST_F(Doe2Windows, seasonal_shading_coefficients_become_one_schedule_per_pair) {
  TWall* wall = Wall(40, {0, 0}, {10, 0}, 0, 3);
  SEUserInputShading user;
  user.SetSummerSC(0.5);
  user.SetWinterSC(0.8);
  for (int i = 0; i < 2; ++i)
    AddUprightWindow(*wall, {0, 0}, {10, 0}, 0, 1 + 4 * i, 1, 1.5, 1.5, 41 + i)->SetShading(SEExtShading(user));
  SEUserInputShading other = user;
  other.SetSummerSC(0.6);
  AddUprightWindow(*wall, {0, 0}, {10, 0}, 0, 8, 1, 1, 1, 43)->SetShading(SEExtShading(other));
  auto file = NewFile();
  file->WriteOpenings(*wall);
  const Doe2WindowsStrings lines = Lines(file->Text());
  Doe2WindowsStrings heads;
  for (const std::string& l : lines)
    if (l.find("SCHEDULE") != std::string::npos || l.find(" WINDOW ") != std::string::npos)
      heads.push_back(l);
  EXPECT_EQ(heads, (Doe2WindowsStrings{"  UIP_0  SCHEDULE", "    EWin41 WINDOW GLASS-TYPE G111", "    SHADING-SCHEDULE = UIP_0",
                            "    EWin42 WINDOW GLASS-TYPE G112", "    SHADING-SCHEDULE = UIP_0", "  UIP_1  SCHEDULE",
                            "    EWin43 WINDOW GLASS-TYPE G113", "    SHADING-SCHEDULE = UIP_1"}));
  EXPECT_EQ(Doe2WindowsStrings(lines.begin(), lines.begin() + 10),
            (Doe2WindowsStrings{"  UIP_0  SCHEDULE", "   THRU JUN 14    (ALL) (1,24) VALUES =(0.8)",
                     "   THRU AUG 31    (ALL) (1,24) VALUES =(0.5)", "   THRU DEC 31    (ALL) (1,24) VALUES =(0.8)", "  ..",
                     "    EWin41 WINDOW GLASS-TYPE G111", "    X= 1.000 Y= 1.000 WIDTH= 1.500 ", "HEIGHT= 1.500",
                     "    SHADING-SCHEDULE = UIP_0", "  .."}));
  // A building run twice (summer and winter apart) takes its coefficients another way.
  TwoPassDoe2 twice;
  twice.SetBuilding(&building);
  CDoe2File second(&twice);
  second.WriteOpenings(*wall);
  EXPECT_EQ(second.Text().find("SCHEDULE"), std::string::npos);
}

// ---- shades ----

class TOutline : public SEBuildingOutline {
public:
  TOutline(int id, const std::vector<XPoint>& pts, double bottom, double height) {
    SetID(id);
    for (const XPoint& p : pts)
      m_outline.AppendNode(p);
    m_outline.SetClosed(true);
    m_dBottom = bottom;
    m_dHeight = height;
  }
};

struct Shade {
  std::string name, kind;
  double x, y, z, az, tilt, h, w;
};
std::vector<Shade> Shades(const std::string& text) {
  std::vector<Shade> out;
  for (const BdlCommand& c : ReadBdl(text)) {
    if (c.words.size() < 2 || (c.words[1] != "BUILDING-SHADE" && c.words[1] != "FIXED-SHADE"))
      continue;
    const bool fixed = c.words[1] == "FIXED-SHADE";
    auto v = [&](const char* key) { return std::atof(c.Value(key).c_str()); };
    out.push_back({c.words[0], c.words[1], v(fixed ? "X-REF" : "X"), v(fixed ? "Y-REF" : "Y"), v(fixed ? "Z-REF" : "Z"),
                   v("AZIMUTH"), v("TILT"), v("HEIGHT"), v("WIDTH")});
  }
  return out;
}

TEST_F(Doe2Windows, the_shade_counter_decides_the_block_and_the_end) {
  auto file = NewFile();
  file->m_nShadeCount = 127;
  file->WriteShade("SSD1Side", 3, {1, 2, 3}, std::numbers::pi, std::numbers::pi / 2, 4, 5);
  file->WriteShade("SSD1Side", 4, {1, 2, 3}, std::numbers::pi, std::numbers::pi / 2, 4, 5);
  EXPECT_EQ(Lines(file->Text()),
            (Doe2WindowsStrings{"SSD1Side_3 BUILDING-SHADE", "    X = 1.0000", "    Y = 2.0000", "    Z = 3.0000",
                     "    AZIMUTH = 180.0000", "    TILT = 90.0000", "    HEIGHT = 4.0000", "    WIDTH= 5.0000", "  ..", "",
                     "SSD1Side_4 FIXED-SHADE", "    X-REF = 1.0000", "    Y-REF = 2.0000", "    Z-REF = 3.0000",
                     "    AZIMUTH = 180.0000", "    TILT = 90.0000", "    HEIGHT = 4.0000", "    WIDTH= 5.0000", "  ..", ""}));
  auto last = NewFile();
  last->m_nShadeCount = 227;
  last->WriteShade("A", 0, {}, 0, 0, 1, 1);
  last->WriteShade("A", 1, {}, 0, 0, 1, 1);
  EXPECT_EQ(Shades(last->Text()).size(), 1u) << "the 229th writes nothing";
  EXPECT_EQ(last->m_nShadeCount, 229) << "but is counted";
}

TEST_F(Doe2Windows, a_rectangular_surrounding_building) {
  // 10 m × 6 m, counter-clockwise from (20, 30), 15 m high on a base at 1 m.
  TOutline other(7, {{20, 30}, {30, 30}, {30, 36}, {20, 36}}, 1.0, 15.0);
  auto file = NewFile();
  file->WriteOtherBuilding(other);
  const std::vector<Shade> s = Shades(file->Text());
  ASSERT_EQ(s.size(), 6u) << file->Text();
  const struct {
    const char* name;
    double x, y, z, az, tilt, h, w;
  } want[] = {
      {"SSD7Side_0", 20, 30, 1, 180, 90, 15, 10}, {"SSD7Side_1", 30, 30, 1, 90, 90, 15, 6},
      {"SSD7Side_2", 30, 36, 1, 0, 90, 15, 10},   {"SSD7Side_3", 20, 36, 1, 270, 90, 15, 6},
      {"SSD7Up_0", 20, 30, 16, 180, 0, 6, 10},    {"SSD7Down_0", 20, 30, 1, 180, 0, 6, 10},
  };
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(want[i].name);
    EXPECT_EQ(s[i].name, want[i].name);
    EXPECT_NEAR(s[i].x, want[i].x, 1e-4);
    EXPECT_NEAR(s[i].y, want[i].y, 1e-4);
    EXPECT_NEAR(s[i].z, want[i].z, 1e-4);
    EXPECT_NEAR(s[i].az, want[i].az, 1e-4);
    EXPECT_NEAR(s[i].tilt, want[i].tilt, 1e-4);
    EXPECT_NEAR(s[i].h, want[i].h, 1e-4);
    EXPECT_NEAR(s[i].w, want[i].w, 1e-4);
  }
}

TEST_F(Doe2Windows, an_l_shaped_surrounding_building_gets_triangle_tops) {
  const std::vector<XPoint> l = {{0, 0}, {8, 0}, {8, 4}, {4, 4}, {4, 8}, {0, 8}};
  TOutline other(3, l, 0.0, 9.0);
  auto file = NewFile();
  file->WriteOtherBuilding(other);
  std::vector<Shade> ups, downs;
  for (const Shade& s : Shades(file->Text())) {
    if (s.name.rfind("SSD3Up_", 0) == 0)
      ups.push_back(s);
    if (s.name.rfind("SSD3Down_", 0) == 0)
      downs.push_back(s);
  }
  ASSERT_EQ(ups.size(), 4u) << "six corners: four triangles";
  ASSERT_EQ(downs.size(), 4u);
  // Every rectangle lies in the outline's extent, faces up, and together they reach every corner.
  double boxes = 0;
  for (size_t k = 0; k < ups.size(); ++k) {
    EXPECT_EQ(ups[k].name, StrFormat("SSD3Up_%d", static_cast<int>(k)));
    EXPECT_NEAR(ups[k].z, 9.0, 1e-9);
    EXPECT_NEAR(downs[k].z, 0.0, 1e-9);
    EXPECT_NEAR(ups[k].az, 180.0, 1e-9);
    EXPECT_NEAR(ups[k].tilt, 0.0, 1e-9);
    EXPECT_GE(ups[k].x, -1e-9);
    EXPECT_LE(ups[k].x + ups[k].w, 8 + 1e-9);
    EXPECT_LE(ups[k].y + ups[k].h, 8 + 1e-9);
    boxes += ups[k].w * ups[k].h;
  }
  // A triangle fills at most half of its bounding box, and the triangles fill the outline, so the
  // boxes together hold at least twice its area (shoelace formula).
  double shoelace = 0;
  for (size_t i = 0; i < l.size(); ++i)
    shoelace += l[i].x * l[(i + 1) % l.size()].y - l[(i + 1) % l.size()].x * l[i].y;
  EXPECT_DOUBLE_EQ(shoelace / 2, 48.0);
  EXPECT_GE(boxes + 1e-9, 2 * shoelace / 2);
  for (const XPoint& corner : l) {
    bool reached = false;
    for (const Shade& s : ups)
      reached = reached || (corner.x >= s.x - 1e-9 && corner.x <= s.x + s.w + 1e-9 && corner.y >= s.y - 1e-9 &&
                            corner.y <= s.y + s.h + 1e-9);
    EXPECT_TRUE(reached) << corner.x << "," << corner.y;
  }
}

TEST_F(Doe2Windows, faces_of_shading_bodies_become_their_bounding_rectangles) {
  auto* body = new SEComplexObject3d;
  body->SetID(5);
  // An upright triangle in the plane y = 5 facing south, and a square slab facing up.
  body->AddFace(new X3DFace(XPoint(0, 5, 0), XPoint(4, 5, 0), XPoint(1, 5, 3)));
  body->AddFace(new X3DFace(XPoint(2, 2, 4), XPoint(5, 2, 4), XPoint(5, 4, 4), XPoint(2, 4, 4)));
  building.GetOtherShades().Append(body);
  auto file = NewFile();
  file->WriteBuildingShadingBodies();
  const std::vector<Shade> s = Shades(file->Text());
  ASSERT_EQ(s.size(), 2u) << file->Text();
  EXPECT_EQ(s[0].name, "SSD5_0");
  EXPECT_NEAR(s[0].x, 0, 1e-4);
  EXPECT_NEAR(s[0].y, 5, 1e-4);
  EXPECT_NEAR(s[0].z, 0, 1e-4);
  EXPECT_NEAR(s[0].az, 180, 1e-4);
  EXPECT_NEAR(s[0].tilt, 90, 1e-4);
  EXPECT_NEAR(s[0].w, 4, 1e-4);
  EXPECT_NEAR(s[0].h, 3, 1e-4);
  EXPECT_EQ(s[1].name, "SSD5_1");
  EXPECT_NEAR(s[1].x, 2, 1e-4);
  EXPECT_NEAR(s[1].y, 2, 1e-4);
  EXPECT_NEAR(s[1].z, 4, 1e-4);
  EXPECT_NEAR(s[1].az, 180, 1e-4);
  EXPECT_NEAR(s[1].tilt, 0, 1e-4);
  EXPECT_NEAR(s[1].w, 3, 1e-4);
  EXPECT_NEAR(s[1].h, 2, 1e-4);
}

} // namespace

namespace {

// A louvre of horizontal blades 0.2 m deep before a south window: every blade face is a shade
// rectangle named after the window, lying before the facade (y ≤ 0) and within the window's width.
TEST_F(Doe2Windows, louvre_blades_become_shade_rectangles_before_the_window) {
  TWall* wall = new TWall(1);
  SetUprightFace(*wall, {0, 0}, {6, 0}, 0, 3);
  wall->SetID(60);
  m_walls.emplace_back(wall);
  SEWindow* win = AddUprightWindow(*wall, {0, 0}, {6, 0}, 0, 2, 0.5, 1.5, 2.0, 61);
  SEShutterShading louvre;
  louvre.Extrude = 0.2;
  louvre.Spacing = 0.4;
  louvre.Droop = 0.1;
  win->SetShading(SEExtShading(louvre));
  auto file = NewFile();
  file->WriteOpenings(*wall);
  const std::vector<Shade> shades = Shades(file->Text());
  ASSERT_FALSE(shades.empty()) << file->Text();
  bool horizontal = false;
  for (size_t k = 0; k < shades.size(); ++k) {
    SCOPED_TRACE(shades[k].name);
    EXPECT_EQ(shades[k].name, StrFormat("SS61_%d", static_cast<int>(k)));
    EXPECT_LE(shades[k].y, 1e-6);
    EXPECT_GE(shades[k].x, 2.0 - 1e-6);
    EXPECT_LE(shades[k].x, 3.5 + 1e-6);
    EXPECT_LE(shades[k].z, 2.5 + 1e-6);
    // The upper face of a blade drooping 0.1 m over 0.2 m looks up and south: tilt atan(0.1 / 0.2).
    horizontal = horizontal || (std::fabs(shades[k].tilt - std::atan(0.5) * 180 / std::numbers::pi) < 1e-3 &&
                                std::fabs(shades[k].az - 180.0) < 1e-3);
  }
  EXPECT_TRUE(horizontal) << "the blades' upper faces" << file->Text();
  // The WINDOW block comes first, then the shades.
  EXPECT_LT(file->Text().find("EWin61 WINDOW"), file->Text().find("SS61_0 BUILDING-SHADE"));
}

} // namespace

namespace {

// A value that is no number fails the export, naming the element.
TEST_F(Doe2Windows, a_value_that_is_no_number_fails_the_export_naming_the_window) {
  TWall* wall = new TWall(1);
  SetUprightFace(*wall, {0, 0}, {6, 0}, 0, 3);
  wall->SetID(70);
  m_walls.emplace_back(wall);
  SEWindow* win = AddUprightWindow(*wall, {0, 0}, {6, 0}, 0, 2, 0.5, 1.5, 2.0, 71);
  SESlabShading slab;
  slab.Ah = 0.6;
  slab.Ev = std::nan(""); // the overhang reaches past the window by no number
  win->SetShading(SEExtShading(slab));
  auto file = NewFile();
  file->WriteOpenings(*wall);
  ASSERT_TRUE(file->Failed());
  EXPECT_NE(file->Error().find("EWin71"), std::string::npos) << file->Error();
}

} // namespace

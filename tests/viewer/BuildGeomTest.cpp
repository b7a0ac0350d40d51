// The building scene: a storey of a small model turned into scene groups (element kinds, the
// conditioned and unconditioned floors, a wall left out with its openings, a virtual wall drawn
// translucent after the others), the double-sided faces of openings off their plane, the opening
// labels and their placement; the text outlines against the glyph rasteriser's ink box; a pitched
// roof in its own plane.
#include "viewer/CBuildGeom.h"
#include "viewer/CVesVisSet.h"
#include "viewer/TextOutlines.h"

#include "foundation/DrawingTables.h"
#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "ui/CBitmap.h"
#include "ui/GlyphOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numbers>

namespace {

template <class Base> class TKind : public Base {
public:
  explicit TKind(int kind) : m_kind(kind) {}
  SEEnclosure::EnclosureType GetEnclosureType() override { return static_cast<SEEnclosure::EnclosureType>(m_kind); }
  int m_kind;
};

// The closed face through the world points with outward unit normal n.
void SetWorldFace(SEEnclosure& e, const std::vector<XPoint>& pts, const XPoint& n) {
  const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(n.AsVector());
  AcDbPolyline pl;
  double elevation = 0.0;
  for (size_t i = 0; i < pts.size(); ++i) {
    XPoint q = pts[i];
    q.TransformBy(toPlane);
    pl.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(q.x, q.y));
    elevation = q.z;
  }
  pl.setNormal(n.AsVector());
  pl.setElevation(elevation);
  pl.setClosed(true);
  ASSERT_TRUE(e.SetPolygon(pl));
}

// An upright face over a-b from z0, h high, facing right of a->b seen from above; width |ab|.
void Upright(SEEnclosure& e, XPoint a, XPoint b, double z0, double h) {
  a.z = b.z = z0;
  XPoint n = (b - a).Cross(XPoint(0, 0, 1));
  n.Normalize();
  SetWorldFace(e, {a, b, b + XPoint(0, 0, h), a + XPoint(0, 0, h)}, n);
  e.SetWidth(a.Distance2d(b));
}

void Flat(SEEnclosure& e, double x0, double y0, double x1, double y1, double z, bool up) {
  SetWorldFace(e, {XPoint(x0, y0, z), XPoint(x1, y0, z), XPoint(x1, y1, z), XPoint(x0, y1, z)},
               XPoint(0, 0, up ? 1 : -1));
}

struct Extent {
  double x0 = std::numeric_limits<double>::max(), y0 = x0, z0 = x0;
  double x1 = -x0, y1 = -x0, z1 = -x0;
  void Add(const XPoint& p) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
  }
};

Extent OutlineExtent(const std::vector<XPoly2D>& outlines) {
  Extent e;
  for (const XPoly2D& p : outlines)
    for (size_t i = 0; i < p.GetCount(); ++i)
      e.Add(p[i]);
  return e;
}

// One storey: a south wall with a bay-part window 1.5 x 1.8 and a door 0.9 x 2.1; an east wall
// left out (0x100) with a window; a virtual north wall; a conditioned and an unconditioned ground
// floor.
struct SceneOfStorey : ::testing::Test {
  void SetUp() override {
    storey = new SEStorey;
    storey->SetStoreyIndex(1);
    storey->SetStoreyCount(1);
    storey->SetBuilding(&building);
    building.GetStoreys().Append(storey);

    auto* south = Wall(1, {0, 0}, {6, 0});
    window = new SEWindow;
    window->SetEnclosureType(SEEnclosure::kExtWindow);
    Upright(*window, {1, 0}, {2.5, 0}, 0.9, 1.8);
    window->SetFeature(0x8, true);
    window->SetLocation(XPoint(1.75, 0, 0.9));
    window->SetHost(south);
    south->AddOpening(window);
    auto* door = new TKind<SEOpening>(5);
    Upright(*door, {4, 0}, {4.9, 0}, 0, 2.1);
    door->SetLocation(XPoint(4.45, 0, 0));
    door->SetHost(south);
    south->AddOpening(door);

    auto* east = Wall(1, {6, 0}, {6, 4});
    east->SetFeature(0x100, true);
    auto* hidden = new SEWindow;
    hidden->SetEnclosureType(SEEnclosure::kExtWindow);
    Upright(*hidden, {6, 1}, {6, 2}, 1, 1);
    hidden->SetHost(east);
    east->AddOpening(hidden);

    Wall(1, {6, 4}, {0, 4})->SetFeature(0x40, true);

    auto* room = Room("101", 0, 3);
    room->SetFeature(SESpace::kHeated | SESpace::kCooled, true);
    auto* cold = Room("102", 3, 6);
    Floor(0, 0, 3, 4)->SetDownSpace(room);
    Floor(3, 0, 6, 4)->SetDownSpace(cold);
  }
  void TearDown() override {
    view.DestroyWindow();
    parent.DestroyWindow();
  }
  SEWall* Wall(int kind, XPoint a, XPoint b) {
    auto* w = new TKind<SEWall>(kind);
    Upright(*w, a, b, 0, 3);
    w->SetStorey(storey);
    storey->AddWall(w);
    return w;
  }
  SESpace* Room(const char* code, double x0, double x1) {
    auto* room = new SESpace;
    room->SetCode(code);
    room->SetStorey(storey);
    room->SetHeight(3.0);
    XPoly2D plan;
    for (const XPoint& p : {XPoint(x0, 0), XPoint(x1, 0), XPoint(x1, 4), XPoint(x0, 4)})
      plan.AppendNode(p);
    plan.SetClosed(true);
    room->SetBoundary(plan);
    storey->AddSpace(room);
    return room;
  }
  SEFloor* Floor(double x0, double y0, double x1, double y1) {
    auto* f = new TKind<SEFloor>(8);
    Flat(*f, x0, y0, x1, y1, 0, false);
    f->SetStorey(storey);
    storey->GetFloors().Append(f);
    return f;
  }
  void Build() {
    ASSERT_TRUE(parent.CreateChild(nullptr, 1, CRect(0, 0, 400, 300)));
    view.SetBuilding(&building);
    ASSERT_TRUE(view.CreateChild(&parent, 200, CRect(0, 0, 200, 150)));
  }
  std::map<int, const CGeomGroup*> GroupsByKind() const {
    std::map<int, const CGeomGroup*> m;
    for (const auto& g : view.Groups())
      m[g->m_kind] = g.get();
    return m;
  }

  SEBuilding building;
  SEStorey* storey = nullptr;
  SEWindow* window = nullptr;
  CWnd parent;
  CBuildGeom view;
};

// A building with nothing in it: no extents, so the ground stays a point at the origin and the
// camera keeps its place.
TEST(SceneOfNothing, an_empty_building_leaves_the_ground_and_the_camera_alone) {
  SEBuilding building;
  CWnd parent;
  CBuildGeom view;
  ASSERT_TRUE(parent.CreateChild(nullptr, 1, CRect(0, 0, 400, 300)));
  view.SetBuilding(&building);
  const AcGePoint3d eye = view.Camera().m_eye, target = view.Camera().m_target;
  ASSERT_TRUE(view.CreateChild(&parent, 200, CRect(0, 0, 200, 150)));
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(view.GroundCorners()[i], AcGePoint3d(0, 0, 0)) << i;
  EXPECT_EQ(view.Camera().m_eye, eye);
  EXPECT_EQ(view.Camera().m_target, target);
  view.ResetView();
  EXPECT_EQ(view.Camera().m_eye, eye);
  view.DestroyWindow();
  parent.DestroyWindow();
}

TEST_F(SceneOfStorey, elements_go_to_the_groups_of_their_kinds) {
  Build();
  const auto groups = GroupsByKind();
  // kind -> entities: walls 1 (the virtual one apart), window 3, door 5, labels 302, floors.
  const std::map<int, int> expected = {{1, 1}, {3, 1}, {5, 1}, {200, 1}, {8, 1}, {302, 2}, {501, 1}};
  std::map<int, int> found;
  for (const auto& [kind, g] : groups)
    found[kind] = static_cast<int>(g->m_entities.size());
  EXPECT_EQ(found, expected);
  EXPECT_EQ(view.StoreyKeys(), (std::vector<int>{0, 1}));

  // The conditioned floor takes shadows in its colour, the unconditioned one does not.
  const SMaterialGL warm = ViewColours().Lookup("控温房间"), cold = ViewColours().Lookup("不控温房间");
  EXPECT_FALSE(groups.at(200)->HasFlag(kGroupNoShadows));
  EXPECT_TRUE(groups.at(8)->HasFlag(kGroupNoShadows));
  EXPECT_EQ(groups.at(200)->m_material.m_diffuse, warm.m_diffuse);
  EXPECT_EQ(groups.at(8)->m_material.m_diffuse, cold.m_diffuse);

  // The translucent virtual wall is drawn after every opaque group.
  ASSERT_FALSE(view.Groups().empty());
  EXPECT_EQ(view.Groups().back()->m_kind, 501);
  EXPECT_TRUE(view.Groups().back()->HasFlag(kGroupTranslucent));

  // Entities are numbered in the order they were made; storey elements carry the storey's key.
  std::vector<int> numbers;
  for (const auto& g : view.Groups())
    for (const auto& e : g->m_entities) {
      numbers.push_back(e->m_number);
      EXPECT_EQ(e->m_key, 1);
    }
  std::sort(numbers.begin(), numbers.end());
  for (int i = 0; i < static_cast<int>(numbers.size()); ++i)
    EXPECT_EQ(numbers[i], i);
}

TEST_F(SceneOfStorey, openings_are_two_sided_a_face_offset_off_their_plane) {
  Build();
  const auto groups = GroupsByKind();
  const CGeomEntity& win = *groups.at(3)->m_entities.at(0);
  ASSERT_EQ(win.FaceCount(), 4); // two triangles each side
  int front = 0, back = 0;
  for (const auto& f : win.m_faces) {
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(std::abs((*f)[k].y), CBuildGeom::kFaceOffset, 1e-12);
      EXPECT_GE((*f)[k].x, 1 - 1e-9);
      EXPECT_LE((*f)[k].x, 2.5 + 1e-9);
    }
    const XPoint n = f->GetNormal();
    // The side in front of the glass faces out (south), the one behind faces in.
    if ((*f)[0].y < 0 && n.y < -0.999)
      ++front;
    if ((*f)[0].y > 0 && n.y > 0.999)
      ++back;
    // The corner order agrees with the stored normal.
    const XPoint byCorners = ((*f)[1] - (*f)[0]).Cross((*f)[2] - (*f)[0]).Normalized();
    EXPECT_NEAR(byCorners.Dot(n), 1.0, 1e-9);
  }
  EXPECT_EQ(front, 2);
  EXPECT_EQ(back, 2);
  // A plain wall is one-sided in its plane.
  const CGeomEntity& wall = *groups.at(1)->m_entities.at(0);
  ASSERT_EQ(wall.FaceCount(), 2);
  for (const auto& f : wall.m_faces)
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR((*f)[k].y, 0.0, 1e-12);
}

TEST_F(SceneOfStorey, labels_lie_before_their_openings_at_the_drawing_scale) {
  Build();
  const CGeomGroup& labels = *GroupsByKind().at(302);
  const double h = DrawingOutputScale() * 4 / 1000;
  // The window's label centred h in front of its point (south), read along -x (turned by -pi).
  const struct {
    XPoint at;
    const char* text;
  } cases[] = {{XPoint(1.75, -h, 0.6), "TC1518"}, {XPoint(4.45, -h, 0.6), "M0921"}};
  ASSERT_EQ(labels.m_entities.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const CGeomEntity& e = *labels.m_entities[i];
    const Extent ext = OutlineExtent(e.m_outlines);
    EXPECT_NEAR((ext.x0 + ext.x1) / 2, cases[i].at.x, 1e-9) << cases[i].text;
    EXPECT_NEAR((ext.y0 + ext.y1) / 2, cases[i].at.y, 1e-9) << cases[i].text;
    EXPECT_NEAR(ext.z0, 0.6, 1e-12);
    EXPECT_NEAR(ext.z1, 0.6, 1e-12);
    EXPECT_NEAR(ext.y1 - ext.y0, h, 1e-9) << cases[i].text;
    const Extent raw = OutlineExtent(TextOutlines(cases[i].text));
    EXPECT_NEAR((ext.x1 - ext.x0) / h, (raw.x1 - raw.x0) / (raw.y1 - raw.y0), 1e-9) << cases[i].text;
    EXPECT_EQ(e.m_visible, view.LabelsVisible());
  }
  view.SetLabelsVisible(1, true);
  for (const auto& e : labels.m_entities)
    EXPECT_TRUE(e->m_visible);
  view.SetLabelsVisible(1, false);
  for (const auto& e : labels.m_entities)
    EXPECT_FALSE(e->m_visible);
}

TEST(OpeningLabel, kind_then_width_and_height_in_decimetres) {
  const struct {
    bool window;
    unsigned features;
    double w, h;
    const char* label;
  } cases[] = {
      {false, 0, 0.9, 2.1, "M0921"}, {true, 0x8, 1.5, 1.8, "TC1518"}, {true, 0, 1.5, 1.8, "C1518"},
      {true, 0, 0.6, 0.6, "C0606"},  {true, 0, 2.4, 1.5, "C2415"},    {false, 0, 1.0, 2.4, "M1024"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<SEOpening> op;
    if (c.window)
      op = std::make_unique<SEWindow>();
    else
      op = std::make_unique<TKind<SEOpening>>(5);
    Upright(*op, {0, 0}, {c.w, 0}, 0, c.h);
    op->SetFeature(c.features, true);
    EXPECT_EQ(OpeningLabelText(*op), c.label);
  }
  TKind<SEOpening> none(5);
  EXPECT_EQ(OpeningLabelText(none), "");
}

TEST(TextOutline, glyph_contours_cover_the_rasterised_ink) {
  LOGFONT font;
  font.lfHeight = 72;
  font.lfCharSet = 134;
  font.lfFaceName = "宋体";
  // Each character alone against the ink box of its bitmap (same font, same size); a text of two
  // against the first one's advance.
  for (char32_t ch : {U'M', U'C', U'8', U'O'}) {
    std::vector<std::uint8_t> bits;
    GlyphMetrics m;
    ASSERT_TRUE(GetGlyphBitmap(font, ch, bits, m));
    const std::string text(1, static_cast<char>(ch));
    const Extent e = OutlineExtent(TextOutlines(text));
    // The bitmap's box is whole pixels around the ink; the sampled curves stay inside the hull.
    EXPECT_NEAR(e.x0, m.originX, 1.0) << text;
    EXPECT_NEAR(e.x1, m.originX + m.blackBoxX, 1.0) << text;
    EXPECT_NEAR(e.y1, m.originY, 1.0) << text;
    EXPECT_NEAR(e.y0, m.originY - m.blackBoxY, 1.0) << text;
  }
  GlyphMetrics first;
  std::vector<std::uint8_t> bits;
  ASSERT_TRUE(GetGlyphBitmap(font, U'C', bits, first));
  const Extent one = OutlineExtent(TextOutlines("M"));
  const Extent two = OutlineExtent(TextOutlines("CM"));
  EXPECT_NEAR(two.x1, one.x1 + first.cellIncX, 1e-9);
}

// The flattened outline of round characters runs along the edge of the ink the rasteriser gives the
// same character about ten times larger (laid over the outline by the ink box): every point along it
// has both an inked and a blank pixel centre close by.
TEST(TextOutline, round_strokes_follow_the_edge_of_the_ink) {
  LOGFONT font;
  font.lfHeight = 720;
  font.lfCharSet = 134;
  font.lfFaceName = "宋体";
  for (char32_t ch : {U'O', U'S', U'e'}) {
    std::vector<std::uint8_t> bits;
    GlyphMetrics m;
    ASSERT_TRUE(GetGlyphBitmap(font, ch, bits, m));
    const int stride = (m.blackBoxX + 7) / 8;
    auto inked = [&](int col, int row) {
      if (col < 0 || row < 0 || col >= m.blackBoxX || row >= m.blackBoxY)
        return false;
      return (bits[static_cast<size_t>(row * stride + col / 8)] & (0x80 >> (col % 8))) != 0;
    };
    const std::string text(1, static_cast<char>(ch));
    const std::vector<XPoly2D> outlines = TextOutlines(text);
    const Extent box = OutlineExtent(outlines);
    const double scale = m.blackBoxY / (box.y1 - box.y0);
    // Distance (in the outline's pixels) from (x, y) to the nearest pixel centre inked (or blank).
    auto nearest = [&](double x, double y, bool ink) {
      double best = std::numeric_limits<double>::max();
      const double bx = (x - box.x0) * scale, by = (box.y1 - y) * scale;
      const int c0 = static_cast<int>(std::floor(bx)), r0 = static_cast<int>(std::floor(by));
      for (int r = r0 - 12; r <= r0 + 12; ++r)
        for (int c = c0 - 12; c <= c0 + 12; ++c)
          if (inked(c, r) == ink)
            best = std::min(best, std::hypot(c + 0.5 - bx, r + 0.5 - by));
      return best / scale;
    };
    double worst = 0.0;
    for (const XPoly2D& poly : outlines) {
      const size_t n = poly.GetCount();
      for (size_t i = 0; i < n; ++i) {
        const XPoint a = poly[i], b = poly[(i + 1) % n];
        const int steps = 1 + static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) * 10);
        for (int k = 0; k < steps; ++k) {
          const double t = static_cast<double>(k) / steps;
          const double x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
          worst = std::max(worst, std::max(nearest(x, y, true), nearest(x, y, false)));
        }
      }
    }
    // A tenth of a pixel for the larger ink, as much again for laying it over by the box.
    EXPECT_LT(worst, 0.3) << text;
  }
}

TEST(TextOutline, placing_centres_scales_and_turns) {
  std::vector<XPoly2D> outlines(1);
  for (const XPoint& p : {XPoint(0, 0), XPoint(4, 0), XPoint(4, 2), XPoint(0, 2)})
    outlines[0].AppendNode(p);
  PlaceTextOutlines(outlines, XPoint(10, 20), 1.0, std::acos(-1.0) / 2, 0.6);
  // Centre (2, 1) to (10, 20), scale 1/2, a quarter turn: the 4 x 2 box becomes 1 x 2.
  const Extent e = OutlineExtent(outlines);
  EXPECT_NEAR(e.x0, 9.5, 1e-12);
  EXPECT_NEAR(e.x1, 10.5, 1e-12);
  EXPECT_NEAR(e.y0, 19.0, 1e-12);
  EXPECT_NEAR(e.y1, 21.0, 1e-12);
  EXPECT_NEAR(outlines[0][0].x, 10.5, 1e-12); // (0, 0) -> (-1, -0.5) -> (0.5, -1)
  EXPECT_NEAR(outlines[0][0].y, 19.0, 1e-12);
  EXPECT_NEAR(outlines[0][0].z, 0.6, 1e-12);
}

// A closed box of four outer walls, 6 m east-west by 4 m, 3 m high, seen from above in the plan
// projection with the sun from the south at 45 degrees: the ground north of the house lies in its
// shadow for 3 m, the rest of the ground is lit (the colours as the view's lights give them).
TEST(SceneOfHouse, the_ground_north_of_the_walls_is_in_their_shadow) {
  SEBuilding building;
  auto* storey = new SEStorey;
  storey->SetStoreyIndex(1);
  storey->SetStoreyCount(1);
  storey->SetBuilding(&building);
  building.GetStoreys().Append(storey);
  const XPoint corners[] = {{0, 0}, {6, 0}, {6, 4}, {0, 4}};
  for (int i = 0; i < 4; ++i) {
    // Counter-clockwise seen from above: each wall faces out (to the right of its base line
    // walked clockwise), so walk the corners backwards.
    auto* w = new TKind<SEWall>(1);
    Upright(*w, corners[(i + 1) % 4], corners[i], 0, 3);
    w->SetStorey(storey);
    storey->AddWall(w);
  }
  // Extents 6 x 4 plus 10 each way = 16 x 14 on 160 x 140 pixels: 0.1 m a pixel, centre (3, 2).
  constexpr int kW = 160, kH = 140;
  CWnd parent;
  ASSERT_TRUE(parent.CreateChild(nullptr, 1, CRect(0, 0, 400, 300)));
  CBuildGeom view;
  view.SetBuilding(&building);
  ASSERT_TRUE(view.CreateChild(&parent, 200, CRect(0, 0, kW, kH)));
  ASSERT_TRUE(view.HasContext());
  view.SetPerspective(false);
  view.InitView();
  const double s = std::sqrt(0.5);
  view.SetShadows(true);
  view.SetSunDirection(XPoint(0, s, -s));
  CBitmap pic;
  ASSERT_TRUE(view.RenderPicture(pic));
  ASSERT_EQ(pic.Width(), kW);
  ASSERT_EQ(pic.Height(), kH);
  auto px = [](double x) { return static_cast<int>(std::floor((x + 5) * 10)); };
  auto py = [](double y) { return static_cast<int>(std::floor((9 - y) * 10)); };
  const SMaterialGL sun = ViewColours().Lookup("日光"), shade = ViewColours().Lookup("阴影");
  // Ground (0.243, 0.616, 0.243) x (global ambient 0.2 + the light's ambient + diffuse x cos 45).
  auto green = [&](const SMaterialGL& light) {
    return 255 * 0.616 * (0.2 + light.m_ambient[1] + light.m_diffuse[1] * s);
  };
  int shaded = 0, lit = 0;
  for (double x = -4.45; x < 11; x += 0.5)
    for (double y = -4.45; y < 9; y += 0.5) {
      const bool house = x > -0.3 && x < 6.3 && y > -0.3 && y < 4.3;
      const bool edge = std::fabs(y - 7) < 0.3 || std::fabs(x) < 0.3 || std::fabs(x - 6) < 0.3;
      if (house || edge)
        continue;
      const bool inShadow = x > 0 && x < 6 && y > 4 && y < 7;
      const COLORREF c = pic.GetPixel(px(x), py(y));
      EXPECT_NEAR(static_cast<int>((c >> 8) & 0xFF), green(inShadow ? shade : sun), 2) << x << "," << y;
      (inShadow ? shaded : lit)++;
    }
  EXPECT_GT(shaded, 30);
  EXPECT_GT(lit, 300);
  view.DestroyWindow();
  parent.DestroyWindow();
}

// A roof pitched 30 degrees, rising north from an eave at y = 5, z = 6 over a run of 9.6 m, given as
// the model gives it: a polyline in the plane of its normal (0, -sin 30, cos 30), the plane's x axis
// along +x and its y axis up the slope (0, cos 30, sin 30) by the drawing format's arbitrary-axis
// rule. Its faces lie in the roof's plane, face up the normal and reach 6 + 9.6 tan 30 at the ridge.
TEST(SceneOfRoof, a_pitched_roof_lies_in_its_plane_from_the_eave_up) {
  const double a = std::numbers::pi / 6;
  const XPoint ax(1, 0, 0), ay(0, std::cos(a), std::sin(a)), n(0, -std::sin(a), std::cos(a));
  auto dot = [](const XPoint& p, const XPoint& q) { return p.x * q.x + p.y * q.y + p.z * q.z; };
  const double rise = 9.6 * std::tan(a);
  const XPoint corners[] = {{8.6, 5, 6}, {12.2, 5, 6}, {12.2, 14.6, 6 + rise}, {8.6, 14.6, 6 + rise}};
  AcDbPolyline pl;
  for (unsigned i = 0; i < 4; ++i)
    pl.addVertexAt(i, AcGePoint2d(dot(corners[i], ax), dot(corners[i], ay)));
  pl.setNormal(n.AsVector());
  pl.setElevation(dot(corners[0], n));
  pl.setClosed(true);

  SEBuilding building;
  auto* storey = new SEStorey;
  storey->SetStoreyIndex(3);
  storey->SetStoreyCount(1);
  storey->SetBuilding(&building);
  building.GetStoreys().Append(storey);
  auto roof = std::make_unique<TKind<SEFloor>>(7);
  ASSERT_TRUE(roof->SetPolygon(pl));
  roof->SetStorey(storey);
  storey->GetFloors().Append(roof.release());
  CWnd parent;
  ASSERT_TRUE(parent.CreateChild(nullptr, 1, CRect(0, 0, 400, 300)));
  CBuildGeom view;
  view.SetBuilding(&building);
  ASSERT_TRUE(view.CreateChild(&parent, 200, CRect(0, 0, 200, 150)));
  const CGeomGroup& group = view.GetGroup(7);
  ASSERT_EQ(group.m_entities.size(), 1u);
  const CGeomEntity& e = *group.m_entities[0];
  ASSERT_EQ(e.FaceCount(), 2) << "one-sided: the quad's two triangles";
  Extent ext;
  double area = 0;
  for (const auto& f : e.m_faces) {
    for (int k = 0; k < 3; ++k) {
      const XPoint& p = (*f)[k];
      ext.Add(p);
      EXPECT_NEAR(p.z, 6 + (p.y - 5) * std::tan(a), 1e-9) << "in the roof's plane";
    }
    const XPoint u = (*f)[1] - (*f)[0], v = (*f)[2] - (*f)[0];
    const XPoint c = u.Cross(v);
    EXPECT_GT(dot(c, n), 0) << "corners counter-clockwise seen from above the roof";
    EXPECT_NEAR(f->GetNormal().x, n.x, 1e-12);
    EXPECT_NEAR(f->GetNormal().y, n.y, 1e-12);
    EXPECT_NEAR(f->GetNormal().z, n.z, 1e-12);
    area += std::sqrt(dot(c, c)) / 2;
  }
  EXPECT_NEAR(ext.x0, 8.6, 1e-9);
  EXPECT_NEAR(ext.x1, 12.2, 1e-9);
  EXPECT_NEAR(ext.y0, 5, 1e-9);
  EXPECT_NEAR(ext.y1, 14.6, 1e-9);
  EXPECT_NEAR(ext.z1, 6 + rise, 1e-9);
  EXPECT_NEAR(area, 3.6 * 9.6 / std::cos(a), 1e-9);
  view.DestroyWindow();
  parent.DestroyWindow();
}

} // namespace

// Scene graph without pixels: face classification, planes, receivers with split parts, the caster
// rule, keys, visibility, and the shadow matrix against the projection computed here.
#include "SceneBoxes.h"

#include "viewer/CGeomGroup.h"
#include "viewer/CVesVisSet.h"
#include "viewer/ShadowMatrix.h"

#include <gtest/gtest.h>

#include <cmath>

// The tests of this file and the names they take from their suite's namespace.
namespace SceneGraphCases {

using namespace scene_test;

namespace {

XPlane Ground() {
  XPlane p;
  p.c = 1;
  return p;
}

std::vector<std::unique_ptr<CGeomGroup>> OneGroupScene(std::vector<std::unique_ptr<CGeomEntity>> entities) {
  std::vector<std::unique_ptr<CGeomGroup>> groups;
  groups.push_back(std::make_unique<CGeomGroup>());
  for (auto& e : entities)
    groups.back()->AddEntity(std::move(e));
  return groups;
}

double AreaOf(const X3DFace& f) { return f.Area(); }

} // namespace

TEST(SceneGraph, faces_are_classified_by_the_first_corner_only_when_the_normals_are_equal) {
  const XPlane ground = Ground();
  // A face tilted so little that its normal equals the plane's within the point tolerance, but
  // crossing the plane: with the same normal its first corner decides; turned over, its corners do.
  const SGeomFace tiltedUp = Face({0, 0, 0.0002}, {1, 0, 0.0002}, {1, 1, -0.0002}, {0, 1, -0.0002});
  SGeomFace tiltedDown = tiltedUp;
  tiltedDown.Reverse();
  tiltedDown.SetNormal(-tiltedUp.GetNormal());
  struct Case { SGeomFace face; int expected; const char* what; } cases[] = {
      {Face({0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}), kFaceAbove, "parallel above"},
      {Face({0, 0, -1}, {1, 0, -1}, {1, 1, -1}, {0, 1, -1}), kFaceBelow, "parallel below"},
      {Face({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}), kFaceOn, "in the plane"},
      {Face({0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}), kFaceAbove, "opposite normal above, point by point"},
      {Face({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}), kFaceOn, "opposite normal in the plane"},
      {tiltedUp, kFaceAbove, "same normal: first corner above"},
      {tiltedDown, kFaceCrossing, "opposite normal: corners on both sides"},
      {Face({0, 0, -1}, {1, 0, -1}, {1, 0, 2}, {0, 0, 2}), kFaceCrossing, "wall through the plane"},
      {Face({0, 0, 0}, {1, 0, 0}, {1, 0, 2}, {0, 0, 2}), kFaceAbove, "wall standing on the plane"},
      {Face({0, 0, -3}, {1, 0, -3}, {1, 0, 0}, {0, 0, 0}), kFaceBelow, "wall hanging below"},
      {Face({0, 0, 0.0000005}, {1, 0, 0}, {1, 0, -0.0000005}, {0, 0, 0}), kFaceOn, "within 1e-6 counts as on"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClassifyFace(ground, c.face), c.expected) << c.what;
}

TEST(SceneGraph, add_entity_sorts_faces_into_planes_by_normal_and_first_corner) {
  CGeomGroup g;
  g.AddEntity(Box(0, 0, 1, 1, 0, 3));
  EXPECT_EQ(g.m_planes.size(), 6u);
  g.AddEntity(Box(5, 0, 6, 1, 0, 3)); // same bottom, top, south and north planes
  EXPECT_EQ(g.m_planes.size(), 8u);
  g.AddEntity(Slab(0, 5, 1, 6, 3)); // joins the top plane
  EXPECT_EQ(g.m_planes.size(), 8u);
  g.AddEntity(Slab(0, 5, 1, 6, 3, false)); // facing down at z = 3: a plane of its own
  EXPECT_EQ(g.m_planes.size(), 9u);
  std::size_t faces = 0;
  for (const auto& p : g.m_planes) {
    for (const CGeoFace* f : p->m_faces) {
      EXPECT_TRUE(f->GetNormal() == p->GetNormal());
      EXPECT_LT(std::fabs(p->Distance((*f)[0])), 1e-9);
    }
    faces += p->m_faces.size();
  }
  EXPECT_EQ(faces, 14u);
  EXPECT_EQ(g.GetEntity(3)->FaceCount(), 1);
  EXPECT_EQ(g.GetEntity(4), nullptr);
  EXPECT_EQ(g.GetEntity(-1), nullptr);
}

TEST(SceneGraph, a_wall_crossing_a_floor_shades_it_with_its_upper_part_only) {
  std::vector<std::unique_ptr<CGeomEntity>> entities;
  entities.push_back(Slab(0, 0, 10, 10, 0));
  entities.push_back(Wall(2, 6, 5, -1, 2)); // 1 below and 2 above the floor
  entities.push_back(Box(7, 7, 8, 8, 1, 2)); // wholly above
  entities.push_back(Slab(0, 0, 10, 10, -2)); // wholly below
  auto groups = OneGroupScene(std::move(entities));
  for (const auto& g : groups)
    g->PrepareShadowReceivers(groups);
  const CGeomPlane* floor = groups[0]->m_planes[0].get();
  ASSERT_EQ(floor->m_faces.size(), 1u) << "the slab below shares the normal, not the plane";
  ASSERT_FALSE(floor->m_splitParts.empty());
  double area = 0;
  for (const auto& part : floor->m_splitParts) {
    area += AreaOf(*part);
    for (int i = 0; i < part->CornerCount(); ++i)
      EXPECT_GE((*part)[i].z, -1e-9);
    EXPECT_EQ(part->m_owner, groups[0]->GetEntity(1));
    EXPECT_TRUE(part->GetNormal() == XPoint(0, -1, 0));
  }
  EXPECT_NEAR(area, 4 * 2, 1e-9) << "the part of the wall above the floor";
  // Candidates: the box's faces above the floor (top, sides; its bottom at z = 1 faces down but lies
  // above); nothing of the wall (it crosses) nor of the slab below.
  EXPECT_EQ(floor->m_candidates.size(), 6u);
  for (const CGeoFace* f : floor->m_candidates)
    EXPECT_EQ(f->m_owner, groups[0]->GetEntity(2));
  // The corners: the floor's bounding rectangle.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(floor->m_corners[i].z, 0, 1e-9);
    EXPECT_TRUE(std::fabs(floor->m_corners[i].x) < 1e-9 || std::fabs(floor->m_corners[i].x - 10) < 1e-9);
  }
}

TEST(SceneGraph, the_caster_rule_needs_light_on_the_face_no_depth_beyond_and_an_overlap) {
  // The receiver: the floor [0,10]^2 at z = 0; sun straight down, so sun z = -world z.
  CGeomGroup g;
  g.AddEntity(Slab(0, 0, 10, 10, 0));
  CGeomPlane& plane = *g.m_planes[0];
  plane.m_corners = X3DFace(XPoint(0, 0, 0), XPoint(10, 0, 0), XPoint(10, 10, 0), XPoint(0, 10, 0));
  CGeomEntity owner;
  struct Case { SGeomFace face; bool caster; const char* what; } cases[] = {
      {Face({1, 1, 2}, {3, 1, 2}, {3, 3, 2}, {1, 3, 2}), true, "lit, above, overlapping"},
      {Face({1, 1, 2}, {1, 3, 2}, {3, 3, 2}, {3, 1, 2}), false, "facing away from the sun"},
      {Face({1, 1, -0.00005}, {3, 1, -0.00005}, {3, 3, -0.00005}, {1, 3, -0.00005}), true, "5e-5 beyond"},
      {Face({1, 1, -0.0002}, {3, 1, -0.0002}, {3, 3, -0.0002}, {1, 3, -0.0002}), false, "2e-4 beyond"},
      {Face({9.9995, 1, 2}, {12, 1, 2}, {12, 3, 2}, {9.9995, 3, 2}), false, "overlap 0.0005 in x"},
      {Face({9.998, 1, 2}, {12, 1, 2}, {12, 3, 2}, {9.998, 3, 2}), true, "overlap 0.002 in x"},
      {Face({1, 10.0005, 2}, {3, 10.0005, 2}, {3, 12, 2}, {1, 12, 2}), false, "no overlap in y"},
  };
  std::vector<std::unique_ptr<CGeoFace>> faces;
  for (const auto& c : cases) {
    faces.push_back(std::make_unique<CGeoFace>(c.face, &owner));
    plane.m_candidates = {faces.back().get()};
    g.UpdateShadowCasters(XPoint(0, 0, -1));
    EXPECT_EQ(plane.m_casters.size(), c.caster ? 1u : 0u) << c.what;
  }
}

TEST(SceneGraph, negative_keys_never_shadow_hidden_entities_still_cast_and_excluded_groups_take_no_part) {
  std::vector<std::unique_ptr<CGeomGroup>> groups;
  groups.push_back(std::make_unique<CGeomGroup>());
  groups[0]->AddEntity(Slab(0, 0, 20, 20, 0));
  groups.push_back(std::make_unique<CGeomGroup>());
  CGeomEntity& hidden = groups[1]->AddEntity(Box(2, 2, 4, 4, 0, 3));
  hidden.m_visible = false;
  CGeomEntity& axis = groups[1]->AddEntity(Box(10, 10, 12, 12, 0, 3, -1));
  groups.push_back(std::make_unique<CGeomGroup>());
  groups[2]->SetFlag(kGroupNoShadows, true);
  groups[2]->AddEntity(Box(14, 14, 16, 16, 0, 3));
  groups.push_back(std::make_unique<CGeomGroup>());
  groups[3]->SetFlag(kGroupTranslucent, true);
  groups[3]->AddEntity(Box(6, 14, 8, 16, 0, 3));
  const XPoint sun = XPoint(0, 1, -1).Normalized();
  for (const auto& g : groups) {
    g->PrepareShadowReceivers(groups);
    g->UpdateShadowCasters(sun);
  }
  const CGeomPlane& floor = *groups[0]->m_planes[0];
  ASSERT_FALSE(floor.m_casters.empty());
  for (const CGeoFace* c : floor.m_casters)
    EXPECT_EQ(c->m_owner, &hidden) << "only the hidden box casts";
  // Its top and south faces are lit; north, east, west and bottom are not.
  EXPECT_EQ(floor.m_casters.size(), 2u);
  // The excluded groups receive nothing.
  for (std::size_t i = 2; i < 4; ++i)
    for (const auto& p : groups[i]->m_planes)
      EXPECT_TRUE(p->m_candidates.empty() && p->m_casters.empty());
  // Faces of the negative key are nobody's casters.
  for (const auto& p : groups[1]->m_planes)
    for (const CGeoFace* c : p->m_casters)
      EXPECT_NE(c->m_owner, &axis);
}

TEST(SceneGraph, the_shadow_matrix_projects_along_the_light_onto_the_plane) {
  const XPoint lights[] = {XPoint(0, 1, -1).Normalized(), XPoint(0.3, -0.2, -0.9), XPoint(-1, 2, -0.5)};
  const XPoint points[] = {{0, 0, 0}, {1, 2, 3}, {-4, 5, 0.5}, {10, -3, 7}};
  for (const XPoint& l : lights) {
    float m[16];
    ASSERT_TRUE(MakeShadowMatrix(Ground(), l, m));
    EXPECT_FLOAT_EQ(m[15], 1.0f) << "last row (0, 0, 0, 1)";
    EXPECT_FLOAT_EQ(m[3], 0.0f);
    EXPECT_FLOAT_EQ(m[7], 0.0f);
    EXPECT_FLOAT_EQ(m[11], 0.0f);
    for (const XPoint& p : points) {
      const XPoint expected = p - l * (p.z / l.z);
      const XPoint got = ApplyColumnMatrix(m, p);
      EXPECT_NEAR(got.x, expected.x, 1e-5);
      EXPECT_NEAR(got.y, expected.y, 1e-5);
      EXPECT_NEAR(got.z, 0.0, 1e-5);
    }
  }
  // A tilted plane x = 2: points land on it along the light.
  XPlane wall(XPoint(2, 0, 0), XPoint(1, 0, 0));
  float m[16];
  ASSERT_TRUE(MakeShadowMatrix(wall, XPoint(1, 1, -1), m));
  const XPoint hit = ApplyColumnMatrix(m, XPoint(0, 0, 5));
  EXPECT_NEAR(hit.x, 2, 1e-5);
  EXPECT_NEAR(hit.y, 2, 1e-5);
  EXPECT_NEAR(hit.z, 3, 1e-5);
  // Light along the plane: nothing is built.
  float untouched[16] = {7};
  EXPECT_FALSE(MakeShadowMatrix(Ground(), XPoint(1, 0, 0), untouched));
  EXPECT_FALSE(MakeShadowMatrix(Ground(), XPoint(1, 0, 1e-13), untouched));
  EXPECT_EQ(untouched[0], 7);
}

TEST(SceneGraph, visibility_follows_the_keys) {
  CGeomGroup g;
  for (int key : {0, 1, 2, 2, -1})
    g.AddEntity(Box(0, 0, 1, 1, 0, 1, key));
  auto visible = [&] {
    std::string s;
    for (const auto& e : g.m_entities)
      s += e->m_visible ? '1' : '0';
    return s;
  };
  g.SetKeyVisible(2, false);
  EXPECT_EQ(visible(), "11001");
  g.ShowOnlyKey(1);
  EXPECT_EQ(visible(), "01000");
  g.ShowKeys({0, 2, -1});
  EXPECT_EQ(visible(), "10111");
  g.SetKeyVisible(-1, false);
  EXPECT_EQ(visible(), "10110");
  g.SetFlag(kGroupUnpickable, true);
  g.SetFlag(kGroupTranslucent, true);
  g.SetFlag(kGroupUnpickable, false);
  EXPECT_EQ(g.m_flags, kGroupTranslucent);
}

} // namespace SceneGraphCases

// The model view of the shipped sample drawings, built as the observation window builds it: every
// face lies inside the box the sample's own sizes give each storey (so no roof plane reaches into
// the sky and no floor hangs under the ground), and the faces of the roof storey make one shell
// over the top storey's outline: every edge is met by an edge of a neighbouring face running the
// other way, except the foot of the shell on the outline at the roof storey's level and the foot
// of a dormer, which rests inside a face of the roof it stands on; every point of the outline lies
// under a face of a roof.
#include "viewer/CBuildGeom.h"
#include "viewer/PrepareBuilding.h"

#include "CurrentDrawing.h"

#include "model/SEBuilding.h"
#include "model/SEEnclosure.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include "ui/CWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// A namespace of its own: the test programs are built in units that join several files.
namespace sample_scene_test {

using scene_test::CurrentDrawing;

// Double-sided faces (openings, ground floors) lie 0.01 m off their plane, fire-barrier bands 1.2
// times that; everything else on it.
constexpr double kOff = 0.012 + 1e-9;
constexpr double kTol = 1e-5;
// A dormer's foot lies on the roof's plane to a tenth of a millimetre.
constexpr double kSeatTol = 1e-4;

struct SBox {
  int key;
  double x0, y0, x1, y1, z0, z1;
};

// The sizes come from the sample drawings (samples/buildings/SampleBuildings.cpp), in metres: each
// storey frame's base point lies 5 m west and 5 m south of the building's south-west corner.
struct SSample {
  const char* what;
  const char* file;
  std::vector<SBox> storeys; // every storey key that has faces, with its box
  int roofKey;               // the roof storey
  double x0, y0, x1, y1;     // the top storey's outline (a rectangle)
  double level;              // the roof storey's level
  int dormers;               // storeys' dormers: a shell of their own standing on the roof
};

// The sample's name in the test's messages.
void PrintTo(const SSample& s, std::ostream* os) { *os << s.what; }

const double kRise = 9.6 * std::tan(std::numbers::pi / 6);

const SSample kSamples[] = {
    // Two storeys 7.2 x 9.6 x 3; a bay window 0.6 deep on the west of storey 1, a balcony 1.5 deep
    // on the south of storey 2; over storey 2 a flat roof on the west half and a roof rising 30°
    // north from the south eave on the east half, with a dormer on it.
    {"residential",
     "/samples/residential/residential-2storey.dwx",
     {{1, 5 - 0.6, 5, 12.2, 14.6, 0, 3}, {2, 5, 5 - 1.5, 12.2, 14.6, 3, 6}, {3, 5, 5, 12.2, 14.6, 6, 6 + kRise}},
     3,
     5,
     5,
     12.2,
     14.6,
     6,
     1},
    // One storey 21.6 x 12 x 4.2 with columns 0.5 x 0.5 on the grid's corners; a flat roof with a
    // skylight.
    {"public",
     "/samples/public/public-small.dwx",
     {{1, 5 - 0.25, 5 - 0.25, 26.6 + 0.25, 17 + 0.25, 0, 4.2}, {2, 5, 5, 26.6, 17, 4.2, 4.2}},
     2,
     5,
     5,
     26.6,
     17,
     4.2,
     0},
};

// Kinds of openings (drawn double-sided inside their host), of the roofs, and of what is no face of
// the building (outlines of labels and axes, window grids).
const std::set<int> kOpeningKinds = {3, 4, 5, 6, 11, 14, 15, 19, 111};
const std::set<int> kRoofKinds = {SEEnclosure::kRoof, SEEnclosure::kPerimeterRoof, 112};

struct SFace {
  std::vector<XPoint> p; // distinct corners in their order
  XPoint n;
  const CGeomEntity* owner;
  int kind;
};

std::vector<XPoint> Corners(const CGeoFace& f) {
  std::vector<XPoint> p;
  for (int k = 0; k < 4; ++k)
    if (p.empty() || (f[k] - p.back()).Length() > kTol)
      p.push_back(f[k]);
  if (p.size() > 1 && (p.back() - p.front()).Length() <= kTol)
    p.pop_back();
  return p;
}

// p inside the convex face f, edges included, and within tol of its plane.
bool OnFace(const SFace& f, const XPoint& p, double tol = kTol) {
  XPoint n = f.n;
  if (!n.Normalize() || std::fabs((p - f.p[0]).Dot(n)) > tol)
    return false;
  for (size_t k = 0; k < f.p.size(); ++k) {
    const XPoint& a = f.p[k];
    const XPoint& b = f.p[(k + 1) % f.p.size()];
    XPoint side = b - a;
    const double len = side.Length();
    if (len <= kTol)
      continue;
    if ((side * (1.0 / len)).Cross(p - a).Dot(n) < -kTol)
      return false;
  }
  return true;
}

std::string Str(const XPoint& p) {
  char s[96];
  std::snprintf(s, sizeof s, "(%.3f %.3f %.3f)", p.x, p.y, p.z);
  return s;
}

class SampleScene : public ::testing::TestWithParam<SSample> {
protected:
  void SetUp() override {
    ASSERT_TRUE(dwg.Ok()) << GetParam().file;
    building = PrepareBuilding(ws);
    ASSERT_TRUE(building);
    ASSERT_TRUE(parent.CreateChild(nullptr, 1, CRect(0, 0, 400, 300)));
    view.SetBuilding(building.get());
    ASSERT_TRUE(view.CreateChild(&parent, 200, CRect(0, 0, 200, 150)));
  }
  void TearDown() override {
    view.DestroyWindow();
    parent.DestroyWindow();
  }

  ScopedAppRoot root{std::string(VESK_SOURCE_DIR) + "/data"};
  CurrentDrawing dwg{std::string(VESK_SOURCE_DIR) + GetParam().file};
  TWorkSet ws;
  std::unique_ptr<SEBuilding> building;
  CWnd parent;
  CBuildGeom view;
};

TEST_P(SampleScene, every_face_lies_inside_its_storeys_box) {
  const SSample& s = GetParam();
  std::set<int> keysWithFaces;
  int faces = 0;
  for (const auto& g : view.Groups())
    for (const auto& e : g->m_entities) {
      if (e->m_faces.empty())
        continue;
      keysWithFaces.insert(e->m_key);
      const auto box = std::find_if(s.storeys.begin(), s.storeys.end(), [&](const SBox& b) { return b.key == e->m_key; });
      ASSERT_NE(box, s.storeys.end()) << "a face of storey " << e->m_key << ", kind " << g->m_kind;
      for (const auto& f : e->m_faces) {
        ++faces;
        for (int k = 0; k < 4; ++k) {
          const XPoint& p = (*f)[k];
          EXPECT_TRUE(p.x >= box->x0 - kOff && p.x <= box->x1 + kOff && p.y >= box->y0 - kOff &&
                      p.y <= box->y1 + kOff && p.z >= box->z0 - kOff && p.z <= box->z1 + kOff)
              << "kind " << g->m_kind << " of storey " << e->m_key << ": corner " << Str(p) << " outside "
              << Str(XPoint(box->x0, box->y0, box->z0)) << ".." << Str(XPoint(box->x1, box->y1, box->z1));
        }
      }
    }
  EXPECT_GT(faces, 50);
  for (const SBox& b : s.storeys)
    EXPECT_TRUE(keysWithFaces.count(b.key)) << "storey " << b.key << " is drawn";
}

TEST_P(SampleScene, the_roof_storeys_faces_close_over_the_top_storeys_outline) {
  const SSample& s = GetParam();
  std::vector<SFace> shell;
  for (const auto& g : view.Groups()) {
    if (kOpeningKinds.count(g->m_kind) || g->m_kind >= 300)
      continue;
    for (const auto& e : g->m_entities)
      if (e->m_key == s.roofKey)
        for (const auto& f : e->m_faces) {
          SFace face{Corners(*f), f->GetNormal(), e.get(), g->m_kind};
          if (face.p.size() >= 3)
            shell.push_back(std::move(face));
        }
  }
  ASSERT_FALSE(shell.empty());

  auto onOutline = [&](const XPoint& p) {
    if (std::fabs(p.z - s.level) > kTol)
      return false;
    const bool alongX = (std::fabs(p.y - s.y0) <= kTol || std::fabs(p.y - s.y1) <= kTol) && p.x >= s.x0 - kTol &&
                        p.x <= s.x1 + kTol;
    const bool alongY = (std::fabs(p.x - s.x0) <= kTol || std::fabs(p.x - s.x1) <= kTol) && p.y >= s.y0 - kTol &&
                        p.y <= s.y1 + kTol;
    return alongX || alongY;
  };
  // A foot standing inside a face of a roof of another element (a dormer on the main roof).
  int seated = 0;
  auto onRoof = [&](const XPoint& p, const CGeomEntity* self) {
    for (const SFace& f : shell)
      if (f.owner != self && kRoofKinds.count(f.kind) && OnFace(f, p, kSeatTol))
        return true;
    return false;
  };

  for (const SFace& f : shell)
    for (size_t k = 0; k < f.p.size(); ++k) {
      const XPoint a = f.p[k], b = f.p[(k + 1) % f.p.size()];
      const double len = (b - a).Length();
      const XPoint u = (b - a) * (1.0 / len);
      // The stretches of this edge that edges of other faces, running the other way, cover.
      std::vector<std::pair<double, double>> covered;
      for (const SFace& o : shell) {
        if (&o == &f)
          continue;
        for (size_t j = 0; j < o.p.size(); ++j) {
          const XPoint c = o.p[j], d = o.p[(j + 1) % o.p.size()];
          if ((d - c).Dot(u) >= 0.0)
            continue;
          const double tc = (c - a).Dot(u), td = (d - a).Dot(u);
          if ((c - a - u * tc).Length() > kTol || (d - a - u * td).Length() > kTol)
            continue;
          const double lo = std::max(0.0, std::min(tc, td)), hi = std::min(len, std::max(tc, td));
          if (hi - lo > kTol)
            covered.emplace_back(lo, hi);
        }
      }
      std::sort(covered.begin(), covered.end());
      std::vector<std::pair<double, double>> open;
      double at = 0.0;
      for (const auto& [lo, hi] : covered) {
        if (lo > at + kTol)
          open.emplace_back(at, lo);
        at = std::max(at, hi);
      }
      if (len > at + kTol)
        open.emplace_back(at, len);
      for (const auto& [lo, hi] : open)
        for (double w : {0.25, 0.5, 0.75}) {
          const XPoint p = a + u * (lo + (hi - lo) * w);
          const bool foot = onOutline(p);
          const bool onRoofFace = !foot && onRoof(p, f.owner);
          seated += onRoofFace;
          EXPECT_TRUE(foot || onRoofFace) << "kind " << f.kind << ": the edge " << Str(a) << " - " << Str(b)
                                          << " is open at " << Str(p);
        }
    }
  if (s.dormers > 0) {
    EXPECT_GT(seated, 0) << "the dormer's foot rests on the roof";
  }

  // Every point of the outline lies under a roof face: a grid of points off the grid lines.
  const int nx = 29, ny = 31;
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      const double x = s.x0 + (s.x1 - s.x0) * (i + 0.5) / nx, y = s.y0 + (s.y1 - s.y0) * (j + 0.5) / ny;
      bool under = false;
      for (const SFace& f : shell) {
        if (!kRoofKinds.count(f.kind) || f.n.z <= 0.0)
          continue;
        // The face's height over (x, y) from its plane, then the point there on the face.
        const double z = f.p[0].z - ((x - f.p[0].x) * f.n.x + (y - f.p[0].y) * f.n.y) / f.n.z;
        if (OnFace(f, XPoint(x, y, z)) && z >= s.level - kTol) {
          under = true;
          break;
        }
      }
      EXPECT_TRUE(under) << "no roof over (" << x << ", " << y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleScene, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<SSample>& i) { return std::string(i.param.what); });

} // namespace sample_scene_test

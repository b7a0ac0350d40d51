// PolyFaceSelectionTest.cpp - the orientation of polyface meshes by their area-weighted mean
// normal, and "XZWG" with its options window and its layer picking.
#include "tools/CDlgSelOptPolyFace.h"
#include "tools/PolyFaceSelection.h"

#include "../support/EnvelopeFixture.h"
#include "options/project/OptionsTestSupport.h"
#include "support/ScopedGlobals.h"

#include "foundation/CAutoSysVar.h"
#include "foundation/TrueAzimuth.h"
#include "settings/CVesStdSetting.h"

#include "cad/AcDbAttribute.h"
#include "cad/AcDbBlockReference.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbFaceRecord.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbObject.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "cad/AcDbPolyFaceMeshVertex.h"
#include "cad/AcutResbuf.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"
#include "cad/EdSelection.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/XPoint.h"
#include "ui/CModelessDialog.h"
#include "ui/CWnd.h"

#include "base/AdsOut.h"

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

using optionstest::TempFolder;

namespace {

constexpr double kPi = std::numbers::pi;

struct SFace {
  int v[4];
};

// A mesh of the vertices (mm) and face records (vertex numbers as filed: negative hides an edge,
// 0 repeats a corner).
AcDbPolyFaceMesh* MakeMesh(const std::vector<XPoint>& vertices, const std::vector<SFace>& faces) {
  auto* mesh = new AcDbPolyFaceMesh();
  for (const XPoint& p : vertices)
    mesh->appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(p.x, p.y, p.z)));
  for (const SFace& f : faces) {
    auto* record = new AcDbFaceRecord(static_cast<Adesk::Int16>(f.v[0]), static_cast<Adesk::Int16>(f.v[1]),
                                      static_cast<Adesk::Int16>(f.v[2]), static_cast<Adesk::Int16>(f.v[3]));
    // A record the mesh refuses (a vertex it lacks) stays ours.
    if (mesh->appendFaceRecord(record) != Acad::eOk)
      delete record;
  }
  return mesh;
}

// A square of side 1000 facing up (counter-clockwise seen from above).
AcDbPolyFaceMesh* UpSquare(double z = 0) {
  return MakeMesh({{0, 0, z}, {1000, 0, z}, {1000, 1000, z}, {0, 1000, z}}, {{{1, 2, 3, 4}}});
}
// A square of side 1000 in the plane x = 0 facing +x (east with north up the drawing).
AcDbPolyFaceMesh* EastSquare() {
  return MakeMesh({{0, 0, 0}, {0, 1000, 0}, {0, 1000, 1000}, {0, 0, 1000}}, {{{1, 2, 3, 4}}});
}
// The up square turned by `degrees` about the y axis: its normal leans towards +x.
AcDbPolyFaceMesh* TiltedSquare(double degrees) {
  const double a = degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a);
  auto turn = [&](double x, double y) { return XPoint(x * c, y, -x * s); };
  return MakeMesh({turn(0, 0), turn(1000, 0), turn(1000, 1000), turn(0, 1000)}, {{{1, 2, 3, 4}}});
}

// The standard's class of a normal computed here: tilt classes first, then azimuth classes.
int ExpectedType(const XPoint& n) {
  const double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  const int byTilt = CVesStdSetting::g_stdSet.CalTiltType(std::acos(n.z / len) * 180.0 / kPi);
  if (byTilt != Vesk::kOrientUndetermined)
    return byTilt;
  return CVesStdSetting::g_stdSet.CalAzimuthType(TrueAzimuth(std::atan2(n.y, n.x)) * 180.0 / kPi, nullptr);
}

class PolyFaceSelection : public EnvelopeDrawing {
protected:
  void SetUp() override {
    EnvelopeDrawing::SetUp();
    m_settings = std::make_unique<ScopedUserSettingsFile>(m_dir.File("user.ini"));
  }
  void TearDown() override {
    acedSSSetFirst(nullptr, nullptr);
    m_settings.reset();
    EnvelopeDrawing::TearDown();
  }
  AcDbObjectId Add(AcDbPolyFaceMesh* mesh, const char* layer = nullptr) {
    if (layer) {
      AssureLayer(layer, 1, &Db());
      mesh->setLayer(layer);
    }
    return AddToModelSpace(mesh, 1, &Db());
  }
  std::string Run(const std::string& script) {
    EdScriptResponder responder(script);
    EdResponderScope scope(&responder);
    const EdAnswerFilter old = EdSetAnswerFilter([](std::string_view line) {
      if (!CModelessDialog::TargetOf(line))
        return false;
      std::string error;
      EXPECT_TRUE(CModelessDialog::ApplyScriptLine(line, error)) << error;
      CWnd::PumpMessages();
      return true;
    });
    AdsOutCapture out;
    CmdSelPolyFaces();
    EdSetAnswerFilter(old);
    return out.Text();
  }
  static std::set<AcDbObjectId> PickFirst() {
    std::set<AcDbObjectId> ids;
    resbuf* set = nullptr;
    if (acedSSGetFirst(nullptr, &set) != RTNORM || set == nullptr)
      return ids;
    std::int32_t n = 0;
    acedSSLength(set->resval.rlname, &n);
    for (std::int32_t i = 0; i < n; ++i) {
      ads_name e;
      AcDbObjectId id;
      if (acedSSName(set->resval.rlname, i, e) == RTNORM && acdbGetObjectId(id, e) == Acad::eOk)
        ids.insert(id);
    }
    acedSSFree(set->resval.rlname);
    acutRelRb(set);
    return ids;
  }
  static std::string HandleText(AcDbObjectId id) { return id.handle().ascii(); }
  TempFolder m_dir;
  std::unique_ptr<ScopedUserSettingsFile> m_settings;
};

TEST_F(PolyFaceSelection, mean_normal_weighs_faces_by_area) {
  // A 2 x 2 m face up and a 1 x 1 m face east: (1 * (1,0,0) + 4 * (0,0,1)) / 5.
  std::unique_ptr<AcDbPolyFaceMesh> mesh(MakeMesh(
      {{0, 0, 0}, {2000, 0, 0}, {2000, 2000, 0}, {0, 2000, 0}, {5000, 0, 0}, {5000, 1000, 0}, {5000, 1000, 1000}, {5000, 0, 1000}},
      {{{1, 2, 3, 4}}, {{5, 6, 7, 8}}}));
  XPoint n;
  ASSERT_TRUE(PolyFaceMeanNormal(*mesh, n));
  EXPECT_NEAR(n.x, 0.2, 1e-12);
  EXPECT_NEAR(n.y, 0.0, 1e-12);
  EXPECT_NEAR(n.z, 0.8, 1e-12);
}

TEST_F(PolyFaceSelection, orientation_types_follow_the_mean_normal) {
  const double c30 = std::cos(kPi / 6), s30 = std::sin(kPi / 6);
  const struct {
    const char* what;
    AcDbPolyFaceMesh* mesh;
    XPoint normal; // worked out by hand
  } cases[] = {
      {"up", UpSquare(), XPoint(0, 0, 1)},
      {"east", EastSquare(), XPoint(1, 0, 0)},
      {"30 degrees from up, leaning east", TiltedSquare(30), XPoint(s30, 0, c30)},
      {"80 degrees from up, leaning east", TiltedSquare(80), XPoint(std::sin(80 * kPi / 180), 0, std::cos(80 * kPi / 180))},
      {"facing down", MakeMesh({{0, 0, 0}, {0, 1000, 0}, {1000, 1000, 0}, {1000, 0, 0}}, {{{1, 2, 3, 4}}}), XPoint(0, 0, -1)},
      // Hidden edges are negative numbers; a 0 at the fourth corner closes a triangle.
      {"triangle with hidden edges facing west",
       MakeMesh({{0, 0, 0}, {0, 0, 1000}, {0, 1000, 0}}, {{{1, -2, 3, 0}}}), XPoint(-1, 0, 0)},
      {"square of two triangles with 0 repeating the previous corner",
       MakeMesh({{0, 0, 0}, {1000, 0, 0}, {1000, 0, 1000}, {0, 0, 1000}}, {{{1, 2, -3, 0}}, {{-1, 3, 4, 4}}}),
       XPoint(0, -1, 0)},
  };
  for (const auto& c : cases) {
    std::unique_ptr<AcDbPolyFaceMesh> mesh(c.mesh);
    XPoint n;
    ASSERT_TRUE(PolyFaceMeanNormal(*mesh, n)) << c.what;
    EXPECT_NEAR(n.x, c.normal.x, 1e-9) << c.what;
    EXPECT_NEAR(n.y, c.normal.y, 1e-9) << c.what;
    EXPECT_NEAR(n.z, c.normal.z, 1e-9) << c.what;
    EXPECT_EQ(PolyFaceOrientType(*mesh), ExpectedType(c.normal)) << c.what;
  }
  EXPECT_EQ(ExpectedType(XPoint(0, 0, 1)), Vesk::kUp);
  EXPECT_EQ(ExpectedType(XPoint(1, 0, 0)), Vesk::kEast);
}

TEST_F(PolyFaceSelection, a_mesh_without_area_has_no_orientation) {
  // Collinear corners and a face naming a vertex the mesh lacks: no area, no mean normal.
  std::unique_ptr<AcDbPolyFaceMesh> line(MakeMesh({{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}}, {{{1, 2, 3, 0}}}));
  XPoint n;
  EXPECT_FALSE(PolyFaceMeanNormal(*line, n));
  EXPECT_EQ(PolyFaceOrientType(*line), Vesk::kOrientUndetermined);
  std::unique_ptr<AcDbPolyFaceMesh> missing(MakeMesh({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}, {{{1, 2, 9, 0}}}));
  EXPECT_FALSE(PolyFaceMeanNormal(*missing, n));
}

TEST_F(PolyFaceSelection, xzwg_keeps_meshes_by_orientation_and_restores_cmdecho) {
  const AcDbObjectId up = Add(UpSquare());
  const AcDbObjectId east = Add(EastSquare());
  const AcDbObjectId flat = Add(MakeMesh({{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}}, {{{1, 2, 3, 0}}}));
  ASSERT_EQ(SetIntSysVar("CMDECHO", 1), RTNORM);
  // Defaults: orientation on with only "上", layer filter on with no layers.
  std::string out = Run("ALL\n\n");
  EXPECT_EQ(PickFirst(), std::set<AcDbObjectId>{up}) << out;
  EXPECT_NE(out.find(" 选择了1个对象"), std::string::npos) << out;
  int echo = 0;
  ASSERT_TRUE(GetIntSysVar("CMDECHO", echo));
  EXPECT_EQ(echo, 1);
  // "东" ticked in the window at the prompt.
  out = Run("in 12022 check 10061 1\nALL\n\n");
  EXPECT_EQ(PickFirst(), (std::set<AcDbObjectId>{up, east})) << out;
  // Orientation filter off: the mesh without area is kept too.
  out = Run("in 12022 check 10192 0\nALL\n\n");
  EXPECT_EQ(PickFirst(), (std::set<AcDbObjectId>{up, east, flat})) << out;
  CDlgSelOptPolyFace kept;
  EXPECT_FALSE(kept.m_bOrientation);
  EXPECT_TRUE(kept.m_bEast);
  // A cancelled selection leaves the pick-first set as it was.
  Run("^C\n");
  EXPECT_EQ(PickFirst(), (std::set<AcDbObjectId>{up, east, flat}));
}

TEST_F(PolyFaceSelection, layers_picked_in_the_drawing) {
  const AcDbObjectId a = Add(UpSquare(), "屋面A");
  const AcDbObjectId b = Add(UpSquare(100), "屋面B");
  const AcDbObjectId c = Add(UpSquare(200), "屋面C");
  // a twice (listed once), then b, then U takes b back; Enter ends the picking.
  const std::string script = "t\nhandle=" + HandleText(a) + "\nhandle=" + HandleText(a) + "\nhandle=" + HandleText(b) +
                             "\nhandle=" + HandleText(c) + "\nU\nU\n\nALL\n\n";
  std::string out = Run(script);
  EXPECT_EQ(PickFirst(), std::set<AcDbObjectId>{a}) << out;
  EXPECT_EQ(CDlgSelOptPolyFace().m_sLayers, "屋面A");
  // Two layers listed.
  out = Run("T\nhandle=" + HandleText(b) + "\nhandle=" + HandleText(c) + "\n\nALL\n\n");
  EXPECT_EQ(PickFirst(), (std::set<AcDbObjectId>{b, c})) << out;
  EXPECT_EQ(CDlgSelOptPolyFace().m_sLayers, "屋面B,屋面C");
  // A cancel while picking layers keeps the former text.
  out = Run("T\nhandle=" + HandleText(a) + "\n^C\nALL\n\n");
  EXPECT_EQ(CDlgSelOptPolyFace().m_sLayers, "屋面B,屋面C") << out;
  // Enter at once empties the text: every layer is then kept.
  out = Run("T\n\nALL\n\n");
  EXPECT_EQ(CDlgSelOptPolyFace().m_sLayers, "");
  EXPECT_EQ(PickFirst(), (std::set<AcDbObjectId>{a, b, c})) << out;
}

// A block insertion on layer "门牌" whose first attribute lies on "注释" and second on "注释2".
AcDbObjectId AddTaggedInsert(AcDbDatabase& db) {
  for (const char* layer : {"门牌", "注释", "注释2"})
    AssureLayer(layer, 1, &db);
  AcDbBlockTable* bt = nullptr;
  EXPECT_EQ(db.getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord();
  block->setName("门牌");
  AcDbObjectId blockId;
  bt->add(blockId, block);
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(600, 0, 0));
  block->appendAcDbEntity(line);
  line->close();
  block->close();
  bt->close();
  auto* ref = new AcDbBlockReference(AcGePoint3d(3000, 0, 0), blockId);
  ref->setLayer("门牌");
  const AcDbObjectId id = AddToModelSpace(ref, 1, &db);
  AcDbBlockReference* open = nullptr;
  EXPECT_EQ(acdbOpenObject(open, id, AcDb::kForWrite), Acad::eOk);
  for (const char* layer : {"注释", "注释2"}) {
    auto* attr = new AcDbAttribute(AcGePoint3d(3000, 100, 0), "A-1", "编号");
    AcDbObjectId attrId;
    EXPECT_EQ(open->appendAttribute(attrId, attr), Acad::eOk);
    attr->setLayer(layer);
    attr->close();
  }
  open->close();
  return id;
}

TEST_F(PolyFaceSelection, an_insertion_brings_the_layer_of_the_attribute_after_it) {
  const AcDbObjectId mesh = Add(UpSquare(), "屋面A");
  const AcDbObjectId insert = AddTaggedInsert(Db());
  EXPECT_EQ(LayersOfPick(mesh), std::vector<std::string>{"屋面A"});
  EXPECT_EQ(LayersOfPick(insert), (std::vector<std::string>{"门牌", "注释"})) << "the first attribute only";
  EXPECT_TRUE(LayersOfPick(AcDbObjectId()).empty());
  // The layer picking takes polylines only: the insertion is not picked.
  const std::string out = Run("T\nhandle=" + HandleText(mesh) + "\nhandle=" + HandleText(insert) + "\n\n\n");
  EXPECT_EQ(CDlgSelOptPolyFace().m_sLayers, "屋面A") << out;
}

} // namespace

// GbXmlGoldenTest.cpp - the gbXML document of a small hand-built building against a reviewed
// golden file, both put in canonical form by xmllint (libxml2-utils, test only): a basement storey
// -1 and a storey 1 with two rooms on an interior wall, windows, a door, floors and roofs, and a
// library whose two layered constructions share a material and carry a layer under 1 mm. The
// names, ids and references the reader on the other side relies on are checked apart as well.
#include "viewer/GbXmlExporter.h"

#include "core/model/QuantityFixture.h"
#include "viewer/GbXmlSchema.h"

#include "app/CurWorkSet.h"
#include "foundation/XmlTextOutput.h"
#include "library/CMapId2Mat.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"
#include "model/SEBuildingOutline.h"
#include "model/SEComplexObject3d.h"
#include "model/SEDoor.h"
#include "model/SEFloor.h"
#include "records/CPrRoomType.h"
#include "records/CWorkSetRoomTypes.h"
#include "records/SEExtShading.h"
#include "records/SESlabShading.h"
#include "settings/TWorkSet.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kGolden = std::string(VESK_SOURCE_DIR) + "/tests/viewer/data/gbxml-small-building.xml";

// A vertical rectangle over the plan segment a-b, from z0 up by h (m).
void SetUpright(SEEnclosure& e, XPoint a, XPoint b, double z0, double h) {
  AcDbPolyline p;
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  p.addVertexAt(0, AcGePoint2d(0, 0));
  p.addVertexAt(1, AcGePoint2d(len, 0));
  p.addVertexAt(2, AcGePoint2d(len, h));
  p.addVertexAt(3, AcGePoint2d(0, h));
  p.setClosed(true);
  AcGeMatrix3d m;
  m.setToRotation(std::numbers::pi / 2, AcGeVector3d::kXAxis);
  p.transformBy(m);
  m.setToRotation(std::atan2(b.y - a.y, b.x - a.x), AcGeVector3d::kZAxis);
  p.transformBy(m);
  m.setToTranslation(AcGeVector3d(a.x, a.y, z0));
  p.transformBy(m);
  e.SetPolygon(p);
}

class GbXmlGolden : public ::testing::Test {
protected:
  void SetUp() override {
    m_savedWorkSet = GetCurWorkSet();
    SetCurWorkSet(&m_ws);
    m_mats.push_back(Mat("1", "钢筋混凝土", 2500, 1.74, 920));
    m_mats.push_back(Mat("2", "水泥砂浆", 1800, 0.93, 1050));
    m_mats.push_back(Mat("3", "防水卷材", 600, 0.17, 1470));
    for (auto& m : m_mats)
      m_map.Add(m->GetId(), m.get());
    // Wall: mortar, concrete, mortar. Inner wall: the same concrete and a 0.5 mm film (under 1 mm:
    // no material of its own). Roof: the film alone (no layer make-up at all). Floor and window:
    // typed-in values without layers.
    Layered("外墙", "12", "砖混外墙", "2*20*1.00,1*200*1.00,2*20*1.00");
    Layered("内墙", "15", "混凝土内墙", "1*200*1.00,3*0.5*1.00");
    Layered("屋顶", "20", "薄膜屋面", "3*0.5*1.00");
    Plain("楼板", "40", "楼板A", 1.8);
    Plain("外窗", "30", "单框双玻", 2.5);
    m_ws.m_structLib.GetStruct(30, nullptr)->SetSC(0.8);

    SEBuilding& b = m_qb.Building();
    b.SetWorkSet(&m_ws);
    SEStorey* basement = m_qb.AddStorey(-1, 1, -3.0, 3.0);
    SEStorey* first = m_qb.AddStorey(1, 1, 0.0, 3.0);
    SESpace* cellar = Room(basement, "0001", "设备间", 0, 0, 10, 6);
    SESpace* south = Room(first, "1001", "起居室", 0, 0, 10, 3);
    SESpace* north = Room(first, "1002", "卧室", 0, 3, 10, 6);

    // Basement walls: six, no openings.
    Wall(basement, cellar, nullptr, {0, 0}, {5, 0}, Vesk::kSouth, 12);
    Wall(basement, cellar, nullptr, {5, 0}, {10, 0}, Vesk::kSouth, 12);
    Wall(basement, cellar, nullptr, {10, 0}, {10, 6}, Vesk::kEast, 12);
    Wall(basement, cellar, nullptr, {10, 6}, {5, 6}, Vesk::kNorth, 12);
    Wall(basement, cellar, nullptr, {5, 6}, {0, 6}, Vesk::kNorth, 12);
    Wall(basement, cellar, nullptr, {0, 6}, {0, 0}, Vesk::kWest, 12);
    // Storey 1: the interior wall first (surface 7), then the outer walls.
    SEWall* inner = Wall(first, south, north, {0, 3}, {10, 3}, Vesk::kSouth, 15);
    inner->SetEnclosureType(SEEnclosure::kInnerWall);
    SEWall* s = Wall(first, south, nullptr, {0, 0}, {10, 0}, Vesk::kSouth, 12);
    Opening(s, true, {1, 0}, {2.5, 0}, 0.9, 1.5, 30);
    SEWall* e1 = Wall(first, south, nullptr, {10, 0}, {10, 3}, Vesk::kEast, 12);
    Opening(e1, true, {10, 1}, {10, 2.2}, 0.9, 1.5, 30);
    Wall(first, north, nullptr, {10, 3}, {10, 6}, Vesk::kEast, 12);
    Wall(first, north, nullptr, {10, 6}, {0, 6}, Vesk::kNorth, 12);
    SEWall* w1 = Wall(first, north, nullptr, {0, 6}, {0, 3}, Vesk::kWest, 12);
    Opening(w1, false, {0, 5}, {0, 4.1}, 0.0, 2.1, 50); // construction 50: not in the library
    SEWall* w2 = Wall(first, south, nullptr, {0, 3}, {0, 0}, Vesk::kWest, 12);
    // The west window of room 1001 has an overhang 0.5 m deep.
    SEOpening* shaded = Opening(w2, true, {0, 2.5}, {0, 1}, 0.9, 1.5, 30);
    SESlabShading overhangOfWindow;
    overhangOfWindow.Ah = 0.5;
    static_cast<SEWindow*>(shaded)->SetShading(SEExtShading(overhangOfWindow));

    // Ground slab, the floors between the storeys, the roofs.
    Floor(basement, nullptr, cellar, 0, 0, 10, 6, -3.0, 40);
    Floor(first, cellar, south, 0, 0, 10, 3, 0.0, 40);
    Floor(first, cellar, north, 0, 3, 10, 6, 0.0, 40);
    Floor(first, south, nullptr, 0, 0, 10, 3, 3.0, 20);
    Floor(first, north, nullptr, 0, 3, 10, 6, 3.0, 20);

    // Shading objects: an overhang of storey 1 over the south windows (a square and a face whose
    // last corner repeats: a triangle) and a free-standing screen of the site.
    auto* overhang = new SEComplexObject3d;
    overhang->AddFace(new X3DFace(XPoint(0, 0, 2.6), XPoint(10, 0, 2.6), XPoint(10, -1, 2.6), XPoint(0, -1, 2.6)));
    overhang->AddFace(new X3DFace(XPoint(10, 0, 2.6), XPoint(11, 0, 2.6), XPoint(10, -1, 2.6), XPoint(10, -1, 2.6)));
    first->GetShades().Append(overhang);
    auto* screen = new SEComplexObject3d;
    screen->AddFace(new X3DFace(XPoint(0, -8, 0), XPoint(10, -8, 0), XPoint(10, -8, 4), XPoint(0, -8, 4)));
    b.GetOtherShades().Append(screen);
  }

  std::unique_ptr<TMaterial> Mat(const char* id, const char* name, double density, double lambda, double c) {
    auto m = std::make_unique<TMaterial>(name);
    m->SetId(id);
    m->SetDensity(density);
    m->SetConductivity(lambda);
    m->SetSpecificHeat(c);
    m->SetHeatStoreCoef(m->CalcHeatStoreCoef());
    return m;
  }
  TMatStruct* NewStruct(const char* group, const char* id, const char* name) {
    TItemGroup* grp = m_ws.m_structLib.GetStructGroup(group);
    if (!grp) {
      grp = new TItemGroup(group);
      grp->SetParent(&m_ws.m_structLib);
      m_ws.m_structLib.AddTail(grp);
    }
    auto* st = new TMatStruct(name);
    st->SetIdText(id);
    st->SetParent(grp);
    grp->AddTail(st);
    return st;
  }
  void Layered(const char* group, const char* id, const char* name, const char* makeUp) {
    TMatStruct* st = NewStruct(group, id, name);
    st->GetLayers().Init(makeUp);
    st->FindMatPtrIn(m_map, true);
    st->CalUValue();
    st->CalInertiaIndex();
  }
  void Plain(const char* group, const char* id, const char* name, double k) {
    TMatStruct* st = NewStruct(group, id, name);
    st->SetUValue(k);
  }
  SESpace* Room(SEStorey* st, const char* code, const char* usage, double x0, double y0, double x1, double y1) {
    SESpace* sp = m_qb.AddSpace(st, usage);
    sp->SetCode(code);
    sp->SetDesc(std::string("房间") + code);
    sp->SetHandle(std::string("A") + code);
    sp->SetBoundary(PlanBox(x0, y0, x1, y1, false));
    sp->SetOutline(PlanBox(x0, y0, x1, y1, false));
    sp->SetLocation(XPoint((x0 + x1) / 2, (y0 + y1) / 2, st->GetElevation()));
    sp->SetHeight(st->GetHeight());
    return sp;
  }
  SEWall* Wall(SEStorey* st, SESpace* left, SESpace* right, XPoint a, XPoint b, Vesk::OrientType o, int structId) {
    SEWall* w = NewWall(&m_qb.Building());
    w->SetStorey(st);
    w->SetStartPoint(XPoint(a.x, a.y, st->GetElevation()));
    w->SetEndPoint(XPoint(b.x, b.y, st->GetElevation()));
    w->SetWidth(std::hypot(b.x - a.x, b.y - a.y));
    w->SetOrientType(o);
    w->SetEnclosureType(SEEnclosure::kExtWall);
    w->SetLeftSpace(left);
    w->SetRightSpace(right);
    w->SetStructId(structId);
    w->SetHandle(StrFormat("W%d", ++m_handles));
    SetUpright(*w, a, b, st->GetElevation(), st->GetHeight());
    st->AddWall(w);
    return w;
  }
  SEOpening* Opening(SEWall* wall, bool window, XPoint a, XPoint b, double sill, double h, int structId) {
    SEOpening* o = nullptr;
    if (window) {
      SEWindow* w = NewWindow(&m_qb.Building());
      w->SetEnclosureType(SEEnclosure::kExtWindow);
      o = w;
    } else {
      SEDoor* d = NewDoor(&m_qb.Building());
      d->SetEnclosureType(SEEnclosure::kExtDoor);
      o = d;
    }
    o->SetStorey(wall->GetStorey());
    SetUpright(*o, a, b, wall->GetStorey()->GetElevation() + sill, h);
    o->SetWidth(std::hypot(b.x - a.x, b.y - a.y));
    o->SetOrientType(wall->GetOrientType());
    o->SetStructureId(structId);
    o->SetHost(wall);
    wall->AddOpening(o);
    return o;
  }
  void Floor(SEStorey* st, SESpace* down, SESpace* up, double x0, double y0, double x1, double y1, double z,
             int structId) {
    SEFloor* f = NewFloor(&m_qb.Building());
    f->SetStorey(st);
    f->SetDownSpace(down);
    f->SetUpSpace(up);
    f->SetStructId(structId);
    SetFace(*f, PlanFace({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, z));
    st->GetFloors().Append(f);
    if (up)
      up->AddFloor(f);
    if (down)
      down->AddCeiling(f);
  }

  // The document with the no-Chinese switch as given, in UTF-8.
  std::string Export(int noChinese) {
    ScopedValue<int> switchOff(g_nGbXmlNoChinese, noChinese);
    ScopedValue<bool> utf8(g_bExpTinyXmlAsUTF8, true);
    GbXmlExporter exporter;
    exporter.SetBuilding(&m_qb.Building());
    exporter.WriteDocument();
    return exporter.DocumentText();
  }

  void TearDown() override { SetCurWorkSet(m_savedWorkSet); }

  TWorkSet* m_savedWorkSet = nullptr;
  TWorkSet m_ws;
  QuantityBuilding m_qb;
  std::vector<std::unique_ptr<TMaterial>> m_mats;
  CMapId2Mat m_map;
  int m_handles = 0;
};

// A neighbouring building: a prism over a plan outline.
class NeighbourPrism : public SEBuildingOutline {
public:
  NeighbourPrism(const XPoly2D& outline, double bottom, double height) {
    m_outline = outline;
    m_dBottom = bottom;
    m_dHeight = height;
  }
};

std::string Canonical(const std::string& file) {
  // Beside the other temporary files of this process, never in the source tree.
  const std::string out = (fs::temp_directory_path() / ("c14n-" + std::to_string(::getpid()) + "-" +
                                                        fs::path(file).filename().string()))
                              .string();
  if (std::system(("xmllint --c14n '" + file + "' > '" + out + "'").c_str()) != 0)
    return "(xmllint failed on " + file + ")";
  std::string text;
  ReadFileBytes(out, text);
  fs::remove(out);
  return text;
}

int GbXmlGoldenCount(const std::string& text, const std::string& pattern) {
  const std::regex re(pattern);
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

} // namespace

TEST_F(GbXmlGolden, the_small_building_matches_its_reviewed_document) {
  const std::string text = Export(0);
  // A name of this process: test programs of other builds run beside this one.
  const std::string file =
      (fs::temp_directory_path() / ("gbxml-golden-out-" + std::to_string(::getpid()) + ".xml")).string();
  ASSERT_TRUE(WriteFileAtomic(file, text));
  if (std::getenv("VESK_UPDATE_GOLDEN"))
    WriteFileAtomic(kGolden, text);
  const std::string got = Canonical(file), want = Canonical(kGolden);
  fs::remove(file);
  if (got == want)
    return;
  // The first line that differs, with its number.
  size_t line = 1, at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at])
    line += got[at++] == '\n';
  auto lineAt = [&](const std::string& t) {
    const size_t b = t.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t from = b == std::string::npos ? 0 : b + 1;
    return t.substr(from, t.find('\n', at) - from);
  };
  ADD_FAILURE() << "canonical line " << line << "\n  written: " << lineAt(got) << "\n  golden:  " << lineAt(want);
}

// The reviewed document, with its basement, shading surfaces and layered constructions, is valid to
// the published schema.
TEST_F(GbXmlGolden, the_document_is_valid_to_the_schema) {
  const std::string file =
      (fs::temp_directory_path() / ("gbxml-golden-valid-" + std::to_string(::getpid()) + ".xml")).string();
  ASSERT_TRUE(WriteFileAtomic(file, Export(0)));
  EXPECT_TRUE(gbxml_schema::Valid(file));
  fs::remove(file);
}

TEST_F(GbXmlGolden, ids_names_and_references_the_reader_relies_on) {
  const std::string text = Export(0);
  // Storeys -1 and 1, never 0.
  EXPECT_NE(text.find("<BuildingStorey id=\"bldg-stry--1\">"), std::string::npos);
  EXPECT_NE(text.find("<BuildingStorey id=\"bldg-stry-1\">"), std::string::npos);
  EXPECT_EQ(text.find("bldg-stry-0"), std::string::npos);
  // Zones numbered by first use, written in the order of the usage names.
  EXPECT_NE(text.find("zoneIdRef=\"RmType2\" buildingStoreyIdRef=\"bldg-stry-1\""), std::string::npos);
  EXPECT_LT(text.find("<Zone id=\"RmType3\">"), text.find("<Zone id=\"RmType1\">")) << "卧室 before 设备间";
  EXPECT_LT(text.find("<Zone id=\"RmType1\">"), text.find("<Zone id=\"RmType2\">")) << "设备间 before 起居室";
  // The interior wall between the two rooms on storey 1 and the door of surface 12.
  EXPECT_NE(text.find("<Name>S-1001-1002-I-W-7</Name>"), std::string::npos);
  EXPECT_NE(text.find("<Opening id=\"su-12-op-3\" openingType=\"NonSlidingDoor\">"), std::string::npos);
  EXPECT_NE(text.find("<Name>S-0001-U-W-1</Name>"), std::string::npos);
  // The floors over the basement are storey 1's: interior floors, not below ground.
  EXPECT_EQ(GbXmlGoldenCount(text, "surfaceType=\"InteriorFloor\" constructionIdRef=\"G40\">\\s*<Name>T-100[12]-0001-I-F-"), 2);
  // One material for the concrete both layered constructions use; the film under 1 mm has none.
  EXPECT_EQ(GbXmlGoldenCount(text, "<Material "), 2);
  EXPECT_EQ(GbXmlGoldenCount(text, "<Description>钢筋混凝土</Description>"), 1);
  EXPECT_EQ(text.find("防水卷材"), std::string::npos);
  EXPECT_EQ(GbXmlGoldenCount(text, "materialIdRef=\"M2\""), 2);
  EXPECT_EQ(GbXmlGoldenCount(text, "<Layer "), 2);
  // Every construction a surface refers to is there; only the layered ones name a layer.
  for (const char* id : {"G12", "G15", "G20", "G40"})
    EXPECT_NE(text.find(std::string("<Construction id=\"") + id + "\">"), std::string::npos) << id;
  EXPECT_EQ(GbXmlGoldenCount(text, "<LayerId "), 2);
  EXPECT_NE(text.find("layerIdRef=\"L12\""), std::string::npos);
  EXPECT_NE(text.find("layerIdRef=\"L15\""), std::string::npos);
  // The window construction's U-value on the windows and on its Construction, which the windows refer
  // to; the door's construction is unknown: none, and no reference.
  EXPECT_EQ(GbXmlGoldenCount(text, "<U-value unit=\"WPerSquareMeterK\">2.500</U-value>"), 4);
  EXPECT_EQ(GbXmlGoldenCount(text, "openingType=\"OperableWindow\" constructionIdRef=\"G30\">"), 3);
  EXPECT_NE(text.find("<Construction id=\"G30\">"), std::string::npos);
  // Shading surfaces after the floors and roofs: the site's first, then the storeys'; their
  // construction only names them (the schema asks every surface for one); the repeated corner left
  // out.
  // The overhang's faces follow the wall of its window; the site's and the storey's objects come
  // after the last roof.
  const size_t wall13 = text.find("<Surface id=\"su-13\" surfaceType=\"ExteriorWall\"");
  const size_t wall13End = text.find("</Surface>", wall13);
  const size_t firstFloor = text.find("surfaceType=\"UndergroundSlab\"");
  ASSERT_NE(wall13, std::string::npos);
  ASSERT_NE(firstFloor, std::string::npos);
  const int overhangFaces = GbXmlGoldenCount(text.substr(wall13End, firstFloor - wall13End), "surfaceType=\"Shade\" constructionIdRef=\"Shade\">");
  EXPECT_EQ(overhangFaces, 6) << "one box";
  EXPECT_EQ(text.find("<Surface", wall13End), text.find("<Surface id=\"su-14\" surfaceType=\"Shade\" constructionIdRef=\"Shade\">"));
  EXPECT_EQ(GbXmlGoldenCount(text, "<Surface id=\"su-[0-9]+\" surfaceType=\"Shade\" constructionIdRef=\"Shade\">"), overhangFaces + 3);
  const size_t lastRoof = text.rfind("surfaceType=\"Roof\"");
  EXPECT_EQ(GbXmlGoldenCount(text.substr(lastRoof), "surfaceType=\"Shade\""), 3);
  const size_t triangle = text.rfind("<Surface ");
  const std::string tri = text.substr(triangle, text.find("</Surface>", triangle) - triangle);
  EXPECT_NE(tri.find("surfaceType=\"Shade\""), std::string::npos);
  EXPECT_EQ(GbXmlGoldenCount(tri, "<CartesianPoint>"), 3);
  // No empty reference anywhere.
  EXPECT_EQ(GbXmlGoldenCount(text, "IdRef=\"\""), 0);
}

TEST_F(GbXmlGolden, without_chinese_no_text_of_the_data_is_written) {
  const std::string text = Export(1);
  for (const char* word : {"钢筋混凝土", "砖混外墙", "起居室", "卧室", "房间", "<Description>"})
    EXPECT_EQ(text.find(word), std::string::npos) << word;
  EXPECT_NE(text.find("<Name>1001</Name>"), std::string::npos);
}

TEST_F(GbXmlGolden, the_library_is_not_changed_by_an_export) {
  TMatStruct* wall = m_ws.m_structLib.GetStruct(12, nullptr);
  ASSERT_NE(wall, nullptr);
  // A D the layers do not give: the document's make-up is fitted to it, the library keeps its layers.
  wall->SetDValue(wall->GetDValue() + 1.0);
  const std::string before = wall->GetLayers().Format();
  const std::string text = Export(0);
  EXPECT_EQ(wall->GetLayers().Format(), before);
  EXPECT_NE(text.find("layerIdRef=\"L12\""), std::string::npos);
}

TEST_F(GbXmlGolden, an_arc_side_of_a_room_is_cut_into_straight_shell_faces) {
  // Room 1001's south side bulges out as a half circle: its shell gets more than four side faces,
  // none of whose corners south of the old side lies off the arc's disc.
  SESpace& room = m_qb.Building().GetStoreys()[1].GetSpaces()[0];
  XPoly2D outline = room.GetOutline();
  outline.SetAngle(0, std::numbers::pi);
  room.SetOutline(outline);
  room.SetBoundary(outline);
  const std::string text = Export(1);
  const size_t begin = text.find("<Space id=\"sp-1001-2\"");
  const size_t shell = text.find("<ClosedShell>", begin), end = text.find("</ClosedShell>", shell);
  ASSERT_NE(shell, std::string::npos);
  const std::string loops = text.substr(shell, end - shell);
  const int faces = GbXmlGoldenCount(loops, "<PolyLoop>") - 1;
  EXPECT_GT(faces, 8);
  const std::regex point("<Coordinate>([-0-9.]+)</Coordinate>\\s*<Coordinate>([-0-9.]+)</Coordinate>");
  for (auto it = std::sregex_iterator(loops.begin(), loops.end(), point); it != std::sregex_iterator(); ++it) {
    const double x = std::stod((*it)[1]), y = std::stod((*it)[2]);
    if (y < 0.0) { // on the arc, south of the straight side it replaced
      EXPECT_LE(std::hypot(x - 5.0, y), 5.0 + 1e-6) << x << "," << y;
    }
  }
}

TEST_F(GbXmlGolden, neighbouring_buildings_are_closed_prisms_of_shading_surfaces) {
  const int before = GbXmlGoldenCount(Export(1), "surfaceType=\"Shade\"");
  // A box: bottom, top and four sides. A round tower (two half circles): its sides are cut into
  // straight pieces, so it is more than a flat disc.
  m_qb.Building().GetOtherBuildings().Append(new NeighbourPrism(PlanBox(20, 0, 30, 10), 0.0, 12.0));
  XPoly2D round;
  round.AppendNode(XPoint(-20, 0), std::numbers::pi);
  round.AppendNode(XPoint(-10, 0), std::numbers::pi);
  round.SetClosed(true);
  m_qb.Building().GetOtherBuildings().Append(new NeighbourPrism(round, 0.0, 30.0));
  const std::string text = Export(1);
  const int added = GbXmlGoldenCount(text, "surfaceType=\"Shade\"") - before;
  EXPECT_GT(added, 6 + 2 + 8);
  // The box's top at 12 m and the tower's top at 30 m are written as horizontal loops.
  EXPECT_GT(GbXmlGoldenCount(text, "<Coordinate>30.000000</Coordinate>\\s*</CartesianPoint>"), 8);
  EXPECT_EQ(GbXmlGoldenCount(text, "IdRef=\"\""), 0);
}

// A zone whose room type the working set knows carries the fresh-air flow in the form of the room
// type's fresh-air unit, and the room type's design temperatures; one it does not know keeps one air
// change and the project's default temperatures.
TEST_F(GbXmlGolden, a_known_room_type_writes_its_fresh_air_in_the_form_of_its_unit) {
  struct Case {
    const char* usage;
    CPrRoomType::UnitType unit;
    double flow;
    const char* element;
  };
  const Case cases[] = {
      {"设备间", CPrRoomType::UT_TOTAL, 120.0, "<Flow unit=\"CubicMPerHr\">120.000000</Flow>"},
      {"起居室", CPrRoomType::UT_PER_PERSON, 30.0, "<FlowPerPerson unit=\"CubicMPerHr\">30.000000</FlowPerPerson>"},
      {"卧室", CPrRoomType::UT_AIR_CHANGE, 0.75, "<AirChangesPerHour>0.8</AirChangesPerHour>"},
  };
  CRoomTypeList* list = CWorkSetRoomTypes::Of(&m_ws);
  ASSERT_NE(list, nullptr);
  for (const Case& c : cases) {
    auto* t = new CPrRoomType;
    t->Name = c.usage;
    t->FAFUnit = c.unit;
    t->FreshAirFlow = c.flow;
    t->SummerT = 26;
    t->WinterT = 18;
    ASSERT_TRUE(list->Append(t)) << c.usage;
  }
  const std::string text = Export(0);
  // Zone ids by first use: 设备间 RmType1, 起居室 RmType2, 卧室 RmType3.
  const char* zoneIds[] = {"RmType1", "RmType2", "RmType3"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const size_t at = text.find(std::string("<Zone id=\"") + zoneIds[i] + "\">");
    ASSERT_NE(at, std::string::npos) << zoneIds[i];
    const std::string zone = text.substr(at, text.find("</Zone>", at) - at);
    EXPECT_NE(zone.find(cases[i].element), std::string::npos) << cases[i].usage << "\n" << zone;
    EXPECT_EQ(GbXmlGoldenCount(zone, "<(Flow|FlowPerPerson|FlowPerArea|AirChangesPerHour)[ >]"), 1) << zone;
    EXPECT_NE(zone.find("<DesignHeatT unit=\"C\">18</DesignHeatT>"), std::string::npos) << zone;
    EXPECT_NE(zone.find("<DesignCoolT unit=\"C\">26</DesignCoolT>"), std::string::npos) << zone;
  }

  // Per unit floor area, in its own unit.
  list->GetRoomType("卧室")->FAFUnit = CPrRoomType::UT_PER_AREA;
  list->GetRoomType("卧室")->FreshAirFlow = 2.5;
  const std::string perArea = Export(0);
  EXPECT_NE(perArea.find("<FlowPerArea unit=\"CubicMPerHourPerSquareM\">2.500000</FlowPerArea>"), std::string::npos);
}

// The file SaveDocument writes holds the document's text in the file's encoding, byte for byte, also
// when the text is written in several pieces (a block of 400 neighbouring boxes makes it more than a
// megabyte); a file that cannot be made is reported and nothing is left behind.
TEST_F(GbXmlGolden, the_saved_file_is_the_document_in_the_files_encoding) {
  for (int i = 0; i < 400; ++i) {
    const double x = 40.0 + 12.0 * (i % 20), y = 40.0 + 12.0 * (i / 20);
    m_qb.Building().GetOtherBuildings().Append(new NeighbourPrism(PlanBox(x, y, x + 10, y + 10), 0.0, 9.0 + i % 7));
  }
  ScopedValue<int> withChinese(g_nGbXmlNoChinese, 0);
  GbXmlExporter exporter;
  exporter.SetBuilding(&m_qb.Building());
  exporter.WriteDocument();
  const std::string text = exporter.DocumentText();
  ASSERT_GT(text.size(), std::size_t(2) << 20);
  ASSERT_NE(text.find("起居室"), std::string::npos);
  const std::string file = (fs::temp_directory_path() / ("gbxml-saved-" + std::to_string(::getpid()) + ".xml")).string();
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "code page 936");
    ScopedValue<bool> encoding(g_bExpTinyXmlAsUTF8, utf8);
    std::string want = text;
    if (!utf8) {
      ASSERT_TRUE(Cp936FromUtf8(text, want));
    }
    std::string error, got;
    ASSERT_TRUE(exporter.SaveDocument(file, error)) << error;
    ASSERT_TRUE(ReadFileBytes(file, got));
    EXPECT_TRUE(got == want) << got.size() << " bytes written, " << want.size() << " expected";
  }
  fs::remove(file);
  const std::string nowhere = (fs::temp_directory_path() / ("gbxml-no-folder-" + std::to_string(::getpid())) / "a.xml").string();
  std::string error;
  EXPECT_FALSE(exporter.SaveDocument(nowhere, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(fs::path(nowhere).parent_path()));
}

// The document is written as it is made, element by element: its text is exactly what TinyXML's
// printer makes of the whole document as one tree (the oracle: the text parsed and printed again),
// and the exported file holds that text in the file's encoding, with the declaration saying which;
// a block of 400 neighbouring boxes makes it several pieces long.
TEST_F(GbXmlGolden, the_exported_file_is_the_whole_document_printed_in_the_files_encoding) {
  for (int i = 0; i < 400; ++i) {
    const double x = 40.0 + 12.0 * (i % 20), y = 40.0 + 12.0 * (i / 20);
    m_qb.Building().GetOtherBuildings().Append(new NeighbourPrism(PlanBox(x, y, x + 10, y + 10), 0.0, 9.0 + i % 7));
  }
  ScopedValue<int> withChinese(g_nGbXmlNoChinese, 0);
  const fs::path dir = fs::temp_directory_path() / ("gbxml-export-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string file = (dir / "building.xml").string();
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "code page 936");
    ScopedValue<bool> encoding(g_bExpTinyXmlAsUTF8, utf8);
    GbXmlExporter exporter;
    exporter.SetBuilding(&m_qb.Building());
    exporter.WriteDocument();
    const std::string text = exporter.DocumentText();
    ASSERT_GT(text.size(), std::size_t(2) << 20);
    EXPECT_EQ(text.rfind(utf8 ? "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n" : "<?xml version=\"1.0\" encoding=\"GB2312\" ?>\n", 0),
              0u);

    TiXmlDocument tree;
    tree.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    ASSERT_FALSE(tree.Error()) << tree.ErrorDesc() << " at row " << tree.ErrorRow();
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    tree.Accept(&printer);
    EXPECT_TRUE(text == printer.Str()) << "the text differs from the printed tree";

    std::string want = text, error, got;
    if (!utf8) {
      ASSERT_TRUE(Cp936FromUtf8(text, want));
    }
    ASSERT_TRUE(exporter.ExportDocument(file, error)) << error;
    ASSERT_TRUE(ReadFileBytes(file, got));
    EXPECT_TRUE(got == want) << got.size() << " bytes written, " << want.size() << " expected";
    // Written again by the same exporter: the same document, ids and all.
    exporter.WriteDocument();
    EXPECT_TRUE(exporter.DocumentText() == text);
  }
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"building.xml"}) << "no temporary file stays";
  fs::remove_all(dir);
}

// An export larger than the gbXML reader reads is refused, as the suite could not read it back:
// with the limit one byte under the document's size (the limit made small here; the suite's is
// kGbXmlMaxFileBytes) the old file stays as it was, a new one is not made, no temporary file stays,
// and the message names the document's whole size and the limit; at its size exactly it is written.
TEST_F(GbXmlGolden, an_export_larger_than_the_reader_reads_is_refused_naming_size_and_limit) {
  const fs::path dir = fs::temp_directory_path() / ("gbxml-export-limit-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string whole = (dir / "whole.xml").string(), old = (dir / "old.xml").string(),
                    fresh = (dir / "fresh.xml").string();
  GbXmlExporter exporter;
  exporter.SetBuilding(&m_qb.Building());
  std::string error;
  ASSERT_TRUE(exporter.ExportDocument(whole, error)) << error;
  const long long size = static_cast<long long>(fs::file_size(whole));
  ASSERT_GT(size, 1000);
  ASSERT_TRUE(WriteFileAtomic(old, "the old document"));
  for (const std::string& file : {old, fresh}) {
    SCOPED_TRACE(file);
    error.clear();
    EXPECT_FALSE(exporter.ExportDocument(file, error, size - 1));
    EXPECT_EQ(error, StrFormat("%s: 导出的gbXML文件有%lld字节, 大于本软件读入gbXML文件的上限%lld字节: DRGB与模型读入不能读入它, 未导出",
                               file.c_str(), size, size - 1));
  }
  std::string kept;
  ASSERT_TRUE(ReadFileBytes(old, kept));
  EXPECT_EQ(kept, "the old document");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"old.xml", "whole.xml"}));
  error.clear();
  EXPECT_TRUE(exporter.ExportDocument(fresh, error, size)) << error;
  std::string a, b;
  ASSERT_TRUE(ReadFileBytes(whole, a));
  ASSERT_TRUE(ReadFileBytes(fresh, b));
  EXPECT_TRUE(a == b);
  fs::remove_all(dir);
}

// An export that fails changes nothing: a character code page 936 cannot hold (found in the middle
// of the document, after its head was written) or a folder that does not exist leaves the old
// file as it was, or no file, and no temporary file beside it.
TEST_F(GbXmlGolden, a_failed_export_leaves_the_old_file_and_no_temporary_file) {
  ScopedValue<int> withChinese(g_nGbXmlNoChinese, 0);
  ScopedValue<bool> codePage(g_bExpTinyXmlAsUTF8, false);
  m_qb.Building().GetStoreys()[1].GetSpaces()[0].SetDesc("客厅\xF0\x9F\x98\x80"); // U+1F600: not in code page 936
  const fs::path dir = fs::temp_directory_path() / ("gbxml-export-failed-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string old = (dir / "old.xml").string(), fresh = (dir / "fresh.xml").string();
  ASSERT_TRUE(WriteFileAtomic(old, "the old document"));
  GbXmlExporter exporter;
  exporter.SetBuilding(&m_qb.Building());
  for (const std::string& file : {old, fresh}) {
    std::string error;
    EXPECT_FALSE(exporter.ExportDocument(file, error)) << file;
    EXPECT_NE(error.find(file), std::string::npos) << error;
  }
  std::string error, kept;
  EXPECT_FALSE(exporter.ExportDocument((dir / "no-such-folder" / "a.xml").string(), error));
  EXPECT_FALSE(error.empty());
  ASSERT_TRUE(ReadFileBytes(old, kept));
  EXPECT_EQ(kept, "the old document");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"old.xml"});
  fs::remove_all(dir);
}

// GbXmlImportTest.cpp - DRGB's reader and drawing: small hand-written documents whose sizes are
// known (metres, the same building in feet, in GB2312 and UTF-16, damaged ones), and the document
// DCGB writes of the sample house read back with the sizes the document itself states.
#include "viewer/GbXmlImporter.h"

#include "CurrentDrawing.h"

#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SEOpening.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"

#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/FloorTable.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbFloorFrame.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbWall.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbFaceRecord.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "cad/AcDbPolyFaceMeshVertex.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "host/cases/HostProcess.h"

#include "cad/AcDbBlockTable.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbLine.h"
#include "cad/EdPictureWalk.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>
#include <regex>

namespace fs = std::filesystem;

namespace {

constexpr double kFoot = 0.3048; // metres per international foot

class TempDir {
public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "viewer-drgb-XXXXXX").string();
    m_dir = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = m_dir + "/" + name;
    WriteFileAtomic(path, bytes);
    return path;
  }
  const std::string& Dir() const { return m_dir; }

private:
  std::string m_dir;
};

using scene_test::CurrentDrawing;

template <class T> std::vector<T*> Entities() {
  std::vector<AcDbObjectId> ids;
  GetEntityFromDatabase(ids);
  std::vector<T*> out;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (T* t = T::cast(e))
      out.push_back(t);
    e->close(); // the database keeps the object; reading it after close is fine in process
  }
  return out;
}

std::string Pt(double x, double y, double z, double unit) {
  return StrFormat("<CartesianPoint><Coordinate>%.9g</Coordinate><Coordinate>%.9g</Coordinate>"
                   "<Coordinate>%.9g</Coordinate></CartesianPoint>",
                   x / unit, y / unit, z / unit);
}

// A vertical rectangle in the plane y = `y` from x0 to x1 and z0 to z1 (metres), facing -y.
std::string Wall(double y, double x0, double x1, double z0, double z1, double unit) {
  return "<PolyLoop>" + Pt(x0, y, z0, unit) + Pt(x1, y, z0, unit) + Pt(x1, y, z1, unit) + Pt(x0, y, z1, unit) +
         "</PolyLoop>";
}

std::string Floor(double x0, double y0, double x1, double y1, double z, double unit) {
  return "<PolyLoop>" + Pt(x0, y0, z, unit) + Pt(x1, y0, z, unit) + Pt(x1, y1, z, unit) + Pt(x0, y1, z, unit) +
         "</PolyLoop>";
}

struct SFixture {
  double unit = 1.0;          // metres per file unit
  std::string lengthUnit;     // the root's attributes; none when empty
  std::string areaUnit;
  std::string encoding = "UTF-8";
  double windowWidth = 1.5;   // m
  std::string spaceName = "South room";
};

// Two storeys of 6 x 4 m, 3 m high. Storey 1: a south wall with a 1.5 x 1.8 m window (sill 0.9)
// and a 0.9 x 2.1 m door, an interior wall across; storey 2: a south wall, the floor between and a roof.
std::string Document(const SFixture& f) {
  const double u = f.unit;
  std::string d = "<?xml version=\"1.0\" encoding=\"" + f.encoding + "\"?>\n<gbXML xmlns=\"http://www.gbxml.org/schema\"";
  if (!f.lengthUnit.empty())
    d += " lengthUnit=\"" + f.lengthUnit + "\"";
  if (!f.areaUnit.empty())
    d += " areaUnit=\"" + f.areaUnit + "\"";
  d += "><Campus id=\"c\"><Building id=\"b\">";
  d += StrFormat("<BuildingStorey id=\"s1\"><Name>1</Name><Level>%.9g</Level></BuildingStorey>", 0.0);
  d += StrFormat("<BuildingStorey id=\"s2\"><Name>2</Name><Level>%.9g</Level></BuildingStorey>", 3.0 / u);
  d += "<Space id=\"sp1\" buildingStoreyIdRef=\"s1\"><Name>" + f.spaceName +
       "</Name><Area>" + StrFormat("%.9g", 24.0 / (u * u)) + "</Area><PlanarGeometry>" + Floor(0, 0, 6, 4, 0, u) + "</PlanarGeometry></Space>";
  d += "<Space id=\"sp2\" buildingStoreyIdRef=\"s2\"><Name>Upper</Name><Area>24</Area><PlanarGeometry>" +
       Floor(0, 0, 6, 4, 3, u) + "</PlanarGeometry></Space>";
  d += "</Building>";
  // Storey 1 south wall with its openings.
  d += "<Surface id=\"su1\" surfaceType=\"ExteriorWall\"><AdjacentSpaceId spaceIdRef=\"sp1\"/>"
       "<RectangularGeometry><Azimuth>180</Azimuth><Tilt>90</Tilt></RectangularGeometry><PlanarGeometry>" +
       Wall(0, 0, 6, 0, 3, u) + "</PlanarGeometry>";
  d += StrFormat("<Opening id=\"w1\" openingType=\"OperableWindow\"><RectangularGeometry>"
                 "<CartesianPoint><Coordinate>%.9g</Coordinate><Coordinate>%.9g</Coordinate></CartesianPoint>"
                 "<Width>%.9g</Width><Height>%.9g</Height></RectangularGeometry><PlanarGeometry>",
                 1.0 / u, 0.9 / u, f.windowWidth / u, 1.8 / u) +
       Wall(0, 1, 1 + f.windowWidth, 0.9, 2.7, u) + "</PlanarGeometry></Opening>";
  d += StrFormat("<Opening id=\"d1\" openingType=\"NonSlidingDoor\"><RectangularGeometry>"
                 "<Width>%.9g</Width><Height>%.9g</Height></RectangularGeometry><PlanarGeometry>",
                 0.9 / u, 2.1 / u) +
       Wall(0, 4, 4.9, 0, 2.1, u) + "</PlanarGeometry></Opening></Surface>";
  // Storey 1 interior wall along x = 3, facing -x.
  d += "<Surface id=\"su2\" surfaceType=\"InteriorWall\"><AdjacentSpaceId spaceIdRef=\"sp1\"/><PlanarGeometry><PolyLoop>" +
       Pt(3, 4, 0, u) + Pt(3, 0, 0, u) + Pt(3, 0, 3, u) + Pt(3, 4, 3, u) + "</PolyLoop></PlanarGeometry></Surface>";
  // Storey 2 south wall.
  d += "<Surface id=\"su3\" surfaceType=\"ExteriorWall\"><AdjacentSpaceId spaceIdRef=\"sp2\"/><PlanarGeometry>" +
       Wall(0, 0, 6, 3, 6, u) + "</PlanarGeometry></Surface>";
  d += "<Surface id=\"su4\" surfaceType=\"InteriorFloor\"><AdjacentSpaceId spaceIdRef=\"sp1\"/>"
       "<AdjacentSpaceId spaceIdRef=\"sp2\"/><PlanarGeometry>" +
       Floor(0, 0, 6, 4, 3, u) + "</PlanarGeometry></Surface>";
  d += "<Surface id=\"su5\" surfaceType=\"Roof\"><AdjacentSpaceId spaceIdRef=\"sp2\"/><PlanarGeometry>" +
       Floor(0, 0, 6, 4, 6, u) + "</PlanarGeometry></Surface>";
  d += "</Campus></gbXML>\n";
  return d;
}

struct SRead {
  int storeys = 0;
  std::vector<int> numbers;
  std::vector<double> elevations;
  std::vector<double> wallLengths; // in storey and list order
  std::vector<double> openingWidths;
  std::vector<std::string> labels;
  std::vector<XPoint> locations;
  int floors = 0;
};

SRead Summary(const SEBuilding& b) {
  SRead r;
  const XList<SEStorey>& s = b.GetStoreys();
  r.storeys = s.Length();
  for (int i = 0; i < s.Length(); ++i) {
    r.numbers.push_back(s[i].GetStoreyIndex());
    r.elevations.push_back(s[i].GetElevation());
    r.floors += s[i].GetFloors().Length();
    const XList<SEWall>& w = s[i].GetWalls();
    for (int j = 0; j < w.Length(); ++j) {
      r.wallLengths.push_back(std::hypot(w[j].GetEndPoint().x - w[j].GetStartPoint().x,
                                         w[j].GetEndPoint().y - w[j].GetStartPoint().y));
      const XList<SEOpening>& o = w[j].GetOpenings();
      for (int k = 0; k < o.Length(); ++k) {
        r.openingWidths.push_back(o[k].GetWidth());
        r.labels.push_back(o[k].GetLabel());
        r.locations.push_back(o[k].GetLocation());
      }
    }
  }
  return r;
}

} // namespace

TEST(GbXmlImport, storeys_walls_and_openings_of_a_small_building_in_metres) {
  TempDir dir;
  GbXmlImporter importer;
  ASSERT_TRUE(importer.Read(dir.Write("m.xml", Document({}))));
  ASSERT_NE(importer.GetBuilding(), nullptr);
  EXPECT_EQ(importer.GetSkippedCount(), 0);
  const SRead r = Summary(*importer.GetBuilding());
  // The two storeys of the file and the roof storey over them: the upper room declares no volume,
  // but the faces that bound it (its floor at 3 m, the roof at 6 m) tell its height.
  EXPECT_EQ(r.numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(r.elevations.size(), 3u);
  EXPECT_NEAR(r.elevations[1], 3.0, 1e-9);
  EXPECT_NEAR(r.elevations[2], 6.0, 1e-9);
  ASSERT_EQ(r.wallLengths.size(), 3u);
  EXPECT_NEAR(r.wallLengths[0], 6.0, 1e-9);
  EXPECT_NEAR(r.wallLengths[1], 4.0, 1e-9);
  EXPECT_NEAR(r.wallLengths[2], 6.0, 1e-9);
  ASSERT_EQ(r.openingWidths.size(), 2u);
  EXPECT_NEAR(r.openingWidths[0], 1.5, 1e-6);
  EXPECT_NEAR(r.openingWidths[1], 0.9, 1e-6);
  // Labelled by their sizes in decimetres, as the energy model's reader labels them.
  EXPECT_EQ(r.labels, (std::vector<std::string>{"C1518", "M0921"}));
  // The window's place: 1 m along the wall from its start and 0.9 m up, located at its middle.
  EXPECT_NEAR(r.locations[0].x, 1.75, 1e-6);
  EXPECT_NEAR(r.locations[0].z, 0.9, 1e-6);
  EXPECT_NEAR(r.locations[1].x, 4.45, 1e-6);
  // The floor between the storeys, of the upper one, and the roof, of the roof storey over it.
  EXPECT_EQ(r.floors, 2);
  EXPECT_EQ(importer.GetBuilding()->GetStoreys()[1].GetFloors().Length(), 1);
  EXPECT_EQ(importer.GetBuilding()->GetStoreys()[2].GetFloors().Length(), 1);
}

TEST(GbXmlImport, lengths_in_feet_and_millimetres_are_converted_to_metres) {
  TempDir dir;
  GbXmlImporter metres;
  ASSERT_TRUE(metres.Read(dir.Write("m.xml", Document({}))));
  const SRead want = Summary(*metres.GetBuilding());
  struct SCase {
    const char* unit;
    const char* areaUnit;
    double metresPerUnit;
  };
  for (const SCase c : {SCase{"Feet", "SquareFeet", kFoot}, SCase{"Millimeters", "SquareMillimeters", 0.001},
                        SCase{"Inches", "SquareInches", kFoot / 12.0}}) {
    SFixture f;
    f.unit = c.metresPerUnit;
    f.lengthUnit = c.unit;
    f.areaUnit = c.areaUnit;
    GbXmlImporter importer;
    ASSERT_TRUE(importer.Read(dir.Write("u.xml", Document(f)))) << c.unit;
    const SRead got = Summary(*importer.GetBuilding());
    EXPECT_EQ(got.numbers, want.numbers) << c.unit;
    ASSERT_EQ(got.wallLengths.size(), want.wallLengths.size()) << c.unit;
    for (size_t i = 0; i < got.wallLengths.size(); ++i)
      EXPECT_NEAR(got.wallLengths[i], want.wallLengths[i], 1e-6) << c.unit;
    ASSERT_EQ(got.openingWidths.size(), want.openingWidths.size()) << c.unit;
    for (size_t i = 0; i < got.openingWidths.size(); ++i)
      EXPECT_NEAR(got.openingWidths[i], want.openingWidths[i], 1e-6) << c.unit;
    for (size_t i = 0; i < got.elevations.size(); ++i)
      EXPECT_NEAR(got.elevations[i], want.elevations[i], 1e-6) << c.unit;
    EXPECT_NEAR(got.locations[0].z, 0.9, 1e-6) << c.unit;
    EXPECT_NEAR(importer.GetBuilding()->GetStoreys()[0].GetSpaces()[0].GetAxisAreaM2(), 24.0, 1e-6) << c.unit;
  }
}

TEST(GbXmlImport, the_declared_encoding_decides_how_the_bytes_are_read) {
  TempDir dir;
  // GB2312 bytes of "南房" (C4CF B7BF), declared: read back as the UTF-8 name.
  SFixture gb;
  gb.encoding = "GB2312";
  gb.spaceName = "\xC4\xCF\xB7\xBF";
  GbXmlImporter a;
  ASSERT_TRUE(a.Read(dir.Write("gb.xml", Document(gb))));
  EXPECT_EQ(a.GetBuilding()->GetStoreys()[0].GetSpaces()[0].GetDesc(), "南房");

  // The same name in UTF-16 little-endian with its byte-order mark.
  SFixture u;
  u.encoding = "UTF-16";
  u.spaceName = "南房";
  const std::string utf8 = Document(u);
  std::string utf16 = "\xFF\xFE";
  for (size_t i = 0; i < utf8.size();) {
    unsigned c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      ++i;
    } else { // three-byte forms only in this fixture
      c = ((c & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
      i += 3;
    }
    utf16 += static_cast<char>(c & 0xFF);
    utf16 += static_cast<char>(c >> 8);
  }
  GbXmlImporter b;
  ASSERT_TRUE(b.Read(dir.Write("u16.xml", utf16)));
  EXPECT_EQ(b.GetBuilding()->GetStoreys()[0].GetSpaces()[0].GetDesc(), "南房");

  // Bytes that are not text of the declared encoding are refused, not read garbled.
  MessageBoxRecorder boxes;
  GbXmlImporter c;
  SFixture bad = gb;
  bad.spaceName = "\xC4\xFF";
  EXPECT_FALSE(c.Read(dir.Write("bad.xml", Document(bad))));
  EXPECT_EQ(c.GetBuilding(), nullptr);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].caption, "文档无效");
}

TEST(GbXmlImport, zero_widths_and_lengths_are_left_out_and_named) {
  TempDir dir;
  SFixture f;
  f.windowWidth = 0.0; // the window's loop and Width both give no width
  std::string doc = Document(f);
  // And a wall whose loop reaches beyond any building: its loop is refused before any arithmetic.
  const size_t at = doc.find("</Campus>");
  doc.insert(at, "<Surface id=\"far\" surfaceType=\"ExteriorWall\"><AdjacentSpaceId spaceIdRef=\"sp1\"/><PlanarGeometry>" +
                     Wall(0, 0, 1e305, 0, 3, 1) + "</PlanarGeometry></Surface>");
  GbXmlImporter importer;
  ASSERT_TRUE(importer.Read(dir.Write("z.xml", doc)));
  ASSERT_EQ(importer.GetSkippedCount(), 2) << importer.SkippedText();
  EXPECT_EQ(importer.GetSkipped()[0].element, "Opening");
  EXPECT_NE(importer.GetSkipped()[0].why.find("PolyLoop"), std::string::npos) << importer.SkippedText();
  EXPECT_EQ(importer.GetSkipped()[1].element, "Surface");
  EXPECT_EQ(importer.GetSkipped()[1].id, "far");
  EXPECT_NE(importer.SkippedText().find("跳过2个元素"), std::string::npos) << importer.SkippedText();
  const SRead r = Summary(*importer.GetBuilding());
  ASSERT_EQ(r.openingWidths.size(), 1u); // the door stays
  EXPECT_EQ(r.labels[0], "M0921");
  for (const double w : r.wallLengths)
    EXPECT_TRUE(std::isfinite(w) && w > 0);

  CurrentDrawing drawing;
  std::vector<XPoint> inserts;
  importer.MakeDrawing(inserts);
  for (const TDbOpening* o : Entities<TDbOpening>()) {
    EXPECT_TRUE(std::isfinite(o->GetWidth()) && o->GetWidth() > 0);
    EXPECT_TRUE(std::isfinite(o->GetHeight()) && o->GetHeight() > 0);
  }
}

// DRGB reads through the energy model's reader, and gets its checks: an opening that does not fit its
// wall, given twice, or whose loop holds a Coordinate that is no number is left out and named (and so
// fails the command); a wall given twice is drawn once; a wall whose Tilt is a word stands in its
// loop's plane. The fixture's openings are the oracle: the window (1.5 m) and the door (0.9 m) of the
// south wall, three walls.
TEST(GbXmlImport, openings_and_walls_that_are_not_the_files_are_left_out_and_named) {
  TempDir dir;
  const std::string doc = Document({});
  const std::string window = "<Opening id=\"w1\"";
  const std::string wallOpen = "<Surface id=\"su1\"";
  const std::string wall = doc.substr(doc.find(wallOpen), doc.find("</Surface>", doc.find(wallOpen)) + 10 - doc.find(wallOpen));
  std::string again = wall;
  again.replace(again.find("id=\"su1\""), 8, "id=\"su1b\"");
  auto edit = [&](const std::string& at, const std::string& from, const std::string& to) {
    std::string d = doc;
    const size_t where = d.find(from, d.find(at));
    return d.replace(where, from.size(), to);
  };
  struct SCase {
    const char* name;
    std::string text;
    const char* skipped;   // the id of the one element left out; null when none
    const char* why;       // a part of its note
    std::vector<double> widths; // of the openings of the model's walls, in order
  } const cases[] = {
      {"a window inside the room", edit(window, Wall(0, 1, 2.5, 0.9, 2.7, 1), Wall(2, 1, 2.5, 0.9, 2.7, 1)), "w1",
       "离所在Surface \"su1\"的平面2.000 m", {0.9}},
      {"a window beyond its wall's end", edit(window, Wall(0, 1, 2.5, 0.9, 2.7, 1), Wall(0, 11, 12.5, 0.9, 2.7, 1)), "w1",
       "超出所在Surface \"su1\"的轮廓6.500 m", {0.9}},
      {"a window's Coordinate that is a word", edit(window, "<PlanarGeometry><PolyLoop><CartesianPoint><Coordinate>1</Coordinate>",
                                                    "<PlanarGeometry><PolyLoop><CartesianPoint><Coordinate>abc</Coordinate>"),
       "w1", "Coordinate \"abc\"", {0.9}},
      {"a window given twice",
       edit(window, "</Opening>", "</Opening>" + doc.substr(doc.find(window), doc.find("</Opening>", doc.find(window)) + 10 -
                                                                                  doc.find(window))),
       "w1", "的多边形相同: 只计一次", {1.5, 0.9}},
      {"a wall given twice", edit(wallOpen, wall, wall + again), "su1b", "与Surface \"su1\"", {1.5, 0.9}},
      {"a wall's Tilt that is a word", edit(wallOpen, "<Tilt>90</Tilt>", "<Tilt>abc</Tilt>"), nullptr, nullptr, {1.5, 0.9}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    GbXmlImporter importer;
    ASSERT_TRUE(importer.Read(dir.Write("f.xml", c.text)));
    if (c.skipped) {
      ASSERT_EQ(importer.GetSkippedCount(), 1) << importer.SkippedText();
      EXPECT_EQ(importer.GetSkipped()[0].id, c.skipped);
      EXPECT_NE(importer.GetSkipped()[0].why.find(c.why), std::string::npos) << importer.SkippedText();
    } else {
      EXPECT_EQ(importer.GetSkippedCount(), 0) << importer.SkippedText();
    }
    const SRead r = Summary(*importer.GetBuilding());
    EXPECT_EQ(r.wallLengths.size(), 3u);
    ASSERT_EQ(r.openingWidths.size(), c.widths.size());
    for (size_t i = 0; i < c.widths.size(); ++i)
      EXPECT_NEAR(r.openingWidths[i], c.widths[i], 1e-6);
  }
}

TEST(GbXmlImport, broken_documents_are_refused_with_a_box) {
  TempDir dir;
  struct SCase {
    const char* text;
    const char* message;
    const char* detail = "";
  };
  const SCase cases[] = {
      {"<gbXML><Campus>", "\ngbXML文件无效!"},
      {"<?xml version=\"1.0\"?><other/>", "\ngbXML无gbXML根节点!"},
      {"<gbXML><Building/></gbXML>", "\ngbXML无Campus节点!"},
      {"<gbXML><Campus/></gbXML>", "\ngbXML无Building节点!"},
      // The root is right; the declaration before it is what the file is refused for.
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE gbXML [\n<!ENTITY a \"aaaa\">\n]>\n<gbXML><Campus><Building/></Campus></gbXML>",
       "\ngbXML文件无效!", "第2行: 文件带有文档类型声明<!DOCTYPE> (含内部子集, 其中的实体声明不予展开)"},
  };
  for (const SCase& c : cases) {
    MessageBoxRecorder boxes;
    GbXmlImporter importer;
    EXPECT_FALSE(importer.Read(dir.Write("b.xml", c.text))) << c.text;
    EXPECT_EQ(importer.GetBuilding(), nullptr);
    ASSERT_EQ(boxes.Calls().size(), 1u) << c.text;
    EXPECT_EQ(boxes.Calls()[0].caption, "文档无效");
    EXPECT_EQ(boxes.Calls()[0].text.rfind(c.message, 0), 0u) << boxes.Calls()[0].text;
    EXPECT_NE(boxes.Calls()[0].text.find(c.detail), std::string::npos) << boxes.Calls()[0].text;
    EXPECT_EQ(boxes.Calls()[0].text.find("root element"), std::string::npos) << boxes.Calls()[0].text;
  }
  MessageBoxRecorder boxes;
  GbXmlImporter missing;
  EXPECT_FALSE(missing.Read(dir.Dir() + "/none.xml"));
  EXPECT_EQ(boxes.Calls().size(), 1u);
}

TEST(GbXmlImport, storeys_from_space_elevations_without_building_storeys) {
  TempDir dir;
  std::string d = "<gbXML><Campus><Building>";
  for (const double z : {3.0, 0.0, 3.0})
    d += StrFormat("<Space id=\"s%g-%zu\"><PlanarGeometry>", z, d.size()) + Floor(0, 0, 5, 5, z, 1.0) +
         "</PlanarGeometry></Space>";
  d += "</Building></Campus></gbXML>";
  GbXmlImporter importer;
  ASSERT_TRUE(importer.Read(dir.Write("s.xml", d)));
  const SRead r = Summary(*importer.GetBuilding());
  EXPECT_EQ(r.numbers, (std::vector<int>{1, 2}));
  EXPECT_NEAR(r.elevations[0], 0.0, 1e-9);
  EXPECT_NEAR(r.elevations[1], 3.0, 1e-9);
  EXPECT_EQ(importer.GetBuilding()->GetStoreys()[1].GetSpaces().Length(), 2);
}

// Two Space elements of one id: the second is named and left out, so the surfaces that name the id
// find the first, and nothing of the second is kept (it leaked before, found by fuzzing).
TEST(GbXmlImport, a_space_id_given_twice_keeps_the_first_space_and_names_the_second) {
  TempDir dir;
  std::string d = "<gbXML><Campus><Building>";
  for (const double size : {5.0, 7.0})
    d += "<Space id=\"twice\"><PlanarGeometry>" + Floor(0, 0, size, size, 0.0, 1.0) + "</PlanarGeometry></Space>";
  d += "</Building></Campus></gbXML>";
  GbXmlImporter importer;
  ASSERT_TRUE(importer.Read(dir.Write("twice.xml", d)));
  ASSERT_EQ(importer.GetSkippedCount(), 1) << importer.SkippedText();
  EXPECT_EQ(importer.GetSkipped()[0].element, "Space");
  EXPECT_EQ(importer.GetSkipped()[0].id, "twice");
  const XList<SESpace>& spaces = importer.GetBuilding()->GetStoreys()[0].GetSpaces();
  ASSERT_EQ(spaces.Length(), 1);
  double lo = 1e300, hi = -1e300;
  for (size_t i = 0; i < spaces[0].GetBoundary().size(); ++i) {
    lo = std::min(lo, spaces[0].GetBoundary()[i].x);
    hi = std::max(hi, spaces[0].GetBoundary()[i].x);
  }
  EXPECT_NEAR(hi - lo, 5.0, 1e-9) << "the first space stays";
}

TEST(GbXmlImport, drawing_frames_walls_openings_and_labels) {
  TempDir dir;
  SFixture f;
  f.windowWidth = 12.0; // a 12 m window in the 6 m wall: no opening of it
  std::string doc = Document(f);
  GbXmlImporter importer;
  ASSERT_TRUE(importer.Read(dir.Write("d.xml", Document({}))));
  GbXmlImporter wide;
  ASSERT_TRUE(wide.Read(dir.Write("w.xml", doc)));
  ASSERT_EQ(wide.GetSkippedCount(), 1);
  EXPECT_EQ(wide.GetSkipped()[0].id, "w1");
  EXPECT_NE(wide.GetSkipped()[0].why.find("洞口不在所在面上: 超出所在Surface \"su1\"的轮廓7.000 m"), std::string::npos)
      << wide.SkippedText();
  {
    CurrentDrawing drawing;
    std::vector<XPoint> inserts;
    EXPECT_EQ(importer.MakeDrawing(inserts), 3);
    // Storeys 1 and 2 have walls; the roofs over the top one get a frame of their own, and the floor
    // table names the three.
    const auto frames = Entities<TDbFloorFrame>();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(inserts.size(), 3u);
    std::vector<std::string> texts;
    for (const TDbFloorFrame* fr : frames)
      texts.push_back(fr->GetFloorText());
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "3"}));
    std::vector<SFloorData1> table;
    ASSERT_NE(GetFloorData(table), 0) << "the floor table the model reads";
    ASSERT_EQ(table.size(), 3u);
    for (const SFloorData1& line : table)
      EXPECT_NEAR(line.m_dHeight, 3000.0, 1e-9) << line.m_sFloors;
    std::map<std::string, const TDbOpening*> byLabel;
    for (const TDbOpening* o : Entities<TDbOpening>())
      byLabel[o->GetLabelText()] = o;
    ASSERT_EQ(byLabel.size(), 2u);
    ASSERT_TRUE(byLabel.count("C1518"));
    ASSERT_TRUE(byLabel.count("M0921"));
    EXPECT_NEAR(byLabel["C1518"]->GetWidth(), 1500.0, 1e-3);
    EXPECT_NEAR(byLabel["C1518"]->GetHeight(), 1800.0, 1e-3);
    EXPECT_NEAR(byLabel["C1518"]->GetElevation(), 900.0, 1e-3);
    EXPECT_TRUE(byLabel["C1518"]->IsWindow());
    EXPECT_TRUE(byLabel["M0921"]->IsDoor());
    const auto walls = Entities<TDbWall>();
    ASSERT_EQ(walls.size(), 3u);
    EXPECT_NEAR(walls[0]->GetHeight(), 3000.0, 1e-3);
    // Each opening stands in its wall, and the wall lists it; the walls of storey 1 meet at their ends.
    for (const TDbOpening* o : Entities<TDbOpening>()) {
      const auto host = std::find_if(walls.begin(), walls.end(), [&](const TDbWall* w) { return w->objectId() == o->GetWallId(); });
      ASSERT_NE(host, walls.end()) << o->GetLabelText();
      const std::vector<AcDbObjectId>& listed = (*host)->GetOpeningIds();
      EXPECT_NE(std::find(listed.begin(), listed.end(), o->objectId()), listed.end()) << o->GetLabelText();
    }
    EXPECT_EQ(walls[1]->GetLinkId(1), walls[0]->objectId()) << "the wall across ends on the south wall";
    EXPECT_NEAR(walls[0]->GetWidth(), 200.0, 1e-9);
    // The upper storey's wall lies one step to the right of the first storey's.
    EXPECT_NEAR(walls[2]->GetStartPoint().x - walls[0]->GetStartPoint().x, inserts[1].x - inserts[0].x, 1e-6);
    // The roof: one mesh of two triangles over the top frame, laid down to z 0, its area the roof's.
    const auto meshes = Entities<AcDbPolyFaceMesh>();
    ASSERT_EQ(meshes.size(), 1u);
    ASSERT_EQ(meshes[0]->numFaces(), 2);
    EXPECT_EQ(meshes[0]->layer(), LayerKey2Name("建筑-屋顶"));
    double area = 0.0;
    for (int i = 0; i < meshes[0]->numFaces(); ++i) {
      XPoint p[3];
      for (int k = 0; k < 3; ++k) {
        Adesk::Int16 v = 0;
        meshes[0]->faceAt(i)->getVertexAt(k, v);
        const AcGePoint3d q = meshes[0]->vertexAt(v - 1)->position();
        p[k] = XPoint(q.x, q.y, q.z);
        EXPECT_NEAR(q.z, 0.0, 1e-9);
        EXPECT_GE(q.x, inserts.back().x - 1e-6);
      }
      area += std::abs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) / 2.0;
    }
    EXPECT_NEAR(area, 6000.0 * 4000.0, 1e-3);
  }
  {
    CurrentDrawing drawing;
    std::vector<XPoint> inserts;
    wide.MakeDrawing(inserts);
    std::vector<std::string> labels;
    for (const TDbOpening* o : Entities<TDbOpening>())
      labels.push_back(o->GetLabelText());
    EXPECT_EQ(labels, (std::vector<std::string>{"M0921"})) << "the window that does not fit its wall is not drawn";
  }
}

// The name of the block a drawn opening refers to ("" for none).
std::string BlockName(AcDbObjectId id) {
  if (id.isNull())
    return {};
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk)
    return "?";
  std::string name;
  rec->getName(name);
  int entities = 0;
  for (AcDbObjectId e : rec->entityIds())
    entities += !e.isNull();
  rec->close();
  return entities > 0 ? name : name + " (empty)";
}

// What a plan picture of a drawn opening shows, against its library drawing placed by hand: every
// line of its plan block in the opening's box (the block's unit box 1000 along, 100 across, laid
// from the opening's start along its width and across its 100 mm depth centred on the wall line),
// one piece per entity of the block, and the label as a text at the insertion point.
void ExpectPlanOfLibraryBlock(const TDbOpening& o) {
  SCOPED_TRACE(o.GetLabelText());
  constexpr double kDepth = 100.0;
  const double a = o.GetDirection(), w = o.GetWidth();
  const XPoint along(std::cos(a), std::sin(a), 0), across(-std::sin(a), std::cos(a), 0);
  const XPoint start = o.GetInsertPoint() - along * (w / 2) - across * (kDepth / 2);
  auto place = [&](const AcGePoint3d& p) { return start + along * (p.x / 1000.0 * w) + across * (p.y / 100.0 * kDepth); };
  std::vector<std::pair<XPoint, XPoint>> lines;
  int pieces = 0;
  {
    AcDbBlockTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, o.GetBlock2d(), AcDb::kForRead), Acad::eOk);
    for (AcDbObjectId id : rec->entityIds()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
        continue;
      ++pieces;
      if (const auto* l = AcDbLine::cast(e))
        lines.emplace_back(place(l->startPoint()), place(l->endPoint()));
      e->close();
    }
    rec->close();
  }
  ASSERT_GT(lines.size(), 1u);
  const EdPicture pic = EdCollectPicture({o.objectId()});
  int texts = 0, drawn = 0;
  for (const EdPicturePrimitive& p : pic.items) {
    if (p.kind == EdPicturePrimitive::kText) {
      ++texts;
      EXPECT_EQ(p.text, o.GetLabelText());
      EXPECT_NEAR(p.points[0].x, o.GetInsertPoint().x, 1e-6);
      EXPECT_NEAR(p.points[0].y, o.GetInsertPoint().y, 1e-6);
    } else {
      ++drawn;
    }
  }
  EXPECT_EQ(texts, 1);
  EXPECT_EQ(drawn, pieces);
  for (const auto& line : lines) {
    const XPoint &p = line.first, &q = line.second;
    const bool found = std::any_of(pic.items.begin(), pic.items.end(), [&](const EdPicturePrimitive& item) {
      return item.kind == EdPicturePrimitive::kPolyline && item.points.size() == 2 &&
             XPoint(item.points[0]).Distance(p) < 1e-6 && XPoint(item.points[1]).Distance(q) < 1e-6;
    });
    EXPECT_TRUE(found) << "line " << p.x << "," << p.y << " - " << q.x << "," << q.y;
  }
}

// Drawn openings take the block library's drawings of their kind (both or none), a depth of 100 mm
// and their label at its default place; from an installation whose library is missing they get no
// blocks and still their depth and label.
TEST(GbXmlImport, drawn_openings_take_the_library_blocks_their_depth_and_label_place) {
  TempDir dir;
  GbXmlImporter importer;
  ASSERT_TRUE(importer.Read(dir.Write("d.xml", Document({}))));
  const struct {
    std::string root;
    const char* window3d;
    const char* window2d;
    const char* door3d;
    const char* door2d;
  } cases[] = {
      {std::string(VESK_SOURCE_DIR) + "/data", "ARCHSYS(WIN3D)", "ARCHSYS(WIN2D)", "ARCHSYS(DOOR3D)", "ARCHSYS(DOOR2D)"},
      {dir.Dir(), "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.root);
    const ScopedAppRoot root(c.root);
    CurrentDrawing drawing;
    std::vector<XPoint> inserts;
    ASSERT_GT(importer.MakeDrawing(inserts), 0);
    const auto openings = Entities<TDbOpening>();
    ASSERT_EQ(openings.size(), 2u);
    for (const TDbOpening* o : openings) {
      const bool window = o->IsWindow();
      EXPECT_EQ(BlockName(o->GetBlock3d()), window ? c.window3d : c.door3d);
      EXPECT_EQ(BlockName(o->GetBlock2d()), window ? c.window2d : c.door2d);
      EXPECT_EQ(o->GetDepth(), 100.0);
      EXPECT_TRUE(o->GetLabelPos() == o->GetDefaultLabPos());
      if (*c.window3d) {
        ExpectPlanOfLibraryBlock(*o);
      } else {
        // No library: the opening has no plan of its own; a picture shows its extents, no label.
        const EdPicture pic = EdCollectPicture({o->objectId()});
        ASSERT_EQ(pic.items.size(), 1u);
        EXPECT_EQ(pic.items[0].kind, EdPicturePrimitive::kPolygon);
      }
    }
  }
}

// A document without openings leaves the drawing without the library's blocks.
TEST(GbXmlImport, a_drawing_without_openings_gets_no_library_blocks) {
  TempDir dir;
  const std::string d =
      "<gbXML><Campus><Building><BuildingStorey id=\"s1\"><Name>1</Name><Level>0</Level></BuildingStorey>"
      "<Space id=\"a\" buildingStoreyIdRef=\"s1\"><PlanarGeometry>" +
      Floor(0, 0, 6, 4, 0, 1) +
      "</PlanarGeometry></Space></Building><Surface surfaceType=\"ExteriorWall\"><AdjacentSpaceId spaceIdRef=\"a\"/>"
      "<PlanarGeometry>" +
      Wall(0, 0, 6, 0, 3, 1) + "</PlanarGeometry></Surface></Campus></gbXML>";
  GbXmlImporter importer;
  ASSERT_TRUE(importer.Read(dir.Write("d.xml", d)));
  const ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data");
  CurrentDrawing drawing;
  std::vector<XPoint> inserts;
  ASSERT_GT(importer.MakeDrawing(inserts), 0);
  EXPECT_TRUE(Entities<TDbOpening>().empty());
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(acdbWorkingDatabase()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
  for (const char* name : {"ARCHSYS(WIN3D)", "ARCHSYS(WIN2D)", "ARCHSYS(DOOR3D)", "ARCHSYS(DOOR2D)"})
    EXPECT_FALSE(table->has(name)) << name;
  table->close();
}

TEST(GbXmlImport, stacked_collinear_walls_are_drawn_as_one) {
  TempDir dir;
  std::string d = "<gbXML><Campus><Building><BuildingStorey id=\"s1\"><Name>1</Name><Level>0</Level></BuildingStorey>"
                  "<Space id=\"a\" buildingStoreyIdRef=\"s1\"><PlanarGeometry>" +
                  Floor(0, 0, 6, 4, 0, 1) + "</PlanarGeometry></Space></Building>";
  // One wall line drawn as two stacked walls, 0 to 1.2 m and 1.2 to 3 m high, each with a door.
  for (const auto& [z0, z1] : {std::pair{0.0, 1.2}, std::pair{1.2, 3.0}})
    d += "<Surface surfaceType=\"ExteriorWall\"><AdjacentSpaceId spaceIdRef=\"a\"/><PlanarGeometry>" +
         Wall(0, 0, 6, z0, z1, 1) + "</PlanarGeometry><Opening openingType=\"NonSlidingDoor\"><PlanarGeometry>" +
         Wall(0, 1, 2, z0, z0 + 1, 1) + "</PlanarGeometry></Opening></Surface>";
  d += "</Campus></gbXML>";
  GbXmlImporter importer;
  ASSERT_TRUE(importer.Read(dir.Write("st.xml", d)));
  CurrentDrawing drawing;
  std::vector<XPoint> inserts;
  EXPECT_EQ(importer.MakeDrawing(inserts), 1);
  const auto walls = Entities<TDbWall>();
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_NEAR(walls[0]->GetHeight(), 3000.0, 1e-3); // 1.8 m upper part + 1.2 m of base difference
  // Each part's door, at its height over the drawn wall's foot: the upper part's is the file's too.
  std::vector<double> sills;
  for (const TDbOpening* o : Entities<TDbOpening>())
    sills.push_back(o->GetElevation());
  std::sort(sills.begin(), sills.end());
  EXPECT_EQ(sills, (std::vector<double>{0.0, 1200.0}));
}

TEST(GbXmlImport, a_lowest_storey_without_walls_gets_no_frame_and_loses_nothing_above) {
  TempDir dir;
  std::string d = "<gbXML><Campus><Building>"
                  "<BuildingStorey id=\"b\"><Name>-1</Name><Level>-3</Level></BuildingStorey>"
                  "<BuildingStorey id=\"g\"><Name>1</Name><Level>0</Level></BuildingStorey>"
                  "<Space id=\"x\" buildingStoreyIdRef=\"b\"><PlanarGeometry>" +
                  Floor(0, 0, 6, 4, -3, 1) +
                  "</PlanarGeometry></Space>"
                  "<Space id=\"y\" buildingStoreyIdRef=\"g\"><PlanarGeometry>" +
                  Floor(0, 0, 6, 4, 0, 1) + "</PlanarGeometry></Space></Building>";
  d += "<Surface surfaceType=\"ExteriorWall\"><AdjacentSpaceId spaceIdRef=\"y\"/><PlanarGeometry>" +
       Wall(0, 0, 6, 0, 3, 1) + "</PlanarGeometry></Surface></Campus></gbXML>";
  GbXmlImporter importer;
  ASSERT_TRUE(importer.Read(dir.Write("b.xml", d)));
  EXPECT_EQ(Summary(*importer.GetBuilding()).numbers, (std::vector<int>{-1, 1}));
  CurrentDrawing drawing;
  std::vector<XPoint> inserts;
  EXPECT_EQ(importer.MakeDrawing(inserts), 1);
  std::vector<std::string> texts;
  for (const TDbFloorFrame* fr : Entities<TDbFloorFrame>())
    texts.push_back(fr->GetFloorText());
  EXPECT_EQ(texts, (std::vector<std::string>{"1", "2"}));
  ASSERT_EQ(Entities<TDbWall>().size(), 1u);
  EXPECT_NEAR(Entities<TDbWall>()[0]->GetLength(), 6000.0, 1e-6);
}

// What a surface is drawn as follows the energy model's reading (its type and tilt together): an
// exterior wall with its outside on the side without its room, an interior wall, a face of a wall
// type lying flat (a floor, not drawn), an upright face of no type that stands as a wall.
TEST(GbXmlImport, surface_kinds_drawn_as_the_model_reads_them) {
  TempDir dir;
  struct SCase {
    const char* type;
    double tilt, azimuth;
    size_t walls;
    int catalog;
  };
  // The face's loop lies in the plane its tilt gives (a face whose angles turn it out of its loop's
  // plane keeps its loop's).
  const SCase cases[] = {
      {"ExteriorWall", 90, 180, 1, TDbWall::kExterior},
      {"InteriorWall", 90, 180, 1, TDbWall::kInner},
      {"ExteriorWall", 0, 180, 0, 0},
      {"", 90, 180, 1, TDbWall::kExterior},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.tilt));
    std::string d = "<gbXML><Campus><Building><Space id=\"a\"><Volume>72</Volume><PlanarGeometry>" +
                    Floor(0, 0, 6, 4, 0, 1) + "</PlanarGeometry></Space></Building><Surface" +
                    (*c.type ? std::string(" surfaceType=\"") + c.type + "\"" : std::string()) +
                    "><AdjacentSpaceId spaceIdRef=\"a\"/>" +
                    StrFormat("<RectangularGeometry><Azimuth>%g</Azimuth><Tilt>%g</Tilt></RectangularGeometry>",
                              c.azimuth, c.tilt) +
                    "<PlanarGeometry>" + (c.tilt == 0 ? Floor(0, 0, 6, 4, 3, 1) : Wall(0, 0, 6, 0, 3, 1)) +
                    "</PlanarGeometry></Surface></Campus></gbXML>";
    GbXmlImporter importer;
    ASSERT_TRUE(importer.Read(dir.Write("k.xml", d)));
    CurrentDrawing drawing;
    std::vector<XPoint> inserts;
    importer.MakeDrawing(inserts);
    const auto walls = Entities<TDbWall>();
    ASSERT_EQ(walls.size(), c.walls);
    if (c.walls) {
      EXPECT_EQ(walls[0]->GetCatalog(), c.catalog);
      EXPECT_NEAR(walls[0]->GetLength(), 6000.0, 1e-6);
    }
  }
}

// ---- the document DCGB writes of the sample house, read back ----

namespace {

const std::string kGbXmlImportSample = std::string(VESK_SOURCE_DIR) + "/samples/residential/";

// The sample house's openings as its drawing holds them (the oracle: the drawing DCGB exported, read
// by the drawing layer): "label width height" of every door and window, a corner window as one
// window per leg.
std::multiset<std::string> DrawnOpeningsOf(const std::string& drawing) {
  std::multiset<std::string> out;
  AcDbDatabase db(false, true);
  EXPECT_EQ(db.readDwgFile(drawing.c_str()), Acad::eOk);
  std::vector<AcDbObjectId> ids;
  GetEntityFromDatabase(ids, &db);
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (const TDbOpening* o = TDbOpening::cast(e))
      out.insert(StrFormat("%s %.0f %.0f", o->GetLabelText().c_str(), o->GetWidth(), o->GetHeight()));
    else if (const TDbCornerWin* c = TDbCornerWin::cast(e))
      for (int leg = 0; leg < 2; ++leg)
        out.insert(StrFormat("%s %.0f %.0f", c->GetLabelText().c_str(), c->GetLegLength(leg), c->GetHeight()));
    e->close();
  }
  return out;
}

// The corner windows a drawing holds.
size_t DrawnCornerWindowsOf(const std::string& drawing) {
  AcDbDatabase db(false, true);
  EXPECT_EQ(db.readDwgFile(drawing.c_str()), Acad::eOk);
  std::vector<AcDbObjectId> ids;
  GetEntityFromDatabase(ids, &db);
  size_t n = 0;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    n += TDbCornerWin::cast(e) ? 1 : 0;
    e->close();
  }
  return n;
}

} // namespace

// DRGB of the file DCGB writes of the sample house: every door and window of the drawing comes back
// in its wall with its label and its size to the millimetre (the bay window as a bay window, with
// its depth; the corner window as one corner window with a leg on each wall), each with the library's drawing of its kind,
// 100 mm deep, its label at the insertion point; a frame per storey and the roof's, named by the floor
// table.
TEST(GbXmlImportHostRun, the_sample_house_comes_back_with_its_openings) {
  TempDir dir;
  for (const char* f : {"residential-2storey.dwx", "qel_workset.ws"})
    fs::copy_file(kGbXmlImportSample + f, dir.Dir() + "/" + f);
  WriteFileAtomic(dir.Dir() + "/s.scr", "DCGB\nOK\nfile " + dir.Dir() + "/out.xml\nbox ok\n");
  const HostProcess run = RunHost(
      (std::string("--data '") + VESK_SOURCE_DIR + "/data' --load EnergyModel,SceneViewer residential-2storey.dwx --script s.scr"),
      dir.Dir());
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  GbXmlImporter importer;
  ASSERT_TRUE(importer.Read(dir.Dir() + "/out.xml"));
  EXPECT_EQ(importer.GetSkippedCount(), 0) << importer.SkippedText();
  const std::multiset<std::string> want = DrawnOpeningsOf(dir.Dir() + "/residential-2storey.dwx");
  ASSERT_GT(want.size(), 10u);

  const ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data");
  CurrentDrawing drawing;
  std::vector<XPoint> inserts;
  EXPECT_GT(importer.MakeDrawing(inserts), 20);
  EXPECT_EQ(Entities<TDbFloorFrame>().size(), 3u) << "two storeys and the roof";
  EXPECT_EQ(inserts.size(), 3u);
  std::vector<SFloorData1> table;
  EXPECT_NE(GetFloorData(table), 0);
  EXPECT_EQ(table.size(), 3u);
  std::multiset<std::string> got;
  int bays = 0;
  for (const TDbOpening* o : Entities<TDbOpening>()) {
    got.insert(StrFormat("%s %.0f %.0f", o->GetLabelText().c_str(), o->GetWidth(), o->GetHeight()));
    EXPECT_EQ(o->GetWidth(), std::round(o->GetWidth())) << "whole millimetres";
    EXPECT_EQ(o->GetHeight(), std::round(o->GetHeight())) << "whole millimetres";
    if (o->IsBay()) {
      ++bays;
      EXPECT_NEAR(o->GetBayData().m_dDepth, 600.0, 1e-6);
    }
    EXPECT_EQ(BlockName(o->GetBlock3d()), o->IsWindow() ? "ARCHSYS(WIN3D)" : "ARCHSYS(DOOR3D)");
    EXPECT_EQ(BlockName(o->GetBlock2d()), o->IsWindow() ? "ARCHSYS(WIN2D)" : "ARCHSYS(DOOR2D)");
    EXPECT_EQ(o->GetDepth(), 100.0);
    EXPECT_TRUE(o->GetLabelPos() == o->GetInsertPoint());
    if (!o->IsBay())
      ExpectPlanOfLibraryBlock(*o);
  }
  // The corner window comes back as one, a leg on each wall, as the drawing has it.
  const auto corners = Entities<TDbCornerWin>();
  EXPECT_EQ(corners.size(), DrawnCornerWindowsOf(dir.Dir() + "/residential-2storey.dwx"));
  EXPECT_GE(corners.size(), 1u);
  for (const TDbCornerWin* c : corners)
    for (int leg = 0; leg < 2; ++leg)
      got.insert(StrFormat("%s %.0f %.0f", c->GetLabelText().c_str(), c->GetLegLength(leg), c->GetHeight()));
  EXPECT_EQ(got, want);
  EXPECT_EQ(bays, 1);
}

TEST(GbXmlImportHostRun, drgb_reads_the_chosen_file_and_says_what_it_left_out) {
  TempDir dir;
  SFixture f;
  f.windowWidth = 0.0;
  dir.Write("zero.xml", Document(f));
  dir.Write("broken.xml", "<gbXML><Campus/></gbXML>");
  WriteFileAtomic(dir.Dir() + "/s.scr", "DRGB\nfile\nDRGB\nfile " + dir.Dir() + "/zero.xml\nDRGB\nfile " +
                                            dir.Dir() + "/broken.xml\nbox ok\n");
  const HostProcess run =
      RunHost((std::string("--data '") + VESK_SOURCE_DIR + "/data' --load EnergyModel,SceneViewer --script s.scr"), dir.Dir());
  // A cancelled dialog reads nothing; the broken file's box takes the script's "box ok". The file
  // read with an opening left out names it, and both it and the broken file fail the script.
  EXPECT_NE(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("尚不可用"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("出现异常"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("跳过1个元素"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("跳过: Opening"), std::string::npos) << run.out;
}

// A damaged export of the sample house drawn by DRGB: one coordinate that is no number leaves its
// wall out, and the command names it and fails; coordinates that are all no number leave no loop and
// nothing to draw, and the command says so and fails. Neither exits as if
// the building had been drawn.
TEST(GbXmlImportHostRun, drgb_names_what_it_leaves_out_and_fails_on_a_file_it_cannot_use) {
  TempDir dir;
  for (const char* f : {"residential-2storey.dwx", "qel_workset.ws"})
    fs::copy_file(kGbXmlImportSample + f, dir.Dir() + "/" + f);
  WriteFileAtomic(dir.Dir() + "/s.scr", "DCGB\nOK\nfile " + dir.Dir() + "/out.xml\nbox ok\n");
  ASSERT_EQ(RunHost((std::string("--data '") + VESK_SOURCE_DIR +
                     "/data' --load EnergyModel,SceneViewer residential-2storey.dwx --script s.scr"),
                    dir.Dir())
                .status,
            0);
  std::string text;
  ASSERT_TRUE(ReadFileBytes(dir.Dir() + "/out.xml", text));
  // The first coordinate of the first surface's planar loop made "nan".
  std::string oneNan = text;
  const size_t wall = oneNan.find("<Surface id=\"su-1\"");
  const size_t coordinate = oneNan.find("<Coordinate>", oneNan.find("<PlanarGeometry>", wall)) + 12;
  oneNan.replace(coordinate, oneNan.find('<', coordinate) - coordinate, "nan");
  // Every coordinate "abc".
  const std::regex number("<Coordinate>[^<]*</Coordinate>");
  const std::string allAbc = std::regex_replace(text, number, "<Coordinate>abc</Coordinate>");
  const struct {
    const char* name;
    std::string text;
    const char* said;
  } cases[] = {
      {"one.xml", oneNan, "跳过: Surface id=\"su-1\""},
      {"abc.xml", allAbc, "gbXML文件中没有可画的墙"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write(c.name, c.text);
    WriteFileAtomic(dir.Dir() + "/d.scr", "DRGB\nfile " + dir.Dir() + "/" + c.name + "\n");
    const HostProcess run = RunHost(
        (std::string("--data '") + VESK_SOURCE_DIR + "/data' --load EnergyModel,SceneViewer --script d.scr"), dir.Dir());
    EXPECT_NE(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("跳过"), std::string::npos) << "what was left out is named\n" << run.out;
  }
}

// Every number of the suite's extension is read whole or the file is refused, naming the record, its
// line, the attribute and why: a value that is no number, a prefix of one, not finite, beyond what a
// building can have, a negative size or an element kind the model does not know would otherwise turn
// into a default (a bay without depth, a storey without height, a wall of another kind) and change the
// figures without a word. The golden file of the small building is the base; each case spoils one
// value of it, and the untouched file reads.
TEST(GbXmlImport, hostile_extension_values_refuse_the_file_naming_the_value) {
  std::string golden;
  ASSERT_TRUE(ReadFileBytes(std::string(VESK_SOURCE_DIR) + "/tests/viewer/data/gbxml-small-building.xml", golden));
  const std::string storey = "<vesk:Storey idRef=\"bldg-stry-1\" number=\"1\" level=\"0.000000\" height=\"3.000000\"";
  const std::string wall = "<vesk:Surface idRef=\"su-1\" kind=\"1\"";
  const std::string shading = "Ah=\"0.500000\"";
  ASSERT_NE(golden.find(storey), std::string::npos);
  ASSERT_NE(golden.find(wall), std::string::npos);
  ASSERT_NE(golden.find(shading), std::string::npos);
  struct SCase {
    const std::string* find;
    std::string replace;
    const char* said;
  };
  auto storeyHeight = [&](const char* v) {
    return "<vesk:Storey idRef=\"bldg-stry-1\" number=\"1\" level=\"0.000000\" height=\"" + std::string(v) + "\"";
  };
  const SCase cases[] = {
      {&storey, storeyHeight("abc"), "属性height=\"abc\" 不是有限的数"},
      {&storey, storeyHeight("nan"), "属性height=\"nan\" 不是有限的数"},
      {&storey, storeyHeight("1e308"), "属性height=\"1e308\" 超出建筑可有的范围"},
      {&storey, storeyHeight("-0.6"), "属性height=\"-0.6\" 是负的尺寸"},
      {&storey, storeyHeight("2699abc"), "属性height=\"2699abc\" 不是有限的数"},
      {&wall, "<vesk:Surface idRef=\"su-1\" kind=\"-7\"", "属性kind=\"-7\" 不是已知的构件类型"},
      {&wall, "<vesk:Surface idRef=\"su-1\" kind=\"1.5\"", "属性kind=\"1.5\" 不是已知的构件类型"},
      {&shading, "Ah=\"\"", "属性Ah=\"\" 不是有限的数"},
  };
  TempDir dir;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.replace);
    std::string text = golden;
    text.replace(text.find(*c.find), c.find->size(), c.replace);
    MessageBoxRecorder boxes;
    GbXmlImporter importer;
    EXPECT_FALSE(importer.Read(dir.Write("h.xml", text)));
    EXPECT_EQ(importer.GetBuilding(), nullptr) << "no model, no figure";
    ASSERT_EQ(boxes.Calls().size(), 1u);
    const std::string& box = boxes.Calls()[0].text;
    EXPECT_NE(box.find(c.said), std::string::npos) << box;
    EXPECT_NE(box.find(" 行"), std::string::npos) << "the record's line\n" << box;
  }
  MessageBoxRecorder boxes;
  GbXmlImporter importer;
  EXPECT_TRUE(importer.Read(dir.Write("g.xml", golden)));
  EXPECT_TRUE(boxes.Calls().empty());
}

// A gbXML file is north up. The residential sample's project turned (north at 120° and at 180° from
// +x), its export drawn by DRGB into an empty drawing of the same project: the drawing measures as
// the project did, every orientation row of "TWinRatio" and every figure of "TJZMJ" alike. At 180°
// every facade of the building moves one orientation over; drawn without regard to the project's
// north, the turn would be applied twice.
TEST(GbXmlImportHostRun, drgb_of_a_turned_projects_export_measures_as_the_project_did) {
  const std::string plugIns = "ClimateTables,EnergyModel,ProjectOptions,ComplianceBook,SceneViewer";
  const std::string data = std::string("--data '") + VESK_SOURCE_DIR + "/data' ";
  auto commandText = [](const std::string& out, const std::string& name) {
    const std::string echo = "命令: " + name + "\n";
    const size_t at = out.find(echo);
    if (at == std::string::npos)
      return std::string();
    const size_t begin = at + echo.size();
    const size_t next = out.find("命令: ", begin);
    return out.substr(begin, next == std::string::npos ? std::string::npos : next - begin);
  };
  for (const char* angle : {"120", "180"}) {
    SCOPED_TRACE(angle);
    TempDir dir;
    const std::string orig = dir.Dir() + "/orig", drawn = dir.Dir() + "/drawn", xml = dir.Dir() + "/plan.xml";
    fs::create_directories(orig);
    fs::create_directories(drawn);
    for (const char* f : {"residential-2storey.dwx", "qel_workset.ws"})
      fs::copy_file(kGbXmlImportSample + f, orig + "/" + f);
    WriteFileAtomic(orig + "/s.scr", std::string("GCSZ\ntype 215 ") + angle +
                                         "\nOK\nQSAVE\nTJZMJ\nTWinRatio\nDCGB\nOK\nfile " + xml + "\nbox ok\n");
    const HostProcess first =
        RunHost(data + "--load " + plugIns + " residential-2storey.dwx --script s.scr", orig);
    ASSERT_TRUE(fs::exists(xml)) << first.out << first.err;
    fs::copy_file(orig + "/qel_workset.ws", drawn + "/qel_workset.ws");
    RunHost(data + "-c 'SAVEAS;" + drawn + "/plan.dwx'", drawn);
    ASSERT_TRUE(fs::exists(drawn + "/plan.dwx"));
    WriteFileAtomic(drawn + "/s.scr", "DRGB\nfile " + xml + "\nQSAVE\nTJZMJ\nTWinRatio\n");
    const HostProcess second = RunHost(data + "--load " + plugIns + " plan.dwx --script s.scr", drawn);
    EXPECT_EQ(second.status, 0) << second.out << second.err;
    for (const char* command : {"TJZMJ", "TWinRatio"}) {
      SCOPED_TRACE(command);
      const std::string before = commandText(first.out, command);
      ASSERT_NE(before.find("South:") != std::string::npos || before.find("Shape Coef=") != std::string::npos, false)
          << first.out;
      EXPECT_EQ(commandText(second.out, command), before) << second.out;
    }
  }
}

// A wall is drawn as thick as its construction's layers (their materials' Thickness in the unit each
// states), half each side of its axis; a wall whose construction does not tell (no construction, a
// layer naming a material that is not there, a thickness without a unit) is drawn 200 mm thick and
// counted, so that DRGB says so once.
TEST(GbXmlImport, walls_are_drawn_as_thick_as_their_constructions_layers) {
  struct SCase {
    const char* name;
    const char* materials; // the second material of the storey 1 wall's layer
    double thickness;      // mm, the storey 1 south wall
    int defaulted;         // walls drawn at the default
  };
  const SCase cases[] = {
      {"metres and feet", "<Thickness unit=\"Feet\">0.5</Thickness>", 240.0 + 152.4, 2},
      {"a thickness without a unit", "<Thickness>0.5</Thickness>", 200.0, 3},
      {"a thickness of 0", "<Thickness unit=\"Meters\">0</Thickness>", 200.0, 3},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string doc = Document(SFixture());
    const std::string constructions =
        std::string("<Construction id=\"C1\"><LayerId layerIdRef=\"L1\"/></Construction>"
                    "<Construction id=\"C2\"><LayerId layerIdRef=\"none\"/></Construction>"
                    "<Layer id=\"L1\"><MaterialId materialIdRef=\"M1\"/><MaterialId materialIdRef=\"M2\"/></Layer>"
                    "<Material id=\"M1\"><Thickness unit=\"Meters\">0.24</Thickness></Material>"
                    "<Material id=\"M2\">") +
        c.materials + "</Material>";
    doc.replace(doc.find("</gbXML>"), 8, constructions + "</gbXML>");
    doc.replace(doc.find("id=\"su1\""), 8, "id=\"su1\" constructionIdRef=\"C1\"");
    doc.replace(doc.find("id=\"su3\""), 8, "id=\"su3\" constructionIdRef=\"C2\"");
    TempDir dir;
    GbXmlImporter importer;
    ASSERT_TRUE(importer.Read(dir.Write("t.xml", doc)));
    CurrentDrawing drawing;
    std::vector<XPoint> inserts;
    ASSERT_EQ(importer.MakeDrawing(inserts), 3);
    const auto walls = Entities<TDbWall>();
    ASSERT_EQ(walls.size(), 3u);
    // The storey 1 south wall is the first drawn, along y = 0.
    EXPECT_NEAR(walls[0]->GetLeftWidth(), c.thickness / 2.0, 1e-6);
    EXPECT_NEAR(walls[0]->GetRightWidth(), c.thickness / 2.0, 1e-6);
    for (size_t i = 1; i < walls.size(); ++i)
      EXPECT_NEAR(walls[i]->GetWidth(), 200.0, 1e-6) << "no construction, or one naming a layer that is not there";
    EXPECT_EQ(importer.GetWallsOfDefaultThickness(), c.defaulted);
  }
}

namespace {

// One room of 4.8 x 3.6 m and 3 m high, its plan turned by `turn` degrees about the origin and moved
// by (`dx`, `dy`) m, written as exporters write coordinates (ten significant digits); the corners in
// `corners` as the file holds them (the numbers read back from its text).
std::string TurnedRoom(double turn, double dx, double dy, std::vector<std::pair<double, double>>& corners,
                       bool spaceGeometry = true) {
  const double a = turn * std::numbers::pi / 180.0;
  const double plan[4][2] = {{0, 0}, {4.8, 0}, {4.8, 3.6}, {0, 3.6}};
  corners.clear();
  std::vector<std::pair<std::string, std::string>> text;
  for (const auto& p : plan) {
    const std::string x = StrFormat("%.10g", dx + p[0] * std::cos(a) - p[1] * std::sin(a));
    const std::string y = StrFormat("%.10g", dy + p[0] * std::sin(a) + p[1] * std::cos(a));
    text.emplace_back(x, y);
    corners.emplace_back(std::strtod(x.c_str(), nullptr), std::strtod(y.c_str(), nullptr));
  }
  auto pt = [&](size_t i, const char* z) {
    return "<CartesianPoint><Coordinate>" + text[i % 4].first + "</Coordinate><Coordinate>" + text[i % 4].second +
           "</Coordinate><Coordinate>" + z + "</Coordinate></CartesianPoint>";
  };
  auto loop = [](const std::string& pts) { return "<PlanarGeometry><PolyLoop>" + pts + "</PolyLoop></PlanarGeometry>"; };
  std::string d = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gbXML xmlns=\"http://www.gbxml.org/schema\" "
                  "lengthUnit=\"Meters\" areaUnit=\"SquareMeters\" volumeUnit=\"CubicMeters\"><Campus id=\"c\">"
                  "<Building id=\"b\"><BuildingStorey id=\"L1\"><Level>0</Level></BuildingStorey>"
                  "<Space id=\"sp\" buildingStoreyIdRef=\"L1\"><Name>101</Name><Area>17.28</Area><Volume>51.84</Volume>" +
                  (spaceGeometry ? loop(pt(0, "0") + pt(1, "0") + pt(2, "0") + pt(3, "0")) : std::string()) +
                  "</Space></Building>";
  for (size_t i = 0; i < 4; ++i)
    d += StrFormat("<Surface id=\"w%d\" surfaceType=\"ExteriorWall\"><AdjacentSpaceId spaceIdRef=\"sp\"/>", static_cast<int>(i)) +
         loop(pt(i, "0") + pt(i + 1, "0") + pt(i + 1, "3") + pt(i, "3")) + "</Surface>";
  d += "<Surface id=\"f\" surfaceType=\"SlabOnGrade\"><AdjacentSpaceId spaceIdRef=\"sp\"/>" +
       loop(pt(3, "0") + pt(2, "0") + pt(1, "0") + pt(0, "0")) + "</Surface>";
  d += "<Surface id=\"r\" surfaceType=\"Roof\"><AdjacentSpaceId spaceIdRef=\"sp\"/>" +
       loop(pt(0, "3") + pt(1, "3") + pt(2, "3") + pt(3, "3")) + "</Surface>";
  return d + "</Campus></gbXML>\n";
}

} // namespace

// Lengths are kept to the file's precision: a plan turned to any angle and lying far from the origin
// is drawn with walls as long as the file's (within 0.5 mm) and a room of the file's area (within
// 0.005 m²), and read as the model likewise. The oracle is the file's own corners.
TEST(GbXmlImport, drawn_wall_lengths_and_room_areas_are_the_files) {
  // A space without geometry of its own takes its plan from its floor.
  const struct {
    double turn, dx, dy;
    bool spaceGeometry;
  } cases[] = {{0, 0, 0, true},      {30, 0, 0, true},   {17.3, -56.789, 88.123, true}, {123.4, 1234.567, -2345.678, true},
               {-61.7, 98765.4321, 4321.987, true}, {17.3, -56.789, 88.123, false}, {123.4, 1234.567, -2345.678, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.turn << "° at " << c.dx << ", " << c.dy << (c.spaceGeometry ? "" : ", plan from the floor"));
    std::vector<std::pair<double, double>> corners;
    TempDir dir;
    const std::string path = dir.Write("t.xml", TurnedRoom(c.turn, c.dx, c.dy, corners, c.spaceGeometry));
    std::multiset<long long> want; // wall lengths, hundredths of a millimetre
    double area = 0.0;            // m²
    for (size_t i = 0; i < 4; ++i) {
      const auto& p = corners[i];
      const auto& q = corners[(i + 1) % 4];
      want.insert(std::llround(std::hypot(q.first - p.first, q.second - p.second) * 1e5));
      area += (p.first * q.second - q.first * p.second) / 2.0;
    }
    auto expectLengths = [&](std::vector<double> gotMm, const char* what) {
      ASSERT_EQ(gotMm.size(), 4u) << what;
      std::sort(gotMm.begin(), gotMm.end());
      size_t k = 0;
      for (const long long w : want) {
        EXPECT_NEAR(gotMm[k], static_cast<double>(w) / 100.0, 0.5) << what << " wall " << k;
        ++k;
      }
    };
    GbXmlImporter importer;
    ASSERT_TRUE(importer.Read(path));
    // The model read (metres).
    const SRead r = Summary(*importer.GetBuilding());
    std::vector<double> modelMm;
    for (const double l : r.wallLengths)
      modelMm.push_back(l * 1000.0);
    expectLengths(modelMm, "model");
    ASSERT_EQ(importer.GetBuilding()->GetStoreys()[0].GetSpaces().Length(), 1);
    EXPECT_NEAR(std::abs(importer.GetBuilding()->GetStoreys()[0].GetSpaces()[0].GetBoundary().Area()), area, 0.005);
    // The drawing (millimetres).
    CurrentDrawing drawing;
    std::vector<XPoint> inserts;
    ASSERT_GE(importer.MakeDrawing(inserts), 1);
    std::vector<double> drawnMm;
    for (const TDbWall* w : Entities<TDbWall>())
      drawnMm.push_back(w->GetStartPoint().Distance2d(w->GetEndPoint()));
    expectLengths(drawnMm, "drawn");
    std::vector<TDbSpace*> rooms; // the storey's outline is a space of another kind
    for (TDbSpace* sp : Entities<TDbSpace>())
      if (sp->GetKind() == 0)
        rooms.push_back(sp);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_NEAR(std::abs(rooms[0]->GetArea()) * 1e-6, area, 0.005);
    EXPECT_NEAR(std::abs(rooms[0]->GetOutline().Area()) * 1e-6, area, 0.005);
  }
}

// The same room drawn into a project whose north is turned (drawn turned by it less a quarter turn,
// measured turned back): its walls and its area measure as the file's, to the file's precision.
TEST(GbXmlImportHostRun, a_turned_room_drawn_into_a_turned_project_measures_as_the_file) {
  const std::string plugIns = "ClimateTables,EnergyModel,ProjectOptions,ComplianceBook,SceneViewer";
  const std::string data = std::string("--data '") + VESK_SOURCE_DIR + "/data' ";
  auto figure = [](const std::string& out, const std::string& label) {
    const size_t at = out.find(label);
    return at == std::string::npos ? std::nan("") : std::strtod(out.c_str() + at + label.size(), nullptr);
  };
  for (const char* north : {"120", "200"}) {
    SCOPED_TRACE(north);
    TempDir dir;
    std::vector<std::pair<double, double>> corners;
    const std::string xml = dir.Write("room.xml", TurnedRoom(17.3, 1234.567, -2345.678, corners));
    fs::copy_file(kGbXmlImportSample + "qel_workset.ws", dir.Dir() + "/qel_workset.ws");
    RunHost(data + "-c 'SAVEAS;" + dir.Dir() + "/plan.dwx'", dir.Dir());
    ASSERT_TRUE(fs::exists(dir.Dir() + "/plan.dwx"));
    WriteFileAtomic(dir.Dir() + "/s.scr", std::string("GCSZ\ntype 215 ") + north + "\nOK\nQSAVE\nDRGB\nfile " + xml +
                                              "\nQSAVE\nTJZMJ\n");
    const HostProcess run = RunHost(data + "--load " + plugIns + " plan.dwx --script s.scr", dir.Dir());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // 0.5 mm along each of the four walls, 3 m high; the room's area within 0.005 m².
    EXPECT_NEAR(figure(run.out, "\n Side Area(m2)="), 2 * (4.8 + 3.6) * 3.0, 4 * 0.0005 * 3.0) << run.out;
    EXPECT_NEAR(figure(run.out, "\n Building Area(m2)="), 4.8 * 3.6, 0.005) << run.out;
    EXPECT_NEAR(figure(run.out, "\n Roof Area(m2)="), 4.8 * 3.6, 0.005) << run.out;
  }
}

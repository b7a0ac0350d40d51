// GbXmlImportTest.cpp - gbXML files read into a building: storeys sorted, numbered and their heights;
// space footprints, areas, heights and names; the messages of files that cannot be used; damaged
// files that must never crash the reader.
#include "model/CGbXmlReader.h"
#include "model/GbXmlDocument.h"
#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "base/XmlParse.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbPolyline.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/XPushPrec.h"
#include "host/cases/HostProcess.h"
#include "support/ScopedGlobals.h"

#include "support/DataFolderCopy.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Pt = std::pair<double, double>;

// Twice the signed area of a plan polygon by the shoelace formula; the test's own oracle.
double ShoelaceArea(const std::vector<Pt>& pts) {
  double s = 0.0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Pt& a = pts[i];
    const Pt& b = pts[(i + 1) % pts.size()];
    s += a.first * b.second - b.first * a.second;
  }
  return std::abs(s) / 2.0;
}

std::string Num(double v) {
  // Whole numbers and simple decimals only: the texts are written as a person would.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string Point(double x, double y, double z) {
  return "<CartesianPoint><Coordinate>" + Num(x) + "</Coordinate><Coordinate>" + Num(y) +
         "</Coordinate><Coordinate>" + Num(z) + "</Coordinate></CartesianPoint>";
}

std::string Loop(const std::vector<Pt>& pts, double z) {
  std::string s = "<PolyLoop>";
  for (const Pt& p : pts)
    s += Point(p.first, p.second, z);
  return s + "</PolyLoop>";
}

// The six faces of a box, as a closed shell lists them (top first, so the footprint is not simply
// the first horizontal loop).
std::string BoxShell(double x0, double y0, double x1, double y1, double z0, double z1) {
  auto face = [](std::vector<std::vector<double>> p) {
    std::string s = "<PolyLoop>";
    for (auto& q : p)
      s += Point(q[0], q[1], q[2]);
    return s + "</PolyLoop>";
  };
  return "<ShellGeometry><ClosedShell>" + face({{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}) +
         face({{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}) +
         face({{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}) +
         face({{x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}}) +
         face({{x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}}) +
         face({{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}) + "</ClosedShell></ShellGeometry>";
}

const std::vector<Pt> kOffice = {{0, 0}, {5, 0}, {5, 4}, {0, 4}};
const std::vector<Pt> kHall = {{5, 0}, {9, 0}, {9, 4}, {7, 4}, {7, 2}, {5, 2}}; // an L, 12 m²
const std::vector<Pt> kWingA = {{10, 0}, {12, 0}, {12, 3}, {10, 3}};
const std::vector<Pt> kWingB = {{13, 0}, {16, 0}, {16, 1}, {13, 1}};

// Two storeys listed top first; spaces with PlanarGeometry, one with two footprints, one with only a
// closed shell and no storey reference.
std::string TwoStoreyDoc() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<gbXML xmlns=\"http://www.gbxml.org/schema\" version=\"6.01\" lengthUnit=\"Meters\" temperatureUnit=\"C\">\n"
         "<Campus id=\"c1\"><Location><Name>Here</Name></Location>\n"
         "<Building id=\"b1\" buildingType=\"Office\">\n"
         "<BuildingStorey id=\"L2\"><Name>Level 2</Name><Level>3</Level></BuildingStorey>\n"
         "<BuildingStorey id=\"L1\"><Name>Level 1</Name><Level>0</Level></BuildingStorey>\n"
         "<Space id=\"sp1\" buildingStoreyIdRef=\"L1\"><Name>101-Office</Name><Area>20</Area><Volume>60</Volume>"
         "<PlanarGeometry>" + Loop(kOffice, 0) + "</PlanarGeometry></Space>\n"
         "<Space id=\"sp2\" buildingStoreyIdRef=\"L1\"><Name>-Hall</Name><Area>12</Area><Volume>36</Volume>"
         "<PlanarGeometry>" + Loop(kHall, 0) + "</PlanarGeometry></Space>\n"
         "<Space id=\"sp3\" buildingStoreyIdRef=\"L1\"><Name>102-Wings</Name><Area>9</Area><Volume>27</Volume>"
         "<PlanarGeometry>" + Loop(kWingA, 0) + Loop(kWingB, 0) + "</PlanarGeometry></Space>\n"
         "<Space id=\"sp4\"><Name>201-Room-A</Name><Area>24</Area><Volume>84</Volume>" +
         BoxShell(0, 0, 6, 4, 3, 6.5) + "</Space>\n"
         "</Building></Campus></gbXML>\n";
}

class GbXmlImport : public ::testing::Test {
protected:
  void SetUp() override {
    m_dir = fs::path(GetTempFolder()) /
            ("gbxml-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    // The record of summaries shown lives for the session: a test that imports through the building
    // leaves none behind for the next.
    CGbXmlReader::ForgetShownSummaries();
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  std::string Write(const std::string& text, const std::string& name = "model.xml") {
    const fs::path p = m_dir / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  // Reads the text into m_building; the command-line output in m_out, the reader's summary of what
  // it passed over or assumed in m_summary and its notes in m_notes.
  bool Read(const std::string& text) {
    const std::string path = Write(text);
    AdsOutCapture out;
    CGbXmlReader reader;
    const bool ok = ReadGbXmlDocument(reader, path, &m_building);
    m_out = out.Text();
    m_summary = reader.SummaryText(path);
    m_volumeText = reader.VolumeText();
    m_notes = reader.GetNotes();
    m_incomplete = reader.IsIncomplete();
    return ok;
  }
  std::vector<const SESpace*> Spaces() const {
    std::vector<const SESpace*> out;
    for (int i = 0; i < m_building.GetStoreys().Length(); ++i)
      for (int k = 0; k < m_building.GetStoreys()[i].GetSpaces().Length(); ++k)
        out.push_back(&m_building.GetStoreys()[i].GetSpaces()[k]);
    return out;
  }
  const SESpace* Space(const std::string& code) const {
    for (const SESpace* s : Spaces())
      if (s->GetCode() == code)
        return s;
    return nullptr;
  }

  fs::path m_dir;
  SEBuilding m_building;
  std::string m_out;
  std::string m_summary;
  std::string m_volumeText; // what the summary says after the notes (the volume, the storeys split)
  std::vector<SGbXmlNote> m_notes;
  bool m_incomplete = false;
};

TEST_F(GbXmlImport, storeys_are_sorted_numbered_and_given_heights_with_a_roof_storey_on_top) {
  ASSERT_TRUE(Read(TwoStoreyDoc())) << m_out;
  const XList<SEStorey>& st = m_building.GetStoreys();
  ASSERT_EQ(st.Length(), 3);
  // Level 1 at 0, level 2 at 3 m; the top storey takes its tallest space (84 / 24 = 3.5 m) and gets
  // the storey that holds its roofs on top of it.
  const double elev[] = {0.0, 3000.0, 6500.0};
  const double height[] = {3000.0, 3500.0, 3500.0};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(st[i].GetElevation(), elev[i], 1e-9);
    EXPECT_NEAR(st[i].GetHeight(), height[i], 1e-9);
    EXPECT_EQ(st[i].GetStoreyIndex(), i + 1);
    EXPECT_EQ(st[i].GetStoreyCount(), 1);
    EXPECT_TRUE(st[i].IsRepeated());
  }
  EXPECT_EQ(st[0].GetSpaces().Length(), 4) << "two spaces, and the two footprints of a third";
  EXPECT_EQ(st[1].GetSpaces().Length(), 1) << "the shell-only space joins the storey at its floor level";
  EXPECT_EQ(st[1].GetSpaces()[0].GetStorey(), &st[1]);
}

TEST_F(GbXmlImport, spaces_take_footprints_areas_heights_and_names) {
  ASSERT_TRUE(Read(TwoStoreyDoc())) << m_out;
  struct Case {
    const char* code;
    const char* desc;
    std::vector<Pt> footprint;
    double axisArea; // m²
    double height;   // mm
  };
  const Case cases[] = {
      {"101", "Office", kOffice, 20.0, 3000.0},
      {"-Hall", "-Hall", kHall, 12.0, 3000.0},        // a leading dash keeps the name whole
      {"201", "Room-A", {{0, 0}, {6, 0}, {6, 4}, {0, 4}}, 24.0, 3500.0}, // split at the first dash only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const SESpace* s = Space(c.code);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetDesc(), c.desc);
    EXPECT_NEAR(s->GetBoundary().Area(), ShoelaceArea(c.footprint) * 1.0e6, 1e-3) << "footprint in mm²";
    EXPECT_NEAR(s->GetAxisAreaM2(), c.axisArea, 1e-9);
    EXPECT_NEAR(s->GetUseAreaM2(), c.axisArea, 1e-9);
    EXPECT_NEAR(s->GetHeight(), c.height, 1e-6);
    EXPECT_TRUE(s->HasFeature(SESpace::kHeated));
    EXPECT_TRUE(s->HasFeature(SESpace::kCooled));
    XPoint in = s->GetLocation();
    in.z = s->GetBoundary().GetElevation();
    EXPECT_NE(s->GetBoundary().Winding(in), 0) << "the location lies inside the footprint";
  }
  // The shell-only space: its footprint is the lowest horizontal loop, at its floor level.
  EXPECT_NEAR(Space("201")->GetBoundary().GetElevation(), 3000.0, 1e-9);
  EXPECT_NEAR(Space("201")->GetLocation().z, 3000.0, 1e-9);

  // Two footprints: two spaces of one element, each with its own polygon's area in m².
  std::vector<const SESpace*> wings;
  for (const SESpace* s : Spaces())
    if (s->GetCode() == "102")
      wings.push_back(s);
  ASSERT_EQ(wings.size(), 2u);
  EXPECT_NEAR(wings[0]->GetAxisAreaM2(), ShoelaceArea(kWingA), 1e-9);
  EXPECT_NEAR(wings[1]->GetAxisAreaM2(), ShoelaceArea(kWingB), 1e-9);
}

TEST_F(GbXmlImport, imperial_units_are_exact_and_areas_are_square_metres) {
  const std::string doc =
      "<gbXML lengthUnit=\"Feet\" areaUnit=\"SquareFeet\" volumeUnit=\"CubicFeet\"><Campus><Building>"
      "<BuildingStorey id=\"L0\"><Level>0</Level></BuildingStorey>"
      "<Space id=\"s\" buildingStoreyIdRef=\"L0\"><Name>A</Name><Area>100</Area><Volume>1000</Volume>"
      "<PlanarGeometry>" + Loop({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0) + "</PlanarGeometry></Space>"
      "</Building></Campus></gbXML>";
  ASSERT_TRUE(Read(doc)) << m_out;
  const SESpace* s = Space("A");
  ASSERT_NE(s, nullptr);
  // 1 ft = 304.8 mm exactly; 100 ft² = 9.290304 m²; 1000 ft³ / 100 ft² = 10 ft.
  EXPECT_NEAR(s->GetBoundary().Area(), 3048.0 * 3048.0, 1e-6);
  EXPECT_NEAR(s->GetAxisAreaM2(), 9.290304, 1e-12);
  EXPECT_NEAR(s->GetHeight(), 3048.0, 1e-9);
}

TEST_F(GbXmlImport, length_units_by_name_without_regard_to_case) {
  const std::pair<const char*, double> table[] = {
      {"Kilometers", 1.0e6}, {"meters", 1000.0}, {"Centimeters", 10.0}, {"MILLIMETERS", 1.0},
      {"Miles", 1609344.0},  {"Yards", 914.4},   {"feet", 304.8},       {"Inches", 25.4},
      {"Decimeters", 1000.0}, {"", 1000.0}};
  for (const auto& [unit, scale] : table)
    EXPECT_EQ(CGbXmlReader::LengthScaleOf(unit), scale) << unit;
}

TEST(GbXmlFaces, normals_from_tilt_and_azimuth) {
  const double r = std::sqrt(0.5);
  struct Case {
    double tilt, azimuth, x, y, z;
  } const cases[] = {
      {90, 90, 1, 0, 0},   {90, 0, 0, 1, 0},  {90, 180, 0, -1, 0}, {90, 270, -1, 0, 0},
      {0, 123, 0, 0, 1},   {180, 45, 0, 0, -1}, {45, 180, 0, -r, r}, {135, 90, r, 0, -r},
      {90.0004, 90, 1, 0, 0}, // within a thousandth of a degree of vertical
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tilt << "/" << c.azimuth);
    const XPoint n = CGbXmlReader::NormalFromTiltAzimuth(c.tilt, c.azimuth);
    EXPECT_NEAR(n.x, c.x, 1e-12);
    EXPECT_NEAR(n.y, c.y, 1e-12);
    EXPECT_NEAR(n.z, c.z, 1e-12);
  }
}

TEST(GbXmlFaces, opening_labels_in_decimetres_rounded_half_away_from_zero) {
  struct Case {
    const char* prefix;
    double w, h;
    const char* label;
  } const cases[] = {
      {"C", 1449, 2050, "C1421"}, {"C", 1500, 1800, "C1518"}, {"M", 1450, 949.9, "M1509"},
      {"T", 50, 40, "T0100"},     {"D", 12000, 3000, "D12030"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CGbXmlReader::OpeningLabel(c.prefix, c.w, c.h), c.label);
}

TEST_F(GbXmlImport, storeys_below_ground_count_down_and_all_below_are_only_sorted) {
  auto doc = [&](const std::string& levels) {
    return "<gbXML><Campus><Building>" + levels +
           "<Space id=\"s\" buildingStoreyIdRef=\"A\"><Name>X</Name><Area>1</Area><Volume>3</Volume>"
           "<PlanarGeometry>" + Loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, -3) + "</PlanarGeometry></Space>"
           "</Building></Campus></gbXML>";
  };
  ASSERT_TRUE(Read(doc("<BuildingStorey id=\"B\"><Level>0</Level></BuildingStorey>"
                       "<BuildingStorey id=\"A\"><Level>-3</Level></BuildingStorey>"))) << m_out;
  ASSERT_GE(m_building.GetStoreys().Length(), 2);
  EXPECT_EQ(m_building.GetStoreys()[0].GetStoreyIndex(), -1);
  EXPECT_NEAR(m_building.GetStoreys()[0].GetHeight(), 3000.0, 1e-9);
  EXPECT_EQ(m_building.GetStoreys()[1].GetStoreyIndex(), 1);

  SEBuilding below;
  const std::string path = Write(doc("<BuildingStorey id=\"A\"><Level>-3</Level></BuildingStorey>"
                                     "<BuildingStorey id=\"B\"><Level>-6</Level></BuildingStorey>"));
  CGbXmlReader reader;
  AdsOutCapture out;
  ASSERT_TRUE(ReadGbXmlDocument(reader, path, &below)) << out.Text();
  EXPECT_NEAR(below.GetStoreys()[0].GetElevation(), -6000.0, 1e-9);
  EXPECT_EQ(below.GetStoreys()[0].GetStoreyIndex(), 0) << "not numbered";
  EXPECT_EQ(below.GetStoreys()[1].GetStoreyIndex(), 0);
  EXPECT_EQ(below.GetStoreys()[0].GetHeight(), 0.0) << "heights unchanged";
}

// Area and height of a space whose file gives no usable Area or Volume: the footprint gives the area
// and, with a volume, the height; the storey stands in for a height nothing gives. A value that is no
// finite number read whole is refused and named with its text and line, never read as 0 or by its
// leading digits: "2.5" written with a decimal comma would read 2, "2.4e2x" 240. The footprint
// (2 x 1 m) and the storeys' levels (3.2 m apart) are the oracle.
TEST_F(GbXmlImport, a_space_without_a_usable_area_takes_its_footprint) {
  struct Case {
    const char* name;
    const char* values;
    double area;   // m²
    double height; // mm
    const char* note;
  } const cases[] = {
      {"no Area", "<Volume>6.4</Volume>", 2.0, 3200.0, nullptr},
      {"no Area, no Volume", "", 2.0, 3200.0, nullptr},
      {"NaN Area", "<Area>nan</Area><Volume>6.4</Volume>", 2.0, 3200.0, "Area \"nan\" (第1行) 不是有限的数: 不取, 取平面的面积"},
      {"infinite Volume", "<Area>2</Area><Volume>1e999</Volume>", 2.0, 3200.0,
       "Volume \"1e999\" (第1行) 不是有限的数: 不取, 取楼层层高"},
      {"Area with a decimal comma", "<Area>2,5</Area><Volume>6.4</Volume>", 2.0, 3200.0,
       "Area \"2,5\" (第1行) 不是有限的数: 不取, 取平面的面积"},
      {"empty Area", "<Area></Area><Volume>6.4</Volume>", 2.0, 3200.0, "Area \"\" (第1行) 不是有限的数: 不取, 取平面的面积"},
      {"Volume of a word", "<Area>2</Area><Volume>abc</Volume>", 2.0, 3200.0,
       "Volume \"abc\" (第1行) 不是有限的数: 不取, 取楼层层高"},
      {"Volume with a tail", "<Area>2</Area><Volume>2.4e2x</Volume>", 2.0, 3200.0,
       "Volume \"2.4e2x\" (第1行) 不是有限的数: 不取, 取楼层层高"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_building.Reset();
    ASSERT_TRUE(Read(std::string("<gbXML><Campus><Building>"
                                 "<BuildingStorey id=\"A\"><Level>0</Level></BuildingStorey>"
                                 "<BuildingStorey id=\"B\"><Level>3.2</Level></BuildingStorey>"
                                 "<Space id=\"s\" buildingStoreyIdRef=\"A\"><Name>X</Name>") +
                     c.values + "<PlanarGeometry>" + Loop({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, 0) +
                     "</PlanarGeometry></Space></Building></Campus></gbXML>"))
        << m_out;
    ASSERT_NE(Space("X"), nullptr);
    EXPECT_NEAR(Space("X")->GetUseAreaM2(), c.area, 1e-9);
    EXPECT_NEAR(Space("X")->GetHeight(), c.height, 1e-6);
    if (c.note) {
      ASSERT_EQ(m_notes.size(), 1u) << m_summary;
      EXPECT_TRUE(m_notes[0].guessed);
      EXPECT_EQ(m_notes[0].element, "Space");
      EXPECT_EQ(m_notes[0].id, "s");
      EXPECT_EQ(m_notes[0].why, c.note);
    } else {
      EXPECT_TRUE(m_notes.empty()) << m_summary;
    }
  }
}

TEST_F(GbXmlImport, files_that_cannot_be_used_say_why_and_leave_the_building_empty) {
  const std::string space = "<Space id=\"s\"><Name>X</Name><Area>1</Area><Volume>3</Volume><PlanarGeometry>" +
                            Loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0) + "</PlanarGeometry></Space>";
  struct Case {
    const char* name;
    std::string text;
    const char* message;
    const char* detail;
  };
  const Case cases[] = {
      {"wrong root", "<gbxml><Campus><Building>" + space + "</Building></Campus></gbxml>",
       "\n GbXml文件无GbXml根节点!", "第1行: 根元素是<gbxml>, 不是<gbXML>"},
      {"no campus", "<gbXML>\n<Building>" + space + "</Building></gbXML>", "\n GbXml文件无Campus节点!",
       "第1行: <gbXML>中没有<Campus>"},
      {"no building", "<gbXML>\n<Campus>\n<Space/></Campus></gbXML>", "\n GbXml文件无Building节点!",
       "第2行: <Campus>中没有<Building>"},
      {"truncated", "<gbXML>\n<Campus><Building>" + space, "\n GbXml文件无效", "XML格式错误"},
      {"no space", "<gbXML><Campus>\n<Building><BuildingStorey id=\"A\"><Level>0</Level></BuildingStorey>"
                   "</Building></Campus></gbXML>",
       "\n GbXml文件的Building节点中没有可用的空间!", "第2行: <Building>中得不出空间"},
      {"broken UTF-16", std::string("\xFF\xFE<\0g\0\x00\xD8", 8), "\n GbXml文件无效", "不是UTF-16"},
      // A document type declaration, with an internal subset declaring entities or without, after
      // the XML declaration and a comment: refused for what it is at its line (the root is right).
      {"doctype with entities",
       "<?xml version=\"1.0\"?>\n<!-- x -->\n<!DOCTYPE gbXML [\n<!ENTITY a \"aaaaaaaaaa\">\n<!ENTITY b \"&a;&a;&a;\">\n]>\n"
       "<gbXML><Campus><Building>" + space + "</Building></Campus></gbXML>",
       "\n GbXml文件无效", "第3行: 文件带有文档类型声明<!DOCTYPE> (含内部子集, 其中的实体声明不予展开): gbXML文件没有文档类型声明"},
      {"doctype", "<!DOCTYPE gbXML SYSTEM \"gbxml.dtd\">\n<gbXML><Campus><Building>" + space + "</Building></Campus></gbXML>",
       "\n GbXml文件无效", "第1行: 文件带有文档类型声明<!DOCTYPE>: gbXML文件没有文档类型声明"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SEBuilding b;
    const std::string path = Write(c.text);
    AdsOutCapture out;
    CGbXmlReader reader;
    EXPECT_FALSE(ReadGbXmlDocument(reader, path, &b));
    EXPECT_EQ(out.Text().rfind(c.message, 0), 0u) << out.Text();
    EXPECT_NE(out.Text().find(path), std::string::npos) << out.Text();
    EXPECT_NE(out.Text().find(c.detail), std::string::npos) << out.Text();
    EXPECT_EQ(b.GetStoreys().Length(), 0);
  }
  // A file that is not there.
  SEBuilding b;
  AdsOutCapture out;
  CGbXmlReader reader;
  const std::string missing = (m_dir / "absent.xml").string();
  EXPECT_FALSE(ReadGbXmlDocument(reader, missing, &b));
  EXPECT_EQ(out.Text().rfind("\n GbXml文件无效", 0), 0u);
  EXPECT_NE(out.Text().find(missing), std::string::npos);
}

TEST_F(GbXmlImport, a_gb2312_file_gives_utf8_names) {
  std::string doc = TwoStoreyDoc();
  doc.replace(doc.find("UTF-8"), 5, "GB2312");
  doc.replace(doc.find("101-Office"), 10, "101-办公室");
  ASSERT_TRUE(Read(Cp936FromUtf8Lossy(doc))) << m_out;
  ASSERT_NE(Space("101"), nullptr);
  EXPECT_EQ(Space("101")->GetDesc(), "办公室");
}

// A UTF-8 file with its byte-order mark reads as the file without it; and the bytes handed over
// (the reads' way, no copy of a UTF-8 text) give the text and the errors the bytes looked at give,
// whatever the encoding.
TEST_F(GbXmlImport, a_utf8_file_with_a_byte_order_mark_and_bytes_handed_over_read_as_looked_at) {
  std::string doc = TwoStoreyDoc();
  doc.replace(doc.find("101-Office"), 10, "101-办公室");
  ASSERT_TRUE(Read("\xEF\xBB\xBF" + doc)) << m_out;
  ASSERT_NE(Space("101"), nullptr);
  EXPECT_EQ(Space("101")->GetDesc(), "办公室");
  std::string gb = doc;
  gb.replace(gb.find("UTF-8"), 5, "GB2312");
  const std::string cases[] = {doc, "\xEF\xBB\xBF" + doc, Cp936FromUtf8Lossy(gb),
                               std::string("\xFF\xFE<\0g\0", 6), std::string("\xFF\xFE<\0g\0\x00\xD8", 8),
                               "\xEF\xBB\xBF", ""};
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.substr(0, 8));
    std::string looked, lookedError, handed, handedError, copy = bytes;
    const bool lookedOk = GbXmlTextToUtf8(std::string_view(bytes), looked, lookedError);
    EXPECT_EQ(GbXmlTextToUtf8(std::move(copy), handed, handedError), lookedOk);
    EXPECT_EQ(handed, looked);
    EXPECT_EQ(handedError, lookedError);
  }
}

// UTF-16 in either byte order, with its byte-order mark.
TEST_F(GbXmlImport, a_utf16_file_gives_utf8_names) {
  std::string doc = TwoStoreyDoc();
  doc.replace(doc.find("UTF-8"), 5, "UTF-16");
  doc.replace(doc.find("101-Office"), 10, "101-办公室");
  // UTF-8 to UTF-16 by hand: the document holds no character beyond the basic plane.
  std::u16string units;
  for (size_t i = 0; i < doc.size();) {
    const unsigned char c = static_cast<unsigned char>(doc[i]);
    const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : 3;
    char16_t u = len == 1 ? c : c & (0xFF >> (len + 1));
    for (size_t k = 1; k < len; ++k)
      u = static_cast<char16_t>((u << 6) | (static_cast<unsigned char>(doc[i + k]) & 0x3F));
    units += u;
    i += len;
  }
  for (bool big : {false, true}) {
    SCOPED_TRACE(big);
    std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : units) {
      const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
      bytes += big ? hi : lo;
      bytes += big ? lo : hi;
    }
    m_building.Reset();
    ASSERT_TRUE(Read(bytes)) << m_out;
    ASSERT_NE(Space("101"), nullptr);
    EXPECT_EQ(Space("101")->GetDesc(), "办公室");
  }
}

// A loop that cannot be used is named by itself when its element has others; an element left with
// none is named once, with the loop's fault.
TEST_F(GbXmlImport, unusable_loops_and_numbers_are_listed_and_skipped) {
  std::string doc = TwoStoreyDoc();
  // A level that is no finite number, a space's only loop of three points on one line, and one of
  // the two loops of another space with a coordinate that is no number.
  doc.replace(doc.find("<Level>3</Level>"), 16, "<Level>1e999</Level>");
  doc.replace(doc.find(Loop(kHall, 0)), Loop(kHall, 0).size(), Loop({{0, 0}, {1, 0}, {2, 0}}, 0));
  const std::string wingB = Loop(kWingB, 0);
  std::string badWingB = wingB;
  badWingB.replace(badWingB.find(">13<"), 4, ">nan<");
  doc.replace(doc.find(wingB), wingB.size(), badWingB);
  ASSERT_TRUE(Read(doc)) << m_out;
  EXPECT_EQ(Space("-Hall"), nullptr) << "没有可用的平面, 没有空间";
  auto has = [&](const std::string& line) { return m_summary.find(line) != std::string::npos; };
  EXPECT_TRUE(has("跳过: BuildingStorey id=\"L2\" 第5行: Level \"1e999\" (第5行) 不是有限的数: 未建楼层")) << m_summary;
  EXPECT_TRUE(has("跳过: Space id=\"sp2\" 第8行: PlanarGeometry中没有可用的平面 (不足三个张成平面的点)"))
      << m_summary;
  EXPECT_TRUE(has("跳过: PolyLoop id=\"sp3\" 第9行: Coordinate \"nan\" (第9行) 不是有限的数")) << m_summary;
  EXPECT_FALSE(has("PolyLoop id=\"sp2\"")) << "named once, by its space\n" << m_summary;
  // The space without a plan is left out of the storey's outline, area and volume.
  EXPECT_TRUE(m_incomplete);
  EXPECT_TRUE(has("GbXml模型不完整")) << m_summary;
  // The model carries it to the checks of its figures.
  EXPECT_EQ(m_building.IncompleteNote().rfind("GbXml模型不完整: ", 0), 0u) << m_building.IncompleteNote();
}

// Damaged copies of a good file: cut at many places, elements taken out, numbers garbled. Each must
// either read (with spaces) or fail with an empty building; none may crash.
TEST_F(GbXmlImport, damaged_files_never_crash) {
  const std::string good = TwoStoreyDoc();
  std::vector<std::string> variants;
  for (size_t cut = 0; cut < good.size(); cut += 37)
    variants.push_back(good.substr(0, cut));
  const char* tags[] = {"Campus", "Building", "BuildingStorey", "Space", "PlanarGeometry", "PolyLoop",
                        "CartesianPoint", "Coordinate", "Area", "Volume", "Level", "Name", "ShellGeometry",
                        "ClosedShell"};
  for (const char* tag : tags) {
    // Every element of that name removed, tags and content.
    std::string s = good;
    const std::string open = std::string("<") + tag;
    const std::string close = std::string("</") + tag + ">";
    for (size_t at; (at = s.find(open + ">")) != std::string::npos || (at = s.find(open + " ")) != std::string::npos;) {
      const size_t end = s.find(close, at);
      if (end == std::string::npos)
        break;
      s.erase(at, end + close.size() - at);
    }
    variants.push_back(s);
  }
  const char* garbage[] = {"nan", "-inf", "1e999", "abc", "", "-", "1e-400", "99999999999999999999", "0x10"};
  for (const char* g : garbage)
    for (const char* tag : {"Coordinate", "Level", "Area", "Volume"}) {
      std::string s = good;
      const std::string open = std::string("<") + tag + ">";
      for (size_t at = s.find(open); at != std::string::npos; at = s.find(open, at + 1)) {
        const size_t end = s.find('<', at + open.size());
        s.replace(at + open.size(), end - at - open.size(), g);
      }
      variants.push_back(s);
    }
  // Deep nesting and a flood of storeys.
  variants.push_back("<gbXML><Campus><Building>" + std::string(5000, '\0') + "</Building></Campus></gbXML>");
  std::string deep = "<gbXML><Campus><Building>";
  for (int i = 0; i < 3000; ++i)
    deep += "<Space>";
  variants.push_back(deep);
  std::string many = "<gbXML><Campus><Building>";
  for (int i = 0; i < kGbXmlMaxStoreys + 1; ++i)
    many += "<BuildingStorey id=\"s" + std::to_string(i) + "\"><Level>" + std::to_string(i) + "</Level></BuildingStorey>";
  variants.push_back(many + "</Building></Campus></gbXML>");
  // Spaces without a storey, each at a level of its own: more storeys than a building has.
  std::string scattered = "<gbXML><Campus><Building>";
  for (int i = 0; i < kGbXmlMaxStoreys + 1; ++i)
    scattered += "<Space id=\"s" + std::to_string(i) + "\"><Area>1</Area><Volume>1</Volume><PlanarGeometry>" +
                 Loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 10.0 * i) + "</PlanarGeometry></Space>";
  variants.push_back(scattered + "</Building></Campus></gbXML>");
  EXPECT_FALSE(Read(variants.back()));
  EXPECT_NE(m_out.find("空间所需楼层多于1000个"), std::string::npos) << m_out;
  EXPECT_EQ(m_building.GetStoreys().Length(), 0);
  // A loop of more points than a face can have.
  std::vector<Pt> ring;
  for (size_t i = 0; i <= kGbXmlMaxLoopPoints; ++i) {
    const double a = 6.283185307179586 * static_cast<double>(i) / (kGbXmlMaxLoopPoints + 1);
    ring.push_back({std::cos(a), std::sin(a)});
  }
  variants.push_back("<gbXML><Campus><Building><Space id=\"r\"><PlanarGeometry>" + Loop(ring, 0) +
                     "</PlanarGeometry></Space></Building></Campus></gbXML>");
  EXPECT_FALSE(Read(variants.back()));
  EXPECT_NE(m_out.find("点多于20000个"), std::string::npos) << m_out;

  for (size_t i = 0; i < variants.size(); ++i) {
    SCOPED_TRACE(i);
    SEBuilding b;
    const std::string path = Write(variants[i], "damaged.xml");
    AdsOutCapture out;
    CGbXmlReader reader;
    if (ReadGbXmlDocument(reader, path, &b)) {
      int spaces = 0;
      for (int k = 0; k < b.GetStoreys().Length(); ++k) {
        spaces += b.GetStoreys()[k].GetSpaces().Length();
        EXPECT_TRUE(std::isfinite(b.GetStoreys()[k].GetHeight()));
        for (int j = 0; j < b.GetStoreys()[k].GetSpaces().Length(); ++j)
          EXPECT_TRUE(std::isfinite(b.GetStoreys()[k].GetSpaces()[j].GetHeight()));
      }
      EXPECT_GT(spaces, 0);
    } else {
      EXPECT_EQ(b.GetStoreys().Length(), 0);
      EXPECT_FALSE(out.Text().empty());
    }
  }
}

// The switch of the settings file and the file beside the saved drawing decide whether the model
// comes from gbXML; a broken file is reported and leaves the drawing road to run.
TEST_F(GbXmlImport, the_file_beside_the_saved_drawing_is_read_when_the_settings_switch_it_on) {
  const ScopedAppRoot root(m_dir.string());
  fs::create_directories(m_dir / "sys");
  fs::create_directories(m_dir / "drawing");
  AcApDocument* previous = acDocManager->curDocument();
  AcApDocument* doc = acDocManager->newDocument();
  ASSERT_NE(doc, nullptr);
  auto load = [&] {
    SEBuilding b;
    AdsOutCapture out;
    const bool ok = b.LoadGbXmlBud(true);
    m_out = out.Text();
    return std::make_pair(ok, b.GetStoreys().Length());
  };
  // The settings file is kept in code page 936.
  auto ini = [&](const std::string& text) {
    std::ofstream(m_dir / "sys" / "vesk.ini", std::ios::binary) << Cp936FromUtf8Lossy(text);
  };
  const std::string xml = (m_dir / "drawing" / "plan.xml").string();

  ini("[基本设置]\r\nLoadGbXml=1\r\n");
  Write(TwoStoreyDoc(), "drawing/plan.xml");
  EXPECT_EQ(load(), std::make_pair(false, 0)) << "an untitled drawing has no file beside it";

  std::string error;
  ASSERT_TRUE(acDocManager->saveDocumentAs(doc, (m_dir / "drawing" / "plan.dwx").string(), error)) << error;
  EXPECT_EQ(load(), std::make_pair(true, 3));

  ini("[基本设置]\r\nLoadGbXml=0\r\n");
  EXPECT_EQ(load(), std::make_pair(false, 0)) << "switched off";
  EXPECT_EQ(m_out, "");
  fs::remove(m_dir / "sys" / "vesk.ini");
  EXPECT_EQ(load(), std::make_pair(false, 0)) << "no settings file";

  ini("[基本设置]\r\nLoadGbXml=1\r\n");
  Write("<gbXML><Campus>", "drawing/plan.xml");
  EXPECT_EQ(load(), std::make_pair(false, 0));
  EXPECT_EQ(m_out.rfind("\n GbXml文件无效", 0), 0u) << m_out;
  EXPECT_NE(m_out.find(xml), std::string::npos) << m_out;
  fs::remove(xml);
  EXPECT_EQ(load(), std::make_pair(false, 0)) << "no file beside the drawing";
  EXPECT_EQ(m_out, "");

  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
}

// A zone's description becomes the usage only when it names a room type of the working set.
TEST_F(GbXmlImport, a_zone_gives_its_description_as_usage_only_when_it_is_a_room_type) {
  ASSERT_TRUE(Read("<gbXML><Zone id=\"z1\"><Description>NoSuchRoomType</Description></Zone>"
                   "<Campus><Building><BuildingStorey id=\"A\"><Level>0</Level></BuildingStorey>"
                   "<Space id=\"s\" buildingStoreyIdRef=\"A\" zoneIdRef=\"z1\"><Name>X</Name><Area>1</Area>"
                   "<Volume>3</Volume><PlanarGeometry>" + Loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0) +
                   "</PlanarGeometry></Space></Building></Campus></gbXML>"))
      << m_out;
  ASSERT_NE(Space("X"), nullptr);
  EXPECT_EQ(Space("X")->GetUsage(), "");
}

// ---- surfaces and openings ----

struct P3 {
  double x, y, z;
};

std::string Poly3(const std::vector<P3>& pts) {
  std::string s = "<PolyLoop>";
  for (const P3& p : pts)
    s += Point(p.x, p.y, p.z);
  return s + "</PolyLoop>";
}

// A vertical face over the plan segment a-b from z0 to z1, its points counter-clockwise seen from
// the right of a -> b (the outside of a room whose boundary runs counter-clockwise).
std::vector<P3> Vertical(Pt a, Pt b, double z0, double z1) {
  return {{a.first, a.second, z0}, {b.first, b.second, z0}, {b.first, b.second, z1}, {a.first, a.second, z1}};
}

// A horizontal face at z over the plan polygon, counter-clockwise seen from above (facing up), or
// the reverse (facing down).
std::vector<P3> Horizontal(const std::vector<Pt>& plan, double z, bool up) {
  std::vector<P3> out;
  for (const Pt& p : plan)
    out.push_back({p.first, p.second, z});
  if (!up)
    std::reverse(out.begin(), out.end());
  return out;
}

std::string Opening(const std::string& id, const std::string& type, const std::vector<P3>& pts,
                    const std::string& rect = "") {
  return "<Opening id=\"" + id + "\" openingType=\"" + type + "\">" + rect + "<PlanarGeometry>" + Poly3(pts) +
         "</PlanarGeometry></Opening>";
}

std::string Surface(const std::string& id, const std::string& type, const std::vector<std::string>& spaces,
                    const std::vector<P3>& pts, const std::string& inner = "") {
  std::string s = "<Surface id=\"" + id + "\" surfaceType=\"" + type + "\" constructionIdRef=\"c-" + id + "\">";
  for (const std::string& sp : spaces)
    s += "<AdjacentSpaceId spaceIdRef=\"" + sp + "\"/>";
  return s + inner + "<PlanarGeometry>" + Poly3(pts) + "</PlanarGeometry></Surface>\n";
}

std::string GbXmlImportRect(double tilt, double azimuth, double w, double h) {
  return "<RectangularGeometry><Azimuth>" + Num(azimuth) + "</Azimuth><CartesianPoint><Coordinate>0</Coordinate>"
         "<Coordinate>0</Coordinate><Coordinate>0</Coordinate></CartesianPoint><Tilt>" + Num(tilt) +
         "</Tilt><Height>" + Num(h) + "</Height><Width>" + Num(w) + "</Width></RectangularGeometry>";
}

// The older style: no namespace, metres, rectangles on every face. One room 5 x 4 m, 3 m high, with a
// window 1.5 x 1.8 m in its south wall and a door 0.9 x 2.1 m in its east wall.
std::string BoxDoc037() {
  const std::vector<Pt> plan = {{0, 0}, {5, 0}, {5, 4}, {0, 4}};
  std::string surfaces;
  const double az[] = {180, 90, 0, 270};
  for (int i = 0; i < 4; ++i) {
    const Pt a = plan[i], b = plan[(i + 1) % 4];
    std::string inner = GbXmlImportRect(90, az[i], std::hypot(b.first - a.first, b.second - a.second), 3);
    if (i == 0)
      inner += Opening("w1", "OperableWindow", Vertical({1, 0}, {2.5, 0}, 0.9, 2.7));
    if (i == 1)
      inner += Opening("d1", "NonSlidingDoor", Vertical({5, 1}, {5, 1.9}, 0, 2.1), GbXmlImportRect(90, 90, 0.9, 2.1));
    surfaces += Surface("wall" + std::to_string(i), "ExteriorWall", {"room"}, Vertical(a, b, 0, 3), inner);
  }
  surfaces += Surface("roof", "Roof", {"room"}, Horizontal(plan, 3, true), GbXmlImportRect(0, 0, 5, 4));
  surfaces += Surface("slab", "SlabOnGrade", {"room"}, Horizontal(plan, 0, false), GbXmlImportRect(180, 0, 5, 4));
  return "<?xml version=\"1.0\"?>\n<gbXML version=\"0.37\" useSIUnitsForResults=\"true\">\n<Campus id=\"c\">"
         "<Building id=\"b\"><BuildingStorey id=\"L1\"><Level>0</Level></BuildingStorey>"
         "<Space id=\"room\" buildingStoreyIdRef=\"L1\"><Name>101-Room</Name><Area>20</Area><Volume>60</Volume>"
         "<PlanarGeometry>" + Loop(plan, 0) + "</PlanarGeometry></Space></Building>\n" + surfaces +
         "</Campus></gbXML>\n";
}

double PolygonAreaM2(const AcDbPolyline& pl) {
  XPoly2D poly;
  PolyConvertInPlane(pl, poly);
  return std::abs(poly.Area()) * 1.0e-6;
}

template <class F> void ForEachWall(SEBuilding& b, F f) {
  for (int i = 0; i < b.GetStoreys().Length(); ++i)
    for (int k = 0; k < b.GetStoreys()[i].GetWalls().Length(); ++k)
      f(b.GetStoreys()[i], b.GetStoreys()[i].GetWalls()[k]);
}
template <class F> void ForEachFloor(SEBuilding& b, F f) {
  for (int i = 0; i < b.GetStoreys().Length(); ++i)
    for (int k = 0; k < b.GetStoreys()[i].GetFloors().Length(); ++k)
      f(b.GetStoreys()[i], b.GetStoreys()[i].GetFloors()[k]);
}

struct SCounts {
  int walls = 0, windows = 0, doors = 0, skylights = 0, obstacles = 0, spaces = 0;
  bool operator==(const SCounts&) const = default;
};
std::ostream& operator<<(std::ostream& os, const SCounts& c) {
  return os << "walls " << c.walls << ", windows " << c.windows << ", doors " << c.doors << ", skylights "
            << c.skylights << ", obstacles " << c.obstacles << ", spaces " << c.spaces;
}

SCounts CountModel(SEBuilding& b) {
  SCounts c;
  auto openings = [&](SEMainEnclosure& host, bool roof) {
    for (int i = 0; i < host.GetOpenings().Length(); ++i)
      (host.GetOpenings()[i].IsWindow2() ? (roof ? c.skylights : c.windows) : c.doors)++;
  };
  ForEachWall(b, [&](SEStorey&, SEWall& w) { ++c.walls; openings(w, false); });
  ForEachFloor(b, [&](SEStorey&, SEFloor& f) { openings(f, true); });
  c.obstacles = b.GetOtherShades().Length();
  for (int i = 0; i < b.GetStoreys().Length(); ++i)
    c.spaces += b.GetStoreys()[i].GetSpaces().Length();
  return c;
}

// A number the independent XML reader of the system (xmllint) computes from the file; -1 when it is
// not installed.
int XPathCount(const std::string& file, const std::string& expr) {
  const std::string cmd = "xmllint --xpath '" + expr + "' '" + file + "' 2>/dev/null";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p)
    return -1;
  char buf[64] = {};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, p);
  const int rc = ::pclose(p);
  if (rc != 0 || n == 0)
    return -1;
  return std::atoi(buf);
}

// The counts of a file by element kinds, as the import must make them: walls are the vertical
// surfaces naming a space (every wall type and Air, which this fixture uses only upright), windows
// and skylights by opening type, doors by type plus the openings of no known type in exterior walls,
// obstacles the surfaces naming no space.
SCounts CountFile(const std::string& file) {
  const std::string S = "//*[local-name()=\"Surface\"]";
  const std::string O = "//*[local-name()=\"Opening\"]";
  const std::string adj = "*[local-name()=\"AdjacentSpaceId\"]";
  SCounts c;
  c.walls = XPathCount(file, "count(" + S + "[" + adj + "][@surfaceType=\"ExteriorWall\" or @surfaceType=\"InteriorWall\""
                                   " or @surfaceType=\"UndergroundWall\" or @surfaceType=\"Air\"])");
  c.windows = XPathCount(file, "count(" + O + "[contains(@openingType,\"Window\")])");
  c.skylights = XPathCount(file, "count(" + O + "[contains(@openingType,\"Skylight\")])");
  c.doors = XPathCount(file, "count(" + O + "[contains(@openingType,\"Door\")]) + count(" + S +
                                 "[@surfaceType=\"ExteriorWall\"]/" + O.substr(2) + "[@openingType=\"Air\"])");
  c.obstacles = XPathCount(file, "count(" + S + "[not(" + adj + ")])");
  c.spaces = XPathCount(file, "count(//*[local-name()=\"Space\"])");
  return c;
}

TEST_F(GbXmlImport, a_box_in_metres_gives_walls_floors_a_window_and_a_door) {
  ASSERT_TRUE(Read(BoxDoc037())) << m_out;
  const SESpace* room = Space("101");
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(m_building.GetStoreys().Length(), 2) << "the room's storey and the one over it";
  SEStorey& s1 = m_building.GetStoreys()[0];
  SEStorey& top = m_building.GetStoreys()[1];
  ASSERT_EQ(s1.GetWalls().Length(), 4);
  const double az[] = {180, 90, 0, 270};
  for (int i = 0; i < 4; ++i) {
    SEWall& w = s1.GetWalls()[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(w.GetCatalog(), SEWall::kCatalogExterior);
    EXPECT_EQ(w.GetLeftSpace(), room);
    EXPECT_EQ(w.GetRightSpace(), nullptr);
    EXPECT_EQ(w.GetStorey(), &s1);
    EXPECT_DOUBLE_EQ(w.GetGroundRatio(), 0.0);
    EXPECT_FALSE(w.IsVirtual());
    const double len = i % 2 == 0 ? 5000.0 : 4000.0;
    EXPECT_NEAR(w.GetWidth(), len, 1e-3);
    EXPECT_NEAR(w.GetStartPoint().Distance(w.GetEndPoint()), len, 1e-6);
    EXPECT_NEAR(w.GetExtSurfArea(), len * 3000.0, 1.0);
    // The outward normal from the rectangle's azimuth: south -y, east +x, north +y, west -x.
    const XPoint n = w.GetNormal();
    const double a = (90.0 - az[i]) * 3.14159265358979323846 / 180.0;
    EXPECT_NEAR(n.x, std::cos(a), 1e-9);
    EXPECT_NEAR(n.y, std::sin(a), 1e-9);
  }
  // The window: label by decimetres, at the middle of its bottom edge, in the wall's storey.
  SEWall& south = s1.GetWalls()[0];
  ASSERT_EQ(south.GetOpenings().Length(), 1);
  SEOpening& win = south.GetOpenings()[0];
  EXPECT_TRUE(win.IsWindow2());
  EXPECT_EQ(win.GetLabel(), "C1518");
  EXPECT_NEAR(win.GetWidth(), 1500.0, 1e-3);
  EXPECT_EQ(win.GetHost(), &south);
  EXPECT_EQ(win.GetStorey(), &s1);
  EXPECT_NEAR(win.GetLocation().x, 1750.0, 1e-6);
  EXPECT_NEAR(win.GetLocation().y, 0.0, 1e-6);
  EXPECT_NEAR(win.GetLocation().z, 900.0, 1e-6);
  EXPECT_NEAR(PolygonAreaM2(win.GetPolygon()), 1.5 * 1.8, 1e-9);
  SEWall& east = s1.GetWalls()[1];
  ASSERT_EQ(east.GetOpenings().Length(), 1);
  EXPECT_FALSE(east.GetOpenings()[0].IsWindow2());
  EXPECT_FALSE(east.GetOpenings()[0].IsEmpty());
  EXPECT_EQ(east.GetOpenings()[0].GetLabel(), "M0921");
  // The slab under the room in its storey; the roof over it in the storey above.
  ASSERT_GE(s1.GetFloors().Length(), 1);
  double slab = 0.0, roof = 0.0;
  ForEachFloor(m_building, [&](SEStorey& st, SEFloor& f) {
    if (&st == &s1) {
      EXPECT_EQ(f.GetUpSpace(), room);
      EXPECT_EQ(f.GetDownSpace(), nullptr);
      slab += PolygonAreaM2(f.GetPolygon());
    } else {
      EXPECT_EQ(&st, &top);
      EXPECT_EQ(f.GetUpSpace(), nullptr);
      EXPECT_EQ(f.GetDownSpace(), room);
      roof += PolygonAreaM2(f.GetPolygon());
    }
  });
  EXPECT_NEAR(slab, 20.0, 1e-6);
  EXPECT_NEAR(roof, 20.0, 1e-6);
  EXPECT_EQ(m_building.GetOtherShades().Length(), 0);
  // The inside region keeps the standard's perimeter distance (2 m) from the exterior walls: none is
  // left of a room 5 x 4 m, its ground floor is perimeter ground whole.
  EXPECT_NEAR(std::abs(room->GetInsideRegion().Area()) * 1e-6, 0.0, 1e-6);
  ASSERT_EQ(s1.GetFloors().Length(), 1);
  EXPECT_EQ(s1.GetFloors()[0].GetEnclosureType(), SEEnclosure::kPerimeterGround);
}

// The newer style in feet: a basement, two rooms on the ground storey parted by an Air surface, a
// room above known only by its shell, interior floors, a roof with a skylight, a shade, an opening of
// no known type in an exterior wall.
std::string FeetDoc() {
  const std::vector<Pt> all = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
  const std::vector<Pt> west = {{0, 0}, {10, 0}, {10, 20}, {0, 20}};
  const std::vector<Pt> east = {{10, 0}, {20, 0}, {20, 20}, {10, 20}};
  std::string s;
  auto walls = [&](const std::string& prefix, const std::string& type, const std::string& sp,
                   const std::vector<Pt>& plan, double z0, double z1, const std::vector<int>& sides) {
    for (int i : sides)
      s += Surface(prefix + std::to_string(i), type, {sp}, Vertical(plan[i], plan[(i + 1) % plan.size()], z0, z1));
  };
  walls("bw", "UndergroundWall", "B01", all, -10, 0, {0, 1, 2, 3});
  s += Surface("bslab", "SlabOnGrade", {"B01"}, Horizontal(all, -10, false));
  s += Surface("f1w", "InteriorFloor", {"101", "B01"}, Horizontal(west, 0, true));
  s += Surface("f1e", "InteriorFloor", {"B01", "102"}, Horizontal(east, 0, false));
  s += Surface("w101s", "ExteriorWall", {"101"}, Vertical(west[0], west[1], 0, 10),
               Opening("o1", "FixedWindow", Vertical({3, 0}, {7, 0}, 3, 8)));
  walls("w101", "ExteriorWall", "101", west, 0, 10, {2, 3});
  s += Surface("w102s", "ExteriorWall", {"102"}, Vertical(east[0], east[1], 0, 10),
               Opening("o2", "SlidingDoor", Vertical({12, 0}, {15, 0}, 0, 7)) +
                   Opening("o3", "Air", Vertical({16, 0}, {18, 0}, 0, 7)));
  walls("w102", "ExteriorWall", "102", east, 0, 10, {1, 2});
  // Listed from the east room: its boundary runs the other way along the party line.
  s += Surface("part", "Air", {"102", "101"}, Vertical({10, 0}, {10, 20}, 0, 10));
  s += Surface("c1w", "Ceiling", {"201", "101"}, Horizontal(west, 10, true));
  s += Surface("c1e", "Ceiling", {"201", "102"}, Horizontal(east, 10, true));
  walls("w201", "ExteriorWall", "201", all, 10, 20, {0, 1, 2, 3});
  s += Surface("roof", "Roof", {"201"}, Horizontal(all, 20, true),
               Opening("sky", "FixedSkylight", Horizontal({{8, 8}, {12, 8}, {12, 12}, {8, 12}}, 20, true)));
  s += Surface("shade", "Shade", {}, {{0, -3, 8}, {20, -3, 8}, {20, 0, 8}, {0, 0, 8}});
  auto space = [](const std::string& id, const std::string& storey, const std::string& name,
                  const std::vector<Pt>& plan, double z, double area, double volume) {
    return "<Space id=\"" + id + "\" buildingStoreyIdRef=\"" + storey + "\"><Name>" + name + "</Name><Area>" +
           Num(area) + "</Area><Volume>" + Num(volume) + "</Volume><PlanarGeometry>" + Loop(plan, z) +
           "</PlanarGeometry></Space>\n";
  };
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<gbXML xmlns=\"http://www.gbxml.org/schema\" version=\"6.01\" lengthUnit=\"Feet\" areaUnit=\"SquareFeet\""
         " volumeUnit=\"CubicFeet\">\n<Campus id=\"c\"><Location><Name>There</Name></Location>\n"
         "<Building id=\"b\"><BuildingStorey id=\"LB\"><Level>-10</Level></BuildingStorey>"
         "<BuildingStorey id=\"L1\"><Level>0</Level></BuildingStorey><BuildingStorey id=\"L2\"><Level>10</Level>"
         "</BuildingStorey>\n" +
         space("B01", "LB", "B01-Store", all, -10, 400, 4000) + space("101", "L1", "101-West", west, 0, 200, 2000) +
         space("102", "L1", "102-East", east, 0, 200, 2000) +
         "<Space id=\"201\" buildingStoreyIdRef=\"L2\"><Name>201-Top</Name><Area>400</Area><Volume>4000</Volume>" +
         BoxShell(0, 0, 20, 20, 10, 20) + "</Space>\n</Building>\n" + s + "</Campus></gbXML>\n";
}

TEST_F(GbXmlImport, a_building_in_feet_gives_the_elements_an_independent_reader_counts_in_the_file) {
  const std::string text = FeetDoc();
  const std::string file = Write(text, "feet.xml");
  ASSERT_TRUE(Read(text)) << m_out;
  const SCounts model = CountModel(m_building);
  const SCounts expected = CountFile(file);
  if (expected.walls < 0)
    GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  EXPECT_EQ(model, expected);
  EXPECT_EQ(expected, (SCounts{15, 1, 2, 1, 1, 4})) << "the fixture itself";

  constexpr double kFt2 = 0.09290304; // m² per square foot, exact
  for (const char* code : {"B01", "101", "102", "201"})
    ASSERT_NE(Space(code), nullptr) << code;
  EXPECT_NEAR(Space("101")->GetUseAreaM2(), 200 * kFt2, 1e-9);
  EXPECT_NEAR(Space("201")->GetUseAreaM2(), 400 * kFt2, 1e-9);
  // Horizontal surfaces naming a space: the basement slab, two floors, two ceilings, the roof.
  double floors = 0.0;
  ForEachFloor(m_building, [&](SEStorey&, SEFloor& f) { floors += PolygonAreaM2(f.GetPolygon()); });
  EXPECT_NEAR(floors, (400 + 200 + 200 + 200 + 200 + 400) * kFt2, 1e-6);

  // Basement walls are underground walls; the party face is a virtual wall with 101 on its left.
  int virtualWalls = 0;
  ForEachWall(m_building, [&](SEStorey& st, SEWall& w) {
    if (st.GetStoreyIndex() < 0) {
      EXPECT_EQ(w.GetEnclosureType(), SEEnclosure::kUndergroundWall);
    }
    if (w.IsVirtual()) {
      ++virtualWalls;
      EXPECT_EQ(w.GetCatalog(), SEWall::kCatalogOther);
      EXPECT_EQ(w.GetLeftSpace(), Space("101"));
      EXPECT_EQ(w.GetRightSpace(), Space("102"));
    }
  });
  EXPECT_EQ(virtualWalls, 1);
  // Interior floors: the room above is the up space whichever is listed first.
  ForEachFloor(m_building, [&](SEStorey& st, SEFloor& f) {
    if (f.GetUpSpace() && f.GetDownSpace()) {
      EXPECT_EQ(f.GetStorey(), f.GetUpSpace()->GetStorey());
      EXPECT_LT(f.GetDownSpace()->GetLocation().z, f.GetUpSpace()->GetLocation().z);
      EXPECT_EQ(&st, f.GetStorey());
    }
  });
  // The skylight: labelled T, listed in the roof and with the louvers of the top room's storey.
  const SEStorey* topRoom = Space("201")->GetStorey();
  ASSERT_NE(topRoom, nullptr);
  ASSERT_EQ(const_cast<SEStorey*>(topRoom)->GetLouvers().Length(), 1);
  EXPECT_EQ(const_cast<SEStorey*>(topRoom)->GetLouvers()[0].GetLabel(), "T1212");
  // The opening of type Air in an exterior wall is an empty door.
  int empty = 0;
  ForEachWall(m_building, [&](SEStorey&, SEWall& w) {
    for (int i = 0; i < w.GetOpenings().Length(); ++i)
      if (w.GetOpenings()[i].IsEmpty()) {
        ++empty;
        EXPECT_EQ(w.GetOpenings()[i].GetLabel(), "D0621");
      }
  });
  EXPECT_EQ(empty, 1);
}

// Exterior or underground: the surface type says; a face without a type goes by its height against
// grade (the model's elevation 0). The ground ratio is the share of the face below grade. The
// semi-basement stands from -2 m to +1 m, so its storey is below ground and its upper walls are not.
TEST_F(GbXmlImport, walls_are_exterior_or_underground_by_type_and_height_against_grade) {
  const struct Row {
    const char* type; // "" writes no surfaceType
    double z0, z1;
    SEEnclosure::EnclosureType kind;
    double ratio;
  } rows[] = {
      {"UndergroundWall", -2, 0, SEEnclosure::kUndergroundWall, 1.0},
      {"ExteriorWall", 0, 1, SEEnclosure::kExtWall, 0.0},      // above grade in a storey below ground
      {"ExteriorWall", -2, 1, SEEnclosure::kExtWall, 0.0},     // a walk-out side: the type says exposed
      {"UndergroundWall", -2, 1, SEEnclosure::kUndergroundWall, 2.0 / 3.0},
      {"", -2, 1, SEEnclosure::kUndergroundWall, 2.0 / 3.0},
      {"", 0, 1, SEEnclosure::kExtWall, 0.0},
  };
  std::string surfaces;
  int i = 0;
  for (const Row& r : rows) {
    const double x = i++;
    surfaces += Surface("w" + std::to_string(i), r.type, {"b"}, Vertical({x, 0}, {x + 1, 0}, r.z0, r.z1));
  }
  std::string doc = "<gbXML><Campus><Building><BuildingStorey id=\"LB\"><Level>-2</Level></BuildingStorey>"
                    "<BuildingStorey id=\"L1\"><Level>1</Level></BuildingStorey>"
                    "<Space id=\"b\" buildingStoreyIdRef=\"LB\"><Name>B</Name><Area>60</Area><Volume>180</Volume>"
                    "<PlanarGeometry>" + Loop({{0, 0}, {10, 0}, {10, 6}, {0, 6}}, -2) +
                    "</PlanarGeometry></Space></Building>" + surfaces + "</Campus></gbXML>";
  // An absent surfaceType is not an empty one.
  for (size_t at; (at = doc.find(" surfaceType=\"\"")) != std::string::npos;)
    doc.erase(at, 15);
  ASSERT_TRUE(Read(doc)) << m_out;
  SEStorey& basement = m_building.GetStoreys()[0];
  ASSERT_EQ(basement.GetStoreyIndex(), -1);
  ASSERT_EQ(basement.GetWalls().Length(), static_cast<int>(std::size(rows)));
  for (size_t k = 0; k < std::size(rows); ++k) {
    SCOPED_TRACE(k);
    SEWall& w = basement.GetWalls()[static_cast<int>(k)];
    EXPECT_EQ(w.GetEnclosureType(), rows[k].kind);
    EXPECT_NEAR(w.GetGroundRatio(), rows[k].ratio, 1e-6);
  }
  // The side area counts the exposed walls and the exposed share of the partly buried ones (m²).
  EXPECT_NEAR(basement.CalSideArea() * 1e-6, 1 + 3 + 1 + 1 + 1, 1e-6);
}

// Each AdjacentSpaceId is tried in turn: a first one naming no space does not make the face an
// obstacle; the dangling reference is listed with the elements passed over.
TEST_F(GbXmlImport, a_dangling_first_space_reference_is_passed_over_for_the_next) {
  const std::string doc = "<gbXML><Campus><Building><BuildingStorey id=\"L\"><Level>0</Level></BuildingStorey>"
                          "<Space id=\"r\" buildingStoreyIdRef=\"L\"><Name>R</Name><Area>1</Area><Volume>3</Volume>"
                          "<PlanarGeometry>" + Loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0) +
                          "</PlanarGeometry></Space></Building>" +
                          Surface("w", "ExteriorWall", {"gone", "r"}, Vertical({0, 0}, {1, 0}, 0, 3)) +
                          "</Campus></gbXML>";
  ASSERT_TRUE(Read(doc)) << m_out;
  ASSERT_NE(Space("R"), nullptr);
  EXPECT_EQ(m_building.GetOtherShades().Length(), 0);
  const SEStorey* s = Space("R")->GetStorey();
  ASSERT_EQ(s->GetWalls().Length(), 1);
  EXPECT_EQ(s->GetWalls()[0].GetCatalog(), SEWall::kCatalogExterior);
  EXPECT_NE(m_summary.find("Surface id=\"w\""), std::string::npos) << m_summary;
  EXPECT_NE(m_summary.find("AdjacentSpaceId \"gone\"所指的Space不存在"), std::string::npos) << m_summary;
}

// Faces of a file may overlap along a room's side; the room's inside region is still the room less
// the standard's perimeter distance (2 m) along its exterior walls: 6 x 4 m of a room 10 x 8 m.
TEST_F(GbXmlImport, overlapping_wall_faces_leave_the_inside_region_whole) {
  const std::vector<Pt> plan = {{0, 0}, {10, 0}, {10, 8}, {0, 8}};
  std::string surfaces = Surface("a", "ExteriorWall", {"r"}, Vertical({0, 0}, {6, 0}, 0, 3)) +
                         Surface("b", "ExteriorWall", {"r"}, Vertical({4, 0}, {10, 0}, 0, 3)) +
                         Surface("c", "ExteriorWall", {"r"}, Vertical({0, 0}, {10, 0}, 0, 3));
  for (int i = 1; i < 4; ++i)
    surfaces += Surface("w" + std::to_string(i), "ExteriorWall", {"r"}, Vertical(plan[i], plan[(i + 1) % 4], 0, 3));
  ASSERT_TRUE(Read("<gbXML><Campus><Building><BuildingStorey id=\"L\"><Level>0</Level></BuildingStorey>"
                   "<Space id=\"r\" buildingStoreyIdRef=\"L\"><Name>R</Name><Area>80</Area><Volume>240</Volume>"
                   "<PlanarGeometry>" + Loop(plan, 0) + "</PlanarGeometry></Space></Building>" + surfaces +
                   "</Campus></gbXML>"))
      << m_out;
  ASSERT_NE(Space("R"), nullptr);
  EXPECT_NEAR(std::abs(Space("R")->GetInsideRegion().Area()) * 1e-6, 24.0, 1e-6);
}

// A face is a face by its mean width (twice its area over its perimeter: a strip's width), not by the
// drawing's snap in force: under the architecture's 50 mm wall snap, the faces of a wall's jog 1 mm
// deep and a strip 0.2 mm wide span a plane, with the right-hand rule's normal, and an upright one
// stands on its 1 mm foot. Points off one line by a hundredth of a millimetre (a file's rounding) and
// a strip narrower than 0.1 mm span none. Strips 3 m long (mm), upright in the plane y = 0.
TEST(GbXmlFaces, faces_narrower_than_the_snap_span_a_plane_and_stand_on_their_foot) {
  const XPushPrec wallSnap(50.0, _angSnap);
  const struct {
    double width; // mm
    bool usable;
  } rows[] = {{1000.0, true}, {20.0, true}, {1.0, true}, {0.2, true}, {0.05, false}, {0.01, false}, {0.0, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.width);
    XPointList pts;
    for (const XPoint& p : {XPoint(0, 0, 0), XPoint(r.width, 0, 0), XPoint(r.width, 0, 3000), XPoint(0, 0, 3000)})
      pts.Append(p);
    EXPECT_EQ(CGbXmlReader::IsUsableLoop(pts), r.usable);
    XPoint normal;
    ASSERT_EQ(CGbXmlReader::LoopNormal(pts, normal), r.usable);
    if (!r.usable)
      continue;
    // Counter-clockwise seen from -y: facing -y.
    EXPECT_NEAR(normal.y, -1.0, 1e-12);
    XPoint a, b;
    ASSERT_TRUE(CGbXmlReader::VerticalBaseSegment(pts, a, b));
    EXPECT_NEAR(a.Distance(b), r.width, 1e-9);
    EXPECT_NEAR(a.z, 0.0, 1e-12);
  }
}

// The parse of a gbXML file keeps of the Campus's loops and rectangles their numbers in one text
// (a rectangle's origin, which nothing reads, dropped); what the reader reads is what it reads in
// the parser's whole tree (the oracle: ParseXml of the same text): every other element with its name
// and line in the same order, every loop's points, every rectangle's values, and every fault with its
// element's line. Loops that are not three numbers a point (a decimal comma, a comment, four
// coordinates, an empty point), rectangles with a value that is no number or given twice, and what
// lies outside the Campus keep their elements.
TEST(GbXmlFaces, a_parse_keeps_what_the_reader_reads_with_its_lines) {
  const std::string pt = "<CartesianPoint><Coordinate>1</Coordinate><Coordinate>2</Coordinate><Coordinate>0</Coordinate></CartesianPoint>";
  const std::string text =
      "<?xml version=\"1.0\"?>\n<gbXML lengthUnit=\"Meters\">\n<Campus id=\"c\">\n"
      "<Surface id=\"s1\">\n<RectangularGeometry><Azimuth>90</Azimuth>\n<CartesianPoint><Coordinate>9</Coordinate>\n"
      "<Coordinate>9</Coordinate><Coordinate>9</Coordinate></CartesianPoint>\n<Tilt>90</Tilt></RectangularGeometry>\n"
      "<PlanarGeometry><PolyLoop id=\"good\">\n<CartesianPoint>\n <Coordinate> 0 </Coordinate>\r\n<Coordinate>&#51;.5e0</Coordinate>"
      "<Coordinate>-0.25</Coordinate></CartesianPoint>\n" + pt + "\n" + pt + "</PolyLoop></PlanarGeometry></Surface>\n"
      "<Surface id=\"s2\"><RectangularGeometry>\n<Tilt>9O</Tilt><Width>2</Width></RectangularGeometry>\n"
      "<RectangularGeometry><Tilt>90</Tilt><Tilt>0</Tilt></RectangularGeometry><PlanarGeometry>\n<PolyLoop>" + pt + "\n<CartesianPoint><Coordinate>1,5</Coordinate>"
      "<Coordinate>0</Coordinate><Coordinate>0</Coordinate></CartesianPoint></PolyLoop>\n"
      "<PolyLoop>" + pt + "<!-- a note -->\n" + pt + "</PolyLoop>\n"
      "<PolyLoop><CartesianPoint><Coordinate>1</Coordinate><Coordinate>2</Coordinate><Coordinate>3</Coordinate>"
      "<Coordinate>4</Coordinate></CartesianPoint></PolyLoop>\n<PolyLoop><CartesianPoint/>" + pt + "</PolyLoop>\n"
      "<PolyLoop/><PolyLoop>" + pt + "</PolyLoop>\n</PlanarGeometry></Surface>\n</Campus>\n"
      "<aecXML><PolyLoop>" + pt + "</PolyLoop><RectangularGeometry>" + pt + "</RectangularGeometry></aecXML>\n</gbXML>\n";
  TiXmlDocument whole, cut;
  std::string error, copy = text;
  ASSERT_TRUE(ParseXml(whole, text, "t.xml", error)) << error;
  ASSERT_TRUE(ParseGbXmlText(cut, copy, "t.xml", error)) << error;
  EXPECT_TRUE(copy.empty());
  // The elements in document order, but the children of loops and of rectangles' points.
  auto elements = [](const TiXmlNode& doc) {
    std::vector<const TiXmlElement*> out;
    std::vector<const TiXmlNode*> stack{&doc};
    while (!stack.empty()) {
      const TiXmlNode* n = stack.back();
      stack.pop_back();
      const TiXmlElement* e = n->ToElement();
      if (e)
        out.push_back(e);
      const std::string name = e ? e->Value() : "";
      if (name == "PolyLoop" || name == "CartesianPoint" || name == "RectangularGeometry")
        continue;
      std::vector<const TiXmlNode*> children;
      for (const TiXmlNode* c = n->FirstChild(); c; c = c->NextSibling())
        children.push_back(c);
      stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return out;
  };
  const std::vector<const TiXmlElement*> a = elements(whole), b = elements(cut);
  ASSERT_EQ(a.size(), b.size());
  int loops = 0, compact = 0, faults = 0, rects = 0, compactRects = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(a[i]->Value(), b[i]->Value());
    EXPECT_EQ(a[i]->Row(), b[i]->Row());
    if (std::string(a[i]->Value()) == "RectangularGeometry") {
      ++rects;
      for (const char* name : {"Azimuth", "Tilt", "Width", "Height"}) {
        const CGbXmlReader::SValue va = CGbXmlReader::ChildValue(*a[i], name), vb = CGbXmlReader::ChildValue(*b[i], name);
        EXPECT_EQ(va.given, vb.given) << name;
        EXPECT_EQ(va.value, vb.value) << name;
        EXPECT_EQ(va.fault, vb.fault) << name;
        EXPECT_EQ(CGbXmlReader::ChildText(*a[i], name), CGbXmlReader::ChildText(*b[i], name)) << name;
        faults += !va.fault.empty();
      }
      compactRects += b[i]->FirstChildElement() == nullptr;
      continue;
    }
    if (std::string(a[i]->Value()) != "PolyLoop")
      continue;
    ++loops;
    XPointList pa, pb;
    std::string fa, fb;
    EXPECT_EQ(CGbXmlReader::ReadLoopPoints(*a[i], pa, &fa), CGbXmlReader::ReadLoopPoints(*b[i], pb, &fb));
    EXPECT_EQ(fa, fb);
    faults += !fa.empty();
    ASSERT_EQ(pa.GetCount(), pb.GetCount());
    for (size_t k = 0; k < pa.GetCount(); ++k)
      EXPECT_TRUE(pa[k].x == pb[k].x && pa[k].y == pb[k].y && pa[k].z == pb[k].z) << k;
    compact += GbXmlCompactLoop(*b[i]) != nullptr;
  }
  EXPECT_EQ(loops, 8);
  // The first loop of the Campus and its last, whole numbers a point; the rest as the file has them.
  EXPECT_EQ(compact, 2);
  // "1,5" and "9O", on the lines of their elements.
  EXPECT_EQ(faults, 2);
  // The rectangles of the Campus but the one with "9O" and the one with Tilt twice, and the one
  // outside it.
  EXPECT_EQ(rects, 4);
  EXPECT_EQ(compactRects, 1);
  const auto good = std::find_if(b.begin(), b.end(), [](const TiXmlElement* e) {
    return e->Attribute("id") && std::string(e->Attribute("id")) == "good";
  });
  ASSERT_NE(good, b.end());
  ASSERT_NE(GbXmlCompactLoop(**good), nullptr);
  XPointList first;
  ASSERT_TRUE(CGbXmlReader::ReadLoopPoints(**good, first));
  ASSERT_EQ(first.GetCount(), 3u);
  EXPECT_EQ(first[0].y, 3.5);
  EXPECT_EQ(first[0].z, -0.25);
  // The first rectangle of the Campus holds its values in one text; the one outside keeps its
  // elements.
  const TiXmlElement* rect = cut.RootElement()->FirstChildElement("Campus")->FirstChildElement("Surface")->FirstChildElement(
      "RectangularGeometry");
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->FirstChildElement(), nullptr);
  EXPECT_EQ(CGbXmlReader::ChildText(*rect, "Tilt"), "90");
  EXPECT_EQ(CGbXmlReader::ChildNumber(*rect, "Azimuth"), 90.0);
  EXPECT_FALSE(CGbXmlReader::ChildValue(*rect, "Width").given);
  EXPECT_NE(cut.RootElement()->FirstChildElement("aecXML")->FirstChildElement("RectangularGeometry")->FirstChildElement(
                "CartesianPoint")->FirstChildElement("Coordinate"),
            nullptr);
  // A text that is no XML gives the error ParseXml gives.
  std::string broken = "<gbXML>\n<Campus>\n<PolyLoop></Campus>", wholeError, cutError;
  TiXmlDocument d1, d2;
  EXPECT_FALSE(ParseXml(d1, broken, "t.xml", wholeError));
  EXPECT_FALSE(ParseGbXmlText(d2, broken, "t.xml", cutError));
  EXPECT_EQ(cutError, wholeError);
}

// A text whose cut-down form the parser refuses (an attribute given twice, which the walk over the
// tags does not look at) is parsed whole for ParseXml's error: the text was let go before the parse,
// so it is read again from the file; a path naming no file keeps the text it was given.
TEST_F(GbXmlImport, a_parse_that_needs_the_whole_text_again_reads_the_file_again) {
  const std::string pt = "<CartesianPoint><Coordinate>1</Coordinate><Coordinate>2</Coordinate><Coordinate>0</Coordinate></CartesianPoint>";
  const std::string text = "<?xml version=\"1.0\"?>\n<gbXML>\n<Campus id=\"c\">\n<Surface id=\"s1\">\n<PlanarGeometry><PolyLoop>" +
                           pt + "\n" + pt + "\n" + pt + "</PolyLoop></PlanarGeometry></Surface>\n<Surface id=\"s2\" id=\"s3\">\n"
                           "<PlanarGeometry><PolyLoop>" + pt + pt + pt + "</PolyLoop></PlanarGeometry></Surface>\n</Campus>\n</gbXML>\n";
  for (const std::string& path : {Write(text), (m_dir / "none.xml").string()}) {
    SCOPED_TRACE(path);
    TiXmlDocument whole, cut;
    std::string wholeError, cutError, copy = text;
    EXPECT_FALSE(ParseXml(whole, text, path, wholeError));
    EXPECT_FALSE(ParseGbXmlText(cut, copy, path, cutError));
    EXPECT_NE(wholeError.find("第8行"), std::string::npos) << wholeError;
    EXPECT_EQ(cutError, wholeError);
    EXPECT_TRUE(copy.empty());
  }
  // Read again, it is the file's text that is parsed: a file one line longer gives the error a line
  // further on.
  const std::string longer = Write("\n" + text, "longer.xml");
  TiXmlDocument cut;
  std::string error, copy = text;
  EXPECT_FALSE(ParseGbXmlText(cut, copy, longer, error));
  EXPECT_NE(error.find("第9行"), std::string::npos) << error;
}

// The line a vertical face stands on: its lowest edges in loop order, stretched along their line.
TEST(GbXmlFaces, the_base_segment_of_a_vertical_face) {
  const struct {
    std::vector<XPoint> pts;
    XPoint start, end;
  } rows[] = {
      {{{0, 0, 0}, {5, 0, 0}, {5, 0, 3}, {0, 0, 3}}, {0, 0, 0}, {5, 0, 0}},
      // Starting on the top edge: the segment runs the top edge's way, over the whole width.
      {{{5, 0, 3}, {0, 0, 3}, {0, 0, 0}, {5, 0, 0}}, {5, 0, 0}, {0, 0, 0}},
      // A gable: the sloping edges stretch nothing beyond the base.
      {{{0, 0, 0}, {6, 0, 0}, {6, 0, 3}, {3, 0, 5}, {0, 0, 3}}, {0, 0, 0}, {6, 0, 0}},
      // A face lifted at one end: the lowest elevation is the base's.
      {{{0, 0, 1}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}}, {0, 0, 0}, {4, 0, 0}},
  };
  for (const auto& r : rows) {
    XPointList pts;
    for (const XPoint& p : r.pts)
      pts.Append(p);
    XPoint a, b;
    ASSERT_TRUE(CGbXmlReader::VerticalBaseSegment(pts, a, b));
    EXPECT_TRUE(a.IsEqual(r.start)) << a.x << "," << a.y << "," << a.z;
    EXPECT_TRUE(b.IsEqual(r.end)) << b.x << "," << b.y << "," << b.z;
  }
  XPointList stacked;
  stacked.Append(XPoint(1, 1, 0));
  stacked.Append(XPoint(1, 1, 3));
  XPoint a, b;
  EXPECT_FALSE(CGbXmlReader::VerticalBaseSegment(stacked, a, b));
}

// Through the host: with the settings switch on, the model statistics of a saved drawing come from
// the gbXML file beside it; a broken file is reported and the drawing is used.
TEST_F(GbXmlImport, the_host_counts_the_model_of_the_file_beside_the_drawing) {
  // An installation of our own: the shipped data with the switch turned on.
  const fs::path data = m_dir / "data";
  testsupport::CopyDataFolder(fs::path(VESK_SOURCE_DIR) / "data", data);
  {
    std::string ini;
    ASSERT_TRUE(ReadFileBytes((data / "sys" / "vesk.ini").string(), ini, nullptr));
    // The file is in code page 936; the switch goes into its first section.
    const std::string section = Cp936FromUtf8Lossy("[基本设置]");
    const size_t at = ini.find(section);
    ASSERT_NE(at, std::string::npos);
    const size_t eol = ini.find('\n', at);
    ASSERT_NE(eol, std::string::npos);
    ini.insert(eol + 1, "LoadGbXml=1\r\n");
    std::ofstream((data / "sys" / "vesk.ini").string(), std::ios::binary | std::ios::trunc) << ini;
  }
  const fs::path drawing = m_dir / "plan.dwx";
  fs::copy_file(fs::path(VESK_SOURCE_DIR) / "samples" / "public" / "public-small.dwx", drawing);
  const std::string script = Write("GMTJ\n", "run.scr");
  // A sound file runs the script to its end (exit 0); a file that cannot be used fails the command,
  // and the script with it, though the drawing's own model is counted.
  auto gmtj = [&](bool sound) {
    const HostProcess run = RunHost("--data '" + data.string() + "' --load " + ENERGYMODEL_MODULE + " '" +
                                        drawing.string() + "' --script '" + script + "'",
                                    m_dir.string());
    EXPECT_EQ(run.status == 0, sound) << run.status << run.out << run.err;
    return run.out;
  };
  // The block of the statistics: rooms, then exterior elements, walls, roofs, exposed floors,
  // interior walls, ground, doors, windows, none of them non-convex.
  auto block = [](int rooms, int walls, int roofs, int internal, int ground, int doors, int windows,
                  int groundNonConvex = 0) {
    const auto line = [](const char* name, int n, int nonConvex = 0) {
      return std::string(name) + std::to_string(n) + "(" + std::to_string(nonConvex) + ")";
    };
    return std::string("\n 统计结果:") + "\n   房间:" + std::to_string(rooms) +
           line("\n     外围护结构(非凸):", walls + roofs) + "\n       其中：" + line("\n         外墙(非凸):", walls) +
           line("\n         屋顶(非凸):", roofs) + line("\n         挑空楼板(非凸):", 0) +
           line("\n     内墙(非凸):", internal) + line("\n     地下围护(非凸):", ground, groundNonConvex) +
           line("\n     门(非凸):", doors) + line("\n     窗(非凸):", windows);
  };
  Write(BoxDoc037(), "plan.xml");
  std::string out = gmtj(true);
  EXPECT_NE(out.find(block(1, 4, 1, 0, 1, 1, 1)), std::string::npos) << out;

  Write("<gbXML><Campus>", "plan.xml");
  out = gmtj(false);
  EXPECT_NE(out.find("GbXml文件无效"), std::string::npos) << out;
  // The drawing's own model (the sample's counts, derived in the first model run's test): 3 x 2
  // rooms with their walls cut at the junctions, 2 (3 + 2) exterior and 2 * 2 + 1 * 3 interior; each
  // room's ground split into its inner ground and its perimeter band (L-shaped in the 4 corners); six
  // windows in the walls and the skylight in the roof.
  EXPECT_NE(out.find(block(6, 2 * (3 + 2), 10, 2 * 2 + 1 * 3, 2 * 6, 6, 6 + 1, 4)), std::string::npos) << out;
}

// ---- what surfaces become ----

// The area of a plane face by Newell's method, in the file's unit squared.
double FaceArea(const std::vector<P3>& pts) {
  double nx = 0.0, ny = 0.0, nz = 0.0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const P3& a = pts[i];
    const P3& b = pts[(i + 1) % pts.size()];
    nx += (a.y - b.y) * (a.z + b.z);
    ny += (a.z - b.z) * (a.x + b.x);
    nz += (a.x - b.x) * (a.y + b.y);
  }
  return std::sqrt(nx * nx + ny * ny + nz * nz) / 2.0;
}

// A one-storey room 10 x 6 m, 3 m high, in metres, with the surfaces given.
std::string OneRoomDoc(const std::string& surfaces) {
  return "<gbXML><Campus><Building><BuildingStorey id=\"L\"><Level>0</Level></BuildingStorey>"
         "<Space id=\"r\" buildingStoreyIdRef=\"L\"><Name>R</Name><Area>60</Area><Volume>180</Volume>"
         "<PlanarGeometry>" + Loop({{0, 0}, {10, 0}, {10, 6}, {0, 6}}, 0) + "</PlanarGeometry></Space></Building>" +
         surfaces + "</Campus></gbXML>";
}

int CountWalls(SEBuilding& b) {
  int n = 0;
  ForEachWall(b, [&](SEStorey&, SEWall&) { ++n; });
  return n;
}
int CountFloors(SEBuilding& b) {
  int n = 0;
  ForEachFloor(b, [&](SEStorey&, SEFloor&) { ++n; });
  return n;
}

// A wall is a wall by its type while it stands within 60 degrees of upright; a face of a floor type
// that stands upright can only be a wall; an upright face of the type Roof closes the space under a
// roof (a gable) and stays with the roof; a face without a type goes by the band alone. Each type
// overruled by the tilt is named.
TEST_F(GbXmlImport, walls_by_surface_type_and_tilt_band) {
  const struct Row {
    const char* type;
    std::vector<P3> pts;
    bool wall;
    bool noted;
  } rows[] = {
      // Leaning in: tilt 75.
      {"ExteriorWall", {{0, 0, 0}, {10, 0, 0}, {10, 0.8, 3}, {0, 0.8, 3}}, true, false},
      // Leaning out a long way: tilt 142.
      {"ExteriorWall", {{10, 0, 0}, {10, 6, 0}, {13.84, 6, 3}, {13.84, 0, 3}}, true, false},
      // Nearly flat: tilt 20, a roof whatever the file calls it.
      {"ExteriorWall", {{0, 0, 3}, {10, 0, 3}, {10, 6, 5.18}, {0, 6, 5.18}}, false, true},
      {"Roof", {{0, 6, 0}, {0, 0, 0}, {0, 0, 3}, {0, 6, 3}}, false, false},
      {"SlabOnGrade", {{0, 6, 0}, {0, 0, 0}, {0, 0, 3}, {0, 6, 3}}, true, true},
      {"", {{10, 6, 0}, {0, 6, 0}, {0, 6.53, 3}, {10, 6.53, 3}}, true, false}, // tilt 100
      {"", {{0, 0, 3}, {10, 0, 3}, {10, 6, 4.06}, {0, 6, 4.06}}, false, false}, // tilt 10
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "type \"" << r.type << "\", face from " << r.pts[0].x << "," << r.pts[0].y);
    m_building.Reset();
    std::string surface = Surface("s", r.type, {"r"}, r.pts);
    if (std::string(r.type).empty())
      surface.erase(surface.find(" surfaceType=\"\""), 15);
    ASSERT_TRUE(Read(OneRoomDoc(surface))) << m_out;
    EXPECT_EQ(CountWalls(m_building), r.wall ? 1 : 0);
    EXPECT_EQ(CountFloors(m_building), r.wall ? 0 : 1);
    EXPECT_EQ(m_notes.size(), r.noted ? 1u : 0u) << m_summary;
    // Walls take the whole face, sloped or not (mm²).
    ForEachWall(m_building, [&](SEStorey&, SEWall& w) {
      EXPECT_EQ(w.GetEnclosureType(), SEEnclosure::kExtWall);
      EXPECT_NEAR(w.GetExtSurfArea(), FaceArea(r.pts) * 1e6, 1.0);
    });
  }
}

// A roof written as two faces of one space over the same plan (the slab and the roof's layer over
// it, in either order, flat or sloped) is its outer face: the inner one is named as assumed, with
// the face over it, and the roof counts once (10 x 6 m; the slope rising 1 m over 6 m, 10 x sqrt(37)
// m², in closed form). A face over part of the plan only, or upright (a gable), is no layer: both
// faces stay and count, as the file gives them.
TEST_F(GbXmlImport, a_roof_face_under_another_of_its_space_over_the_same_plan_is_its_inner_layer) {
  const std::vector<Pt> plan = {{0, 0}, {10, 0}, {10, 6}, {0, 6}}, half = {{0, 0}, {5, 0}, {5, 6}, {0, 6}};
  auto slope = [](double z0) { return std::vector<P3>{{0, 0, z0}, {10, 0, z0}, {10, 6, z0 + 1}, {0, 6, z0 + 1}}; };
  std::vector<P3> turned = Horizontal(plan, 3.4, true);
  std::rotate(turned.begin(), turned.begin() + 2, turned.end());
  const struct {
    const char* what;
    std::vector<P3> first, second; // the faces "a" and "b", in the file's order
    const char* inner;             // the face named as the inner layer, or none
    double roofM2;                 // the roof's area (m²), or 0: not compared
  } cases[] = {
      {"slab first", Horizontal(plan, 3, true), Horizontal(plan, 3.4, true), "a", 60},
      {"layer first, its loop from another corner", turned, Horizontal(plan, 3, true), "b", 60},
      {"sloped", slope(3), slope(3.3), "a", 10 * std::sqrt(37.0)},
      {"a layer over half the plan", Horizontal(plan, 3, true), Horizontal(half, 3.4, true), nullptr, 90},
      {"a gable under a gable", Vertical({0, 6}, {0, 0}, 3, 4), Vertical({0, 6}, {0, 0}, 4, 5), nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_building.Reset();
    ASSERT_TRUE(Read(OneRoomDoc(Surface("a", "Roof", {"r"}, c.first) + Surface("b", "Roof", {"r"}, c.second)))) << m_out;
    std::vector<const SGbXmlNote*> layers;
    for (const SGbXmlNote& n : m_notes)
      if (n.why.find("内层") != std::string::npos)
        layers.push_back(&n);
    if (!c.inner) {
      EXPECT_TRUE(layers.empty()) << m_summary;
      EXPECT_EQ(CountFloors(m_building), 2);
    } else {
      ASSERT_EQ(layers.size(), 1u) << m_summary;
      EXPECT_EQ(layers[0]->id, c.inner);
      EXPECT_TRUE(layers[0]->guessed);
      EXPECT_NE(layers[0]->why.find(std::string("的屋面Surface id=\"") + (c.inner[0] == 'a' ? "b" : "a") + "\""),
                std::string::npos)
          << layers[0]->why;
      EXPECT_EQ(CountFloors(m_building), 1);
    }
    if (c.roofM2 > 0) {
      EXPECT_NEAR(m_building.CalRoofSurfArea().value() * 1e-6, c.roofM2, 1e-6) << m_summary;
    }
  }
  // The note in full, with the line of the face over it and how far under it the inner one lies.
  m_building.Reset();
  ASSERT_TRUE(Read(OneRoomDoc(Surface("slab", "Roof", {"r"}, Horizontal(plan, 3, true)) +
                              Surface("layer", "Roof", {"r"}, Horizontal(plan, 3.4, true)))))
      << m_out;
  ASSERT_EQ(m_notes.size(), 1u) << m_summary;
  EXPECT_EQ(m_notes[0].Text(), StrFormat("Surface id=\"slab\" 第%d行: 屋面在同一空间\"r\"的屋面Surface id=\"layer\" (第%d行) 之下0.400 m, "
                                         "平面相同: 作为该屋面的内层, 不计 (屋面取外层)",
                                         m_notes[0].line, m_notes[0].line + 1));
}

// A face of one space looks away from it whichever way the file runs its loop: a south wall written
// clockwise from outside still faces south, a roof written facing down is still a roof. Each such
// loop breaks gbXML's right-hand rule and is named once, since a shell with it tells no volume.
TEST_F(GbXmlImport, faces_of_one_space_look_away_from_it_whichever_way_their_loops_run) {
  std::vector<P3> south = Vertical({0, 0}, {10, 0}, 0, 3), roof = Horizontal({{0, 0}, {10, 0}, {10, 6}, {0, 6}}, 3, true);
  std::reverse(south.begin(), south.end());
  std::reverse(roof.begin(), roof.end());
  ASSERT_TRUE(Read(OneRoomDoc(Surface("s", "ExteriorWall", {"r"}, south) + Surface("t", "Roof", {"r"}, roof)))) << m_out;
  ASSERT_EQ(CountWalls(m_building), 1);
  ForEachWall(m_building, [&](SEStorey&, SEWall& w) {
    EXPECT_NEAR(w.GetNormal().y, -1.0, 1e-9);
    EXPECT_EQ(w.CalOrientType1(), Vesk::kSouth);
  });
  ASSERT_EQ(CountFloors(m_building), 1);
  ForEachFloor(m_building, [&](SEStorey&, SEFloor& f) { EXPECT_EQ(f.GetEnclosureType(), SEEnclosure::kRoof); });
  ASSERT_EQ(m_notes.size(), 2u) << m_summary;
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(m_notes[i].id, i == 0 ? "s" : "t");
    EXPECT_TRUE(m_notes[i].guessed);
    EXPECT_NE(m_notes[i].why.find("右手法则"), std::string::npos) << m_notes[i].why;
  }
}

// Surfaces that name one space on both sides (a room the exporter split) stay inside it: an interior
// wall and an interior floor, not sides of the room, their door an interior one; the envelope figures
// are the room's own.
TEST_F(GbXmlImport, surfaces_inside_one_space_stay_interior) {
  const std::string split = Surface("split", "InteriorWall", {"r", "r"}, Vertical({5, 1}, {5, 6}, 0, 3),
                                    Opening("d", "NonSlidingDoor", Vertical({5, 2}, {5, 3}, 0, 2.1)));
  const std::string mezz = Surface("mezz", "InteriorFloor", {"r", "r"}, Horizontal({{0, 3}, {4, 3}, {4, 6}, {0, 6}}, 1.5, true));
  std::string walls;
  const std::vector<Pt> plan = {{0, 0}, {10, 0}, {10, 6}, {0, 6}};
  for (int i = 0; i < 4; ++i)
    walls += Surface("w" + std::to_string(i), "ExteriorWall", {"r"}, Vertical(plan[i], plan[(i + 1) % 4], 0, 3));
  ASSERT_TRUE(Read(OneRoomDoc(walls + split + mezz + Surface("roof", "Roof", {"r"}, Horizontal(plan, 3, true)))))
      << m_out;
  EXPECT_TRUE(m_notes.empty()) << m_summary;
  const SESpace* room = Space("R");
  ASSERT_NE(room, nullptr);
  int inner = 0;
  ForEachWall(m_building, [&](SEStorey&, SEWall& w) {
    if (w.GetEnclosureType() != SEEnclosure::kInnerWall)
      return;
    ++inner;
    EXPECT_EQ(w.GetLeftSpace(), room);
    EXPECT_EQ(w.GetRightSpace(), room);
    ASSERT_EQ(w.GetOpenings().Length(), 1);
    EXPECT_FALSE(w.GetOpenings()[0].IsEmpty());
    EXPECT_EQ(w.GetOpenings()[0].GetEnclosureType(), SEEnclosure::kInnerDoor);
  });
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(const_cast<SESpace*>(room)->GetWalls().Length(), 4) << "the split is no side of the room";
  int slabs = 0;
  ForEachFloor(m_building, [&](SEStorey&, SEFloor& f) { slabs += f.GetEnclosureType() == SEEnclosure::kFloorSlab; });
  EXPECT_EQ(slabs, 1);
  EXPECT_NEAR(m_building.CalSideArea() * 1e-6, 2 * (10 + 6) * 3, 1e-6);
  EXPECT_NEAR(m_building.CalRoofSurfArea().value() * 1e-6, 60, 1e-6);
  // The split is no side of the room: its inside is the room less the perimeter distance (2 m) along
  // the exterior walls, (10 - 4) x (6 - 4) m.
  EXPECT_NEAR(std::abs(room->GetInsideRegion().Area()) * 1e-6, 12.0, 1e-6) << "the room's inside is whole";
}

// A type that parts two spaces keeps the face interior when the file names only one space (named as
// assumed); a shade shades, whatever space it names. None of them is envelope.
TEST_F(GbXmlImport, interior_and_shade_types_keep_their_kind_whatever_they_name) {
  const std::vector<Pt> plan = {{0, 0}, {10, 0}, {10, 6}, {0, 6}};
  ASSERT_TRUE(Read(OneRoomDoc(Surface("iw", "InteriorWall", {"r"}, Vertical({10, 0}, {10, 6}, 0, 3)) +
                              Surface("ceil", "Ceiling", {"r"}, Horizontal(plan, 3, true)) +
                              Surface("fin", "Shade", {"r"}, {{0, 0, 3}, {0, -1, 3}, {0, -1, 0}, {0, 0, 0}}))))
      << m_out;
  ASSERT_EQ(CountWalls(m_building), 1);
  ForEachWall(m_building, [&](SEStorey&, SEWall& w) { EXPECT_EQ(w.GetEnclosureType(), SEEnclosure::kInnerWall); });
  ASSERT_EQ(CountFloors(m_building), 1);
  ForEachFloor(m_building, [&](SEStorey&, SEFloor& f) { EXPECT_EQ(f.GetEnclosureType(), SEEnclosure::kFloorSlab); });
  EXPECT_EQ(m_building.GetOtherShades().Length(), 1);
  EXPECT_EQ(m_building.CalSideArea(), 0.0);
  EXPECT_EQ(m_building.CalRoofSurfArea().value(), 0.0);
  ASSERT_EQ(m_notes.size(), 2u) << m_summary;
  EXPECT_EQ(m_notes[0].id, "iw");
  EXPECT_EQ(m_notes[1].id, "ceil");
  EXPECT_TRUE(m_notes[0].guessed && m_notes[1].guessed);
  EXPECT_FALSE(m_incomplete);
}

// Storey outlines by intent: outers clockwise (adding), a loop inside another a courtyard
// (counter-clockwise, taking away), whichever way the file runs them.
TEST(GbXmlFaces, storey_outlines_by_intent) {
  auto square = [](double x, double y, double a, bool ccw) {
    XPointList p;
    p.Append(XPoint(x, y, 0));
    p.Append(ccw ? XPoint(x + a, y, 0) : XPoint(x, y + a, 0));
    p.Append(XPoint(x + a, y + a, 0));
    p.Append(ccw ? XPoint(x, y + a, 0) : XPoint(x + a, y, 0));
    return XPoly2D(p, true);
  };
  for (bool ccw : {true, false}) {
    SCOPED_TRACE(ccw);
    const std::vector<XPoly2D> out = CGbXmlReader::OutlinesByIntent(
        {square(0, 0, 10, ccw), square(4, 4, 2, ccw), square(20, 0, 5, !ccw)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_NEAR(out[0].PathArea(), 100.0, 1e-9);
    EXPECT_NEAR(out[1].PathArea(), -4.0, 1e-9);
    EXPECT_NEAR(out[2].PathArea(), 25.0, 1e-9);
  }
}

// A space of the storey `storey` with its plan at z (m), `h` high: its Area and Volume are the plan's.
std::string SpaceOnPlan(const std::string& id, const std::string& storey, const std::vector<Pt>& plan, double z,
                        double h) {
  const double a = ShoelaceArea(plan);
  return "<Space id=\"" + id + "\" buildingStoreyIdRef=\"" + storey + "\"><Name>" + id + "</Name><Area>" + Num(a) +
         "</Area><Volume>" + Num(a * h) + "</Volume><PlanarGeometry>" + Loop(plan, z) + "</PlanarGeometry></Space>";
}

// A storey without geometry takes its outline from its spaces' footprints, and from a taller space
// below that reaches through it (an atrium); the building area and volume follow.
TEST_F(GbXmlImport, storey_outlines_from_the_spaces_standing_in_them) {
  ASSERT_TRUE(Read("<gbXML lengthUnit=\"Meters\"><Campus><Building>"
                   "<BuildingStorey id=\"L1\"><Level>0</Level></BuildingStorey>"
                   "<BuildingStorey id=\"L2\"><Level>3</Level></BuildingStorey>" +
                   SpaceOnPlan("a", "L1", {{0, 0}, {4, 0}, {4, 6}, {0, 6}}, 0, 3) +
                   SpaceOnPlan("atrium", "L1", {{4, 0}, {10, 0}, {10, 6}, {4, 6}}, 0, 6) +
                   SpaceOnPlan("c", "L2", {{0, 0}, {4, 0}, {4, 6}, {0, 6}}, 3, 3) + "</Building></Campus></gbXML>"))
      << m_out;
  XList<SEStorey>& st = m_building.GetStoreys();
  ASSERT_GE(st.Length(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    double area = 0.0;
    for (int k = 0; k < st[i].GetOutlines().Length(); ++k)
      area += st[i].GetOutlines()[k].PathArea();
    EXPECT_NEAR(area * 1e-6, 60.0, 1e-6);
  }
  EXPECT_NEAR(m_building.CalBuildingArea() * 1e-6, 120.0, 1e-6);
  EXPECT_NEAR(m_building.CalVolumeAboveGround() * 1e-9, 360.0, 1e-6);
}

// A storey whose level lies within the height of a lower storey's rooms stands beside them as a split
// level (a wing on a terrace): no room of that storey reaches into its outline, however far it rises
// past its level, while an atrium still reaches through the storey stacked over its storey's rooms.
// Ground storey: a room 4 x 6 m, 3 m high, and an atrium 6 x 6 m, 6 m high; a wing 4 x 6 m at 1.5 m
// beside them, 3 m high; the storey at 3 m over the room, 4 x 6 m. Each floor once, and the atrium
// again in the storey its void passes through: 60 + 24 + (24 + 36) m².
TEST_F(GbXmlImport, a_split_level_takes_no_plan_of_the_rooms_beside_it) {
  ASSERT_TRUE(Read("<gbXML lengthUnit=\"Meters\"><Campus><Building>"
                   "<BuildingStorey id=\"L1\"><Level>0</Level></BuildingStorey>"
                   "<BuildingStorey id=\"L2\"><Level>1.5</Level></BuildingStorey>"
                   "<BuildingStorey id=\"L3\"><Level>3</Level></BuildingStorey>" +
                   SpaceOnPlan("a", "L1", {{0, 0}, {4, 0}, {4, 6}, {0, 6}}, 0, 3) +
                   SpaceOnPlan("atrium", "L1", {{4, 0}, {10, 0}, {10, 6}, {4, 6}}, 0, 6) +
                   SpaceOnPlan("wing", "L2", {{11, 0}, {15, 0}, {15, 6}, {11, 6}}, 1.5, 3) +
                   SpaceOnPlan("c", "L3", {{0, 0}, {4, 0}, {4, 6}, {0, 6}}, 3, 3) + "</Building></Campus></gbXML>"))
      << m_out;
  XList<SEStorey>& st = m_building.GetStoreys();
  ASSERT_GE(st.Length(), 3);
  const double want[] = {60.0, 24.0, 60.0};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    double area = 0.0;
    for (int k = 0; k < st[i].GetOutlines().Length(); ++k)
      area += st[i].GetOutlines()[k].PathArea();
    EXPECT_NEAR(area * 1e-6, want[i], 1e-6);
  }
  EXPECT_NEAR(m_building.CalBuildingArea() * 1e-6, 144.0, 1e-6);
  EXPECT_NEAR(m_building.CalVolumeAboveGround() * 1e-9, 72.0 + 216.0 + 72.0 + 72.0, 1e-6);
}

// A BuildingStorey whose spaces stand on floors one above another (an exporter that puts every floor
// of a house in one storey) gives a storey per floor, said after the volume in the summary, so that
// each floor's plan counts in the building area; spaces half a storey apart (a split level), a hall
// rising past the floor above, or a space whose height nothing tells leave the storey whole. All
// spaces name the one storey at level 0; plans 4 x 6 m.
TEST_F(GbXmlImport, a_storey_holding_floors_one_above_another_gives_a_storey_each) {
  const std::vector<Pt> west = {{0, 0}, {4, 0}, {4, 6}, {0, 6}}, east = {{4, 0}, {10, 0}, {10, 6}, {4, 6}};
  const std::string noHeight = "<Space id=\"b\" buildingStoreyIdRef=\"L1\"><Name>b</Name><Area>24</Area>"
                               "<PlanarGeometry>" + Loop(west, 3) + "</PlanarGeometry></Space>";
  const struct {
    const char* what;
    std::string spaces;
    std::vector<double> levels; // m, of the storeys holding spaces
    double buildingArea;        // m²
  } cases[] = {
      {"two floors", SpaceOnPlan("a", "L1", west, 0, 3) + SpaceOnPlan("b", "L1", west, 3, 3), {0, 3}, 48},
      {"three floors, the top one lower",
       SpaceOnPlan("a", "L1", west, 0, 3) + SpaceOnPlan("b", "L1", west, 3, 3) + SpaceOnPlan("c", "L1", west, 6, 2.8),
       {0, 3, 6}, 72},
      {"a floor on rooms of two heights: it stands where the lower ends",
       SpaceOnPlan("a", "L1", west, 0, 3) + SpaceOnPlan("hall", "L1", east, 0, 6) + SpaceOnPlan("b", "L1", west, 3, 3),
       {0, 3}, 120},
      {"a split level", SpaceOnPlan("a", "L1", west, 0, 3) + SpaceOnPlan("wing", "L1", east, 1.5, 3), {0}, 60},
      {"a space of no known height", SpaceOnPlan("a", "L1", west, 0, 3) + noHeight, {0}, 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_building.Reset();
    ASSERT_TRUE(Read("<gbXML lengthUnit=\"Meters\"><Campus><Building><BuildingStorey id=\"L1\"><Level>0</Level>"
                     "</BuildingStorey>" + c.spaces + "</Building></Campus></gbXML>"))
        << m_out;
    std::vector<double> levels;
    for (int i = 0; i < m_building.GetStoreys().Length(); ++i)
      if (m_building.GetStoreys()[i].GetSpaces().Length() > 0)
        levels.push_back(m_building.GetStoreys()[i].GetElevation() * 1e-3);
    ASSERT_EQ(levels.size(), c.levels.size());
    for (size_t i = 0; i < levels.size(); ++i)
      EXPECT_NEAR(levels[i], c.levels[i], 1e-9) << i;
    EXPECT_NEAR(m_building.CalBuildingArea() * 1e-6, c.buildingArea, 1e-6);
    const std::string said = "BuildingStorey id=\"L1\"的空间立于" + std::to_string(c.levels.size()) + "层楼面上";
    EXPECT_EQ(m_volumeText.find(said) != std::string::npos, c.levels.size() > 1) << m_volumeText;
    EXPECT_TRUE(m_notes.empty()) << m_summary;
  }
}

// The summary of a file is shown once a session; a later read of the same file says only that it
// stands, and a changed file is summed up again. A read whose words were gathered by a capture (a quiet
// command) showed the user nothing: it lists the notes, and so does the next read the user sees.
TEST_F(GbXmlImport, the_summary_of_a_file_is_shown_once_until_the_file_changes) {
  CGbXmlReader::ForgetShownSummaries();
  const ScopedAppRoot root(m_dir.string());
  fs::create_directories(m_dir / "sys");
  std::ofstream(m_dir / "sys" / "vesk.ini", std::ios::binary) << Cp936FromUtf8Lossy("[基本设置]\r\nLoadGbXml=1\r\n");
  AcApDocument* previous = acDocManager->curDocument();
  AcApDocument* doc = acDocManager->newDocument();
  ASSERT_NE(doc, nullptr);
  std::string error;
  ASSERT_TRUE(acDocManager->saveDocumentAs(doc, (m_dir / "plan.dwx").string(), error)) << error;
  // What the user sees of a read: the command line shows the text as it is written.
  auto load = [&] {
    SEBuilding b;
    std::string shown;
    AdsOut::Sink screen = adsout.SetSink([&shown](std::string_view t) { shown.append(t); });
    EXPECT_FALSE(adsout.IsGathered());
    EXPECT_TRUE(b.LoadGbXmlBud(false));
    adsout.SetSink(std::move(screen));
    return shown;
  };
  // A read inside a quiet command: its words are gathered and dropped.
  auto quiet = [&] {
    SEBuilding b;
    AdsOutCapture out;
    EXPECT_TRUE(b.LoadGbXmlBud(false));
    return out.Text();
  };
  const std::string dangling = OneRoomDoc(Surface("w", "ExteriorWall", {"gone"}, Vertical({0, 0}, {10, 0}, 0, 3)));
  const std::string line = "Surface id=\"w\"";
  Write(dangling, "plan.xml");
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const std::string gathered = quiet();
    EXPECT_NE(gathered.find(line), std::string::npos) << "a gathered read lists the notes whole\n" << gathered;
    EXPECT_EQ(gathered.find("清单见前"), std::string::npos) << gathered;
  }
  std::string first = load(), second = load();
  EXPECT_NE(first.find(line), std::string::npos) << first;
  EXPECT_NE(first.find("GbXml模型不完整"), std::string::npos) << first;
  EXPECT_EQ(second.find(line), std::string::npos) << second;
  EXPECT_NE(second.find("跳过1个元素, 推测0处 (清单见前), 模型不完整!"), std::string::npos) << second;
  EXPECT_EQ(quiet().find("清单见前"), std::string::npos) << "a gathered read never points back";
  // Another face of the same fault: the file changed, so its summary is shown again. (Its size
  // differs too: two writes within one tick of the file system's clock share a modification time.)
  Write(OneRoomDoc(Surface("v2", "ExteriorWall", {"gone"}, Vertical({0, 0}, {10, 0}, 0, 3))), "plan.xml");
  first = load();
  EXPECT_NE(first.find("Surface id=\"v2\""), std::string::npos) << first;
  // One file read under two precisions (the figure commands join points at the architecture's 50 mm
  // wall snap, the others at the drawing's own): a shaft 100 mm deep whose wall's loop looks into it is
  // named under the fine one only, where a side probed 210 mm out of the wall lies past the shaft. The
  // read that names it shows its list, though a read of the unchanged file showed its summary before:
  // "(清单见前)" points only to a list the user saw.
  Write("<gbXML><Campus><Building><BuildingStorey id=\"L\"><Level>0</Level></BuildingStorey>"
        "<Space id=\"s\" buildingStoreyIdRef=\"L\"><Name>S</Name><Area>0.2</Area><Volume>0.6</Volume><PlanarGeometry>" +
            Loop({{0, 0}, {2, 0}, {2, 0.1}, {0, 0.1}}, 0) + "</PlanarGeometry></Space></Building>" +
            Surface("t", "ExteriorWall", {"s"}, Vertical({2, 0}, {0, 0}, 0, 3)) + "</Campus></gbXML>",
        "plan.xml");
  {
    const XPushPrec wallSnap(50.0, _angSnap);
    first = load();
  }
  EXPECT_EQ(first.find("Surface id=\"t\""), std::string::npos) << first;
  second = load();
  EXPECT_NE(second.find("推测: Surface id=\"t\""), std::string::npos) << "its list, shown\n" << second;
  EXPECT_EQ(second.find("清单见前"), std::string::npos) << second;
  EXPECT_NE(load().find("(清单见前)"), std::string::npos) << "the list it was shown";
  // A clean file says once only how its volume was taken.
  Write(OneRoomDoc(""), "plan.xml");
  first = load();
  EXPECT_NE(first.find("体积取自地上各空间的Volume之和 (无外围护面)"), std::string::npos) << first;
  // The spaces' Volume is net of walls and floors: the line says so.
  EXPECT_NE(first.find("此为净体积"), std::string::npos) << first;
  EXPECT_EQ(first.find("推测"), std::string::npos) << first;
  EXPECT_EQ(load(), "");
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
}

} // namespace

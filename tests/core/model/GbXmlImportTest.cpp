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
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbPolyline.h"
#include "draftkernel/PolyConvert.h"
#include "host/cases/HostProcess.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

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
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  std::string Write(const std::string& text, const std::string& name = "model.xml") {
    const fs::path p = m_dir / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  // Reads the text into m_building; the command-line output in m_out.
  bool Read(const std::string& text) {
    const std::string path = Write(text);
    AdsOutCapture out;
    CGbXmlReader reader;
    const bool ok = ReadGbXmlDocument(reader, path, &m_building);
    m_out = out.Text();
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

TEST_F(GbXmlImport, a_space_without_area_takes_its_storeys_height) {
  ASSERT_TRUE(Read("<gbXML><Campus><Building>"
                   "<BuildingStorey id=\"A\"><Level>0</Level></BuildingStorey>"
                   "<BuildingStorey id=\"B\"><Level>3.2</Level></BuildingStorey>"
                   "<Space id=\"s\" buildingStoreyIdRef=\"A\"><Name>X</Name><Volume>30</Volume>"
                   "<PlanarGeometry>" + Loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0) +
                   "</PlanarGeometry></Space></Building></Campus></gbXML>"))
      << m_out;
  ASSERT_NE(Space("X"), nullptr);
  EXPECT_NEAR(Space("X")->GetHeight(), 3200.0, 1e-9);
  EXPECT_TRUE(std::isfinite(Space("X")->GetHeight()));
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
       "\n GbXml文件无GbXml根节点!", "line 1: the root element is <gbxml>, not <gbXML>"},
      {"no campus", "<gbXML>\n<Building>" + space + "</Building></gbXML>", "\n GbXml文件无Campus节点!",
       "line 1: <gbXML> holds no <Campus>"},
      {"no building", "<gbXML>\n<Campus>\n<Space/></Campus></gbXML>", "\n GbXml文件无Building节点!",
       "line 2: <Campus> holds no <Building>"},
      {"truncated", "<gbXML>\n<Campus><Building>" + space, "\n GbXml文件无效", "bad XML"},
      {"no space", "<gbXML><Campus>\n<Building><BuildingStorey id=\"A\"><Level>0</Level></BuildingStorey>"
                   "</Building></Campus></gbXML>",
       "\n GbXml文件的Building节点中没有可用的空间!", "line 2: <Building> yields no space"},
      {"broken UTF-16", std::string("\xFF\xFE<\0g\0\x00\xD8", 8), "\n GbXml文件无效", "not UTF-16"},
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

TEST_F(GbXmlImport, unusable_loops_and_numbers_are_listed_and_skipped) {
  std::string doc = TwoStoreyDoc();
  // A loop of three points on one line, and a level that is no finite number.
  doc.replace(doc.find("<Level>3</Level>"), 16, "<Level>1e999</Level>");
  doc.replace(doc.find(Loop(kHall, 0)), Loop(kHall, 0).size(), Loop({{0, 0}, {1, 0}, {2, 0}}, 0));
  ASSERT_TRUE(Read(doc)) << m_out;
  EXPECT_EQ(Space("-Hall"), nullptr) << "no usable footprint, no space";
  EXPECT_NE(m_out.find("BuildingStorey id=\"L2\" line"), std::string::npos) << m_out;
  EXPECT_NE(m_out.find("PolyLoop id=\"sp2\" line"), std::string::npos) << m_out;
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
    scattered += "<Space id=\"s\"><Area>1</Area><Volume>1</Volume><PlanarGeometry>" +
                 Loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 10.0 * i) + "</PlanarGeometry></Space>";
  variants.push_back(scattered + "</Building></Campus></gbXML>");
  EXPECT_FALSE(Read(variants.back()));
  EXPECT_NE(m_out.find("more than 1000 storeys"), std::string::npos) << m_out;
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
  EXPECT_NE(m_out.find("too many points"), std::string::npos) << m_out;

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

std::string Rect(double tilt, double azimuth, double w, double h) {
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
    std::string inner = Rect(90, az[i], std::hypot(b.first - a.first, b.second - a.second), 3);
    if (i == 0)
      inner += Opening("w1", "OperableWindow", Vertical({1, 0}, {2.5, 0}, 0.9, 2.7));
    if (i == 1)
      inner += Opening("d1", "NonSlidingDoor", Vertical({5, 1}, {5, 1.9}, 0, 2.1), Rect(90, 90, 0.9, 2.1));
    surfaces += Surface("wall" + std::to_string(i), "ExteriorWall", {"room"}, Vertical(a, b, 0, 3), inner);
  }
  surfaces += Surface("roof", "Roof", {"room"}, Horizontal(plan, 3, true), Rect(0, 0, 5, 4));
  surfaces += Surface("slab", "SlabOnGrade", {"room"}, Horizontal(plan, 0, false), Rect(180, 0, 5, 4));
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
  // The inside region follows the walls.
  EXPECT_NEAR(std::abs(room->GetInsideRegion().Area()) * 1e-6, 20.0, 1e-6);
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

// A wall's ground ratio stays 1 only when the storey above its own is still below ground.
TEST_F(GbXmlImport, ground_ratio_of_walls_by_storey) {
  std::string spaces, surfaces;
  const double levels[] = {-6, -3, 0};
  for (int i = 0; i < 3; ++i) {
    const std::string id = "s" + std::to_string(i);
    spaces += "<BuildingStorey id=\"L" + id + "\"><Level>" + Num(levels[i]) + "</Level></BuildingStorey>"
              "<Space id=\"" + id + "\" buildingStoreyIdRef=\"L" + id + "\"><Name>" + id + "</Name><Area>1</Area>"
              "<Volume>3</Volume><PlanarGeometry>" + Loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, levels[i]) +
              "</PlanarGeometry></Space>";
    surfaces += Surface("w" + id, "UndergroundWall", {id}, Vertical({0, 0}, {1, 0}, levels[i], levels[i] + 3));
  }
  ASSERT_TRUE(Read("<gbXML><Campus><Building>" + spaces + "</Building>" + surfaces + "</Campus></gbXML>")) << m_out;
  const struct {
    const char* space;
    int storey;
    double ratio;
  } rows[] = {{"s0", -2, 1.0}, {"s1", -1, 0.0}, {"s2", 1, 0.0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.space);
    const SESpace* sp = Space(r.space);
    ASSERT_NE(sp, nullptr);
    ASSERT_EQ(sp->GetStorey()->GetStoreyIndex(), r.storey);
    ASSERT_EQ(sp->GetStorey()->GetWalls().Length(), 1);
    EXPECT_DOUBLE_EQ(sp->GetStorey()->GetWalls()[0].GetGroundRatio(), r.ratio);
  }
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
  EXPECT_NE(m_out.find("AdjacentSpaceId"), std::string::npos) << m_out;
  EXPECT_NE(m_out.find("spaceIdRef names no Space"), std::string::npos) << m_out;
}

// Faces of a file may overlap along a room's side; the room's inside region is still the room.
TEST_F(GbXmlImport, overlapping_wall_faces_leave_the_inside_region_whole) {
  const std::vector<Pt> plan = {{0, 0}, {5, 0}, {5, 4}, {0, 4}};
  std::string surfaces = Surface("a", "ExteriorWall", {"r"}, Vertical({0, 0}, {3, 0}, 0, 3)) +
                         Surface("b", "ExteriorWall", {"r"}, Vertical({2, 0}, {5, 0}, 0, 3)) +
                         Surface("c", "ExteriorWall", {"r"}, Vertical({0, 0}, {5, 0}, 0, 3));
  for (int i = 1; i < 4; ++i)
    surfaces += Surface("w" + std::to_string(i), "ExteriorWall", {"r"}, Vertical(plan[i], plan[(i + 1) % 4], 0, 3));
  ASSERT_TRUE(Read("<gbXML><Campus><Building><BuildingStorey id=\"L\"><Level>0</Level></BuildingStorey>"
                   "<Space id=\"r\" buildingStoreyIdRef=\"L\"><Name>R</Name><Area>20</Area><Volume>60</Volume>"
                   "<PlanarGeometry>" + Loop(plan, 0) + "</PlanarGeometry></Space></Building>" + surfaces +
                   "</Campus></gbXML>"))
      << m_out;
  ASSERT_NE(Space("R"), nullptr);
  EXPECT_NEAR(std::abs(Space("R")->GetInsideRegion().Area()) * 1e-6, 20.0, 1e-6);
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
  fs::copy(fs::path(VESK_SOURCE_DIR) / "data", data, fs::copy_options::recursive);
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
  auto gmtj = [&] {
    const HostProcess run = RunHost("--data '" + data.string() + "' --load " + ENERGYMODEL_MODULE + " '" +
                                        drawing.string() + "' --script '" + script + "'",
                                    m_dir.string());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    return run.out;
  };
  // The block of the statistics: rooms, then exterior elements, walls, roofs, exposed floors,
  // interior walls, ground, doors, windows, none of them non-convex.
  auto block = [](int rooms, int walls, int roofs, int internal, int ground, int doors, int windows) {
    const auto line = [](const char* name, int n) { return std::string(name) + std::to_string(n) + "(0)"; };
    return std::string("\n 统计结果:") + "\n   房间:" + std::to_string(rooms) +
           line("\n     外围护结构(非凸):", walls + roofs) + "\n       其中：" + line("\n         外墙(非凸):", walls) +
           line("\n         屋顶(非凸):", roofs) + line("\n         挑空楼板(非凸):", 0) +
           line("\n     内墙(非凸):", internal) + line("\n     地下围护(非凸):", ground) +
           line("\n     门(非凸):", doors) + line("\n     窗(非凸):", windows);
  };
  Write(BoxDoc037(), "plan.xml");
  std::string out = gmtj();
  EXPECT_NE(out.find(block(1, 4, 1, 0, 1, 1, 1)), std::string::npos) << out;

  Write("<gbXML><Campus>", "plan.xml");
  out = gmtj();
  EXPECT_NE(out.find("GbXml文件无效"), std::string::npos) << out;
  // The drawing's own model (the sample's counts, derived in the first model run's test): 3 x 2
  // rooms with their walls cut at the junctions, 2 (3 + 2) exterior and 2 * 2 + 1 * 3 interior;
  // six windows in the walls and the skylight in the roof.
  EXPECT_NE(out.find(block(6, 2 * (3 + 2), 10, 2 * 2 + 1 * 3, 6, 6, 6 + 1)), std::string::npos) << out;
}

} // namespace

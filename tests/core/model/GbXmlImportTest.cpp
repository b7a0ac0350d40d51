// GbXmlImportTest.cpp - gbXML files read into a building: storeys sorted, numbered and their heights;
// space footprints, areas, heights and names; the messages of files that cannot be used; damaged
// files that must never crash the reader.
#include "model/CGbXmlReader.h"
#include "model/GbXmlDocument.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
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

} // namespace

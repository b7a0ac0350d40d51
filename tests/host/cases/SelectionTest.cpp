// SelectionTest.cpp - selections over a fixture drawing: modes, filters, picks, the pick-first set
// and the plan picture of a selection.
#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbObject.h"
#include "cad/AcutResbuf.h"
#include "cad/EdCommandLine.h"
#include "cad/EdPrompts.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"
#include "cad/EdSelection.h"

#include "platform/draftkernel/RunCommand.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// A filter chain that starts with the entity type, group 0 (which acutBuildList cannot take: a 0
// ends its argument list).
resbuf* TypeFilter(const char* type, resbuf* rest = nullptr) {
  resbuf* rb = acutNewRb(0);
  rb->resval.rstring = strdup(type);
  rb->rbnext = rest;
  return rb;
}

// fixtures/selection.dwx: 20 closed wall outline 0,0-6000,4000 (xdata VESK_FACE_USAGE), 21 open wall
// line at y 5000, 22 circle r 500 at 3000,2000 (colour 1, layer 建筑-门窗), 23 line 10000-12000
// on y 0, 24 closed shading outline at 20000-21000 (xdata QEL_VESK_XDATA), 25 text at 30000,0.
class SelectionTest : public ::testing::Test {
protected:
  void SetUp() override {
    acDocManager->closeAll();
    std::string error;
    doc = acDocManager->openDocument(std::filesystem::absolute("fixtures/selection.dwx").string(), error);
    ASSERT_NE(doc, nullptr) << error;
    doc->viewState().setWorldUcs();
  }
  void TearDown() override { acDocManager->closeAll(); }

  // Handles of a set, in set order.
  static std::string Handles(const ads_name ss) {
    std::string out;
    std::int32_t n = 0;
    acedSSLength(ss, &n);
    for (std::int32_t i = 0; i < n; ++i) {
      ads_name e;
      acedSSName(ss, i, e);
      AcDbObjectId id;
      acdbGetObjectId(id, e);
      out += (out.empty() ? "" : " ") + id.handle().ascii();
    }
    return out;
  }
  AcApDocument* doc = nullptr;
};

struct Case {
  const char* what;
  const char* mode;
  std::vector<double> p1, p2;
  resbuf* filter;
  const char* handles; // nullptr: nothing selected (RTERROR)
};

TEST_F(SelectionTest, modes_and_filters_pick_exactly_the_expected_entities) {
  const Case cases[] = {
      {"all", "X", {}, {}, nullptr, "20 21 22 23 24 25"},
      {"type", "X", {}, {}, TypeFilter("LWPOLYLINE"), "20 21 24"},
      {"type list", "X", {}, {}, TypeFilter("circle,line"), "22 23"},
      {"type as RTDXF0", "X", {}, {}, acutBuildList(RTDXF0, "circle,line", 0), "22 23"},
      {"layer wildcard", "X", {}, {}, acutBuildList(8, "建筑-*", 0), "20 21 22"},
      {"closed polylines", "X", {}, {}, TypeFilter("LWPOLYLINE", acutBuildList(70, 1, 0)), "20 24"},
      {"or group", "X", {}, {}, acutBuildList(-4, "<OR", 8, "PX_*", 62, 1, -4, "OR>", 0), "22 24"},
      {"extended data", "X", {}, {}, acutBuildList(-3, 1001, "VESK_FACE_USAGE", 0), "20"},
      {"window", "W", {-1, -1, 0}, {7000, 6000, 0}, nullptr, "20 21 22"},
      {"crossing", "C", {5000, -100, 0}, {11000, 100, 0}, nullptr, "20 23"},
      {"crossing with filter", "C", {5000, -100, 0}, {11000, 100, 0}, TypeFilter("LINE"), "23"},
      {"window finds nothing", "W", {50000, 0, 0}, {60000, 10, 0}, nullptr, nullptr},
      {"filter finds nothing", "X", {}, {}, TypeFilter("QEL_WALL"), nullptr},
  };
  for (const Case& c : cases) {
    ads_name ss = {0, 0};
    const int rc = acedSSGet(c.mode, c.p1.empty() ? nullptr : c.p1.data(), c.p2.empty() ? nullptr : c.p2.data(),
                             c.filter, ss);
    if (!c.handles) {
      EXPECT_EQ(rc, RTERROR) << c.what;
    } else {
      ASSERT_EQ(rc, RTNORM) << c.what;
      EXPECT_EQ(Handles(ss), c.handles) << c.what;
      acedSSFree(ss);
    }
    acutRelRb(c.filter);
  }
}

TEST_F(SelectionTest, crossing_polygon_and_window_in_a_moved_user_system) {
  resbuf* poly = acutBuildList(RTPOINT, std::vector<double>{19500, 19500, 0}.data(), RTPOINT,
                               std::vector<double>{20500, 19500, 0}.data(), RTPOINT,
                               std::vector<double>{20000, 20500, 0}.data(), 0);
  ads_name ss;
  ASSERT_EQ(acedSSGet("CP", poly, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(Handles(ss), "24");
  acutRelRb(poly);
  // Window corners are user coordinates: with the origin at 10000,0 the window -1..1 holds the line's start.
  doc->viewState().setUcs({10000, 0, 0}, {1, 0, 0}, {0, 1, 0});
  const double a[3] = {-1, -1, 0}, b[3] = {2001, 1, 0};
  ASSERT_EQ(acedSSGet("W", a, b, nullptr, ss), RTNORM);
  EXPECT_EQ(Handles(ss), "23");
}

TEST_F(SelectionTest, asking_takes_picks_windows_removals_and_keeps_to_the_filter) {
  EdScriptResponder script("handle=22\nW\n-1,-1\n6001,4001\n3000,2000\nR\nhandle=20\nA\nhandle=21\n\n");
  EdResponderScope scope(&script);
  AdsOutCapture out;
  resbuf* filter = TypeFilter("LWPOLYLINE");
  ads_name ss;
  ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, filter, ss), RTNORM);
  EXPECT_EQ(Handles(ss), "21") << out.Text();
  EXPECT_NE(out.Text().find("已滤除 1 个"), std::string::npos) << "the circle is filtered out";
  acutRelRb(filter);
}

TEST_F(SelectionTest, asking_with_prompts_keywords_and_cancel) {
  static std::string s_keyword;
  s_keyword.clear();
  const EdSSOtherCallback previous = acedSSSetOtherCallbackPtr([](const char* kw) -> resbuf* {
    s_keyword = kw;
    acedPostCommand("\n"); // ends the selection, as the Enter key would
    return nullptr;
  });
  OnScopeExit restore([previous] { acedSSSetOtherCallbackPtr(previous); });
  EdScriptResponder script("handle=23\nd\nhandle=24\n^C\n");
  EdResponderScope scope(&script);
  AdsOutCapture out;
  const char* prompts[2] = {"\n 请选择房间[过滤房间(D)]<退出>:", "请移去选择的构件或[添加构件(A)]:"};
  acedInitGet(0, "D_D");
  ads_name ss;
  ASSERT_EQ(acedSSGet(":$", prompts, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(s_keyword, "D");
  EXPECT_EQ(Handles(ss), "23");
  EXPECT_NE(out.Text().find("请选择房间"), std::string::npos);
  EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTCAN) << "handle=24, then cancel";
}

TEST_F(SelectionTest, entity_picks_by_point_handle_and_their_misses) {
  EdScriptResponder script("3000,2000\nhandle=25\n40000,0\n\nhandle=FFFF\n");
  EdResponderScope scope(&script);
  AdsOutCapture out;
  ads_name e;
  ads_point p;
  AcDbObjectId id;
  ASSERT_EQ(acedEntSel("\n请选择房间对象<退出>：", e, p), RTNORM);
  acdbGetObjectId(id, e);
  EXPECT_EQ(id.handle().ascii(), "22") << "the smallest entity under the point";
  EXPECT_DOUBLE_EQ(p[0], 3000.0);
  ASSERT_EQ(acedEntSel(nullptr, e, p), RTNORM);
  acdbGetObjectId(id, e);
  EXPECT_EQ(id.handle().ascii(), "25");
  EXPECT_EQ(acedEntSel(nullptr, e, p), RTERROR) << "nothing there";
  EXPECT_EQ(acedEntSel(nullptr, e, p), RTNONE);
  EXPECT_EQ(acedEntSel(nullptr, e, p), RTERROR) << "no such handle";
}

TEST_F(SelectionTest, sets_grow_shrink_and_become_the_pick_first_set) {
  ads_name wall, set, same;
  resbuf* lines = TypeFilter("LINE");
  ASSERT_EQ(acedSSGet("X", nullptr, nullptr, lines, wall), RTNORM);
  acutRelRb(lines);
  ads_name line;
  acedSSName(wall, 0, line);
  ASSERT_EQ(acedSSAdd(nullptr, nullptr, set), RTNORM);
  std::int32_t n = -1;
  acedSSLength(set, &n);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(acedSSAdd(line, set, same), RTNORM);
  EXPECT_EQ(same[0], set[0]);
  acedSSAdd(line, set, same);
  acedSSLength(set, &n);
  EXPECT_EQ(n, 1) << "an entity is in a set once";
  EXPECT_EQ(acedSSMemb(line, set), RTNORM);
  ASSERT_EQ(acedSSSetFirst(set, nullptr), RTNORM);
  ads_name implied;
  ASSERT_EQ(acedSSGet("I", nullptr, nullptr, nullptr, implied), RTNORM);
  EXPECT_EQ(Handles(implied), "23");
  resbuf* first = nullptr;
  ASSERT_EQ(acedSSGetFirst(nullptr, &first), RTNORM);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->restype, RTPICKS);
  acutRelRb(first);
  EXPECT_EQ(acedSSDel(line, set), RTNORM);
  EXPECT_EQ(acedSSDel(line, set), RTERROR);
  EXPECT_EQ(acedSSFree(set), RTNORM);
  EXPECT_EQ(acedSSFree(set), RTERROR);
  EXPECT_EQ(acedSSLength(set, &n), RTERROR) << "a freed set is gone";
  const ads_name forged = {reinterpret_cast<std::intptr_t>(&n), 0};
  EXPECT_EQ(acedSSLength(forged, &n), RTERROR);
}

TEST_F(SelectionTest, plan_picture_of_a_selection_is_an_svg_file) {
  ads_name ss;
  resbuf* walls = acutBuildList(8, "建筑-*", 0);
  ASSERT_EQ(acedSSGet("X", nullptr, nullptr, walls, ss), RTNORM);
  acutRelRb(walls);
  const auto path = std::filesystem::temp_directory_path() / ("plan-" + std::to_string(::getpid()) + ".wmf");
  EdScriptResponder script("");
  EdResponderScope scope(&script);
  ASSERT_EQ(acedCommand(RTSTR, "WMFOUT", RTSTR, path.string().c_str(), RTPICKS, ss, RTSTR, "", RTNONE), RTNORM);
  std::string svg;
  ASSERT_TRUE(ReadFileBytes(path.string(), svg));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("<polygon points=\"0,0 6000,0 6000,4000 0,4000 \"/>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<circle cx=\"3000\" cy=\"2000\" r=\"500\"/>"), std::string::npos);
  EXPECT_EQ(svg.find("21000"), std::string::npos) << "only the selection is drawn";
  if (HaveProgram("xmllint")) {
    int status = 0;
    RunCommand("xmllint --noout '" + path.string() + "' 2>&1", status);
    EXPECT_EQ(status, 0) << "the picture is well-formed XML";
  }
  std::filesystem::remove(path);
  // Zoom to the drawing's extents frames every entity.
  ASSERT_EQ(acedCommand(RTSTR, "ZOOM", RTSTR, "E", RTNONE), RTNORM);
  EXPECT_GE(doc->viewState().view().height, 30000.0);
}

} // namespace

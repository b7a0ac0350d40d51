// XPolyEdJigTest.cpp - polygon input driven by the host's scripted responder: vertices, an arc
// segment, undo, cancel, and the prompts the user sees.
#include "model/XPolyEdJig.h"

#include "cad/AcGePoint2d.h"
#include "platform/cad/EdTestScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string kFirst = "\n下一点<退出>: ";
const std::string kNext = "\n下一点或 [回退(U)]<退出>: ";
const std::string kArcEnd = "\n弧段下一点<退出>:";
const std::string kArcMiddle = "\n点取弧段位置<取消>: ";

// A jig whose outline holds the first vertex and the rubber vertex on it, as callers start it.
void Start(XPolyEdJig& jig, const XPoint& first) {
  jig.GetPoly().AppendNode(first);
  jig.GetPoly().AppendNode(first);
}

// The prompt of every drag, once (its dragged positions leave it asked again).
std::vector<std::string> Prompts(EdTestScript& script) {
  std::vector<std::string> out;
  for (const auto& e : script.Script().Transcript())
    if (e.answer.empty() || e.answer[0] != '~')
      out.push_back(e.prompt);
  return out;
}

void XPolyEdJigExpectNodes(const XPoly2D& poly, const std::vector<XPoint>& nodes) {
  ASSERT_EQ(poly.GetCount(), nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i)
    EXPECT_TRUE(poly[i].IsEqual(nodes[i])) << i << ": " << poly[i].x << "," << poly[i].y;
}

} // namespace

TEST(GetInputJigPoly, polygon_with_one_arc_segment_and_one_undo) {
  EdTestScript script("~500,0\n"      // drag: the rubber vertex follows
                      "1000,0\n"      // second vertex
                      "@0,1000\n"     // from the last entered vertex: (1000, 1000)
                      "U\n"           // takes it back
                      "A\n"           // arc segment
                      "1000,1000\n"   // its end
                      "~1400,300\n"   // dragging the arc's middle
                      "1500,500\n"    // through (1500, 500): a half circle turning left
                      "0,1000\n"      // a straight segment
                      "0,0\n");       // the first vertex closes the polygon
  XPolyEdJig jig;
  Start(jig, XPoint(0, 0));
  GetInputJigPoly(jig);

  const XPoly2D& poly = jig.GetPoly();
  XPolyEdJigExpectNodes(poly, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}});
  EXPECT_NEAR(poly.GetAngle(1), M_PI, 1e-9) << "the arc from (1000, 0) through (1500, 500) to (1000, 1000)";
  for (size_t i : {0u, 2u, 3u, 4u})
    EXPECT_EQ(poly.GetAngle(i), 0.0) << i;
  EXPECT_TRUE(script.Script().Empty());

  const std::vector<std::string> expected = {kFirst, kNext, kNext, kNext, kArcEnd, kArcMiddle, kNext, kNext};
  EXPECT_EQ(Prompts(script), expected);

  // The preview shows the outline in the rubber-band colour, the arc as bulge tan(pi / 4).
  const AcDbPolyline& preview = jig.GetPreview();
  EXPECT_EQ(preview.colorIndex(), XPolyEdJig::kPreviewColor);
  ASSERT_EQ(preview.numVerts(), 5u);
  double bulge = 0;
  preview.getBulgeAt(1, bulge);
  EXPECT_NEAR(bulge, 1.0, 1e-9);
  EXPECT_TRUE(jig.GetAnchor().IsEqual(XPoint(0, 0)));
}

TEST(GetInputJigPoly, an_arc_the_other_way_turns_clockwise) {
  EdTestScript script("1000,0\n1000,1000\nU\nA\n1000,1000\n500,500\n\n");
  XPolyEdJig jig;
  Start(jig, XPoint(0, 0));
  GetInputJigPoly(jig);
  ASSERT_GE(jig.GetPoly().GetCount(), 3u);
  EXPECT_NEAR(jig.GetPoly().GetAngle(1), -M_PI, 1e-9);
}

TEST(GetInputJigPoly, ending_keeps_what_was_entered) {
  struct Case {
    const char* script;
    std::vector<XPoint> nodes; // the last one is the rubber vertex
    const char* what;
  } cases[] = {
      {"1000,0\n2000,500\n\n", {{0, 0}, {1000, 0}, {2000, 500}, {2000, 500}}, "Enter ends"},
      {"1000,0\n2000,500\n^C\n", {{0, 0}, {1000, 0}, {2000, 500}, {2000, 500}}, "cancel ends"},
      {"1000,0\n~3000,3000\n", {{0, 0}, {1000, 0}, {3000, 3000}}, "running out of answers cancels"},
      {"1000,0\nU\n", {{0, 0}, {1000, 0}}, "undo with two entered vertices takes the last back"},
      {"U\n\n", {{0, 0}, {0, 0}}, "no undo before the second vertex: U is no point, asked again"},
  };
  for (const Case& c : cases) {
    EdTestScript script(c.script);
    XPolyEdJig jig;
    Start(jig, XPoint(0, 0));
    GetInputJigPoly(jig);
    SCOPED_TRACE(c.what);
    XPolyEdJigExpectNodes(jig.GetPoly(), c.nodes);
  }
}

TEST(GetInputJigPoly, an_arc_without_its_middle_stays_straight) {
  EdTestScript script("1000,0\n1000,1000\nU\nA\n1000,1000\n~1500,500\n\n\n");
  XPolyEdJig jig;
  Start(jig, XPoint(0, 0));
  GetInputJigPoly(jig);
  XPolyEdJigExpectNodes(jig.GetPoly(), {{0, 0}, {1000, 0}, {1000, 1000}, {1000, 1000}});
  EXPECT_EQ(jig.GetPoly().GetAngle(1), 0.0) << "the dragged bulge is taken back";
}

TEST(GetInputJigPoly, an_empty_outline_takes_its_first_vertex_from_the_first_pick) {
  EdTestScript script("200,300\n1200,300\n\n");
  XPolyEdJig jig;
  GetInputJigPoly(jig);
  XPolyEdJigExpectNodes(jig.GetPoly(), {{200, 300}, {1200, 300}, {1200, 300}});
}

// CurveGraphTest.cpp - the plan curve graph far from the origin: nodes are found by grid cell, and
// cells of coordinates many times the tolerance still give one node per corner and closed faces.
#include "draftkernel/CurveGraph.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CurveGraph, FarFromTheOriginASquareHasFourNodesAndTwoFaces) {
  for (const double offset : {0.0, 1e11, -1e11}) {
    SCOPED_TRACE(offset);
    const XPoint a(offset, offset), b(offset + 1000, offset), c(offset + 1000, offset + 1000),
        d(offset, offset + 1000);
    CurveGraph graph(1e-3);
    graph.Build({XCurveSegment(a, b), XCurveSegment(b, c), XCurveSegment(c, d), XCurveSegment(d, a)});
    EXPECT_EQ(graph.nodes.size(), 4u);
    EXPECT_EQ(graph.TraceFaces().size(), 2u); // the square and the outside
  }
}
